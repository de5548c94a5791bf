// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ParameterTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/Attachable.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Function/BufferScalarFunction.h"
#include "Plugins/Standard/Tool/Link/Modifier/SwitchingLinkModifiers.h"
#include "Plugins/Standard/Tool/Parameter/ToolParameterLibrary.h"

namespace parameterTest
{
using namespace parameterTestSupport;
using toolLinkTestSupport::FadingElement;
using toolLinkTestSupport::make;

using Parameters = ParameterFixture;

// Runs tool parameters and parameter curves through an owner object that the fixture renders frame
// by frame. Most tests build a small graph under the owner, initialize it for rendering, change a
// value, call step() for one frame and then read the target or the recorded history. Initializing
// has to come before the first step and deinitializing after the last. The suites Parameters and
// Curves are two names for one fixture, so each test starts with a fresh bank on its owner.
TEST_F (Parameters, TheLibraryRegistersItsThirteenRowsInOrder)
{
    // The lookup only searches and adds nothing, so the plugin has to be loaded by the fixture
    // before this line.
    auto* tool = toolTestSupport::findToolLibrary();
    ASSERT_NE (tool, nullptr);
    auto* library = tool->findChildLibrary ("Parameter");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (toolTestSupport::classNamesUnder (*library),
               juce::StringArray ({ "ParameterBankPreset", "ParameterBankPresets", "ParameterBankPresetSelector", "Parameter", "ParameterCurve", "MatFileContent",
                                    "MatFile", "MatFileFormat", "ReferencedMatFileParameter", "MatFileToReferencedMatFileParameter", "ParameterBank" }));
    // The plain names are abstract bases. A usable class carries its value class in parentheses,
    // as "Parameter(Real)" does, and inherits from the plain one.
    EXPECT_TRUE (qel::findClassByName ("Parameter")->isAbstract());
    EXPECT_TRUE (qel::findClassByName ("ParameterCurve")->isAbstract());

    auto* real = qel::findClassByName ("Parameter(Real)");
    ASSERT_NE (real, nullptr);
    EXPECT_FALSE (real->isAbstract());
    EXPECT_TRUE (real->inheritsFrom (qel::findClassByName ("Parameter")));
    EXPECT_EQ (real->getClassAttribute ("value", nullptr), qel::classOf<qel::Real>());
    auto* curve = qel::findClassByName ("ParameterCurve(Real)");
    ASSERT_NE (curve, nullptr);
    EXPECT_TRUE (curve->inheritsFrom (qel::findClassByName ("ParameterCurve")));
    EXPECT_EQ (qel::findClassByName ("ParameterBank")->getFriendlyName(), "Parameters");
}

// A parameter pushes its value when it has changed, not in each frame. The test tells the two
// apart by overwriting the target between frames.
TEST_F (Parameters, AValueChangeReachesTheTargetInTheSameFrameAndApplyNowPushesAgain)
{
    auto* layer = make<FadingElement>();
    owner->children.append (layer, false);
    auto* parameter = addParameter ("Percentage");
    parameter->targets.append (targetOf (layer->opacity), false);
    owner->initializeForRendering (engine, true);
    // This frame runs before a value is set. Opacity is still 1.0 afterwards, so loading alone
    // pushes nothing.
    step();
    qel::SuccessStatus status;
    EXPECT_TRUE (parameter->checkValidity (status)) << status.getMessage();

    setReal (*parameter, 0.5);
    EXPECT_EQ (layer->opacity.getValue(), 1.0); // not before the update
    step();
    EXPECT_EQ (layer->opacity.getValue(), 0.5);
    // The frame that pushes the value also clears the change flag, which is why the 0.9 written
    // next survives its frame.
    EXPECT_FALSE (parameter->isLinkChanged());

    layer->opacity.setValue (0.9);
    step();
    EXPECT_EQ (layer->opacity.getValue(), 0.9); // no change, no push
    // The trigger makes the next frame push the stored 0.5 again although the parameter itself has
    // not changed, replacing the 0.9.
    parameter->applyNow.trig();
    step();
    EXPECT_EQ (layer->opacity.getValue(), 0.5);
    owner->deinitializeForRendering();
}

// Only a change made while the owner is initialized leads to a push. The 0.25 set beforehand never
// reaches the target, which stays at 1.0, while the 0.3 set afterwards arrives one frame later.
TEST_F (Parameters, AChangeBeforeLoadingWaitsForTheNextChange)
{
    auto* layer = make<FadingElement>();
    owner->children.append (layer, false);
    auto* parameter = addParameter ("Percentage");
    parameter->targets.append (targetOf (layer->opacity), false);
    setReal (*parameter, 0.25);
    owner->initializeForRendering (engine, true);
    step();
    EXPECT_EQ (layer->opacity.getValue(), 1.0);
    setReal (*parameter, 0.3);
    step();
    // 0.3 has no exact binary form, so the comparison allows for rounding, unlike the exact checks
    // on 0.5.
    EXPECT_DOUBLE_EQ (layer->opacity.getValue(), 0.3);
    owner->deinitializeForRendering();
}

// The label is built from the active targets and, when a set-constant modifier is active, ends in
// " = " and its constant.
TEST_F (Parameters, LabelsNameTheTargetsAndTheSetConstant)
{
    auto* parameter = addParameter();
    // Without targets the label falls back to the friendly name of the value class in angle
    // brackets.
    EXPECT_EQ (parameter->getFriendlyName(), "<Disconnected " + qel::classOf<qel::Real>()->getFriendlyName() + ">");

    auto* a = make<FadingElement>();
    a->label.setValue ("A", false);
    auto* b = make<FadingElement>();
    b->label.setValue ("B", false);
    auto* c = make<FadingElement>();
    c->label.setValue ("C", false);
    for (FadingElement* e : { a, b, c })
        owner->children.append (e, false);
    auto* first = targetOf (a->opacity);
    auto* second = targetOf (b->opacity);
    auto* third = targetOf (c->opacity);
    parameter->targets.append (first, false);
    parameter->targets.append (second, false);
    // The expected names are read from the targets themselves, so the test fixes how they are
    // joined and not how each is worded.
    const auto one = first->getFriendlyName();
    const auto two = second->getFriendlyName();

    auto* set = create<vimor::SetConstantLinkModifier> ("SetConstantLinkModifier");
    set->value.set (linkTestSupport::real (3.0), false);
    parameter->modifiers.append (set, false);
    EXPECT_EQ (parameter->getDefaultLabel(), one + " and " + two + " = " + qel::Real (3.0).toString());

    // Only the last two names are joined by "and". Those before them are separated by commas, so
    // three targets read "one, two and three = 3" in form.
    parameter->targets.append (third, false);
    EXPECT_EQ (parameter->getDefaultLabel(), one + ", " + two + " and " + third->getFriendlyName() + " = " + qel::Real (3.0).toString());

    // Inactive targets and modifiers drop out of the label. Both the third name and the constant
    // disappear, which leaves "one and two".
    third->activation.setValue (qel::ActivationState::inactive);
    set->activation.setValue (qel::ActivationState::inactive);
    EXPECT_EQ (parameter->getDefaultLabel(), one + " and " + two);
}

// Whether expose is shown depends on where the parameter sits: it is visible inside the bank's
// parameter list and hidden under the owner's others. The targets variable serves as a comparison
// that is visible in the bank too.
TEST_F (Parameters, ExposeShowsOnlyInAListOfParameters)
{
    auto* inBank = addParameter();
    qel::ViewVariableDependenciesDeclarator declarator;
    EXPECT_TRUE (inBank->isVariableVisible (&inBank->expose, declarator));
    EXPECT_TRUE (inBank->isVariableVisible (&inBank->targets, declarator));

    auto* loose = create<vimor::Parameter> ("Parameter(Real)");
    owner->others.set (loose, false);
    EXPECT_FALSE (loose->isVariableVisible (&loose->expose, declarator));
    // The value object is what the parameter exposes, even here where the expose variable is
    // hidden.
    EXPECT_EQ (loose->getExposedObject(), loose->getValue());
}

// The value must keep its identity, because callers hold the plain pointer and the variable
// "value" refers to the same object.
TEST_F (Parameters, TheValueObjectIsMadeOnceAndIsTheVariableValue)
{
    auto* parameter = addParameter();
    auto* value = parameter->getValue();
    ASSERT_NE (value, nullptr);
    EXPECT_EQ (value->getParent(), parameter);
    EXPECT_EQ (parameter->findVariable ("value"), value);
    // Setting the class it already has must not build a new value, or the pointer taken above
    // would no longer match.
    parameter->setClass (parameter->getClass());
    EXPECT_EQ (parameter->getValue(), value);
}

TEST_F (Parameters, OlderDocumentsGiveTheirActionsAsModifiers)
{
    auto* parameter = create<vimor::Parameter> ("Parameter(Real)");
    // This parameter has no owner, so the test holds a reference of its own until the text has
    // been saved.
    parameter->addReference();
    auto* set = create<vimor::SetConstantLinkModifier> ("SetConstantLinkModifier");
    set->value.set (linkTestSupport::real (3.0), false);
    parameter->modifiers.append (set, false);
    setReal (*parameter, 0.75);
    const auto text = qel::toText (*qel::saveObjectToState (*parameter, false));
    parameter->releaseReference();
    // If the word were absent, the replacement below would change nothing and the test would pass
    // without trying the old key.
    ASSERT_TRUE (text.contains ("modifiers")) << text;

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, text.replace ("modifiers", "actions"), "legacy");
    ASSERT_NE (state, nullptr) << errors;
    auto* loaded = dynamic_cast<vimor::Parameter*> (qel::createObjectFromState (context, state, 1, nullptr));
    ASSERT_NE (loaded, nullptr) << errors;
    loaded->addReference();
    EXPECT_EQ (loaded->modifiers.size(), 1);
    EXPECT_NE (dynamic_cast<vimor::SetConstantLinkModifier*> (loaded->modifiers.get (0)), nullptr);
    EXPECT_EQ (realOf (*loaded), 0.75);
    EXPECT_TRUE (errors.isEmpty()) << errors;
    loaded->releaseReference();
}

//==============================================================================
using Curves = ParameterFixture;

// With room for three samples, recording 1, 2, 3 and 4 drops the oldest and leaves 2, 3 and 4. The
// interval runs over sample indices, from 0 to the count minus one, here 2.
TEST_F (Curves, TheHistoryKeepsTheLastSamplesAndItsInterval)
{
    auto* recorded = linkTestSupport::real (0.0);
    owner->others.set (recorded, false);
    auto* curve = create<vimor::ParameterCurve> ("ParameterCurve(Real)");
    ASSERT_NE (curve, nullptr);
    curve->historySize.setValue (3);
    curve->target.set (recorded, false);
    owner->tools.append (curve, false);
    auto* values = curve->getValues();
    ASSERT_NE (values, nullptr);
    EXPECT_EQ (values->getClass(), qel::findClassByName ("OwnedBufferScalarFunction({input=PositiveInteger,output=Real})"));
    owner->initializeForRendering (engine, true);

    for (double v : { 1.0, 2.0, 3.0, 4.0 })
    {
        recorded->setValue (v);
        step();
    }
    ASSERT_EQ (values->values.getNumElements(), 3u);
    // The buffer stores floats while the history holds doubles. Small whole numbers are exact in
    // both, so they can be compared directly.
    EXPECT_EQ (std::vector<float> (values->values.getElements(), values->values.getElements() + 3), std::vector<float> ({ 2.0f, 3.0f, 4.0f }));
    EXPECT_EQ (values->getBegin(), 0.0);
    EXPECT_EQ (values->getEnd(), 2.0);

    // Shrinking trims the samples at once, without a frame in between, and keeps the newest one.
    curve->historySize.setValue (1);
    ASSERT_EQ (values->values.getNumElements(), 1u);
    EXPECT_EQ (values->values.getElements()[0], 4.0f);

    curve->historySize.setValue (0);
    step();
    EXPECT_EQ (values->values.getNumElements(), 0u);
    EXPECT_EQ (values->getBegin(), 0.0);
    // The same rule, count minus one, gives -1 for no samples. An end below the begin therefore
    // marks the empty interval.
    EXPECT_EQ (values->getEnd(), -1.0);
    EXPECT_EQ (curve->getDefaultLabel(), recorded->getFriendlyName() + " Curve");
    owner->deinitializeForRendering();
}

// A limit of zero has to hold in each frame, not just when it is set, so the target changes every
// time and the history is checked after each step.
TEST_F (Curves, AHistorySizeOfZeroStaysEmptyOverManyFrames)
{
    auto* recorded = linkTestSupport::real (0.0);
    owner->others.set (recorded, false);
    auto* curve = create<vimor::ParameterCurve> ("ParameterCurve(Real)");
    curve->historySize.setValue (0);
    curve->target.set (recorded, false);
    owner->tools.append (curve, false);
    owner->initializeForRendering (engine, true);
    auto* values = curve->getValues();
    ASSERT_NE (values, nullptr);
    for (int frame = 1; frame <= 10; ++frame)
    {
        recorded->setValue (frame);
        step();
        EXPECT_TRUE (curve->getHistory().empty()) << frame;
        EXPECT_EQ (values->values.getNumElements(), 0u) << frame;
        EXPECT_EQ (values->getBegin(), 0.0) << frame;
        EXPECT_EQ (values->getEnd(), -1.0) << frame;
    }

    // Growing it again records from the next frame on.
    curve->historySize.setValue (2);
    for (double v : { 20.0, 21.0, 22.0 })
    {
        recorded->setValue (v);
        step();
    }
    // Three frames with room for two leave the last two samples, and the end index is 2 - 1 = 1.
    EXPECT_EQ (curve->getHistory(), std::deque<double> ({ 21.0, 22.0 }));
    EXPECT_EQ (values->getEnd(), 1.0);
    owner->deinitializeForRendering();
}

// With updateOnlyChanges set, the value present at loading does not count as a change, so the
// first two frames record nothing.
TEST_F (Curves, OnlyChangesRecordsOneSamplePerChangedFrame)
{
    auto* recorded = linkTestSupport::real (5.0);
    owner->others.set (recorded, false);
    auto* curve = create<vimor::ParameterCurve> ("ParameterCurve(Real)");
    curve->updateOnlyChanges.setValue (true);
    curve->target.set (recorded, false);
    owner->tools.append (curve, false);
    owner->initializeForRendering (engine, true);
    step();
    step();
    EXPECT_TRUE (curve->getHistory().empty());
    recorded->setValue (6.0);
    step();
    // The second frame sees the same 6.0 again and adds no sample.
    step();
    EXPECT_EQ (curve->getHistory(), std::deque<double> ({ 6.0 }));

    // Without the option each frame records, changed or not. Two more frames bring the single 6.0
    // to three.
    curve->updateOnlyChanges.setValue (false);
    step();
    step();
    EXPECT_EQ (curve->getHistory(), std::deque<double> ({ 6.0, 6.0, 6.0 }));
    owner->deinitializeForRendering();
}

// Validity fails with a different message for a missing target and for one that is not numeric.
TEST_F (Curves, WithoutANumericTargetTheCurveIsInvalid)
{
    auto* curve = create<vimor::ParameterCurve> ("ParameterCurve(Real)");
    owner->tools.append (curve, false);
    qel::SuccessStatus status;
    EXPECT_FALSE (curve->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No target");
    EXPECT_EQ (curve->getDefaultLabel(), "<detached> Curve");

    curve->target.set (&owner->label, false);
    EXPECT_FALSE (curve->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Target is not a number");
    owner->initializeForRendering (engine, true);
    // An invalid curve can still be rendered. The frame must pass without recording a sample.
    step();
    EXPECT_TRUE (curve->getHistory().empty());
    owner->deinitializeForRendering();
}

} // namespace parameterTest
