// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Effect/LayerRendererEffects.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace vimor
{
namespace
{
// Draws three effects for a layer: a border and soft edges in front of it, and a drop shadow
// behind it. Each renderEffect returns at once in the other pass or when its settings leave
// nothing to show. The border bakes the layer's matrix into its geometry's vertices. The other two
// push the layer's matrix times a grown quad's matrix, render their texture over that quad and pop
// the matrix again. Drawing also changes state: the border's targetMatrix and the shadow texture's
// aspectRatio are set anew on every draw that passes the early return.
glm::vec2 project (const glm::mat4& m, float x, float y)
{
    const glm::vec4 q = m * glm::vec4 (x, y, 0.0f, 1.0f);
    // With a perspective matrix w differs from 1, so lengths measured between projected points are
    // right only after this division. The point must not map to w = 0.
    return glm::vec2 (q.x / q.w, q.y / q.w);
}
} // namespace

//==============================================================================
void BorderLayerRendererEffect::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"color\"");
    c.attribute ("secondValue", "\"thickness\"");
    c.attribute ("thirdValue", "\"centering\"");
}

void BorderLayerRendererEffect::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BorderLayerRendererEffect::color, "ColorWithAlpha", "color", { { "default", "{red=1.0, green=1.0, blue=1.0, alpha=1.0}" } });
    declareVariablesOfClassFrom (c, "BorderEdgesGeometry", "thickness");
}

BorderLayerRendererEffect::BorderLayerRendererEffect()
{
    qel::parentDeclaredMembers (*this);
    // Only the geometry's variables are declared, not the geometry itself, so it is given its
    // parent separately.
    geometry.setParent (this);
}

void BorderLayerRendererEffect::renderEffect (GraphicsRenderer& renderer, Texture*, bool inFront, const glm::mat4& matrix)
{
    if (! inFront || ! geometry.thickness.hasBorder())
        return;
    // Must come before render: the side thicknesses are added in target space, so the vertices
    // depend on this matrix. They already hold the layer's placement, which is why no window
    // matrix is pushed here.
    geometry.targetMatrix.setMatrix (matrix4dToHomogeneous2d (matrix));
    const auto rgba = color.getRgba();
    // The shader is ended only when it was set; a refused shader skips the drawing.
    if (renderer.setUniformColorShader ({ rgba[0], rgba[1], rgba[2], rgba[3] }, nullptr))
    {
        geometry.render (renderer, GeometryProperty::triangles, 1);
        renderer.endFragmentColorShader();
    }
}

//==============================================================================
void FrameEdgesLayerRendererEffect::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"color\"");
    c.attribute ("secondValue", "\"innerSoft\"");
    c.attribute ("thirdValue", "\"outerSoft\"");
}

void FrameEdgesLayerRendererEffect::declareVariables (qel::DeclarationContext& c)
{
    declareVariablesOfClassFrom (c, "SoftEdgesTexture", "innerSoft");
}

FrameEdgesLayerRendererEffect::FrameEdgesLayerRendererEffect()
{
    texture.setParent (this);
}

glm::mat4 FrameEdgesLayerRendererEffect::computeQuadMatrix() const
{
    const auto& outer = texture.outerSoft;
    // A side without outer softness still grows by 0.001. With left 0 and right 0.1 the quad runs
    // from −0.001 to 1.1, a width of 1.101.
    const float l = std::max ((float) outer.left.getRealValue(), 0.001f), r = std::max ((float) outer.right.getRealValue(), 0.001f);
    const float t = std::max ((float) outer.top.getRealValue(), 0.001f), b = std::max ((float) outer.bottom.getRealValue(), 0.001f);
    return glm::translate (glm::mat4 (1.0f), { -l, -t, 0.0f }) * glm::scale (glm::mat4 (1.0f), { l + r + 1.0f, t + b + 1.0f, 1.0f });
}

void FrameEdgesLayerRendererEffect::renderEffect (GraphicsRenderer& renderer, Texture*, bool inFront, const glm::mat4& matrix)
{
    if (! inFront || ! (texture.innerSoft.hasBorder() || texture.outerSoft.hasBorder()))
        return;
    // The grown quad is applied first, in the layer's own unit space, so the soft sizes scale,
    // turn and tilt with the layer.
    renderer.pushWindowMatrix (matrix * computeQuadMatrix());
    renderer.renderTexture (&texture, 1.0f);
    renderer.popWindowMatrix();
}

//==============================================================================
void DropShadowLayerRendererEffect::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"opacity\"");
    c.attribute ("secondValue", "\"color\"");
    c.attribute ("thirdValue", "\"blur\"");
}

void DropShadowLayerRendererEffect::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DropShadowLayerRendererEffect::placement, "PolarCoordinates2dPlacement", "placement",
                { { "default", "{angle = 0.7853981634, distance = 0.2, scale = {x = 1.0, y = 1.0}}" } });
    // The texture's aspect ratio follows the layer as drawn: not shown.
    declareVariablesOfClassFrom (c, "DropShadowTexture", "color");
}

DropShadowLayerRendererEffect::DropShadowLayerRendererEffect()
{
    qel::parentDeclaredMembers (*this);
    texture.setParent (this);
    // These two values repeat the default declared for placement; change both together.
    placement.angle.setValue (0.7853981634);
    placement.distance.setValue (0.2);
}

// The effect has no opacity object of its own: the name leads to the alpha inside color, so
// setting either one changes the same value.
qel::Object* DropShadowLayerRendererEffect::getVariableByName (const juce::String& name) const
{
    if (name == "opacity")
        return texture.color.getVariableByName ("alpha");
    return LayerRendererEffect::getVariableByName (name);
}

glm::mat4 DropShadowLayerRendererEffect::computeQuadMatrix (const glm::mat4& m, float a)
{
    const auto origin = project (m, 0.0f, 0.0f);
    const float height = glm::distance (project (m, 0.0f, 1.0f), origin);
    // A layer collapsed to no height takes ratio 1, which avoids a division by 0.
    const float l = height > 0.0f ? glm::distance (project (m, a, 0.0f), origin) / height : 1.0f;
    texture.aspectRatio.setValue (l);
    // Shrinks the margin along the longer side so that it is equally wide as drawn on both axes.
    // With l = 2 and blur 0.26, f is (0.5, 1) and margin (0.065, 0.13); the width being twice the
    // height, both come to 0.13 of the height.
    const glm::vec2 f = l > 1.0f ? glm::vec2 (1.0f / l, 1.0f) : glm::vec2 (1.0f, l);
    const glm::vec2 margin = 0.5f * (float) texture.blur.getValue() * f;
    // Read from right to left: the unit square grows to run from −margin to 1 + margin, then goes
    // through the placement, then moves by half a unit.
    return glm::translate (glm::mat4 (1.0f), { 0.5f, 0.5f, 0.0f }) * placement.getMatrix() * glm::translate (glm::mat4 (1.0f), { -margin.x, -margin.y, 0.0f }) * glm::scale (glm::mat4 (1.0f), { 2.0f * margin.x + 1.0f, 2.0f * margin.y + 1.0f, 1.0f });
}

void DropShadowLayerRendererEffect::renderEffect (GraphicsRenderer& renderer, Texture*, bool inFront, const glm::mat4& matrix)
{
    // Written as a negated comparison, so an alpha that is not a number also draws nothing.
    if (inFront || ! (texture.color.getAlpha() > 0.0))
        return;
    const float a = findCanvas (this)->getAspectRatio();
    // This call also sets the texture's aspectRatio, so it has to run before renderTexture.
    renderer.pushWindowMatrix (matrix * computeQuadMatrix (matrix, a));
    renderer.renderTexture (&texture, 1.0f);
    renderer.popWindowMatrix();
}

} // namespace vimor
