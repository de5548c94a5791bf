// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The library "BlendingMode": the technique bases and the blend fragment shaders, in their fixed
    order, and the child library "Technique". */
class VimorSDKGraphicsBlendingModeLibrary : public qel::Library
{
public:
    /** Registers the classes. */
    VimorSDKGraphicsBlendingModeLibrary();
    /** Unregisters them in the reverse order. */
    ~VimorSDKGraphicsBlendingModeLibrary() override;
    /** "BlendingMode". */
    juce::String getName() const override;
};

} // namespace vimor
