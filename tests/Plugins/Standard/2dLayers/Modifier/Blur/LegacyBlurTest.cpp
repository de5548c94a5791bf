// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The legacy blur shapes' kernels, their parameters held by step textures, and the loading of the
// legacy blur modifier's older names.
#include "BlurTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/BlurLayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/DepthOfFieldLayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Legacy/HexagonalBlurShape.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Legacy/StepBlurShapes.h"

#include <set>

namespace legacyBlurTest
{
using modifierTestSupport::Made;

// Tests the older blur classes mostly without rendering: the weights, step sizes and lookup costs
// they compute, and what becomes of their parameters when text is loaded. A shape fills a kernel
// with weights and derives a step between samples from its length, while a separate step texture
// may hold the parameters that the shape shows as its own. Several tests therefore compare
// addresses and not just values, to prove that two names reach one variable. The loading tests
// give older names to the text loader and check both the new variables and an empty error string,
// since an unknown name should not pass unnoticed.
class LegacyBlur : public blurTestSupport::BlurSuite
{
protected:
    // Sizes the kernel, lets the shape fill it and copies the weights out before the buffer is
    // destroyed. The number of weights is set by the caller, and computeWeights() has to succeed
    // for zero samples too.
    static std::vector<float> weightsOf (vimor::LegacyBlurShape& shape, std::uint64_t n)
    {
        qel::Float32Buffer kernel;
        kernel.resize (n, false);
        EXPECT_TRUE (shape.computeWeights (kernel));
        return { kernel.getElements(), kernel.getElements() + n };
    }
};

TEST_F (LegacyBlur, GaussianWeightsFollowTheFormulaAndBoxWeightsAreUniform)
{
    Made<vimor::LegacyBlurShape> gaussian ("GaussianBlurShape");
    ASSERT_NE (gaussian.object, nullptr);
    const auto w = weightsOf (*gaussian, 16);
    double sum = 0.0, expectedSum = 0.0;
    // The first pass builds the sum that the second needs to normalise the reference, so the two
    // loops cannot be merged. It also checks that sample i and its mirror 15 - i have the same
    // weight.
    for (int i = 0; i < 16; ++i)
    {
        sum += w[(size_t) i];
        // Spreads the samples evenly from -1.5 to 1.5. The outermost ones get exp(-1.125), about
        // 0.325, before normalising, and the middle pair at -0.1 and 0.1 gets about 0.995.
        const double x = 3.0 * (i / 15.0 - 0.5);
        expectedSum += std::exp (-x * x / 2.0);
        EXPECT_NEAR (w[(size_t) i], w[(size_t) (15 - i)], 1e-7) << i;
    }
    EXPECT_NEAR (sum, 1.0, 1e-6);
    for (int i = 0; i < 16; ++i)
    {
        const double x = 3.0 * (i / 15.0 - 0.5);
        EXPECT_NEAR (w[(size_t) i], std::exp (-x * x / 2.0) / expectedSum, 1e-7) << i;
    }

    Made<vimor::LegacyBlurShape> box ("BoxBlurShape");
    Made<vimor::LegacyBlurShape> hexagonal ("HexagonalBlurShape");
    Made<vimor::LegacyBlurShape> radial ("RadialBlurShape");
    for (auto* shape : { gaussian.object, box.object, hexagonal.object, radial.object })
    {
        ASSERT_NE (shape, nullptr);
        // With one sample the position i / (n - 1) would divide zero by zero, so this length needs
        // its own answer: a weight of exactly 1.
        EXPECT_EQ (weightsOf (*shape, 1), std::vector<float> { 1.0f }) << shape->getClass()->getName();
    }
    for (auto* shape : { box.object, hexagonal.object })
        for (float v : weightsOf (*shape, 7))
            EXPECT_EQ (v, 1.0f / 7.0f) << shape->getClass()->getName();
    // A kernel of length zero is accepted and stays empty; weightsOf() also requires success here.
    EXPECT_TRUE (weightsOf (*gaussian, 0).empty());
}

TEST_F (LegacyBlur, TheRegisteredClassesComeInOrderWithTheirBases)
{
    auto* legacy = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Blur/Legacy");
    ASSERT_NE (legacy, nullptr);
    juce::StringArray names;
    for (auto* cls : legacy->getClasses())
        names.add (cls->getName());
    // The whole list is compared as one string, so inserting, removing or moving a class fails
    // here. Kernel1dStepBlurTexture and RadialStepBlurTexture come before the shapes whose base
    // classes are built on them, as the next checks show.
    EXPECT_EQ (names.joinIntoString (" "), "LegacyBlurShape BlurShape1d BlurShape2d StepBlurTexture Kernel1dStepBlurTexture NormalBlurShape2d BoxBlurShape "
                                           "GaussianBlurShape DirectionalBlurShape RadialStepBlurTexture RadialBlurShape SpinStepBlurTexture SpinBlurShape "
                                           "StarStepBlurTexture StarBlurShape CircularStepBlurTexture CircularBlurShape CircularBokehStepBlurTexture "
                                           "CircularBokehBlurShape RandomStepBlurTexture RandomBlurShape DiffuseStepBlurTexture DiffuseBlurShape "
                                           "FirstHexagonalBlurPassFragmentShader SecondHexagonalStepBlurTexture HexagonalBlurShape FinalBlurTexture "
                                           "BlurSamplesParameters");
    // The base is a template instance, and its registered name carries the step texture class in
    // parentheses.
    EXPECT_EQ (qel::findClassByName ("RadialBlurShape")->getBaseClass()->getName(), "BlurShape1d(RadialStepBlurTexture)");
    EXPECT_EQ (qel::findClassByName ("DirectionalBlurShape")->getBaseClass()->getName(), "BlurShape1d(Kernel1dStepBlurTexture)");
    EXPECT_EQ (qel::findClassByName ("GaussianBlurShape")->getFriendlyName(), "Gaussian");
}

TEST_F (LegacyBlur, TheDeprecationMessagesReadWordForWord)
{
    Made<vimor::Element> blur ("BlurLayerModifier");
    ASSERT_NE (blur.object, nullptr);
    // The status wraps the attribute as name, "is deprecated.", message and a closing full stop.
    // The message already ends in an exclamation mark, hence the "!." at the end.
    EXPECT_EQ (blur->getClassStatus().getMessage(), "Blur (legacy) is deprecated. Use the new Blur effect, it's worth switching!.");
    EXPECT_EQ (blur->getClass()->getVariableStringAttribute (nullptr, "deprecationMessage", {}), "Use the new Blur effect, it's worth switching!");
    Made<vimor::Element> dof ("DepthOfFieldLayerModifier");
    ASSERT_NE (dof.object, nullptr);
    EXPECT_EQ (dof->getClassStatus().getMessage(), "Depth of Field (legacy) is deprecated. Use the new Depth of Field effect, it works much better!.");
    EXPECT_EQ (dof->getClass()->getVariableStringAttribute (nullptr, "deprecationMessage", {}), "Use the new Depth of Field effect, it works much better!");
}

TEST_F (LegacyBlur, TheLegacyDepthOfFieldLoadsOlderFocusNamesAndSkipsItsBlurModifier)
{
    Made<vimor::DepthOfFieldLayerModifier> dof ("DepthOfFieldLayerModifier");
    ASSERT_NE (dof.object, nullptr);
    EXPECT_EQ (dof->getClass()->getBaseClass()->getName(), "ModifiedTextureLayerModifier(DepthOfFieldDecomposerModifiedTexture)");
    // The focus starts out automatic. This is the state that loading an older distance has to
    // switch off, although the text never mentions it.
    EXPECT_TRUE (dof->focusParameters.automatic.getValue());
    EXPECT_EQ (dof->focusParameters.focalRegion.getValue(), 5.0);
    EXPECT_EQ (dof->focusParameters.farTransition.getValue(), 6.0);
    EXPECT_EQ (dof->nearBlur.radius.getValue(), 15.0);
    EXPECT_EQ (dof->farBlur.radius.getValue(), 8.0);
    EXPECT_EQ (dof->farBlur.style.blendingModeWithInput.get(), vimor::BlendingMode::normal);
    EXPECT_NE (dof->nearBlur.getAlgorithm(), nullptr);

    juce::String errors;
    // Two things happen without an error: focusDistance moves into the focus parameters and turns
    // automatic off, and the blurModifier block is skipped.
    ASSERT_TRUE (vimortest::loadText (*dof, "{focusDistance = 4, focalRegion = 2, blurModifier = {radius = 3}}", errors)) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_FALSE (dof->focusParameters.automatic.getValue());
    EXPECT_EQ (dof->focusParameters.distance.getValue(), 4.0);
    EXPECT_EQ (dof->focusParameters.focalRegion.getValue(), 2.0);

    // A second, new object is needed because automatic is already off in the first one. It covers
    // the other older name for the same distance, focalDistance.
    Made<vimor::DepthOfFieldLayerModifier> other ("DepthOfFieldLayerModifier");
    ASSERT_TRUE (vimortest::loadText (*other, "{focalDistance = 6.5, nearTransition = 1}", errors)) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_FALSE (other->focusParameters.automatic.getValue());
    EXPECT_EQ (other->focusParameters.distance.getValue(), 6.5);
    EXPECT_EQ (other->focusParameters.nearTransition.getValue(), 1.0);
}

// A star shape has no storage of its own for highlights: looking the name up gives the variable
// inside its step texture. That texture must therefore exist as soon as the shape does, or a value
// set before the first render would have nowhere to go.
TEST_F (LegacyBlur, AShapeParameterSetBeforeAnyRenderLivesInTheStepTextureAndRoundTrips)
{
    Made<vimor::StarBlurShape> star ("StarBlurShape");
    ASSERT_NE (star.object, nullptr);
    EXPECT_EQ (star->getStepTexture() == nullptr, false);
    auto* highlights = dynamic_cast<qel::PositiveReal*> (star->getVariableByName ("highlights"));
    ASSERT_NE (highlights, nullptr);
    auto* texture = dynamic_cast<vimor::StarStepBlurTexture*> (star->getStepTexture());
    ASSERT_NE (texture, nullptr);
    // Same address, not just the same value, so setting it through the shape needs no copying step
    // later.
    EXPECT_EQ (highlights, &texture->highlights);
    EXPECT_EQ (texture->highlights.getValue(), 5.0);
    highlights->setValue (7.5);
    EXPECT_EQ (texture->topLeft.getValue(), 1.0);

    const auto text = qel::toText (*qel::saveObjectToState (*star, true));
    EXPECT_TRUE (text.contains ("highlights = 7.5")) << text;
    // Loading goes into a new shape with a step texture of its own, so 7.5 can only have come from
    // the text, the default being 5.
    Made<vimor::StarBlurShape> loaded ("StarBlurShape");
    juce::String errors;
    ASSERT_TRUE (vimortest::loadText (*loaded, text, errors)) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    auto* loadedTexture = dynamic_cast<vimor::StarStepBlurTexture*> (loaded->getStepTexture());
    ASSERT_NE (loadedTexture, nullptr);
    EXPECT_EQ (loadedTexture->highlights.getValue(), 7.5);

    // The directional shape stores its own direction; the random one shows nothing.
    Made<vimor::DirectionalBlurShape> directional ("DirectionalBlurShape");
    ASSERT_NE (directional.object, nullptr);
    EXPECT_EQ (directional->getVariableByName ("direction"), &directional->direction);
    Made<vimor::BlurShape1d> random ("RandomBlurShape");
    ASSERT_NE (random.object, nullptr);
    // The difference of one is the direction, so the random shape exposes nothing from its step
    // texture.
    EXPECT_EQ (random->getNumVariables(), directional->getNumVariables() - 1);
}

TEST_F (LegacyBlur, StepSizesOfTheDirectionalAndBokehShapes)
{
    qel::Float32Buffer kernel;
    kernel.resize (3, false);
    Made<vimor::DirectionalBlurShape> directional ("DirectionalBlurShape");
    ASSERT_NE (directional.object, nullptr);
    directional->direction.setValue (blurTestSupport::blurPi / 2.0);
    // At a quarter turn the cosine is almost zero and the sine is 1, so the x step vanishes up to
    // rounding and the y step keeps the full 0.5. The two components are scaled separately by
    // their own distance.
    const auto quarter = directional->computeStepSize (kernel, { 0.25f, 0.5f });
    EXPECT_NEAR (quarter.x, 0.0f, 1e-7f);
    EXPECT_EQ (quarter.y, 0.5f);

    Made<vimor::CircularBokehBlurShape> bokeh ("CircularBokehBlurShape");
    ASSERT_NE (bokeh.object, nullptr);
    // r: 1 → 2 → 2.5 → 2.9; the last sample lies radius (10) distances away.
    const auto step = bokeh->computeStepSize (kernel, { 0.25f, 0.5f });
    // Each step adds 1 / r: 1 + 1 = 2, 2 + 0.5 = 2.5, 2.5 + 0.4 = 2.9. The three samples therefore
    // span 2.9 - 1 = 1.9, and dividing by it makes the last one land at the radius: 0.25 * 10 /
    // 1.9 is about 1.316.
    EXPECT_NEAR (step.x, 0.25f * 10.0f / 1.9f, 1e-5f);
    EXPECT_NEAR (step.y, 0.5f * 10.0f / 1.9f, 1e-5f);
}

// UniformTexture is not a step texture, so this instance of the template has none to offer.
// render() has to answer with null in that case, even though it is given a valid kernel.
TEST_F (LegacyBlur, AOneDimensionalShapeWithoutAStepTextureClassRendersNothing)
{
    auto* cls = qel::findClassByName ("BlurShape1d(UniformTexture)");
    ASSERT_NE (cls, nullptr);
    modifierTestSupport::Made<vimor::BlurShape1d> shape ("BlurShape1d(UniformTexture)");
    ASSERT_NE (shape.object, nullptr);
    EXPECT_EQ (shape->getStepTexture(), nullptr);
    qel::Float32Buffer kernel;
    kernel.resize (3, false);
    graphics::FrameBufferParameters parameters;
    EXPECT_EQ (shape->render (parameters, nullptr, kernel, { 0.1f, 0.1f }), nullptr);
}

TEST_F (LegacyBlur, LookupCostsCountTheKernel)
{
    Made<vimor::StepBlurTexture> spin ("SpinStepBlurTexture");
    ASSERT_NE (spin.object, nullptr);
    spin->kernel.resize (16, false);
    // Each of the 16 samples costs 0.8, plus a fixed 0.3, which makes 13.1.
    EXPECT_NEAR (spin->getLookupCost(), 16 * 0.8 + 0.3, 1e-9);
    Made<vimor::StepBlurTexture> base ("StepBlurTexture");
    base->kernel.resize (4, false);
    base->inputTexture.set (spin.object, true);
    // The cost of the input is paid once per sample: 4 * 0.1 + 4 * 13.1 + 1.0 = 53.8. Chained
    // passes therefore multiply, which is why the kernel length matters so much.
    EXPECT_NEAR (base->getLookupCost(), 4 * 0.1 + 4 * (16 * 0.8 + 0.3) + 1.0, 1e-9);
    // Detaches the spin texture, which is held by its own Made, before the two objects go out of
    // scope.
    base->inputTexture.set (nullptr, true);
}

TEST_F (LegacyBlur, OlderNamesLoadIntoTheirNewVariables)
{
    struct Case
    {
        const char* text;
        double brightness;
        double factor;
    };
    // The value is taken over unchanged and only the name differs. The factor is worked out in the
    // test from the loaded value, with one case for each branch: exp(1.5 * 0.5) is about 2.117,
    // and 1 - 0.5 is 0.5. Both branches meet at 1 for a brightness of 0.
    for (const auto& [text, brightness, factor] : { Case { "{lightness = 0.5}", 0.5, std::exp (0.75) }, Case { "{lightness = -0.5}", -0.5, 0.5 } })
    {
        Made<vimor::BlurLayerModifier> blur ("BlurLayerModifier");
        ASSERT_NE (blur.object, nullptr);
        juce::String errors;
        ASSERT_TRUE (vimortest::loadText (*blur, text, errors)) << errors;
        EXPECT_TRUE (errors.isEmpty()) << errors;
        EXPECT_EQ (blur->additionalBrightness.getValue(), brightness);
        const double b = blur->additionalBrightness.getValue();
        EXPECT_NEAR (b < 0.0 ? 1.0 + b : std::exp (1.5 * b), factor, 1e-12);
    }

    Made<vimor::BlurLayerModifier> blur ("BlurLayerModifier");
    ASSERT_NE (blur.object, nullptr);
    juce::String errors;
    // The older nested layout is spread over two places: the inner size becomes the number of
    // samples, and baseSize becomes their distance. Width and height differ and are not linked, so
    // swapping them or copying one to the other would show.
    ASSERT_TRUE (vimortest::loadText (*blur, "{size = {size = 7, baseSize = {width = 0.125, height = 0.25, linked = False}}, sourceLevel = 0.5}", errors)) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_EQ (blur->samples.number.getValue(), 7);
    EXPECT_EQ (blur->samples.distance.getWidthValue()->getValue(), 0.125);
    EXPECT_EQ (blur->samples.distance.getHeightValue()->getValue(), 0.25);
    EXPECT_EQ (blur->getFinalTexture().sourceLevel.getValue(), 0.5);
    // The modifier exposes the variable of its final texture under this name, so the value exists
    // only once.
    EXPECT_EQ (blur->getVariableByName ("sourceLevel"), &blur->getFinalTexture().sourceLevel);
}

TEST_F (LegacyBlur, TheFuzzSeedHoldsEveryShapeUnderItsLegacyNamesAndTheDepthOfField)
{
    const auto seed = juce::File (__FILE__).getParentDirectory().getParentDirectory().getSiblingFile ("Shape").getChildFile ("Fuzz2dLayersDocumentSeeds").getChildFile ("blur-legacy").loadFileAsString();
    const auto text = seed.fromFirstOccurrenceOf ("'UniformLayerGenerator ", false, false).dropLastCharacters (3);
    ASSERT_TRUE (text.startsWith ("{modifiers"));
    Made<vimor::LayerGenerator> generator ("UniformLayerGenerator");
    ASSERT_NE (generator.object, nullptr);
    juce::String errors;
    EXPECT_TRUE (vimortest::loadText (*generator, text, errors)) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    // A set, so several blurs with the same shape count once, and the size checked at the end is
    // the number of distinct shapes.
    std::set<juce::String> shapes;
    // Counts only those whose automatic focus is off, so the total of 2 also confirms that both
    // loaded an explicit focus setting.
    int depthOfFields = 0;
    for (auto* element : generator->modifiers.getElements())
    {
        if (auto* blur = dynamic_cast<vimor::BlurLayerModifier*> (element))
        {
            ASSERT_NE (blur->getShape(), nullptr);
            shapes.insert (blur->getShape()->getClass()->getName());
            if (dynamic_cast<vimor::HexagonalBlurShape*> (blur->getShape()) != nullptr)
            {
                EXPECT_EQ (blur->samples.number.getValue(), 2000000000); // kept; the kernel is what is bounded
            }
        }
        else if (auto* dof = dynamic_cast<vimor::DepthOfFieldLayerModifier*> (element))
            depthOfFields += dof->focusParameters.automatic.getValue() ? 0 : 1;
    }
    EXPECT_EQ (shapes.size(), 11u);
    EXPECT_EQ (depthOfFields, 2);
}

} // namespace legacyBlurTest
