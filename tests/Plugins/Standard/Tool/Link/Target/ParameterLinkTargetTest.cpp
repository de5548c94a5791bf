// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Plugins/Standard/Tool/Link/Modifier/NumberBasedLinkModifiers.h"
#include "Plugins/Standard/Tool/Link/Source/ParameterLinkSource.h"
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"

#include <cmath>
#include <functional>

namespace parameterLinkTargetTest
{
using namespace toolLinkTestSupport;
using linkTestSupport::real;

class ParameterLinkTargets : public ToolLinkFixture
{
protected:
    /** A bank of one link from source to target in the owner, initialised for rendering. */
    template <class Source, class Target>
    vimor::Link* startLink (Source* source, Target* target)
    {
        auto* link = make<vimor::Link>();
        link->source.set (source, false);
        link->targets.append (target, false);
        bank = make<vimor::LinkBank>();
        bank->links.append (link, false);
        owner->tools.append (bank, false);
        owner->initializeForRendering (engine, true);
        return link;
    }

    /** A parameter source whose value is doubled, then clamped to 0..10. */
    struct DoubledAndClamped
    {
        vimor::ParameterLinkSource* source;
        vimor::MultiplyLinkModifier* multiply;
        vimor::ClampLinkModifier* clamp;
    };

    DoubledAndClamped makeDoubledAndClamped()
    {
        auto* source = create<vimor::ParameterLinkSource> ("ParameterLinkSource");
        auto* multiply = create<vimor::MultiplyLinkModifier> ("MultiplyLinkModifier");
        multiply->factor.setValue (2.0);
        auto* clamp = create<vimor::ClampLinkModifier> ("ClampLinkModifier");
        clamp->max.setValue (10.0);
        source->modifiers.append (multiply, false);
        source->modifiers.append (clamp, false);
        return { source, multiply, clamp };
    }
};

/** Counts the changes of the object it watches. */
struct ChangeCounter : qel::View
{
    void objectChanged (qel::Object*, qel::Object*) override { ++changes; }
    int changes = 0;
};

TEST_F (ParameterLinkTargets, WritesItsTargetAndOnlyNotifiesAnEqualValue)
{
    auto* written = real (1.0);
    owner->others.set (written, false);
    auto* target = create<vimor::ParameterLinkTarget> ("ParameterLinkTarget");
    target->addReference();

    qel::SuccessStatus status;
    EXPECT_FALSE (target->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Missing target");
    EXPECT_EQ (target->getFriendlyName(), "<Disconnected>");
    EXPECT_EQ (target->getValueClass(), nullptr);
    target->setValue (qel::Real (3.0)); // no target: nothing

    target->target.set (written, false);
    EXPECT_TRUE (target->checkValidity (status)) << status.getMessage();
    EXPECT_EQ (target->getValue(), written);
    EXPECT_EQ (target->getValueClass(), qel::classOf<qel::Real>());

    ChangeCounter counter;
    counter.attachTo (written, false);
    target->setValue (qel::Real (3.0));
    EXPECT_EQ (written->getValue(), 3.0);
    EXPECT_EQ (counter.changes, 1);
    target->setValue (qel::Real (3.0));
    EXPECT_EQ (counter.changes, 2); // equal: notified all the same
    EXPECT_EQ (written->getNumChanges(), 2u);
    target->setValue (qel::Real (std::nan ("")));
    target->setValue (qel::Real (std::nan (""))); // a NaN never equals: written again
    EXPECT_TRUE (std::isnan (written->getValue()));
    EXPECT_EQ (counter.changes, 4);
    target->setValue (*written); // itself: notified
    EXPECT_EQ (counter.changes, 5);
    counter.detachFromAll();
    target->releaseReference();
}

TEST_F (ParameterLinkTargets, AParameterDrivesAnotherThroughMultiplyAndClamp)
{
    // watched (Real) -> Multiply 2 -> Clamp 0..10 -> written (Real), evaluated by the bank.
    auto* watched = real (3.0);
    auto* written = real (0.0);
    auto* holder = make<linkTestSupport::TestLinkOwner>();
    holder->others.set (written, false);
    owner->children.append (holder, false);
    owner->others.set (watched, false);

    auto [source, multiply, clamp] = makeDoubledAndClamped();
    auto* target = create<vimor::ParameterLinkTarget> ("ParameterLinkTarget");
    target->target.set (written, false);
    auto* link = startLink (source, target);

    source->target.set (watched, true);
    qel::SuccessStatus status;
    EXPECT_TRUE (link->checkValidity (status)) << status.getMessage();
    step();
    EXPECT_EQ (written->getValue(), 6.0);

    watched->setValue (7.0);
    EXPECT_EQ (written->getValue(), 6.0); // not before the update
    step();
    EXPECT_EQ (written->getValue(), 10.0);

    EXPECT_FALSE (link->isLinkChanged());
    owner->deinitializeForRendering();
}

TEST_F (ParameterLinkTargets, FollowsItsTargetFromFrameToFrame)
{
    // watched -> Multiply 2 -> target; between frames the written object is deleted, made again
    // (found through the target's address), and replaced by another one. Each frame writes only what the
    // target points at then, and a frame without an object writes nothing.
    auto* watched = real (1.0);
    auto* holder = make<linkTestSupport::TestLinkOwner>();
    auto* elsewhere = make<linkTestSupport::TestLinkOwner>();
    owner->children.append (holder, false);
    owner->children.append (elsewhere, false);
    owner->others.set (watched, false);
    auto* first = real (0.0);
    holder->others.set (first, false);

    auto* source = create<vimor::ParameterLinkSource> ("ParameterLinkSource");
    auto* multiply = create<vimor::MultiplyLinkModifier> ("MultiplyLinkModifier");
    multiply->factor.setValue (2.0);
    source->modifiers.append (multiply, false);
    auto* target = create<vimor::ParameterLinkTarget> ("ParameterLinkTarget");
    startLink (source, target);
    source->target.set (watched, true);
    target->target.set (first, true);
    step();
    EXPECT_EQ (first->getValue(), 2.0);

    // Deleted: the target keeps its address (as a save asks for it), finds nothing, and the
    // frame writes nothing.
    ASSERT_FALSE (target->target.getVariableAddress().isEmpty());
    const auto uid = first->getUid();
    holder->others.set (nullptr, true);
    EXPECT_EQ (target->target.getStoredTarget(), nullptr);
    ASSERT_FALSE (target->target.hasEmptyAddress());
    watched->setValue (2.0);
    step();
    EXPECT_EQ (target->getValue(), nullptr);
    qel::SuccessStatus status;
    EXPECT_FALSE (target->checkValidity (status));

    // An object of the deleted one's UID: found through the address at the next frame.
    auto* again = real (0.0);
    again->setUid (uid);
    holder->others.set (again, true);
    EXPECT_EQ (target->getValueClass(), qel::classOf<qel::Real>()); // before anything else resolves it
    watched->setValue (3.0);
    step();
    EXPECT_EQ (target->getValue(), again);
    EXPECT_EQ (again->getValue(), 6.0);
    EXPECT_TRUE (target->checkValidity (status)) << status.getMessage();

    // Pointed elsewhere: the new object takes the values, the old one keeps its last.
    auto* second = real (0.0);
    elsewhere->others.set (second, false);
    target->target.set (second, true);
    watched->setValue (4.0);
    step();
    EXPECT_EQ (second->getValue(), 8.0);
    EXPECT_EQ (again->getValue(), 6.0);

    owner->deinitializeForRendering();
}

TEST_F (ParameterLinkTargets, AChainOfRealsFollowsEveryChangeOfItsLink)
{
    // watched -> Multiply 2 -> Clamp [0, 10] -> written, evaluated twice after each change (the
    // second evaluation on what the first one left): every change, silent ones too, shows in
    // the very next evaluation; each read is counted and each write notifies, equal or not.
    auto* watched = real (0.5);
    auto* other = real (2.0);
    auto* written = real (0.0);
    auto* second = real (0.0);
    auto* holder = make<linkTestSupport::TestLinkOwner>();
    auto* elsewhere = make<linkTestSupport::TestLinkOwner>();
    holder->others.set (written, false);
    elsewhere->others.set (second, false);
    owner->children.append (holder, false);
    owner->children.append (elsewhere, false);
    owner->others.set (watched, false);
    auto* third = make<linkTestSupport::TestLinkOwner>();
    third->others.set (other, false);
    owner->children.append (third, false);

    auto [source, multiply, clamp] = makeDoubledAndClamped();
    auto* offset = create<vimor::OffsetLinkModifier> ("OffsetLinkModifier");
    offset->offset.setValue (1.0);
    offset->addReference();
    auto* tenfold = create<vimor::MultiplyLinkModifier> ("MultiplyLinkModifier");
    tenfold->factor.setValue (10.0);
    tenfold->addReference();
    auto* target = create<vimor::ParameterLinkTarget> ("ParameterLinkTarget");
    target->target.set (written, false);
    auto* link = startLink (source, target);
    source->target.set (watched, true);
    auto* another = create<vimor::ParameterLinkTarget> ("ParameterLinkTarget");
    another->addReference();

    ChangeCounter counter;
    counter.attachTo (written, false);
    struct Step
    {
        const char* what;
        std::function<void()> change;
        double written, second;
    };
    const Step steps[] = {
        { "first: 0.5 * 2", [] {}, 1.0, 0.0 },
        { "a new input: 7 * 2 clamped", [&] { watched->setValue (7.0, false); }, 10.0, 0.0 },
        { "the clamp off: 7 * 2", [&] { clamp->activation.setValue (qel::ActivationState::inactive); }, 14.0, 0.0 },
        { "the clamp on again", [&] { clamp->activation.setValue (qel::ActivationState::active); }, 10.0, 0.0 },
        { "the clamp replaced by an offset: 7 * 2 + 1", [&] {
             source->modifiers.removeAt (1, false);
             source->modifiers.append (offset, false);
         },
          15.0, 0.0 },
        { "a modifier's holder replaced: the chain writes the new one", [&] { multiply->output.set (real (-1.0), false); }, 15.0, 0.0 },
        { "another watched object: 2 * 2 + 1", [&] { source->target.set (other, false); }, 5.0, 0.0 },
        { "another written object", [&] {
             other->setValue (3.0, false);
             target->target.set (second, false);
         },
          5.0, 7.0 },
        { "a second target on the first object", [&] {
             another->target.set (written, false);
             link->targets.append (another, false);
         },
          7.0, 7.0 },
        { "one target again, with a modifier of its own: (3 * 2 + 1) * 10", [&] {
             link->targets.removeAt (1, false);
             target->target.set (written, false);
             target->modifiers.append (tenfold, false);
         },
          70.0, 7.0 },
        { "without it again", [&] { target->modifiers.removeAt (0, false); }, 7.0, 7.0 },
    };
    auto& frame = engine->renderingContext.frameInformation;
    int reads = 0, changes = 0;
    for (const auto& step : steps)
    {
        step.change();
        for (int evaluation = 0; evaluation < 2; ++evaluation)
        {
            const int before = counter.changes;
            link->update (frame);
            ++reads;
            EXPECT_EQ (written->getValue(), step.written) << step.what;
            EXPECT_EQ (second->getValue(), step.second) << step.what;
            EXPECT_EQ (source->numChanges.getValue(), reads) << step.what;
            auto* multiplied = qel::dynamicCast<qel::Real> (multiply->output.get());
            ASSERT_NE (multiplied, nullptr) << step.what;
            EXPECT_EQ (multiplied->getValue(), 2.0 * static_cast<qel::Real*> (source->target.get())->getValue()) << step.what;
            if (target->getValue() == written)
            {
                EXPECT_GT (counter.changes, before) << step.what; // notified even when equal
            }
            changes = counter.changes;
        }
    }
    EXPECT_GT (changes, 0);
    counter.detachFromAll();
    offset->releaseReference();
    tenfold->releaseReference();
    another->releaseReference();
    owner->deinitializeForRendering();
}

/** Takes the second and the third link out of a bank when the object it watches changes. */
struct MiddleLinksRemover : qel::View
{
    void objectChanged (qel::Object*, qel::Object*) override
    {
        bank->links.removeAt (2, false);
        bank->links.removeAt (1, false);
    }
    vimor::LinkBank* bank = nullptr;
};

TEST_F (ParameterLinkTargets, ABankEvaluatesTheLinksLeftWhenAnEvaluationTakesOthersOut)
{
    // Four links watched -> Multiply 2 -> Clamp [0, 10] -> written, in one bank and all flagged;
    // at the second frame, the first link's write takes the second and the third out of the bank
    // in the middle of its walk. They stay alive (counted here) but are not evaluated; the fourth,
    // now second, is.
    bank = make<vimor::LinkBank>();
    owner->tools.append (bank, false);
    std::vector<qel::Real*> watched, written;
    std::vector<vimor::Link*> links;
    for (int i = 0; i < 4; ++i)
    {
        for (auto* list : { &watched, &written })
        {
            auto* holder = make<linkTestSupport::TestLinkOwner>();
            list->push_back (real (0.0));
            holder->others.set (list->back(), false);
            owner->children.append (holder, false);
        }
        auto [source, multiply, clamp] = makeDoubledAndClamped();
        auto* target = create<vimor::ParameterLinkTarget> ("ParameterLinkTarget");
        target->target.set (written.back(), false);
        auto* link = make<vimor::Link>();
        link->addReference();
        link->source.set (source, false);
        link->targets.append (target, false);
        bank->links.append (link, false);
        links.push_back (link);
    }
    owner->initializeForRendering (engine, true);
    for (size_t i = 0; i < 4; ++i)
    {
        watched[i]->setValue (1.0 + (double) i, false);
        static_cast<vimor::ParameterLinkSource*> (links[i]->source.get())->target.set (watched[i], true);
    }
    step();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (written[i]->getValue(), 2.0 * (1.0 + (double) i)) << i;

    MiddleLinksRemover remover;
    remover.bank = bank;
    remover.attachTo (written[0], false);
    for (size_t i = 0; i < 4; ++i)
        watched[i]->setValue (0.5 + (double) i);
    step();
    remover.detachFromAll();
    ASSERT_EQ (bank->links.size(), 2);
    EXPECT_EQ (bank->links.get (1), links[3]);
    const double expected[] = { 1.0, 4.0, 6.0, 7.0 }; // the middle ones keep the first frame's
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (written[i]->getValue(), expected[i]) << i;
    EXPECT_TRUE (links[1]->isLinkChanged());
    EXPECT_TRUE (links[2]->isLinkChanged());

    owner->deinitializeForRendering();
    for (auto* link : links)
        link->releaseReference();
}

} // namespace parameterLinkTargetTest
