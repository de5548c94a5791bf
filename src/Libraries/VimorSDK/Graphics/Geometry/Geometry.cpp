// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <algorithm>

namespace vimor
{
void Geometry::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "Geometry.kglsl");
    declareGeometryShaderInclude (c, "BaseGeometryAttributes.kglsl");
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
    numPositions = 0;
    return nullptr;
}

bool Geometry::isReady (bool) const
{
    return true;
}

BoundingBox3d Geometry::getBoundingBox() const
{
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
    return std::find (properties.begin(), properties.end(), property) != properties.end();
}

} // namespace vimor
