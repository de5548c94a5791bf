// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Reporting/ExecutionContext.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Reporting/TextExecutionContextView.h"
#include "Libraries/Framework/Startup/Program.h"

#include <atomic>

namespace qel
{
// Passes each report made on a context to the views it owns, in list order, and finds the context
// that answers for the calling thread. A report goes from a method such as warning through
// forEachView to the method of the same name on each view. The two collecting contexts write to
// their target first and then call the base form, so their views still hear everything. Questions
// get the answers of a context without a user and reach the views only through notifyAsked.
void ExecutionContextView::beginSection (const juce::String&) {}
void ExecutionContextView::endSection() {}
void ExecutionContextView::asked (const juce::String&, const juce::String&, bool) {}
void ExecutionContextView::warning (const juce::String&) {}
void ExecutionContextView::error (const juce::String&) {}
void ExecutionContextView::information (const juce::String&) {}

ExecutionContext::ExecutionContext() = default;

ExecutionContext::~ExecutionContext()
{
    // Emptying the list before the members are destroyed means that a view reporting from its own
    // destructor finds an empty list, not a vector halfway through its destruction.
    removeAllViews();
}

void ExecutionContext::beginSection (const juce::String& name)
{
    forEachView ([&] (ExecutionContextView& v) { v.beginSection (name); });
}

void ExecutionContext::endSection()
{
    forEachView ([] (ExecutionContextView& v) { v.endSection(); });
}

bool ExecutionContext::isInteractive()
{
    return false;
}

bool ExecutionContext::ask (const juce::String&, bool& canceled, const juce::String&, const juce::String&, const juce::String&)
{
    // The flag tells this answer apart from the second one, which also gives false.
    canceled = true;
    return false;
}

bool ExecutionContext::askText (const juce::String&, juce::String&)
{
    // The answer is left as the caller passed it, so it holds an entered text only when the result
    // is true.
    return false;
}

int ExecutionContext::askChoice (const juce::String&, const juce::String&, const juce::StringArray&)
{
    return 0;
}

void ExecutionContext::warning (const juce::String& text)
{
    forEachView ([&] (ExecutionContextView& v) { v.warning (text); });
}

void ExecutionContext::error (const juce::String& text)
{
    forEachView ([&] (ExecutionContextView& v) { v.error (text); });
}

void ExecutionContext::information (const juce::String& text)
{
    forEachView ([&] (ExecutionContextView& v) { v.information (text); });
}

void ExecutionContext::addView (ExecutionContextView* view)
{
    // Each entry deletes its view, so a view must be attached once and to one context only; a
    // second entry for the same pointer would delete it twice.
    if (view != nullptr)
        views.emplace_back (view);
}

void ExecutionContext::removeView (ExecutionContextView* view)
{
    if (view == nullptr)
        return;

    // The pointer is compared but not followed, which lets ScopedErrorCapture call this after
    // removeAllViews has already deleted its view.
    for (auto it = views.begin(); it != views.end(); ++it)
    {
        if (it->get() == view)
        {
            // Take the view out of the list before deleting it, so its destructor sees a consistent list.
            auto removed = std::move (*it);
            views.erase (it);
            // The erase has invalidated the iterator, so the search must stop here; the view
            // itself is deleted as removed goes out of scope.
            return;
        }
    }
}

void ExecutionContext::removeAllViews()
{
    // Views are deleted in list order; a view's destructor may still report (a closing banner).
    auto removed = std::move (views);
    // A moved-from vector is valid but not guaranteed to be empty, so it is cleared before any
    // view's destructor can report to it.
    views.clear();
    // Resetting one by one fixes the order, which the vector's own destructor does not promise.
    for (auto& v : removed)
        v.reset();
}

ExecutionContextView* ExecutionContext::getContextView (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, (int) views.size()) ? views[(size_t) index].get() : nullptr;
}

void ExecutionContext::notifyAsked (const juce::String& question, const juce::String& answer, bool canceled)
{
    forEachView ([&] (ExecutionContextView& v) { v.asked (question, answer, canceled); });
}

void ExecutionContext::reportStatus (const SuccessStatus& status)
{
    const auto& message = status.getMessage();
    // The level plays no part here: even an error without a message goes unreported, unlike in
    // reportResult.
    if (message.isEmpty())
        return;

    if (status.isError())
        error (message);
    else if (status.isWarning())
        warning (message);
    else
        information (message);
}

void ExecutionContext::reportResult (bool succeeded, const juce::String& text)
{
    // A failure is reported even when its text is empty: (false, "") gives an empty error, (true,
    // "slow") a warning and (true, "") nothing.
    if (! succeeded)
        error (text);
    else if (text.isNotEmpty())
        warning (text);
}

//==============================================================================
void ToStringExecutionContext::warning (const juce::String& text)
{
    if (target != nullptr)
        *target << "Warning: " << text << "\n";
    // The qualified call runs the base form; a plain warning (text) would enter this override
    // again without end.
    ExecutionContext::warning (text);
}

void ToStringExecutionContext::error (const juce::String& text)
{
    if (target != nullptr)
        *target << "Error: " << text << "\n";
    ExecutionContext::error (text);
}

void ToStringExecutionContext::information (const juce::String& text)
{
    if (target != nullptr)
        *target << ">" << text << "\n";
    ExecutionContext::information (text);
}

//==============================================================================
void ToSuccessStatusExecutionContext::warning (const juce::String& text)
{
    if (target != nullptr)
        target->setWarning (text);
    ExecutionContext::warning (text);
}

void ToSuccessStatusExecutionContext::error (const juce::String& text)
{
    if (target != nullptr)
        target->setError (text);
    ExecutionContext::error (text);
}

void ToSuccessStatusExecutionContext::information (const juce::String& text)
{
    // Each report replaces the one before: error ("x") followed by information ("y") leaves the
    // target at success with "y".
    if (target != nullptr)
        target->setSuccess (text);
    ExecutionContext::information (text);
}

//==============================================================================
namespace
{
// Atomic because the finder may be installed on one thread while others look up their context.
std::atomic<ServiceExecutionContextFinder> serviceContextFinder { nullptr };

// Reports made while no program exists must not be lost: they go to the debug output.
ExecutionContext& getFallbackContext()
{
    // One per thread, since a context is not locked. It is built on the thread's first call and
    // destroyed when the thread ends, so its pointer must not be kept longer than that.
    thread_local struct FallbackContext : ExecutionContext
    {
        FallbackContext() { addView (new DebugOutputExecutionContextView()); }
    } fallback;
    return fallback;
}
} // namespace

void setServiceExecutionContextFinder (ServiceExecutionContextFinder finder) noexcept
{
    serviceContextFinder = finder;
}

ExecutionContext* getExecutionContext()
{
    // The finder is loaded once, so the pointer tested is the one called even if another is
    // installed meanwhile. A null finder or a null answer falls through to the program.
    if (auto finder = serviceContextFinder.load())
        if (auto* context = finder())
            return context;

    if (auto* program = getProgram())
        return &program->getExecutionContext();

    return &getFallbackContext();
}

} // namespace qel
