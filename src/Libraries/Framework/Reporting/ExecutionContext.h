// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace qel
{
class SuccessStatus;

/**
    A receiver of what an execution context reports: sections, questions, warnings,
    errors and information. Attached to a context with ExecutionContext::addView, which
    owns it from then on. Every operation does nothing by default.
*/
class ExecutionContextView
{
public:
    /** Destroys the view; called by the owning context. */
    virtual ~ExecutionContextView() = default;

    /** A section named name has opened (sections nest). */
    virtual void beginSection (const juce::String& name);

    /** The innermost open section has closed. */
    virtual void endSection();

    /** A question was asked and answered (canceled tells that no answer was given). */
    virtual void asked (const juce::String& question, const juce::String& answer, bool canceled);

    /** A warning was reported. */
    virtual void warning (const juce::String& text);

    /** An error was reported. */
    virtual void error (const juce::String& text);

    /** Information was reported. */
    virtual void information (const juce::String& text);
};

/**
    Where an operation reports what it does: it opens and closes nested sections around
    its work and reports information, warnings and errors, which the context passes, in
    order, to each attached view. Without views a report goes nowhere.

    Threads: a context is not locked; one thread reports to it at a time (a service's context
    from the service's thread). getExecutionContext answers for the calling thread.

    @code
    qel::ToStringExecutionContext context (&messages);
    context.beginSection ("Loading");
    context.error ("Could not open file");
    context.endSection();
    @endcode

    @see getExecutionContext, ToStringExecutionContext
*/
class ExecutionContext : public Object
{
    QEL_OBJECT (ExecutionContext, Object)

public:
    /** Creates a context with no views. */
    ExecutionContext();

    /** Deletes every attached view (removeAllViews). */
    ~ExecutionContext() override;

    ExecutionContext (const ExecutionContext&) = delete;
    ExecutionContext& operator= (const ExecutionContext&) = delete;

    /** Opens a section: every view's beginSection, in list order. */
    virtual void beginSection (const juce::String& name);

    /** Closes the innermost section: every view's endSection. */
    virtual void endSection();

    /** Whether a user can answer the questions of this context; false by default. */
    virtual bool isInteractive();

    /**
        Asks a question with up to three answers: true for the first answer, false for the
        second; canceled is set when no answer was given. The base form answers as a
        context without a user: canceled, false.
    */
    virtual bool ask (const juce::String& question, bool& canceled, const juce::String& firstAnswer,
                      const juce::String& secondAnswer, const juce::String& thirdAnswer);

    /** Asks for a text; true when one was entered into answer. The base form gives false. */
    virtual bool askText (const juce::String& prompt, juce::String& answer);

    /** Asks to choose among answers; the chosen index. The base form gives 0. */
    virtual int askChoice (const juce::String& title, const juce::String& question, const juce::StringArray& answers);

    /** Reports a warning: every view's warning. */
    virtual void warning (const juce::String& text);

    /** Reports an error: every view's error. */
    virtual void error (const juce::String& text);

    /** Reports information: every view's information. */
    virtual void information (const juce::String& text);

    using Object::addView;
    using Object::removeView;

    /** Appends a view; the context owns it from then on. A null view is ignored. */
    void addView (ExecutionContextView* view);

    /** Removes the first entry equal to view and deletes it; nothing when it is not attached. */
    void removeView (ExecutionContextView* view);

    /** Deletes every view, in list order. */
    void removeAllViews();

    /** The number of attached execution-context views. */
    int getNumContextViews() const noexcept { return (int) views.size(); }

    /** The execution-context view at index, or null when out of range. */
    ExecutionContextView* getContextView (int index) const noexcept;

    /** Passes an exchange with the user to every view's asked (for contexts with a user interface). */
    void notifyAsked (const juce::String& question, const juce::String& answer, bool canceled);

    /** Reports a status's message: information for success, warning, error; nothing when empty. */
    void reportStatus (const SuccessStatus& status);

    /**
        Reports the outcome of an operation: the text as an error when it failed, as a
        warning when it succeeded with a text, nothing when it succeeded without one.
    */
    void reportResult (bool succeeded, const juce::String& text);

protected:
    /** Calls f on every view by index, re-reading the count so views added meanwhile are reached. */
    template <typename Function>
    void forEachView (Function&& f)
    {
        for (size_t i = 0; i < views.size(); ++i)
            f (*views[i]);
    }

private:
    std::vector<std::unique_ptr<ExecutionContextView>> views;
};

/**
    A context that collects its reports into a text as it passes them on to its views:
    "Error: " + text, "Warning: " + text or ">" + text, each ended by a line feed.
    Sections and questions are passed on unchanged. Without a target nothing is appended.
*/
class ToStringExecutionContext : public ExecutionContext
{
    QEL_OBJECT (ToStringExecutionContext, ExecutionContext)

public:
    /** A context without a target. */
    ToStringExecutionContext() = default;

    /** A context appending to target (not owned; may be null). */
    explicit ToStringExecutionContext (juce::String* target) noexcept
        : target (target) {}

    /** Sets the text reports are appended to (not owned; may be null). */
    void setTarget (juce::String* newTarget) noexcept { target = newTarget; }

    /** The text reports are appended to, or null. */
    juce::String* getTarget() const noexcept { return target; }

    void warning (const juce::String& text) override;
    void error (const juce::String& text) override;
    void information (const juce::String& text) override;

private:
    juce::String* target = nullptr;
};

/**
    A context that keeps the level and text of its last report in a status as it passes
    reports on to its views: an error sets error, a warning warning, information success.
    Without a target nothing is set.
*/
class ToSuccessStatusExecutionContext : public ExecutionContext
{
    QEL_OBJECT (ToSuccessStatusExecutionContext, ExecutionContext)

public:
    /** A context without a target. */
    ToSuccessStatusExecutionContext() = default;

    /** A context setting target (not owned; may be null). */
    explicit ToSuccessStatusExecutionContext (SuccessStatus* target) noexcept
        : target (target) {}

    /** The status reports are kept in, or null. */
    SuccessStatus* getTarget() const noexcept { return target; }

    void warning (const juce::String& text) override;
    void error (const juce::String& text) override;
    void information (const juce::String& text) override;

private:
    SuccessStatus* target = nullptr;
};

/**
    The execution context of the calling thread: the context of the service the thread
    belongs to, else the program's context. Before a program exists and after it is gone,
    a per-thread fallback context that writes to the debug output.
*/
ExecutionContext* getExecutionContext();

/** Finds the execution context of the calling thread's service, or null when it belongs to none. */
using ServiceExecutionContextFinder = ExecutionContext* (*) ();

/** Installs how getExecutionContext finds a service's context (set by the service layer). */
void setServiceExecutionContextFinder (ServiceExecutionContextFinder finder) noexcept;

} // namespace qel
