// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/PixelEncoder/VimorSDKGraphicsPixelEncoderLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/EncoderFragmentShader.h"

namespace vimor
{
// Registers the encoder's record and shader classes with the library when it is constructed and
// removes them when it is destroyed. Each class names its parent as a string, so
// EncoderFragmentShader is declared before the five shaders derived from it.
VimorSDKGraphicsPixelEncoderLibrary::VimorSDKGraphicsPixelEncoderLibrary()
{
    qel::declareClass<EncoderVertexToFragmentAttributes> (*this, "EncoderVertexToFragmentAttributes", "Object");
    qel::declareClass<EncoderFragmentShader> (*this, "EncoderFragmentShader", "FragmentShader");
    qel::declareClass<TextureToMuxedFragmentShader> (*this, "TextureToMuxedFragmentShader", "EncoderFragmentShader");
    qel::declareClass<TextureToPlanar3dFragmentShader> (*this, "TextureToPlanar3dFragmentShader", "EncoderFragmentShader");
    qel::declareClass<TextureToPlanar4dFragmentShader> (*this, "TextureToPlanar4dFragmentShader", "EncoderFragmentShader");
    qel::declareClass<TextureToMuxedYCoCgFragmentShader> (*this, "TextureToMuxedYCoCgFragmentShader", "EncoderFragmentShader");
    qel::declareClass<TextureToMuxedUYVY422FragmentShader> (*this, "TextureToMuxedUYVY422FragmentShader", "EncoderFragmentShader");
}

VimorSDKGraphicsPixelEncoderLibrary::~VimorSDKGraphicsPixelEncoderLibrary()
{
    // Iterates over a copy, so removing classes from the library does not disturb the loop. Going
    // backwards removes the derived shaders before EncoderFragmentShader, their parent.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKGraphicsPixelEncoderLibrary::getName() const
{
    return "PixelEncoder";
}

} // namespace vimor
