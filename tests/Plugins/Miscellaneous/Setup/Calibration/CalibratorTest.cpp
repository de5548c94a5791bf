// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The calibrator driven frame by frame with a scripted optimiser: its stop criteria and report,
// the error curve, refused starts, restarts, a lost optimiser, the threads its triggers act on,
// best guesses, bounds editability and the edited constraint.
#include "CalibratorTestSupport.h"

#include "../../../../Libraries/Framework/Transaction/TransactionTestSupport.h"

#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"
#include "Libraries/VimorSDK/Project/Stage/StageNode.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace calibratorTest
{
using calibrationTestSupport::make;
using calibrationTestSupport::PixelTestConstraint;
using calibratorTestSupport::CalibratorFixture;
using calibratorTestSupport::ScriptedOptimizer;
using calibratorTestSupport::ShowableConstraint;
using vimor::Calibrator;

using CalibratorRun = CalibratorFixture;

TEST_F (CalibratorRun, TheDefaultsAreThoseOfTheDocument)
{
    // Built directly instead of taken from the fixture, whose own calibrator may already be set up
    // for stepping.
    vimortest::Held fresh (make<Calibrator> ("Calibrator"));
    auto& made = *fresh.as<Calibrator>();
    // The fallback is false, so a class without the property fails the check.
    EXPECT_TRUE (made.getClass()->getBoolean ("secret", false));
    EXPECT_EQ (made.errorThreshold.getValue(), 0.001);
    EXPECT_EQ (made.timeThreshold.getValue(), 120.0);
    EXPECT_EQ (made.maxNumSteps.getValue(), 3000);
    EXPECT_FALSE (made.useBounds.getValue());
    ASSERT_NE (made.optimizer.get(), nullptr);
    EXPECT_EQ (made.optimizer->getClassName(), "CmaesOptimizer");
    EXPECT_FALSE (made.isRunning());
}

// Every case starts the same run, changes one condition while it is going, and then compares the
// step count, the optimiser's calls and the report with its row.
TEST_F (CalibratorRun, EachStopCriterionEndsTheRunWithItsReasonAppliesTheBestSolutionAndReports)
{
    struct Case
    {
        const char* name;
        std::function<void (CalibratorFixture&)> arrange;
        juce::String reason;
        // The step that meets the criterion counts too. A limit of 3000 must be exceeded, hence
        // 3001, while a condition that already holds at the first check gives 1.
        int steps;
        juce::String finalError;
    };
    const Case cases[] = {
        { "steps", [] (CalibratorFixture& f) { f.calibrator->maxNumSteps.setValue (3000); }, "Optimization took more than 3000 steps", 3001, "2.5 " },
        { "error", [] (CalibratorFixture& f) { f.measured->computed = 0.0005; }, "Error 0.0005 is lower than 0.001", 1, "0.0005 " },
        // An invalid root reads -1, which must not pass for a met threshold.
        { "invalid",
          [] (CalibratorFixture& f) {
              // The call count includes "initialize", so the first step is call 2 and call 3 is
              // the second step. The weight drops to zero there, and the run ends with 2 steps.
              f.optimizer->onStep = [&f] (int calls) {
                  if (calls == 3)
                      f.measured->weight.setValue (0.0);
              };
          },
          "Constraints are invalid", 2, "-1 " },
        { "convergence", [] (CalibratorFixture& f) { f.optimizer->converges = true; }, "Scripted converged", 1, "2.5 " },
        { "time",
          [] (CalibratorFixture& f) {
              // With a limit of zero seconds, the 2 ms sleep makes sure that measurable time has
              // passed by the check after the first step.
              f.calibrator->timeThreshold.setValue (0.0);
              f.optimizer->onStep = [] (int) { juce::Thread::sleep (2); };
          },
          "Optimization took more than 0 seconds", 1, "2.5 " },
        { "cancel", [] (CalibratorFixture& f) { f.calibrator->stop.trig(); }, "Canceled", 1, "2.5 " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Replaces the fixture's state by hand so that no case inherits another's optimiser, log
        // or curve. GoogleTest has already called SetUp once and will call TearDown once more at
        // the end, so the pairs stay balanced.
        TearDown();
        SetUp();
        calibrator->calibrate.trig();
        ASSERT_TRUE (calibrator->isRunning());
        // Has to follow the start: a zero weight set earlier would refuse the run, and a stop
        // while idle is not recorded.
        c.arrange (*this);
        // The argument is larger than the 3001 steps of the longest case.
        EXPECT_EQ (runToEnd (4000), c.steps);
        EXPECT_FALSE (calibrator->isRunning());
        // Matters most for the cancel case, where the flag was set: left standing, it could end
        // the following run as well.
        EXPECT_FALSE (calibrator->shouldStop.getValue());
        EXPECT_EQ (calibrator->getNumSteps(), (std::uint64_t) c.steps);
        EXPECT_EQ ((int) curve().size(), c.steps);
        ASSERT_GE (optimizer->calls.size(), 3);
        EXPECT_EQ (optimizer->calls[0], "initialize");
        // What remains after the last "step," is the end of the call sequence. For
        // "initialize,step,apply,finish" that is "apply,finish", so the best solution is applied
        // before the optimiser is finished.
        EXPECT_EQ (optimizer->calls.joinIntoString (",").fromLastOccurrenceOf ("step,", false, false), "apply,finish");

        // The report, in order: the reason, the optimiser's own lines, time, final error.
        const auto stopLine = lineStarting ("Stop: "), finished = lineStarting ("finished"), elapsed = lineStarting ("Elapsed time: "),
                   final = lineStarting ("Final error: ");
        EXPECT_EQ (reportLines()[stopLine], "Stop: " + c.reason);
        // A line that is not found has index -1. The first comparison rules that out for the stop
        // line, and the ascending order then rules it out for the others.
        EXPECT_TRUE (stopLine >= 0 && stopLine < finished && finished < elapsed && elapsed < final) << calibrator->logger.text.getValue();
        EXPECT_TRUE (reportLines()[elapsed].endsWith ("s"));
        // Compares everything up to the end of the text, trailing space included, so nothing may
        // be logged after the final error.
        EXPECT_EQ (calibrator->logger.text.getValue().fromLastOccurrenceOf ("Final error: ", false, false), c.finalError);
        // The step count is reported at verbose level, which this run does not set.
        EXPECT_EQ (lineStarting ("Num steps: "), -1);

        // Stepping on does nothing more.
        stepFrame();
        EXPECT_EQ ((int) curve().size(), c.steps);
    }
}

TEST_F (CalibratorRun, TheCurveHoldsLog10OfEachStepsErrorRaisedToTenToTheMinusFourAndVerboseReportsTheSteps)
{
    calibrator->logger.setVerbosity (vimor::CalibrationLogVerbosity::verbose);
    const double errors[] = { 100.0, 0.5, 0.0 };
    // The first step is call 2, after "initialize", so subtracting 2 maps the steps to indices 0,
    // 1 and 2. The third error, 0, lies below the threshold of 0.001 and ends the run before the
    // index could leave the array.
    optimizer->onStep = [this, &errors] (int calls) { measured->computed = errors[calls - 2]; };
    calibrator->calibrate.trig();
    EXPECT_EQ (runToEnd(), 3);
    const auto samples = curve();
    ASSERT_EQ (samples.size(), 3u);
    EXPECT_FLOAT_EQ (samples[0], 2.0f);
    EXPECT_FLOAT_EQ (samples[1], std::log10 (0.5f));
    // Without the floor the logarithm of zero would be minus infinity.
    EXPECT_FLOAT_EQ (samples[2], -4.0f);
    EXPECT_EQ (reportLines()[lineStarting ("Stop: ")], "Stop: Error 0 is lower than 0.001");
    EXPECT_EQ (reportLines()[lineStarting ("Num steps: ")], "Num steps: 3");
}

TEST_F (CalibratorRun, ARefusedStartLogsWhyAndLeavesTheCalibratorIdle)
{
    struct Case
    {
        const char* name;
        std::function<void (CalibratorFixture&)> arrange;
        juce::String error;
    };
    const Case cases[] = {
        { "no optimiser", [] (CalibratorFixture& f) { f.calibrator->optimizer.set (nullptr, true); }, "No optimizer" },
        { "invalid constraints", [] (CalibratorFixture& f) { f.measured->weight.setValue (0.0); }, "Constraints are invalid" },
        { "refused", [] (CalibratorFixture& f) { f.optimizer->refusal = "Not any variable to optimize"; }, "Could not initialize optimizer: Not any variable to optimize" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TearDown();
        SetUp();
        // Arranged before the trigger, unlike in the stop criteria test, because here the start
        // itself has to fail.
        c.arrange (*this);
        calibrator->calibrate.trig();
        EXPECT_FALSE (calibrator->isRunning());
        // Compares the whole list, so the refusal is logged exactly once.
        EXPECT_EQ (calibrator->logger.getErrors(), juce::StringArray (c.error));
        stepFrame();
        // In the first case the calibrator has given up its optimiser, so the fixture's pointer to
        // it is not used.
        if (calibrator->optimizer.get() != nullptr)
        {
            EXPECT_FALSE (optimizer->calls.contains ("step"));
        }
        EXPECT_TRUE (curve().empty());
    }
}

TEST_F (CalibratorRun, CalibrateDuringARunEndsItWithoutApplyingAndStartsAfresh)
{
    calibrator->calibrate.trig();
    stepFrame();
    stepFrame();
    // Leaves a cancel pending when the restart comes, to show that it does not carry over into the
    // new run.
    calibrator->stop.trig();
    calibrator->calibrate.trig();
    // The old run is closed with "finish" before the second "initialize", and there is no "apply":
    // its best solution is discarded.
    EXPECT_EQ (optimizer->calls, juce::StringArray ({ "initialize", "step", "step", "finish", "initialize" }));
    EXPECT_TRUE (calibrator->isRunning());
    EXPECT_EQ (calibrator->getNumSteps(), 0u);
    EXPECT_FALSE (calibrator->shouldStop.getValue()); // the cancel belonged to the run that ended
    EXPECT_TRUE (curve().empty());
    EXPECT_EQ (reportLines(), juce::StringArray());
    stepFrame();
    EXPECT_TRUE (calibrator->isRunning());

    // A restart the optimiser refuses ends the run all the same.
    optimizer->refusal = "busy";
    calibrator->calibrate.trig();
    EXPECT_FALSE (calibrator->isRunning());
    EXPECT_EQ (calibrator->logger.getErrors(), juce::StringArray ("Could not initialize optimizer: busy"));
    // Counted after the refused start, so that only calls made by the next frame would change the
    // number.
    const auto calls = optimizer->calls.size();
    stepFrame();
    EXPECT_EQ (optimizer->calls.size(), calls);
}

TEST_F (CalibratorRun, StopAndEvaluateOutsideARun)
{
    // stop while idle records nothing.
    calibrator->stop.trig();
    EXPECT_FALSE (calibrator->shouldStop.getValue());

    // evaluate: initialise, evaluate, finish; no run.
    calibrator->evaluate.trig();
    // No "step" and no "apply" appear: evaluating measures the error without moving the variables
    // to a solution.
    EXPECT_EQ (optimizer->calls, juce::StringArray ({ "initialize", "evaluate", "finish" }));
    EXPECT_FALSE (calibrator->isRunning());
    EXPECT_EQ (reportLines(), juce::StringArray ({ "Error = 2.5", "finished" }));

    // Refused: logged.
    optimizer->refusal = "no";
    calibrator->evaluate.trig();
    EXPECT_EQ (calibrator->logger.getErrors(), juce::StringArray ("Could not initialize optimizer: no"));

    // Without optimiser: nothing at all, the last report stays.
    const auto report = calibrator->logger.text.getValue();
    calibrator->optimizer.set (nullptr, true);
    calibrator->evaluate.trig();
    // Compares the text left by the refused evaluation, which shows that the log is not even
    // cleared when there is no optimiser.
    EXPECT_EQ (calibrator->logger.text.getValue(), report);

    // During a run, evaluating ends the run first, since it re-initialises the optimiser.
    TearDown();
    SetUp();
    calibrator->calibrate.trig();
    stepFrame();
    calibrator->evaluate.trig();
    // The "finish" of the run comes before the new "initialize", again without "apply". The last
    // three calls are the evaluation's own.
    EXPECT_EQ (optimizer->calls, juce::StringArray ({ "initialize", "step", "finish", "initialize", "evaluate", "finish" }));
    EXPECT_FALSE (calibrator->isRunning());
}

TEST_F (CalibratorRun, ARemovedOrReplacedOptimizerIsLostOnEveryFrameUntilTheNextCalibrate)
{
    calibrator->calibrate.trig();
    stepFrame();
    calibrator->optimizer.set (nullptr, true);
    stepFrame();
    stepFrame();
    // One error for each of the two frames. The run stays active, so the loss is reported again
    // until a new start.
    EXPECT_EQ (calibrator->logger.getErrors(), juce::StringArray ({ "Optimizer lost", "Optimizer lost" }));
    EXPECT_TRUE (calibrator->isRunning());

    // A new optimiser was never initialised: it is not stepped.
    auto* replacement = make<ScriptedOptimizer> ("ScriptedOptimizer");
    calibrator->optimizer.set (replacement, true);
    stepFrame();
    EXPECT_TRUE (replacement->calls.isEmpty());
    // The third error comes from the frame with the replacement: having some optimiser is not
    // enough, it must be the one the run initialised.
    EXPECT_EQ (calibrator->logger.getErrors().size(), 3);

    // The new start clears the errors and initialises the replacement, after which frames step it
    // normally.
    calibrator->calibrate.trig();
    stepFrame();
    EXPECT_EQ (replacement->calls, juce::StringArray ({ "initialize", "step" }));
    EXPECT_TRUE (calibrator->logger.getErrors().isEmpty());
}

TEST_F (CalibratorRun, HelpersAreTheRootConstraintsActiveOnes)
{
    auto* hidden = make<PixelTestConstraint> ("PixelTestConstraint");
    calibrator->rootConstraint.constraints.append (hidden, true);
    hidden->setActive (false);
    // Records the objects handed to it instead of drawing them. The using declaration keeps the
    // base's other overloads visible, which the override would otherwise hide.
    struct RecordingRenderer : vimor::DummyGraphicsRenderer
    {
        void helper (qel::Object* object) override { drawn.push_back (object); }
        using vimor::DummyGraphicsRenderer::helper;
        std::vector<qel::Object*> drawn;
    } renderer;
    calibrator->renderOwnerHelpers (renderer);
    // The order is part of the check: the active child comes first and the root constraint last,
    // with the inactive child left out.
    EXPECT_EQ (renderer.drawn, (std::vector<qel::Object*> { measured, &calibrator->rootConstraint }));
}

TEST_F (CalibratorRun, TheStageWalkPassesOverACalibratorWhileOtherWalksReachItsConstraints)
{
    // A calibrator among a node's tools, before the node's elements: the world-matrix walk goes
    // on to the elements; any other walk still goes through the calibrator's constraints.
    vimortest::Held held (make<vimor::StageNode> ("StageNode"));
    auto* node = held.as<vimor::StageNode>();
    auto* tool = make<Calibrator> ("Calibrator");
    // The tool is in place before the walk, so a walk that stopped at the calibrator would never
    // reach the inner node.
    node->tools.append (tool, false);
    auto* constraint = make<PixelTestConstraint> ("PixelTestConstraint");
    tool->rootConstraint.constraints.append (constraint, false);
    auto* inner = make<vimor::StageNode> ("StageNode");
    node->elements.append (inner, false);
    inner->placement.set (make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement"), false);
    inner->placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (1.0f, 2.0f, 3.0f)));
    vimor::updateStageWorldMatrices (*node);
    // Column 3 of a glm matrix holds the translation. The outer node has no placement set here, so
    // the inner node's own offset is expected unchanged.
    EXPECT_EQ (glm::vec3 (inner->worldMatrix.getMatrix()[3]), glm::vec3 (1.0f, 2.0f, 3.0f));

    struct Recorder : vimor::DefaultElementVisitor
    {
        void visitElement (vimor::Element& element) override
        {
            visited.push_back (&element);
            // Going on to the base is what carries the walk into the children; recording alone
            // would end it at the first element.
            DefaultElementVisitor::visitElement (element);
        }
        std::vector<vimor::Element*> visited;
    } recorder;
    node->accept (recorder);
    EXPECT_NE (std::find (recorder.visited.begin(), recorder.visited.end(), constraint), recorder.visited.end());
}

TEST_F (CalibratorRun, OneConstraintIsEditedOnItsProjectorAtATime)
{
    auto* first = make<ShowableConstraint> ("ShowableConstraint");
    auto* second = make<ShowableConstraint> ("ShowableConstraint");
    calibrator->rootConstraint.constraints.append (first, true);
    calibrator->rootConstraint.constraints.append (second, true);

    calibrator->setCurrentEditedConstraint (first);
    EXPECT_EQ (calibrator->currentEditedConstraint.get(), first);
    // Selecting the constraint already being edited must not show it a second time, so the count
    // stays at 1.
    calibrator->setCurrentEditedConstraint (first); // already shown
    EXPECT_EQ (first->shown, 1);

    calibrator->setCurrentEditedConstraint (second);
    EXPECT_EQ (first->hidden, 1);
    EXPECT_EQ (calibrator->currentEditedConstraint.get(), second);

    // One that cannot be shown is not edited; the one before is hidden all the same.
    calibrator->setCurrentEditedConstraint (measured);
    EXPECT_EQ (second->hidden, 1);
    EXPECT_EQ (calibrator->currentEditedConstraint.get(), nullptr);

    calibrator->setCurrentEditedConstraint (first);
    calibrator->clearCurrentEditedConstraint();
    calibrator->clearCurrentEditedConstraint();
    // One hide came from switching to the second constraint and one from the first clear. The
    // repeated clear finds nothing edited and adds none.
    EXPECT_EQ (first->hidden, 2);
    EXPECT_EQ (calibrator->currentEditedConstraint.get(), nullptr);
}

// Stores the targets' values, moves the targets away and restores them, watching both the edit
// count and the mirror during the restore.
TEST_F (CalibratorRun, BestGuessesAreStoredAndRestoredOutsideTheHistory)
{
    auto leaves = calibrationTestSupport::leavesOf (calibrator->rootVariable);
    ASSERT_GE (leaves.size(), 4u);
    std::vector<double> original;
    for (auto* leaf : leaves)
        original.push_back (leaf->getTypedTarget()->getValue());
    calibrator->storeBestGuess.trig();
    for (size_t i = 0; i < leaves.size(); ++i)
        EXPECT_EQ (leaves[i]->bestGuess->getValue(), original[i]) << i;

    // Moved away; the first leaf has no stored guess any more.
    leaves[0]->bestGuess.set (nullptr, true);
    // The shift of 0.25 makes the current values differ from the stored guesses, so a restore that
    // did nothing would be noticed.
    for (auto* leaf : leaves)
        leaf->getTypedTarget()->setValue (leaf->getTypedTarget()->getValue() + 0.25, true);
    transactionTestSupport::BatchRecorder mirror;
    service.dataSpace.setMirrorSource (&mirror);
    // Taken after the preparations, so that the comparison covers the restore alone. An unchanged
    // count together with a non-empty mirror means the change is passed on without becoming an
    // edit.
    const auto edits = service.numEdits();
    calibrator->restoreBestGuess.trig();
    EXPECT_EQ (service.numEdits(), edits);
    EXPECT_FALSE (mirror.batches.empty());
    // The recorder is a local object, so it is detached before it goes out of scope.
    service.dataSpace.clearMirrorSource();
    // A leaf without a stored guess is skipped and keeps its shifted value, while the remaining
    // leaves return to their originals.
    EXPECT_EQ (leaves[0]->getTypedTarget()->getValue(), original[0] + 0.25);
    for (size_t i = 1; i < leaves.size(); ++i)
        EXPECT_EQ (leaves[i]->getTypedTarget()->getValue(), original[i]) << i;
}

TEST_F (CalibratorRun, BoundsAreEditableOnlyWhileTheCalibratorUsesThem)
{
    auto* leaf = calibrationTestSupport::leavesOf (calibrator->rootVariable).front();
    // Goes back to false at the end to show that switching the bounds off locks them again. The
    // standard deviation does not depend on the setting.
    for (bool use : { false, true, false })
    {
        calibrator->useBounds.setValue (use);
        EXPECT_EQ (leaf->min->isEditableIgnoringDependencies(), use);
        EXPECT_EQ (leaf->max->isEditableIgnoringDependencies(), use);
        EXPECT_TRUE (leaf->stdDev->isEditableIgnoringDependencies());
    }
}

/** The data service's copy of a calibrator. */
class CalibratorCopy : public CalibratorFixture
{
protected:
    // Passes "data" to the same fixture, so the tests below drive the calibrator from the data
    // side.
    CalibratorCopy() : CalibratorFixture ("data") {}
};

TEST_F (CalibratorCopy, RunsAndEvaluationsBelongToTheRenderingSideButGuessesAreStoredAnywhere)
{
    calibrator->calibrate.trig();
    calibrator->evaluate.trig();
    EXPECT_FALSE (calibrator->isRunning());
    // Neither trigger reached the optimiser, and the empty log shows that they are ignored
    // silently instead of being refused with an error.
    EXPECT_TRUE (optimizer->calls.isEmpty());
    EXPECT_EQ (calibrator->logger.text.getValue(), "");

    auto* leaf = calibrationTestSupport::leavesOf (calibrator->rootVariable).front();
    // Gives the target a known value first, so that the stored guess can only match if storing ran
    // on this side.
    leaf->getTypedTarget()->setValue (0.75, true);
    calibrator->storeBestGuess.trig();
    EXPECT_EQ (leaf->bestGuess->getValue(), 0.75);
}

} // namespace calibratorTest
