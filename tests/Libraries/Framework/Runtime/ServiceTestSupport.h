// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Services for the service, remote-call, task and mirroring tests: the framework classes they
// need, a program that finds its services by thread, and a service with two object spaces whose
// context records its reports.
#pragma once

#include "../Space/SpaceTestSupport.h"

#include "Libraries/Framework/Message/MessageClasses.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Startup/RuntimeClasses.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Runtime/ServiceClasses.h"
#include "Libraries/Framework/Space/ObjectSpace.h"

#include "Libraries/Framework/Value/Integer.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <vector>

namespace serviceTestSupport
{
/** Records reports, one line each ("Error: ...", "Warning: ..."); safe from any thread. */
struct LockedRecordingView : qel::ExecutionContextView
{
    LockedRecordingView (juce::StringArray& l, juce::CriticalSection& lk)
        : lines (l), lock (lk) {}
    void error (const juce::String& text) override { add ("Error: " + text); }
    void warning (const juce::String& text) override { add ("Warning: " + text); }
    void information (const juce::String& text) override { add (text); }
    void beginSection (const juce::String& name) override { add ("Section: " + name); }
    void add (const juce::String& line)
    {
        const juce::ScopedLock sl (lock);
        lines.add (line);
    }
    juce::StringArray& lines;
    juce::CriticalSection& lock;
};

/** A service with the spaces "first" and "second"; its context records what it reports. A step
    can be made to fail, and to block until released. */
class TestService : public qel::Service
{
    QEL_OBJECT (TestService, qel::Service)

public:
    explicit TestService (const juce::String& serviceName = "test")
        : qel::Service (serviceName), first ("first"), second ("second")
    {
        first.setParent (this);
        second.setParent (this);
        attachRecorder();
    }

    ~TestService() override
    {
        first.clear();
        second.clear();
    }

    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestService::first, "ObjectSpace", "first");
        c.variable (&TestService::second, "ObjectSpace", "second");
    }

    qel::ExecutionContext& getExecutionContext() override { return context; }

    bool step() override
    {
        ++numSteps;
        if (blockSteps)
            release.wait (-1);
        if (failSteps)
            return false;
        return qel::Service::step();
    }

    /** Records the context's reports again (a finished thread removes the context's views). */
    void attachRecorder() { context.addView (new LockedRecordingView (reports, reportsLock)); }

    /** The recorded reports so far. */
    juce::StringArray getReports()
    {
        const juce::ScopedLock sl (reportsLock);
        return reports;
    }

    /** The recorded errors, without their "Error: " prefix. */
    juce::StringArray getErrors()
    {
        juce::StringArray errors;
        for (auto& line : getReports())
            if (line.startsWith ("Error: "))
                errors.add (line.fromFirstOccurrenceOf ("Error: ", false, false));
        return errors;
    }

    qel::ObjectSpace first, second;
    qel::ExecutionContext context;
    std::atomic<int> numSteps { 0 };
    std::atomic<bool> failSteps { false };
    std::atomic<bool> blockSteps { false };
    juce::WaitableEvent release { true };

private:
    juce::CriticalSection reportsLock;
    juce::StringArray reports;
};

/** Code to run on a service's thread, by number. */
struct Callbacks
{
    juce::CriticalSection lock;
    std::map<int, std::function<void()>> functions;
    int next = 0;

    static Callbacks& get()
    {
        static Callbacks callbacks;
        return callbacks;
    }

    int add (std::function<void()> f)
    {
        const juce::ScopedLock sl (lock);
        functions[++next] = std::move (f);
        return next;
    }

    void run (int id)
    {
        std::function<void()> f;
        {
            const juce::ScopedLock sl (lock);
            if (auto found = functions.find (id); found != functions.end())
            {
                f = std::move (found->second);
                functions.erase (found);
            }
        }
        if (f)
            f();
    }

    /** Takes the callback out before it runs; false when it has been taken to run already. */
    bool withdraw (int id)
    {
        const juce::ScopedLock sl (lock);
        return functions.erase (id) != 0;
    }
};

/** Runs the callback of its number on the thread that processes it. */
class CallbackMessage : public qel::Message
{
    QEL_OBJECT (CallbackMessage, qel::Message)

public:
    CallbackMessage() { qel::parentDeclaredMembers (*this); }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&CallbackMessage::id, "Integer", "id"); }
    void process (qel::ExecutionContext&) override { Callbacks::get().run (id.getValue()); }
    qel::Integer id;
};

/** Runs f on the thread of a service whose steps run, and waits until it has run. False when it
    has not started within the timeout; it then never runs, since f may refer to the caller's
    locals. */
inline bool runOn (qel::Service& service, std::function<void()> f, int timeoutMs = 10000)
{
    auto done = std::make_shared<juce::WaitableEvent> (true);
    CallbackMessage message;
    const int id = Callbacks::get().add ([f = std::move (f), done] {
        f();
        done->signal();
    });
    message.id.setValue (id, false);
    service.postMessage (message, nullptr);
    if (done->wait (timeoutMs))
        return true;
    if (Callbacks::get().withdraw (id))
        return false;
    done->wait (-1);
    return true;
}

/** The test service and message classes, added once per process. */
class ServiceFrameworkClasses : public qel::Library
{
public:
    ServiceFrameworkClasses()
    {
        qel::declareClass<TestService> (*this, "TestService", "Service");
        qel::declareClass<CallbackMessage> (*this, "CallbackMessage", "Message");
    }
    juce::String getName() const override { return "ServiceFrameworkClasses"; }
};

/** The framework classes of the space tests and of this file. */
inline void ensureServiceClasses()
{
    spacetest::ensureFrameworkClasses();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("ServiceFrameworkClasses") == nullptr)
        top.addChildLibrary (new ServiceFrameworkClasses());
}

/** The program of the process for a test: finds the services it was given by thread and name. */
struct ServiceProgram : qel::Program
{
    explicit ServiceProgram (std::vector<qel::Service*> s)
        : qel::Program ("Service Tests", "master"), services (std::move (s)) {}

    qel::Service* findServiceByThreadId (juce::Thread::ThreadID id) override
    {
        for (auto* service : services)
            if (service->getServiceThreadId() == id)
                return service;
        return nullptr;
    }

    qel::Service* findServiceByName (const juce::String& serviceName) override
    {
        for (auto* service : services)
            if (serviceName.isNotEmpty() && service->getName() == serviceName)
                return service;
        return nullptr;
    }

    std::vector<qel::Service*> services;
};

/** A suite whose library L is added below the top-level library, after the service classes. */
template <class L>
class ServiceSuite : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        ensureServiceClasses();
        library = new L();
        qel::getTopLevelLibrary().addChildLibrary (library);
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary (library);
        library = nullptr;
    }

protected:
    static inline L* library = nullptr;
};

} // namespace serviceTestSupport
