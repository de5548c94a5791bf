// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Native/GLNativeGraphicsContextManager.h"
#include "Libraries/Graphics/Native/MakeCurrentErrorLog.h"
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Libraries/Graphics/Native/OffscreenNativeGraphicsContext.h"
#include "Libraries/Graphics/Native/ScopedNativeGraphicsContext.h"

#include <gtest/gtest.h>

#include <thread>

namespace nativeGraphicsContextTest
{
using namespace graphics;

/** A manager without window system, and contexts that log what is done to them. */
class FakeManager : public GLNativeGraphicsContextManager
{
public:
    // These overrides answer without creating anything. The list of contexts and the per-thread
    // record that the tests check come from the base class.
    void* lockRootContext() override { return nullptr; }
    bool unlockRootContext() override { return true; }
    NativeGraphicsContext* createReferenceContext() override { return nullptr; }
    bool hasOffscreenContexts() override { return false; }
    NativeGraphicsContext* takeOffscreenContext() override { return nullptr; }
    NativeGraphicsContext* createOffscreenContext() override { return nullptr; }
    bool destroyOffscreenContext (NativeGraphicsContext*) override { return false; }
    void recreateRootContextAndPool (qel::ExecutionContext&) override {}
};

// Both switching calls append to one shared log, so a test can compare the order of switches
// across several contexts as a single string. Neither call touches the manager's record of the
// current context.
class FakeContext : public NativeGraphicsContext
{
public:
    // Registration ends in the destructor, so the manager has to outlive the context.
    FakeContext (FakeManager& m, const char* n, juce::String& l) : manager (m), name (n), log (l) { manager.registerContext (this); }
    ~FakeContext() override { manager.unregisterContext (this); }

    bool makeCurrent() override
    {
        log << "make " << name << (refuse ? " (refused)" : "") << "; ";
        return ! refuse;
    }
    void doneCurrent() override { log << "done " << name << "; "; }
    void swapBuffers() override {}
    bool setSwapInterval (VerticalSynchronizationInterval::Value) override { return false; }
    GLFunctions* getFunctionTable() override { return nullptr; }

    FakeManager& manager;
    const char* name;
    juce::String& log;
    // Set by a test to make makeCurrent fail. The refused attempt is still logged.
    bool refuse = false;
};

class NativeGraphicsContextTest : public ::testing::Test
{
protected:
    // The order matters: a and b register with the manager and hold references to it and to the
    // log. Members are destroyed in reverse, so both contexts unregister while the manager still
    // exists.
    FakeManager manager;
    juce::String log;
    FakeContext a { manager, "a", log }, b { manager, "b", log };
};

TEST_F (NativeGraphicsContextTest, ThreadRecordKeepsOneEntryPerThread)
{
    EXPECT_EQ (manager.getCurrentContext(), nullptr);
    manager.setCurrentContext (nullptr); // a thread without entry gets one, with no context
    EXPECT_EQ (manager.getNumThreadEntries(), 1);
    EXPECT_EQ (manager.getCurrentContext(), nullptr);
    // The entry made by the null call above is filled in rather than joined by a second one, so
    // the count stays at 1.
    manager.setCurrentContext (&a);
    EXPECT_EQ (manager.getNumThreadEntries(), 1);
    EXPECT_EQ (manager.getCurrentContext(), &a);

    // The other thread starts without a context although a is current here. Joining it before the
    // next checks keeps the count from depending on timing.
    std::thread other ([this] {
        EXPECT_EQ (manager.getCurrentContext(), nullptr);
        manager.setCurrentContext (&b);
        EXPECT_EQ (manager.getCurrentContext(), &b);
    });
    other.join();
    // The end of a thread does not remove its entry, so both are still counted and b is still
    // found below.
    EXPECT_EQ (manager.getNumThreadEntries(), 2);
    EXPECT_EQ (manager.getCurrentContext(), &a);
    EXPECT_EQ (manager.findThreadOfContext (&a), GLNativeGraphicsContextManager::getCurrentThreadIdentifier());
    EXPECT_NE (manager.findThreadOfContext (&b), 0u);

    manager.setCurrentContext (nullptr); // removes the entry
    // The entry left over belongs to the ended thread, so this thread reads null again.
    EXPECT_EQ (manager.getNumThreadEntries(), 1);
    EXPECT_EQ (manager.getCurrentContext(), nullptr);
}

TEST_F (NativeGraphicsContextTest, ContextsAreListedWhileTheyExist)
{
    EXPECT_TRUE (manager.containsContext (&a));
    {
        FakeContext c (manager, "c", log);
        EXPECT_TRUE (manager.containsContext (&c));
    }
    // Being listed and being current are separate: creating contexts adds no thread entry.
    EXPECT_EQ (manager.getNumThreadEntries(), 0);
    FakeContext* gone = nullptr;
    {
        FakeContext c (manager, "c", log);
        // The address is kept past the life of c just to look it up. No other context is created
        // before the lookup, so a listed one cannot have reused the address.
        gone = &c;
    }
    EXPECT_FALSE (manager.containsContext (gone));
}

TEST_F (NativeGraphicsContextTest, ScopeSwitchesAndRestoresThePreviousContext)
{
    // This only writes the record and does not call a.makeCurrent(), so the log is still empty
    // when the scope starts.
    manager.setCurrentContext (&a);
    {
        ScopedNativeGraphicsContext scope (manager, &b);
        EXPECT_TRUE (scope.isMadeCurrent());
        EXPECT_EQ (manager.getCurrentContext(), &b);
    }
    // The previous context is released before the new one is made current, and the scope's end
    // mirrors this: b is released first, then a is made current again.
    EXPECT_EQ (log, "done a; make b; done b; make a; ");
    EXPECT_EQ (manager.getCurrentContext(), &a);
}

TEST_F (NativeGraphicsContextTest, ScopeOfTheCurrentOrNoContextDoesNothing)
{
    manager.setCurrentContext (&a);
    {
        ScopedNativeGraphicsContext same (manager, &a);
        EXPECT_TRUE (same.isMadeCurrent());
        // A null context asks for no switch. It does not release a, and isMadeCurrent() still
        // reports success.
        ScopedNativeGraphicsContext none (manager, nullptr);
        EXPECT_TRUE (none.isMadeCurrent());
    }
    EXPECT_EQ (log, "");
    EXPECT_EQ (manager.getCurrentContext(), &a);
}

TEST_F (NativeGraphicsContextTest, RefusedContextRestoresThePreviousAtOnce)
{
    manager.setCurrentContext (&a);
    // Has to be set before the scope is built, because its constructor already calls makeCurrent.
    b.refuse = true;
    {
        ScopedNativeGraphicsContext scope (manager, &b);
        EXPECT_FALSE (scope.isMadeCurrent());
        // The record is back at a while the scope is still alive, not just after it ends.
        EXPECT_EQ (manager.getCurrentContext(), &a);
    }
    // There is no "done b", since b never became current, and a single "make a": the scope's end
    // does not restore a second time.
    EXPECT_EQ (log, "done a; make b (refused); make a; ");
}

TEST_F (NativeGraphicsContextTest, ScopeWithoutPreviousContextClearsTheRecord)
{
    {
        ScopedNativeGraphicsContext scope (manager, &b);
        EXPECT_EQ (manager.getCurrentContext(), &b);
    }
    EXPECT_EQ (log, "make b; done b; ");
    EXPECT_EQ (manager.getCurrentContext(), nullptr);
}

TEST_F (NativeGraphicsContextTest, ContextGoneDuringTheScopeIsNeitherReleasedNorRestored)
{
    // Allocated with new so that it can be destroyed in the middle of the scope below.
    auto* c = new FakeContext (manager, "c", log);
    manager.setCurrentContext (c);
    {
        ScopedNativeGraphicsContext scope (manager, &b);
        delete c; // the previous context goes while the scope runs
    }
    // "done c" dates from the start of the scope, when c still existed. By the end c has left the
    // manager's list, so b is released, no "make c" follows and the record is cleared.
    EXPECT_EQ (log, "done c; make b; done b; ");
    EXPECT_EQ (manager.getCurrentContext(), nullptr);
}

//==============================================================================
/** An offscreen context whose window-system part always succeeds. */
class FakeOffscreenContext : public OffscreenNativeGraphicsContext
{
public:
    explicit FakeOffscreenContext (GLNativeGraphicsContextManager& manager) : OffscreenNativeGraphicsContext (manager) {}
    // Has to happen in this destructor: once the base destructor runs, virtual calls no longer
    // reach the overrides below.
    ~FakeOffscreenContext() override { destroyOpenGLContext(); }

    bool alive = true;
    // Calls to makeNativeCurrent minus calls to releaseNative, so 0 means that they balance.
    int current = 0;

private:
    bool hasNativeContext() const override { return alive; }
    bool makeNativeCurrent (int&) override
    {
        ++current;
        return true;
    }
    void releaseNative() override { --current; }
    void destroyNative() override { alive = false; }
    std::uint64_t getLogDrawable() const override { return 0; }
    std::uint64_t getLogHandle() const override { return 0; }
};

TEST (OffscreenNativeGraphicsContextPool, TakesGoRoundFromTheSecondEntry)
{
    // Declared before the pool so that it is destroyed after it: the pool owns contexts that refer
    // to this manager.
    FakeManager manager;
    OffscreenNativeGraphicsContextPool pool;
    EXPECT_EQ (pool.take(), nullptr);
    std::vector<OffscreenNativeGraphicsContext*> entries;
    for (int i = 0; i < 3; ++i)
    {
        auto context = std::make_unique<FakeOffscreenContext> (manager);
        // The plain pointer is taken before the move, which leaves context empty.
        entries.push_back (context.get());
        pool.add (std::move (context));
    }
    // The position moves on before an entry is returned, so three entries come out as 1, 2, 0, 1.
    EXPECT_EQ (pool.take(), entries[1]);
    EXPECT_EQ (pool.take(), entries[2]);
    EXPECT_EQ (pool.take(), entries[0]);
    EXPECT_EQ (pool.take(), entries[1]);
    EXPECT_TRUE (pool.contains (entries[2]));
    pool.clear();
    EXPECT_EQ (pool.size(), 0u);
    // Clearing destroyed the contexts, and with that they left the manager's list. The pointers in
    // entries now dangle and serve merely as addresses to look up.
    EXPECT_FALSE (manager.containsContext (entries[0]));
}

TEST (OffscreenNativeGraphicsContextPool, SingleEntryIsAlwaysTaken)
{
    FakeManager manager;
    OffscreenNativeGraphicsContextPool pool;
    pool.add (nullptr); // a context that could not be made
    EXPECT_EQ (pool.take(), nullptr);
    OffscreenNativeGraphicsContextPool one;
    auto context = std::make_unique<FakeOffscreenContext> (manager);
    auto* entry = context.get();
    one.add (std::move (context));
    EXPECT_EQ (one.take(), entry);
    EXPECT_EQ (one.take(), entry);
}

TEST (OffscreenNativeGraphicsContext, SecondThreadWaitsUntilTheFirstIsDone)
{
    FakeManager manager;
    FakeOffscreenContext context (manager);
    // Taken before the other thread starts, so that the other thread's makeCurrent is bound to
    // find the context in use.
    ASSERT_TRUE (context.makeCurrent());
    std::atomic<bool> taken { false };
    std::thread other ([&] {
        context.doneCurrent(); // not this thread's: ignored
        if (context.makeCurrent())
        {
            taken = true;
            context.doneCurrent();
        }
    });
    // Gives the other thread time to reach makeCurrent. If its doneCurrent had released this
    // thread's hold, taken would become true during the wait. A slow start of the thread cannot
    // fail the check, since taken is then still false.
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    EXPECT_FALSE (taken);
    context.doneCurrent();
    other.join();
    EXPECT_TRUE (taken);
    // Two makes and two releases, one pair per thread. The counter is a plain int, read here after
    // the join.
    EXPECT_EQ (context.current, 0);

    // The destructor calls this again, so a second call has to be harmless.
    context.destroyOpenGLContext();
    EXPECT_FALSE (context.makeCurrent()); // no OpenGL context any more
}

//==============================================================================
TEST (VerticalSynchronization, SwapIntervalsAndSwapsPerFrame)
{
    struct Case
    {
        VerticalSynchronizationInterval::Value value;
        int interval, swaps, swapsOnNvidia;
    };
    // Rates below the display's are reached by several swaps at interval 1, not by a longer
    // interval: half swaps twice per frame. For quarter the count depends on the second argument,
    // 3 or 4. The value cast from 7 gives the same results as none.
    const Case cases[] = {
        { VerticalSynchronizationInterval::active, 1, 1, 1 },
        { VerticalSynchronizationInterval::adaptive, -1, 1, 1 },
        { VerticalSynchronizationInterval::none, 0, 1, 1 },
        { VerticalSynchronizationInterval::half, 1, 2, 2 },
        { VerticalSynchronizationInterval::quarter, 1, 3, 4 },
        { (VerticalSynchronizationInterval::Value) 7, 0, 1, 1 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (getSwapIntervalOf (c.value), c.interval) << (int) c.value;
        EXPECT_EQ (getSwapsPerFrame (c.value, "Mesa"), c.swaps) << (int) c.value;
        EXPECT_EQ (getSwapsPerFrame (c.value, "NVIDIA Corporation"), c.swapsOnNvidia) << (int) c.value;
    }
}

TEST (MakeCurrentErrorLog, AppendsOneLinePerFailure)
{
    // The second number is the largest unsigned 64-bit value, 2^64 - 1. Formatting it as signed
    // would print -1.
    EXPECT_EQ (MakeCurrentErrorLog::formatLine (12, 18446744073709551615ull, 8), "wglMakeCurrent(12, 18446744073709551615) error: 8\r\n");
    // TemporaryFile picks a name but creates nothing. The name is used as a folder here, so append
    // has to create that folder itself.
    const juce::TemporaryFile folder;
    const auto logs = folder.getFile();
    MakeCurrentErrorLog::append (logs, 1, 2, 3);
    MakeCurrentErrorLog::append (logs, 4, 5, -1);
    EXPECT_EQ (logs.getChildFile ("wglMakeCurrentError.txt").loadFileAsString(), "wglMakeCurrent(1, 2) error: 3\r\nwglMakeCurrent(4, 5) error: -1\r\n");
    // Needed because the destructor of TemporaryFile deletes a single file, which does not work
    // for a folder that still has the log in it.
    logs.deleteRecursively();
}

} // namespace nativeGraphicsContextTest
