// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The library "PixelDecoder": the decoder textures and the field deinterlacer, in their fixed order. */
class VimorSDKGraphicsPixelDecoderLibrary : public qel::Library
{
public:
    /** Registers the classes. */
    VimorSDKGraphicsPixelDecoderLibrary();
    /** Unregisters them in the reverse order. */
    ~VimorSDKGraphicsPixelDecoderLibrary() override;
    /** "PixelDecoder". */
    juce::String getName() const override;
};

} // namespace vimor
