// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "MirrorTestClasses.h"

#include "Libraries/Framework/Message/ObjectSpaceMirrorer.h"
#include "Libraries/Framework/Message/RemoteCall.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Runtime/ThreadIdentity.h"

#include <memory>

namespace remoteCallTest
{
using namespace serviceTestSupport;
using mirrorTestClasses::MirrorItem;

/** Answers twice its value, as a new integer. */
class EchoCall : public qel::RemoteCall
{
    QEL_OBJECT (EchoCall, qel::RemoteCall)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&EchoCall::value, "Integer", "value"); }
    qel::Object* perform (qel::ExecutionContext&, qel::MessageProcessor&) override { return new qel::Integer (value.getValue() * 2); }
    qel::Integer value;
};

/** Answers nothing. */
class NullCall : public qel::RemoteCall
{
    QEL_OBJECT (NullCall, qel::RemoteCall)

public:
    qel::Object* perform (qel::ExecutionContext&, qel::MessageProcessor&) override { return nullptr; }
};

/** Answers 1, late. */
class SlowCall : public qel::RemoteCall
{
    QEL_OBJECT (SlowCall, qel::RemoteCall)

public:
    qel::Object* perform (qel::ExecutionContext&, qel::MessageProcessor&) override
    {
        juce::Thread::sleep (150);
        return new qel::Integer (1);
    }
};

/** Answers a success without message. */
class QuietCall : public qel::RemoteCall
{
    QEL_OBJECT (QuietCall, qel::RemoteCall)

public:
    qel::Object* perform (qel::ExecutionContext&, qel::MessageProcessor&) override { return new qel::SuccessStatus(); }
};

class RemoteCallTestLibrary : public mirrorTestClasses::MirrorTestLibrary
{
public:
    RemoteCallTestLibrary()
    {
        qel::declareClass<EchoCall> (*this, "EchoCall", "RemoteCall");
        qel::declareClass<NullCall> (*this, "NullCall", "RemoteCall");
        qel::declareClass<SlowCall> (*this, "SlowCall", "RemoteCall");
        qel::declareClass<QuietCall> (*this, "QuietCall", "RemoteCall");
    }
    juce::String getName() const override { return "RemoteCallTests"; }
};

/** Deletes what a call returned. */
struct Result
{
    explicit Result (qel::Object* o) : object (o) {}
    ~Result() { delete object; }
    qel::Object* object;
};

class RemoteCallTest : public ServiceSuite<RemoteCallTestLibrary>
{
protected:
    void SetUp() override
    {
        caller.recordThreadId();
        ASSERT_TRUE (performer.start());
    }
    void TearDown() override
    {
        performer.stop (5000);
        caller.first.clear();
        qel::AsyncTriggerQueue::setCurrent (nullptr);
    }

    /** Steps the caller until takeCallResult gives the answer, for up to two seconds. */
    bool takeWhenArrived (std::int64_t number, qel::Object*& result)
    {
        for (int i = 0; i < 2000; ++i)
        {
            caller.step();
            if (performer.takeCallResult (number, result))
                return true;
            juce::Thread::sleep (1);
        }
        return false;
    }

    TestService caller { "caller" };
    TestService performer { "performer" };
    ServiceProgram program { { &caller, &performer } };
};

//==============================================================================
TEST_F (RemoteCallTest, CallsAreNumberedInOrderWhicheverWayTheyAreMade)
{
    EchoCall posted, waited;
    posted.value.setValue (5, false);
    waited.value.setValue (21, false);

    EXPECT_EQ (performer.postCall (posted), 1);
    const Result answer (performer.call (waited, 5000));
    EXPECT_EQ (waited.callNumber.getValue(), 2);
    auto* number = dynamic_cast<qel::Integer*> (answer.object);
    ASSERT_NE (number, nullptr);
    EXPECT_EQ (number->getValue(), 42);

    qel::Object* first = nullptr;
    ASSERT_TRUE (takeWhenArrived (1, first));
    const Result firstAnswer (first);
    EXPECT_EQ (dynamic_cast<qel::Integer*> (first)->getValue(), 10);
    EXPECT_TRUE (caller.getErrors().isEmpty());
}

TEST_F (RemoteCallTest, ATakenResultIsThereOnceAfterItArrivedAndNotBefore)
{
    SlowCall call;
    const auto number = performer.postCall (call);
    qel::Object* result = nullptr;
    EXPECT_FALSE (performer.takeCallResult (number, result));
    ASSERT_TRUE (takeWhenArrived (number, result));
    const Result answer (result);
    EXPECT_FALSE (performer.takeCallResult (number, result));
}

TEST_F (RemoteCallTest, ANullResultIsAnsweredAsNull)
{
    NullCall call;
    EXPECT_EQ (performer.call (call, 5000), nullptr);
    EXPECT_TRUE (caller.getErrors().isEmpty()); // the wait succeeded

    const auto number = performer.postCall (call);
    qel::Object* result = reinterpret_cast<qel::Object*> (1);
    EXPECT_TRUE (takeWhenArrived (number, result));
    EXPECT_EQ (result, nullptr);
}

TEST_F (RemoteCallTest, ALateAnswerToATimedOutCallWaitsForTakeCallResult)
{
    SlowCall call;
    EXPECT_EQ (performer.call (call, 20), nullptr);
    EXPECT_EQ (caller.getErrors(), juce::StringArray ({ "Time-out while waiting for call Slow Call" }));

    qel::Object* result = nullptr;
    ASSERT_TRUE (takeWhenArrived (call.callNumber.getValue(), result));
    const Result answer (result);
    EXPECT_EQ (dynamic_cast<qel::Integer*> (result)->getValue(), 1);
}

TEST_F (RemoteCallTest, AnswersToCallsNotAwaitedAreDroppedSoTheTableStaysBounded)
{
    const auto answersFromPerformer = [this] (std::int64_t first, int count) {
        std::vector<std::shared_ptr<qel::State>> answers;
        for (int i = 0; i < count; ++i)
            answers.push_back (qel::saveObjectToState (qel::RemoteCallResultMessage (first + i, new qel::Integer (i)), false));
        caller.postMessages (answers, &performer);
        caller.step();
    };
    const auto tableSize = [this] {
        const juce::ScopedLock sl (performer.getCallLock());
        return performer.pendingResults.size();
    };

    // Numbers never handed out, 0 included, as a peer may send them for hours.
    answersFromPerformer (0, 10000);
    EXPECT_EQ (tableSize(), 0u);

    // An answer that comes again after it was taken.
    EchoCall echo;
    echo.value.setValue (3, false);
    const auto number = performer.postCall (echo);
    qel::Object* result = nullptr;
    ASSERT_TRUE (takeWhenArrived (number, result));
    const Result answer (result);
    EXPECT_EQ (dynamic_cast<qel::Integer*> (result)->getValue(), 6);
    answersFromPerformer (number, 1);
    EXPECT_EQ (tableSize(), 0u);
    EXPECT_FALSE (performer.takeCallResult (number, result));

    // A reserved call still takes its answer.
    performer.reserveCall (echo);
    const std::int64_t reserved = echo.callNumber.getValue();
    answersFromPerformer (reserved, 1);
    EXPECT_EQ (tableSize(), 1u);
    ASSERT_TRUE (performer.takeCallResult (reserved, result));
    const Result stored (result);
    EXPECT_EQ (dynamic_cast<qel::Integer*> (result)->getValue(), 0);
}

TEST_F (RemoteCallTest, ThePerformingSideReportsWhatItAnswered)
{
    EchoCall echo;
    echo.value.setValue (2, false);
    const Result answer (performer.call (echo, 5000));
    QuietCall quiet;
    const Result status (performer.call (quiet, 5000));
    ASSERT_NE (status.object, nullptr);

    auto reports = performer.getReports();
    const auto echoAt = reports.indexOf ("Section: Perform RPC Echo Call");
    ASSERT_GE (echoAt, 0);
    EXPECT_EQ (reports[echoAt + 1], " => 4");
    // A success without message reports nothing inside its section.
    const auto quietAt = reports.indexOf ("Section: Perform RPC Quiet Call");
    ASSERT_GE (quietAt, 0);
    EXPECT_EQ (quietAt, reports.size() - 1);
}

TEST_F (RemoteCallTest, MirroringRequestsReportWhatTheyCannotDo)
{
    EXPECT_FALSE (caller.first.requestMirroring ("first", performer, 5000));
    EXPECT_FALSE (caller.first.requestMirroring ("nowhere", performer, 5000));
    EXPECT_TRUE (performer.getErrors().contains ("Mirroring is not enabled on space first"));
    EXPECT_TRUE (performer.getErrors().contains ("Could not find space nowhere"));

    juce::String error;
    const auto emptyNumber = caller.first.postMirroringRequest ("nowhere", performer);
    EXPECT_FALSE (caller.first.receiveMirroringResponse (performer, emptyNumber + 100, error));
    bool received = false;
    for (int i = 0; i < 2000 && ! received; ++i, juce::Thread::sleep (1))
    {
        caller.step();
        received = caller.first.receiveMirroringResponse (performer, emptyNumber, error);
    }
    EXPECT_TRUE (received);
    EXPECT_EQ (error, "Mirroring request empty response");

    // An answer that is no owned pointer cannot become the space's content.
    EchoCall echo;
    const auto echoNumber = performer.postCall (echo);
    error.clear();
    received = false;
    for (int i = 0; i < 2000 && ! received; ++i, juce::Thread::sleep (1))
    {
        caller.step();
        received = caller.first.receiveMirroringResponse (performer, echoNumber, error);
    }
    EXPECT_TRUE (received);
    EXPECT_EQ (error, "Could not validate mirroring");

    // Without an origin there is no scope to find the space in.
    qel::MirroringRequestRemoteCall request ("first");
    qel::ToStringExecutionContext context;
    juce::String text;
    context.setTarget (&text);
    EXPECT_EQ (request.perform (context, performer), nullptr);
    EXPECT_EQ (text, "Error: Could not find object space scope\n");
}

TEST_F (RemoteCallTest, AMirroringRequestBringsTheWholeSpaceAndAddsTheTarget)
{
    performer.stop (5000); // the performer's space is built here, then served from its thread
    auto* root = MirrorItem::make ("root", 1.0);
    root->left.append (MirrorItem::make ("a", 2.0), false);
    root->right.append (MirrorItem::make ("b", 3.0), false);
    performer.first.setRootObject (*root, true);
    performer.first.enableMirroring (true, 20);
    ASSERT_TRUE (performer.start());

    ASSERT_TRUE (caller.first.requestMirroring ("first", performer, 5000));
    auto* copy = dynamic_cast<MirrorItem*> (caller.first.getRootObject());
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->getUid(), 1u);
    EXPECT_EQ (copy->name.getValue(), "root");
    ASSERT_EQ (copy->left.size(), 1);
    EXPECT_EQ (copy->left.get (0)->name.getValue(), "a");
    EXPECT_EQ (copy->left.get (0)->getUid(), root->left.get (0)->getUid());
    EXPECT_EQ (copy->right.get (0)->value.getValue(), 3.0);

    performer.stop (5000);
    auto targets = performer.first.getMirrorer()->getTargets();
    ASSERT_EQ (targets.size(), 1u);
    EXPECT_EQ (targets[0], &caller);
    performer.first.disableMirroring();
    performer.first.clear();
}

} // namespace remoteCallTest
