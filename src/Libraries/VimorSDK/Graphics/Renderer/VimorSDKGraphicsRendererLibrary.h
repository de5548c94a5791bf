// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The library "Renderer": the renderer's shader classes, in their fixed order. */
class VimorSDKGraphicsRendererLibrary : public qel::Library
{
public:
    /** Registers the classes. */
    VimorSDKGraphicsRendererLibrary();
    /** Unregisters them in the reverse order. */
    ~VimorSDKGraphicsRendererLibrary() override;
    /** "Renderer". */
    juce::String getName() const override;
};

} // namespace vimor
