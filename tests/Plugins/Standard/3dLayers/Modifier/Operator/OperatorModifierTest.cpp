// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The operator component's registration and the CPU side of the operator contract: the mode
// property shared with the returned geometry, counts and readiness per kind and mode, the order in
// which halves are prepared, updated and drawn, results that fail when a half fails, bounds that
// enclose both halves and ray tests that ask the operator's geometry first.
#include "OperatorTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"

namespace operatorModifierTest
{
using namespace operatorTestSupport;
using vimor::GeometryOperatorMode;
using vimor::GeometryProperty;
using OperatorModifier = OperatorSuite;

// Pins the first three registered classes and how they are described. Classes registered after
// them are free to change without touching this test.
TEST_F (OperatorModifier, TheComponentRegistersTheContractFirst)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Modifier/Operator");
    ASSERT_NE (library, nullptr);
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + " : " + cls->getBaseClass()->getName() + (cls->isAbstract() ? " abstract" : ""));
    // Stops here when fewer than three classes exist, since the cut below would then hide nothing
    // and the comparison would be harder to read.
    ASSERT_GE (rows.size(), 3);
    // The second argument is a count that JUCE clips to the end of the array, so passing the full
    // size removes everything from index 3 on.
    rows.removeRange (3, rows.size());
    EXPECT_EQ (rows, juce::StringArray ({ "GeometryOperatorMode : Enumeration", "OperatorGeometry : DecoratorGeometry abstract", "OperatorNodeModifier : NodeModifier abstract" }));
    // The lookup by C++ type and the lookup by name must give the same class object, not just
    // equal ones.
    EXPECT_EQ (qel::classOf<vimor::GeometryOperatorMode>(), qel::findClassByName ("GeometryOperatorMode"));
    EXPECT_EQ (qel::classOf<vimor::OperatorGeometry>(), qel::findClassByName ("OperatorGeometry"));
    EXPECT_EQ (qel::classOf<vimor::OperatorNodeModifier>(), qel::findClassByName ("OperatorNodeModifier"));

    auto* mode = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("GeometryOperatorMode"));
    ASSERT_NE (mode, nullptr);
    ASSERT_EQ (mode->getNumElements(), 3);
    // Names and values are both tied to the index: replace is 0, append 1 and prepend 2. The
    // shader receives the mode as an integer, so reordering the names would change what a number
    // selects there.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (mode->getElementName (i), juce::StringArray ({ "replace", "append", "prepend" })[i]);
        EXPECT_EQ (mode->getElementValue (i), i);
    }

    auto* geometry = qel::findClassByName ("OperatorGeometry");
    EXPECT_EQ (geometry->getVariableStringAttribute (nullptr, "shaderSourceCodeOrigin", ""), "src/Plugins/Standard/3dLayers/Modifier/Operator/OperatorGeometry");
    EXPECT_TRUE (geometry->getVariableStringAttribute (nullptr, "shaderSourceCode", "").contains ("struct OperatorGeometry : DecoratorGeometry"));
    auto* modifier = qel::findClassByName ("OperatorNodeModifier");
    // The default and the advanced flag are attributes of this one variable, so its signature is
    // passed along, unlike the class-wide shader attributes above.
    auto* signature = modifier->findVariableSignature ("operatorMode");
    ASSERT_NE (signature, nullptr);
    EXPECT_EQ (modifier->getVariableStringAttribute (signature, "default", ""), "replace");
    EXPECT_TRUE (modifier->getVariableBooleanAttribute (signature, "advanced", false));
}

// The modifier holds no mode of its own: its property is the output geometry's member, so loading,
// saving and drawing all use one value.
TEST_F (OperatorModifier, TheModePropertyIsTheReturnedGeometrysModeAndStartsAsReplace)
{
    auto held = maskTestSupport3d::make ("TestOperatorNodeModifier");
    auto* op = held.as<TestOperatorNodeModifier>();
    ASSERT_NE (op, nullptr);
    auto* property = op->findVariable ("operatorMode");
    EXPECT_EQ (property, &op->getOutputGeometry().operatorMode);
    EXPECT_EQ (op->getOutputGeometry().operatorMode.get(), GeometryOperatorMode::replace);

    juce::String errors;
    // Uses "prepend" because it differs from the default; a mode that was dropped while loading
    // would show up as replace.
    auto loaded = maskTestSupport3d::parse ("'TestOperatorNodeModifier {operatorMode = \"prepend\"}", errors);
    ASSERT_NE (loaded.as<TestOperatorNodeModifier>(), nullptr) << errors;
    EXPECT_EQ (loaded.as<TestOperatorNodeModifier>()->getOutputGeometry().operatorMode.get(), GeometryOperatorMode::prepend);
    EXPECT_TRUE (qel::toText (*qel::saveObjectToState (*loaded.object, false)).contains ("operatorMode = \"prepend\""));
}

// The modifier joins the geometry it is given with the one it built and returns its own output
// geometry, or null if there was nothing to join.
TEST_F (OperatorModifier, ModifyReturnsTheOutputOverInputAndBuiltOrNothingWhenNothingWasBuilt)
{
    auto held = maskTestSupport3d::make ("TestOperatorNodeModifier");
    auto* op = held.as<TestOperatorNodeModifier>();
    ASSERT_NE (op, nullptr);
    juce::StringArray log;
    RecordingGeometry input ("input", log), built ("built", log);
    vimor::DummyGraphicsRenderer renderer;

    // Sets the geometry that the test modifier hands out as its built half, so its address can be
    // looked for in the output below.
    op->built = &built;
    auto* result = op->modify (renderer, input, nullptr);
    EXPECT_EQ (result, &op->getOutputGeometry());
    EXPECT_EQ (op->getOutputGeometry().getTarget(), &input);
    EXPECT_EQ (op->getOutputGeometry().getOperatorGeometry(), &built);
    EXPECT_EQ (op->lastInput, &input);

    // Nothing built: no geometry, even when the input would still be drawn.
    for (auto mode : { GeometryOperatorMode::replace, GeometryOperatorMode::append, GeometryOperatorMode::prepend })
    {
        // The first pass follows a successful modify, so a result left over from that call would
        // be noticed here.
        op->getOutputGeometry().operatorMode.setValue (mode);
        op->built = nullptr;
        EXPECT_EQ (op->modify (renderer, input, nullptr), nullptr) << mode;
    }
}

TEST_F (OperatorModifier, PostUpdateKeepsACopyOfTheFrame)
{
    auto held = maskTestSupport3d::make ("TestOperatorNodeModifier");
    auto* op = held.as<TestOperatorNodeModifier>();
    ASSERT_NE (op, nullptr);
    vimor::FrameInformation frame;
    // Frame 120 at 60 frames per second gives a time of 120 / 60 = 2 seconds.
    frame.setFrame (120, 60.0);
    op->postUpdate (frame);
    EXPECT_DOUBLE_EQ (op->getFrameInformation().getTime(), 2.0);
    EXPECT_EQ (op->getFrameInformation().getNumber(), 120);
}

// For a kind the operator builds, replace gives its count alone, while append and prepend add the
// two halves. For a kind it lacks, the input's count stands in every mode.
TEST_F (OperatorModifier, CountsFollowTheModeForTheKindsTheOperatorBuilds)
{
    // The input has 10 points, 20 lines and 30 triangles; the operator 1, 2 and 3 of the kinds it has.
    struct Case
    {
        int mode;
        std::vector<GeometryProperty::Value> built;
        std::uint64_t points, lines, triangles;
    };
    // Example: append with triangles gives 30 + 3 = 33, and the points stay at 10 because the
    // operator builds none. Mode 7 is not a defined mode: the kind the operator builds then counts
    // 0, while the other kinds still come from the input.
    const Case cases[] = {
        { GeometryOperatorMode::replace, { GeometryProperty::triangles }, 10, 20, 3 },
        { GeometryOperatorMode::append, { GeometryProperty::triangles }, 10, 20, 33 },
        { GeometryOperatorMode::prepend, { GeometryProperty::triangles }, 10, 20, 33 },
        { GeometryOperatorMode::append, { GeometryProperty::lines }, 10, 22, 30 },
        { GeometryOperatorMode::replace, { GeometryProperty::points, GeometryProperty::lines }, 1, 2, 30 },
        { GeometryOperatorMode::prepend, { GeometryProperty::points }, 11, 20, 30 },
        { 7, { GeometryProperty::triangles }, 10, 20, 0 },
        { GeometryOperatorMode::replace, {}, 10, 20, 30 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.mode << ", " << c.built.size() << " kinds");
        Halves h;
        h.input.properties = { GeometryProperty::points, GeometryProperty::lines, GeometryProperty::triangles };
        h.input.numPoints = 10;
        h.input.numLines = 20;
        h.input.numTriangles = 30;
        h.built.properties = c.built;
        // All three counts are set even for kinds the operator does not declare, so counting an
        // undeclared kind would show up, for instance as 11 points where 10 are expected.
        h.built.numPoints = 1;
        h.built.numLines = 2;
        h.built.numTriangles = 3;
        h.mode (c.mode);
        EXPECT_EQ (h.output.getNumPoints(), c.points);
        EXPECT_EQ (h.output.getNumLines(), c.lines);
        EXPECT_EQ (h.output.getNumTriangles(), c.triangles);
    }

    // Properties: either half's, whatever the mode.
    Halves h;
    // The two halves declare different kinds, so each positive answer below can come from just one
    // of them.
    h.input.properties = { GeometryProperty::triangles };
    h.built.properties = { GeometryProperty::lines };
    EXPECT_TRUE (h.output.hasProperty (GeometryProperty::triangles));
    EXPECT_TRUE (h.output.hasProperty (GeometryProperty::lines));
    EXPECT_FALSE (h.output.hasProperty (GeometryProperty::points));

    // Without operator geometry or input.
    h.output.operatorGeometry.set (nullptr, false);
    // With both halves detached the counts must fall to zero and readiness must hold, as there is
    // nothing left to wait for.
    h.output.geometry.set (nullptr, false);
    EXPECT_EQ (h.output.getNumTriangles(), 0u);
    EXPECT_TRUE (h.output.isReady (false));
}

// Preparing and drawing combine the results of the halves that the mode uses. Under replace the
// input is not used for triangles, so its failure does not matter.
TEST_F (OperatorModifier, PreparingOrDrawingFailsWhenEitherHalfFails)
{
    struct Case
    {
        int mode;
        bool inputOk, builtOk;
        bool expected;
        const char* message;
    };
    // The message comes from the first half that fails in the mode's order. With prepend and both
    // failing that is the built half, because it goes first; with append and only the built half
    // failing, the input succeeds and the built half's message is reported.
    const Case cases[] = {
        { GeometryOperatorMode::append, true, true, true, "" },
        { GeometryOperatorMode::append, false, true, false, "input is not ready" },
        { GeometryOperatorMode::append, true, false, false, "built is not ready" },
        { GeometryOperatorMode::prepend, false, false, false, "built is not ready" },
        { GeometryOperatorMode::replace, false, true, true, "" },
        { GeometryOperatorMode::replace, true, false, false, "built is not ready" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.mode << " input " << c.inputOk << " built " << c.builtOk);
        Halves h;
        h.input.properties = h.built.properties = { GeometryProperty::triangles };
        h.mode (c.mode);
        // One flag drives both steps of a half, so prepareRender and render are expected to give
        // the same result in each case.
        h.input.prepared = h.input.drawn = c.inputOk;
        h.built.prepared = h.built.drawn = c.builtOk;
        juce::String message;
        EXPECT_EQ (h.output.prepareRender (h.renderer, GeometryProperty::triangles, false, message), c.expected);
        // The message must stay empty when preparing succeeds, including under replace with a
        // failing input.
        EXPECT_EQ (message, c.message);
        EXPECT_EQ (h.output.render (h.renderer, GeometryProperty::triangles, 1), c.expected);
        // A failing half does not keep the other from being drawn.
        EXPECT_EQ (h.log.joinIntoString ("|").contains ("built render"), true);
    }
}

// The log shows which halves were asked as well as the answer, so a needless query fails the test
// even if the result is right.
TEST_F (OperatorModifier, ReadinessAsksTheOperatorOnlyOnceTheInputIsReady)
{
    struct Case
    {
        int mode;
        bool inputReady, builtReady, expected;
        const char* asked;
    };
    // Replace asks the operator's half alone, so an input that is not ready does not hold it back.
    // Append and prepend both ask the input first, unlike updating and drawing, where prepend puts
    // the built half first. An input that is not ready ends the check. Mode 9 is undefined: no
    // half is asked and the answer is false.
    const Case cases[] = {
        { GeometryOperatorMode::replace, false, true, true, "built ready" },
        { GeometryOperatorMode::append, true, true, true, "input ready|built ready" },
        { GeometryOperatorMode::prepend, false, true, false, "input ready" },
        { GeometryOperatorMode::append, true, false, false, "input ready|built ready" },
        { 9, true, true, false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.asked);
        Halves h;
        h.mode (c.mode);
        h.input.ready = c.inputReady;
        h.built.ready = c.builtReady;
        EXPECT_EQ (h.output.isReady (false), c.expected);
        // An empty expected string means that neither half was queried.
        EXPECT_EQ (h.log.joinIntoString ("|"), c.asked);
    }
}

// Bounds cover both halves even under replace, where the input's triangles are not drawn, whereas
// ray tests do follow the mode.
TEST_F (OperatorModifier, BoundsEncloseBothHalvesAndRaysAskTheOperatorFirst)
{
    for (auto mode : { GeometryOperatorMode::replace, GeometryOperatorMode::append, GeometryOperatorMode::prepend })
    {
        SCOPED_TRACE (mode);
        Halves h;
        h.mode (mode);
        // The boxes do not touch: the input spans x from -1 to 1 and the built half x from 2 to 4.
        // The union therefore runs from (-1, -1, -1) to (4, 1, 1), and a ray into one box misses
        // the other.
        h.input.box = vimor::BoundingBox3d (glm::vec3 (-1.0f), glm::vec3 (1.0f));
        h.built.box = vimor::BoundingBox3d (glm::vec3 (2.0f, 0.0f, 0.0f), glm::vec3 (4.0f, 1.0f, 1.0f));
        const auto box = h.output.getBoundingBox();
        EXPECT_EQ (box.min, glm::vec3 (-1.0f));
        EXPECT_EQ (box.max, glm::vec3 (4.0f, 1.0f, 1.0f));
        const auto sphere = h.output.getBoundingSphere();
        // The sphere may be larger than needed but must reach the corners of the joined box; the
        // small margin allows for float rounding.
        for (auto corner : { glm::vec3 (-1.0f), glm::vec3 (4.0f, 1.0f, 1.0f), glm::vec3 (4.0f, 0.0f, 0.0f) })
            EXPECT_LE (glm::distance (sphere.centre, corner), sphere.radius + 1e-4f);

        // A ray into the operator's box hits it; one into the input's box only outside replace mode.
        glm::vec3 hit (0.0f);
        // Clears the log so that the comparison below sees just this ray's queries.
        h.log.clear();
        // The ray ends at (3, 0.5, 0.5), inside the built half's box, and that end point is the
        // expected hit. The input must not be asked once the built half has answered, in any of
        // the three modes.
        EXPECT_TRUE (h.output.intersectRay ({ glm::vec3 (3.0f, 0.5f, 9.0f), glm::vec3 (3.0f, 0.5f, 0.5f) }, hit));
        EXPECT_EQ (hit, glm::vec3 (3.0f, 0.5f, 0.5f));
        EXPECT_EQ (h.log.joinIntoString ("|"), "built ray");
        h.log.clear();
        // This ray ends at the origin, inside the input's box but outside the built one, which
        // starts at x = 2. The built half is asked and misses; then append and prepend go on to
        // the input and hit, while replace stops with no hit.
        EXPECT_EQ (h.output.intersectRay ({ glm::vec3 (0.0f, 0.0f, 9.0f), glm::vec3 (0.0f) }, hit), mode != GeometryOperatorMode::replace);
        EXPECT_EQ (h.log.joinIntoString ("|"), mode != GeometryOperatorMode::replace ? "built ray|input ray" : "built ray");
    }

    // An operator geometry without bounds leaves the input's.
    Halves h;
    // Only the input gets a box here, so the built half's missing bounds must not stretch or shift
    // the result.
    h.input.box = vimor::BoundingBox3d (glm::vec3 (-1.0f), glm::vec3 (1.0f));
    EXPECT_EQ (h.output.getBoundingBox().max, glm::vec3 (1.0f));
    // The box reaches 1 from its centre along each axis, so its corners lie at sqrt (1 + 1 + 1),
    // about 1.732, which is the expected radius.
    EXPECT_NEAR (h.output.getBoundingSphere().radius, std::sqrt (3.0f), 1e-5f);
}

} // namespace operatorModifierTest
