// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The blur modifier's classes without rendering: presets, labels, validity, budgets, the working
// resolution and loading.
#include "BlurTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/StateTextReader.h"

namespace blurTest
{
using namespace blurTestSupport;
using modifierTestSupport::Made;
using modifierTestSupport::TestCanvas;

class Blur : public BlurSuite
{
protected:
    static void SetUpTestSuite()
    {
        BlurSuite::SetUpTestSuite();
        ensureBlurTestClasses();
    }
};

/** The directions of the passes of a composite, in degrees. */
std::vector<long> passDirections (vimor::BlurAlgorithm* algorithm)
{
    std::vector<long> degrees;
    auto* composite = dynamic_cast<vimor::CompositeBlurAlgorithm*> (algorithm);
    if (composite == nullptr)
        return degrees;
    for (auto* element : composite->passes.getElements())
        if (auto* pass = dynamic_cast<vimor::DirectionalBlurAlgorithm*> (element))
            degrees.push_back (std::lround (pass->direction.getValue() * 180.0 / juce::MathConstants<double>::pi));
    return degrees;
}

TEST_F (Blur, TheLibraryHoldsItsChildrenAndClassesInOrder)
{
    auto* blur = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Blur");
    ASSERT_NE (blur, nullptr);
    juce::StringArray children;
    for (auto* child : blur->getChildLibraries())
        children.add (child->getName());
    EXPECT_EQ (children, juce::StringArray ({ "Legacy", "Aggregator", "Algorithm" }));
    EXPECT_EQ (_2dLayersTestSupport::classNamesUnder (*blur->findChildLibrary ("Aggregator"), true),
               juce::StringArray ({ "ColorAggregator*", "MinimumColorAggregator", "MaximumColorAggregator", "AverageColorAggregator", "GammaColorAggregator",
                                    "HighlightsColorAggregator", "AlphaChokerColorAggregator" }));
    auto names = _2dLayersTestSupport::classNamesUnder (*blur, true);
    for (const char* name : { "BlurMaskInterpretation", "BlurV8InitialTexture", "BlurV8FinalTexture", "BlurShape", "BlurQualityBudget", "BlurQualityParameters",
                              "BlurStyleParameters", "BlurV8LayerModifier", "DirectionalBlurAlgorithm", "MultiPassBlurAlgorithm", "BlurAlgorithm*" })
        EXPECT_TRUE (names.contains (name)) << name;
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
    for (auto* element : dynamic_cast<vimor::CompositeBlurAlgorithm*> (algorithm)->passes.getElements())
    {
        auto* pass = dynamic_cast<vimor::DirectionalBlurAlgorithm*> (element);
        ASSERT_NE (pass, nullptr);
        ASSERT_NE (pass->shape.get(), nullptr);
        EXPECT_EQ (pass->shape.get()->getClass()->getName(), "GaussFunctionShape");
    }
    ASSERT_NE (blur->style.getAggregator(), nullptr);
    EXPECT_EQ (blur->style.getAggregator()->getClass()->getName(), "AverageColorAggregator");
    EXPECT_EQ (blur->quality.budget.lookups.getValue(), 20);
    EXPECT_FALSE (blur->quality.downSampling.isEnabled());
    EXPECT_EQ (blur->horizontalWrapMode.get(), graphics::TextureWrapMode::mirroredRepeat);
}

TEST_F (Blur, ShapesInstallTheirPresetsAndCustomKeepsTheAlgorithm)
{
    Made<vimor::BlurV8LayerModifier> blur ("BlurV8LayerModifier");
    ASSERT_NE (blur.object, nullptr);
    blur->shape.setValue (vimor::BlurShape::box);
    EXPECT_EQ (passDirections (blur->getAlgorithm()), (std::vector<long> { 0, 90 }));
    auto* first = dynamic_cast<vimor::DirectionalBlurAlgorithm*> (dynamic_cast<vimor::CompositeBlurAlgorithm*> (blur->getAlgorithm())->passes.getElement (0));
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->shape.get()->getClass()->getName(), "BoxFunctionShape");
    EXPECT_EQ (blur->getDefaultLabel(), "Box Blur");

    auto* before = blur->getAlgorithm();
    blur->shape.setValue (vimor::BlurShape::custom);
    EXPECT_EQ (blur->getAlgorithm(), before);
    EXPECT_EQ (blur->getDefaultLabel(), "Custom Blur");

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
    void declareDependency (qel::Object* object) override { declared.push_back (object); }
    std::vector<qel::Object*> declared;
};

TEST_F (Blur, TheAlgorithmShowsOnlyForTheCustomShape)
{
    Made<vimor::BlurV8LayerModifier> blur ("BlurV8LayerModifier");
    ASSERT_NE (blur.object, nullptr);
    RecordingDeclarator declarator;
    EXPECT_FALSE (blur->isVariableVisible (&blur->algorithm, declarator));
    EXPECT_EQ (declarator.declared, (std::vector<qel::Object*> { &blur->shape }));
    blur->shape.setValue (vimor::BlurShape::custom);
    EXPECT_TRUE (blur->isVariableVisible (&blur->algorithm, declarator));
    EXPECT_TRUE (blur->isVariableVisible (&blur->radius, declarator));
}

TEST_F (Blur, ValidityNamesTheMissingAlgorithmFirstThenTheAggregator)
{
    Made<vimor::BlurV8LayerModifier> blur ("BlurV8LayerModifier");
    ASSERT_NE (blur.object, nullptr);
    TestCanvas canvas (64.0f, 48.0f);
    modifierTestSupport::TestGradientTexture input;

    blur->style.aggregator.set (nullptr, true);
    qel::SuccessStatus status;
    EXPECT_FALSE (blur->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected color aggregator");
    EXPECT_EQ (blur->modify ({ &input, nullptr, &canvas }), nullptr);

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
    blur->shape.setValue (vimor::BlurShape::custom);
    blur->algorithm.set (spacing, true);
    TestCanvas canvas (64.0f, 48.0f);
    modifierTestSupport::TestGradientTexture input;
    for (auto [radius, perfect, expected] : std::initializer_list<std::tuple<double, std::uint64_t, int>> { { 0.5, 0, 1 }, { 0.5, 7, 1 }, { 7.2, 0, 8 }, { 7.2, 16, 16 } })
    {
        spacing->perfect = perfect;
        blur->radius.setValue (radius);
        blur->modify ({ &input, nullptr, &canvas });
        EXPECT_EQ (blur->quality.budget.perfectBudget.getValue(), expected) << radius << " " << perfect;
    }
}

TEST_F (Blur, BudgetsAreSharedRoundedUpFirstAndNeverBelowOne)
{
    for (auto [budget, count, expected] : std::initializer_list<std::tuple<int, int, std::vector<int>>> {
             { 100, 2, { 50, 50 } }, { 101, 2, { 51, 50 } }, { 1, 2, { 1, 1 } }, { 2, 3, { 1, 1, 1 } }, { 10, 3, { 4, 4, 2 } } })
    {
        Made<vimor::MultiPassBlurAlgorithm> twoPass ("MultiPassBlurAlgorithm");
        ASSERT_NE (twoPass.object, nullptr);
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
    second->setActivation (qel::ActivationState::inactive);
    twoPass->setBudget (10);
    EXPECT_EQ (dynamic_cast<vimor::BlurAlgorithm*> (twoPass->passes.getElement (0))->budget.getValue(), 10);
    vimor::BlurRequest request;
    request.radius = 2.0;
    EXPECT_EQ (twoPass->computePerfectBudget (request), 5u);
}

TEST_F (Blur, AutomaticDownSamplingTakesHalfTheAlgorithmsSpacing)
{
    Made<vimor::BlurV8LayerModifier> blur ("BlurV8LayerModifier");
    ASSERT_NE (blur.object, nullptr);
    blur->shape.setValue (vimor::BlurShape::custom);
    auto* spacing = dynamic_cast<TestSpacingBlurAlgorithm*> (qel::findClassByName ("TestSpacingBlurAlgorithm")->createObject (nullptr));
    blur->algorithm.set (spacing, true);

    const auto size = blur->computeWorkingResolution (blur->quality.downSampling, { 1920.0, 1080.0 });
    EXPECT_EQ (size, glm::ivec2 (480, 1080));
    EXPECT_EQ (blur->quality.downSampling->width.getValue(), 2);
    EXPECT_EQ (blur->quality.downSampling->height.getValue(), 0);
    EXPECT_FALSE (blur->quality.downSampling->link.getValue());

    // Spacings of 0 or not finite count as no reduction; the level stops at 1/64.
    for (auto [odd, expectedWidth] : std::initializer_list<std::pair<glm::vec2, int>> {
             { { 0.0f, 0.0f }, 1920 }, { { std::numeric_limits<float>::infinity(), std::nanf ("") }, 1920 }, { { 1e9f, 1.0f }, 30 } })
    {
        spacing->spacing = odd;
        EXPECT_EQ (blur->computeWorkingResolution (blur->quality.downSampling, { 1920.0, 1080.0 }), glm::ivec2 (expectedWidth, 1080)) << odd.x;
    }

    spacing->spacing = { 8.0f, 2.0f };
    blur->style.maskInterpretation.setValue (vimor::BlurMaskInterpretation::radius);
    EXPECT_EQ (blur->computeWorkingResolution (blur->quality.downSampling, { 1920.0, 1080.0 }), glm::ivec2 (1920, 1080));

    blur->style.maskInterpretation.setValue (vimor::BlurMaskInterpretation::fade);
    blur->style.aggregator.set (qel::findClassByName ("MaximumColorAggregator")->createObject (nullptr), true);
    EXPECT_EQ (blur->computeWorkingResolution (blur->quality.downSampling, { 1920.0, 1080.0 }), glm::ivec2 (1920, 1080));
}

TEST_F (Blur, ADirectionalPassSpacingFollowsBudgetAndDirection)
{
    Made<vimor::DirectionalBlurAlgorithm> line ("DirectionalBlurAlgorithm");
    ASSERT_NE (line.object, nullptr);
    line->radius.setValue (10.0);
    line->setBudget (5);
    EXPECT_NEAR (line->getMaximumDownSampling().x, 4.2f, 1e-5f);
    EXPECT_NEAR (line->getMaximumDownSampling().y, 1.0f, 1e-5f);
    line->smoothedLookUps.setValue (false);
    EXPECT_EQ (line->getMaximumDownSampling(), glm::vec2 (1.0f, 1.0f));
}

TEST_F (Blur, ABarePixelTypeLoadsAsAnEnabledOption)
{
    qel::ExecutionContext context;
    Made<vimor::BlurQualityParameters> quality ("BlurQualityParameters");
    ASSERT_NE (quality.object, nullptr);
    qel::StateTextReader reader ("{pixelType=\"hdr32Bits\"}", "test", context);
    auto state = reader.readValue (true);
    ASSERT_NE (state, nullptr);
    EXPECT_TRUE (qel::loadObjectFromState (*quality, context, state, 0));
    EXPECT_TRUE (quality->pixelType.isEnabled());
    EXPECT_EQ (quality->pixelType->get(), graphics::PixelType::hdr32Bits);

    Made<vimor::BlurQualityParameters> option ("BlurQualityParameters");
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
    ASSERT_EQ (twoPass->passes.size(), 1);
    auto* copied = dynamic_cast<vimor::DirectionalBlurAlgorithm*> (twoPass->passes.getElement (0));
    ASSERT_NE (copied, nullptr);
    EXPECT_EQ (copied->direction.getValue(), 0.5);

    line->convertTo (*other);
    EXPECT_EQ (other->direction.getValue(), 0.5);
    EXPECT_EQ (other->color.getGreen(), 0.5);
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
    std::vector<qel::Class*> classes = blur->getClasses();
    for (auto* child : blur->getChildLibraries())
        for (auto* cls : child->getClasses())
            classes.push_back (cls);
    int swept = 0;
    for (auto* cls : classes)
    {
        if (cls->isAbstract())
            continue;
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*object.object, false);
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        vimortest::Held copy (qel::createObjectFromState (context, fromText, 1, nullptr));
        ASSERT_NE (copy.object, nullptr) << cls->getName() << errors;
        EXPECT_EQ (qel::toText (*qel::saveObjectToState (*copy.object, false)), qel::toText (*state)) << cls->getName();
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
        ++swept;
    }
    EXPECT_EQ (swept, 17);
}
} // namespace blurRegistrySweepTest
