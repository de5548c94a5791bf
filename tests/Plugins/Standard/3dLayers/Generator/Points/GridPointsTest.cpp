// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The grid of points: its counts and order per precision, its one point primitive, the properties
// it answers, its bounds and ray, the vertex bound, and the generator scaling it to its size with
// the grid's precision shown as its own variable.
#include "../../_3dLayersTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Plugins/Standard/3dLayers/Generator/Points/GridPointsGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Points/GridPointsNodeGenerator.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace gridPointsTest
{
using layer3dtest::Held;
using vimor::GeometryProperty;

class GridPoints : public _3dLayersTestSupport::PluginSuite
{
protected:
    // Imports the text into the object the way a stored document is read and returns what the
    // context was told on the way. An empty result means that nothing was reported.
    static juce::String load (qel::Object& object, const juce::String& text)
    {
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        auto state = qel::State::parse (context, text, "test");
        qel::ObjectImporter importer (context, state);
        importer.importObject (object);
        return reports;
    }

    // Generates the grid if needed and copies its points out, so a result stays valid after a
    // later precision change. A grid without a position buffer gives an empty list.
    static std::vector<glm::vec3> positions (vimor::GridPointsGeometry& grid)
    {
        grid.ensureGenerated();
        const auto* buffer = grid.findPositionBuffer();
        if (buffer == nullptr)
            return {};
        return std::vector<glm::vec3> (buffer->getElements(), buffer->getElements() + grid.getNumVertices());
    }
};

TEST_F (GridPoints, EachPrecisionGivesItsPointsXOutermostAndZInnermost)
{
    struct Case
    {
        const char* precision;
        std::vector<glm::vec3> points;
    };
    // An axis with one point sits at 0, one with two points at both ends, one with three adds the
    // middle. Uniform is off in each case, since the axes differ.
    const Case cases[] = {
        { "{x = 1, y = 1, z = 1, uniform = False}", { { 0, 0, 0 } } },
        { "{x = 2, y = 1, z = 3, uniform = False}", { { -0.5f, 0, -0.5f }, { -0.5f, 0, 0 }, { -0.5f, 0, 0.5f }, { 0.5f, 0, -0.5f }, { 0.5f, 0, 0 }, { 0.5f, 0, 0.5f } } },
        { "{x = 1, y = 3, z = 2, uniform = False}", { { 0, -0.5f, -0.5f }, { 0, -0.5f, 0.5f }, { 0, 0, -0.5f }, { 0, 0, 0.5f }, { 0, 0.5f, -0.5f }, { 0, 0.5f, 0.5f } } },
    };
    for (const auto& c : cases)
    {
        Held<vimor::GridPointsGeometry> grid ("GridPointsGeometry");
        const auto reports = load (*grid, juce::String ("{precision = ") + c.precision + "}");
        EXPECT_TRUE (reports.isEmpty()) << reports;
        // Exact comparison works because -0.5, 0 and 0.5 are represented exactly in a float. It
        // checks the order along with the values.
        EXPECT_EQ (positions (*grid), c.points) << c.precision;
        EXPECT_EQ (grid->getNumPoints(), c.points.size()) << c.precision;
        // Every point is on the grid's shared frame, its texture coordinates from x and z.
        for (std::uint32_t i = 0; i < grid->getNumVertices(); ++i)
        {
            EXPECT_EQ (grid->getNormalBuffer().getElements()[i], glm::vec3 (0, 1, 0));
            EXPECT_EQ (grid->findTangentBuffer()->getElements()[i], glm::vec3 (1, 0, 0));
            EXPECT_EQ (grid->findBitangentBuffer()->getElements()[i], glm::vec3 (0, 0, 1));
            // The second coordinate comes from z, not y: the point (-0.5, 0, 0.5) gets (0, 1).
            EXPECT_EQ (grid->findTexCoordBuffer()->getElements()[i], glm::vec2 (c.points[i].x + 0.5f, c.points[i].z + 0.5f)) << c.precision << " " << i;
        }
        ASSERT_EQ (grid->getPrimitives().size(), 1) << c.precision;
        const auto* primitive = grid->getPrimitives().get (0);
        EXPECT_EQ (primitive->getName(), "Sphere points");
        EXPECT_EQ (primitive->getType(), graphics::PrimitiveType::points);
        ASSERT_EQ (primitive->getNumIndices(), c.points.size());
        // The indices simply count up, so each vertex is drawn once and in buffer order.
        for (std::uint32_t i = 0; i < primitive->getNumIndices(); ++i)
            EXPECT_EQ (primitive->getIndices()[i], i);
    }
}

TEST_F (GridPoints, TheDefaultGridSpansTheUnitCubeAndFollowsItsPrecision)
{
    Held<vimor::GridPointsGeometry> grid ("GridPointsGeometry");
    auto points = positions (*grid);
    // Ten points per axis by default, 10 * 10 * 10.
    ASSERT_EQ (points.size(), 1000u);
    EXPECT_EQ (points.front(), glm::vec3 (-0.5f));
    EXPECT_EQ (points.back(), glm::vec3 (0.5f));
    // Neighbours in the buffer differ in z, the innermost axis, and ten points leave nine gaps
    // over a length of 1.
    EXPECT_NEAR (points[1].z - points[0].z, 1.0f / 9.0f, 1e-6f);
    EXPECT_EQ (grid->getBoundingBox().min, glm::vec3 (-0.5f));
    EXPECT_EQ (grid->getBoundingBox().max, glm::vec3 (0.5f));
    // The sphere passes through the cube's corners: its radius is half the diagonal, about 0.866.
    EXPECT_FLOAT_EQ (grid->getBoundingSphere().radius, std::sqrt (3.0f) / 2.0f);
    glm::vec3 hit;
    // The ray is answered by the bounding box, not by single points: no grid point lies at x =
    // 0.1, yet the hit is on the near face at z = -0.5.
    ASSERT_TRUE (grid->intersectRay ({ glm::vec3 (0.1f, 0.2f, -3.0f), glm::vec3 (0.1f, 0.2f, 3.0f) }, hit));
    EXPECT_EQ (hit, glm::vec3 (0.1f, 0.2f, -0.5f));
    // At x = 2 the ray passes outside the box.
    EXPECT_FALSE (grid->intersectRay ({ glm::vec3 (2.0f, 0.0f, -3.0f), glm::vec3 (2.0f, 0.0f, 3.0f) }, hit));

    // A precision change regenerates the grid.
    grid->precision.x.setValue (3, true); // uniform: all three follow
    // Asking for the positions generates the grid again, now with 3 * 3 * 3 points.
    EXPECT_EQ (positions (*grid).size(), 27u);
    EXPECT_EQ (grid->getNumPoints(), 27u);
}

TEST_F (GridPoints, TheGridIsSamplablePointsOnly)
{
    Held<vimor::GridPointsGeometry> grid ("GridPointsGeometry");
    // The grid offers points, sampling and texture coordinates but no lines, triangles or volume,
    // which is what a consumer asks before using it.
    const std::pair<GeometryProperty::Value, bool> answers[] = { { GeometryProperty::points, true }, { GeometryProperty::samplable, true }, { GeometryProperty::texCoords, true }, { GeometryProperty::lines, false }, { GeometryProperty::triangles, false }, { GeometryProperty::volume, false } };
    for (const auto& [property, expected] : answers)
        EXPECT_EQ (grid->hasProperty (property), expected) << GeometryProperty (property).toString();
}

TEST_F (GridPoints, AStoredHugePrecisionGeneratesNothingAndSaysSo)
{
    // Collects error texts from the global execution context, which is a different one from the
    // context that load reads its reports from.
    struct Recorder : qel::ExecutionContextView
    {
        juce::StringArray* errors;
        explicit Recorder (juce::StringArray& e) : errors (&e) {}
        void error (const juce::String& text) override { errors->add (text); }
    };
    juce::StringArray errors;
    auto* recorder = new Recorder (errors);
    // Attached before the grid is generated, because the error is raised then and not when the
    // precision is loaded.
    qel::getExecutionContext()->addView (recorder);
    Held<vimor::GridPointsGeometry> grid ("GridPointsGeometry");
    // 100000 * 100000 * 2 is 2 * 10^10, beyond the 4294967295 a 32-bit count can hold. The full
    // number in the message shows that the product was formed in a wider type before it was
    // compared.
    const auto reports = load (*grid, "{precision = {x = 100000, y = 100000, z = 2, uniform = False}}");
    EXPECT_TRUE (reports.isEmpty()) << reports;
    // The refused grid is empty instead of partly filled, and its point count agrees.
    EXPECT_EQ (positions (*grid).size(), 0u);
    EXPECT_EQ (grid->getNumPoints(), 0u);
    // Detached before the error list goes out of scope, since the recorder keeps a pointer to it.
    qel::getExecutionContext()->removeView (recorder);
    // Exactly one message is expected, even though the grid was asked for its positions and then
    // for its point count.
    EXPECT_EQ (errors, juce::StringArray ({ "Too many vertices: 20000000000" }));
}

TEST_F (GridPoints, TheGeneratorScalesTheUnitGridToItsSize)
{
    auto* cls = qel::findClassByName ("GridPointsNodeGenerator");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getBaseClass()->getName(), "ParametricNodeGenerator(GridPointsGeometry)");
    EXPECT_EQ (cls->getString ("mainGeometryType", {}).unquoted(), "points");
    // Starts at the first variable the class declares itself, so inherited ones do not enter the
    // list.
    juce::StringArray names;
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    EXPECT_EQ (names, juce::StringArray ({ "size", "precision" }));

    Held<vimor::GridPointsNodeGenerator> generator ("GridPointsNodeGenerator");
    auto* grid = generator->getGridGeometry();
    ASSERT_NE (grid, nullptr);
    // The addresses are compared: the generator exposes the grid's own precision object, not a
    // copy that would need to be kept in step.
    EXPECT_EQ (generator->getVariable (cls->findVariableIndex ("precision")), &grid->precision);
    // Loading the generator's precision therefore changes the grid directly, to 3 * 2 * 5 = 30
    // points, while the size goes into the matrix alone.
    const auto reports = load (*generator, "{size = {x = 2.0, y = 4.0, z = 6.0, linked = False}, precision = {x = 3, y = 2, z = 5, uniform = False}}");
    EXPECT_TRUE (reports.isEmpty()) << reports;
    EXPECT_EQ (generator->getLocalMatrix(), glm::scale (glm::mat4 (1.0f), glm::vec3 (2.0f, 4.0f, 6.0f)));
    EXPECT_EQ (grid->getNumPoints(), 30u);

    // In the node's space the default grid runs from -1 to 1 on x, -2 to 2 on y and -3 to 3 on z.
    grid->precision.uniform.setValue (true, true);
    grid->precision.x.setValue (10, true);
    auto* output = generator->getGeometry();
    ASSERT_NE (output, nullptr);
    EXPECT_EQ (output->getNumPoints(), 1000u);
    // The output's bounds are already in the node's space: half of 2, 4 and 6 to either side of
    // the centre.
    EXPECT_EQ (output->getBoundingBox().min, glm::vec3 (-1.0f, -2.0f, -3.0f));
    EXPECT_EQ (output->getBoundingBox().max, glm::vec3 (1.0f, 2.0f, 3.0f));
    const auto points = positions (*grid);
    const auto m = generator->getLocalMatrix();
    // The buffer itself keeps unit coordinates, so the matrix is applied here. With w = 1 the
    // first point (-0.5, -0.5, -0.5) becomes (-1, -2, -3).
    EXPECT_EQ (glm::vec3 (m * glm::vec4 (points.front(), 1.0f)), glm::vec3 (-1.0f, -2.0f, -3.0f));
    EXPECT_EQ (glm::vec3 (m * glm::vec4 (points.back(), 1.0f)), glm::vec3 (1.0f, 2.0f, 3.0f));
}

} // namespace gridPointsTest
