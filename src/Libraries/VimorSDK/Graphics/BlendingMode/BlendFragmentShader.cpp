// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendFragmentShader.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderSources.h"

namespace vimor
{
void BlendFragmentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "BlendFragmentShader.kglsl");
}

void BlendFragmentShader::declareVariables (qel::DeclarationContext& c)
{
    // The type and name strings are plain text that the compiler does not check against the
    // members, so a renamed or retyped member must be changed here by hand as well.
    c.variable (&BlendFragmentShader::colorShader, "WeakPointer(FragmentColorShader)", "colorShader");
    c.variable (&BlendFragmentShader::fragmentModifiers, "Selection(FragmentModifier)", "fragmentModifiers");
    // The header initialises clampColor to true too; the two defaults have to change together.
    c.variable (&BlendFragmentShader::clampColor, "Boolean", "clampColor", { { "default", "True" } });
}

// When no class named FragmentModifier is found, the selection is left without its template class
// and construction goes on silently.
BlendFragmentShader::BlendFragmentShader (qel::Class* cls) : FragmentShader (cls)
{
    // Only the base part of the object exists at this point, so the members of a derived class
    // cannot be parented from here.
    qel::parentDeclaredMembers (*this);
    // A member made by the constructor learns its class here, as one made by the meta-class would.
    if (auto* modifierClass = qel::findClassByName ("FragmentModifier"))
        fragmentModifiers.setClass (qel::findTemplateClass ("Selection", modifierClass));
}

void StraightBlendFragmentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "StraightBlendFragmentShader.kglsl");
}

void AlphaPremulBlendFragmentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "AlphaPremulBlendFragmentShader.kglsl");
}

void MultiplyBlendFragmentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "MultiplyBlendFragmentShader.kglsl");
    // Its output record is the blender's two sources, not two colour targets.
    c.attribute ("dualSourceOutputs", "True");
}

void ScreenBlendFragmentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "ScreenBlendFragmentShader.kglsl");
    // Its output record is the blender's two sources, not two colour targets.
    c.attribute ("dualSourceOutputs", "True");
}

void DissolveBlendFragmentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "DissolveBlendFragmentShader.kglsl");
}

void CustomBlendFragmentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "CustomBlendFragmentShader.kglsl");
}

void CustomBlendFragmentShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CustomBlendFragmentShader::previousTarget, "WeakPointer(Texture)", "previousTarget");
    // Weak, because the technique holds this shader by value and the shader points back at it.
    c.variable (&CustomBlendFragmentShader::blendingMode, "WeakPointer(ShaderBlendingModeTechnique)", "blendingMode");
}

CustomBlendFragmentShader::CustomBlendFragmentShader() : BlendFragmentShader (staticMetaClass)
{
    // Repeats the base constructor's call now that previousTarget and blendingMode have been
    // constructed.
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
