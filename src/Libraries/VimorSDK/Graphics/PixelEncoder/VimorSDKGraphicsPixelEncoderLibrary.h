// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The library "PixelEncoder": the encoder pass record and the encoder shaders, in their fixed order. */
class VimorSDKGraphicsPixelEncoderLibrary : public qel::Library
{
public:
    /** Registers the classes. */
    VimorSDKGraphicsPixelEncoderLibrary();
    /** Unregisters them in the reverse order. */
    ~VimorSDKGraphicsPixelEncoderLibrary() override;
    /** "PixelEncoder". */
    juce::String getName() const override;
};

} // namespace vimor
