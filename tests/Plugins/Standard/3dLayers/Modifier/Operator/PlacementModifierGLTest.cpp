// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The placement operator: without a placement, and under the default one, it draws its input as
// it is; under a moved or turned placement the vertex modifier it pushes (run on Mesa) puts a point
// where the placement's matrix does, following a change made after loading.
#include "../ModifierTestSupport.h"
#include "OperatorTestSupport.h"

#include "Plugins/Standard/3dLayers/Modifier/Operator/PlacementNodeModifier.h"
#include "Plugins/Standard/3dLayers/Placement/FreePositionOrientation3dPlacement.h"

namespace placementModifierGLTest
{
using namespace operatorTestSupport;
using vimor::GeometryProperty;

/** Records the vertex modifiers pushed (keeping them), in one log with the input's draws. */
class PushRecorder : public vimor::DummyGraphicsRenderer
{
public:
    void pushVertexModifier (vimor::VertexModifier* modifier) override
    {
        log.add ("push");
        pushed.push_back (modifier);
    }
    void popVertexModifier() override { log.add ("pop"); }
    void beginGroup (int, int) override {}
    void endGroup() override {}

    juce::StringArray log;
    std::vector<vimor::VertexModifier*> pushed;
};

class PlacementGLTest : public modifierTestSupport::ModifierGLTest
{
protected:
    static void SetUpTestSuite()
    {
        modifierTestSupport::ModifierGLTest::SetUpTestSuite();
        ensureOperatorTestLibraries();
    }

    /** Draws the modifier's output over a triangle input; the log and where each pushed vertex
        modifier puts p. */
    std::pair<juce::String, std::vector<glm::vec3>> draw (vimor::PlacementNodeModifier& modifier, const glm::vec3& p)
    {
        PushRecorder recorder;
        RecordingGeometry input ("input", recorder.log);
        input.properties = { GeometryProperty::triangles };
        input.numTriangles = 2;
        auto* output = modifier.apply (recorder, input, nullptr);
        std::pair<juce::String, std::vector<glm::vec3>> drawing;
        if (output == nullptr)
        {
            ADD_FAILURE() << "no geometry";
            return drawing;
        }
        EXPECT_EQ (output->getNumTriangles(), 2u);
        EXPECT_TRUE (output->render (recorder, GeometryProperty::triangles, 1));
        drawing.first = recorder.log.joinIntoString ("|");
        modifierTestSupport::Point point;
        point.position = p;
        for (auto* pushed : recorder.pushed)
        {
            probe.modifier.set (nullptr, true);
            const auto results = captureVertexModifier (*pushed, { point });
            drawing.second.push_back (results.empty() ? glm::vec3 (NAN) : results[0].position);
        }
        modifier.getOutputGeometry().geometry.set (nullptr, false);
        modifier.getTransform().geometry.set (nullptr, false);
        return drawing;
    }
};

TEST_F (PlacementGLTest, WithoutAPlacementOrUnderTheDefaultOneTheInputIsDrawnAsItIs)
{
    for (const char* text : { "'PlacementNodeModifier", "'PlacementNodeModifier {placement = void}" })
    {
        SCOPED_TRACE (text);
        juce::String errors;
        auto held = maskTestSupport3d::parse (text, errors);
        auto* modifier = held.as<vimor::PlacementNodeModifier>();
        ASSERT_NE (modifier, nullptr) << errors;
        const auto drawing = draw (*modifier, { 1.0f, 2.0f, 3.0f });
        EXPECT_EQ (drawing.first, "input render 1");
        EXPECT_TRUE (drawing.second.empty());
        EXPECT_EQ (modifier->getTransform().localMatrix.getMatrix(), glm::mat4 (1.0f));
    }
}

TEST_F (PlacementGLTest, UnderAMovedOrTurnedPlacementThePointGoesWhereItsMatrixPutsIt)
{
    struct Case
    {
        const char* placement;
        glm::vec3 expected;
    };
    const Case cases[] = {
        { "{offsetPosition = {x = 1.0, y = 2.0, z = 3.0}}", { 2.0f, 2.0f, 3.0f } },
        // A quarter turn about y takes x to −z.
        { "{offsetOrientation = {x = 0.0, y = \"90 deg\", z = 0.0}}", { 0.0f, 0.0f, -1.0f } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.placement);
        juce::String errors;
        auto held = maskTestSupport3d::parse (juce::String ("'PlacementNodeModifier {placement = => 'FreePositionOrientation3dPlacement ") + c.placement + "}", errors);
        auto* modifier = held.as<vimor::PlacementNodeModifier>();
        ASSERT_NE (modifier, nullptr) << errors;
        const auto drawing = draw (*modifier, { 1.0f, 0.0f, 0.0f });
        EXPECT_EQ (drawing.first, "push|input render 1|pop");
        ASSERT_EQ (drawing.second.size(), 1u);
        modifierTestSupport::expectNear (drawing.second[0], c.expected, 1e-5, "placed point");
    }

    // A change of the live placement moves the input at the next draw.
    auto held = maskTestSupport3d::make ("PlacementNodeModifier");
    auto* modifier = held.as<vimor::PlacementNodeModifier>();
    ASSERT_NE (modifier, nullptr);
    auto* placement = dynamic_cast<vimor::FreePositionOrientation3dPlacement*> (modifier->placement.get());
    ASSERT_NE (placement, nullptr);
    placement->offsetPosition.setValue (0.0, -1.0, 0.0);
    const auto drawing = draw (*modifier, { 1.0f, 0.0f, 0.0f });
    ASSERT_EQ (drawing.second.size(), 1u);
    modifierTestSupport::expectNear (drawing.second[0], { 1.0f, -1.0f, 0.0f }, 1e-5, "moved point");
}

} // namespace placementModifierGLTest
