// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ValueTestSupport.h"

#include "Libraries/Framework/Value/AsyncTrigger.h"

#include <thread>

namespace asyncTriggerTest
{
using valuetest::ChangeCounter;

/** Binds a trigger list to the test thread, as a service binds its own to its thread. */
class AsyncTriggers : public valuetest::ValueTest
{
protected:
    void SetUp() override { qel::AsyncTriggerQueue::setCurrent (&list); }
    void TearDown() override { qel::AsyncTriggerQueue::setCurrent (nullptr); }

    qel::AsyncTriggerList list;
};

TEST_F (AsyncTriggers, FiringsInOneStepDeliverOnce)
{
    qel::AsyncTrigger trigger;
    ChangeCounter counter (trigger);

    trigger.trig();
    trigger.trig();
    trigger.trig();
    EXPECT_EQ (counter.count, 0);
    EXPECT_EQ (list.getNumPendingTriggers(), 1);
    EXPECT_EQ (trigger.getQueue(), &list);

    list.deliverPendingTriggers();
    EXPECT_EQ (counter.count, 1);
    EXPECT_FALSE (trigger.isPending());

    list.deliverPendingTriggers();
    EXPECT_EQ (counter.count, 1);
}

TEST_F (AsyncTriggers, CancelAndFlush)
{
    qel::AsyncTrigger trigger;
    ChangeCounter counter (trigger);

    trigger.trig();
    trigger.untrig();
    list.deliverPendingTriggers();
    EXPECT_EQ (counter.count, 0);
    EXPECT_EQ (list.getNumPendingTriggers(), 0);

    trigger.trig();
    trigger.flush (false);
    EXPECT_FALSE (trigger.isPending());
    EXPECT_EQ (list.getNumPendingTriggers(), 0);
    trigger.flush (true);
    EXPECT_EQ (counter.count, 0) << "an idle trigger does nothing";

    trigger.trig();
    trigger.flush (true);
    EXPECT_EQ (counter.count, 1);
}

TEST_F (AsyncTriggers, DestroyedTriggersLeaveTheirQueueFromAnyThread)
{
    auto* trigger = new qel::AsyncTrigger();
    trigger->trig();
    EXPECT_EQ (list.getNumPendingTriggers(), 1);
    delete trigger;
    EXPECT_EQ (list.getNumPendingTriggers(), 0);

    // Fired on this thread, destroyed on another: it still leaves this thread's list.
    auto* other = new qel::AsyncTrigger();
    other->trig();
    std::thread ([other] { delete other; }).join();
    EXPECT_EQ (list.getNumPendingTriggers(), 0);
    list.deliverPendingTriggers();
}

TEST_F (AsyncTriggers, AHandlerMayDestroyATriggerStillWaiting)
{
    struct Destroyer : qel::View
    {
        qel::AsyncTrigger* victim = nullptr;
        void objectChanged (qel::Object*, qel::Object*) override
        {
            delete victim;
            victim = nullptr;
        }
    };

    qel::AsyncTrigger first;
    auto* second = new qel::AsyncTrigger();
    Destroyer destroyer;
    destroyer.victim = second;
    destroyer.attachTo (&first, false);

    first.trig();
    second->trig();
    list.deliverPendingTriggers();
    EXPECT_EQ (destroyer.victim, nullptr);
    EXPECT_EQ (list.getNumPendingTriggers(), 0);
}

TEST_F (AsyncTriggers, TriggersFiredDuringDeliveryWaitForTheNextStep)
{
    struct Refire : qel::View
    {
        qel::AsyncTrigger* other = nullptr;
        void objectChanged (qel::Object*, qel::Object*) override { other->trig(); }
    };

    qel::AsyncTrigger first, second;
    ChangeCounter secondCounter (second);
    Refire refire;
    refire.other = &second;
    refire.attachTo (&first, false);

    first.trig();
    list.deliverPendingTriggers();
    EXPECT_EQ (secondCounter.count, 0);
    list.deliverPendingTriggers();
    EXPECT_EQ (secondCounter.count, 1);
}

TEST (AsyncTriggerWithoutService, StaysPendingUntilFlushed)
{
    qel::AsyncTriggerQueue::setCurrent (nullptr);
    qel::AsyncTrigger trigger;
    trigger.trig();
    EXPECT_TRUE (trigger.isPending());
    EXPECT_EQ (trigger.getQueue(), nullptr);
    trigger.flush (false);
    EXPECT_FALSE (trigger.isPending());
}

TEST (AsyncTriggerList, DyingListReleasesItsTriggers)
{
    qel::AsyncTrigger trigger;
    {
        qel::AsyncTriggerList list;
        qel::AsyncTriggerQueue::setCurrent (&list);
        trigger.trig();
        qel::AsyncTriggerQueue::setCurrent (nullptr);
    }
    EXPECT_EQ (trigger.getQueue(), nullptr);
    EXPECT_TRUE (trigger.isPending());
}
} // namespace asyncTriggerTest
