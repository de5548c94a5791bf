// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"

#include <algorithm>

namespace vimor
{
// Supplies the neutral answers a geometry gives when a subclass overrides nothing, together with
// the shared drawing sequence. renderWithShader prepares, binds the shader, draws and ends the
// shader; triangles go through renderTriangles, which sets the culling mode around each pass. Both
// reach the subclass through render, so overriding that is enough to get shader binding and side
// selection from here.
void Geometry::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "Geometry.kglsl");
    declareGeometryShaderInclude (c, "BaseGeometryAttributes.kglsl");
    declareGeometryShaderInclude (c, "VertexReferential.kglsl");
    c.attribute ("creatableInteractively", "False");
}

void Geometry::update (graphics::GraphicsContext&) {}

bool Geometry::updateBounds (graphics::GraphicsContext&)
{
    return true;
}

void Geometry::releaseGpuResources (graphics::GraphicsContext&) {}

const qel::UInt32Buffer* Geometry::getVertexToPositions (std::uint64_t& numPositions) const
{
    // The count is written even though there is no mapping, so a caller never reads an
    // uninitialised value.
    numPositions = 0;
    return nullptr;
}

bool Geometry::prepareRender (GraphicsRenderer&, GeometryProperty::Value, bool, juce::String&)
{
    return true;
}

bool Geometry::render (GraphicsRenderer&, GeometryProperty::Value, int)
{
    return false;
}

void Geometry::renderWithShader (GraphicsRenderer& renderer, FragmentColorShader* shader, graphics::GeometryShader* geometryStage, GeometryProperty::Value property,
                                 SurfaceSide::Value side)
{
    juce::String message;
    // Preparation comes before binding, so a failure leaves the renderer's shader untouched. The
    // reason in message is not passed on.
    if (! prepareRender (renderer, property, false, message))
        return;
    if (! renderer.setFragmentColorShader (shader, geometryStage))
        return;
    if (property == GeometryProperty::triangles)
        renderTriangles (renderer, side);
    else
        render (renderer, property, 1);
    // Reached only after a successful bind, which keeps the bind and end calls paired.
    renderer.endFragmentColorShader();
}

bool Geometry::renderTriangles (GraphicsRenderer& renderer, SurfaceSide::Value side)
{
    auto* context = renderer.getGraphicsContext();
    // Without a context the culling changes are skipped, but the draws still take place.
    const auto cull = [context] (graphics::CullingMode::Value mode) {
        if (context != nullptr)
            context->setCullingMode (mode);
    };
    bool drawn = false;
    switch (side)
    {
        case SurfaceSide::front:
            // The mode names the faces that are discarded, so showing the front means culling the
            // back.
            cull (graphics::CullingMode::back);
            drawn = render (renderer, GeometryProperty::triangles, 1);
            break;
        case SurfaceSide::back:
            cull (graphics::CullingMode::front);
            drawn = render (renderer, GeometryProperty::triangles, 1);
            break;
        case SurfaceSide::both:
            // Two passes: back faces first, then front faces, so that with blending the front
            // surfaces are laid over the back ones. The result returned is that of the second
            // pass.
            cull (graphics::CullingMode::front);
            render (renderer, GeometryProperty::triangles, 1);
            cull (graphics::CullingMode::back);
            drawn = render (renderer, GeometryProperty::triangles, 1);
            break;
        default:
            // Any other side draws once with the culling mode already in force.
            drawn = render (renderer, GeometryProperty::triangles, 1);
            break;
    }
    // Culling is left off whatever it was on entry, so a caller relying on another mode has to set
    // it again.
    cull (graphics::CullingMode::none);
    return drawn;
}

bool Geometry::isReady (bool) const
{
    return true;
}

BoundingBox3d Geometry::getBoundingBox() const
{
    // A zero-size box is still a point at the origin: joined by minimum and maximum with a box
    // spanning 5 to 6, it would give 0 to 6.
    return BoundingBox3d (glm::vec3 (0.0f), glm::vec3 (0.0f));
}

BoundingSphere Geometry::getBoundingSphere() const
{
    return {};
}

bool Geometry::intersectRay (const Ray3d&, glm::vec3&) const
{
    return false;
}

glm::mat4 Geometry::getSampleMatrix (double) const
{
    return glm::mat4 (1.0f);
}

double Geometry::getSamplingMeasure() const
{
    return 0.0;
}

bool DummyGeometry::hasProperty (GeometryProperty::Value property) const
{
    // An empty list supports no property, and duplicates in it make no difference.
    return std::find (properties.begin(), properties.end(), property) != properties.end();
}

} // namespace vimor
