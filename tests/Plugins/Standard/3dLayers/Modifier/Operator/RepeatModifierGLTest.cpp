// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The repeat modifier: a box node repeated along x on Mesa (copies found in the pixels where glm
// projects them), the matrices in instance order, the counts, the refusal of outer instancing,
// the ignored "modifiers" of older documents, and the signed distance over all copies computed
// by the shader struct.
#include "OperatorTestSupport.h"

#include "../../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../PluginShaderProbe.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/RepeatModifiers.h"
#include "Support/GLTestContext.h"

#include <glm/gtc/matrix_transform.hpp>

namespace repeatModifierGLTest
{
using namespace operatorTestSupport;
using vimor::GeometryProperty;
using Repeat = OperatorSuite;

/** The step placement of the modifier moved by offset. */
void setStep (vimor::RepeatNodeModifier& modifier, const glm::vec3& offset)
{
    // The step is reached through a base placement pointer, so the cast also checks that a new
    // modifier comes with a position-and-orientation placement. A failed ASSERT_NE leaves only
    // this helper: the failure is recorded and the calling test goes on.
    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (modifier.getRepeated().placement.get());
    ASSERT_NE (placement, nullptr) << "the default placement";
    placement->position.setValue (offset);
}

// Runs on the CPU alone: a dummy renderer and a recording input stand in for drawing, so the
// matrix buffer, the counts and the calls passed on to the input can be compared exactly.
TEST_F (Repeat, MatricesArePowersOfTheStepInInstanceOrderReversedByInverseOrder)
{
    auto held = maskTestSupport3d::make ("RepeatNodeModifier");
    auto* modifier = held.as<vimor::RepeatNodeModifier>();
    ASSERT_NE (modifier, nullptr);
    // A new modifier repeats five times; this is read before the count is set to 3. The lookup
    // below must give the address of the repeated geometry's own field, so that a property written
    // on the modifier reaches the geometry that draws.
    EXPECT_EQ (modifier->getRepeated().count.getValue(), 5);
    EXPECT_EQ (modifier->findVariable ("count"), &modifier->getRepeated().count);
    setStep (*modifier, { 1.0f, 0.0f, 0.0f });
    modifier->getRepeated().count.setValue (3);

    juce::StringArray log;
    RecordingGeometry input ("input", log);
    input.properties = { GeometryProperty::triangles, GeometryProperty::lines };
    // Two different counts, so that 36 triangles and 12 lines can't be exchanged without a
    // failure: 12 · 3 and 4 · 3.
    input.numTriangles = 12;
    input.numLines = 4;
    vimor::DummyGraphicsRenderer renderer;
    // Both passes use the same modifier. The second must write its matrices over those of the
    // first: had it appended them, the buffer would hold 24 elements and not 12.
    for (const bool inverse : { false, true })
    {
        SCOPED_TRACE (inverse);
        modifier->getRepeated().inverseOrder.setValue (inverse);
        auto* output = modifier->modify (renderer, input, nullptr);
        ASSERT_EQ (output, &modifier->getOutput());
        EXPECT_EQ (output->getNumTriangles(), 36u);
        EXPECT_EQ (output->getNumLines(), 12u);
        auto& matrices = modifier->getRepeated().matrices;
        // The buffer is counted in vec4 columns, four for a matrix, so three instances take 12.
        // Instance k starts at element 4k and its translation is element 4k + 3: for k = 2 that is
        // element 11, with x = 2, or x = 0 in inverse order.
        ASSERT_EQ (matrices.getNumElements(), 12u);
        const auto* columns = static_cast<const glm::vec4*> (matrices.lockForReading());
        for (int k = 0; k < 3; ++k)
        {
            // Instance k draws the copy at x = k, or at 2 − k in inverse order.
            EXPECT_EQ (columns[4 * k + 3], glm::vec4 ((float) (inverse ? 2 - k : k), 0.0f, 0.0f, 1.0f)) << k;
            EXPECT_EQ (columns[4 * k], glm::vec4 (1.0f, 0.0f, 0.0f, 0.0f)) << k;
        }
        // The pointer from lockForReading is handed back here, before the next pass makes modify
        // write the buffer again.
        matrices.unlockForReading (columns);
    }

    // Outer instances go through the baked copy, never through the repeated geometry itself.
    log.clear();
    // Two outer instances are refused before the input is reached, hence the empty log. With one
    // outer instance the input is drawn once with 3 instances, the repeat count still set from
    // above.
    EXPECT_FALSE (modifier->getRepeated().render (renderer, GeometryProperty::triangles, 2));
    EXPECT_TRUE (log.isEmpty());
    EXPECT_TRUE (modifier->getRepeated().render (renderer, GeometryProperty::triangles, 1));
    EXPECT_EQ (log.joinIntoString ("|"), "input render 3");
    juce::String message;
    log.clear();
    EXPECT_TRUE (modifier->getRepeated().prepareRender (renderer, GeometryProperty::triangles, false, message));
    EXPECT_EQ (log.joinIntoString ("|"), "input prepare");

    // Count 0: nothing to count or draw; no input: counts 0 and no draw.
    modifier->getRepeated().count.setValue (0);
    // The count takes effect in the matrices through a new call of modify, which has to leave the
    // buffer empty and not with the last 12 columns.
    modifier->modify (renderer, input, nullptr);
    EXPECT_EQ (modifier->getOutput().getNumTriangles(), 0u);
    EXPECT_EQ (modifier->getRepeated().matrices.getNumElements(), 0u);
    // Taking the input away must leave the queries below callable: they answer 0 or false without
    // a geometry. The count is still 0 at this point.
    modifier->getRepeated().geometry.set (nullptr, false);
    EXPECT_EQ (modifier->getRepeated().getNumTriangles(), 0u);
    EXPECT_FALSE (modifier->getRepeated().render (renderer, GeometryProperty::triangles, 1));
    EXPECT_FALSE (modifier->getRepeated().isReady (false));
}

TEST_F (Repeat, AStoredModifiersListIsIgnoredAndMasksAreHidden)
{
    juce::String errors;
    // The unknown list stands between two known properties. Both count and inverseOrder must
    // arrive, so the nested object is skipped as a whole and reading goes on after it, with no
    // error text.
    auto held = maskTestSupport3d::parse ("'RepeatNodeModifier {count = 3, modifiers = {=> 'SpherifyNodeModifier {intensity = 0.5}}, inverseOrder = True}", errors);
    auto* modifier = held.as<vimor::RepeatNodeModifier>();
    ASSERT_NE (modifier, nullptr) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_EQ (modifier->getRepeated().count.getValue(), 3);
    EXPECT_TRUE (modifier->getRepeated().inverseOrder.getValue());
    EXPECT_FALSE (qel::toText (*qel::saveObjectToState (*modifier, false)).contains ("modifiers"));
    auto* cls = modifier->getClass();
    // The last argument is the answer for a missing attribute. It is the opposite of what is
    // expected here and in the line below, so a class that doesn't declare the attribute fails the
    // check.
    EXPECT_FALSE (cls->getVariableBooleanAttribute (cls->findVariableSignature ("masks"), "visible", true));
    EXPECT_TRUE (cls->getVariableBooleanAttribute (cls->findVariableSignature ("matrices"), "internal", false));
}

//==============================================================================
class RepeatNodeGLTest : public renderertest::RendererGLTest
{
protected:
    // This static function hides the one of the base class and GoogleTest calls only this one, so
    // the GL context has to be set up from here explicitly.
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        ensureOperatorTestLibraries();
    }

    static constexpr int width = 96, height = 32;

    static glm::mat4 projection() { return glm::perspective (glm::radians (40.0f), (float) width / (float) height, 0.1f, 20.0f); }
    // The camera stands at x = 1, in front of the middle one of three copies, so with a count of 3
    // the row of boxes is centred in the picture.
    static glm::mat4 view() { return glm::lookAt (glm::vec3 (1.0f, 0.0f, 5.0f), glm::vec3 (1.0f, 0.0f, 0.0f), glm::vec3 (0.0f, 1.0f, 0.0f)); }

    /** The runs of covered columns along the middle row, as (first, last) pixel. */
    std::vector<std::pair<int, int>> draw (vimor::Renderable& renderable)
    {
        auto& renderer = beginTarget (false, width, height);
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projection(), view(), nullptr);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        renderable.render (renderer, pass);
        std::vector<std::pair<int, int>> runs;
        // The middle row passes through the boxes at about y = 0. A pixel counts as covered when
        // its alpha is above 128; it extends the last run if it is that run's direct neighbour and
        // otherwise opens a new one. Covered columns 37 to 40 and 46 to 49 give (37, 40) and (46,
        // 49).
        for (int x = 0; x < width; ++x)
            if (readPixel (x, height / 2)[3] > 128)
            {
                if (! runs.empty() && runs.back().second == x - 1)
                    runs.back().second = x;
                else
                    runs.emplace_back (x, x);
            }
        target->finishRender (1);
        EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
        return runs;
    }

    /** The pixel column a world point projects to. */
    static float columnOf (const glm::vec3& p)
    {
        // Clip x over w runs from −1 to 1 and is mapped to 0 to 96. A point at x = 1, straight
        // ahead of the camera, gives column 48; the left front edge of copy 0, at x = −0.2 and z =
        // 0.2, gives about 37.
        const glm::vec4 clip = projection() * view() * glm::vec4 (p, 1.0f);
        return (clip.x / clip.w + 1.0f) * 0.5f * width;
    }
};

TEST_F (RepeatNodeGLTest, ATranslationStepDrawsTheCopiesWhereTheyProject)
{
    layer3dtest::Held<vimor::Node> node ("Node");
    auto* box = scenetest::make<vimor::BoxNodeGenerator> ("BoxNodeGenerator");
    ASSERT_NE (box, nullptr);
    node->generator.set (box, true);
    node->renderer.set (scenetest::make<vimor::NodeUser> ("FlatNodeRenderer"), true);
    box->size.setSize (0.4, 0.4, 0.4);
    box->updateMatrix();
    auto* modifier = scenetest::make<vimor::RepeatNodeModifier> ("RepeatNodeModifier");
    ASSERT_NE (modifier, nullptr);
    box->modifiers.append (modifier, true);
    setStep (*modifier, { 1.0f, 0.0f, 0.0f });

    // The counts go down on one node, so a copy left over from an earlier draw would show as one
    // run too many. The modifier is changed through the pointer kept from before it was appended.
    for (const int count : { 3, 2, 1 })
    {
        SCOPED_TRACE (count);
        modifier->getRepeated().count.setValue (count);
        const auto runs = draw (*node);
        // Fatal, because the loop below indexes runs up to count.
        ASSERT_EQ ((int) runs.size(), count);
        for (int i = 0; i < count; ++i)
        {
            // The box spans x ± 0.2 around copy i; its front face is nearest, at z = 0.2.
            EXPECT_NEAR (runs[(size_t) i].first, columnOf ({ (float) i - 0.2f, 0.0f, 0.2f }), 1.0f) << i;
            // The last column of a run is inclusive, so its right edge is one further. For copy 0
            // the edge projects to about 40.7, which a last column of 40 meets within the
            // tolerance of one pixel.
            EXPECT_NEAR (runs[(size_t) i].second + 1, columnOf ({ (float) i + 0.2f, 0.0f, 0.2f }), 1.0f) << i;
        }
    }
}

//==============================================================================
// The repeated geometry's distance over the unit sphere at the origin, asked at the vertices'
// positions.
const char* const probe = R"(
#include "RepeatedGeometry.kglsl"
struct TestUnitSphere : Geometry
{
    float computeSignedDistance (vec3 p) { return length (p) - 1.0; }
};
struct Capture { vec3 position; vec4 distance; };
struct Probe
{
    Geometry g;
    Capture kglslMain (VertexAttributes v)
    {
        Capture o;
        o.position = v.position;
        o.distance = vec4 (g.computeSignedDistance (v.position), 0.0, 0.0, 0.0);
        return o;
    }
};
)";

TEST (RepeatShaderGLTest, TheSignedDistanceIsTheNearestCopys)
{
    auto gl = vimor::test::GLTestContext::create();
    // A machine that can't create a context skips the test instead of failing it.
    if (gl == nullptr)
        GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    // The template argument makes g a repeated geometry over the test sphere, so the probe's
    // single distance call runs the loop over the copies, which in turn asks the sphere.
    const auto text = pluginShaderProbe::generate (probe, "Probe<g = RepeatedGeometry<geometry = TestUnitSphere>>");
    ASSERT_FALSE (text.empty());

    // Copies at x = 0, 3 and 6, the last one also doubled in size.
    std::vector<glm::mat4> copies { glm::mat4 (1.0f), glm::translate (glm::mat4 (1.0f), { 3.0f, 0.0f, 0.0f }),
                                    glm::scale (glm::translate (glm::mat4 (1.0f), { 6.0f, 0.0f, 0.0f }), glm::vec3 (2.0f)) };
    // glm stores matrices by column, so three copies become 12 vec4 in the same order as the
    // modifier's own buffer.
    std::vector<glm::vec4> columns;
    for (const auto& m : copies)
        for (int c = 0; c < 4; ++c)
            columns.push_back (m[c]);
    GLuint buffer = 0, texture = 0;
    glGenBuffers (1, &buffer);
    glBindBuffer (GL_TEXTURE_BUFFER, buffer);
    glBufferData (GL_TEXTURE_BUFFER, (GLsizeiptr) (columns.size() * sizeof (glm::vec4)), columns.data(), GL_STATIC_DRAW);
    glGenTextures (1, &texture);
    // Texture unit 1 has to agree with the value given to g.matrices below. With the RGBA32F
    // format one texel is one column, so copy k starts at texel 4k.
    glActiveTexture (GL_TEXTURE1);
    glBindTexture (GL_TEXTURE_BUFFER, texture);
    glTexBuffer (GL_TEXTURE_BUFFER, GL_RGBA32F, buffer);
    glActiveTexture (GL_TEXTURE0);

    // The points cover a tie and an inside. (1.5, 0, 0) is 0.5 from copies 0 and 1, and (3, 0,
    // 0.5) lies in copy 1 at −0.5. (9, 0, 0) is 1.5 from the centre in the doubled copy's frame
    // and gives 0.5, not the world distance of 1: the result isn't scaled back.
    const std::vector<glm::vec3> points { { 0.0f, 2.0f, 0.0f }, { 1.5f, 0.0f, 0.0f }, { 3.0f, 0.0f, 0.5f }, { 9.0f, 0.0f, 0.0f }, { 4.5f, 0.0f, 0.0f } };
    std::vector<pluginShaderProbe::Vertex> vertices (points.size());
    for (size_t i = 0; i < points.size(); ++i)
        vertices[i].position = points[i];
    // Count 2 leaves the doubled copy out although its matrix is still in the buffer: (4.5, 0, 0)
    // changes from −0.25 to 0.5. With count 0 the expected value stays at 1e9, which is why the
    // tolerance below grows with the value.
    for (const int count : { 3, 2, 0 })
    {
        SCOPED_TRACE (count);
        const auto results = pluginShaderProbe::run (text, vertices, { "var_distance" }, [&] (GLuint p) {
            pluginShaderProbe::Uniforms u { p };
            u.integer ("g.count", count);
            u.integer ("g.matrices", 1);
        });
        ASSERT_EQ (results.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i)
        {
            // The reference: each copy's distance in its own frame, the minimum over the copies.
            float expected = 1e9f;
            for (int k = 0; k < count; ++k)
                expected = std::min (expected, glm::length (glm::vec3 (glm::inverse (copies[(size_t) k]) * glm::vec4 (points[i], 1.0f))) - 1.0f);
            EXPECT_NEAR (results[i][0].x, expected, 1e-4f * std::max (1.0f, std::abs (expected))) << i;
        }
    }
    glDeleteTextures (1, &texture);
    glDeleteBuffers (1, &buffer);
}

} // namespace repeatModifierGLTest
