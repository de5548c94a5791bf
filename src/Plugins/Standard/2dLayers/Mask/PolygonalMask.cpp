// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Mask/PolygonalMask.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace vimor
{
// Draws a feathered polygon mask from a list of canvas points. The points are kept as canvas
// fractions; getMaskTexture scales them to pixels and writes them into the texture's buffer,
// announcing a change only when a value or the count differs. Helpers and hit tests work on the
// unscaled fractions through getPointPositions, so they do not depend on the buffer having been
// filled.
void PolygonalMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PolygonalMaskTexture::featherInPixel, "PositivePixels", "featherInPixel");
    c.variable (&PolygonalMaskTexture::normalizedToPixelMatrix, "Matrix4d", "normalizedToPixelMatrix");
    c.variable (&PolygonalMaskTexture::closed, "Boolean", "closed");
    c.variable (&PolygonalMaskTexture::points, "Vector2Buffer", "points");
}

PolygonalMaskTexture::PolygonalMaskTexture() : MaskTexture (staticMetaClass), featherInPixel (0.0)
{
    qel::parentDeclaredMembers (*this);
}

double PolygonalMaskTexture::getLookupCost()
{
    // The cost grows with the polygon: 4 points give 4.9.
    return (double) points.getNumElements() + 0.9;
}

//==============================================================================
namespace
{
/** The resolution of the mask's canvas; (0, 0) without one. */
glm::vec2 polygonCanvasResolution (qel::Object& object)
{
    auto* canvas = findCanvas (&object);
    return canvas != nullptr ? canvas->getResolution() : glm::vec2 (0.0f);
}
} // namespace

void PolygonalMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PolygonalMask::points, "OwnedVector(Canvas2dPosition)", "points", { { "propagateChildrenChanges", "True" }, { "oftenAnimated", "\"True\"" } });
    c.variable (&PolygonalMask::closed, "Boolean", "closed");
    c.variable (&PolygonalMask::feather, "PositivePixels", "feather");
}

PolygonalMask::PolygonalMask() : feather (0.0)
{
    qel::parentDeclaredMembers (*this);
    texture.setParent (this);
}

std::vector<glm::vec2> PolygonalMask::getPointPositions() const
{
    std::vector<glm::vec2> result;
    result.reserve ((size_t) points.size());
    for (auto* element : points.getElements())
        if (auto* position = dynamic_cast<Canvas2dPosition*> (element))
            result.push_back (position->getVector());
    return result;
}

Texture* PolygonalMask::getMaskTexture (const LayerModifierInput&)
{
    texture.featherInPixel.setValue (feather.getValue());
    glm::vec2 r = polygonCanvasResolution (*this);
    // Without a resolution the factor becomes 1, so points stay fractions instead of collapsing to
    // (0, 0), and the feather then counts in the same normalized unit, as checkValidity warns.
    if (glm::length (r) == 0.0f)
        r = glm::vec2 (1.0f);
    glm::mat4 n (1.0f);
    // A plain diagonal scale: on a 1920 x 1080 canvas the point (0.5, 0.5) becomes (960, 540), the
    // same product the loop below stores for each point.
    n[0][0] = r.x;
    n[1][1] = r.y;
    texture.normalizedToPixelMatrix.setMatrix (n);

    const auto count = (std::uint64_t) points.size();
    bool changed = false;
    if (texture.points.getNumElements() != count)
    {
        texture.points.resize (count, false);
        // A new count is a change in itself. When the last point is removed the write below is
        // skipped, and this flag alone triggers the notification.
        changed = true;
    }
    if (count > 0)
    {
        auto* data = static_cast<glm::vec2*> (texture.points.lockForWriting());
        for (std::uint64_t i = 0; i < count; ++i)
        {
            auto* position = dynamic_cast<Canvas2dPosition*> (points.getElement ((int) i));
            // An element of another type is stored as (0, 0) rather than skipped, so that buffer
            // indices stay in step with count. getPointPositions, which has no such tie, leaves it
            // out.
            const glm::vec2 p = position != nullptr ? position->getVector() : glm::vec2 (0.0f);
            const glm::vec2 q (p.x * r.x, p.y * r.y);
            if (data[i].x != q.x || data[i].y != q.y)
            {
                data[i] = q;
                changed = true;
            }
        }
        texture.points.unlockForWriting (data);
    }
    // One notification at most, so that an unchanged polygon is not uploaded again.
    if (changed)
        texture.points.changed();
    texture.closed.setValue (closed.getValue());
    texture.inverse.setValue (inverse.getValue());
    return &texture;
}

std::int64_t PolygonalMask::computeContentVersion()
{
    auto version = Mask::computeContentVersion();
    // Adds the edits made inside the points, so that moving a point changes the version even
    // though the list itself stays the same.
    for (auto* element : points.getElements())
        version += (std::int64_t) element->getNumChanges();
    return version;
}

bool PolygonalMask::checkValidity (qel::SuccessStatus& result)
{
    // The checks run in order and the first that applies sets the only warning. A canvas without
    // resolution matters only with a feather, since the feather is the value meant in pixels.
    if (glm::length (polygonCanvasResolution (*this)) == 0.0f && feather.getValue() > 0.0)
    {
        result.setWarning ("Resolution of area is null: feather is normalized");
        return false;
    }
    if (points.size() == 0)
    {
        result.setWarning ("No points: select \"edit on\" and create with ctrl+click");
        return false;
    }
    if (! closed.getValue())
    {
        result.setWarning ("Path is not closed");
        return false;
    }
    return Mask::checkValidity (result);
}

bool PolygonalMask::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name != "path")
        return Mask::loadVariable (importer, name);
    if (importer.getCurrentKind() != qel::State::Type::variablesType)
        return false;
    bool all = true;
    for (int i = 0; i < importer.getNumVariables(); ++i)
    {
        const auto member = importer.getVariableName (i);
        qel::ObjectImporter::VariableScope scope (importer, i);
        // The nested load stands before "&& all", so one failed variable does not keep the rest
        // from loading; the result still reports the failure. The scope lasts for one iteration
        // and gives each member its own position in the importer.
        all = (scope.isEntered() && loadVariable (importer, member)) && all;
    }
    return all;
}

bool PolygonalMask::containsPoint (const std::vector<glm::vec2>& polygon, glm::vec2 p)
{
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i)
    {
        const glm::vec2 current = polygon[i];
        // Wraps around, so the edge from the last point to the first is always part of the test.
        // Adding n before subtracting 1 keeps the unsigned index from going below zero at i = 0.
        const glm::vec2 previous = polygon[(i + n - 1) % n];
        // Each edge includes its upper end in y but not its lower one, so a vertex shared by two
        // edges is not counted twice when the boundary passes through it. A horizontal edge never
        // spans, which keeps the division below away from zero.
        const bool spans = (current.y < p.y && p.y <= previous.y) || (previous.y < p.y && p.y <= current.y);
        if (spans && (p.x >= current.x || p.x >= previous.x))
        {
            // Where the edge crosses the height of p; crossings to the left of p are counted. In
            // the unit square, (0.5, 0.5) has only the edge at x = 0 to its left and is inside,
            // while (1.5, 0.5) has two and is outside.
            const float x0 = (p.y - current.y) / (previous.y - current.y) * (previous.x - current.x) + current.x;
            if (p.x > x0)
                inside = ! inside;
        }
    }
    return inside;
}

void PolygonalMask::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    const auto positions = getPointPositions();
    if (! active || positions.empty())
        return;
    const auto label = colorLabel.getRgb();
    // A shader that cannot be set ends the drawing here, before anything needs the matching
    // endFragmentColorShader.
    if (! renderer.setUniformColorShader ({ label[0], label[1], label[2], 1.0f }, nullptr))
        return;
    const auto at = [] (glm::vec2 p) { return glm::vec3 (p, 0.0f); };
    for (size_t i = 0; i + 1 < positions.size(); ++i)
        renderer.renderLine (at (positions[i]), at (positions[i + 1]));
    for (size_t i = 0; i < positions.size(); ++i)
        renderer.renderPoint (at (positions[i]), i == 0 ? 10.0f : 5.0f);
    if (closed.getValue())
        renderer.renderLine (at (positions.back()), at (positions.front()));
    renderer.endFragmentColorShader();
}

bool PolygonalMask::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    const glm::vec2 p (ray.origin.x, ray.origin.y);
    // Tested in canvas fractions and without looking at the closed flag, so an open path can be
    // hit as if it were closed.
    if (! containsPoint (getPointPositions(), p))
        return false;
    hit = glm::vec3 (p, 0.0f);
    return true;
}

} // namespace vimor
