// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Timelines with the plugin's shapes and functions: fades and time shapes through its shapes, and
// its function kinds turned into keyframes when a timeline is copied under blocks.
#include "../ToolTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Libraries/VimorSDK/Tool/Animation/ElementTrack.h"
#include "Libraries/VimorSDK/Tool/Animation/Footage.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"
#include "Plugins/Standard/Tool/Function/Shape/BasicFunctionShapes.h"
#include "Plugins/Standard/Tool/Function/Shape/EasingFunctionShapes.h"

#include <vector>

namespace timelineFunctionsTest
{
using TimelineFunctions = toolTestSupport::PluginSuite;
using vimortest::Made;

/** A context whose user answers every question with its first answer; it keeps the errors. */
class CopyingContext : public qel::ExecutionContext
{
public:
    bool ask (const juce::String&, bool& canceled, const juce::String&, const juce::String&, const juce::String&) override
    {
        canceled = false;
        return true;
    }
    void error (const juce::String& text) override { errors.add (text); }

    juce::StringArray errors;
};

/** The positions and scalar values of a keyframe function's keys, in order. */
std::vector<std::pair<double, double>> keysOf (vimor::KeyframeFunction& keys)
{
    std::vector<std::pair<double, double>> found;
    for (int i = 0; i < keys.getNumKeys(); ++i)
    {
        const double x = keys.getSortedKey (i)->getPositionValue();
        double y = 0.0;
        EXPECT_TRUE (keys.evaluateScalar (x, y));
        found.emplace_back (x, y);
    }
    return found;
}

TEST_F (TimelineFunctions, FadesAndTimeShapesRunThroughThePluginsShapesAndSaveByName)
{
    Made<vimor::Footage> footage ("Footage");
    // The default shapes are the plugin's linear ramps, not a stand-in.
    ASSERT_NE (dynamic_cast<vimor::LinearRampFunctionShape*> (footage->intensity.fadeIn->shape.get()), nullptr);
    ASSERT_NE (dynamic_cast<vimor::LinearRampFunctionShape*> (footage->position.shape.get()), nullptr);

    auto& intensity = footage->intensity;
    intensity.minimum.setValue (0.2, true);
    intensity.maximum.setValue (0.8, true);
    intensity.fadeIn.enabled.setValue (true, true);
    intensity.fadeIn->length.setValue (1.0, true);
    EXPECT_NEAR (intensity.computeIntensity (0.5, 4.0), 0.5, 1e-12);

    // A quadratic ease-in fade: a quarter of the way up at half the fade.
    auto* quad = qel::findClassByName ("QuadFunctionShape")->createObject (nullptr);
    ASSERT_NE (dynamic_cast<vimor::QuadFunctionShape*> (quad), nullptr);
    static_cast<vimor::EasingFunctionShape*> (quad)->easeOut.setValue (false, true);
    intensity.fadeIn->shape.set (static_cast<vimor::FunctionShape*> (quad), true);
    EXPECT_NEAR (intensity.computeIntensity (0.5, 4.0), 0.2 + 0.6 * 0.25, 1e-12);
    EXPECT_NEAR (intensity.computeIntensity (1.0, 4.0), 0.8, 1e-12);

    // The same shape on the time: phase 0.5 of the window [2, 6] plays at 2 + 4 × 0.25.
    auto& position = footage->position;
    position.out.enabled.setValue (true, true);
    position.out->setValue (6.0, true);
    position.in.enabled.setValue (true, true);
    position.in->setValue (2.0, true);
    position.shape.set (static_cast<vimor::FunctionShape*> (quad->clone (nullptr)), true);
    EXPECT_DOUBLE_EQ (position.computeTransportPosition (2.0, 4.0), 3.0);

    // Saved by class name; loading makes the plugin's shapes again, and saves the same text.
    const auto text = qel::toText (*qel::saveObjectToState (*footage, true));
    EXPECT_TRUE (text.contains ("QuadFunctionShape")) << text;
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    vimortest::Held loaded (qel::createObjectFromState (context, qel::State::parse (context, text, "footage"), 0, nullptr));
    auto* copy = loaded.as<vimor::Footage>();
    ASSERT_NE (copy, nullptr) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_NE (dynamic_cast<vimor::QuadFunctionShape*> (copy->intensity.fadeIn->shape.get()), nullptr);
    EXPECT_NEAR (copy->intensity.computeIntensity (0.5, 4.0), 0.35, 1e-12);
    EXPECT_DOUBLE_EQ (copy->position.computeTransportPosition (2.0, 4.0), 3.0);
    EXPECT_EQ (qel::toText (*qel::saveObjectToState (*copy, true)), text);
}

TEST_F (TimelineFunctions, CopyUnderBlocksTurnsThePluginsFunctionKindsIntoKeyframes)
{
    Made<animationTestSupport::IntensityElement> element ("IntensityElement");
    Made<vimor::TimelineCue> source ("TimelineCue");
    Made<vimor::TimelineCue> target ("TimelineCue");

    // The target plays the source on [10, 14), once through its first 4 s.
    auto& block = *static_cast<vimor::ElementTrackBlock*> (qel::classOf<vimor::ElementTrackBlock>()->createObject (nullptr));
    block.position.setValue (10.0, false);
    block.autoLength.setValue (false, false);
    block.length.setValue (4.0, false);
    block.footage.position.out.enabled.setValue (true, false);
    block.footage.position.out->setValue (4.0, false);
    target->getOrCreateElementTrack (*source).blocks.append (&block, true);

    // A parametric ramp of reals from 0.25 to 0.75 over 4 s drives the element's percentage: its
    // converter makes percentage keyframes of it.
    auto* ramp = static_cast<vimor::ParametricScalarFunction*> (qel::findClassByName ("ParametricScalarFunction({input=Seconds,output=Real})")->createObject (nullptr));
    vimor::numberComponents::setReal (ramp->parameters.period, 4.0, true);
    vimor::numberComponents::setReal (ramp->parameters.minimum, 0.25, true);
    vimor::numberComponents::setReal (ramp->parameters.maximum, 0.75, true);
    ASSERT_NE (source->getOrCreateParameterTrack (element->intensity, ramp), nullptr);
    // The target holds a constant for the same percentage: it becomes keyframes too.
    auto* constant = static_cast<vimor::ConstantFunction*> (qel::findClassByName ("ConstantFunction({input=Seconds,output=Percentage})")->createObject (nullptr));
    vimor::numberComponents::setReal (constant->value, 0.5, true);
    ASSERT_NE (target->getOrCreateParameterTrack (element->intensity, constant), nullptr);

    CopyingContext copy;
    EXPECT_TRUE (source->convertToTimelineTracks (copy, *target));
    EXPECT_TRUE (copy.errors.isEmpty()) << copy.errors.joinIntoString ("\n");
    auto* keys = dynamic_cast<vimor::KeyframeFunction*> (target->findParameterTrack (&element->intensity)->function.get());
    ASSERT_NE (keys, nullptr);
    EXPECT_EQ (keys->getClassName(), qel::findClassByName ("KeyframeFunction({input = Seconds, output = Percentage })")->getName());
    const std::vector<std::pair<double, double>> expected { { 0.0, 0.5 }, { 10.0, 0.25 }, { 14.0, 0.75 } };
    EXPECT_EQ (keysOf (*keys), expected);

    // A constant in the source converts the same way: one key at the block's start.
    auto* level = static_cast<vimor::ConstantFunction*> (qel::findClassByName ("ConstantFunction({input=Seconds,output=Percentage})")->createObject (nullptr));
    vimor::numberComponents::setReal (level->value, 0.4, true);
    source->getOrCreateParameterTrack (element->intensity, level);
    CopyingContext again;
    EXPECT_TRUE (source->convertToTimelineTracks (again, *target));
    EXPECT_TRUE (again.errors.isEmpty()) << again.errors.joinIntoString ("\n");
    EXPECT_EQ (target->findParameterTrack (&element->intensity)->function.get(), keys);
    EXPECT_EQ (keys->getNumKeys(), 4);
    double y = 0.0;
    ASSERT_TRUE (keys->evaluateScalar (keys->getSortedKey (2)->getPositionValue(), y));
    EXPECT_EQ (keys->getSortedKey (1)->getPositionValue(), 10.0);
    EXPECT_NEAR (y, 0.4, 1e-12);
}

} // namespace timelineFunctionsTest
