// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The SDK's layer component "Layer": it holds the 2D layer component "2d" as a child. */
class VimorSDKLayerLibrary : public qel::Library
{
public:
    /** Adds the child components. */
    VimorSDKLayerLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKLayerLibrary() override;
    /** "Layer". */
    juce::String getName() const override;
};

} // namespace vimor
