// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/ShaderLayerGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Wraps a main function typed by the user as a leaf texture and offers it as a layer generator.
// The generator has no text of its own: its property "texture" is the node's source code, so an
// edit reaches the node directly. Each request for the raw texture brings the node's resolution in
// line with the generator's before handing it out.
void CustomShaderTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<CustomShaderTexture&> (object).shaderSourceCode; }, "ShaderSourceCode",
                       "sourceCode");
}

CustomShaderTexture::CustomShaderTexture() : CustomShader<LeafTexture> (staticMetaClass) {}

//==============================================================================
void ShaderLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<ShaderLayerGenerator&> (object).shaderTexture.shaderSourceCode; },
                       "ShaderSourceCode", "texture",
                       { { "default", "\"vec4 main(vec2 uv, vec2 dx, vec2 dy)\n{\n  return vec4(uv.x, uv.y, 1.0, 1.0);\n}\"\n" } });
    c.variable (&ShaderLayerGenerator::dynamicVariables, "CustomShaderDynamicVariableVector", "dynamicVariables");
}

ShaderLayerGenerator::ShaderLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

Texture* ShaderLayerGenerator::getRawTexture()
{
    const auto size = getResolution();
    const int width = (int) size.x, height = (int) size.y;
    // Written only on a real change, compared after truncation: 1920.7 by 1080.2 against a stored
    // 1920 by 1080 copies nothing.
    if (shaderTexture.resolution.getWidth() != width || shaderTexture.resolution.getHeight() != height)
        qel::PixelSize (width, height).copyTo (shaderTexture.resolution);
    return &shaderTexture;
}

} // namespace vimor
