// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The shape renderer component: its registry, the stroke trace's intervals and caps, the quad
// margins, the properties kept in the colorizers, the cap rebuilding, conversions and validity.
#include "../ShapeTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Type/Ellipse.h"
#include "Plugins/Standard/2dLayers/Shape/Renderer/ShapeRenderers.h"

namespace shapeRendererLibraryTest
{
using namespace vimor;

// Fixture for the registry, trace, margin, cap, validity and conversion tests. They look classes
// up by name in the qel registry, create them through make, and drive the results through their
// properties or direct calls. GoogleTest builds a new fixture for every test, so property changes
// do not carry over from one test's objects to the next.
struct ShapeRendererLibraryTest : ::testing::Test
{
    // Runs once, before the first test of the suite, because the lookups by class name need the
    // shape library to be there.
    static void SetUpTestSuite() { shapetest::ensureShapeTestLibrary(); }

    template <class T>
    T* make (const char* name)
    {
        return shapetest::make<T> (held, name);
    }

    // Handed to shapetest::make on every call. It lives as long as the fixture, so the raw
    // pointers that make returns can be used until the end of a test.
    std::vector<vimortest::Held> held;
};

// The registry check compares the whole list, so adding, renaming or moving a class in the library
// means changing the expected names here as well.
TEST_F (ShapeRendererLibraryTest, TheTwentyClassesAreDeclaredInOrderAndRemovedInReverse)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Shape/Renderer");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    // An abstract class gets a "*" after its name, which puts abstractness into the same
    // comparison as name and order. StrokeColorizer is the one entry that carries it.
    for (auto* cls : library->getClasses())
        names.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    EXPECT_EQ (names, juce::StringArray ({ "SimpleShapeColorizer", "SimpleShapeRendererFill", "SimpleShapeRendererStroke", "SimpleShapeRenderer",
                                           "FillShapeColorizer", "SimpleFeatherParameters", "FillShapeRenderer", "StrokeColorizer*",
                                           "UniformStrokeColorizer", "GradientStrokeMode", "GradientStrokeColorizer", "StrokeShapeColorizer",
                                           "ShapeStrokeTrace", "ShapeStrokeCapStyle", "ShapeStrokeCaps", "ShapeStrokeDashes", "StrokeShapeRenderer",
                                           "DebugShapeColorizerMode", "DebugShapeColorizer", "DebugShapeRenderer" }));

    // An abstract class can still be found by name, but createObject gives null for it instead of
    // an instance.
    EXPECT_EQ (qel::findClassByName ("StrokeColorizer")->createObject (nullptr), nullptr);
    auto* stroke = make<StrokeShapeRenderer> ("StrokeShapeRenderer");
    ASSERT_NE (stroke, nullptr);
    EXPECT_NE (dynamic_cast<AtomicShapeRenderer*> (stroke), nullptr);
    EXPECT_EQ (qel::findClassByName ("StrokeShapeRenderer")->getBaseClass(), qel::findClassByName ("ShaderBasedShapeRenderer(StrokeShapeColorizer)"));
    EXPECT_NE (make<qel::Object> ("GradientStrokeColorizer"), nullptr);
    EXPECT_TRUE (qel::findClassByName ("DebugShapeRenderer")->getBoolean ("secret", false));
    EXPECT_FALSE (qel::findClassByName ("StrokeShapeRenderer")->getBoolean ("secret", false));

    auto* caps = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("ShapeStrokeCapStyle"));
    ASSERT_NE (caps, nullptr);
    ASSERT_EQ (caps->getNumElements(), 10);
    // The first nine styles have empty labels; index 9, the last, is the one with text. Inserting
    // a style therefore shifts "custom" and breaks both this loop and the name check after it.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (caps->getElementLabel (i, "us-en"), i == 9 ? "Custom..." : "") << i;
    EXPECT_EQ (caps->getElementName (9), "custom");

    // The shape layer's default renderer is the simple one.
    auto* layer = make<ShapeLayer> ("ShapeLayer");
    EXPECT_NE (dynamic_cast<SimpleShapeRenderer*> (layer->renderer.get()), nullptr);
}

// The result is empty when the trace misses the shape. Otherwise interval holds a start in x and a
// length, not an end, in y, both as fractions of this shape's own outline, while the cap positions
// are pixels along that outline. The last three arguments are the shape's length, the length that
// comes before it, and the total length being traced.
TEST_F (ShapeRendererLibraryTest, TheTraceGivesEachShapeItsIntervalLoopAndCaps)
{
    // Disabled: the whole outline, no loop, no caps.
    auto whole = computeStrokeTrace (false, 0.3, 0.6, 0.0, true, false, true, 100.0f, 0.0f, 100.0f);
    ASSERT_TRUE (whole);
    EXPECT_EQ (whole->interval, glm::vec2 (0.0f, 1.0f));
    EXPECT_FALSE (whole->loop);
    EXPECT_FALSE (whole->startCapPosition || whole->endCapPosition);

    // Parallel: fractions of the shape's own outline; caps on both ends.
    auto parallel = computeStrokeTrace (true, 0.25, 0.75, 0.0, true, false, true, 400.0f, 0.0f, 400.0f);
    ASSERT_TRUE (parallel);
    EXPECT_FLOAT_EQ (parallel->interval.x, 0.25f);
    // The length is 0.75 - 0.25 = 0.5. The caps sit at 0.25 * 400 = 100 and 0.75 * 400 = 300
    // pixels.
    EXPECT_FLOAT_EQ (parallel->interval.y, 0.5f);
    EXPECT_TRUE (parallel->loop);
    EXPECT_FLOAT_EQ (parallel->loopLength, 400.0f);
    EXPECT_FLOAT_EQ (*parallel->startCapPosition, 100.0f);
    EXPECT_FLOAT_EQ (*parallel->endCapPosition, 300.0f);

    // Sequential over two shapes of 100 and 300 pixels: one trace over 400 pixels.
    auto first = computeStrokeTrace (true, 0.0, 1.0, 0.0, false, true, true, 100.0f, 0.0f, 400.0f);
    auto second = computeStrokeTrace (true, 0.0, 1.0, 0.0, false, true, true, 300.0f, 100.0f, 400.0f);
    ASSERT_TRUE (first && second);
    EXPECT_FLOAT_EQ (first->interval.x, 0.0f);
    // The trace covers 400 pixels and this shape has 100, so the length is 400 / 100 = 4 outlines.
    // A value above 1 is expected here.
    EXPECT_FLOAT_EQ (first->interval.y, 4.0f);
    // The trace starts 100 pixels before this shape, hence (0 - 100) / 300 = -1/3, and its length
    // is 400 / 300 = 4/3.
    EXPECT_FLOAT_EQ (second->interval.x, -1.0f / 3.0f);
    EXPECT_FLOAT_EQ (second->interval.y, 4.0f / 3.0f);
    // A cap goes to the shape that contains its position. The start, at 0, lies on the first
    // shape; the end, at 400, is past its 100 pixels but falls at 400 - 100 = 300 on the second.
    EXPECT_TRUE (first->startCapPosition && ! first->endCapPosition);
    EXPECT_TRUE (! second->startCapPosition && second->endCapPosition);
    EXPECT_FLOAT_EQ (*second->endCapPosition, 300.0f);

    // A loop-less trace that does not reach a shape skips it.
    EXPECT_FALSE (computeStrokeTrace (true, 0.0, 0.2, 0.0, false, true, false, 300.0f, 100.0f, 400.0f));
    // Here the offset of 1 moves the trace to 1.2 to 1.5, or pixels 120 to 150 of a 100-pixel
    // outline. In the case before, the trace ends at 0.2 * 400 = 80 while the shape starts at 100.
    EXPECT_FALSE (computeStrokeTrace (true, 0.2, 0.5, 1.0, false, false, false, 100.0f, 0.0f, 100.0f));

    // Looping past the end: the caps are brought back onto the outline; begin after end keeps
    // the start cap on begin.
    auto wrapped = computeStrokeTrace (true, 0.3, 0.2, 1.0, true, false, true, 100.0f, 0.0f, 100.0f);
    ASSERT_TRUE (wrapped);
    // The interval starts at the smaller end plus the offset, 0.2 + 1.0 = 1.2, and keeps a
    // positive length of 0.3 - 0.2 = 0.1. It is not wrapped into 0 to 1, unlike the cap positions.
    EXPECT_FLOAT_EQ (wrapped->interval.x, 1.2f);
    EXPECT_NEAR (wrapped->interval.y, 0.1f, 1e-6f);
    // Begin plus offset is 1.3, or 130 pixels, which wraps to 30; the end is 1.2, or 120 pixels,
    // which wraps to 20. The tolerance covers float rounding in the wrap.
    EXPECT_NEAR (*wrapped->startCapPosition, 30.0f, 1e-4f);
    EXPECT_NEAR (*wrapped->endCapPosition, 20.0f, 1e-4f);

    // A zero-length outline is never cut, whatever the trace says.
    auto dot = computeStrokeTrace (true, 0.3, 0.6, 0.0, true, true, true, 0.0f, 0.0f, 0.0f);
    ASSERT_TRUE (dot);
    // Fractions of a zero length would mean dividing by zero, so the result is the same as for a
    // disabled trace: whole interval, no loop, no caps.
    EXPECT_EQ (dot->interval, glm::vec2 (0.0f, 1.0f));
    EXPECT_FALSE (dot->loop);
    EXPECT_FALSE (dot->startCapPosition || dot->endCapPosition);
}

// The disc covers x from 100 to 150 and y from 200 to 250. A margin has to move all four sides
// outwards by the same number of pixels, since the quad must leave room for whatever is drawn
// beyond the outline.
TEST_F (ShapeRendererLibraryTest, QuadsGrowByTheRenderersMargins)
{
    shapetest::TestDiscShape disc;
    disc.placeShape (glm::scale (glm::translate (glm::mat4 (1.0f), glm::vec3 (100.0f, 200.0f, 0.0f)), glm::vec3 (50.0f, 50.0f, 1.0f)), { 1000.0f, 1000.0f });
    // The quad matrix maps the unit square to the canvas, so the images of (0, 0) and (1, 1) are
    // enough to describe a rectangle that is not rotated.
    const auto corners = [] (const glm::mat4& m) {
        const auto a = m * glm::vec4 (0, 0, 0, 1);
        const auto b = m * glm::vec4 (1, 1, 0, 1);
        return glm::vec4 (a.x, a.y, b.x, b.y);
    };
    const auto grownBy = [] (float margin) { return glm::vec4 (100.0f - margin, 200.0f - margin, 150.0f + margin, 250.0f + margin); };
    const auto expectGrownBy = [&] (const glm::mat4& quad, float margin) {
        const auto actual = corners (quad);
        const auto expected = grownBy (margin);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (actual[i], expected[i], 1e-4f) << "margin " << margin << " corner coordinate " << i;
    };

    // Simple: its colorizer keeps the last copied thickness when the stroke is disabled.
    auto* simple = make<SimpleShapeRenderer> ("SimpleShapeRenderer");
    simple->stroke.thickness.setValue (40.0);
    simple->prepareColorizer (disc, 0.0f, 0.0f, { 1000.0f, 1000.0f });
    simple->stroke.enabled.setValue (false);
    // This second preparation matters: it runs with the stroke disabled and must leave the copied
    // thickness of 40 alone. The margin of 22 is then half of that, 20, plus 2.
    simple->prepareColorizer (disc, 0.0f, 0.0f, { 1000.0f, 1000.0f });
    expectGrownBy (simple->computeQuadMatrix (disc), 22.0f);

    auto* stroke = make<StrokeShapeRenderer> ("StrokeShapeRenderer");
    expectGrownBy (stroke->computeQuadMatrix (disc), 9.5f);
    dynamic_cast<qel::Real&> (*stroke->findVariable ("centering")).setValue (-1.0);
    // Moving the centering to -1 takes 2.5 pixels off the margin, half the default thickness of 5.
    expectGrownBy (stroke->computeQuadMatrix (disc), 7.0f);

    auto* fill = make<FillShapeRenderer> ("FillShapeRenderer");
    expectGrownBy (fill->computeQuadMatrix (disc), 1.0f);
    fill->enableAntiAliasing.setValue (false);
    // The fill's one-pixel margin belongs to anti-aliasing and goes away with it, leaving the quad
    // exactly on the disc.
    expectGrownBy (fill->computeQuadMatrix (disc), 0.0f);

    // A fill renderer without generator draws nothing.
    fill->texture.set (nullptr, true);
    // A null colorizer is how prepareColorizer reports that there is nothing to draw, so callers
    // have to test for it.
    EXPECT_EQ (fill->prepareColorizer (disc, 0.0f, 0.0f, { 1000.0f, 1000.0f }), nullptr);
}

TEST_F (ShapeRendererLibraryTest, TheStrokeThicknessLivesInTheColorizerAndRebuildsTheCaps)
{
    auto* stroke = make<StrokeShapeRenderer> ("StrokeShapeRenderer");
    ASSERT_NE (stroke, nullptr);
    auto* k = stroke->getStrokeColorizer();
    ASSERT_NE (k, nullptr);
    // Comparing addresses shows that the renderer exposes the colorizer's own variable and not a
    // copy. Writes through either side therefore need no synchronising, and saving the renderer
    // includes the value.
    EXPECT_EQ (stroke->findVariable ("thickness"), &k->thickness);
    EXPECT_EQ (k->thickness.getValue(), 5.0);
    dynamic_cast<qel::Real&> (*stroke->findVariable ("thickness")).setValue (7.0);
    EXPECT_EQ (k->thickness.getValue(), 7.0);
    auto state = qel::saveObjectToState (*stroke, true);
    ASSERT_NE (state, nullptr);
    EXPECT_TRUE (qel::toText (*state).contains ("thickness = 7")) << qel::toText (*state);

    // Choosing the star for the start rebuilds that cap from the thickness; a new thickness
    // rebuilds it in place.
    stroke->caps.enabled.setValue (true);
    stroke->caps.startStyle.setValue (ShapeStrokeCapStyle::starAnchor);
    stroke->caps.endStyle.setValue (ShapeStrokeCapStyle::starAnchor);
    // Both generators are remembered so that the later checks can tell an update in place from a
    // replacement, which would show up as a different pointer.
    auto* startCap = stroke->customStartCap.get();
    auto* endCap = stroke->customEndCap.get();
    ASSERT_NE (startCap, nullptr);
    ASSERT_NE (endCap, nullptr);
    EXPECT_EQ (startCap->getClassName(), "StarShapeGenerator");
    k->thickness.setValue (8.0);
    EXPECT_EQ (stroke->customStartCap.get(), startCap);
    EXPECT_EQ (stroke->customEndCap.get(), endCap);
    auto* ellipse = dynamic_cast<Ellipse*> (startCap->findVariable ("position"));
    ASSERT_NE (ellipse, nullptr);
    // The star's box is three times the thickness: 3 * 8 = 24 in both directions.
    EXPECT_FLOAT_EQ ((float) ellipse->size.getWidth(), 24.0f);
    EXPECT_FLOAT_EQ ((float) ellipse->size.getHeight(), 24.0f);

    // "custom" keeps the user's generator and shows it.
    qel::IgnoreVariableDependenciesDeclarator declarator;
    // While the style is a built-in one the cap generator exists but stays hidden, as it is
    // derived from the style and thickness.
    EXPECT_FALSE (stroke->isVariableVisible (&stroke->customStartCap, declarator));
    stroke->caps.startStyle.setValue (ShapeStrokeCapStyle::custom);
    EXPECT_EQ (stroke->customStartCap.get(), startCap);
    EXPECT_TRUE (stroke->isVariableVisible (&stroke->customStartCap, declarator));
    k->thickness.setValue (9.0);
    EXPECT_EQ (stroke->customStartCap.get(), startCap);

    // "butt" empties the property.
    stroke->caps.endStyle.setValue (ShapeStrokeCapStyle::butt);
    EXPECT_EQ (stroke->customEndCap.get(), nullptr);

    // The caps and group behaviour are editable only with the trace.
    EXPECT_FALSE (stroke->isVariableEditable (&stroke->caps, declarator));
    stroke->trace.enabled.setValue (true);
    EXPECT_TRUE (stroke->isVariableEditable (&stroke->caps, declarator));
}

TEST_F (ShapeRendererLibraryTest, ASequentialTraceWarnsOnlyUnderAGroupThatDoesNotInterleave)
{
    auto* group = make<GroupShapeRenderer> ("GroupShapeRenderer");
    // Created directly instead of through make, because the stroke is handed to the group's list
    // and so is not also entered in held.
    auto* stroke = static_cast<StrokeShapeRenderer*> (qel::findClassByName ("StrokeShapeRenderer")->createObject (nullptr));
    group->renderers.append (stroke, true);
    qel::SuccessStatus status;
    // The stroke passes while its group behavior is still the default, so the failure below comes
    // from choosing sequential.
    EXPECT_TRUE (stroke->checkValidity (status));
    stroke->groupBehavior.setValue (ShapeStrokeGroupBehavior::sequential);
    EXPECT_FALSE (stroke->checkValidity (status));
    EXPECT_EQ (status.getMessage(),
               "Sequential group behavior requires the parent renderer to have option \"Interleave Renderers\" enabled");
    group->interleaveRenderers.setValue (true);
    // A new status is used because the first one already carries the failure message.
    qel::SuccessStatus fine;
    EXPECT_TRUE (stroke->checkValidity (fine));
}

TEST_F (ShapeRendererLibraryTest, ASimpleRendererConvertsIntoAGroupOfAFillThenAStroke)
{
    auto* simple = make<SimpleShapeRenderer> ("SimpleShapeRenderer");
    simple->fill.color.setRGBA (0.25, 0.5, 0.75, 1.0);
    simple->stroke.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    simple->stroke.thickness.setValue (12.0);
    auto* group = make<GroupShapeRenderer> ("GroupShapeRenderer");
    ASSERT_TRUE (simple->canConvertTo (*group));
    simple->convertTo (*group);
    // Order matters in the converted group: the fill comes first and the stroke second, so the
    // indices below are part of what is checked.
    ASSERT_EQ (group->renderers.size(), 2);
    auto* fill = dynamic_cast<FillShapeRenderer*> (group->renderers.get (0));
    auto* stroke = dynamic_cast<StrokeShapeRenderer*> (group->renderers.get (1));
    ASSERT_NE (fill, nullptr);
    ASSERT_NE (stroke, nullptr);
    auto* fillColour = dynamic_cast<qel::ColorWithAlpha*> (fill->texture.get()->findVariable ("color"));
    ASSERT_NE (fillColour, nullptr);
    // The colour is reached through the generator that the conversion put into the texture
    // property, looked up by variable name. These components are exact in binary, so floats can be
    // compared for equality.
    EXPECT_EQ (fillColour->getRgba(), (std::array<float, 4> { 0.25f, 0.5f, 0.75f, 1.0f }));
    auto* strokeColour = dynamic_cast<qel::ColorWithAlpha*> (stroke->color.get()->findVariable ("color"));
    ASSERT_NE (strokeColour, nullptr);
    EXPECT_EQ (strokeColour->getRgba(), (std::array<float, 4> { 1.0f, 0.0f, 0.0f, 1.0f }));
    EXPECT_EQ (stroke->getStrokeColorizer()->thickness.getValue(), 12.0);

    simple->stroke.enabled.setValue (false);
    // With the stroke disabled there is nothing for a stroke renderer to take over, so that
    // conversion is refused while the one to a fill remains possible.
    EXPECT_FALSE (simple->canConvertTo (*stroke));
    EXPECT_TRUE (simple->canConvertTo (*fill));
}

} // namespace shapeRendererLibraryTest
