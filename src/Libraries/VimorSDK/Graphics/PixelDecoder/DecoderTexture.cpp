// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/PixelDecoder/DecoderTexture.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
// Describes a family of video decoders to the class system: each class names its shader source and
// the variables that shader reads, and no pixel is converted in C++. The base declares the matrix,
// alpha and gamma settings once, and the concrete decoders add their samplers and, but for one, a
// lookup cost. Constructors run base first, each level passing over its own members once they
// exist.
void DecoderTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "DecoderTexture.kglsl");
}

void DecoderTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DecoderTexture::colorSpaceTransformation, "Matrix4d", "colorSpaceTransformation");
    c.variable (&DecoderTexture::alphaInterpreter, "OwnedPointer(AlphaInterpreter)", "alphaInterpreter", { { "displayAsParameterGroup", "False" } });
    c.variable (&DecoderTexture::alphaScaleFactor, "Real", "alphaScaleFactor");
    // The starting value 2.2 is given here, as a string attribute of the declaration; neither
    // constructor assigns it.
    c.variable (&DecoderTexture::frameGamma, "GammaValue", "frameGamma", { { "default", "2.2" } });
    // Where the frame's gamma is the draw's, the gamma step raises every read to the power 1: the
    // program made for such draws has no gamma step.
    c.variable (&DecoderTexture::ignoreGamma, "Boolean", "ignoreGamma", { { "inlinedTrueWhereEqual", "\"frameGamma globals.renderingGamma\"" } });
}

// Delegates with this class's own meta class, so the setup below is shared with the derived
// decoders, which pass theirs.
DecoderTexture::DecoderTexture() : DecoderTexture (staticMetaClass)
{
}

DecoderTexture::DecoderTexture (qel::Class* cls) : LeafTexture (cls)
{
    // While this runs for a derived decoder, that decoder's samplers are not constructed yet,
    // which is why each derived constructor makes the same call again for its own members.
    qel::parentDeclaredMembers (*this);
}

DecoderTexture::~DecoderTexture()
{
    // Empties the owned pointer while the other members of this class still exist; the samplers of
    // a derived decoder are already destroyed by then.
    alphaInterpreter.set (nullptr, false);
}

void ApplyColorMatrix::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "ApplyColorMatrix.kglsl");
    c.attribute ("baseLookupCost", "0.6");
}

void ApplyColorMatrix::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ApplyColorMatrix::sampler, "Sampler2d", "sampler");
}

ApplyColorMatrix::ApplyColorMatrix() : DecoderTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

// The three packed 4:2:2 decoders have the same C++ shape and cost, and differ only in the shader
// they name. Nothing here checks the byte order of the upload, so the creator has to pick the
// class that fits it.
void MuxedUYVY422ToTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "MuxedUYVY422ToTexture.kglsl");
    c.attribute ("baseLookupCost", "1.6");
}

void MuxedUYVY422ToTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MuxedUYVY422ToTexture::sampler, "Sampler2d", "sampler");
}

MuxedUYVY422ToTexture::MuxedUYVY422ToTexture() : DecoderTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void MuxedUYVY422RGBAToTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "MuxedUYVY422RGBAToTexture.kglsl");
    c.attribute ("baseLookupCost", "1.6");
}

// One texel holds two pixels here, so a frame 1920 pixels wide arrives as a texture of 960 texels,
// while the two-channel decoders take 1920.
void MuxedUYVY422RGBAToTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MuxedUYVY422RGBAToTexture::sampler, "Sampler2d", "sampler");
}

MuxedUYVY422RGBAToTexture::MuxedUYVY422RGBAToTexture() : DecoderTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void MuxedYUYV422ToTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "MuxedYUYV422ToTexture.kglsl");
    c.attribute ("baseLookupCost", "1.6");
}

void MuxedYUYV422ToTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MuxedYUYV422ToTexture::sampler, "Sampler2d", "sampler");
}

MuxedYUYV422ToTexture::MuxedYUYV422ToTexture() : DecoderTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void Planar3dToTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "Planar3dToTexture.kglsl");
    c.attribute ("baseLookupCost", "0.6");
}

void Planar3dToTexture::declareVariables (qel::DeclarationContext& c)
{
    // The planes are told apart by these names alone, so a name has to stay in step with both its
    // member and the shader.
    c.variable (&Planar3dToTexture::sampler1, "Sampler2d", "sampler1");
    c.variable (&Planar3dToTexture::sampler2, "Sampler2d", "sampler2");
    c.variable (&Planar3dToTexture::sampler3, "Sampler2d", "sampler3");
}

Planar3dToTexture::Planar3dToTexture() : DecoderTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

// Derives from the common base and not from the three-plane decoder, so all four samplers are
// declared anew; the cost is 0.8 against 0.6 there.
void Planar4dToTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "Planar4dToTexture.kglsl");
    c.attribute ("baseLookupCost", "0.8");
}

void Planar4dToTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Planar4dToTexture::sampler1, "Sampler2d", "sampler1");
    c.variable (&Planar4dToTexture::sampler2, "Sampler2d", "sampler2");
    c.variable (&Planar4dToTexture::sampler3, "Sampler2d", "sampler3");
    c.variable (&Planar4dToTexture::sampler4, "Sampler2d", "sampler4");
}

Planar4dToTexture::Planar4dToTexture() : DecoderTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

// Sets no baseLookupCost of its own, unlike the other concrete decoders. The matrix, alpha and
// gamma variables are still inherited, but setting them has no effect on this decoder.
void YCoCgToTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "YCoCgToTexture.kglsl");
}

void YCoCgToTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&YCoCgToTexture::sampler, "Sampler2d", "sampler");
}

YCoCgToTexture::YCoCgToTexture() : DecoderTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
