// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK libraries with the geometry component, and small meshes the geometry tests share.
#pragma once

#include "../../VimorSDKTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VimorSDKGraphicsGeometryLibrary.h"

namespace geometrytest
{
/** Adds the SDK libraries and the geometry component under "VimorSDK" unless they are there or the
    graphics component, which brings its own, is. */
inline void ensureGeometryLibrary()
{
    vimortest::ensureSdkLibraries();
    auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
    if (sdk->findChildLibrary ("Geometry") == nullptr && sdk->findChildLibrary ("Graphics") == nullptr)
    {
        auto* geometry = new vimor::VimorSDKGraphicsGeometryLibrary();
        sdk->addChildLibrary (geometry);
        geometry->initialize(); // only the top-level library initialises what it is given
    }
}

/** A test whose suite loads the geometry component. */
class GeometryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureGeometryLibrary(); }
};

/** A counted, owned buffer-array geometry. */
struct Mesh
{
    Mesh() : geometry (new vimor::OwnedBufferArrayGeometry()) { geometry->addReference(); }
    ~Mesh() { geometry->releaseReference(); }
    Mesh (const Mesh&) = delete;
    Mesh& operator= (const Mesh&) = delete;
    vimor::OwnedBufferArrayGeometry* operator->() const { return geometry; }
    vimor::OwnedBufferArrayGeometry& operator*() const { return *geometry; }
    vimor::OwnedBufferArrayGeometry* geometry;
};

/** Adds the axis-aligned box from low to high as 12 outward-facing triangles of 24 vertices in a
    primitive "box". */
inline void addBox (vimor::BufferArrayGeometry& geometry, const glm::vec3& low, const glm::vec3& high)
{
    geometry.addPrimitive ("box", graphics::PrimitiveType::triangles, 36);
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
        {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 normal (0.0f);
            normal[axis] = side == 0 ? -1.0f : 1.0f;
            glm::vec3 corners[4];
            for (int k = 0; k < 4; ++k)
            {
                corners[k][axis] = side == 0 ? low[axis] : high[axis];
                corners[k][u] = (k == 1 || k == 2) ? high[u] : low[u];
                corners[k][v] = (k >= 2) ? high[v] : low[v];
            }
            std::uint32_t first = 0;
            for (int k = 0; k < 4; ++k)
            {
                const auto index = geometry.addVertex (corners[k], normal, glm::vec2 ((float) (k == 1 || k == 2), (float) (k >= 2)));
                if (k == 0)
                    first = index;
            }
            for (std::uint32_t k : { 0u, 1u, 2u, 0u, 2u, 3u })
                geometry.addIndex (first + k);
        }
}

/** Adds to a generated program's files the geometry component's shader files and the shared
    includes they use ("Common.kglsl", which a probe includes first, "Random.kglsl" and
    "CreateReferential.kglsl"). */
template <class ProgramCase>
void addGeometryShaderFiles (ProgramCase& c)
{
    for (int i = 0; i < vimor::numGeometryShaderSources; ++i)
        c.files.emplace_back (vimor::geometryShaderSources[i].name, vimor::geometryShaderSources[i].text);
    for (const char* name : { "Common.kglsl", "Random.kglsl", "CreateReferential.kglsl" })
        c.files.emplace_back (name, vimor::findGraphicsShaderSource (name)->text);
}

} // namespace geometrytest
