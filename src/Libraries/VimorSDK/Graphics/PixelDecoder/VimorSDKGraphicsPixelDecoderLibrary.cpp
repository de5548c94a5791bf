// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/PixelDecoder/VimorSDKGraphicsPixelDecoderLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/PixelDecoder/BlendFieldsDeinterlacedTexture.h"
#include "Libraries/VimorSDK/Graphics/PixelDecoder/DecoderTexture.h"

namespace vimor
{
// Ties the lifetime of the decoder classes' registration to one library object: the constructor
// declares them and the destructor takes them out again. A class names its parent by string, so
// DecoderTexture is declared ahead of the seven classes that derive from it, and a new decoder
// belongs after it.
VimorSDKGraphicsPixelDecoderLibrary::VimorSDKGraphicsPixelDecoderLibrary()
{
    qel::declareClass<DecoderTexture> (*this, "DecoderTexture", "LeafTexture");
    qel::declareClass<ApplyColorMatrix> (*this, "ApplyColorMatrix", "DecoderTexture");
    qel::declareClass<MuxedUYVY422ToTexture> (*this, "MuxedUYVY422ToTexture", "DecoderTexture");
    qel::declareClass<MuxedUYVY422RGBAToTexture> (*this, "MuxedUYVY422RGBAToTexture", "DecoderTexture");
    qel::declareClass<MuxedYUYV422ToTexture> (*this, "MuxedYUYV422ToTexture", "DecoderTexture");
    qel::declareClass<Planar3dToTexture> (*this, "Planar3dToTexture", "DecoderTexture");
    qel::declareClass<Planar4dToTexture> (*this, "Planar4dToTexture", "DecoderTexture");
    qel::declareClass<YCoCgToTexture> (*this, "YCoCgToTexture", "DecoderTexture");
    qel::declareClass<BlendFieldsDeinterlacedTexture> (*this, "BlendFieldsDeinterlacedTexture", "Texture");
}

VimorSDKGraphicsPixelDecoderLibrary::~VimorSDKGraphicsPixelDecoderLibrary()
{
    // Holds a copy of the list, so that removeClass cannot disturb the iteration.
    const auto classes = getClasses();
    // Going backwards removes the derived decoders before DecoderTexture, so no class loses its
    // parent while still registered.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKGraphicsPixelDecoderLibrary::getName() const
{
    return "PixelDecoder";
}

} // namespace vimor
