// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The non-virtual drawing conveniences of GraphicsRenderer, written on its virtual operations and
// the standard resources.
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRendererGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Type/BoundingBox.h"

#include <glm/geometric.hpp>

#include <optional>

namespace vimor
{
// The shader is ended only when setFragmentColorShader accepted it, so the two calls stay paired;
// a refused shader draws nothing.
void GraphicsRenderer::renderQuadWithShader (FragmentColorShader* shader, graphics::GeometryShader* geometryShader)
{
    if (setFragmentColorShader (shader, geometryShader))
    {
        renderUnitQuad();
        endFragmentColorShader();
    }
}

// On true the shader is left set, and the caller must draw and then call endFragmentColorShader.
// False, for want of resources or because the shader is refused, leaves nothing to end.
bool GraphicsRenderer::setUniformColorShader (const glm::vec4& colour, graphics::GeometryShader* geometryShader)
{
    auto* resources = getStandardResources();
    if (resources == nullptr)
        return false;
    return setFragmentColorShader (resources->getUniformColorizer (colour), geometryShader);
}

namespace
{
/** The unit quad coloured by texture, with the window matrix multiplied by matrix (the plain
    quad without one); where texture shows only inside a box, the renderer may leave the rest of
    the target undrawn. */
void renderTextureQuad (GraphicsRenderer& renderer, Texture* texture, const glm::mat4* matrix)
{
    // The matrix is pushed before the clip begins and popped after it ends, so the two scopes
    // nest.
    if (matrix != nullptr)
        renderer.pushWindowMatrix (*matrix);
    BoundingBox2d shown;
    // The tests run left to right: shown is read only once getShownBox has returned true, and
    // endClippedDraw is owed only when beginClippedDraw returned true.
    const bool clipped = texture != nullptr && texture->getShownBox (shown) && renderer.beginClippedDraw (shown);
    renderer.renderUnitQuad();
    if (clipped)
        renderer.endClippedDraw();
    if (matrix != nullptr)
        renderer.popWindowMatrix();
}
} // namespace

void GraphicsRenderer::renderTexture (Texture* texture, float opacity)
{
    if (auto* resources = getStandardResources(); resources != nullptr && setFragmentColorShader (resources->getTextureShader (texture, opacity), nullptr))
    {
        renderTextureQuad (*this, texture, nullptr);
        endFragmentColorShader();
    }
    // The helper call stands outside the shader block: it runs after the shader has ended, and
    // also when the shader was refused or there are no resources.
    if (texture != nullptr)
        helper (*texture);
}

void GraphicsRenderer::renderTransformedUnitQuad (Transform2d* transform)
{
    // Needs the standard transform vertex modifier; until it exists the quad is mapped by the
    // transform's projective matrix, exact for homogeneous transforms only.
    if (transform == nullptr)
        return renderUnitQuad();
    pushWindowMatrix (transform->getHomogeneousMatrix());
    renderUnitQuad();
    popWindowMatrix();
}

void GraphicsRenderer::renderTransformedTexture (Texture* texture, Transform2d* transform, float opacity)
{
    // The matrix is fitted once for the quad and the helpers: a transform that is not homogeneous
    // fits it by a least-squares solve.
    std::optional<glm::mat4> matrix;
    // Fits on the first call and hands out the stored matrix afterwards. The pointer leads into
    // the local optional, so it must not outlive this method.
    const auto fitted = [&matrix, transform]() -> const glm::mat4* {
        if (transform == nullptr)
            return nullptr;
        if (! matrix)
            matrix = transform->getHomogeneousMatrix();
        return &*matrix;
    };
    if (auto* resources = getStandardResources(); resources != nullptr && setFragmentColorShader (resources->getTextureShader (texture, opacity), nullptr))
    {
        renderTextureQuad (*this, texture, fitted());
        endFragmentColorShader();
    }
    // renderTextureQuad has already popped its own push, so the matrix is pushed again to place
    // the helpers where the quad was drawn.
    if (transform != nullptr)
        pushWindowMatrix (*fitted());
    if (texture != nullptr)
        helper (*texture);
    if (transform != nullptr)
        popWindowMatrix();
}

void GraphicsRenderer::renderArrow (const glm::vec3& from, const glm::vec3& to, const glm::vec3& normal)
{
    // A zero normal or coinciding ends would make the normalisations below divide by zero, so no
    // arrow is drawn.
    if (glm::length (normal) == 0.0f || from == to)
        return;
    const auto u = glm::normalize (to - from);
    const float length = glm::distance (from, to);
    const auto n = glm::normalize (normal);
    const auto s = glm::cross (u, n);
    const float h = length / 5.0f;
    renderLine (from, to);
    // The head's tip is at to, and the other two arguments are offsets from it. From (0,0,0) to
    // (5,0,0) with normal (0,0,1), h is 1 and s is (0,-1,0), which gives the offsets (-1,1,0) and
    // (-1,-1,0).
    renderTriangle (to, (to - h * (u + s)) - to, (to - h * (u - s)) - to);
}

void GraphicsRenderer::renderDashedLine (const glm::vec3& from, const glm::vec3& to, float dashLength, float gapLength)
{
    if (dashLength <= 0.0f)
        return;
    // Without a gap the dashes would join up, so one solid line replaces them.
    if (gapLength <= 0.0f)
    {
        renderLine (from, to);
        return;
    }
    const float length = glm::distance (from, to);
    // Coinciding ends get a zero direction instead of a division by zero.
    const auto u = length > 0.0f ? (to - from) / length : glm::vec3 (0.0f);
    auto current = from;
    float travelled = 0.0f;
    // Even k is a dash, odd k a gap, and travelled is the distance to the end of the current
    // piece. With length 7, dash 3 and gap 2, the dashes run 0 to 3 and 5 to 7: the third piece
    // would reach 8, so it is cut at to and the loop ends.
    for (int k = 0; travelled <= length; ++k)
    {
        const float piece = (k % 2 == 1) ? gapLength : dashLength;
        travelled += piece;
        const auto next = travelled <= length ? current + u * piece : to;
        if (k % 2 == 0)
            renderLine (current, next);
        current = next;
    }
}

// Nothing is skipped here, so the count for popVertexModifiers is the size of the list.
void GraphicsRenderer::pushVertexModifiers (const std::vector<VertexModifier*>& modifiers)
{
    for (auto* modifier : modifiers)
        pushVertexModifier (modifier);
}

void GraphicsRenderer::popVertexModifiers (int count)
{
    for (int i = 0; i < count; ++i)
        popVertexModifier();
}

// Returns how many modifiers were really pushed. Pass that number to popFragmentModifiers, not the
// list's size, since null and inactive entries are skipped.
int GraphicsRenderer::pushFragmentModifiers (const std::vector<FragmentModifier*>& modifiers, Element* element)
{
    int count = 0;
    for (auto* modifier : modifiers)
    {
        if (modifier == nullptr || modifier->activation.getValue() != qel::ActivationState::active)
            continue;
        // The masks are collected before the push, and only when there is an element to collect
        // them from.
        if (element != nullptr)
            modifier->collectVertexMasks (*element);
        pushFragmentModifier (modifier);
        ++count;
    }
    return count;
}

void GraphicsRenderer::popFragmentModifiers (int count)
{
    for (int i = 0; i < count; ++i)
        popFragmentModifier();
}

void renderGeometryWithShader (GraphicsRenderer& renderer, FragmentColorShader* shader, Geometry& geometry, GeometryProperty::Value property,
                               graphics::GeometryShader* extra, SurfaceSide::Value side)
{
    // Mind the order: renderWithShader takes extra before property.
    geometry.renderWithShader (renderer, shader, extra, property, side);
}

} // namespace vimor
