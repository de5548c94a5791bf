// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The engine's child library "RenderingEngine": the rendering engine's output callbacks and
    tasks, registered in order and removed in the reverse order.
*/
class VimorSDKEngineRenderingEngineLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    VimorSDKEngineRenderingEngineLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKEngineRenderingEngineLibrary() override;
    /** "RenderingEngine". */
    juce::String getName() const override;
};

} // namespace vimor
