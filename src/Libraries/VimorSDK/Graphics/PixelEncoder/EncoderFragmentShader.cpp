// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/PixelEncoder/EncoderFragmentShader.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
// Gives the encoder's shader classes their shader source files and the variables that the base
// class shares with them. The five output layouts differ here only in the source they declare; the
// input, colour and gamma settings come from EncoderFragmentShader. Each derived constructor in
// the header hands its own class up to the protected constructor, where the common setup runs.
void EncoderVertexToFragmentAttributes::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "EncoderVertexToFragmentAttributes.kglsl");
}

EncoderVertexToFragmentAttributes::EncoderVertexToFragmentAttributes() : Object (staticMetaClass)
{
}

void EncoderFragmentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "EncoderFragmentShader.kglsl");
}

// Each entry binds a member to its type name and its declared name, in the order of the members in
// the header. The derived shaders declare no variables of their own, so a setting added here
// belongs to all of them.
void EncoderFragmentShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EncoderFragmentShader::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&EncoderFragmentShader::colorSpace, "Matrix4d", "colorSpace");
    c.variable (&EncoderFragmentShader::alphaScaleFactor, "Real", "alphaScaleFactor");
    c.variable (&EncoderFragmentShader::blackOpaqueBackGround, "Boolean", "blackOpaqueBackGround");
    c.variable (&EncoderFragmentShader::premultiplyAlpha, "Boolean", "premultiplyAlpha");
    c.variable (&EncoderFragmentShader::verticalFlip, "Boolean", "verticalFlip");
    c.variable (&EncoderFragmentShader::outputResolution, "PixelSize", "outputResolution");
    c.variable (&EncoderFragmentShader::ignoreGamma, "Boolean", "ignoreGamma");
    c.variable (&EncoderFragmentShader::gammaCorrectionFactor, "Real", "gammaCorrectionFactor");
}

// Delegates with the base's own class; derived shaders call the protected constructor directly, so
// that the object carries their class instead.
EncoderFragmentShader::EncoderFragmentShader() : EncoderFragmentShader (staticMetaClass)
{
}

EncoderFragmentShader::EncoderFragmentShader (qel::Class* cls) : FragmentShader (cls)
{
    // Done in the protected constructor because every construction path ends here, including those
    // of the derived shaders.
    qel::parentDeclaredMembers (*this);
}

void TextureToMuxedFragmentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "TextureToMuxedFragmentShader.kglsl");
}

void TextureToPlanar3dFragmentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "TextureToPlanar3dFragmentShader.kglsl");
}

void TextureToPlanar4dFragmentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "TextureToPlanar4dFragmentShader.kglsl");
}

void TextureToMuxedYCoCgFragmentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "TextureToMuxedYCoCgFragmentShader.kglsl");
}

void TextureToMuxedUYVY422FragmentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "TextureToMuxedUYVY422FragmentShader.kglsl");
}

} // namespace vimor
