// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Plugins/Standard/Tool/Link/Modifier/NumberBasedLinkModifiers.h"
#include "Plugins/Standard/Tool/Link/Source/ParameterLinkSource.h"
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"

namespace parameterLinkTargetTest
{
using namespace toolLinkTestSupport;
using linkTestSupport::real;

using ParameterLinkTargets = ToolLinkFixture;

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

    auto* link = make<vimor::Link>();
    auto* source = create<vimor::ParameterLinkSource> ("ParameterLinkSource");
    auto* multiply = create<vimor::MultiplyLinkModifier> ("MultiplyLinkModifier");
    multiply->factor.setValue (2.0);
    auto* clamp = create<vimor::ClampLinkModifier> ("ClampLinkModifier");
    clamp->max.setValue (10.0);
    source->modifiers.append (multiply, false);
    source->modifiers.append (clamp, false);
    auto* target = create<vimor::ParameterLinkTarget> ("ParameterLinkTarget");
    target->target.set (written, false);
    link->source.set (source, false);
    link->targets.append (target, false);
    bank = make<vimor::LinkBank>();
    bank->links.append (link, false);
    owner->tools.append (bank, false);
    owner->initializeForRendering (engine, true);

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

} // namespace parameterLinkTargetTest
