// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "LinkTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"

#include <functional>

namespace linkTest
{
using namespace linkTestSupport;

using Links = LinkFixture;

/** A link owned by the fixture's owner, so that it lives in the data space. */
struct OwnedLink
{
    OwnedLink (TestLinkOwner& owner, vimor::Link* made)
        : link (made)
    {
        auto* bank = make<vimor::LinkBank>();
        owner.tools.append (bank, false);
        bank->links.append (made, false);
    }
    vimor::Link* operator->() const { return link; }
    vimor::Link* link;
};

TEST_F (Links, EdgeCasesOfTheModel)
{
    // A link without a source.
    {
        // Nothing is set on this link, so the name falls back to a fixed text and the validity
        // check fails on the source. Its targets are empty as well, yet the message speaks of the
        // source alone.
        Holder<vimor::Link> link (make<vimor::Link>());
        EXPECT_EQ (link->getFriendlyName(), "<Link with no source>");
        qel::SuccessStatus status;
        EXPECT_FALSE (link->checkValidity (status));
        EXPECT_EQ (status.getMessage(), "Missing source in link");
    }
    // A Real source into a Boolean target, converted by the framework; into a target whose class
    // takes no Real, the conversion error, and that target alone is skipped.
    auto* boolean = make<qel::Boolean>();
    auto* flag = TestLinkTarget::make ("Flag", boolean);
    // makeLink gives the link a TestLinkSource, which reports Real as its class while typed is
    // true. The only target holds a Boolean, so both the check and the update have to cross
    // classes.
    Holder<vimor::Link> link (makeLink ("Link", { flag }));
    sourceOf (*link).value.setValue (1.0, false);
    qel::SuccessStatus status;
    EXPECT_TRUE (link->checkValidity (status)) << status.getMessage();
    EXPECT_TRUE (status.isSuccess());
    EXPECT_EQ (status.getMessage(), "");
    // Raised by hand so that the last expectation of this part has a flag for update to lower.
    link->setLinkChanged (true);
    link->update (engine->renderingContext.frameInformation);
    EXPECT_TRUE (boolean->getValue());
    EXPECT_EQ (flag->sets, 1);
    EXPECT_FALSE (link->isLinkChanged());

    // This link is counted by hand instead of by a Holder: the reference added here is given back
    // at the end of the test. The checks in between are EXPECT, which carry on after a failure, so
    // that release is still reached.
    auto* unconvertible = make<vimor::Link>();
    unconvertible->addReference();
    auto* plain = TestLinkTarget::make ("Plain", make<vimor::Link>());
    auto* number = TestLinkTarget::make ("Number", real (5.0));
    unconvertible->source.set (make<TestLinkSource>(), false);
    // The order matters. The target that can't be served comes first, so number receiving its
    // value shows that update goes on to the next target after a failed conversion.
    unconvertible->targets.append (plain, false);
    unconvertible->targets.append (number, false);
    sourceOf (*unconvertible).value.setValue (2.0, false);
    EXPECT_FALSE (unconvertible->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Cannot convert Floating point number to Link for target: Plain");
    // The failed check doesn't block the update. Plain is never set, while number goes from 5 to
    // 2.
    unconvertible->update (engine->renderingContext.frameInformation);
    EXPECT_EQ (plain->sets, 0);
    EXPECT_EQ (number->sets, 1);
    EXPECT_EQ (realOf (*number), 2.0);
    unconvertible->releaseReference();
}

TEST_F (Links, AnInactiveModifierIsSkippedInTypeChecksAndInEvaluation)
{
    auto* target = TestLinkTarget::make ("Target", real (10.0));
    Holder<vimor::Link> link (makeLink ("Link", { target }));
    // Takes Booleans only, whereas the source gives Reals, so the type check fails for as long as
    // this modifier is active.
    auto* refusing = make<TestBooleanModifier>();
    auto* add = TestAddModifier::make ("Add");
    sourceOf (*link).modifiers.append (refusing, false);
    sourceOf (*link).modifiers.append (add, false);
    sourceOf (*link).value.setValue (3.0, false);

    qel::SuccessStatus status;
    EXPECT_FALSE (link->checkValidity (status));
    refusing->setActivation (qel::ActivationState::inactive);
    // With both modifiers inactive the chain does nothing: the 3 replaces the target's 10, where
    // an active add would have given 10 + 3 = 13.
    add->setActivation (qel::ActivationState::inactive);
    EXPECT_TRUE (link->checkValidity (status)) << status.getMessage();

    link->update (engine->renderingContext.frameInformation);
    EXPECT_EQ (add->applies, 0);
    EXPECT_EQ (realOf (*target), 3.0);

    add->setActivation (qel::ActivationState::active);
    link->update (engine->renderingContext.frameInformation);
    EXPECT_EQ (add->applies, 1);
    EXPECT_EQ (realOf (*target), 6.0); // from the target's current value, 3 + 3
}

TEST_F (Links, TheResolvedChainFollowsModifiersAddedRemovedAndSwitchedBetweenFrames)
{
    // Changes made silently (no notification) between frames: the chain resolved at the first
    // frame must not be reused as it was.
    auto* target = TestLinkTarget::make ("Target", real (0.0));
    Holder<vimor::Link> link (makeLink ("Link", { target }));
    auto& source = sourceOf (*link);
    auto* sourceAdd = TestAddModifier::make ("Source add", 1.0);
    source.modifiers.append (sourceAdd, false);
    source.value.setValue (1.0, false);
    // Runs one evaluation and returns what the target holds afterwards. The flag is raised on each
    // call because update lowers it again.
    auto frame = [&] {
        link->setLinkChanged (true);
        link->update (engine->renderingContext.frameInformation);
        return realOf (*target);
    };
    // Kept unattached until one of the rows below appends it to the target; the row after that one
    // still needs this pointer to disable it.
    auto* targetAdd = TestAddModifier::make ("Target add", 10.0);

    struct Case
    {
        const char* change;
        std::function<void()> apply;
        // The target's value after one frame that follows the change, starting from the value the
        // previous row left.
        double expected;
    };
    // The rows build on each other, so they can't be reordered or dropped singly. While a source
    // modifier is active, the last one adds to the target's current value; with none active, the
    // source value replaces it. With two, the first one starts from 0: doubling gives 0 + 2 × 1 =
    // 2, then the second gives 2 + 2 = 4. A target modifier takes the source chain's result as
    // input but also starts from the target's value: the source chain gives 5 + 1 = 6, then 5 + 10
    // × 6 = 65.
    const Case cases[] = {
        { "first frame: 0 + 1", [] {}, 1.0 },
        { "same chain: 1 + 1", [] {}, 2.0 },
        { "source modifier disabled: the value itself", [&] { sourceAdd->activation.setValue (qel::ActivationState::inactive); }, 1.0 },
        { "enabled again: 1 + 1", [&] { sourceAdd->activation.setValue (qel::ActivationState::active); }, 2.0 },
        { "a doubling one added in front: 2 + (0 + 2 × 1)", [&] { source.modifiers.insert (0, TestAddModifier::make ("Doubling", 2.0), false); }, 4.0 },
        { "the doubling one removed: 4 + 1", [&] { source.modifiers.removeAt (0, false); }, 5.0 },
        { "a target modifier added: 5 + 10 × (5 + 1)", [&] { target->modifiers.append (targetAdd, false); }, 65.0 },
        { "the target modifier disabled: 65 + 1", [&] { targetAdd->activation.setValue (qel::ActivationState::inactive); }, 66.0 },
        { "every source modifier removed: the value itself", [&] { source.modifiers.clear (false); }, 1.0 },
    };
    for (const auto& c : cases)
    {
        // The change comes before the frame, so each evaluation after the first meets a chain
        // resolved for the row before. The first row changes nothing and just has the chain
        // resolved.
        c.apply();
        EXPECT_EQ (frame(), c.expected) << c.change;
    }
}

TEST_F (Links, ChainTypeErrorsNameTheModifierAndTheClass)
{
    auto* refusing = make<TestBooleanModifier>();
    refusing->label.setValue ("Gate", false);
    // The source is checked by itself, with no link or target around it, so the messages below
    // come from its own chain.
    Holder<TestLinkSource> source;
    source->modifiers.append (refusing, false);
    qel::SuccessStatus status;
    EXPECT_FALSE (source->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Modifier Gate does not support inputs of type Floating point number");
    // A chain that refuses its input leaves the source without an output class, even though the
    // source itself has a type.
    EXPECT_EQ (source->getOutputClass(), nullptr);

    // getValueClass now returns null. That is reported before the modifiers are looked at, so the
    // message no longer names Gate.
    source->typed = false;
    EXPECT_FALSE (source->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Source doesn't have a type");
    // Called directly, the chain function gets the null class that the source's own check would
    // have stopped, and the first active modifier is the one to report it.
    EXPECT_EQ (vimor::computeChainOutputClass (source->modifiers, nullptr, status), nullptr);
    EXPECT_EQ (status.getMessage(), "Modifier Gate does not have any input.");
}

TEST_F (Links, TheSourceChainRunsOncePerTargetFromThatTargetsValue)
{
    auto* first = TestLinkTarget::make ("First", real (10.0));
    auto* second = TestLinkTarget::make ("Second", real (20.0));
    Holder<vimor::Link> link (makeLink ("Link", { first, second }));
    auto* add = TestAddModifier::make ("Add");
    sourceOf (*link).modifiers.append (add, false);
    sourceOf (*link).value.setValue (1.0, false);

    // One update applies the single source modifier twice, since its output starts from the value
    // of the target being served: 10 + 1 and 20 + 1. A result computed once and handed to both
    // targets couldn't give both numbers.
    link->update (engine->renderingContext.frameInformation);
    EXPECT_EQ (add->applies, 2);
    EXPECT_EQ (realOf (*first), 11.0);
    EXPECT_EQ (realOf (*second), 21.0);
}

TEST_F (Links, CheckTargetsTexts)
{
    // With a null value the target has neither a value nor a class, which stops the check before
    // any modifier matters.
    Holder<vimor::Link> link (makeLink ("Link", { TestLinkTarget::make ("Empty", nullptr) }));
    qel::SuccessStatus status;
    EXPECT_FALSE (link->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Target \"Empty\"  has no value");

    auto* target = link->targets.get (0);
    // A separate status, so the text can only come from the target's own check. The target words
    // the problem without its name, whereas the link's check names it.
    qel::SuccessStatus own;
    EXPECT_FALSE (target->checkValidity (own));
    EXPECT_EQ (own.getMessage(), "Missing target");

    // The cast is needed because current belongs to the test class. Once a Real is there, the
    // value check passes and the check gets as far as the target's modifiers, where Gate refuses
    // the Real coming from the source.
    static_cast<TestLinkTarget*> (target)->current.set (real (0.0), false);
    auto* gate = make<TestBooleanModifier>();
    gate->label.setValue ("Gate", false);
    target->modifiers.append (gate, false);
    EXPECT_FALSE (link->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Modifier Gate does not support inputs of type Floating point number");

    gate->setActivation (qel::ActivationState::inactive);
    // Leaves an old message behind, so the empty text expected below shows that a successful check
    // resets the status it is given.
    status.setWarning ("stale");
    EXPECT_TRUE (vimor::checkTargets (link->targets, status, qel::classOf<qel::Real>()));
    EXPECT_TRUE (status.isSuccess());
    EXPECT_EQ (status.getMessage(), "");
}

TEST_F (Links, APreviousInputIsKeptWhateverApplyAnsweredAndAFailureStopsOnlyItsTarget)
{
    auto* failing = TestLinkTarget::make ("Failing", real (1.0));
    auto* served = TestLinkTarget::make ("Served", real (1.0));
    Holder<vimor::Link> link (makeLink ("Link", { failing, served }));
    auto* broken = TestAddModifier::make ("Broken");
    broken->fail = true;
    // The modifier sits on one target instead of on the source, so its failure concerns that
    // target's chain alone.
    failing->modifiers.append (broken, false);
    sourceOf (*link).value.setValue (4.0, false);

    link->update (engine->renderingContext.frameInformation);
    EXPECT_EQ (broken->applies, 1);
    // hadPrevious tells what apply was handed, previousInput what is kept afterwards. On the first
    // evaluation nothing was there to hand over, yet the 4 is kept although apply returned false.
    EXPECT_FALSE (broken->hadPrevious);
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE (broken->previousInput.get(), nullptr);
    EXPECT_EQ (static_cast<qel::Real*> (broken->previousInput.get())->getValue(), 4.0);
    EXPECT_EQ (failing->sets, 0);
    EXPECT_EQ (realOf (*failing), 1.0);
    EXPECT_EQ (served->sets, 1);
    EXPECT_EQ (realOf (*served), 4.0);

    sourceOf (*link).value.setValue (5.0, false);
    link->update (engine->renderingContext.frameInformation);
    // The 4 kept from the failed first call is now handed to apply, and the 5 then takes its
    // place.
    EXPECT_TRUE (broken->hadPrevious);
    EXPECT_EQ (static_cast<qel::Real*> (broken->previousInput.get())->getValue(), 5.0);
}

TEST_F (Links, OnceTheHoldersAreFilledAnEvaluationReusesTheirObjects)
{
    auto* target = TestLinkTarget::make ("Target", real (0.0));
    Holder<vimor::Link> link (makeLink ("Link", { target }));
    auto* add = TestAddModifier::make ("Add");
    auto* again = TestAddModifier::make ("Again");
    sourceOf (*link).modifiers.append (add, false);
    target->modifiers.append (again, false);
    link->update (engine->renderingContext.frameInformation);
    // The addresses are recorded after a first evaluation, which fills the holders. They cover
    // both modifiers' outputs, one kept input and the target's three holders.
    const std::vector<qel::Object*> held { add->output.get(), add->previousInput.get(), again->output.get(), target->valueHolder.get(), target->chainHolder.get(), target->sourceChainHolder.get() };
    for (int i = 0; i < 3; ++i)
        link->update (engine->renderingContext.frameInformation);
    const std::vector<qel::Object*> after { add->output.get(), add->previousInput.get(), again->output.get(), target->valueHolder.get(), target->chainHolder.get(), target->sourceChainHolder.get() };
    // Compares pointers position by position, so both lists must name the holders in the same
    // order. Values may differ between evaluations; the objects may not.
    EXPECT_EQ (held, after);
}

TEST_F (Links, LegacyTargetAndActionsLoad)
{
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    // The singular target becomes the only entry of targets, and the actions written on the Link
    // end up as modifiers of its source, as the checks below show.
    auto state = qel::State::parse (context, "'Link {source = => 'TestLinkSource {label = \"Knob\"}, target = => 'TestLinkTarget {label = \"Old\"}, actions = {=> 'TestAddModifier {label = \"Add\"}}}", "legacy");
    ASSERT_NE (state, nullptr) << reports;
    vimortest::Held loaded (qel::createObjectFromState (context, state, 0, nullptr));
    auto* link = loaded.as<vimor::Link>();
    ASSERT_NE (link, nullptr) << reports;
    EXPECT_TRUE (reports.isEmpty()) << reports;
    ASSERT_EQ (link->targets.size(), 1);
    EXPECT_EQ (link->targets.get (0)->getFriendlyName(), "Old");
    ASSERT_NE (link->source.get(), nullptr);
    ASSERT_EQ (link->source.get()->modifiers.size(), 1);
    EXPECT_EQ (link->source.get()->modifiers.get (0)->getFriendlyName(), "Add");

    // Legacy names holding the wrong kind of State are unknown variables; the rest still loads.
    juce::String badReports;
    // A second context with its own text, so that the messages searched below come from this load
    // alone.
    qel::ToStringExecutionContext badContext (&badReports);
    auto bad = qel::State::parse (badContext, "'Link {target = 3, source = => 'TestLinkSource {actions = \"x\"}, label = \"Kept\"}", "bad");
    ASSERT_NE (bad, nullptr) << badReports;
    vimortest::Held other (qel::createObjectFromState (badContext, bad, 0, nullptr));
    auto* kept = other.as<vimor::Link>();
    ASSERT_NE (kept, nullptr) << badReports;
    EXPECT_EQ (kept->label.getValue(), "Kept");
    EXPECT_EQ (kept->targets.size(), 0);
    // Searched with contains because both messages collect in one text. Each names the class in
    // whose State the variable stood: Link for target, TestLinkSource for actions.
    EXPECT_TRUE (badReports.contains ("Unknown variable target in Link")) << badReports;
    EXPECT_TRUE (badReports.contains ("Unknown variable actions in TestLinkSource")) << badReports;
}

} // namespace linkTest
