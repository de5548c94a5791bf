// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Plugins/Standard/Tool/Link/Modifier/NumberBasedLinkModifiers.h"
#include "Plugins/Standard/Tool/Link/Source/ParameterLinkSource.h"
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"

#include <cmath>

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

    auto* source = create<vimor::ParameterLinkSource> ("ParameterLinkSource");
    auto* multiply = create<vimor::MultiplyLinkModifier> ("MultiplyLinkModifier");
    multiply->factor.setValue (2.0);
    auto* clamp = create<vimor::ClampLinkModifier> ("ClampLinkModifier");
    clamp->max.setValue (10.0);
    source->modifiers.append (multiply, false);
    source->modifiers.append (clamp, false);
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

} // namespace parameterLinkTargetTest
