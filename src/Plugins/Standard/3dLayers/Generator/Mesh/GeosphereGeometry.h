// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SphereGeometry.h"
#include "Libraries/VimorSDK/Type/Interval.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace vimor
{
/**
    The unit sphere made of nearly equal triangles: an icosahedron subdivided subdivision times
    (at most 8), every new point projected onto the sphere. The triangles crossing the texture
    seam get copies of their vertices with u - 1. A "geosphere triangle" list, a
    "geosphere wireframe" of every triangle's outline and "Points" of every distinct point.

    @code
    auto* geosphere = static_cast<vimor::GeosphereGeometry*> (qel::classOf<vimor::GeosphereGeometry>()->createObject (nullptr));
    geosphere->subdivision.setValue (1);
    geosphere->getNumTriangles();   // 80
    @endcode
*/
class GeosphereGeometry : public BaseSphereGeometry
{
    /** Declares subdivision and sliceTriangles. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GeosphereGeometry, BaseSphereGeometry);

    /** Three subdivisions, every triangle. */
    GeosphereGeometry();
    /** Destroys the members before the geometry. */
    ~GeosphereGeometry() override;

    /** A subdivision above 8 becomes 8; regenerates on a change of subdivision or sliceTriangles. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The unit vectors of the distinct points of the last generation, in creation order. */
    const std::vector<glm::vec3>& getPoints() const noexcept { return points; }
    /** The triangles of the last generation (vertex indices, seam copies included). */
    const std::vector<std::array<std::uint32_t, 3>>& getTriangles() const noexcept { return triangles; }

    /** The most subdivisions. */
    static constexpr int maxSubdivision = 8;

    /** The number of subdivisions of the icosahedron. */
    qel::PositiveInteger subdivision;
    /** The triangles built, as fractions of the list. */
    Interval sliceTriangles;

protected:
    void generateVertices() override;
    void generatePrimitives() override;

private:
    /** Appends the point p projected onto the sphere, and stages its vertex; returns its index. */
    std::uint32_t addSpherePoint (const glm::vec3& p);
    /** The index of the midpoint of the edge (i, j), made on the first request. */
    std::uint32_t getMidpoint (std::uint32_t i, std::uint32_t j);
    /** Gives the triangles crossing the seam copies of their staged vertices beyond u = 0.5, with u - 1. */
    void splitSeamTriangles();

    std::vector<glm::vec3> points;
    std::vector<std::array<std::uint32_t, 3>> triangles, nextTriangles;
    std::map<std::uint64_t, std::uint32_t> midpoints;

    /** The vertex attributes, gathered before they are appended at once (normals are the positions). */
    struct StagedVertices
    {
        std::vector<glm::vec3> positions, tangents, bitangents;
        std::vector<glm::vec2> texCoords;

        void clear()
        {
            positions.clear();
            tangents.clear();
            bitangents.clear();
            texCoords.clear();
        }
        void reserve (std::size_t n)
        {
            positions.reserve (n);
            tangents.reserve (n);
            bitangents.reserve (n);
            texCoords.reserve (n);
        }
    };
    StagedVertices staged;
};

} // namespace vimor
