// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"

namespace vimor
{
// Binds each colour shader class to its shader source and declares the variables a user can set on
// it. The declare functions describe a class, while the constructors attach the value members to
// their owning object. Gamma is not stored here: a shader finds it by walking up its owners.
void FragmentColorShader::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "FragmentColorShader.kglsl");
    c.attribute ("nameForFriendlyNames", "\"Colorizer\"");
}

void FragmentColorShader::recordAsHelper (HelpersHost& host)
{
    host.helper (this);
}

const graphics::GammaValue& FragmentColorShader::getRenderingGamma() const
{
    // The walk starts at the parent because this object is itself a RenderingGammaProvider and
    // would otherwise find itself and recurse without end. An owner that is also a colour shader
    // answers by continuing the same walk from its own parent.
    for (auto* owner = getParent(); owner != nullptr; owner = owner->getParent())
        if (auto* provider = dynamic_cast<const graphics::RenderingGammaProvider*> (owner))
            return provider->getRenderingGamma();
    // Static because the function returns a reference, which has to outlive the call.
    static const graphics::GammaValue defaultGamma;
    return defaultGamma;
}

//==============================================================================
void UniformColorizer::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "UniformColorizer.kglsl");
    c.attribute ("mainValue", "\"color\"");
}

void UniformColorizer::declareVariables (qel::DeclarationContext& c)
{
    // This default is declared for the class and is separate from the constructor, which does not
    // set the colour itself.
    c.variable (&UniformColorizer::color, "ColorWithAlpha", "color", { { "default", "{red=0., green=0., blue=0., alpha=1.}" } });
}

UniformColorizer::UniformColorizer()
{
    // Attaches the colour and what it contains to this shader, so that they can reach their owner.
    color.setParentRecursively (this);
}

UniformColorizer::~UniformColorizer() = default;

//==============================================================================
void TextureFragmentColorShader::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "TextureFragmentColorShader.kglsl");
    c.attribute ("creatableInteractively", "False");
}

void TextureFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TextureFragmentColorShader::texture, "WeakPointer(Texture)", "texture");
    c.variable (&TextureFragmentColorShader::opacity, "PositiveReal", "opacity", { { "default", "1.0" } });
}

// Sets the same opacity as the declared default, so an instance made directly in C++ also starts
// fully opaque.
TextureFragmentColorShader::TextureFragmentColorShader() : opacity (1.0)
{
    qel::parentDeclaredMembers (*this);
}

TextureFragmentColorShader::~TextureFragmentColorShader() = default;

//==============================================================================
void ColorAttributesFragmentColorShader::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "ColorAttributesFragmentColorShader.kglsl");
    c.attribute ("creatableInteractively", "False");
}

ColorAttributesFragmentColorShader::~ColorAttributesFragmentColorShader() = default;

void FragmentAttributes::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "FragmentAttributes.kglsl");
}

void ColorFragmentOutputAttributes::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "ColorFragmentOutputAttributes.kglsl");
}

} // namespace vimor
