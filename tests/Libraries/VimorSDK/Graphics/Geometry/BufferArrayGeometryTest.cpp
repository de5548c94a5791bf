// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GeometryTestSupport.h"

#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/gtc/epsilon.hpp>

namespace bufferArrayGeometryTest
{
using geometrytest::GeometryTest;
using geometrytest::Mesh;
using graphics::PrimitiveType;
using vimor::GeometryProperty;
constexpr auto R = vimor::restartIndex;

void expectNear (const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    EXPECT_TRUE (glm::all (glm::epsilonEqual (actual, expected, 1e-4f))) << what << ": " << actual.x << ", " << actual.y << ", " << actual.z;
}

/** Adds n vertices at (i, 0, 0) without primitives. */
void addRow (vimor::BufferArrayGeometry& geometry, int n)
{
    for (int i = 0; i < n; ++i)
        geometry.addVertex (glm::vec3 ((float) i, 0.0f, 0.0f), glm::vec3 (0.0f, 0.0f, 1.0f), glm::vec2 (0.0f));
}

using BufferArrayGeometryBuilding = GeometryTest;

TEST_F (BufferArrayGeometryBuilding, AttributeBuffersAreCreatedOnFirstWriteAndRegisteredByName)
{
    Mesh mesh;
    EXPECT_EQ (mesh->getBufferArray().size(), 0);
    EXPECT_FALSE (mesh->hasProperty (GeometryProperty::texCoords));
    EXPECT_EQ (mesh->addVertexWithAllAttributes ({ 1, 2, 3 }, { 0, 0, 1 }, { 0.5f, 0.25f }, {}, {}, {}), 0u);
    EXPECT_EQ (mesh->addVertexWithAllAttributes ({ 4, 5, 6 }, { 0, 1, 0 }, { 1, 1 }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 0, 0, 1 }), 1u);
    EXPECT_EQ (mesh->getNumVertices(), 2u);

    auto& array = mesh->getBufferArray();
    juce::StringArray names;
    for (int i = 0; i < array.size(); ++i)
    {
        names.add (array.get (i)->layout.getName());
        EXPECT_EQ (array.get (i)->layout.offset.getValue(), 0) << names[i];
        EXPECT_EQ (array.get (i)->layout.stride.getValue(), 0) << names[i];
    }
    EXPECT_EQ (names.joinIntoString (" "), "color tangent bitangent position normal texCoord");
    EXPECT_EQ (array.get (3)->getBuffer(), mesh->findPositionBuffer());
    EXPECT_EQ (mesh->findPositionBuffer()->getElements()[1], glm::vec3 (4, 5, 6));
    EXPECT_EQ (mesh->findTexCoordBuffer()->getElements()[0], glm::vec2 (0.5f, 0.25f));
    EXPECT_TRUE (mesh->hasProperty (GeometryProperty::texCoords));

    // A duplicate copies every attribute present for the vertex.
    EXPECT_EQ (mesh->duplicateVertex (1), 2u);
    EXPECT_EQ (mesh->findPositionBuffer()->getElements()[2], glm::vec3 (4, 5, 6));
    EXPECT_EQ (mesh->getColorBuffer().getElements()[2], glm::vec4 (1, 0, 0, 1));

    // Clearing empties the buffers but keeps them.
    mesh->clear();
    EXPECT_EQ (mesh->getNumVertices(), 0u);
    EXPECT_EQ (array.size(), 6);
    EXPECT_EQ (mesh->findPositionBuffer()->getNumElements(), 0u);
}

TEST_F (BufferArrayGeometryBuilding, PropertiesFollowThePrimitiveTypesPresentEmptyOrNot)
{
    struct Case
    {
        std::vector<PrimitiveType::Value> types;
        std::vector<GeometryProperty::Value> present;
    };
    const Case cases[] = {
        { {}, { GeometryProperty::points, GeometryProperty::texCoords, GeometryProperty::collidable } },
        { { PrimitiveType::lineLoop }, { GeometryProperty::points, GeometryProperty::lines, GeometryProperty::texCoords, GeometryProperty::collidable } },
        { { PrimitiveType::lineStripAdjacency },
          { GeometryProperty::points, GeometryProperty::linesAdjacency, GeometryProperty::texCoords, GeometryProperty::collidable } },
        { { PrimitiveType::points, PrimitiveType::triangleFan },
          { GeometryProperty::points, GeometryProperty::triangles, GeometryProperty::texCoords, GeometryProperty::collidable, GeometryProperty::samplable } },
    };
    for (const auto& c : cases)
    {
        Mesh mesh;
        addRow (*mesh, 3);
        for (auto type : c.types)
            mesh->addPrimitive ("p", type, 0);
        for (int property = 0; property <= GeometryProperty::samplable; ++property)
        {
            const bool expected = std::find (c.present.begin(), c.present.end(), property) != c.present.end();
            EXPECT_EQ (mesh->hasProperty ((GeometryProperty::Value) property), expected) << property << " with " << c.types.size() << " primitives";
        }
    }
}

TEST_F (BufferArrayGeometryBuilding, CountsAddUpPrimitivesAndPointsFallBackToTheVertices)
{
    Mesh mesh;
    addRow (*mesh, 4);
    EXPECT_EQ (mesh->getNumPoints(), 4u); // no primitive: every vertex is a point
    EXPECT_EQ (mesh->getNumLines(), 0u);

    mesh->addPrimitive ("strip", PrimitiveType::triangleStrip, 4);
    for (std::uint32_t i : { 0u, 1u, 2u, 3u })
        mesh->addIndex (i);
    mesh->addPrimitive ("loop", PrimitiveType::lineLoop, 0);
    for (std::uint32_t i : { 0u, 1u, 2u })
        mesh->addIndex (i);
    EXPECT_EQ (mesh->getNumTriangles(), 2u);
    EXPECT_EQ (mesh->getNumLines(), 2u);
    mesh->restartPrimitive();
    mesh->restartPrimitive(); // a single restart index
    EXPECT_EQ (mesh->getPrimitives().get (1)->getNumIndices(), 4u);
    EXPECT_EQ (mesh->getNumLines(), 3u); // the cached count followed the change

    mesh->addPrimitive ("points", PrimitiveType::points, 0);
    mesh->addIndex (3);
    EXPECT_EQ (mesh->getNumPoints(), 1u);
    EXPECT_EQ (mesh->findPrimitiveOfType (PrimitiveType::lineLoop)->getName(), "loop");
    EXPECT_EQ (mesh->findPrimitiveOfType (PrimitiveType::lines), nullptr);

    std::vector<std::uint32_t> triangles;
    mesh->expandTriangles (triangles);
    EXPECT_EQ (triangles, (std::vector<std::uint32_t> { 0, 1, 2, 1, 2, 3 }));
}

TEST_F (BufferArrayGeometryBuilding, APrimitivePointingPastTheVerticesIsNamedAndRefused)
{
    Mesh mesh;
    addRow (*mesh, 3);
    mesh->addPrimitive ("good", PrimitiveType::triangles, 0);
    for (std::uint32_t i : { 0u, 1u, 2u })
        mesh->addIndex (i);
    juce::String message;
    EXPECT_TRUE (mesh->checkIndices (message));
    mesh->addPrimitive ("broken", PrimitiveType::triangleStrip, 0);
    for (std::uint32_t i : { 0u, 1u, R, 7u })
        mesh->addIndex (i);
    EXPECT_FALSE (mesh->checkIndices (message));
    EXPECT_EQ (message, "Primitive \"broken\" uses vertex 7 of a geometry of 3 vertices");

    // The collision shape is refused too, instead of reading past the positions.
    glm::vec3 hit;
    EXPECT_FALSE (mesh->intersectRay ({ glm::vec3 (0, 0, 5), glm::vec3 (0, 0, 0) }, hit));
}

TEST_F (BufferArrayGeometryBuilding, VertexToPositionIndicesAreSetAndDroppedByChanges)
{
    Mesh mesh;
    addRow (*mesh, 3);
    std::uint64_t count = 7;
    EXPECT_EQ (mesh->getVertexToPositions (count), nullptr);
    EXPECT_EQ (count, 0u);
    vimortest::ChangeCounter changes (mesh->vertexToPositionIndices);
    mesh->setVertexToPositionIndices ({ 0, 1, 0 }, 2);
    mesh->setVertexToPositionIndices ({ 0, 1, 0 }, 2); // same content: no notification
    EXPECT_EQ (changes.count, 1);
    EXPECT_EQ (mesh->getVertexToPositions (count), &mesh->vertexToPositionIndices);
    EXPECT_EQ (count, 2u);
    mesh->addVertex ({}, {}, {});
    EXPECT_EQ (mesh->getVertexToPositions (count), nullptr);
}

//==============================================================================
using BufferArrayGeometryBounds = GeometryTest;

TEST_F (BufferArrayGeometryBounds, TheSphereIsCentredOnTheMeanPoint)
{
    Mesh mesh;
    for (auto x : { 0.0f, 2.0f, 2.0f })
        mesh->addVertex ({ x, 0, 0 }, {}, {});
    EXPECT_EQ (mesh->getBoundingBox(), vimor::BoundingBox3d (glm::vec3 (0, 0, 0), glm::vec3 (2, 0, 0)));
    const auto sphere = mesh->getBoundingSphere();
    expectNear (sphere.centre, glm::vec3 (4.0f / 3.0f, 0, 0), "centre");
    EXPECT_NEAR (sphere.radius, 4.0f / 3.0f, 1e-6f);

    // The flat axes keep a unit scale instead of an infinite one.
    const auto toUvw = mesh->positionToUvwMatrix.getMatrix();
    expectNear (vimor::transformPoint (toUvw, glm::vec3 (1, 0, 0)), glm::vec3 (0.5f, 0, 0), "middle");
    expectNear (vimor::transformPoint (toUvw, glm::vec3 (2, 3, -1)), glm::vec3 (1, 3, -1), "flat axes");
}

TEST_F (BufferArrayGeometryBounds, PointsPrimitivesChooseTheBoundedVertices)
{
    Mesh mesh;
    addRow (*mesh, 10);
    mesh->addPrimitive ("picked", PrimitiveType::points, 2);
    mesh->addIndex (3);
    mesh->addIndex (5);
    EXPECT_EQ (mesh->getBoundingBox(), vimor::BoundingBox3d (glm::vec3 (3, 0, 0), glm::vec3 (5, 0, 0)));
    expectNear (mesh->getBoundingSphere().centre, glm::vec3 (4, 0, 0), "centre");
    EXPECT_NEAR (mesh->getBoundingSphere().radius, 1.0f, 1e-6f);
    const auto toUvw = mesh->positionToUvwMatrix.getMatrix();
    expectNear (vimor::transformPoint (toUvw, glm::vec3 (5, 0, 0)), glm::vec3 (1, 0, 0), "high corner");

    mesh->clear();
    EXPECT_TRUE (mesh->getBoundingBox().isEmpty());
    EXPECT_EQ (mesh->getBoundingSphere().radius, 0.0f);
    EXPECT_TRUE (mesh->positionToUvwMatrix.isIdentity());
}

//==============================================================================
using BufferArrayGeometryRays = GeometryTest;

TEST_F (BufferArrayGeometryRays, ARayHitsTheFirstSurfaceFromFarBehindItsOrigin)
{
    Mesh mesh;
    geometrytest::addBox (*mesh, glm::vec3 (-0.5f), glm::vec3 (0.5f));
    glm::vec3 hit (9.0f);
    ASSERT_TRUE (mesh->intersectRay ({ glm::vec3 (0, 0, 5), glm::vec3 (0, 0, 0) }, hit));
    expectNear (hit, glm::vec3 (0, 0, 0.5f), "from the front");

    // From inside, the cast starts behind the origin: the far side behind it is met first.
    ASSERT_TRUE (mesh->intersectRay ({ glm::vec3 (0.1f, 0.1f, 0), glm::vec3 (0.1f, 0.1f, -1) }, hit));
    expectNear (hit, glm::vec3 (0.1f, 0.1f, 0.5f), "from inside");

    EXPECT_FALSE (mesh->intersectRay ({ glm::vec3 (2, 0, 5), glm::vec3 (2, 0, 0) }, hit));

    // A change drops the shape; the next query rebuilds it from the moved vertices.
    mesh->clear();
    geometrytest::addBox (*mesh, glm::vec3 (1.5f, -0.5f, -0.5f), glm::vec3 (2.5f, 0.5f, 0.5f));
    ASSERT_TRUE (mesh->intersectRay ({ glm::vec3 (2, 0, 5), glm::vec3 (2, 0, 0) }, hit));
    expectNear (hit, glm::vec3 (2, 0, 0.5f), "moved");
}

TEST_F (BufferArrayGeometryRays, AGeometryWithoutTrianglesIsNeverHit)
{
    Mesh mesh;
    addRow (*mesh, 3);
    mesh->addPrimitive ("lines", PrimitiveType::lines, 2);
    mesh->addIndex (0);
    mesh->addIndex (1);
    glm::vec3 hit;
    EXPECT_FALSE (mesh->intersectRay ({ glm::vec3 (0.5f, 0, 5), glm::vec3 (0.5f, 0, 0) }, hit));
    EXPECT_FALSE (mesh->intersectRay ({ glm::vec3 (0.5f, 0, 5), glm::vec3 (0.5f, 0, 0) }, hit));
}

//==============================================================================
using BufferArrayGeometryTangents = GeometryTest;

/** A unit quad in the xy plane with uv = xy, triangles (0, 1, 2) and (0, 2, 3). */
void addQuad (vimor::BufferArrayGeometry& geometry)
{
    geometry.addPrimitive ("quad", PrimitiveType::triangles, 6);
    for (auto corner : { glm::vec2 (0, 0), glm::vec2 (1, 0), glm::vec2 (1, 1), glm::vec2 (0, 1) })
        geometry.addVertex (glm::vec3 (corner, 0.0f), glm::vec3 (0, 0, 1), corner);
    for (std::uint32_t i : { 0u, 1u, 2u, 0u, 2u, 3u })
        geometry.addIndex (i);
}

TEST_F (BufferArrayGeometryTangents, ATexturedQuadGetsUnnormalisedSumsPerSharedPosition)
{
    Mesh mesh;
    addQuad (*mesh);
    mesh->setVertexToPositionIndices ({ 0, 1, 2, 3 }, 4);
    juce::String message = "untouched";
    ASSERT_TRUE (mesh->generateTangents (message));
    EXPECT_EQ (message, "untouched");
    const auto* tangents = mesh->findTangentBuffer()->getElements();
    const auto* bitangents = mesh->findBitangentBuffer()->getElements();
    // The diagonal's vertices belong to both triangles.
    const float shared[4] = { 2, 1, 2, 1 };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (tangents[i], glm::vec3 (shared[i], 0, 0)) << i;
        EXPECT_EQ (bitangents[i], glm::vec3 (0, shared[i], 0)) << i;
    }

    EXPECT_FALSE (mesh->generateTangents (message));
    EXPECT_EQ (message, "Geometry already have tangents / bitangents informations");
}

TEST_F (BufferArrayGeometryTangents, EachMissingInputHasItsMessage)
{
    const juce::String prefix = "Could not generate tangents / bitangents informations: ";
    juce::String message;
    {
        Mesh mesh;
        EXPECT_FALSE (mesh->generateTangents (message));
        EXPECT_EQ (message, prefix + "no positions informations");
    }
    {
        Mesh mesh;
        mesh->getPositionBuffer().resize (1, false);
        EXPECT_FALSE (mesh->generateTangents (message));
        EXPECT_EQ (message, prefix + "no texcoords informations");
    }
    {
        Mesh mesh;
        addQuad (*mesh);
        EXPECT_FALSE (mesh->generateTangents (message));
        EXPECT_EQ (message, prefix + "no vertexToPositions informations");
    }
    {
        Mesh mesh;
        addRow (*mesh, 3);
        mesh->setVertexToPositionIndices ({ 0, 1, 2 }, 3);
        EXPECT_FALSE (mesh->generateTangents (message));
        EXPECT_EQ (message, "Could not generate tangents and bitangents, no triangles primitives");
        EXPECT_EQ (mesh->findTangentBuffer(), nullptr);
    }
}

TEST_F (BufferArrayGeometryTangents, DegenerateTextureCoordinatesContributeUnscaledDifferences)
{
    Mesh mesh;
    mesh->addPrimitive ("flat", PrimitiveType::triangles, 3);
    const glm::vec3 positions[3] = { { 0, 0, 0 }, { 2, 0, 0 }, { 0, 3, 0 } };
    for (int i = 0; i < 3; ++i)
        mesh->addIndexedVertex (positions[i], {}, glm::vec2 ((float) i, 0.0f)); // collinear: zero determinant
    mesh->setVertexToPositionIndices ({ 0, 1, 2 }, 3);
    juce::String message;
    ASSERT_TRUE (mesh->generateTangents (message));
    // r = 1: t = dv2 e1 - dv1 e2 = 0, b = du1 e2 - du2 e1 = (0, 3, 0) - 2 (2, 0, 0).
    EXPECT_EQ (mesh->findTangentBuffer()->getElements()[1], glm::vec3 (0));
    EXPECT_EQ (mesh->findBitangentBuffer()->getElements()[1], glm::vec3 (-4, 3, 0));
}

} // namespace bufferArrayGeometryTest

namespace bufferArrayGeometryTest
{
/** The attributes and the indices of every primitive, as text, for comparing two builds. */
juce::String describe (const vimor::BufferArrayGeometry& geometry)
{
    juce::String text;
    text << (int) geometry.getNumVertices() << " vertices:";
    auto vec3s = [&text, &geometry] (const graphics::Vector3Buffer* buffer) {
        for (std::uint32_t i = 0; buffer != nullptr && i < buffer->getNumElements(); ++i)
            text << " " << buffer->getElements()[i].x << "," << buffer->getElements()[i].y << "," << buffer->getElements()[i].z;
        text << " |";
    };
    vec3s (geometry.findPositionBuffer());
    vec3s (geometry.findTangentBuffer());
    vec3s (geometry.findBitangentBuffer());
    for (std::uint32_t i = 0; geometry.findTexCoordBuffer() != nullptr && i < geometry.findTexCoordBuffer()->getNumElements(); ++i)
        text << " " << geometry.findTexCoordBuffer()->getElements()[i].x << "," << geometry.findTexCoordBuffer()->getElements()[i].y;
    for (int p = 0; p < geometry.getPrimitives().size(); ++p)
    {
        auto* primitive = geometry.getPrimitives().get (p);
        text << "\n"
             << primitive->getName() << " " << (int) primitive->getType() << ":";
        for (std::uint64_t i = 0; i < primitive->getNumIndices(); ++i)
            text << " " << (std::int64_t) (primitive->getIndices()[i] == R ? -1 : (std::int64_t) primitive->getIndices()[i]);
    }
    return text;
}

TEST_F (BufferArrayGeometryBuilding, BulkAppendsBuildWhatOneCallPerVertexAndIndexBuilds)
{
    // Three rows of four vertices: a strip between rows, a line strip per row, the points.
    Mesh single, bulk;
    auto position = [] (std::uint32_t i) { return glm::vec3 ((float) (i % 4), (float) (i / 4), 0.0f); };
    for (std::uint32_t i = 0; i < 12; ++i)
        single->addVertexWithTangents (position (i), { 0, 0, 1 }, { 0.1f * (float) i, 0.0f }, { 1, 0, 0 }, { 0, (float) i, 0 });
    const auto range = bulk->appendVerticesWithTangents (12);
    ASSERT_NE (range.positions, nullptr);
    EXPECT_EQ (range.first, 0u);
    for (std::uint32_t i = 0; i < 12; ++i)
    {
        range.positions[i] = position (i);
        range.normals[i] = { 0, 0, 1 };
        range.texCoords[i] = { 0.1f * (float) i, 0.0f };
        range.tangents[i] = { 1, 0, 0 };
        range.bitangents[i] = { 0, (float) i, 0 };
    }
    EXPECT_EQ (bulk->appendVerticesWithTangents (0).first, 12u);

    single->addPrimitive ("strip", PrimitiveType::triangleStrip, 0);
    bulk->addPrimitive ("strip", PrimitiveType::triangleStrip, 0);
    auto* out = bulk->appendIndices (2 * (2 * 4 + 1));
    ASSERT_NE (out, nullptr);
    for (std::uint32_t r = 0; r < 2; ++r)
    {
        for (std::uint32_t c = 0; c < 4; ++c)
        {
            single->addIndex (r * 4 + c);
            single->addIndex ((r + 1) * 4 + c);
            *out++ = r * 4 + c;
            *out++ = (r + 1) * 4 + c;
        }
        single->restartPrimitive();
        *out++ = R;
    }
    for (auto* mesh : { &single, &bulk })
        (*mesh)->beginLineStrip ("columns", 12);
    for (std::uint32_t c = 0; c < 4; ++c)
    {
        for (std::uint32_t r = 0; r < 3; ++r)
            single->addIndex (r * 4 + c);
        bulk->addIndexSequence (c, 3, 4);
        single->restartPrimitive();
        bulk->restartPrimitive();
    }
    // No bulk index write into an open strip: it has two primitives to feed.
    EXPECT_EQ (bulk->appendIndices (1), nullptr);
    single->endLineStrip();
    bulk->endLineStrip();
    EXPECT_EQ (describe (*bulk), describe (*single));
    EXPECT_EQ (bulk->getNumTriangles(), single->getNumTriangles());
    EXPECT_EQ (bulk->getNumLines(), single->getNumLines());
}

TEST_F (BufferArrayGeometryBuilding, BulkIndexAppendsNeedAPrimitive)
{
    Mesh mesh;
    EXPECT_EQ (mesh->appendIndices (3), nullptr);
    mesh->addIndexSequence (0, 3, 1);
    EXPECT_EQ (mesh->getPrimitives().size(), 0);
}
} // namespace bufferArrayGeometryTest
