// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The point generator component: its rows in order, the random points generator's variables and
// defaults (its seed being the sampling stage's), the properties the random points answer, and the
// 3D document fuzz target's seeds of point generators loading without a report.
#include "../../Mask/MaskTestSupport.h"

#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Plugins/Standard/3dLayers/Generator/Points/GridPointsNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Points/RandomPointsNodeGenerator.h"

namespace pointsLibraryTest
{
using maskTestSupport3d::make;
using PointsLibrary = maskTestSupport3d::MaskSuite;
using vimor::GeometryProperty;

TEST_F (PointsLibrary, TheComponentRegistersItsRowsInOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Generator/Points");
    ASSERT_NE (library, nullptr);
    juce::StringArray rows;
    // Each row joins a class with its base, so one comparison covers the order of declaration and
    // the inheritance.
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + " : " + cls->getBaseClass()->getName());
    const juce::StringArray expected { "GridPointsGeometry : ParametricGeometry", "GridPointsNodeGenerator : ParametricNodeGenerator(GridPointsGeometry)",
                                       "RandomPointsGeometry : PointsRenderedGeometry", "RandomPointsNodeGenerator : NodeGenerator",
                                       "ParticlesIdentityVertexShader : VertexShader" };
    // Fewer rows than expected stop the test here. With six rows, the next line cuts the sixth and
    // leaves five to compare, so later additions at the end do not break the test while an
    // insertion in between does.
    ASSERT_GE (rows.size(), expected.size());
    rows.removeRange (expected.size(), rows.size()); // the particle system's row follows
    EXPECT_EQ (rows, expected);
    // The origin is the component's source path followed by the class name, so moving or renaming
    // either geometry has to show up here.
    for (const char* name : { "GridPointsGeometry", "RandomPointsGeometry" })
        EXPECT_EQ (qel::findClassByName (name)->getVariableStringAttribute (nullptr, "shaderSourceCodeOrigin", ""),
                   juce::String ("src/Plugins/Standard/3dLayers/Generator/Points/") + name);
    // The sampling shader is used by the random points but its source belongs to the operator
    // component, so its path differs from the two above.
    EXPECT_EQ (qel::findClassByName ("RandomPointsGeometryShader")->getVariableStringAttribute (nullptr, "shaderSourceCodeOrigin", ""),
               "src/Plugins/Standard/3dLayers/Modifier/Operator/RandomPointsGeometryShader");

    // The scattering stage sits in the operator component between the triangles' base and instancing.
    juce::StringArray operators;
    for (auto* cls : qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Modifier/Operator")->getClasses())
        operators.add (cls->getName());
    // A name that is not found gives -1. If the shader's own row were missing, -1 could not be
    // greater than any index and the next check would fail.
    const int row = operators.indexOf ("RandomPointsGeometryShader");
    EXPECT_GT (row, operators.indexOf ("TrianglesRenderedGeometry"));
    EXPECT_LT (row, operators.indexOf ("InstantiateInputGeometryShader"));
    EXPECT_EQ (qel::findClassByName ("RandomPointsGeometryShader")->getBaseClass()->getName(), "GeometryShader");
}

TEST_F (PointsLibrary, TheRandomPointsGeneratorHoldsItsSeedInItsSamplingStage)
{
    auto* cls = qel::findClassByName ("RandomPointsNodeGenerator");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getString ("mainGeometryType", {}).unquoted(), "points");
    juce::StringArray names;
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    // The comparison covers order as well as names: seed is listed first although its storage lies
    // inside the geometry's sampling shader.
    EXPECT_EQ (names, juce::StringArray ({ "seed", "count", "positions" }));

    auto held = make ("RandomPointsNodeGenerator");
    auto* generator = held.as<vimor::RandomPointsNodeGenerator>();
    ASSERT_NE (generator, nullptr);
    // Compares addresses, not values: the generator's seed variable is the very object in the
    // sampling shader, so a value set through one is seen through the other and nothing has to be
    // copied between them.
    EXPECT_EQ (generator->getVariable (cls->findVariableIndex ("seed")), &generator->geometry.samplingShader.seed);
    EXPECT_EQ (generator->count.getValue(), 1000);
    ASSERT_NE (generator->positions.get(), nullptr);
    EXPECT_EQ (generator->positions->getClassName(), "SpherePositionSampler");

    juce::String errors;
    // The seed is given as a map with a value, the count as a plain number, and the sampler as an
    // object that replaces the default sphere one.
    auto loaded = maskTestSupport3d::parse ("'RandomPointsNodeGenerator {seed = {value = 12}, count = 5, positions = => 'PointPositionSampler void}", errors);
    EXPECT_TRUE (errors.isEmpty()) << errors;
    auto* read = loaded.as<vimor::RandomPointsNodeGenerator>();
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (read->geometry.samplingShader.seed.getValue(), 12);
    EXPECT_EQ (read->count.getValue(), 5);
    EXPECT_EQ (read->positions->getClassName(), "PointPositionSampler");
    // The way back: a seed stored in the nested shader must still be written out with the
    // generator, or saving would lose it.
    EXPECT_TRUE (qel::toText (*qel::saveObjectToState (*read, false)).contains ("value = 12"));
}

TEST_F (PointsLibrary, ThePointsOfAPassStayWithinWhatTextureBuffersHold)
{
    // An 18-float record per point; a context that does not say gives no limit.
    const std::pair<std::int64_t, std::uint64_t> limits[] = { { 134217728, 7456540 }, { 65536, 3640 }, { 17, 0 }, { 0, 0 }, { -1, 0 } };
    for (const auto& [texels, points] : limits)
        EXPECT_EQ (vimor::RandomPointsNodeGenerator::getMaximumCount (texels), points) << texels;
}

TEST_F (PointsLibrary, TheRandomPointsAreSamplablePointsWithTextureCoordinates)
{
    auto held = make ("RandomPointsGeometry");
    auto* points = held.as<vimor::RandomPointsGeometry>();
    ASSERT_NE (points, nullptr);
    // Both sides are listed, since a property answered true by mistake matters as much as one
    // missing: the points can be sampled, yet they have no volume, ages or collisions.
    const std::pair<GeometryProperty::Value, bool> answers[] = { { GeometryProperty::points, true }, { GeometryProperty::texCoords, true }, { GeometryProperty::samplable, true }, { GeometryProperty::lines, false }, { GeometryProperty::triangles, false }, { GeometryProperty::volume, false }, { GeometryProperty::ages, false }, { GeometryProperty::collidable, false } };
    for (const auto& [property, expected] : answers)
        EXPECT_EQ (points->hasProperty (property), expected) << GeometryProperty (property).toString();
    // The geometry was made on its own, with no generator to give it a count, so it holds no
    // points; its readiness then depends on the argument alone.
    EXPECT_EQ (points->getNumPoints(), 0u);
    EXPECT_TRUE (points->isReady (true));
    EXPECT_FALSE (points->isReady (false));
}

TEST_F (PointsLibrary, TheFuzzSeedsOfPointGeneratorsLoadWithoutReports)
{
    const auto folder = juce::File (__FILE__).getParentDirectory().getParentDirectory().getSiblingFile ("Fuzz3dLayersDocumentSeeds");
    const struct
    {
        // One row per seed file: its name, the generator class that every node in it must have,
        // and the exact number of nodes.
        const char* seed;
        const char* generator;
        int nodes;
    } seeds[] = { { "grid-points-sizes-and-precisions", "GridPointsNodeGenerator", 3 }, { "random-points-samplers-and-counts", "RandomPointsNodeGenerator", 4 } };
    for (const auto& s : seeds)
    {
        SCOPED_TRACE (s.seed);
        // Past the form byte, the body of a composition: its renderables load into a 3D group.
        juce::MemoryBlock data;
        // Read as bytes and not as text, because the first byte is not part of the document.
        ASSERT_TRUE (folder.getChildFile (s.seed).loadFileAsData (data));
        // At least one byte must follow the form byte; this also keeps the read of byte 0 and the
        // size minus 1 below within bounds.
        ASSERT_GT (data.getSize(), 1u);
        // Only the lowest bit of the form byte is checked, so any odd value passes.
        EXPECT_EQ (static_cast<const char*> (data.getData())[0] & 1, 1);
        juce::String errors;
        // Putting the class name in front turns the bare body into a complete object. The body
        // starts at byte 1, so a file of 101 bytes passes on 100.
        auto held = maskTestSupport3d::parse ("'Group3d " + juce::String::fromUTF8 (static_cast<const char*> (data.getData()) + 1, (int) data.getSize() - 1), errors);
        EXPECT_TRUE (errors.isEmpty()) << errors;
        auto* group = held.as<vimor::Group3d>();
        ASSERT_NE (group, nullptr);
        // An exact count, so a node dropped silently during loading is noticed even when no error
        // was reported.
        ASSERT_EQ (group->renderables.size(), s.nodes);
        for (int i = 0; i < group->renderables.size(); ++i)
        {
            // Every entry must itself be a node; unlike the particle seeds' count, nested groups
            // are not searched.
            auto* node = dynamic_cast<vimor::Node*> (group->renderables.get (i));
            ASSERT_NE (node, nullptr);
            auto* generator = node->getGenerator();
            ASSERT_NE (generator, nullptr);
            EXPECT_EQ (generator->getClassName(), s.generator);
            // Without a graphics context nothing is drawn nor allocated, whatever the counts.
            if (auto* geometry = generator->getGeometry())
                (void) geometry->getNumPoints();
        }
    }
}

} // namespace pointsLibraryTest
