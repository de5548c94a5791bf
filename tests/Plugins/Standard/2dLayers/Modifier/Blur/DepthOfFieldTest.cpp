// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The circle-of-confusion functions on the processor, the lens rules, and the depth-of-field
// modifier's radius, depth choice and validity.
#include "BlurTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/CocFunctions.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/DepthOfFieldV8LayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/FeedbackLayerModifier.h"

#include <cmath>

namespace depthOfFieldTest
{
using namespace blurTestSupport;
using modifierTestSupport::Made;
using modifierTestSupport::TestCanvas;

// Checks depth of field on the processor in two stages. The circle-of-confusion functions are
// evaluated at chosen distances and compared with worked or recomputed values, and then the
// modifier that owns such a function is checked for what it takes from it. A function reports its
// value range through computeValueRange(), and the modifier's postUpdate() turns the upper end
// into its blur radius, so a change to a function's limit also moves the radius tests. The later
// tests cover the depth map handed to the aggregator, the order of the validity messages, and
// loading from text. Each test builds its own objects; only the class registration done in the
// suite set-up is shared.
class DepthOfField : public BlurSuite
{
protected:
    // This static function hides the one of BlurSuite, and the test framework calls only the most
    // derived version, so the base set-up has to be called by hand. It comes first because the
    // test classes are added on top of what it prepares.
    static void SetUpTestSuite()
    {
        BlurSuite::SetUpTestSuite();
        ensureBlurTestClasses();
    }
};

// Evaluates the function at one distance. The result starts as NaN, so an evaluation that leaves y
// untouched fails every later comparison instead of passing with a leftover number.
double valueAt (vimor::Function& function, double x)
{
    double y = std::nan ("");
    EXPECT_TRUE (function.evaluateScalar (x, y));
    return y;
}

/** The lens function's processor value, from its properties. */
double lensValue (const vimor::LensCocFunction& lens, double x)
{
    // The focus distance is in metres and the focal length in millimetres, hence the factor 1000.
    // With density 100, aperture 10, focal length 20 and focus 5 this gives 20000 / 4980, about
    // 4.016. The formula needs a focus beyond the focal length: at equality it divides by zero.
    const double k = lens.sensorDensity.getValue() * lens.aperture.getValue() * lens.focalLength.getValue() / (lens.getFocusDistance() * 1000.0 - lens.focalLength.getValue());
    // The value grows with the distance from the focus relative to x and is then capped. With k =
    // 4.016 and focus 5, x = 1 gives 4.016 * 4 = 16.06, while x = 0.1 gives 196.8 and is cut to
    // the maximum of 20.
    return std::min (std::abs (k * (lens.getFocusDistance() - x) / x), lens.maximum.getValue());
}

TEST_F (DepthOfField, TheClassesRegisterAfterTheBlurModifierInOrder)
{
    auto* blur = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Blur");
    ASSERT_NE (blur, nullptr);
    const auto names = _2dLayersTestSupport::classNamesUnder (*blur, true);
    // indexOf() gives -1 for a missing name, which the assertion below stops before the loop would
    // start collecting from index 0.
    const int first = names.indexOf ("BlurV8LayerModifier");
    ASSERT_GE (first, 0);
    juce::StringArray after;
    // Takes the 13 names that follow. The bound by names.size() means a shorter list ends in a
    // failed comparison and not in reading past the end.
    for (int i = first + 1; i < std::min (names.size(), first + 14); ++i)
        after.add (names[i]);
    EXPECT_EQ (after, juce::StringArray ({ "CocFunction*", "SimpleCocFunction", "LensCocFunction", "DepthOfFieldV8LayersTexture", "DepthOfFieldV8LayerModifier",
                                           "BlurLayerModifier", "FeedbackMaskTexture", "FeedbackLayerModifier", "DepthOfFieldDecomposerModifiedTexture",
                                           "DepthOfFieldRecomposerModifiedTexture", "DepthOfFieldLayerModifier", "AntiAliasingModifiedTexture",
                                           "AntiAliasingLayerModifier" }));
    EXPECT_EQ (qel::findClassByName ("SimpleCocFunction")->getFriendlyName(), "Simple DoF");
    EXPECT_EQ (qel::findClassByName ("LensCocFunction")->getFriendlyName(), "Lens DoF");
    EXPECT_EQ (qel::findClassByName ("DepthOfFieldV8LayerModifier")->getFriendlyName(), "Depth of Field");
}

// With the focus at 5 the expected curve has five parts: 40 up to 0.5, a straight fall to 1 at
// 2.5, a flat 1 up to 7.5, a straight rise to 10 at 9.5, and 10 from there on. The near and far
// sides therefore have different limits.
TEST_F (DepthOfField, TheSimpleFunctionRampsBetweenItsRegions)
{
    Made<vimor::SimpleCocFunction> simple ("SimpleCocFunction");
    ASSERT_NE (simple.object, nullptr);
    // The function's own focus distance is switched off by default, yet getFocusDistance() still
    // has to give a usable value, here 5.
    EXPECT_FALSE (simple->focusDistance.isEnabled());
    EXPECT_EQ (simple->getFocusDistance(), 5.0);
    struct Case
    {
        double x, expected;
    };
    // The samples sit on the corners, just beside them and halfway along each ramp. Halfway down
    // the near ramp, x = 1.5 gives (40 + 1) / 2 = 20.5; halfway up the far ramp, x = 8.5 gives (1
    // + 10) / 2 = 5.5.
    for (const auto& [x, expected] : { Case { 0.1, 40.0 }, Case { 0.49, 40.0 }, Case { 0.5, 40.0 }, Case { 1.5, 20.5 }, Case { 2.5, 1.0 }, Case { 5.0, 1.0 },
                                       Case { 7.49, 1.0 }, Case { 8.5, 5.5 }, Case { 9.5, 10.0 }, Case { 50.0, 10.0 } })
        EXPECT_NEAR (valueAt (*simple, x), expected, 1e-9) << "at " << x;
    // Both start at -1, which is outside the expected range, so an output that is never written is
    // noticed. The reported low end is 0 although the smallest value sampled above is 1: the range
    // is a bound, not the exact minimum.
    double low = -1.0, high = -1.0;
    EXPECT_TRUE (simple->computeValueRange (low, high));
    EXPECT_EQ (low, 0.0);
    EXPECT_EQ (high, 40.0);
}

TEST_F (DepthOfField, TheLensFunctionIsSharpAtTheFocusAndCapped)
{
    Made<vimor::LensCocFunction> lens ("LensCocFunction");
    ASSERT_NE (lens.object, nullptr);
    // At the focus the factor (focus - x) is zero, so the result is exactly 0 and can be compared
    // without a tolerance.
    EXPECT_EQ (valueAt (*lens, 5.0), 0.0);
    // Only 0.1 and 0.3 reach the cap of 20. The distances 4.9 and 5.1 test both sides of the
    // focus, where the absolute value matters, and 1000 tests the far end, where the result
    // approaches k, about 4.016.
    for (double x : { 0.1, 0.3, 1.0, 3.0, 4.9, 5.1, 10.0, 100.0, 1000.0 })
    {
        const double y = valueAt (*lens, x);
        EXPECT_NEAR (y, lensValue (*lens, x), 1e-9) << x;
        EXPECT_LE (y, 20.0) << x;
    }
    double low = -1.0, high = -1.0;
    EXPECT_TRUE (lens->computeValueRange (low, high));
    EXPECT_EQ (low, 0.0);
    EXPECT_EQ (high, 20.0);

    vimor::FrameInformation frame;
    // postUpdate() stores the constant part of the formula in coeff. The evaluations above already
    // gave correct values without this call, so evaluateScalar() does not depend on it having run.
    lens->postUpdate (frame);
    EXPECT_NEAR (lens->coeff.getValue(), 100.0 * 10.0 * 20.0 / (5000.0 - 20.0), 1e-9);
}

// Guards the denominator focus * 1000 - focal length. lensValue() has no such guard, so this test
// checks only that the results are finite and in range and does not compare them with the
// reference.
TEST_F (DepthOfField, AFocusInsideTheFocalLengthKeepsTheCoefficientFinite)
{
    Made<vimor::LensCocFunction> lens ("LensCocFunction");
    ASSERT_NE (lens.object, nullptr);
    // While this is off, getFocusDistance() does not use the stored value, and the three distances
    // set below would have no effect.
    lens->focusDistance.enabled.setValue (true);
    vimor::FrameInformation frame;
    // With a focal length of 20 these give denominators of 0, -10 and -20: one division by zero
    // and two that would turn the coefficient negative.
    for (double focus : { 0.02, 0.01, 0.0 })
    {
        lens->focusDistance->setValue (focus);
        lens->postUpdate (frame);
        EXPECT_TRUE (std::isfinite (lens->coeff.getValue())) << focus;
        EXPECT_GT (lens->coeff.getValue(), 0.0) << focus;
        const double y = valueAt (*lens, 1.0);
        EXPECT_TRUE (std::isfinite (y) && y <= 20.0) << focus;
    }
}

// The lens properties depend on one another, so setting one recomputes others. The steps build on
// each other: each expected value uses what the previous steps left behind, and reordering them
// changes the numbers.
TEST_F (DepthOfField, TheLensRulesRunInTheirOrder)
{
    Made<vimor::LensCocFunction> lens ("LensCocFunction");
    ASSERT_NE (lens.object, nullptr);

    // The f-number sets the aperture.
    lens->fNumber.setValue (4.0);
    // Aperture is focal length divided by f-number, 20 / 4 = 5. The focal length itself has to
    // stay as it was.
    EXPECT_NEAR (lens->aperture.getValue(), 5.0, 1e-9);
    EXPECT_NEAR (lens->focalLength.getValue(), 20.0, 1e-9);

    // The aperture first recomputes the focal length from the focus and image distances, then the
    // f-number from it.
    const double image = lens->imageDistance.getValue();
    // The thin lens equation, 1/f = 1/focus + 1/image, in millimetres, so the focus of 5 m appears
    // as 5000. The image distance is read before the aperture is set, because the expected focal
    // length comes from the state before the change.
    const double focal = 1.0 / (1.0 / 5000.0 + 1.0 / image);
    lens->aperture.setValue (8.0);
    EXPECT_NEAR (lens->focalLength.getValue(), focal, 1e-9);
    EXPECT_NEAR (lens->fNumber.getValue(), focal / 8.0, 1e-9);
    // The f-number written by this rule must not feed back and change the aperture that was just
    // set.
    EXPECT_NEAR (lens->aperture.getValue(), 8.0, 1e-12);

    // The focal length sets aperture and image distance.
    lens->focalLength.setValue (50.0);
    // The f-number is the one left by the aperture step. The image distance follows from the same
    // lens equation solved the other way: 1 / (0.02 - 0.0002) is about 50.505.
    EXPECT_NEAR (lens->aperture.getValue(), 50.0 / lens->fNumber.getValue(), 1e-9);
    EXPECT_NEAR (lens->imageDistance.getValue(), 1.0 / (1.0 / 50.0 - 1.0 / 5000.0), 1e-9);

    // With the focus fixed, the image distance changes the focal length and keeps the focus.
    lens->focusDistance.enabled.setValue (true);
    lens->imageDistance.setValue (60.0);
    // 1 / (1/5000 + 1/60) is about 59.29. The focal length gives way here, since the enabled focus
    // distance may not.
    EXPECT_NEAR (lens->focalLength.getValue(), 1.0 / (1.0 / 5000.0 + 1.0 / 60.0), 1e-9);
    EXPECT_NEAR (lens->getFocusDistance(), 5.0, 1e-9);
}

// Before the first postUpdate() the radius is a default of 40. Each update replaces it with the
// upper end of the current function's range, which is 20 for the default lens and 40 for the
// simple function.
TEST_F (DepthOfField, TheRadiusFollowsTheLargestCircleOfConfusion)
{
    Made<vimor::DepthOfFieldV8LayerModifier> dof ("DepthOfFieldV8LayerModifier");
    ASSERT_NE (dof.object, nullptr);
    EXPECT_EQ (dof->shape.get(), vimor::BlurShape::circle);
    EXPECT_NE (dynamic_cast<vimor::CircleBlurAlgorithm*> (dof->getAlgorithm()), nullptr);
    EXPECT_EQ (dof->quality.budget.lookups.getValue(), 100);
    EXPECT_TRUE (dof->quality.downSampling.isEnabled());
    EXPECT_EQ (dof->horizontalWrapMode.get(), graphics::TextureWrapMode::clampToEdge);
    EXPECT_EQ (dof->getDefaultLabel(), "Circle DoF");
    auto* lens = dynamic_cast<vimor::LensCocFunction*> (dof->getCocFunction());
    ASSERT_NE (lens, nullptr);
    EXPECT_EQ (dof->radius.getValue(), 40.0);

    vimor::FrameInformation frame;
    dof->postUpdate (frame);
    EXPECT_EQ (dof->radius.getValue(), 20.0);

    // Passing through 20 first is what makes the last check meaningful: 40 is also the radius the
    // modifier starts with.
    auto* simple = qel::findClassByName ("SimpleCocFunction")->createObject (nullptr);
    dof->cocFunction.set (simple, true);
    dof->postUpdate (frame);
    EXPECT_EQ (dof->radius.getValue(), 40.0);
}

TEST_F (DepthOfField, TheDefaultLensFollowsTheFocusOfTheCompositionsCamera)
{
    // compo > layer > generator > depth of field; the camera focuses at 5 m.
    Made<vimor::Compo> compo ("Compo");
    ASSERT_NE (compo.object, nullptr);
    auto* generator = static_cast<vimor::LayerGenerator*> (qel::findClassByName ("UniformLayerGenerator")->createObject (nullptr));
    auto* dof = static_cast<vimor::DepthOfFieldV8LayerModifier*> (qel::findClassByName ("DepthOfFieldV8LayerModifier")->createObject (nullptr));
    generator->modifiers.append (dof, true);
    compo->renderables.append (vimor::Layer::createLayer (generator, qel::findClassByName ("Parametric2dPlacement")), true);
    // Stops here if the chain from modifier to composition is broken, as the checks below would
    // then say nothing about the composition's camera.
    ASSERT_EQ (vimor::Compo::findEnclosingCompo (*dof), compo.object);
    auto& focus = compo->getCurrentCamera().focusParameters;
    focus.overridePlacementDistance.setValue (true);
    focus.distance.setValue (5.0);

    auto* lens = dynamic_cast<vimor::LensCocFunction*> (dof->getCocFunction());
    ASSERT_NE (lens, nullptr);
    ASSERT_FALSE (lens->focusDistance.isEnabled());
    // This stored 2.0 has to be ignored because the optional distance is disabled;
    // getFocusDistance() must still give 5.0 below.
    lens->focusDistance->setValue (2.0);
    vimor::FrameInformation frame;
    lens->postUpdate (frame);
    dof->postUpdate (frame);
    EXPECT_EQ (lens->getFocusDistance(), 5.0);
    EXPECT_EQ (dof->radius.getValue(), 20.0);
    double low = -1.0, high = -1.0;
    ASSERT_TRUE (lens->computeValueRange (low, high));
    EXPECT_EQ (low, 0.0);
    EXPECT_EQ (high, 20.0);
}

// The maps are compared by address, so the very object passed in has to come back.
// chooseDepthMap() returns a reference and cannot express a missing map, which is why a null map
// yields the shared empty one.
TEST_F (DepthOfField, TheDepthMapIsTheChosenGeneratorsElseTheLayersElseEmpty)
{
    Made<vimor::DepthOfFieldV8LayerModifier> dof ("DepthOfFieldV8LayerModifier");
    ASSERT_NE (dof.object, nullptr);
    TestBlurDepthMap own;
    modifierTestSupport::TestGradientTexture input;
    TestCanvas canvas (64.0f, 48.0f);
    EXPECT_EQ (&dof->chooseDepthMap ({ &input, &own, &canvas }), &own);
    EXPECT_EQ (&dof->chooseDepthMap ({ &input, nullptr, &canvas }), &vimor::EmptyDepthMap::getShared());

    auto* aggregator = dof->style.getAggregator();
    ASSERT_NE (aggregator, nullptr);
    // Before rendering, the aggregator needs both the chosen depth map and the modifier's
    // function; this call hands it the same two objects.
    dof->prepareAggregator ({ &input, &own, &canvas }, *aggregator);
    EXPECT_EQ (aggregator->depthMap.get(), &own);
    EXPECT_EQ (aggregator->cocFunction.get(), dof->getCocFunction());
}

// Parts are removed in the reverse of the order in which they are checked, and stay removed. Each
// message therefore shows precedence: at the end all three parts are missing and the algorithm is
// the one named.
TEST_F (DepthOfField, ValidityNamesAlgorithmAggregatorThenFunction)
{
    Made<vimor::DepthOfFieldV8LayerModifier> dof ("DepthOfFieldV8LayerModifier");
    ASSERT_NE (dof.object, nullptr);
    qel::SuccessStatus fine;
    EXPECT_TRUE (dof->checkValidity (fine));

    modifierTestSupport::TestGradientTexture input;
    TestCanvas canvas (64.0f, 48.0f);
    dof->cocFunction.set (nullptr, true);
    qel::SuccessStatus noFunction;
    EXPECT_FALSE (dof->checkValidity (noFunction));
    EXPECT_EQ (noFunction.getMessage(), "No Circle of confusion function specified");
    // An invalid modifier gives no node, which callers have to expect. FeedbackGLTest uses this to
    // build a sub-modifier that produces nothing.
    EXPECT_EQ (dof->modify ({ &input, nullptr, &canvas }), nullptr);

    dof->style.aggregator.set (nullptr, true);
    qel::SuccessStatus noAggregator;
    EXPECT_FALSE (dof->checkValidity (noAggregator));
    EXPECT_EQ (noAggregator.getMessage(), "No selected color aggregator");

    dof->algorithm.set (nullptr, true);
    qel::SuccessStatus noAlgorithm;
    EXPECT_FALSE (dof->checkValidity (noAlgorithm));
    EXPECT_EQ (noAlgorithm.getMessage(), "No selected blur algorithm");
}

// A new modifier already holds a default lens, so loading an explicit void has to clear it. If the
// loader treated void as absent, a document saved without a function would come back with a lens.
TEST_F (DepthOfField, AFunctionSavedEmptyLoadsEmpty)
{
    Made<vimor::DepthOfFieldV8LayerModifier> dof ("DepthOfFieldV8LayerModifier");
    ASSERT_NE (dof.object, nullptr);
    ASSERT_NE (dof->cocFunction.get(), nullptr) << "the default lens";
    juce::String errors;
    EXPECT_TRUE (vimortest::loadText (*dof, "{cocFunction = void}", errors)) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_EQ (dof->cocFunction.get(), nullptr);
    qel::SuccessStatus status;
    EXPECT_FALSE (dof->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No Circle of confusion function specified");
}

TEST_F (DepthOfField, TheFuzzSeedHoldsBothFunctionsFeedbackNestedAndAntiAliasing)
{
    // The seed is found relative to this source file, so the source tree has to be present when
    // the test runs.
    const auto seed = juce::File (__FILE__).getParentDirectory().getParentDirectory().getSiblingFile ("Shape").getChildFile ("Fuzz2dLayersDocumentSeeds").getChildFile ("blur-depth-feedback-antialiasing").loadFileAsString();
    // Cuts the generator's property block out of the document: everything after its class name,
    // less the three characters that close the text around it. A missing file or name gives an
    // empty string, which the next assertion catches.
    const auto text = seed.fromFirstOccurrenceOf ("'UniformLayerGenerator ", false, false).dropLastCharacters (3);
    ASSERT_TRUE (text.startsWith ("{modifiers"));
    Made<vimor::LayerGenerator> generator ("UniformLayerGenerator");
    ASSERT_NE (generator.object, nullptr);
    juce::String errors;
    EXPECT_TRUE (vimortest::loadText (*generator, text, errors)) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    juce::StringArray classes;
    // Flattens the modifiers into one list of strings, so that a single comparison covers their
    // order, the function inside each depth of field and the number of modifiers nested in the
    // feedback.
    for (auto* element : generator->modifiers.getElements())
    {
        classes.add (element->getClass()->getName());
        if (auto* dof = dynamic_cast<vimor::DepthOfFieldV8LayerModifier*> (element))
            classes.add (dof->cocFunction.get() != nullptr ? dof->cocFunction.get()->getClass()->getName() : juce::String ("none"));
        if (auto* feedback = dynamic_cast<vimor::FeedbackLayerModifier*> (element))
            classes.add (juce::String ((int) feedback->modifiers.getElements().size()) + " nested");
    }
    EXPECT_EQ (classes, juce::StringArray ({ "DepthOfFieldV8LayerModifier", "LensCocFunction", "DepthOfFieldV8LayerModifier", "SimpleCocFunction", "FeedbackLayerModifier", "3 nested", "AntiAliasingLayerModifier" }));
}

} // namespace depthOfFieldTest
