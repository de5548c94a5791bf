// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxNodeGenerator.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/Precision.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshNodeGeneratorClass.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
void BoxNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BoxNodeGenerator::size, "Size3d(PositiveMeters)", "size", { { "default", "{linked=True}" }, { "oftenAnimated", "True" } });
}

BoxNodeGenerator::BoxNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
    // Without a registered class, size keeps the state it was constructed with.
    if (auto* sizeClass = qel::findClassByName ("Size3d(PositiveMeters)"))
        size.setClass (sizeClass);
}

BoxNodeGenerator::~BoxNodeGenerator() = default;

// The cast yields null when the geometry object is missing or of another class, so callers have to
// check the result.
BoxGeometry* BoxNodeGenerator::getBoxGeometry()
{
    return qel::dynamicCast<BoxGeometry> (getGeometryObject());
}

// The geometry stays a unit cube and the matrix alone carries the size, so resizing does not
// rebuild any vertices.
glm::mat4 BoxNodeGenerator::getLocalMatrix()
{
    return glm::scale (glm::mat4 (1.0f), size.getVector());
}

void BoxNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // A size change touches only the matrix; any other child is offered to the geometry. The base
    // class is told in both cases, and last.
    if (child == &size)
        updateMatrix();
    else
        forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

bool BoxNodeGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // These names are handed on unchanged, so size picks the matching extent itself.
    if (name == "width" || name == "height" || name == "length")
        return size.loadVariable (importer, name);
    for (const char* face : { "front", "back", "left", "right", "top", "bottom" })
        if (name == face)
        {
            // The faces belong to the geometry, so without one the load reports false.
            auto* geometry = getBoxGeometry();
            return geometry != nullptr && geometry->loadVariable (importer, name);
        }
    return ParametricNodeGenerator::loadVariable (importer, name);
}

bool BoxNodeGenerator::supportsSubdivision()
{
    return true;
}

Precision3d* BoxNodeGenerator::createBoxSubdivision()
{
    auto* subdivision = new Precision3d();
    if (auto* cls = qel::findClassByName ("Precision3d"))
        subdivision->setClass (cls);
    // One segment per axis, which gives subdivide() the eight corners of the box.
    subdivision->x.setValue (1);
    subdivision->y.setValue (1);
    subdivision->z.setValue (1);
    return subdivision;
}

void BoxNodeGenerator::subdivide (Precision3d& subdivision, std::vector<std::pair<glm::vec3, juce::String>>& points)
{
    // Points per axis are one more than segments. Counts of 255 on each axis give 256 * 256 * 256
    // = 2^24 points, which is just accepted.
    const std::int64_t nX = (std::int64_t) subdivision.x.getValue() + 1, nY = (std::int64_t) subdivision.y.getValue() + 1,
                       nZ = (std::int64_t) subdivision.z.getValue() + 1;
    // Stored counts have no maximum: a lattice beyond the vertex bound of the meshes is not made.
    if (nX < 2 || nY < 2 || nZ < 2 || nX * nY * nZ > (std::int64_t) 1 << 24)
        return;
    const auto extent = size.getVector();
    // No division by zero is possible, because each point count is at least 2 here.
    const glm::vec3 step (extent.x / (float) (nX - 1), extent.y / (float) (nY - 1), extent.z / (float) (nZ - 1));
    // Counts of (1, 1, 1) give 8 points, "A" to "H". Counts of (2, 2, 2) give 27, one more than
    // there are letters, so the names become "0, 0, 0" to "2, 2, 2".
    const bool lettered = nX * nY * nZ <= 26;
    // Runs on through all three loops, so the letters follow the order of the points: for a size
    // of (2, 2, 2) and single segments, "A" is (-1, -1, -1) and "B" is (-1, -1, 1).
    int n = 0;
    for (std::int64_t i = 0; i < nX; ++i)
        for (std::int64_t j = 0; j < nY; ++j)
            for (std::int64_t k = 0; k < nZ; ++k, ++n)
            {
                const glm::vec3 position ((float) i * step.x - extent.x / 2, (float) j * step.y - extent.y / 2, (float) k * step.z - extent.z / 2);
                points.emplace_back (position, lettered ? juce::String::charToString ((juce::juce_wchar) ('A' + n))
                                                        : juce::String (i) + ", " + juce::String (j) + ", " + juce::String (k));
            }
}

qel::Class* createBoxNodeGeneratorClass()
{
    return new MeshNodeGeneratorClass<BoxNodeGenerator> ("BoxGeometry", "Generates a box mesh.", 1);
}

} // namespace vimor
