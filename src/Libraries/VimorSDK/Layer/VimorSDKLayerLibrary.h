// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's layer component "Layer": the renderables, scenes and scene documents, and as its
    child the 2D layer library "2d". Classes are registered in a fixed order and removed in exactly
    the reverse order, after the child library.
*/
class VimorSDKLayerLibrary : public qel::Library
{
public:
    /** Declares the classes, in order, then adds the 2D layer library. */
    VimorSDKLayerLibrary();
    /** Removes the child library, then the classes in reverse order. */
    ~VimorSDKLayerLibrary() override;
    /** "Layer". */
    juce::String getName() const override;
};

} // namespace vimor
