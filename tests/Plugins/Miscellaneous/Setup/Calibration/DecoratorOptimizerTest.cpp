// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The cross-validation and leave-one-out decorators driven by the calibrator frame by frame, around
// an inner optimiser that fits one value to the targets of the constraints that are active (so
// every run's result is known), and around the CMA-ES optimiser.
#include "CalibratorTestSupport.h"

#include "Plugins/Miscellaneous/Setup/Calibration/CmaesEngine.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CrossValidationOptimizer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/LeaveOneOutOptimizer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/MappingConstraint.h"

#include "Libraries/VimorSDK/Project/Stage/StageNode.h"

#include <cmath>
#include <cstdlib>
#include <set>

namespace decoratorOptimizerTest
{
using calibrationTestSupport::make;
using vimor::CalibrationConstraint;
using vimor::CrossValidationOptimizer;
using vimor::LeaveOneOutOptimizer;
using vimor::MultipleRunOptimizer;

/** A measurement of one value: its error is the distance of value from target. */
class TargetConstraint : public calibrationTestSupport::PixelTestConstraint
{
    QEL_OBJECT (TargetConstraint, calibrationTestSupport::PixelTestConstraint)

public:
    // Gives the plain distance, so errors can be worked out by hand: value 2 against target 50
    // gives 48. Without a value it reports 0, the same as a perfect fit, so a constraint that was
    // never given its value goes unnoticed.
    double computeError() override { return value != nullptr ? std::abs (value->getValue() - target) : 0.0; }
    // Points at the fixture's throw ratio and is not owned here; the projector must outlive any
    // call to computeError.
    qel::Real* value = nullptr;
    double target = 0.0;
};

/** Fits value to the mean of the active target constraints' targets in stepsPerRun steps. Its steps
    leave a poor candidate in value; only its best solution is the fit. */
class MeanFitOptimizer : public vimor::Optimizer
{
    QEL_OBJECT (MeanFitOptimizer, vimor::Optimizer)

public:
    // Works out the run's answer at once: the mean of the targets that are active at this moment,
    // so a decorator must switch activations before it calls this. Targets 2, 2, 50 and 2 give a
    // fit of 14.
    bool initialize (vimor::CalibrationVariable&, CalibrationConstraint& root, vimor::CalibrationLogger&, juce::String& message) override
    {
        ++initializations;
        std::set<CalibrationConstraint*> active;
        for (auto* constraint : MultipleRunOptimizer::enumerateConstraints (root))
            active.insert (constraint);
        // Recorded before the refusal check, as is the count above, so a refused start still adds
        // an entry and entry i belongs to the call numbered i + 1.
        activeAtInitialize.push_back (active);
        if (refuseFrom > 0 && initializations >= refuseFrom)
        {
            message = "refused";
            return false;
        }
        steps = 0;
        fit = 0.0;
        int count = 0;
        for (auto* constraint : active)
            if (auto* measured = dynamic_cast<TargetConstraint*> (constraint))
            {
                fit += measured->target;
                ++count;
            }
        // The lower bound of 1 avoids dividing zero by zero when no target constraint is active;
        // fit is then 0.
        fit /= std::max (count, 1);
        return true;
    }
    void finish (vimor::CalibrationLogger&) override { ++finishes; }
    // Leaves value 1000 away from the fit and refreshes the errors from there. A caller that
    // scores or keeps a run without calling applyBestSolution first therefore shows errors and
    // values near 1000, which the expectations below would catch.
    void step (vimor::CalibrationVariable&, CalibrationConstraint& root, vimor::CalibrationLogger&) override
    {
        ++steps;
        ++totalSteps;
        value->setValue (fit + 1000.0, true);
        root.updateError();
    }
    void applyBestSolution (vimor::CalibrationVariable&) override { value->setValue (fit, true); }
    // The message is written on every call, converged or not; the return value alone tells whether
    // the run is over.
    bool checkConvergence (juce::String& message) override
    {
        message = "fitted";
        return steps >= stepsPerRun;
    }
    // Counts the call and computes nothing, so errors seen after a run come from the constraints
    // and the decorator.
    void evaluateConstraints (CalibrationConstraint&, vimor::CalibrationLogger&) override { ++evaluations; }

    qel::Real* value = nullptr;
    // refuseFrom is the number of the first initialize call to be refused, counted from 1: 1
    // refuses the very first start, 2 lets one run begin and refuses the next, and 0 refuses none.
    int stepsPerRun = 1, refuseFrom = 0;
    // steps restarts with each accepted initialize and decides convergence; the other counters
    // grow over the object's whole life, across runs and calibrations. A test that wants counts
    // from zero takes a new object through newInner.
    int initializations = 0, finishes = 0, evaluations = 0, steps = 0, totalSteps = 0;
    double fit = 0.0;
    std::vector<std::set<CalibrationConstraint*>> activeAtInitialize;
};

// Makes the two classes above creatable by name; the strings declared here must match those passed
// to make.
class DecoratorTestLibrary : public qel::Library
{
public:
    DecoratorTestLibrary()
    {
        qel::declareClass<TargetConstraint> (*this, "TargetConstraint", "PixelTestConstraint");
        qel::declareClass<MeanFitOptimizer> (*this, "MeanFitOptimizer", "Optimizer");
    }
    ~DecoratorTestLibrary() override
    {
        // The list is copied first because removeClass changes the library while the loop runs;
        // going backwards removes classes in the opposite order to their declaration.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "DecoratorTests"; }
};

/** A projector whose throw ratio is the fitted value, measured by target constraints. */
class Decorators : public calibratorTestSupport::CalibratorStageFixture
{
protected:
    // The library is added to the top-level library, which outlasts the suite, so the lookup by
    // name keeps a repeated set-up from adding it twice. The name must equal what getName returns.
    static void SetUpTestSuite()
    {
        CalibratorStageFixture::SetUpTestSuite();
        if (qel::getTopLevelLibrary().findChildLibrary ("DecoratorTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new DecoratorTestLibrary());
    }

    // The order matters: value points into the projector, and newInner copies that pointer, so the
    // projector has to exist and value has to be set before the inner optimiser is made.
    void SetUp() override
    {
        CalibratorStageFixture::SetUp();
        auto* projector = calibrationTestSupport::makePlacedProjector();
        makeStage (projector);
        value = &projector->optics.throwRatio;
        // 7.0 differs from the fits of 2.0 and 3.0 expected below, so a value that was never
        // written cannot pass for a result.
        value->setValue (7.0, false);
        calibrator->rootVariable.calibrationVariables.append (vimor::CalibrationVariable::createCalibrationVariableTree (projector), true);
        // Runs fit exactly: no error may end the run set early.
        calibrator->errorThreshold.setValue (0.0);
        newInner();
    }

    void TearDown() override
    {
        // Non-null only when the last inner optimiser was not handed to a decorator; after
        // adoptInner this deletes nothing.
        delete unadopted;
        unadopted = nullptr;
        // Some tests seed the global generator; seeding with 1 restores the state a program starts
        // with, so their seeds do not leak into later tests.
        std::srand (1);
        CalibratorStageFixture::TearDown();
    }

    /** A new inner optimiser fitting value, until a decorator takes it; the previous one is given
        back when none did. */
    MeanFitOptimizer* newInner()
    {
        // Also lets a loop call this once per case: an adopted optimiser is left alone, while
        // inner moves on to the new object with its counters at zero.
        delete unadopted;
        inner = unadopted = make<MeanFitOptimizer> ("MeanFitOptimizer");
        inner->value = value;
        return inner;
    }

    /** Gives inner to decorator. */
    void adoptInner (vimor::DecoratorOptimizer& decorator)
    {
        decorator.internalOptimizer.set (inner, true);
        // Cleared once the decorator holds the object, otherwise TearDown or the next newInner
        // would delete it a second time. inner stays set so that tests can still read its
        // counters.
        unadopted = nullptr;
    }

    /** Target constraints at targets, below a group in the root. */
    void measure (std::initializer_list<double> targets)
    {
        // Each call adds another group and extends measurements, in the order of the targets, so
        // measurements[i] has the i-th target after a single call. A test that measures again must
        // clear both the root's constraints and measurements first.
        auto* group = make<vimor::GroupConstraint> ("GroupConstraint");
        for (double target : targets)
        {
            auto* constraint = make<TargetConstraint> ("TargetConstraint");
            constraint->value = value;
            constraint->target = target;
            constraint->setActivation (qel::ActivationState::active);
            group->constraints.append (constraint, false);
            measurements.push_back (constraint);
        }
        group->setActivation (qel::ActivationState::active);
        calibrator->rootConstraint.constraints.append (group, true);
    }

    // className must name the class Decorator, or one derived from it. The current inner optimiser
    // goes to the new decorator, so a second use in one test needs newInner in between; otherwise
    // two decorators would hold the same object.
    template <class Decorator>
    Decorator& use (const char* className)
    {
        auto* decorator = make<Decorator> (className);
        adoptInner (*decorator);
        calibrator->optimizer.set (decorator, true);
        return *decorator;
    }

    // Reads the activations as they stand now. The set holds pointers, so it compares directly
    // with the sets the inner optimiser recorded at each start, whatever the order.
    std::set<CalibrationConstraint*> activeMeasurements() const
    {
        std::set<CalibrationConstraint*> active;
        for (auto* constraint : measurements)
            if (vimor::GroupConstraint::isActive (*constraint))
                active.insert (constraint);
        return active;
    }

    // Empty when the report has no such line, so a calibration that has not stopped fails a
    // comparison with a real reason instead of reading a bad index.
    juce::String stopReason() const
    {
        const auto lines = reportLines();
        const int index = lineStarting ("Stop: ");
        return index >= 0 ? lines[index].fromFirstOccurrenceOf ("Stop: ", false, false) : juce::String();
    }

    qel::Real* value = nullptr;
    MeanFitOptimizer* inner = nullptr;
    MeanFitOptimizer* unadopted = nullptr;
    std::vector<TargetConstraint*> measurements;
};

// Leaving out a 2 gives a fit of (2 + 2 + 2 + 50) / 4 = 14 and a test error of 12; leaving out the
// 50 gives a fit of 2 and a test error of 48. The winning run thus has the largest test error but
// a train error of 0, so best cannot mean the smallest test error here.
TEST_F (Decorators, LeaveOneOutRunsOncePerConstraintAndAppliesTheRunThatLeftTheOutlierOut)
{
    measure ({ 2.0, 2.0, 50.0, 2.0, 2.0 });
    use<LeaveOneOutOptimizer> ("LeaveOneOutOptimizer");
    calibrator->calibrate.trig();
    ASSERT_TRUE (calibrator->isRunning()) << calibrator->logger.text.getValue();
    // Five runs of one step each, one step per frame.
    EXPECT_EQ (runToEnd (20), 5);
    EXPECT_EQ (stopReason(), "Leave One Out All samples have been tested");

    const auto lines = reportLines();
    for (int run = 0; run < 5; ++run)
    {
        const int at = lines.indexOf ("Run " + juce::String (run));
        // Stops the test when the heading is missing, since the next line is looked up relative to
        // it. Runs are numbered from 0 here, but from 1 in the cross-validation report.
        ASSERT_GE (at, 0) << run;
        EXPECT_EQ (lines[at + 1], "Leave-out: Target Constraint") << run;
        // Each run's left-out constraint holds its own errors: the fit of the others against it.
        const double fitOfOthers = run == 2 ? 2.0 : (2.0 * 3 + 50.0) / 4;
        EXPECT_NEAR (measurements[(size_t) run]->getTestError()->getValue(), std::abs (fitOfOthers - measurements[(size_t) run]->target), 1e-12);
    }
    // In the four runs that trained on the outlier it missed the fit by |14 - 50| = 36; none of
    // that may remain once the best run is applied.
    EXPECT_EQ (measurements[2]->getTrainError()->getValue(), 0.0);
    EXPECT_GE (lineStarting ("Mean train error = "), 0);
    EXPECT_GE (lineStarting ("Best test error = 48"), 0) << calibrator->logger.text.getValue();

    // The outlier stays out, the others are back in, and the value is that run's fit.
    auto& decorator = *static_cast<LeaveOneOutOptimizer*> (calibrator->optimizer.get());
    EXPECT_EQ (decorator.getBestLeftOut(), measurements[2]);
    EXPECT_EQ (activeMeasurements(), std::set<CalibrationConstraint*> ({ measurements[0], measurements[1], measurements[3], measurements[4] }));
    // Neither 1002, which a step leaves behind, nor 14, the fit of the last run: the winning run's
    // solution has to be put back after later runs have overwritten it.
    EXPECT_EQ (value->getValue(), 2.0);
    // One start, one finish and one evaluation per run; applying the best run at the end must not
    // start the inner optimiser a sixth time.
    EXPECT_EQ (inner->initializations, 5);
    EXPECT_EQ (inner->finishes, 5);
    EXPECT_EQ (inner->evaluations, 5);
}

TEST_F (Decorators, CrossValidationTrainsEachRunOnItsSampleAndAppliesTheBestEvenAPerfectOne)
{
    // Every run fits exactly: train and test errors are 0, and the first run is the best.
    measure ({ 2.0, 2.0, 2.0, 2.0, 2.0 });
    auto& decorator = use<CrossValidationOptimizer> ("CrossValidationOptimizer");
    decorator.numRuns.setValue (3);
    decorator.trainSampleSize.setValue (3);
    // Seeded before the calibration starts so that the samples are the same each time; the first
    // one is already drawn when the first run is set up.
    std::srand (11);
    calibrator->calibrate.trig();
    ASSERT_TRUE (calibrator->isRunning()) << calibrator->logger.text.getValue();
    EXPECT_EQ (runToEnd (20), 3);
    EXPECT_EQ (stopReason(), "Cross Validation It should terminate");
    for (const char* line : { "Run 1:", "Run 2:", "Run 3:", "Train: 0px", "Test: 0px", "== New Best Score ==" })
        EXPECT_GE (lineStarting (line), 0) << line << calibrator->logger.text.getValue();
    // A gap of three lines leaves room for the heading, the train line and the test line of run 2
    // and no best-score line. Run 2 ties with run 1 at 0, and a tie must not replace the best.
    EXPECT_EQ (reportLines().indexOf ("Run 3:") - reportLines().indexOf ("Run 2:"), 3) << "only the first run is the best";

    // Each run was set up with its own sample only, the first one included.
    ASSERT_EQ (inner->activeAtInitialize.size(), 3u);
    for (const auto& sample : inner->activeAtInitialize)
        EXPECT_EQ (sample.size(), 3u);
    // If the first and last samples were equal, the activation check below could not tell a
    // restored first run from a last run simply left in place.
    ASSERT_NE (inner->activeAtInitialize[0], inner->activeAtInitialize[2]) << "pick another seed";
    EXPECT_EQ (decorator.getBestTrainError(), 0.0);
    EXPECT_EQ (activeMeasurements(), inner->activeAtInitialize[0]);
    EXPECT_EQ (value->getValue(), 2.0);
}

// Training on the 30 gives a fit of 30 / 4 = 7.5 and a mean test error of 7.5 over the two zeros
// held out. Holding it out gives a perfect fit of 0 on the sample but a test error of (0 + 30) / 2
// = 15. Ranking by train error would therefore pick the wrong kind of run.
TEST_F (Decorators, CrossValidationComparesRunsByTheirTestErrors)
{
    // Run 1 trains on the outlier, later runs may not: the best run is the one that predicts
    // what it did not see best, whatever its train error.
    measure ({ 0.0, 0.0, 0.0, 0.0, 30.0, 0.0 });
    auto& decorator = use<CrossValidationOptimizer> ("CrossValidationOptimizer");
    decorator.numRuns.setValue (8);
    decorator.trainSampleSize.setValue (4);
    std::srand (5);
    calibrator->calibrate.trig();
    runToEnd (40);
    // Larger than any finite error, so the first run becomes the best so far.
    double bestTest = HUGE_VAL;
    size_t bestRun = 0;
    for (size_t run = 0; run < inner->activeAtInitialize.size(); ++run)
    {
        const auto& sample = inner->activeAtInitialize[run];
        double fit = 0.0, test = 0.0;
        for (auto* constraint : sample)
            fit += static_cast<TargetConstraint*> (constraint)->target / (double) sample.size();
        // Six measurements less a sample of four leaves two held out, hence the division by 2. The
        // values involved, such as 7.5 and 15, are exact in binary, which allows the exact
        // comparison of scores below.
        for (auto* constraint : measurements)
            if (sample.count (constraint) == 0)
                test += std::abs (fit - constraint->target) / 2.0;
        // Strictly smaller, so the earliest of equal runs wins. Ties are common with only two
        // possible scores, and the decorator must break them the same way for the sample
        // comparison to hold.
        if (test < bestTest)
        {
            bestTest = test;
            bestRun = run;
        }
    }
    EXPECT_EQ (decorator.getBestScore(), bestTest);
    EXPECT_EQ (activeMeasurements(), inner->activeAtInitialize[bestRun]);
}

// With no constraint held out there is no test error to rank runs by. The value still ends at (1 +
// 3 + 5) / 3 = 3 and not at the 1003 left by the step, so the inner solution is put in place at
// the end of a run even when no best run exists.
TEST_F (Decorators, AllHeldOutNothingIsScoredAndNothingIsApplied)
{
    measure ({ 1.0, 3.0, 5.0 });
    auto& decorator = use<CrossValidationOptimizer> ("CrossValidationOptimizer");
    decorator.trainSampleSize.setValue (10); // clamped to the three there are
    calibrator->calibrate.trig();
    EXPECT_EQ (runToEnd (5), 1);
    EXPECT_EQ (stopReason(), "Cross Validation It should terminate");
    EXPECT_FALSE (decorator.hasBestRun());
    EXPECT_LT (lineStarting ("== New Best Score =="), 0);
    EXPECT_EQ (activeMeasurements().size(), 3u);
    EXPECT_EQ (value->getValue(), 3.0); // the run's own fit, left as it was
}

TEST_F (Decorators, RefusedStartsGiveTheirMessages)
{
    struct Case
    {
        const char* decorator;
        bool withInner;
        int refuseFrom;
        bool withConstraints;
        juce::String message;
    };
    // Each row breaks one condition and meets the other two, so the message can be traced to a
    // single cause.
    const Case cases[] = {
        { "CrossValidationOptimizer", false, 0, true, "No sub-optimizer" },
        { "LeaveOneOutOptimizer", false, 0, true, "No sub-optimizer" },
        { "CrossValidationOptimizer", true, 1, true, "Could not initialize sub-optimizer: refused" },
        { "LeaveOneOutOptimizer", true, 1, true, "Could not initialize sub-optimizer: refused" },
        { "CrossValidationOptimizer", true, 0, false, "Not any constraint" },
        { "LeaveOneOutOptimizer", true, 0, false, "Not any constraint" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.decorator) + " " + c.message);
        calibrator->rootConstraint.constraints.clear (true);
        // Must go together with the root's constraints: leftover pointers from the previous case
        // would be counted by the activation check at the end of the loop.
        measurements.clear();
        if (c.withConstraints)
            measure ({ 1.0, 2.0 });
        // Made for every case, even when no decorator takes it; an untaken one is deleted by the
        // next newInner or by TearDown.
        newInner()->refuseFrom = c.refuseFrom;
        // Created by name through the base class; the cast holds because every name in the table
        // is a decorator's.
        auto* decorator = static_cast<vimor::DecoratorOptimizer*> (make<vimor::Optimizer> (c.decorator));
        if (c.withInner)
            adoptInner (*decorator);
        calibrator->optimizer.set (decorator, true);
        calibrator->calibrate.trig();
        EXPECT_FALSE (calibrator->isRunning());
        EXPECT_GE (lineStarting ("ERROR: Could not initialize optimizer: " + c.message), 0) << calibrator->logger.text.getValue();
        // A refused start leaves the user's activations as they were.
        EXPECT_EQ (activeMeasurements().size(), measurements.size());
    }
}

TEST_F (Decorators, AFailedSetUpBetweenRunsEndsTheRunSetWithItsMessage)
{
    measure ({ 1.0, 2.0, 3.0, 4.0 });
    for (const char* name : { "LeaveOneOutOptimizer", "CrossValidationOptimizer" })
    {
        SCOPED_TRACE (name);
        // The first run starts and the second start is refused, so the failure falls between runs
        // and not in the calibrate call. Cross-validation needs more than one run for that, hence
        // its numRuns below; leave-one-out gets its runs from the four constraints.
        newInner()->refuseFrom = 2;
        auto* decorator = static_cast<MultipleRunOptimizer*> (make<vimor::Optimizer> (name));
        adoptInner (*decorator);
        if (auto* crossValidation = dynamic_cast<CrossValidationOptimizer*> (decorator))
            crossValidation->numRuns.setValue (3);
        calibrator->optimizer.set (decorator, true);
        calibrator->calibrate.trig();
        EXPECT_EQ (runToEnd (10), 1);
        // Only the end is compared, because the text before it differs between the two decorators.
        EXPECT_TRUE (stopReason().endsWith (" Could not initialize optimizer: refused")) << stopReason();
        EXPECT_GE (lineStarting ("WARNING: Could not initialize optimizer: refused"), 0);
        // The inner optimiser is new in each pass, so this is the one step of the first run; no
        // step may follow the refused start.
        EXPECT_EQ (inner->totalSteps, 1);
    }
}

TEST_F (Decorators, NextRunEndsTheRunAndAnInterruptedInnerOptimizerIsFinishedBeforeItStartsAgain)
{
    measure ({ 1.0, 2.0, 3.0 });
    for (const char* name : { "LeaveOneOutOptimizer", "CrossValidationOptimizer" })
    {
        SCOPED_TRACE (name);
        // Far more steps than the few frames taken here, so a run can end only through nextRun or
        // stop and not by convergence.
        newInner()->stepsPerRun = 1000;
        auto* decorator = static_cast<MultipleRunOptimizer*> (make<vimor::Optimizer> (name));
        adoptInner (*decorator);
        if (auto* crossValidation = dynamic_cast<CrossValidationOptimizer*> (decorator))
        {
            crossValidation->numRuns.setValue (3);
            crossValidation->trainSampleSize.setValue (2);
        }
        calibrator->optimizer.set (decorator, true);
        calibrator->calibrate.trig();
        stepFrame();
        decorator->nextRun.trig();
        stepFrame();
        // The first calibrate made start 1; nextRun takes effect in the following frame, which
        // finishes run 1 and makes start 2.
        EXPECT_EQ (inner->initializations, 2) << "the first run ended at the step after nextRun";
        EXPECT_EQ (inner->finishes, 1);

        // Cancelled mid-run: the decorator's finish ends the inner run; a new calibration finds it
        // finished and starts it once.
        calibrator->stop.trig();
        stepFrame();
        EXPECT_FALSE (calibrator->isRunning());
        // Both are 2 now: stopping must finish the run that was interrupted.
        EXPECT_EQ (inner->finishes, inner->initializations);
        calibrator->calibrate.trig();
        // Start 3 is open while two finishes are recorded. A leftover unfinished run, or a second
        // start, would upset this balance.
        EXPECT_EQ (inner->finishes + 1, inner->initializations);
        calibrator->stop.trig();
        stepFrame();
        EXPECT_EQ (inner->finishes, inner->initializations);
    }
}

// Around the CMA-ES optimiser: a panel's offset from five measured points, one of them 30 cm off.
class DecoratorsOverCmaes : public calibratorTestSupport::CalibratorStageFixture
{
protected:
    void SetUp() override
    {
        CalibratorStageFixture::SetUp();
        vimor::CmaesEngine::setSeedForTests (3);
    }
    void TearDown() override
    {
        // The seed is set through a static function and would otherwise stay in force for later
        // tests in the same process.
        vimor::CmaesEngine::setSeedForTests (std::nullopt);
        CalibratorStageFixture::TearDown();
    }
};

TEST_F (DecoratorsOverCmaes, LeaveOneOutFindsTheMeasurementThatIsOff)
{
    const glm::dvec3 offset (1.25, 0.4, -0.75);
    auto* root = make<vimor::RootStageNode> ("RootStageNode");
    auto* panel = make<vimor::StageNode> ("StageNode");
    auto* placement = make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement");
    // Starts away from the true offset by 0.1, -0.08 and 0.05, so the position has to be found and
    // cannot merely be left as it was.
    placement->position.setValue (offset.x + 0.1, offset.y - 0.08, offset.z + 0.05, false);
    panel->placement.set (placement, false);
    root->elements.append (panel, false);
    makeStage (root);
    std::vector<CalibrationConstraint*> constraints;
    const glm::dvec3 points[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 0.5, 0 }, { 0, 0.5, 0 }, { 0.5, 0.25, 0.3 } };
    for (int i = 0; i < 5; ++i)
    {
        auto* locator = make<vimor::PointLocator> ("PointLocator");
        locator->position.setValue (points[i].x, points[i].y, points[i].z, false);
        panel->elements.append (locator, false);
        auto* constraint = make<vimor::MappingConstraint> ("MappingConstraint");
        constraint->surfacePoint.set (locator, false);
        // Each measurement is the point moved by the true offset; the fourth is also raised by
        // 0.3, giving y = 0.4 + 0.5 + 0.3 = 1.2 instead of 0.9. The other four agree exactly on
        // one offset, which no sample containing the fourth can do.
        const auto measured = offset + points[i] + (i == 3 ? glm::dvec3 (0.0, 0.3, 0.0) : glm::dvec3());
        constraint->measuredPosition.setValue (measured.x, measured.y, measured.z, false);
        constraint->setActivation (qel::ActivationState::active);
        calibrator->rootConstraint.constraints.append (constraint, true);
        constraints.push_back (constraint);
    }
    auto* tree = vimor::CalibrationVariable::createCalibrationVariableTree (panel);
    calibrator->rootVariable.calibrationVariables.append (tree, true);
    // Relies on the layout of the variable tree: the panel's first child is its placement, whose
    // second child is switched off. The position must stay active, as the last check compares it
    // with the offset.
    auto& placementNode = *static_cast<vimor::CompositeCalibrationVariable*> (static_cast<vimor::CompositeCalibrationVariable*> (tree)->getChildVariable (0));
    placementNode.getChildVariable (1)->setActive (false);
    calibrator->errorThreshold.setValue (1e-12);
    // The time and step limits are set high so that they do not cut the five runs short before
    // each constraint has been left out.
    calibrator->timeThreshold.setValue (1000.0);
    calibrator->maxNumSteps.setValue (100000);

    auto* decorator = make<LeaveOneOutOptimizer> ("LeaveOneOutOptimizer");
    decorator->internalOptimizer.set (make<vimor::Optimizer> ("CmaesOptimizer"), true);
    calibrator->optimizer.set (decorator, true);
    calibrator->calibrate.trig();
    ASSERT_TRUE (calibrator->isRunning()) << calibrator->logger.text.getValue();
    runToEnd (100000);
    EXPECT_GE (lineStarting ("Stop: Leave One Out All samples have been tested"), 0) << calibrator->logger.text.getValue();
    EXPECT_EQ (decorator->getTestErrors().size(), 5u);
    EXPECT_EQ (decorator->getBestLeftOut(), constraints[3]);
    EXPECT_FALSE (vimor::GroupConstraint::isActive (*constraints[3]));
    // The position is read after the whole run set, so it must be the solution of the run without
    // the fourth point and not that of the fifth run, which trained on it.
    const auto found = placement->position.getVector();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR (found[i], offset[i], 1e-4) << i;
}

} // namespace decoratorOptimizerTest
