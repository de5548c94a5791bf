// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The library "Technique": one blending-mode technique per mode, in their fixed order. */
class VimorSDKGraphicsBlendingModeTechniqueLibrary : public qel::Library
{
public:
    /** Registers the classes. */
    VimorSDKGraphicsBlendingModeTechniqueLibrary();
    /** Unregisters them in the reverse order. */
    ~VimorSDKGraphicsBlendingModeTechniqueLibrary() override;
    /** "Technique". */
    juce::String getName() const override;
};

} // namespace vimor
