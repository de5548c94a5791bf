// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/RayTraced/ShaderRayTracedRenderable.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
namespace
{
/** The default ray function: a periodic surface marched in 64 steps, shaded by its normal and
    darkened with distance. */
const char* const defaultImage = "\"float map(vec3 p)\n"
                                 "{\n"
                                 "  return cos(p.x) + sin(p.y) + cos(p.z);\n"
                                 "}\n"
                                 "\n"
                                 "vec4 main(in vec3 origin, in vec3 direction, in ivec2 px, out vec3 intersectionPoint)\n"
                                 "{\n"
                                 "  vec3 p = origin;\n"
                                 "  for (int i = 0; i < 64; i++)\n"
                                 "    p += direction * map(p) * 0.8;\n"
                                 "  vec2 e = vec2(0.01, 0.0);\n"
                                 "  vec3 n = normalize(vec3(map(p + e.xyy) - map(p - e.xyy), map(p + e.yxy) - map(p - e.yxy), map(p + e.yyx) - map(p - e.yyx)));\n"
                                 "  intersectionPoint = p;\n"
                                 "  return vec4((n * 0.5 + 0.5) * exp(-0.1 * distance(p, origin)), 1.0);\n"
                                 "}\n\"";
} // namespace

void CustomShaderRayTracedTexture::declareVariables (qel::DeclarationContext& c)
{
    // The text object is inherited from CustomShader, so a function supplies its address. The
    // static_cast is unchecked: the function must be given an object of this class.
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<CustomShaderRayTracedTexture&> (object).shaderSourceCode; },
                       "ShaderSourceCode", "sourceCode");
}

CustomShaderRayTracedTexture::CustomShaderRayTracedTexture() : CustomShader<RayTracedTexture> (staticMetaClass) {}

//==============================================================================
void ShaderRayTracedRenderable::declareVariables (qel::DeclarationContext& c)
{
    using R = ShaderRayTracedRenderable;
    // The property image is the text object inside the embedded node, the same one the node
    // declares as sourceCode, so an edit needs no copying between the two. In the default text, a
    // ray starting at (0, 0, 0) gets map = 1 + 0 + 1 = 2 and first advances by 2 * 0.8 = 1.6 along
    // its direction. The loop runs all 64 steps without testing for a hit.
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<R&> (object).shaderTexture.shaderSourceCode; }, "ShaderSourceCode", "image",
                       { { "default", defaultImage } });
    c.variable (&R::dynamicVariables, "CustomShaderDynamicVariableVector", "dynamicVariables");
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<R&> (object).depthTest; }, "Boolean", "depthTest", { { "default", "True" } });
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<R&> (object).depthWrite; }, "Boolean", "depthWrite", { { "default", "True" } });
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<R&> (object).castReflections; }, "Boolean", "castReflections",
                       { { "default", "True" } });
}

ShaderRayTracedRenderable::ShaderRayTracedRenderable()
{
    qel::parentDeclaredMembers (*this);
    // The three flags are declared through functions and get their parent here by hand. A flag
    // added in the same way belongs in this list too.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &depthTest, &depthWrite, &castReflections })
        member->setParent (this);
}

RayTracedTexture* ShaderRayTracedRenderable::getRayTracedTexture (GraphicsRenderer&)
{
    // The node is a member of the renderable, so the result is not null, stays owned here and is
    // valid only as long as the renderable lives.
    return &shaderTexture;
}

void ShaderRayTracedRenderable::getDepthUsage (bool& test, bool& write)
{
    // The parameters are called test and write here because the header's names, depthTest and
    // depthWrite, would hide the members being read.
    test = depthTest.getValue();
    write = depthWrite.getValue();
}

bool ShaderRayTracedRenderable::castsReflections()
{
    // Read on each call, so a changed flag counts from the next query on.
    return castReflections.getValue();
}

} // namespace vimor
