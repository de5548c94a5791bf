// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The least-squares problem builder: slots of calibrated reals, the problem's one parameter block
// shared by every chain, counts of used parameters, refused chains, and writing solved values back.
#include "LeastSquaresTestSupport.h"

#include "../../../../Libraries/VimorSDK/VimorSDKTestSupport.h"

#include "Libraries/VimorSDK/Element/ElementNames.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationLogger.h"

#include <ceres/problem.h>

#include <optional>

namespace ceresProblemBuilderTest
{
using leastSquaresTestSupport::evaluate;
using leastSquaresTestSupport::LeastSquaresSuite;
using leastSquaresTestSupport::liveProbeFunctors;
using leastSquaresTestSupport::make;
using leastSquaresTestSupport::ProbeElement;
using leastSquaresTestSupport::ProblemUnderConstruction;

/** A probe whose value is set. */
struct Probe
{
    explicit Probe (double value, const char* name = "Probe")
    {
        probe.value.setValue (value, false);
        probe.label.setValue (name);
    }
    // Declared before probe, because members are initialised in declaration order and probe's
    // initialiser reads held. Swapped, the reference would be taken from a holder that does not
    // exist yet.
    vimortest::Held held { make<ProbeElement> ("ProbeElement") };
    ProbeElement& probe = *held.as<ProbeElement>();
    operator ProbeElement&() { return probe; }
    qel::Real& value() { return probe.value; }
};

TEST_F (LeastSquaresSuite, ARealGetsOneSlotHoweverOftenItIsRegistered)
{
    Probe a (1.5, "A"), b (2.5, "B");
    vimortest::Held logger (make<vimor::CalibrationLogger> ("CalibrationLogger"));
    auto& log = *logger.as<vimor::CalibrationLogger>();
    log.setVerbosity (vimor::CalibrationLogVerbosity::verbose);
    // Only A is handed over as a real to optimise. B is registered further down without being in
    // this list, which is what makes it a constant.
    ProblemUnderConstruction problem ({ &a.value() }, &log);
    ASSERT_EQ (problem.builder.getRealVariables().size(), 1u);
    auto* variable = problem.builder.getRealVariables().front();
    // The limits are set after the problem was begun and before A is registered, yet they appear
    // in problem.bounds below. The builder therefore reads them no earlier than this point.
    variable->min->setValue (-3.0);
    variable->max->setValue (4.0);

    const auto& slot = problem.builder.registerVariable (a.value());
    // Compares addresses, not contents: the second registration must hand back the very same slot,
    // so references taken earlier stay good.
    EXPECT_EQ (&problem.builder.registerVariable (a.value()), &slot);
    EXPECT_FALSE (slot.isConstant);
    EXPECT_EQ (slot.blockIndex, 0);
    EXPECT_EQ (slot.indexInBlock, 0);
    EXPECT_EQ (problem.blocks, (vimor::CeresProblemBuilder::ParameterBlocks { { 1.5 } })) << "the value is appended once";
    ASSERT_EQ (problem.bounds.size(), 1u);
    // Bounds run parallel to the blocks: the outer index is the block, the inner one the position
    // in it, so A at (0, 0) finds its pair at bounds[0][0].
    EXPECT_EQ (problem.bounds[0], (std::vector<std::pair<double, double>> { { -3.0, 4.0 } }));

    // B gets a slot but no place in the parameter block, which keeps its single value. Its number
    // is reached through readConstant() instead.
    const auto& constant = problem.builder.registerVariable (b.value());
    EXPECT_TRUE (constant.isConstant);
    EXPECT_EQ (constant.readConstant(), 2.5);
    EXPECT_EQ (problem.parameters().size(), 1u);

    const juce::String text = log.text.getValue();
    EXPECT_TRUE (text.contains ("Variable " + vimor::getObjectDisplayName (&a.value(), 30) + " => parameter (0, 0)")) << text;
    // A constant is also logged at (0, 0), the position A really occupies. Position alone does not
    // tell the two kinds apart, so isConstant has to be looked at before the indices are used.
    EXPECT_TRUE (text.contains ("Variable " + vimor::getObjectDisplayName (&b.value(), 30) + " => constant (0, 0)")) << text;

    // At normal verbosity the mapping is not written.
    log.clear();
    log.setVerbosity (vimor::CalibrationLogVerbosity::normal);
    Probe c (0.0, "C");
    // C is a real the builder has not met. With A or B the call would return an existing slot, and
    // an empty log would say nothing about verbosity.
    problem.builder.registerVariable (c.value());
    EXPECT_EQ (log.getNumLines(), 0);
}

TEST_F (LeastSquaresSuite, ARealRegisteredAgainInTheNextProblemIsSlottedAsInANewOne)
{
    // A builder's next problem, as the optimiser starts it: A was a parameter and becomes a
    // constant, B the other way round, C is not read again. Each slot must come as a new one
    // would, and the map hold only what this problem registered.
    Probe a (1.5, "A"), b (2.5, "B"), c (3.5, "C");
    ProblemUnderConstruction problem ({ &a.value() });
    auto& builder = problem.builder;
    for (auto* real : { &a.value(), &b.value(), &c.value() })
        builder.registerVariable (*real);
    // Completes the first problem, so the second one below starts from a builder that has been
    // through a whole round and not from a half-filled one.
    builder.declareParameterBlocks();
    ASSERT_FALSE (builder.getVariableMap().at (&a.value()).isConstant);

    auto& root = *problem.root.as<vimor::RootCalibrationVariable>();
    root.calibrationVariables.clear (false);
    root.calibrationVariables.append (vimor::CalibrationVariable::createCalibrationVariableTree (&b.value()), false);
    // The lists belong to the caller, which empties them before handing them over again. The 1.5
    // that A left there must not survive, as the parameters are expected to be 2.5 alone.
    problem.blocks.clear();
    problem.bounds.clear();
    builder.beginProblem (root, problem.blocks, problem.bounds, nullptr);
    EXPECT_TRUE (builder.getVariableMap().empty());
    // B goes first this time. It was a constant before and must now take index 0 of the block,
    // with nothing of its old role kept.
    const auto& slotOfB = builder.registerVariable (b.value());
    const auto& slotOfA = builder.registerVariable (a.value());
    // This slot is read after A was registered as well, so a reference to a slot has to survive
    // later insertions into the map.
    EXPECT_FALSE (slotOfB.isConstant);
    EXPECT_EQ (slotOfB.blockIndex, 0);
    EXPECT_EQ (slotOfB.indexInBlock, 0);
    EXPECT_TRUE (slotOfA.isConstant);
    EXPECT_EQ (slotOfA.blockIndex, 0);
    EXPECT_EQ (slotOfA.indexInBlock, 0);
    // Changes A after its registration. A constant slot reads the real each time it is asked: a
    // copy made at registration would still give 1.5 here.
    a.value().setValue (-1.0, false);
    EXPECT_EQ (slotOfA.readConstant(), -1.0);
    // Two entries, not three: C was registered in the first problem and not in this one, so no
    // trace of it may remain.
    EXPECT_EQ (builder.getVariableMap().size(), 2u);
    EXPECT_EQ (problem.parameters(), (std::vector<double> { 2.5 }));
    builder.declareParameterBlocks();
}

TEST_F (LeastSquaresSuite, ChainsReadingDifferentRealsShareOneBlockOfTheFinalSize)
{
    // Two chains, as two projectors in one problem: a reads A, the other B and C; a third reads A
    // again. Before the fix each declared its own count (1, 1 and 1 here, 9 and 6 with projectors)
    // and the solver aborted on the mismatch.
    Probe a (1.0, "A"), b (2.0, "B"), c (3.0, "C"), loose (10.0, "Loose");
    ProblemUnderConstruction problem ({ &a.value(), &b.value(), &c.value() });
    auto first = problem.chain ({ { &a.probe, {} } });
    // Loose is not among the optimised reals, so this chain reads two parameters and one constant.
    auto second = problem.chain ({ { &b.probe, {} }, { &c.probe, {} }, { &loose.probe, {} } });
    auto third = problem.chain ({ { &a.probe, {} } });
    EXPECT_EQ (problem.parameters(), (std::vector<double> { 1.0, 2.0, 3.0 })) << "A once, in order of first registration";
    // The list has one entry per parameter block and describes the chain built last. The second
    // chain had set it to 2 (B and C); the third reads A alone and brings it to 1.
    EXPECT_EQ (problem.builder.getParameterCounts(), (std::vector<std::uint64_t> { 1 })) << "the last chain's count";

    // Has to come after the last chain. When the first chain was built A was the sole parameter,
    // so its final block size of 3 could not be known then.
    problem.builder.declareParameterBlocks();
    for (auto* costFunction : { first.get(), second.get(), third.get() })
        EXPECT_EQ (costFunction->parameter_block_sizes(), (std::vector<std::int32_t> { 3 }));

    // Unread parameters have zero derivatives; a constant enters by value.
    std::vector<double> jacobian;
    // The probes' values are summed into the first residual: B 2 + C 3 + Loose 10 = 15. The other
    // two residuals stay 0.
    EXPECT_EQ (evaluate (*second, problem.parameters(), &jacobian), (std::vector<double> { 15.0, 0.0, 0.0 }));
    // Three residuals by three parameters, row by row. The first row holds the derivatives by A, B
    // and C: this chain does not read A, hence 0, 1, 1.
    EXPECT_EQ (jacobian, (std::vector<double> { 0, 1, 1, 0, 0, 0, 0, 0, 0 }));
    evaluate (*first, problem.parameters(), &jacobian);
    EXPECT_EQ (jacobian, (std::vector<double> { 1, 0, 0, 0, 0, 0, 0, 0, 0 }));

    // The solver takes all three over the one block.
    ceres::Problem solverProblem;
    // Ownership is released because a ceres::Problem deletes its cost functions by default.
    // Keeping the unique_ptrs would delete them twice. The same data pointer in each call is what
    // makes the three chains share one block.
    for (auto* costFunction : { first.release(), second.release(), third.release() })
        solverProblem.AddResidualBlock (costFunction, nullptr, problem.parameters().data());
    double cost = 0.0;
    std::vector<double> gradient;
    EXPECT_TRUE (solverProblem.Evaluate ({}, &cost, nullptr, &gradient, nullptr));
    // Ceres takes half the sum of squares of the residuals. The chains give 1, 15 and 1, so the
    // cost is 0.5 * 227 = 113.5.
    EXPECT_EQ (cost, 0.5 * (1.0 + 225.0 + 1.0));
    // Each entry sums derivative times residual over the chains. A is read by two chains with
    // residual 1, giving 1 + 1 = 2; B and C are each read once, in the chain with residual 15.
    EXPECT_EQ (gradient, (std::vector<double> { 2.0, 15.0, 15.0 }));
}

TEST_F (LeastSquaresSuite, InactiveVariablesLeaveTheirRealsConstantAndAProblemWithoutParametersNoBlock)
{
    Probe a (1.0), b (2.0);
    ProblemUnderConstruction problem ({});
    auto& root = *problem.root.as<vimor::RootCalibrationVariable>();
    auto* leaf = vimor::CalibrationVariable::createCalibrationVariableTree (&a.value());
    // A is switched off at its own variable. B's variable is left as created and the group around
    // it is switched off instead, so both ways of being inactive are covered.
    leaf->activation.setValue (qel::ActivationState::inactive);
    auto* group = make<vimor::RootCalibrationVariable> ("RootCalibrationVariable");
    group->calibrationVariables.append (vimor::CalibrationVariable::createCalibrationVariableTree (&b.value()), false);
    group->activation.setValue (qel::ActivationState::inactive);
    root.calibrationVariables.append (leaf, false);
    root.calibrationVariables.append (group, false);
    // Begun again once the tree is complete, since the problem was set up with an empty list and
    // the builder has to see the two variables added since.
    problem.builder.beginProblem (root, problem.blocks, problem.bounds, nullptr);

    EXPECT_TRUE (problem.builder.getRealVariables().empty());
    auto chain = problem.chain ({ { &a.probe, {} }, { &b.probe, {} } });
    EXPECT_TRUE (problem.builder.getVariableMap().at (&a.value()).isConstant);
    EXPECT_TRUE (problem.builder.getVariableMap().at (&b.value()).isConstant);
    // The count keeps its one entry, now 0, even though no block will be declared.
    EXPECT_EQ (problem.builder.getParameterCounts(), (std::vector<std::uint64_t> { 0 }));
    problem.builder.declareParameterBlocks();
    // No block at all, as opposed to one block of size 0. The chain can then be evaluated with no
    // parameters and still gives the constants' sum, 1 + 2 = 3.
    EXPECT_TRUE (chain->parameter_block_sizes().empty());
    EXPECT_EQ (evaluate (*chain, {}), (std::vector<double> { 3.0, 0.0, 0.0 }));
}

TEST_F (LeastSquaresSuite, AnOptimisedRealListedTwiceCountsTwice)
{
    Probe twice (1.0), loose (2.0);
    twice.probe.timesListed = 2;
    // Loose is listed more often than the optimised real, so counting constants by mistake would
    // give 5 instead of 2.
    loose.probe.timesListed = 3;
    ProblemUnderConstruction problem ({ &twice.value() });
    auto chain = problem.chain ({ { &twice.probe, {} }, { &loose.probe, {} } });
    EXPECT_EQ (problem.builder.getParameterCounts(), (std::vector<std::uint64_t> { 2 })) << "only optimised reals count";
    // Adds to the count of the last chain instead of starting over: 2 + 1 = 3. The constant and
    // the null pointer are accepted and add nothing.
    problem.builder.countUsedParameters ({ &twice.value(), &loose.value(), nullptr });
    EXPECT_EQ (problem.builder.getParameterCounts(), (std::vector<std::uint64_t> { 3 }));
    // The count is about uses, not about size: a count of 3 still goes with a single parameter.
    EXPECT_EQ (problem.parameters().size(), 1u);
}

TEST_F (LeastSquaresSuite, EachChainCountsItsElementsHoweverOftenTheyRecur)
{
    // Six probes, A to E optimised (listed once, twice, ..., five times), F not: chains that
    // meet the same elements again, alone, repeated in one chain and more of them in turn than
    // a chain meets at once.
    std::vector<std::unique_ptr<Probe>> probes;
    for (const char* name : { "A", "B", "C", "D", "E", "F" })
        probes.push_back (std::make_unique<Probe> (1.0, name));
    // Probe i is listed i + 1 times, so each element contributes a different number and a mix-up
    // between elements changes the sum.
    for (int i = 0; i < 6; ++i)
        probes[(size_t) i]->probe.timesListed = i + 1;
    ProblemUnderConstruction problem ({ &probes[0]->value(), &probes[1]->value(), &probes[2]->value(), &probes[3]->value(), &probes[4]->value() });

    const struct
    {
        std::vector<int> probes;
        // The sum of index + 1 over the chain, with F (index 5) adding 0. For { 4, 4, 2 } that is
        // 5 + 5 + 3 = 13, and for { 3, 5, 3, 1 } it is 4 + 0 + 4 + 2 = 10.
        std::uint64_t count;
    } cases[] = {
        { { 0, 1 }, 3 },
        { { 1, 0 }, 3 },
        { { 0, 0, 0 }, 3 },
        { { 5 }, 0 },
        { { 0, 5, 1 }, 3 },
        { { 4, 3, 2, 1, 0 }, 15 },
        { { 0, 1, 2, 3, 4, 5 }, 15 },
        { { 4, 4, 2 }, 13 },
        { { 3, 5, 3, 1 }, 10 },
        { { 2 }, 3 },
    };
    // The chains are kept alive until declareParameterBlocks() has run, because that call sets the
    // block size on cost functions built earlier.
    std::vector<std::unique_ptr<ceres::CostFunction>> chains;
    for (const auto& c : cases)
    {
        vimor::CostTermList terms;
        for (int index : c.probes)
            terms.push_back ({ &probes[(size_t) index]->probe, {} });
        chains.push_back (problem.chain (terms));
        EXPECT_EQ (problem.builder.getParameterCounts(), (std::vector<std::uint64_t> { c.count })) << "chain " << chains.size();
    }
    problem.builder.declareParameterBlocks();

    // The next problem counts afresh: A is a constant there, F a parameter.
    auto& root = *problem.root.as<vimor::RootCalibrationVariable>();
    root.calibrationVariables.clear (false);
    root.calibrationVariables.append (vimor::CalibrationVariable::createCalibrationVariableTree (&probes[5]->value()), false);
    problem.builder.beginProblem (root, problem.blocks, problem.bounds, nullptr);
    chains.push_back (problem.chain ({ { &probes[0]->probe, {} }, { &probes[5]->probe, {} } }));
    // F now counts its 6 listings and A none. Counts remembered from the previous problem would
    // give 1 + 0 = 1.
    EXPECT_EQ (problem.builder.getParameterCounts(), (std::vector<std::uint64_t> { 6 }));
}

TEST_F (LeastSquaresSuite, ARefusedChainSaysWhyAndDeletesWhatWasMadeForIt)
{
    Probe a (1.0), refusing (2.0);
    // Makes this probe's wrapper fail although its class is found. The other rows fail earlier,
    // when no usable wrapper is found for the element.
    refusing.probe.refuses = true;
    vimortest::Held node (make<vimor::Element> ("StageNode"));
    node.as<vimor::Element>()->label.setValue ("Rack");
    vimortest::Held abstract (make<vimor::Element> ("AbstractProbe"));
    abstract.as<vimor::Element>()->label.setValue ("Abstract");
    struct Row
    {
        const char* what;
        vimor::Element* last;
        const char* message;
    };
    const Row rows[] = {
        { "no wrapper class", node.as<vimor::Element>(), "Could not find ceres wrapper for Rack" },
        { "an abstract wrapper class", abstract.as<vimor::Element>(), "Could not find ceres wrapper for Abstract" },
        { "no element", nullptr, "Could not find ceres wrapper for " },
        { "a wrapper that refuses", &refusing.probe, "Probe refused" },
    };
    ProblemUnderConstruction problem ({ &a.value() });
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        juce::String message;
        // The failing element comes last, so the two terms for A before it are handled first and
        // there is something to clean up.
        EXPECT_EQ (problem.builder.buildCostFunction ({ { &a.probe, {} }, { &a.probe, {} }, { row.last, {} } }, message), nullptr);
        EXPECT_EQ (message, row.message);
        // No chain is held here, so the count of living functors must be back at 0 after each
        // refusal. A leak in one row would also fail the rows after it.
        EXPECT_EQ (liveProbeFunctors(), 0);
    }
    // The builder forgot them: a later chain gets its block alone.
    auto chain = problem.chain ({ { &a.probe, {} } });
    // If the builder still listed the cost functions of the refused chains, this call would reach
    // objects that are already deleted.
    problem.builder.declareParameterBlocks();
    EXPECT_EQ (evaluate (*chain, problem.parameters()), (std::vector<double> { 1.0, 0.0, 0.0 }));
}

TEST_F (LeastSquaresSuite, TheLastCostFunctionOfAChainOwnsTheOthers)
{
    Probe a (1.0);
    ProblemUnderConstruction problem ({ &a.value() });
    auto chain = problem.chain ({ { &a.probe, {} }, { &a.probe, {} }, { &a.probe, {} } });
    // One functor per term, even though the three terms name the same element.
    EXPECT_EQ (liveProbeFunctors(), 3);
    problem.builder.declareParameterBlocks();
    std::vector<double> jacobian;
    EXPECT_EQ (evaluate (*chain, problem.parameters(), &jacobian), (std::vector<double> { 3.0, 0.0, 0.0 }));
    // A is read three times within one chain, so its derivatives add up to 3 as its value does.
    // With one parameter each residual has a single entry.
    EXPECT_EQ (jacobian, (std::vector<double> { 3.0, 0.0, 0.0 }));
    chain.reset();
    EXPECT_EQ (liveProbeFunctors(), 0);
}

TEST_F (LeastSquaresSuite, ANewProblemStartsFromAnEmptyMapEvenWhenTheLastOneWasNotCleared)
{
    Probe a (1.0), b (2.0);
    ProblemUnderConstruction problem ({ &a.value(), &b.value() });
    // Registered in the opposite order of the list above. The parameters follow the order of
    // registration, so B's 2 comes first.
    problem.builder.registerVariable (b.value());
    problem.builder.registerVariable (a.value());
    EXPECT_EQ (problem.parameters(), (std::vector<double> { 2.0, 1.0 }));

    // As after an initialisation that failed: the optimiser empties its lists and begins again.
    vimor::CeresProblemBuilder::ParameterBlocks blocks;
    vimor::CeresProblemBuilder::ParameterBounds bounds;
    // Begun without clearProblem() and with fresh lists, so what the builder kept from the last
    // problem is the one thing that could leak in.
    problem.builder.beginProblem (*problem.root.as<vimor::RootCalibrationVariable>(), blocks, bounds, nullptr);
    EXPECT_TRUE (problem.builder.getVariableMap().empty());
    const auto& slot = problem.builder.registerVariable (a.value());
    EXPECT_FALSE (slot.isConstant);
    // A had index 1 in the previous problem. Index 0 shows that the slot was made anew.
    EXPECT_EQ (slot.indexInBlock, 0);
    EXPECT_EQ (blocks, (vimor::CeresProblemBuilder::ParameterBlocks { { 1.0 } }));

    problem.builder.clearProblem();
    EXPECT_TRUE (problem.builder.getVariableMap().empty());
    EXPECT_TRUE (problem.builder.getRealVariables().empty());
    problem.builder.writeParameterValues (true);
    EXPECT_EQ (a.value().getValue(), 1.0) << "nothing to write once cleared";
}

TEST_F (LeastSquaresSuite, WritingSolvedValuesNotifiesAsAskedAndSkipsRealsThatAreGone)
{
    Probe a (1.0), b (2.0);
    // Held in an optional so that it can be destroyed halfway through while the builder still has
    // its slot.
    std::optional<Probe> c (std::in_place, 3.0);
    ProblemUnderConstruction problem ({ &a.value(), &b.value(), &c->value() });
    for (auto* real : { &a.value(), &b.value(), &c->value() })
        problem.builder.registerVariable (*real);
    vimortest::ChangeCounter aChanges (a.value()), bChanges (b.value());

    // Without record: only a changed value notifies.
    problem.parameters() = { 5.0, 2.0, 7.0 };
    problem.builder.writeParameterValues (false);
    EXPECT_EQ (a.value().getValue(), 5.0);
    EXPECT_EQ (c->value().getValue(), 7.0);
    EXPECT_EQ (aChanges.count, 1);
    EXPECT_EQ (bChanges.count, 0);

    // With record: every parameter real is notified, changed or not.
    problem.parameters() = { 6.0, 2.0, 7.0 };
    problem.builder.writeParameterValues (true);
    EXPECT_EQ (a.value().getValue(), 6.0);
    EXPECT_EQ (aChanges.count, 2);
    EXPECT_EQ (bChanges.count, 1);

    // A real deleted meanwhile is skipped; a constant slot of it reads 0.
    Probe loose (4.0);
    const auto& constant = problem.builder.registerVariable (loose.value());
    EXPECT_EQ (constant.readConstant(), 4.0);
    c.reset();
    // C's place in the block stays after its real is gone, so three values are still needed and A
    // and B keep indices 0 and 1.
    problem.parameters() = { 8.0, 9.0, 10.0 };
    // Both modes are run, as each has to get past the missing real.
    problem.builder.writeParameterValues (true);
    problem.builder.writeParameterValues (false);
    EXPECT_EQ (a.value().getValue(), 8.0);
    EXPECT_EQ (b.value().getValue(), 9.0);
}

TEST_F (LeastSquaresSuite, AConstantSlotWhoseRealWasDeletedReadsZero)
{
    Probe a (1.0);
    std::optional<Probe> loose (std::in_place, 4.0);
    ProblemUnderConstruction problem ({ &a.value() });
    auto chain = problem.chain ({ { &a.probe, {} }, { &loose->probe, {} } });
    problem.builder.declareParameterBlocks();
    EXPECT_EQ (evaluate (*chain, problem.parameters()), (std::vector<double> { 5.0, 0.0, 0.0 }));
    // Destroys the whole probe while the chain lives on. Evaluating must not touch the element any
    // more, and the sum falls from 1 + 4 to 1 + 0.
    loose.reset();
    EXPECT_EQ (evaluate (*chain, problem.parameters()), (std::vector<double> { 1.0, 0.0, 0.0 }));
}
} // namespace ceresProblemBuilderTest
