// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The symmetry operators: where the copies they draw put a point (the vertex modifiers pushed for
// each copy run on Mesa), the image copy drawn with the winding flipped so that its front faces
// stay front faces, the matrices of a new and of a loaded modifier, and the append mode drawing
// the input three times.
#include "../ModifierTestSupport.h"
#include "OperatorTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/SymmetryModifiers.h"

namespace symmetryModifierGLTest
{
using namespace operatorTestSupport;
using vimor::GeometryOperatorMode;
using vimor::GeometryProperty;

/** Records vertex modifiers pushed (keeping them) and front-face flips, in one log with the
    input's draws. */
class CopyRecorder : public vimor::DummyGraphicsRenderer
{
public:
    void pushVertexModifier (vimor::VertexModifier* modifier) override
    {
        log.add ("push");
        pushed.push_back (modifier);
    }
    void popVertexModifier() override { log.add ("pop"); }
    void flipFrontFace() override { log.add ("flip"); }
    void beginGroup (int, int) override {}
    void endGroup() override {}

    juce::StringArray log;
    std::vector<vimor::VertexModifier*> pushed;
};

/** What one draw of a modifier's output did. */
struct Drawing
{
    juce::String log;
    /** Where each pushed copy puts the test point, in drawing order. */
    std::vector<glm::vec3> copies;
};

class SymmetryGLTest : public modifierTestSupport::ModifierGLTest
{
protected:
    static void SetUpTestSuite()
    {
        modifierTestSupport::ModifierGLTest::SetUpTestSuite();
        ensureOperatorTestLibraries();
    }

    /** Draws the modifier's output over a triangle input and runs each copy's vertex modifier
        over p. */
    Drawing draw (vimor::OperatorNodeModifier& modifier, const glm::vec3& p)
    {
        CopyRecorder recorder;
        RecordingGeometry input ("input", recorder.log);
        input.properties = { GeometryProperty::triangles };
        input.numTriangles = 12;
        auto* output = modifier.apply (recorder, input, nullptr);
        Drawing drawing;
        if (output == nullptr)
        {
            ADD_FAILURE() << "no geometry";
            return drawing;
        }
        EXPECT_EQ (output->getNumTriangles(), modifier.getOutputGeometry().operatorMode.get() == GeometryOperatorMode::replace ? 24u : 36u);
        EXPECT_TRUE (output->render (recorder, GeometryProperty::triangles, 1));
        drawing.log = recorder.log.joinIntoString ("|");
        modifierTestSupport::Point point;
        point.position = p;
        for (auto* copy : recorder.pushed)
        {
            // A notified change of the probe makes the program read the new copy's uniforms.
            probe.modifier.set (nullptr, true);
            const auto results = captureVertexModifier (*copy, { point });
            drawing.copies.push_back (results.empty() ? glm::vec3 (NAN) : results[0].position);
        }
        modifier.getOutputGeometry().geometry.set (nullptr, false);
        return drawing;
    }

    static void expectAt (const std::vector<glm::vec3>& copies, const std::vector<glm::vec3>& expected)
    {
        ASSERT_EQ (copies.size(), expected.size());
        for (size_t i = 0; i < copies.size(); ++i)
            modifierTestSupport::expectNear (copies[i], expected[i], 1e-5, "copy " + std::to_string (i));
    }
};

// The plain copy under the identity draws the input as it is; the image is drawn between two flips.
const char* const plainThenImage = "input render 1|flip|push|input render 1|pop|flip";

TEST_F (SymmetryGLTest, ANewCentralSymmetryReflectsThroughTheOriginAndAMovedOneThroughItsCentre)
{
    auto held = maskTestSupport3d::make ("CentralSymmetryNodeModifier");
    auto* modifier = held.as<vimor::CentralSymmetryNodeModifier>();
    ASSERT_NE (modifier, nullptr);
    auto drawing = draw (*modifier, { 1.0f, 2.0f, 3.0f });
    EXPECT_EQ (drawing.log, plainThenImage);
    expectAt (drawing.copies, { { -1.0f, -2.0f, -3.0f } });

    modifier->getSymmetry().center.setValue (1.0, 0.0, 0.0);
    drawing = draw (*modifier, { 3.0f, 0.0f, 0.0f });
    EXPECT_EQ (drawing.log, plainThenImage);
    expectAt (drawing.copies, { { -1.0f, 0.0f, 0.0f } });

    // Loaded: the matrices follow the loaded centre.
    juce::String errors;
    auto loaded = maskTestSupport3d::parse ("'CentralSymmetryNodeModifier {center = {x = 1.0, y = 0.0, z = 0.0}}", errors);
    ASSERT_NE (loaded.as<vimor::CentralSymmetryNodeModifier>(), nullptr) << errors;
    EXPECT_EQ (loaded.object->findVariable ("center"), &loaded.as<vimor::CentralSymmetryNodeModifier>()->getSymmetry().center);
    expectAt (draw (*loaded.as<vimor::CentralSymmetryNodeModifier>(), { 3.0f, 0.0f, 0.0f }).copies, { { -1.0f, 0.0f, 0.0f } });
}

TEST_F (SymmetryGLTest, TheMirrorReflectsAcrossItsPlaneAndItsImageFollowsTheMovedPlainCopy)
{
    struct Case
    {
        const char* text;
        const char* log;
        std::vector<glm::vec3> copies;
    };
    const Case cases[] = {
        // The default plane is x = 0.
        { "'MirrorNodeModifier", plainThenImage, { { -1.0f, 2.0f, 3.0f } } },
        // Without rotation the plane's normal is y.
        { "'MirrorNodeModifier {mirrorRotation = {x = 0.0, y = 0.0, z = 0.0}}", plainThenImage, { { 1.0f, -2.0f, 3.0f } } },
        { "'MirrorNodeModifier {mirrorPosition = {x = 2.0, y = 0.0, z = 0.0}}", plainThenImage, { { 3.0f, 2.0f, 3.0f } } },
        // The offset moves the plain copy; the image reflects the moved copy.
        { "'MirrorNodeModifier {offset = {x = 0.0, y = 0.0, z = 1.0}}", "push|input render 1|pop|flip|push|input render 1|pop|flip", { { 1.0f, 2.0f, 4.0f }, { -1.0f, 2.0f, 4.0f } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        juce::String errors;
        auto held = maskTestSupport3d::parse (c.text, errors);
        auto* modifier = held.as<vimor::MirrorNodeModifier>();
        ASSERT_NE (modifier, nullptr) << errors;
        const auto drawing = draw (*modifier, { 1.0f, 2.0f, 3.0f });
        EXPECT_EQ (drawing.log, c.log);
        expectAt (drawing.copies, c.copies);
    }

    // A property changed on a live modifier moves the copies at once.
    auto held = maskTestSupport3d::make ("MirrorNodeModifier");
    auto* modifier = held.as<vimor::MirrorNodeModifier>();
    ASSERT_NE (modifier, nullptr);
    modifier->getSymmetry().mirrorRotation.setAngles (glm::vec3 (0.0f));
    expectAt (draw (*modifier, { 1.0f, 2.0f, 3.0f }).copies, { { 1.0f, -2.0f, 3.0f } });
}

TEST_F (SymmetryGLTest, AppendDrawsTheInputThenBothCopies)
{
    auto held = maskTestSupport3d::make ("MirrorNodeModifier");
    auto* modifier = held.as<vimor::MirrorNodeModifier>();
    ASSERT_NE (modifier, nullptr);
    modifier->getOutputGeometry().operatorMode.setValue (GeometryOperatorMode::append);
    const auto drawing = draw (*modifier, { 1.0f, 2.0f, 3.0f });
    EXPECT_EQ (drawing.log, juce::String ("input render 1|") + plainThenImage);
    int draws = 0;
    for (const auto& step : juce::StringArray::fromTokens (drawing.log, "|", ""))
        draws += step == "input render 1" ? 1 : 0;
    EXPECT_EQ (draws, 3);
}

TEST_F (SymmetryGLTest, TheModifiersShowTheSymmetrysPropertiesAndHideMasks)
{
    struct Row
    {
        const char* cls;
        juce::StringArray variables;
    };
    for (const auto& row : { Row { "CentralSymmetryNodeModifier", { "center" } }, Row { "MirrorNodeModifier", { "mirrorPosition", "mirrorRotation", "offset" } } })
    {
        SCOPED_TRACE (row.cls);
        auto* cls = qel::findClassByName (row.cls);
        ASSERT_NE (cls, nullptr);
        juce::StringArray names;
        for (int i = cls->findVariableIndex ("operatorMode") + 1; i < cls->getNumVariableSignatures(); ++i)
            names.add (cls->getVariableSignature (i)->getName());
        EXPECT_EQ (names, row.variables);
        EXPECT_FALSE (cls->getVariableBooleanAttribute (cls->findVariableSignature ("masks"), "visible", true));
    }
    auto held = maskTestSupport3d::make ("MirrorNodeModifier");
    auto* mirror = held.as<vimor::MirrorNodeModifier>();
    ASSERT_NE (mirror, nullptr);
    auto& rotation = mirror->getSymmetry().mirrorRotation;
    EXPECT_EQ (mirror->findVariable ("mirrorRotation"), &rotation);
    EXPECT_NEAR (rotation.getAngle (0).getValue(), glm::radians (90.0), 1e-9);
    EXPECT_NEAR (rotation.getAngle (1).getValue(), 0.0, 1e-9);
    EXPECT_NEAR (rotation.getAngle (2).getValue(), glm::radians (90.0), 1e-9);
}

} // namespace symmetryModifierGLTest
