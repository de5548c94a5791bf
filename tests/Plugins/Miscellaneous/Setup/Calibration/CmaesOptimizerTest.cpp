// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The CMA-ES optimiser on two reals whose squared distance to a goal is the error: starting a
// run, one generation per step, clamped and penalised candidates, invalid candidates, the best
// solution, finishing, evaluating, and the clock seed.
#include "CalibrationTestSupport.h"

#include "Libraries/Framework/Value/Percentage.h"

#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationLogger.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CmaesEngine.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CmaesOptimizer.h"

#include <cmath>

namespace cmaesOptimizerTest
{
using vimor::CalibrationVariable;
using vimor::CmaesEngine;
using vimor::CmaesOptimizer;
using vimor::RealCalibrationVariable;

class CmaesTestHost;

/** Error (a - goalA)^2 + (b - goalB)^2 in pixels over its host's reals; not valid while a lies
    above invalidAbove. */
class GoalTestConstraint : public vimor::CalibrationConstraint
{
    // Found by the optimiser like a registered constraint, but its error comes from the host's two
    // reals, so the exact optimum is known: with the default goals the error is 0 at a = 3, b =
    // -2.
    QEL_OBJECT (GoalTestConstraint, vimor::CalibrationConstraint)

public:
    bool isValid() override;
    double computeError() override;
    // Reports a message and leaves the list of cost functions untouched, because the search tested
    // here needs only computeError.
    bool addCostFunctions (vimor::CeresProblemBuilder&, std::vector<ceres::CostFunction*>&, juce::String& message) override
    {
        return reportInvalidConstraint (message);
    }
    // With the default infinity no value of a can lie above the limit, so the constraint stays
    // valid until a test lowers invalidAbove.
    double goalA = 3.0, goalB = -2.0, invalidAbove = HUGE_VAL;
};

/** Two reals (a kept within -10 to 10 by its declaration, b free), a variable tree, the
    constraint and an optimiser, as a calibrator holds them. */
class CmaesTestHost : public vimor::Tool
{
    QEL_OBJECT (CmaesTestHost, vimor::Tool)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&CmaesTestHost::a, "Real", "a", { { "minimum", "-10.0" }, { "maximum", "10.0" } });
        c.variable (&CmaesTestHost::b, "Real", "b");
        c.variable (&CmaesTestHost::variables, "OwnedPointer(RootCalibrationVariable)", "variables");
        c.variable (&CmaesTestHost::constraint, "OwnedPointer(CalibrationConstraint)", "constraint");
        c.variable (&CmaesTestHost::optimizer, "OwnedPointer(Optimizer)", "optimizer");
    }
    CmaesTestHost()
    {
        // The constraint finds its host by walking up its parents, so the owned pointers have to
        // be children of the host before anything is set into them.
        for (qel::Object* member : std::initializer_list<qel::Object*> { &a, &b, &variables, &constraint, &optimizer })
            member->setParent (this);
    }
    qel::Real a, b;
    qel::OwnedPointer<vimor::RootCalibrationVariable> variables;
    qel::OwnedPointer<vimor::CalibrationConstraint> constraint;
    qel::OwnedPointer<vimor::Optimizer> optimizer;
};

bool GoalTestConstraint::isValid()
{
    auto* host = findParentOfClass<CmaesTestHost>();
    // The limit itself is still valid: with invalidAbove = 2, a = 2 passes and a = 2.001 does not.
    // The host test comes before the read of a, so a constraint outside a host is invalid instead
    // of dereferencing null.
    return CalibrationConstraint::isValid() && host != nullptr && ! (host->a.getValue() > invalidAbove);
}

// Needs a host above the constraint and does not test for one; isValid is where a missing host is
// caught. With a = 1 and b = 0 the default goals give (1 - 3)^2 + (0 + 2)^2 = 8.
double GoalTestConstraint::computeError()
{
    auto* host = findParentOfClass<CmaesTestHost>();
    return std::pow (host->a.getValue() - goalA, 2.0) + std::pow (host->b.getValue() - goalB, 2.0);
}

/** What the optimiser reads of its calibrator (its useBounds) and what it is held by, standing in
    where no calibrator class is registered. */
class StandInCalibrator : public vimor::Tool
{
    QEL_OBJECT (StandInCalibrator, vimor::Tool)

public:
    // The useBounds test reaches both variables by these names, because it does not know whether
    // it holds this class or a registered Calibrator. Renaming one here makes that lookup return
    // null.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&StandInCalibrator::optimizer, "OwnedPointer(Optimizer)", "optimizer");
        c.variable (&StandInCalibrator::useBounds, "Boolean", "useBounds");
    }
    StandInCalibrator()
    {
        optimizer.setParent (this);
        useBounds.setParent (this);
    }
    qel::OwnedPointer<vimor::Optimizer> optimizer;
    qel::Boolean useBounds;
};

class CmaesTestLibrary : public qel::Library
{
public:
    CmaesTestLibrary()
    {
        qel::declareClass<GoalTestConstraint> (*this, "GoalTestConstraint", "CalibrationConstraint(PositivePixels)");
        qel::declareClass<CmaesTestHost> (*this, "CmaesTestHost", "Tool");
        if (qel::findClassByName ("Calibrator") == nullptr)
            qel::declareClass<StandInCalibrator> (*this, "Calibrator", "Tool");
    }
    ~CmaesTestLibrary() override
    {
        // The list is copied first, since removeClass may change the library's own list while the
        // loop runs. Going backwards removes the classes declared last first.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    // ensureTestClasses looks the library up by this name, so the two strings have to stay equal
    // or the library would be added a second time.
    juce::String getName() const override { return "CmaesOptimizerTests"; }
};

// May be called by several suites in one process: the library is added and initialised only when
// no child of that name exists yet. The calibration classes come first, because the test classes
// are declared on top of them.
void ensureTestClasses()
{
    calibrationTestSupport::ensureCalibrationClasses();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("CmaesOptimizerTests") == nullptr)
    {
        auto* library = new CmaesTestLibrary();
        top.addChildLibrary (library);
        library->initialize();
    }
}

/** A host with an empty tree, the goal constraint and a CMA-ES optimiser, and a verbose logger;
    the engine seeded while it lives. */
struct CmaesRun
{
    CmaesRun()
    {
        // A fixed seed makes the candidates the same each time a test runs, so the tolerances
        // below do not depend on luck. It has to be set before a test calls initialize.
        CmaesEngine::setSeedForTests (11);
        host->variables.set (calibrationTestSupport::make<vimor::RootCalibrationVariable> ("RootCalibrationVariable"), false);
        host->constraint.set (calibrationTestSupport::make<GoalTestConstraint> ("GoalTestConstraint"), false);
        host->optimizer.set (calibrationTestSupport::make<CmaesOptimizer> ("CmaesOptimizer"), false);
        logger->setVerbosity (vimor::CalibrationLogVerbosity::verbose);
    }
    // The seed is set on the class and not on one engine, so it would leak into later tests if it
    // were not taken back here.
    ~CmaesRun() { CmaesEngine::setSeedForTests (std::nullopt); }

    /** A leaf over target with the given spread and bounds, added to the root. */
    RealCalibrationVariable& addLeaf (qel::Real& target, double stdDev, double min = -100.0, double max = 100.0)
    {
        // The cast expects target to be a kind of real, for which a RealCalibrationVariable is
        // made; any other result would be null and fail on the lines below.
        auto* leaf = dynamic_cast<RealCalibrationVariable*> (CalibrationVariable::createCalibrationVariable (&target));
        root().calibrationVariables.append (leaf, false);
        // Runs before the three writes below so that the caller's spread and bounds are the values
        // that remain, whatever ranges were derived from the target.
        leaf->initializeRanges();
        leaf->stdDev->setValue (stdDev, false);
        leaf->min->setValue (min, false);
        leaf->max->setValue (max, false);
        return *leaf;
    }

    vimor::RootCalibrationVariable& root() { return *host->variables.get(); }
    // Dereferences the cast directly, so the host must hold a CmaesOptimizer; the constructor puts
    // one there.
    CmaesOptimizer& optimizer() { return *dynamic_cast<CmaesOptimizer*> (host->optimizer.get()); }
    GoalTestConstraint& constraint() { return *dynamic_cast<GoalTestConstraint*> (host->constraint.get()); }

    bool initialize (juce::String& message) { return optimizer().initialize (root(), constraint(), *logger, message); }
    // For tests that expect the run to start: a refusal is reported with its message, and the
    // returned flag lets the caller stop with ASSERT_TRUE before it touches an engine that does
    // not exist.
    bool initialize()
    {
        juce::String message;
        const bool started = initialize (message);
        EXPECT_TRUE (started) << message;
        return started;
    }
    void step() { optimizer().step (root(), constraint(), *logger); }

    /** Steps until the engine stops the run, at most limit steps. */
    void runToConvergence (int limit = 1000)
    {
        // Convergence is asked before each step, so a run that has already stopped is not stepped
        // again. Reaching the limit is not reported here; the caller's checks on the result have
        // to show it.
        juce::String reason;
        for (int steps = 0; steps < limit && ! optimizer().checkConvergence (reason); ++steps)
            step();
    }

    /** The log's lines (the text starts with a newline). */
    juce::StringArray logLines() const { return juce::StringArray::fromLines (logger->text.getValue().fromFirstOccurrenceOf ("\n", false, false)); }

    // The host is given no holder here because the two fixtures treat it differently:
    // CmaesOptimizerTest holds it itself, while CmaesOptimizerEdits hands it to a data space. The
    // logger has to be declared before heldLogger, since members are initialised in that order.
    CmaesTestHost* host = calibrationTestSupport::make<CmaesTestHost> ("CmaesTestHost");
    vimor::CalibrationLogger* logger = calibrationTestSupport::make<vimor::CalibrationLogger> ("CalibrationLogger");
    vimortest::Held heldLogger { logger };
};

class CmaesOptimizerTest : public ::testing::Test, public CmaesRun
{
protected:
    // Runs before the first fixture object is constructed, which matters because CmaesRun's member
    // initialisers already create objects by class name.
    static void SetUpTestSuite() { ensureTestClasses(); }
    CmaesOptimizerTest() : heldHost (host) {}
    // As a member of the derived class it is destroyed before the CmaesRun base, so the host is
    // let go while the logger still exists. Locals of a test body are gone even earlier.
    vimortest::Held heldHost;
};

TEST_F (CmaesOptimizerTest, InitializeRefusesSpreadsItCannotUseAndStartsFromEmptyListsAgain)
{
    auto& leafA = addLeaf (host->a, 1.0);
    auto& leafB = addLeaf (host->b, 1.0);
    // The refusal names the offending leaf by its label, so the label is set to something the
    // expected messages can contain.
    leafA.label.setValue ("first");
    struct Row
    {
        double spreadA;
        bool activeA, activeB;
        juce::String message;
    };
    // The first three rows give leafA a spread that is zero or not finite while leafB stays
    // usable, so one bad leaf is enough to refuse the run. The last row has good spreads but no
    // active leaf.
    const Row rows[] = {
        { 0.0, true, true, "Standard deviation is not defined for first" },
        // A NaN or infinite spread would write NaN candidates into the document.
        { std::nan (""), true, true, "Standard deviation is not defined for first" },
        { HUGE_VAL, true, true, "Standard deviation is not defined for first" },
        { 1.0, false, false, "Not any variable to optimize" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.message);
        leafA.stdDev->setValue (row.spreadA, false);
        leafA.activation.setValue (row.activeA ? qel::ActivationState::active : qel::ActivationState::inactive);
        leafB.activation.setValue (row.activeB ? qel::ActivationState::active : qel::ActivationState::inactive);
        juce::String message;
        EXPECT_FALSE (initialize (message));
        EXPECT_EQ (message, row.message);
        // A refused start must leave no engine behind, or a later step would work on a run that
        // never began.
        EXPECT_EQ (optimizer().getEngine(), nullptr);
    }

    // Without a finish after the failures, the next run still has one coordinate per leaf.
    leafA.stdDev->setValue (-0.5, false); // the sign of a spread does not matter
    leafA.activation.setValue (qel::ActivationState::active);
    leafB.activation.setValue (qel::ActivationState::active);
    ASSERT_TRUE (initialize());
    // Coordinates left over from the refused starts would make this larger than 2. The spreads
    // follow the order of the leaves: -0.5 is used as 0.5, and 1.0 stays.
    EXPECT_EQ (optimizer().getEngine()->getDimension(), 2);
    EXPECT_EQ (optimizer().getEngine()->getStdDevs(), std::vector<double> ({ 0.5, 1.0 }));
}

TEST_F (CmaesOptimizerTest, EachStepEvaluatesLambdaCandidatesAndLeavesTheLastOneWritten)
{
    struct Row
    {
        int leaves, lambda;
    };
    // The expected counts agree with the usual CMA-ES population size 4 + floor(3 ln n): for n = 1
    // that is 4, and for n = 6 it is 4 + floor(5.37) = 9.
    for (auto row : { Row { 1, 4 }, Row { 6, 9 } })
    {
        SCOPED_TRACE (row.leaves);
        // Without this the second row would add its 6 leaves to the one left by the first and
        // report dimension 7. The reals go back to 1.0 because the check below expects a to have
        // moved away from that value.
        host->variables->calibrationVariables.clear (false);
        host->a.setValue (1.0, false);
        host->b.setValue (1.0, false);
        addLeaf (host->a, 0.5);
        for (int i = 1; i < row.leaves; ++i)
            addLeaf (host->b, 0.5); // several leaves may share a target: the last one's value wins
        logger->clear();
        ASSERT_TRUE (initialize());
        EXPECT_EQ (logLines()[0], "  Dimension = " + juce::String (row.leaves));
        EXPECT_EQ (logLines()[1], "  " + juce::String (optimizer().getEngine()->describe()));

        // Drops the lines written by initialize, so that index 0 below is the first line of the
        // step.
        logger->clear();
        step();
        const auto lines = logLines();
        // One heading and one line per sample, so 5 lines for 4 candidates. It is an ASSERT
        // because the checks below index into the list.
        ASSERT_EQ (lines.size(), row.lambda + 1) << logger->text.getValue();
        EXPECT_EQ (lines[0], "  Num samples: " + juce::String (row.lambda));
        for (int i = 0; i < row.lambda; ++i)
            EXPECT_TRUE (lines[i + 1].startsWith ("  Sample " + juce::String (i) + ": error ")) << lines[i + 1];

        // The reals hold the last candidate, and the constraint its error.
        const double error = constraint().computeError();
        EXPECT_NE (host->a.getValue(), 1.0);
        EXPECT_EQ (constraint().getError()->getValue(), error);
        EXPECT_EQ (lines[row.lambda], "  Sample " + juce::String (row.lambda - 1) + ": error " + juce::String (error));
        optimizer().finish (*logger);
    }
}

TEST_F (CmaesOptimizerTest, ARunConvergesAndAppliesItsBestSolution)
{
    addLeaf (host->a, 1.0);
    addLeaf (host->b, 1.0);
    ASSERT_TRUE (initialize());
    juce::String reason;
    // A new run has nothing to stop for, and the reason must stay empty as well as the answer
    // being false.
    EXPECT_FALSE (optimizer().checkConvergence (reason));
    EXPECT_EQ (reason, "");
    runToConvergence();
    EXPECT_TRUE (optimizer().checkConvergence (reason));
    EXPECT_TRUE (reason.startsWith ("TolFun: ")) << reason;

    optimizer().applyBestSolution (root());
    EXPECT_NEAR (host->a.getValue(), 3.0, 1e-5);
    EXPECT_NEAR (host->b.getValue(), -2.0, 1e-5);
    // Read before finish, which drops the engine. The exact comparison below works because the
    // goal lies inside the range of a, so the best fitness is the plain error without a penalty,
    // and applying writes the very same numbers back.
    const double best = optimizer().getEngine()->getBestEverFitness();
    EXPECT_EQ (constraint().computeError(), best);

    logger->clear();
    optimizer().finish (*logger);
    // The reason was filled by the last checkConvergence call, so finish has to log the same text.
    EXPECT_EQ (logLines(), juce::StringArray (std::initializer_list<juce::String> { "  Best error: " + juce::String (best), "  Stop:" + reason }));
    EXPECT_EQ (optimizer().getEngine(), nullptr);

    // Once finished the optimiser is idle: nothing is stepped, applied or stopped.
    host->a.setValue (0.0, false);
    // Without an engine the step must return without writing; a stays at the 0.0 set above,
    // although the goal is 3.
    step();
    optimizer().applyBestSolution (root());
    EXPECT_EQ (host->a.getValue(), 0.0);
    EXPECT_FALSE (optimizer().checkConvergence (reason));
}

TEST_F (CmaesOptimizerTest, BeforeAnyStepNothingIsAppliedAndFinishLogsNoBestError)
{
    addLeaf (host->a, 1.0);
    host->a.setValue (0.5, false);
    ASSERT_TRUE (initialize());
    // No candidate has been evaluated yet, so there is no best solution and the value set by the
    // user must survive.
    optimizer().applyBestSolution (root());
    EXPECT_EQ (host->a.getValue(), 0.5);
    logger->clear();
    optimizer().finish (*logger);
    // The whole text is compared, so finish may write neither a best error nor a stop reason here.
    EXPECT_EQ (logger->text.getValue(), "");
}

TEST_F (CmaesOptimizerTest, CandidatesOutsideATargetsOwnRangeAreWrittenClampedAndPenalised)
{
    auto& leafA = addLeaf (host->a, 1.0, 0.0, 5.0);
    addLeaf (host->b, 1.0);
    ASSERT_TRUE (initialize());
    struct Row
    {
        // In these rows a penalty is 10000 per unit outside the limits, taken from the candidate
        // and not from the clamped value. For a = 12 the own range is exceeded by 2, giving 20000,
        // and the bound 5 by 7, giving 70000, although 10 is what gets written. Only the target's
        // own range clamps: 5.5 is beyond the variable's bound and is still written as 5.5.
        double a, written, rangePenalty, boundsPenalty;
    };
    // a: own range -10 to 10, variable bounds 0 to 5; b inside both.
    for (auto row : { Row { 3.0, 3.0, 0.0, 0.0 }, Row { 5.5, 5.5, 0.0, 5000.0 }, Row { -1.0, -1.0, 0.0, 10000.0 },
                      Row { 12.0, 10.0, 20000.0, 70000.0 }, Row { -10.5, -10.0, 5000.0, 105000.0 } })
    {
        SCOPED_TRACE (row.a);
        const std::vector<double> point { row.a, 1.0 };
        optimizer().applyCandidate (point, false);
        EXPECT_EQ (host->a.getValue(), row.written);
        EXPECT_EQ (host->b.getValue(), 1.0);
        EXPECT_EQ (optimizer().computeRangePenalty (point), row.rangePenalty);
        EXPECT_EQ (optimizer().computeBoundsPenalty (point), row.boundsPenalty);
    }

    // With the goal beyond the range, the search settles on its edge; what it applies stays inside.
    leafA.max->setValue (100.0, false);
    // Candidates 11 and 12 are both written as 10 and give the same error, so only the range
    // penalty draws the search back to the edge. The upper variable bound is raised first, so that
    // it is not what stops a. The best error is then (10 - 12)^2 = 4.
    constraint().goalA = 12.0;
    ASSERT_TRUE (initialize());
    runToConvergence();
    optimizer().applyBestSolution (root());
    EXPECT_NEAR (host->a.getValue(), 10.0, 1e-5);
    // The tolerance above would accept 10.000001; this check does not, because a value outside the
    // declared range must never reach the target.
    EXPECT_LE (host->a.getValue(), 10.0);
    EXPECT_NEAR (host->b.getValue(), -2.0, 1e-5);
}

TEST_F (CmaesOptimizerTest, CandidatesForAnUnboundedTargetAreWrittenAsTheyAre)
{
    // A percentage without bounds declares 0 and 1 for its editor only (a lens shift is one).
    qel::UnboundedPercentage shift (0.25);
    ASSERT_FALSE (shift.isBounded());
    auto& leaf = addLeaf (shift, 0.1);
    ASSERT_TRUE (initialize());
    // Two values outside 0 to 1 and one inside. They are compared exactly with either flag of
    // applyCandidate, so neither path may clamp to the declared limits.
    for (double value : { -0.12, 1.4, 0.5 })
    {
        SCOPED_TRACE (value);
        const std::vector<double> point { value };
        optimizer().applyCandidate (point, false);
        EXPECT_EQ (shift.getValue(), value);
        EXPECT_EQ (optimizer().computeRangePenalty (point), 0.0);
        optimizer().applyCandidate (point, true);
        EXPECT_EQ (shift.getValue(), value);
    }
    optimizer().finish (*logger);
    leaf.setTarget (nullptr, false); // the shift goes before the tree
}

TEST_F (CmaesOptimizerTest, TheCalibratorsUseBoundsKeepsTheSearchWithinTheVariablesBounds)
{
    // The goal a = 3 lies above a's bound 2: with useBounds the penalty holds the search there.
    addLeaf (host->a, 1.0, -2.0, 2.0);
    addLeaf (host->b, 1.0);
    vimortest::Held calibrator (qel::findClassByName ("Calibrator")->createObject (nullptr));
    auto* held = dynamic_cast<qel::ObjectOwnedPointer*> (calibrator.object->getVariableByName ("optimizer"));
    auto* useBounds = dynamic_cast<qel::Boolean*> (calibrator.object->getVariableByName ("useBounds"));
    ASSERT_NE (held, nullptr);
    ASSERT_NE (useBounds, nullptr);
    // This second optimiser is used instead of the host's because it must sit below a calibrator
    // to see a useBounds value. The tree and the constraint still come from the host.
    held->set (calibrationTestSupport::make<CmaesOptimizer> ("CmaesOptimizer"), false);
    auto& calibratorsOptimizer = *dynamic_cast<CmaesOptimizer*> (held->get());
    // The leaf's bounds stay -2 to 2 in both passes and only the flag changes. The second pass
    // begins with a left near 2 by the first and must still get to 3, which is outside the bounds
    // but inside the own range of a.
    for (bool bounded : { true, false })
    {
        SCOPED_TRACE (bounded);
        useBounds->setValue (bounded, false);
        juce::String message;
        ASSERT_TRUE (calibratorsOptimizer.initialize (root(), constraint(), *logger, message)) << message;
        juce::String reason;
        // Written out because runToConvergence steps the host's optimiser and not this one.
        for (int steps = 0; steps < 1000 && ! calibratorsOptimizer.checkConvergence (reason); ++steps)
            calibratorsOptimizer.step (root(), constraint(), *logger);
        calibratorsOptimizer.applyBestSolution (root());
        EXPECT_NEAR (host->a.getValue(), bounded ? 2.0 : 3.0, 1e-4);
        EXPECT_NEAR (host->b.getValue(), -2.0, 1e-4);
        calibratorsOptimizer.finish (*logger);
    }
}

TEST_F (CmaesOptimizerTest, CandidatesWhereTheConstraintsAreInvalidNeverCountAsBest)
{
    // An invalid constraint's error is -1: taken as a fitness it would beat every valid one.
    addLeaf (host->a, 1.0);
    addLeaf (host->b, 1.0);
    constraint().invalidAbove = 2.0;
    ASSERT_TRUE (initialize());
    runToConvergence();
    // The nearest valid point to the goal is a = 2, b = -2 with the error (2 - 3)^2 = 1. Anything
    // below 1 would mean that an invalid candidate had been counted.
    EXPECT_GE (optimizer().getEngine()->getBestEverFitness(), 1.0);
    optimizer().applyBestSolution (root());
    EXPECT_LE (host->a.getValue(), 2.0);
    EXPECT_NEAR (host->a.getValue(), 2.0, 1e-4);
    // Recomputes the error at the applied solution; true means that the constraint is valid there,
    // which an a even slightly above 2 would break.
    EXPECT_TRUE (constraint().updateError());
}

TEST_F (CmaesOptimizerTest, ALeafRemovedDuringARunIsNoLongerWritten)
{
    addLeaf (host->a, 1.0);
    auto& leafB = addLeaf (host->b, 1.0);
    ASSERT_TRUE (initialize());
    step();
    // From here on leafB is a dangling reference and must not be used. The optimiser was started
    // with that leaf, so the next step has to cope with its absence instead of writing through it.
    host->variables->calibrationVariables.remove (&leafB, false); // destroys the leaf
    // 7 serves as a marker in both reals: the step and the applied solution must overwrite it in
    // a, whose leaf still exists, and leave it in b.
    host->b.setValue (7.0, false);
    host->a.setValue (7.0, false);
    step();
    optimizer().applyBestSolution (root());
    EXPECT_EQ (host->b.getValue(), 7.0);
    EXPECT_NE (host->a.getValue(), 7.0);
}

TEST_F (CmaesOptimizerTest, EvaluateLogsTheErrorWithItsUnitWithoutARun)
{
    addLeaf (host->a, 1.0);
    host->a.setValue (1.0, false);
    host->b.setValue (0.0, false);
    optimizer().evaluateConstraints (constraint(), *logger);
    // (1 - 3)^2 + (0 + 2)^2 = 8. The constraint class was registered with PositivePixels, and the
    // logged unit is px.
    EXPECT_EQ (logLines(), juce::StringArray ({ "  Error = 8 px" }));
    EXPECT_EQ (constraint().getError()->getValue(), 8.0);
    // Evaluating leaves the error in the constraint but must not create an engine, so it can be
    // used without initialize or finish.
    EXPECT_EQ (optimizer().getEngine(), nullptr);
}

TEST_F (CmaesOptimizerTest, TwoRunsFromTheSameStartDifferWithTheClockSeed)
{
    // Undoes the fixed seed from the fixture's constructor; with it both runs would draw the same
    // candidates and the last check would fail.
    CmaesEngine::setSeedForTests (std::nullopt);
    addLeaf (host->a, 1.0);
    std::vector<double> firstCandidates;
    for (int run = 0; run < 2; ++run)
    {
        // Both runs begin from the same value, so a difference between the candidates can come
        // only from the seed.
        host->a.setValue (0.0, false);
        ASSERT_TRUE (initialize());
        step();
        firstCandidates.push_back (host->a.getValue());
        optimizer().finish (*logger);
    }
    EXPECT_NE (firstCandidates[0], firstCandidates[1]);
}

/** The host is the root of a data space whose batches are posted to a recorder. */
class CmaesOptimizerEdits : public elementTestSupport::ServiceFixture, public CmaesRun
{
protected:
    // GoogleTest calls only the most derived version of this static function, so the base's has to
    // be called by hand, and the test classes are added after it.
    static void SetUpTestSuite()
    {
        ServiceFixture::SetUpTestSuite();
        ensureTestClasses();
    }
    void SetUp() override
    {
        // The base goes first because the data space used on the next lines belongs to it. The
        // host is adopted last, when the recorder is already in place.
        ServiceFixture::SetUp();
        service.dataSpace.setMirrorSource (&mirror);
        adopt (host);
    }
    void TearDown() override
    {
        // The recorder is a member of this class and is destroyed before the base with its data
        // space, so the data space must let go of it first.
        service.dataSpace.clearMirrorSource();
        ServiceFixture::TearDown();
    }
    transactionTestSupport::BatchRecorder mirror;
};

TEST_F (CmaesOptimizerEdits, CandidatesAreNeitherEditsNorMirroredAndTheAppliedBestIsMirroredOnly)
{
    addLeaf (host->a, 1.0);
    addLeaf (host->b, 1.0);
    ASSERT_TRUE (initialize());
    // Taken after the leaves are added and the run is started, so that only what the steps do is
    // counted; the recorder is emptied for the same reason.
    const auto edits = service.numEdits();
    mirror.batches.clear();
    for (int i = 0; i < 5; ++i)
        CmaesRun::step();
    EXPECT_EQ (service.numEdits(), edits);
    EXPECT_TRUE (mirror.batches.empty());

    optimizer().applyBestSolution (root());
    EXPECT_EQ (service.numEdits(), edits);
    EXPECT_EQ (mirror.batches.size(), 2u); // one per value
    // The goal lies within the range of a, so nothing is clamped and the reals must equal the
    // engine's best point exactly, in the order in which the leaves were added.
    EXPECT_EQ (std::vector<double> ({ host->a.getValue(), host->b.getValue() }), optimizer().getEngine()->getBestEver());
}
} // namespace cmaesOptimizerTest
