// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The blur modifier's classes without rendering: presets, labels, validity, budgets, the working
// resolution and loading.
#include "BlurTestSupport.h"
#include "Support/RegistrySweep.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/StateTextReader.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"

#include <set>

namespace blurTest
{
using namespace blurTestSupport;
using modifierTestSupport::Made;
using modifierTestSupport::TestCanvas;

// Checks the blur modifier and its algorithms through the values they compute, without comparing
// any pixels. A test creates objects by class name through Made, sets a shape, radius or budget,
// then reads back the installed algorithm, the pass budgets or the working resolution. Choosing a
// shape replaces the modifier's algorithm, except for custom, which keeps the present one; several
// tests use custom to put in an algorithm with a spacing and perfect budget of their choice. Later
// tests load fuzzer seeds from the source tree, convert algorithms into one another, and sweep the
// registered classes of the library through text and binary.
class Blur : public BlurSuite
{
protected:
    static void SetUpTestSuite()
    {
        // A static SetUpTestSuite hides the one of the base class instead of overriding it, so the
        // base set-up has to be called by name or it would not run for this suite.
        BlurSuite::SetUpTestSuite();
        ensureBlurTestClasses();
    }
};

/** The directions of the passes of a composite, in degrees. */
std::vector<long> passDirections (vimor::BlurAlgorithm* algorithm)
{
    // Stays empty for an algorithm that is no composite, null included, so a comparison with the
    // expected angles fails rather than crashes.
    std::vector<long> degrees;
    auto* composite = dynamic_cast<vimor::CompositeBlurAlgorithm*> (algorithm);
    if (composite == nullptr)
        return degrees;
    // Passes that are not directional are left out, so a list shorter than the pass count means
    // another kind was among them. Rounding lets an angle held in radians compare as a whole
    // number: pi / 2 gives exactly 90.
    for (auto* element : composite->passes.getElements())
        if (auto* pass = dynamic_cast<vimor::DirectionalBlurAlgorithm*> (element))
            degrees.push_back (std::lround (pass->direction.getValue() * 180.0 / juce::MathConstants<double>::pi));
    return degrees;
}

TEST_F (Blur, TheLibraryHoldsItsChildrenAndClassesInOrder)
{
    auto* blur = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Blur");
    ASSERT_NE (blur, nullptr);
    // The whole list is compared, so a child library that is added, removed or moved fails here,
    // not just a missing one.
    juce::StringArray children;
    for (auto* child : blur->getChildLibraries())
        children.add (child->getName());
    EXPECT_EQ (children, juce::StringArray ({ "Legacy", "Aggregator", "Algorithm" }));
    EXPECT_EQ (_2dLayersTestSupport::classNamesUnder (*blur->findChildLibrary ("Aggregator"), true),
               juce::StringArray ({ "ColorAggregator*", "MinimumColorAggregator", "MaximumColorAggregator", "AverageColorAggregator", "GammaColorAggregator",
                                    "HighlightsColorAggregator", "AlphaChokerColorAggregator" }));
    // This list takes in the child libraries too: DirectionalBlurAlgorithm sits in Algorithm and
    // is still found. Only presence is checked here, so a new class does not fail this part,
    // whereas the lists of Aggregator and Algorithm must match exactly and in order.
    auto names = _2dLayersTestSupport::classNamesUnder (*blur, true);
    for (const char* name : { "BlurMaskInterpretation", "BlurV8InitialTexture", "BlurV8FinalTexture", "BlurShape", "BlurQualityBudget", "BlurQualityParameters",
                              "BlurStyleParameters", "BlurV8LayerModifier", "DirectionalBlurAlgorithm", "MultiPassBlurAlgorithm", "BlurAlgorithm*" })
        EXPECT_TRUE (names.contains (name)) << name;
    EXPECT_EQ (_2dLayersTestSupport::classNamesUnder (*blur->findChildLibrary ("Algorithm"), true),
               juce::StringArray ({ "BlurAlgorithm*", "FrameBufferBasedBlurAlgorithm*", "PassBlurAlgorithm*", "PassBlurAlgorithmTexture", "ShapeBasedPassBlurAlgorithm*",
                                    "LineBasedPassBlurAlgorithm*", "DirectionalBlurAlgorithm", "RadialBlurAlgorithm", "MapBlurAlgorithm", "RingBlurAlgorithm",
                                    "CircleBlurAlgorithm", "RandomBlurAlgorithmShape", "RandomBlurAlgorithm", "DiffuseBlurAlgorithm", "FastCombineBlurAlgorithm",
                                    "CompositeBlurAlgorithm*", "MultiPassBlurAlgorithm", "CombineBlurAlgorithm", "CombineBlurAlgorithmTexture",
                                    "SpriteBlurGeneratorGeometry", "SpriteBlurVertexShader", "SpriteBlurGeometryShader", "SpriteBlurFragmentShader",
                                    "SpriteBlurAlgorithmTexture", "SpriteBlurAlgorithm" }));
    // The friendly name belongs to the class and is fixed; the label from getDefaultLabel, checked
    // in the next tests, follows the chosen shape.
    EXPECT_EQ (qel::findClassByName ("BlurV8LayerModifier")->getFriendlyName(), "Blur");
}

TEST_F (Blur, ANewModifierIsATenPixelGaussianOfTwoLinePasses)
{
    Made<vimor::BlurV8LayerModifier> blur ("BlurV8LayerModifier");
    ASSERT_NE (blur.object, nullptr);
    EXPECT_EQ (blur->shape.get(), vimor::BlurShape::gaussian);
    EXPECT_EQ (blur->radius.getValue(), 10.0);
    EXPECT_EQ (blur->getDefaultLabel(), "Gaussian Blur");
    auto* algorithm = blur->getAlgorithm();
    ASSERT_NE (dynamic_cast<vimor::MultiPassBlurAlgorithm*> (algorithm), nullptr);
    EXPECT_EQ (passDirections (algorithm), (std::vector<long> { 0, 90 }));
    // The direction check alone would pass with any function shape. Each pass is looked at again
    // because the shape object is what sets Gaussian apart from box, whose preset has the same two
    // directions.
    for (auto* element : dynamic_cast<vimor::CompositeBlurAlgorithm*> (algorithm)->passes.getElements())
    {
        auto* pass = dynamic_cast<vimor::DirectionalBlurAlgorithm*> (element);
        ASSERT_NE (pass, nullptr);
        ASSERT_NE (pass->shape.get(), nullptr);
        EXPECT_EQ (pass->shape.get()->getClass()->getName(), "GaussFunctionShape");
    }
    ASSERT_NE (blur->style.getAggregator(), nullptr);
    EXPECT_EQ (blur->style.getAggregator()->getClass()->getName(), "AverageColorAggregator");
    // The default budget is below what the default blur could use: two line passes at radius 10
    // have a perfect budget of 42, against 20 look-ups here.
    EXPECT_EQ (blur->quality.budget.lookups.getValue(), 20);
    EXPECT_FALSE (blur->quality.downSampling.isEnabled());
    EXPECT_EQ (blur->horizontalWrapMode.get(), graphics::TextureWrapMode::mirroredRepeat);
}

TEST_F (Blur, ShapesInstallTheirPresetsAndCustomKeepsTheAlgorithm)
{
    Made<vimor::BlurV8LayerModifier> blur ("BlurV8LayerModifier");
    ASSERT_NE (blur.object, nullptr);
    blur->shape.setValue (vimor::BlurShape::box);
    // Box and Gaussian share the layout of two crossed lines and differ in the function shape the
    // passes hold, which is why the first pass is examined next.
    EXPECT_EQ (passDirections (blur->getAlgorithm()), (std::vector<long> { 0, 90 }));
    auto* first = dynamic_cast<vimor::DirectionalBlurAlgorithm*> (dynamic_cast<vimor::CompositeBlurAlgorithm*> (blur->getAlgorithm())->passes.getElement (0));
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->shape.get()->getClass()->getName(), "BoxFunctionShape");
    EXPECT_EQ (blur->getDefaultLabel(), "Box Blur");

    // Compared by address: choosing custom has to leave the very same algorithm object in place,
    // not an equal copy, so that edits start from the last preset.
    auto* before = blur->getAlgorithm();
    blur->shape.setValue (vimor::BlurShape::custom);
    EXPECT_EQ (blur->getAlgorithm(), before);
    EXPECT_EQ (blur->getDefaultLabel(), "Custom Blur");

    // Leaving custom for a preset installs a new algorithm, so pointers taken from the earlier one
    // are not used past this point.
    blur->shape.setValue (vimor::BlurShape::directional);
    auto* directional = dynamic_cast<vimor::DirectionalBlurAlgorithm*> (blur->getAlgorithm());
    ASSERT_NE (directional, nullptr);
    EXPECT_EQ (directional->direction.getValue(), 0.0);
    EXPECT_EQ (directional->shape.get()->getClass()->getName(), "GaussFunctionShape");

    blur->shape.setValue (vimor::BlurShape::star4Branches);
    EXPECT_EQ (blur->getDefaultLabel(), "4-Star Blur");
}

/** Records the dependencies declared. */
struct RecordingDeclarator : qel::VariableDependenciesDeclarator
{
    // Keeps the calls in order, repeats included, so a test can tell a dependency declared twice
    // from one declared once. The pointers are borrowed from the object under test.
    void declareDependency (qel::Object* object) override { declared.push_back (object); }
    std::vector<qel::Object*> declared;
};

TEST_F (Blur, TheAlgorithmShowsOnlyForTheCustomShape)
{
    Made<vimor::BlurV8LayerModifier> blur ("BlurV8LayerModifier");
    ASSERT_NE (blur.object, nullptr);
    RecordingDeclarator declarator;
    EXPECT_FALSE (blur->isVariableVisible (&blur->algorithm, declarator));
    // An exact match: the visibility of the algorithm depends on the shape and on nothing else. A
    // dependency that is used but not declared would go unnoticed by whoever relies on the
    // declarations to know when to ask again.
    EXPECT_EQ (declarator.declared, (std::vector<qel::Object*> { &blur->shape }));
    blur->shape.setValue (vimor::BlurShape::custom);
    EXPECT_TRUE (blur->isVariableVisible (&blur->algorithm, declarator));
    // The radius remains visible under custom, so the shape adds the algorithm to what is shown
    // and does not swap one for the other.
    EXPECT_TRUE (blur->isVariableVisible (&blur->radius, declarator));
}

TEST_F (Blur, ValidityNamesTheMissingAlgorithmFirstThenTheAggregator)
{
    Made<vimor::BlurV8LayerModifier> blur ("BlurV8LayerModifier");
    ASSERT_NE (blur.object, nullptr);
    TestCanvas canvas (64.0f, 48.0f);
    modifierTestSupport::TestGradientTexture input;

    // Only the aggregator is taken away at first, with the preset algorithm still in place, so its
    // own message can be seen before the algorithm's message takes precedence.
    blur->style.aggregator.set (nullptr, true);
    qel::SuccessStatus status;
    EXPECT_FALSE (blur->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected color aggregator");
    // With an invalid set-up modify gives back null instead of a texture, although the input and
    // the canvas are both present.
    EXPECT_EQ (blur->modify ({ &input, nullptr, &canvas }), nullptr);

    // Now both are missing, and a single message comes out: the algorithm is reported and the
    // aggregator is not. A fresh status keeps the first message from being mistaken for the
    // second.
    blur->algorithm.set (nullptr, true);
    qel::SuccessStatus both;
    EXPECT_FALSE (blur->checkValidity (both));
    EXPECT_EQ (both.getMessage(), "No selected blur algorithm");
}

TEST_F (Blur, PerfectBudgetsFollowTheRadius)
{
    vimor::BlurRequest request;
    Made<vimor::DirectionalBlurAlgorithm> line ("DirectionalBlurAlgorithm");
    Made<vimor::MultiPassBlurAlgorithm> twoPass ("MultiPassBlurAlgorithm");
    ASSERT_NE (line.object, nullptr);
    ASSERT_NE (twoPass.object, nullptr);
    // A line needs ceil (2 * radius) + 1 look-ups, one per pixel across the diameter plus the
    // centre. For 7.2 that is ceil (14.4) + 1 = 16. The two-pass algorithm adds up its two lines,
    // hence 32, and even at radius 0 it needs one look-up for each pass.
    for (auto [radius, lineBudget, twoPassBudget] : std::initializer_list<std::tuple<double, std::uint64_t, std::uint64_t>> {
             { 0.0, 1, 2 }, { 2.0, 5, 10 }, { 7.2, 16, 32 }, { 10.0, 21, 42 } })
    {
        request.radius = radius;
        EXPECT_EQ (line->computePerfectBudget (request), lineBudget) << radius;
        EXPECT_EQ (twoPass->computePerfectBudget (request), twoPassBudget) << radius;
    }

    // The modifier's own rule: 1 up to radius 1, else the algorithm's, else ceil (radius).
    Made<vimor::BlurV8LayerModifier> blur ("BlurV8LayerModifier");
    ASSERT_NE (blur.object, nullptr);
    auto* spacing = dynamic_cast<TestSpacingBlurAlgorithm*> (qel::findClassByName ("TestSpacingBlurAlgorithm")->createObject (nullptr));
    ASSERT_NE (spacing, nullptr);
    // A preset shape brings its own algorithm, so the shape goes to custom before the test
    // algorithm is put in.
    blur->shape.setValue (vimor::BlurShape::custom);
    blur->algorithm.set (spacing, true);
    TestCanvas canvas (64.0f, 48.0f);
    modifierTestSupport::TestGradientTexture input;
    // A perfect budget of 0 means that the algorithm has no answer of its own: 7.2 then gives ceil
    // (7.2) = 8, while an answer of 16 is taken as it is. At radius 0.5 the answer 7 is ignored
    // and the result is 1.
    for (auto [radius, perfect, expected] : std::initializer_list<std::tuple<double, std::uint64_t, int>> { { 0.5, 0, 1 }, { 0.5, 7, 1 }, { 7.2, 0, 8 }, { 7.2, 16, 16 } })
    {
        spacing->perfect = perfect;
        blur->radius.setValue (radius);
        // The perfect budget is written during modify, so the call is needed before each reading.
        // Its texture is of no interest here.
        blur->modify ({ &input, nullptr, &canvas });
        EXPECT_EQ (blur->quality.budget.perfectBudget.getValue(), expected) << radius << " " << perfect;
    }
}

TEST_F (Blur, BudgetsAreSharedRoundedUpFirstAndNeverBelowOne)
{
    // Each pass takes the total divided by the count, rounded up, until the total runs out: 10
    // over 3 gives 4, 4 and the remaining 2, not 4, 3, 3. The minimum of 1 can push the sum above
    // the budget, as with 1 over 2, where both passes get 1.
    for (auto [budget, count, expected] : std::initializer_list<std::tuple<int, int, std::vector<int>>> {
             { 100, 2, { 50, 50 } }, { 101, 2, { 51, 50 } }, { 1, 2, { 1, 1 } }, { 2, 3, { 1, 1, 1 } }, { 10, 3, { 4, 4, 2 } } })
    {
        Made<vimor::MultiPassBlurAlgorithm> twoPass ("MultiPassBlurAlgorithm");
        ASSERT_NE (twoPass.object, nullptr);
        // A new multi-pass algorithm already has two passes, so this adds one only in the cases
        // with three.
        while (twoPass->passes.size() < count)
            twoPass->passes.append (qel::findClassByName ("DirectionalBlurAlgorithm")->createObject (nullptr), true);
        twoPass->setBudget (budget);
        std::vector<int> given;
        for (auto* pass : twoPass->passes.getElements())
            given.push_back (dynamic_cast<vimor::BlurAlgorithm*> (pass)->budget.getValue());
        EXPECT_EQ (given, expected) << budget;
    }
}

TEST_F (Blur, InactivePassesTakeNeitherBudgetNorLookUps)
{
    Made<vimor::MultiPassBlurAlgorithm> twoPass ("MultiPassBlurAlgorithm");
    ASSERT_NE (twoPass.object, nullptr);
    auto* second = dynamic_cast<vimor::BlurAlgorithm*> (twoPass->passes.getElement (1));
    // The pass stays in the list but no longer counts: the first one then gets all 10 look-ups
    // instead of 5.
    second->setActivation (qel::ActivationState::inactive);
    twoPass->setBudget (10);
    EXPECT_EQ (dynamic_cast<vimor::BlurAlgorithm*> (twoPass->passes.getElement (0))->budget.getValue(), 10);
    vimor::BlurRequest request;
    request.radius = 2.0;
    // At radius 2 one line needs ceil (4) + 1 = 5 look-ups; counting the inactive pass as well
    // would give 10.
    EXPECT_EQ (twoPass->computePerfectBudget (request), 5u);
}

TEST_F (Blur, AutomaticDownSamplingTakesHalfTheAlgorithmsSpacing)
{
    Made<vimor::BlurV8LayerModifier> blur ("BlurV8LayerModifier");
    ASSERT_NE (blur.object, nullptr);
    blur->shape.setValue (vimor::BlurShape::custom);
    auto* spacing = dynamic_cast<TestSpacingBlurAlgorithm*> (qel::findClassByName ("TestSpacingBlurAlgorithm")->createObject (nullptr));
    blur->algorithm.set (spacing, true);

    // A spacing of 8 by 2, halved, allows a reduction of 4 by 1: the width goes from 1920 to 480
    // and the height stays at 1080.
    const auto size = blur->computeWorkingResolution (blur->quality.downSampling, { 1920.0, 1080.0 });
    EXPECT_EQ (size, glm::ivec2 (480, 1080));
    // The setting holds powers of two, not factors: 2 stands for a division by 4 and 0 for none.
    // The call also writes these values back, and link must be off since the two axes differ.
    EXPECT_EQ (blur->quality.downSampling->width.getValue(), 2);
    EXPECT_EQ (blur->quality.downSampling->height.getValue(), 0);
    EXPECT_FALSE (blur->quality.downSampling->link.getValue());

    // Spacings of 0 or not finite count as no reduction; the level stops at 1/64.
    for (auto [odd, expectedWidth] : std::initializer_list<std::pair<glm::vec2, int>> {
             { { 0.0f, 0.0f }, 1920 }, { { std::numeric_limits<float>::infinity(), std::nanf ("") }, 1920 }, { { 1e9f, 1.0f }, 30 } })
    {
        // Half of 1e9 is far beyond the limit, so the width ends at 1920 / 64 = 30. The height
        // stays at 1080 in all three cases, which shows that each axis is worked out alone and
        // that infinity and NaN never reach the size.
        spacing->spacing = odd;
        EXPECT_EQ (blur->computeWorkingResolution (blur->quality.downSampling, { 1920.0, 1080.0 }), glm::ivec2 (expectedWidth, 1080)) << odd.x;
    }

    spacing->spacing = { 8.0f, 2.0f };
    // When the mask drives the radius, the full resolution is kept, even though the same spacing
    // would otherwise cut the width to a quarter.
    blur->style.maskInterpretation.setValue (vimor::BlurMaskInterpretation::radius);
    EXPECT_EQ (blur->computeWorkingResolution (blur->quality.downSampling, { 1920.0, 1080.0 }), glm::ivec2 (1920, 1080));

    // Back to fade first, so that the aggregator alone can be the cause of the full resolution
    // that follows. The maximum aggregator rules out automatic reduction just as the radius mask
    // does.
    blur->style.maskInterpretation.setValue (vimor::BlurMaskInterpretation::fade);
    blur->style.aggregator.set (qel::findClassByName ("MaximumColorAggregator")->createObject (nullptr), true);
    EXPECT_EQ (blur->computeWorkingResolution (blur->quality.downSampling, { 1920.0, 1080.0 }), glm::ivec2 (1920, 1080));
}

TEST_F (Blur, EveryShapeInstallsItsPreset)
{
    Made<vimor::BlurV8LayerModifier> blur ("BlurV8LayerModifier");
    ASSERT_NE (blur.object, nullptr);
    using S = vimor::BlurShape;

    blur->shape.setValue (S::star8Branches);
    auto* star = dynamic_cast<vimor::FastCombineBlurAlgorithm*> (blur->getAlgorithm());
    ASSERT_NE (star, nullptr);
    std::vector<long> degrees;
    for (auto* element : star->passes.getElements())
    {
        auto* pass = dynamic_cast<vimor::DirectionalBlurAlgorithm*> (element);
        ASSERT_NE (pass, nullptr);
        EXPECT_EQ (pass->shape.get()->getClass()->getName(), "BoxFunctionShape");
        degrees.push_back (std::lround (pass->direction.getValue() * 180.0 / juce::MathConstants<double>::pi));
    }
    // Four lines through the pixel make eight branches, since each runs both ways. The order of
    // the passes is part of the check.
    EXPECT_EQ (degrees, (std::vector<long> { 0, 90, 45, 135 }));
    blur->shape.setValue (S::custom);
    EXPECT_EQ (blur->getAlgorithm(), star);

    blur->shape.setValue (S::spin);
    auto* spin = dynamic_cast<vimor::RadialBlurAlgorithm*> (blur->getAlgorithm());
    ASSERT_NE (spin, nullptr);
    // Spin and zoom install the same class and differ only by this angle: a quarter turn for spin,
    // 0 for zoom.
    EXPECT_DOUBLE_EQ (spin->angle.getValue(), juce::MathConstants<double>::halfPi);
    blur->shape.setValue (S::zoom);
    ASSERT_NE (dynamic_cast<vimor::RadialBlurAlgorithm*> (blur->getAlgorithm()), nullptr);
    EXPECT_EQ (dynamic_cast<vimor::RadialBlurAlgorithm*> (blur->getAlgorithm())->angle.getValue(), 0.0);
    EXPECT_EQ (blur->getDefaultLabel(), "Zoom Blur");

    // Three sides, each two half-scale box lines ahead of the pixel without it.
    blur->shape.setValue (S::hexagonal);
    auto* hexagonal = dynamic_cast<vimor::CombineBlurAlgorithm*> (blur->getAlgorithm());
    ASSERT_NE (hexagonal, nullptr);
    ASSERT_EQ (hexagonal->passes.size(), 3);
    // The directions of the three sides are joined into one list, two for each side: 0 and 120, 0
    // and -120, -120 and 120. A side that is no composite would add nothing and make the list too
    // short.
    std::vector<long> sides;
    for (auto* element : hexagonal->passes.getElements())
        for (auto degree : passDirections (dynamic_cast<vimor::BlurAlgorithm*> (element)))
            sides.push_back (degree);
    EXPECT_EQ (sides, (std::vector<long> { 0, 120, 0, -120, -120, 120 }));
    auto* side = dynamic_cast<vimor::DirectionalBlurAlgorithm*> (dynamic_cast<vimor::CompositeBlurAlgorithm*> (hexagonal->passes.getElement (0))->passes.getElement (0));
    ASSERT_NE (side, nullptr);
    // Centering of -1 puts the line ahead of the pixel. Leaving out the input pixel and halving
    // the scale complete the half line; only the first line of the first side is examined for
    // these values.
    EXPECT_EQ (side->centering.getValue(), -1.0);
    EXPECT_TRUE (side->excludeInputPixel.getValue());
    EXPECT_EQ (side->scale.getValue(), 0.5);

    for (auto [shape, kind] : std::initializer_list<std::pair<S::Value, vimor::RandomBlurAlgorithmShape::Value>> {
             { S::randomBox, vimor::RandomBlurAlgorithmShape::box }, { S::randomCircle, vimor::RandomBlurAlgorithmShape::circle }, { S::randomTriangle, vimor::RandomBlurAlgorithmShape::triangle } })
    {
        // The three random presets share one algorithm class, so the kind held in its shape is
        // what tells them apart.
        blur->shape.setValue (shape);
        auto* random = dynamic_cast<vimor::RandomBlurAlgorithm*> (blur->getAlgorithm());
        ASSERT_NE (random, nullptr) << shape;
        EXPECT_EQ (random->shape.get(), kind);
    }

    // The diffuse preset alone takes free steps, unlike a new diffuse algorithm.
    blur->shape.setValue (S::diffuse);
    auto* diffuse = dynamic_cast<vimor::DiffuseBlurAlgorithm*> (blur->getAlgorithm());
    ASSERT_NE (diffuse, nullptr);
    EXPECT_FALSE (diffuse->constantStep.getValue());
    Made<vimor::DiffuseBlurAlgorithm> fresh ("DiffuseBlurAlgorithm");
    EXPECT_TRUE (fresh->constantStep.getValue());

    blur->shape.setValue (S::circle);
    auto* circle = dynamic_cast<vimor::CircleBlurAlgorithm*> (blur->getAlgorithm());
    ASSERT_NE (circle, nullptr);
    EXPECT_EQ (circle->shape.get()->getClass()->getName(), "BoxFunctionShape");
    // This is the golden angle, about 2.4 radians or 137.5 degrees. Turning by it from one look-up
    // to the next spreads points evenly over a disc without lining them up in spokes.
    EXPECT_NEAR (circle->angle.getValue(), juce::MathConstants<double>::pi * (3.0 - std::sqrt (5.0)), 1e-8);
    blur->shape.setValue (S::ring);
    auto* ring = dynamic_cast<vimor::RingBlurAlgorithm*> (blur->getAlgorithm());
    ASSERT_NE (ring, nullptr);
    EXPECT_EQ (ring->shape.get()->getClass()->getName(), "BoxFunctionShape");
}

TEST_F (Blur, SamplingPatternsBudgetAndSpaceTheirLookUps)
{
    vimor::BlurRequest request;
    Made<vimor::RingBlurAlgorithm> ring ("RingBlurAlgorithm");
    Made<vimor::CircleBlurAlgorithm> circle ("CircleBlurAlgorithm");
    Made<vimor::RandomBlurAlgorithm> random ("RandomBlurAlgorithm");
    Made<vimor::DiffuseBlurAlgorithm> diffuse ("DiffuseBlurAlgorithm");
    Made<vimor::RadialBlurAlgorithm> radial ("RadialBlurAlgorithm");
    ASSERT_NE (diffuse.object, nullptr);
    // The values fit these rules. Ring: ceil (2 * pi * radius) + 1, at least 3, so radius 2 gives
    // 13 + 1 = 14. Circle: the area of a disc half a pixel wider, so radius 2 gives ceil (pi * 2.5
    // * 2.5) = ceil (19.63) = 20. Diffuse: about twice the radius, at least 1, so 7.2 gives 14.
    for (auto [radius, ringBudget, circleBudget, diffuseBudget] : std::initializer_list<std::tuple<double, std::uint64_t, std::uint64_t, std::uint64_t>> {
             { 0.0, 3, 1, 1 }, { 0.3, 3, 3, 1 }, { 2.0, 14, 20, 4 }, { 7.2, 47, 187, 14 } })
    {
        request.radius = radius;
        EXPECT_EQ (ring->computePerfectBudget (request), ringBudget) << radius;
        EXPECT_EQ (circle->computePerfectBudget (request), circleBudget) << radius;
        EXPECT_EQ (diffuse->computePerfectBudget (request), diffuseBudget) << radius;
        // Random look-ups have no perfect number, so the answer is 0 at every radius tried, which
        // makes the modifier fall back on its own rule, the radius rounded up.
        EXPECT_EQ (random->computePerfectBudget (request), 0u) << radius;
        EXPECT_EQ (radial->computePerfectBudget (request), (std::uint64_t) std::ceil (2.0 * radius) + 1) << radius;
    }

    // The random footprint: one pixel without smoothing, the budget's share of the square with it.
    random->radius.setValue (10.0);
    // The down-sampling is derived from the radius and the budget the algorithm holds, so both are
    // set before it is asked for.
    random->setBudget (100);
    EXPECT_EQ (random->getMaximumDownSampling(), glm::vec2 (1.0f, 1.0f));
    random->smoothing.setValue (1.0);
    // The square around the pixel is 20 by 20, and 400 / 100 look-ups = 4.
    EXPECT_EQ (random->getMaximumDownSampling(), glm::vec2 (4.0f, 4.0f));
    circle->radius.setValue (10.0);
    circle->setBudget (100);
    // Each look-up stands for an equal part of the disc, pi * 10 * 10 / 100 = 3.14 square pixels,
    // and the spacing is the side of a square of that area, about 1.77.
    EXPECT_NEAR (circle->getMaximumDownSampling().x, 10.0 * std::sqrt (juce::MathConstants<double>::pi / 100.0), 1e-6);

    // Allowing a smaller input is a separate matter from allowing a smaller output: random has
    // just reported a down-sampling of 4, yet it refuses a reduced output.
    EXPECT_FALSE (random->supportsDownSampledOutput());
    EXPECT_FALSE (diffuse->supportsDownSampledOutput());
    EXPECT_TRUE (circle->supportsDownSampledOutput());
    EXPECT_TRUE (ring->supportsDownSampledOutput());
}

TEST_F (Blur, CombinesTakeTheSmallestDownSamplingAndShareTheirBudget)
{
    Made<vimor::CombineBlurAlgorithm> combined ("CombineBlurAlgorithm");
    Made<vimor::FastCombineBlurAlgorithm> fast ("FastCombineBlurAlgorithm");
    ASSERT_NE (fast.object, nullptr);
    // With no pass to set a limit, the smallest value over the passes falls back on the upper
    // bound of 64, the same factor at which the working resolution stops.
    EXPECT_EQ (fast->getMaximumDownSampling(), glm::vec2 (64.0f, 64.0f));
    combined->passes.assign (std::vector<qel::Object*> {}, true);
    EXPECT_EQ (combined->getMaximumDownSampling(), glm::vec2 (64.0f, 64.0f));

    // One horizontal and one vertical line, so that each axis is limited by a different pass.
    for (auto degrees : { 0.0, 90.0 })
    {
        auto* line = dynamic_cast<vimor::DirectionalBlurAlgorithm*> (qel::findClassByName ("DirectionalBlurAlgorithm")->createObject (nullptr));
        line->direction.setValue (degrees * juce::MathConstants<double>::pi / 180.0);
        line->radius.setValue (10.0);
        fast->passes.append (line, true);
    }
    // Sharing comes first because the spacing of each line follows from the budget it was given:
    // 10 over two passes leaves 5 for each, and 21 / 5 = 4.2. The smallest value is then taken
    // separately for x and y.
    fast->setBudget (10);
    auto* horizontal = dynamic_cast<vimor::BlurAlgorithm*> (fast->passes.getElement (0));
    EXPECT_EQ (horizontal->budget.getValue(), 5);
    // Look-ups 4.2 apart along x for the first, along y for the second: 1 across each.
    EXPECT_NEAR (fast->getMaximumDownSampling().x, 1.0f, 1e-5f);
    EXPECT_NEAR (fast->getMaximumDownSampling().y, 1.0f, 1e-5f);
    vimor::BlurRequest request;
    request.radius = 10.0;
    EXPECT_EQ (fast->computePerfectBudget (request), 42u);
    horizontal->setActivation (qel::ActivationState::inactive);
    // The shares are handed out by setBudget, so it is called again after the activation changed.
    // The remaining line now gets all 10, and the perfect budget falls from 42 to the 21 of a
    // single line.
    fast->setBudget (10);
    EXPECT_EQ (dynamic_cast<vimor::BlurAlgorithm*> (fast->passes.getElement (1))->budget.getValue(), 10);
    EXPECT_EQ (fast->computePerfectBudget (request), 21u);
}

TEST_F (Blur, TheFuzzSeedsHoldEveryAlgorithmAggregatorAndMaskUse)
{
    // The layer generator of each blur seed of the document fuzzer, read from the seed itself.
    std::set<juce::String> algorithms, aggregators, interpretations;
    int modifiers = 0;
    for (const char* name : { "blur-every-preset-aggregator-and-mask-use", "blur-every-algorithm-custom" })
    {
        // The path starts from this source file, climbs to the folder that holds both Modifier and
        // Shape, and goes down into the seeds. The test therefore needs the source tree where it
        // runs.
        const auto seed = juce::File (__FILE__).getParentDirectory().getParentDirectory().getSiblingFile ("Shape").getChildFile ("Fuzz2dLayersDocumentSeeds").getChildFile (name).loadFileAsString();
        // The seed is a whole document, while the loader here wants only the body of the layer
        // generator. The text is cut after the class name, and the last three characters, which
        // close what surrounds the generator, are dropped. A file that cannot be read gives an
        // empty text and stops at the next check.
        const auto text = seed.fromFirstOccurrenceOf ("'UniformLayerGenerator ", false, false).dropLastCharacters (3);
        ASSERT_TRUE (text.startsWith ("{modifiers")) << name;
        Made<vimor::LayerGenerator> generator ("UniformLayerGenerator");
        ASSERT_NE (generator.object, nullptr);
        juce::String errors;
        EXPECT_TRUE (vimortest::loadText (*generator, text, errors)) << name << errors;
        EXPECT_TRUE (errors.isEmpty()) << name << errors;
        for (auto* element : generator->modifiers.getElements())
        {
            auto* blur = dynamic_cast<vimor::BlurV8LayerModifier*> (element);
            ASSERT_NE (blur, nullptr) << name;
            ++modifiers;
            // Written as a std::function with its type spelled out because it calls itself, which
            // a plain auto lambda cannot do by name. It walks down into nested passes, so an
            // algorithm used only inside a composite counts as well.
            const std::function<void (qel::Object*)> collect = [&] (qel::Object* algorithm) {
                if (algorithm == nullptr)
                    return;
                algorithms.insert (algorithm->getClass()->getName());
                // The passes are found by variable name and not by class, so any algorithm with
                // such a list is entered. One without it ends the descent, as a cast of null gives
                // null.
                if (auto* list = dynamic_cast<qel::ObjectOwnedVector*> (algorithm->getVariableByName ("passes")))
                    for (auto* pass : list->getElements())
                        collect (pass);
            };
            collect (blur->getAlgorithm());
            ASSERT_NE (blur->style.getAggregator(), nullptr) << name;
            aggregators.insert (blur->style.getAggregator()->getClass()->getName());
            interpretations.insert (juce::String ((int) blur->style.maskInterpretation.get()));
        }
    }
    // The total over both seeds. Checked on its own because the sets drop duplicates and would not
    // show that a modifier was lost.
    EXPECT_EQ (modifiers, 25);
    // Six is the number of aggregators in the library apart from the base ColorAggregator, so each
    // of them has to occur in a seed.
    EXPECT_EQ (aggregators.size(), 6u);
    EXPECT_EQ (interpretations.size(), 3u);
    // The sprite algorithm is not in this list; it has a seed of its own, loaded by the next test.
    // A set holds a name once at most, so a count of 1 simply means present.
    for (const char* name : { "DirectionalBlurAlgorithm", "RadialBlurAlgorithm", "MapBlurAlgorithm", "RingBlurAlgorithm", "CircleBlurAlgorithm", "RandomBlurAlgorithm",
                              "DiffuseBlurAlgorithm", "FastCombineBlurAlgorithm", "MultiPassBlurAlgorithm", "CombineBlurAlgorithm" })
        EXPECT_EQ (algorithms.count (name), 1u) << name;
}

TEST_F (Blur, TheSpriteSeedLoadsItsSpritesAndAnEmptyOne)
{
    const auto seed = juce::File (__FILE__).getParentDirectory().getParentDirectory().getSiblingFile ("Shape").getChildFile ("Fuzz2dLayersDocumentSeeds").getChildFile ("blur-sprite").loadFileAsString();
    const auto text = seed.fromFirstOccurrenceOf ("'UniformLayerGenerator ", false, false).dropLastCharacters (3);
    ASSERT_TRUE (text.startsWith ("{modifiers"));
    Made<vimor::LayerGenerator> generator ("UniformLayerGenerator");
    ASSERT_NE (generator.object, nullptr);
    juce::String errors;
    EXPECT_TRUE (vimortest::loadText (*generator, text, errors)) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    juce::StringArray sprites;
    for (auto* element : generator->modifiers.getElements())
    {
        auto* blur = dynamic_cast<vimor::BlurV8LayerModifier*> (element);
        ASSERT_NE (blur, nullptr);
        auto* sprite = dynamic_cast<vimor::SpriteBlurAlgorithm*> (blur->getAlgorithm());
        ASSERT_NE (sprite, nullptr);
        // An absent sprite is recorded by a word of its own, which keeps the list as long as the
        // modifiers and lets the order show where the empty one sits.
        sprites.add (sprite->sprite.get() != nullptr ? sprite->sprite.get()->getClass()->getName() : juce::String ("none"));
    }
    EXPECT_EQ (sprites, juce::StringArray ({ "UniformLayerGenerator", "ReferencedImageLayerGenerator", "none", "ReferencedImageLayerGenerator" }));
}

TEST_F (Blur, ADirectionalPassSpacingFollowsBudgetAndDirection)
{
    Made<vimor::DirectionalBlurAlgorithm> line ("DirectionalBlurAlgorithm");
    ASSERT_NE (line.object, nullptr);
    line->radius.setValue (10.0);
    line->setBudget (5);
    // The line covers 2 * 10 + 1 = 21 pixels with 5 look-ups, so they are 21 / 5 = 4.2 apart along
    // x. Across the line nothing is skipped, so y stays at 1.
    EXPECT_NEAR (line->getMaximumDownSampling().x, 4.2f, 1e-5f);
    EXPECT_NEAR (line->getMaximumDownSampling().y, 1.0f, 1e-5f);
    // Without smoothed look-ups a reduced input is not allowed at all, whatever the budget, so x
    // falls back from 4.2 to 1.
    line->smoothedLookUps.setValue (false);
    EXPECT_EQ (line->getMaximumDownSampling(), glm::vec2 (1.0f, 1.0f));
}

TEST_F (Blur, ABarePixelTypeLoadsAsAnEnabledOption)
{
    qel::ExecutionContext context;
    Made<vimor::BlurQualityParameters> quality ("BlurQualityParameters");
    ASSERT_NE (quality.object, nullptr);
    // The option is written as a plain value, with neither an enabled flag nor a table around it.
    // Giving a value this way has to switch the option on.
    qel::StateTextReader reader ("{pixelType=\"hdr32Bits\"}", "test", context);
    auto state = reader.readValue (true);
    ASSERT_NE (state, nullptr);
    EXPECT_TRUE (qel::loadObjectFromState (*quality, context, state, 0));
    EXPECT_TRUE (quality->pixelType.isEnabled());
    EXPECT_EQ (quality->pixelType->get(), graphics::PixelType::hdr32Bits);

    Made<vimor::BlurQualityParameters> option ("BlurQualityParameters");
    // In the full form the flag is taken as written. The value is loaded even though the option is
    // off, so it is still there when the option is turned on later.
    qel::StateTextReader optionReader ("{pixelType={enabled=False, value=\"hdr16Bits\"}}", "test", context);
    EXPECT_TRUE (qel::loadObjectFromState (*option, context, optionReader.readValue (true), 0));
    EXPECT_FALSE (option->pixelType.isEnabled());
    EXPECT_EQ (option->pixelType->get(), graphics::PixelType::hdr16Bits);
}

TEST_F (Blur, ConversionsCarryPassesOrTheSharedValues)
{
    Made<vimor::DirectionalBlurAlgorithm> line ("DirectionalBlurAlgorithm");
    Made<vimor::MultiPassBlurAlgorithm> twoPass ("MultiPassBlurAlgorithm");
    Made<vimor::DirectionalBlurAlgorithm> other ("DirectionalBlurAlgorithm");
    ASSERT_NE (line.object, nullptr);
    line->direction.setValue (0.5);
    line->color.setRGBA (1.0, 0.5, 0.25, 1.0);
    ASSERT_TRUE (line->canConvertTo (*twoPass));
    line->convertTo (*twoPass);
    // The conversion replaces the two passes the target began with, rather than adding the line to
    // them.
    ASSERT_EQ (twoPass->passes.size(), 1);
    auto* copied = dynamic_cast<vimor::DirectionalBlurAlgorithm*> (twoPass->passes.getElement (0));
    ASSERT_NE (copied, nullptr);
    EXPECT_EQ (copied->direction.getValue(), 0.5);

    // Between two algorithms of the same class the values are copied straight across, the
    // direction included.
    line->convertTo (*other);
    EXPECT_EQ (other->direction.getValue(), 0.5);
    EXPECT_EQ (other->color.getGreen(), 0.5);

    // A radial into a ring keeps only what every pass has.
    Made<vimor::RadialBlurAlgorithm> radial ("RadialBlurAlgorithm");
    Made<vimor::RingBlurAlgorithm> ring ("RingBlurAlgorithm");
    ASSERT_NE (ring.object, nullptr);
    radial->color.setRGBA (0.5, 0.25, 1.0, 1.0);
    // Set to false, which differs from a new algorithm, so that the check on the ring proves a
    // copy and not a default.
    radial->smoothedLookUps.setValue (false);
    radial->angle.setValue (1.0);
    ASSERT_TRUE (radial->canConvertTo (*ring));
    radial->convertTo (*ring);
    EXPECT_EQ (ring->color.getRed(), 0.5);
    EXPECT_FALSE (ring->smoothedLookUps.getValue());
    EXPECT_EQ (ring->shape.get()->getClass()->getName(), "BoxFunctionShape");

    // A fast combine takes the pass algorithms of a multi-pass one, not its composites.
    twoPass->passes.append (qel::findClassByName ("MultiPassBlurAlgorithm")->createObject (nullptr), true);
    // The list is now a line, a multi-pass and a circle. The composite in the middle is dropped by
    // the conversion, and the two others keep their order, as positions 0 and 1 show.
    twoPass->passes.append (qel::findClassByName ("CircleBlurAlgorithm")->createObject (nullptr), true);
    Made<vimor::FastCombineBlurAlgorithm> fast ("FastCombineBlurAlgorithm");
    ASSERT_NE (fast.object, nullptr);
    twoPass->convertTo (*fast);
    ASSERT_EQ (fast->passes.size(), 2);
    EXPECT_NE (dynamic_cast<vimor::DirectionalBlurAlgorithm*> (fast->passes.getElement (0)), nullptr);
    EXPECT_NE (dynamic_cast<vimor::CircleBlurAlgorithm*> (fast->passes.getElement (1)), nullptr);
}

} // namespace blurTest

namespace blurRegistrySweepTest
{
using blurTestSupport::BlurSuite;

using BlurRegistrySweep = BlurSuite;

TEST_F (BlurRegistrySweep, EveryConcreteClassInstantiatesAndSurvivesTextAndBinary)
{
    auto* blur = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Blur");
    ASSERT_NE (blur, nullptr);
    // A copy of the library's own classes, to which those of its direct children are added; the
    // walk goes one level down and no further.
    std::vector<qel::Class*> classes = blur->getClasses();
    for (auto* child : blur->getChildLibraries())
        for (auto* cls : child->getClasses())
            classes.push_back (cls);
    int swept = 0;
    swept += testSupport::sweepClasses (classes);
    // An exact count, so a class that is added to or lost from these libraries fails the test
    // until the number is brought up to date. It also catches a sweep that silently skips classes.
    EXPECT_EQ (swept, 69);
}
} // namespace blurRegistrySweepTest
