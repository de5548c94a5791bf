// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Transaction/TransactionMakerObjectSpaceView.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/History.h"
#include "Libraries/Framework/Transaction/TransactionBuilderImplementation.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace qel
{
namespace
{
// Keeps a stack of open transaction levels and sends object events to the innermost one. push
// opens a level and leave closes the last one; what a recording level built then moves to the
// level below or, from the bottom level, is initialized, posted and given to the history. A null
// entry stops recording for itself and for the levels pushed above it. Levels must be closed in
// reverse order of opening, because leave pops the back whichever builder it receives.
juce::String typeNameOf (const TransactionBuilderImplementation& builder)
{
    int status = 0;
    // With a null buffer the ABI call allocates the result with malloc, so it is released with
    // free, which accepts the null of a failed call.
    char* demangled = abi::__cxa_demangle (typeid (builder).name(), nullptr, nullptr, &status);
    juce::String name ("class ");
    name << (status == 0 && demangled != nullptr ? demangled : typeid (builder).name());
    std::free (demangled);
    return name;
}
} // namespace

void TransactionMakerObjectSpaceView::push (TransactionBuilderImplementation* builder)
{
    // A suspended level still takes an entry, so that its leave has one to pop. The builder itself
    // is not kept here.
    entries.push_back (isSuspended() ? nullptr : builder);
}

bool TransactionMakerObjectSpaceView::isVolatile() const
{
    for (auto* entry : entries)
        if (dynamic_cast<VolatileTransactionBuilderImplementation*> (entry) != nullptr)
            return true;
    return false;
}

bool TransactionMakerObjectSpaceView::isRecording() const
{
    // Null entries do not count against this: a recording level with a suspended one above still
    // gives true.
    return ! entries.empty() && ! isVolatile();
}

bool TransactionMakerObjectSpaceView::isSuspended() const
{
    // Because push adds only null above a null, a non-null top means that no level below is null
    // either.
    for (auto* entry : entries)
        if (entry == nullptr)
            return true;
    return false;
}

CreateTransactionBuilderImplementation* TransactionMakerObjectSpaceView::getOutermostRecordingBuilder() const
{
    return entries.empty() ? nullptr : dynamic_cast<CreateTransactionBuilderImplementation*> (entries.front());
}

void TransactionMakerObjectSpaceView::leave (TransactionBuilderImplementation* builder)
{
    if (entries.empty())
    {
        delete builder; // nothing open: a level opened before this maker existed
        return;
    }
    auto* top = entries.back();
    // Popped before finishing, so that getTop below already gives the enclosing level.
    entries.pop_back();
    if (top == nullptr)
    {
        // The builder made for a placeholder level was never pushed.
        delete builder;
        return;
    }

    if (auto* recording = dynamic_cast<CreateTransactionBuilderImplementation*> (top))
    {
        if (auto* result = recording->finish())
        {
            // The closed level was not null, so none under it is; null here can only mean that it
            // was the outermost.
            auto* below = getTop();
            if (below != nullptr)
            {
                if (auto* outer = dynamic_cast<CreateTransactionBuilderImplementation*> (below))
                {
                    outer->addTransaction (result);
                }
                else
                {
                    reportMismatch (*below);
                    delete result;
                }
            }
            else
            {
                // The history is optional: without one the result is still initialized and posted,
                // then discarded.
                auto* history = recording->getHistory();
                result->initialize (&recording->getRecordedSpace(), nullptr, history != nullptr ? &history->transactions : nullptr);
                if (auto* processor = recording->getMessageProcessor())
                    result->post (*processor);
                if (history != nullptr)
                {
                    history->add (result);
                }
                else
                {
                    // Undoes the initialize above before the result is deleted; with a history the
                    // result is handed over instead.
                    result->deinitialize();
                    delete result;
                }
            }
        }
    }
    // Deleted last, since the history, space and processor used above are read from it.
    delete top;
}

void TransactionMakerObjectSpaceView::reportMismatch (TransactionBuilderImplementation& below)
{
    auto* context = getExecutionContext();
    // The size no longer counts the level being closed, which is already popped.
    context->error ("fatal: TransactionMakerObjectSpaceView::leave get a bad transaction. Transactions size: " + juce::String ((int) entries.size()));
    context->error ("transaction back: " + juce::String ((juce::uint64) (juce::pointer_sized_uint) &below));
    context->error ("transaction back type: " + typeNameOf (below));
}

//==============================================================================
void TransactionMakerObjectSpaceView::objectCreated (Object* object)
{
    // The top is null when the stack is empty or suspended, and the event is then dropped.
    if (auto* top = getTop())
        top->objectCreated (object);
}

void TransactionMakerObjectSpaceView::objectChanged (Object* object)
{
    if (auto* top = getTop())
        top->objectChanged (object);
}

void TransactionMakerObjectSpaceView::objectDestroyed (Object* object)
{
    forgetBelowTop (object);
    if (auto* top = getTop())
        top->objectDestroyed (object);
}

void TransactionMakerObjectSpaceView::objectDeinitialized (Object* object)
{
    forgetBelowTop (object);
    if (auto* top = getTop())
        top->objectDeinitialized (object);
}

// With levels A, B and C, A and B forget the object while C is left to its own event. Comparing i
// + 1 avoids the unsigned wrap that size() - 1 would give on an empty stack.
void TransactionMakerObjectSpaceView::forgetBelowTop (Object* object)
{
    // Only the top records, but a level below must not keep the address of a gone object.
    for (size_t i = 0; i + 1 < entries.size(); ++i)
        if (auto* recording = dynamic_cast<CreateTransactionBuilderImplementation*> (entries[i]))
            recording->forgetObject (object);
}

} // namespace qel
