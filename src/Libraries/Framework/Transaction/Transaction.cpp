// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Transaction/Transaction.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Message/MirroringMessage.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace qel
{
// Turns recorded edits into mirroring messages, each made of a target and a State. Performing only
// sends, because the edit has already happened locally, while undo and redo of a single-object
// record first process the message here and then send it. The post methods run such a step against
// a store and pass on what it collected as one batch. A composite forwards each step to its
// records, backwards for undo.
void Transaction::declareVariables (DeclarationContext& c)
{
    c.variable (&Transaction::performTime, "Time", "performTime");
}

Transaction::Transaction()
    : NameableObject (nullptr, {})
{
    parentDeclaredMembers (*this);
}

Transaction::Transaction (const juce::String& transactionName)
    : Transaction()
{
    name.setValue (transactionName, true);
}

// This default sends without processing anything locally, so a record whose redo must also change
// the local space has to override it.
void Transaction::redo (MessageProcessor& processor)
{
    perform (processor);
}

// The step writes into a local store, so a composite of three updates reaches the processor as one
// call with three messages. Any local processing in the step is finished before the processor is
// given anything.
template <class Step>
void Transaction::postThroughStore (MessageProcessor& processor, Step&& step)
{
    StoreMessageProcessor store;
    step (store);
    // Records that send nothing, such as a marker, cause no post at all.
    if (! store.getMessages().empty())
        processor.postMessages (store.getMessages(), nullptr);
}

void Transaction::post (MessageProcessor& processor)
{
    performTime.setValue (juce::Time::getCurrentTime(), true);
    postThroughStore (processor, [this] (MessageProcessor& store) { perform (store); });
}

void Transaction::postUndo (MessageProcessor& processor)
{
    postThroughStore (processor, [this] (MessageProcessor& store) { undo (store); });
}

void Transaction::postRedo (MessageProcessor& processor)
{
    postThroughStore (processor, [this] (MessageProcessor& store) { redo (store); });
}

//==============================================================================
void DummyTransaction::perform (MessageProcessor&) {}
void DummyTransaction::undo (MessageProcessor&) {}
void DummyTransaction::redo (MessageProcessor&) {}

//==============================================================================
void CompositeTransaction::declareVariables (DeclarationContext& c)
{
    c.variable (&CompositeTransaction::transactions, "OwnedVector(Transaction)", "transactions");
}

CompositeTransaction::CompositeTransaction()
{
    parentDeclaredMembers (*this);
}

CompositeTransaction::CompositeTransaction (const juce::String& transactionName)
    : Transaction (transactionName)
{
    // This constructor does not delegate to the unnamed one, so it has to parent the declared
    // members itself.
    parentDeclaredMembers (*this);
}

void CompositeTransaction::perform (MessageProcessor& processor)
{
    for (int i = 0; i < transactions.size(); ++i)
        transactions[i]->perform (processor);
}

void CompositeTransaction::undo (MessageProcessor& processor)
{
    // Later records may build on earlier ones, so they are reversed first: records 0, 1, 2 are
    // undone as 2, 1, 0. With no records the first decrement gives -1 and the loop never runs.
    for (int i = transactions.size(); --i >= 0;)
        transactions[i]->undo (processor);
}

void CompositeTransaction::redo (MessageProcessor& processor)
{
    for (int i = 0; i < transactions.size(); ++i)
        transactions[i]->redo (processor);
}

juce::String CompositeTransaction::toString() const
{
    return getName().isNotEmpty() ? getName() : juce::String ("Composite Transaction");
}

//==============================================================================
MirroredTransaction::MirroredTransaction()
{
    // target is not among the declared variables, so its parent is set by hand. The constructor
    // that takes an object delegates here and gets this too.
    target.setParent (this);
}

MirroredTransaction::MirroredTransaction (Object* object)
    : MirroredTransaction()
{
    target.set (object, false);
    // The address is what finds the object again once it is destroyed or in another program.
    target.getVariableAddress();
}

void MirroredTransaction::send (MessageProcessor& processor, const std::shared_ptr<State>& state)
{
    MirroringMessage message (target, state);
    message.setParent (this);
    processor.postMessage (message, nullptr);
}

// Differs from send by loading the State into the local space before posting. It needs an
// execution context on the calling thread, even when the processor is only a store.
void MirroredTransaction::processAndSend (MessageProcessor& processor, const std::shared_ptr<State>& state)
{
    MirroringMessage message (target, state);
    message.setParent (this);
    message.process (*getExecutionContext());
    processor.postMessage (message, nullptr);
}

juce::String MirroredTransaction::describe (const char* verb, const std::shared_ptr<State>& state) const
{
    if (getName().isNotEmpty())
        return getName();
    // From here on state is dereferenced, so an unnamed record must have one. The toString methods
    // keep to this by returning a fixed text when both name and State are lacking. With the verb
    // "Update", class text "Integer" and value text "5" the result is "Update Integer 5".
    auto* expression = state->getClassExpression();
    return juce::String (verb) + " " + (expression != nullptr ? expression->toString() : juce::String ("<noclass>")) + " " + toValueText (*state, 1);
}

//==============================================================================
CreateObjectMirroredTransaction::CreateObjectMirroredTransaction (Object* object, std::shared_ptr<State> state)
    : MirroredTransaction (object), recordedState (std::move (state))
{
}

void CreateObjectMirroredTransaction::perform (MessageProcessor& processor)
{
    // The State is taken once and kept, so a later redo makes the object as it was at the first
    // perform, not as it was changed since. If the object is already gone, the State stays empty
    // and nothing is sent, now or on redo.
    if (recordedState == nullptr)
        if (auto* object = target.get())
            recordedState = exportWithNumChanges (*object, false, true);
    if (recordedState != nullptr)
        send (processor, recordedState);
}

void CreateObjectMirroredTransaction::undo (MessageProcessor&) {}

void CreateObjectMirroredTransaction::redo (MessageProcessor& processor)
{
    // A record whose object was gone before its first perform has nothing to make again.
    if (recordedState != nullptr)
        processAndSend (processor, recordedState);
}

juce::String CreateObjectMirroredTransaction::toString() const
{
    // Only a record with neither name nor State stops here. A named one without State may go on,
    // since describe returns the name before it looks at the State.
    if (getName().isEmpty() && recordedState == nullptr)
        return "Create Object";
    return describe ("Create", recordedState);
}

//==============================================================================
UpdateObjectMirroredTransaction::UpdateObjectMirroredTransaction (Object* object, std::shared_ptr<State> newValue, std::shared_ptr<State> oldValue)
    : MirroredTransaction (object), newState (std::move (newValue)), oldState (std::move (oldValue))
{
}

// For a value changed from 3 to 5, perform sends 5 without loading it, undo loads and sends 3, and
// redo loads and sends 5.
void UpdateObjectMirroredTransaction::perform (MessageProcessor& processor)
{
    if (newState != nullptr)
        send (processor, newState);
}

void UpdateObjectMirroredTransaction::undo (MessageProcessor& processor)
{
    if (oldState != nullptr)
        processAndSend (processor, oldState);
}

void UpdateObjectMirroredTransaction::redo (MessageProcessor& processor)
{
    if (newState != nullptr)
        processAndSend (processor, newState);
}

juce::String UpdateObjectMirroredTransaction::toString() const
{
    // Keeps describe from being called with a null State when there is no name to return instead.
    if (getName().isEmpty() && newState == nullptr)
        return "Update Object";
    return describe ("Update", newState);
}

//==============================================================================
DestroyObjectMirroredTransaction::DestroyObjectMirroredTransaction (Object* object, std::shared_ptr<State> state)
    : MirroredTransaction (object), recordedState (std::move (state))
{
}

// The counterpart of the creation record: that one acts on perform and redo and leaves undo empty,
// this one acts on undo alone.
void DestroyObjectMirroredTransaction::perform (MessageProcessor&) {}

void DestroyObjectMirroredTransaction::undo (MessageProcessor& processor)
{
    // A record made without a State cannot bring the object back, so its undo does nothing.
    if (recordedState != nullptr)
        processAndSend (processor, recordedState);
}

void DestroyObjectMirroredTransaction::redo (MessageProcessor&) {}

juce::String DestroyObjectMirroredTransaction::toString() const
{
    // The same guard as for the other records: describe needs a name or a State.
    if (getName().isEmpty() && recordedState == nullptr)
        return "Delete Object";
    return describe ("Delete", recordedState);
}

} // namespace qel
