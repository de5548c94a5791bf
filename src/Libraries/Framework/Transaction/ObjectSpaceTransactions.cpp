// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The transaction operations of object spaces: they live with the recorders, above the services
// that supply the histories.
#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Transaction/History.h"
#include "Libraries/Framework/Transaction/TransactionBuilderImplementation.h"
#include "Libraries/Framework/Transaction/TransactionMakerObjectSpaceView.h"

namespace qel
{
// Opens and closes the nested transaction levels of an object space. Setting a mirror source
// creates transactionMaker, the view that holds the stack of builders, and until then entering a
// level gives null. The levels already open decide what a new one does: inside a volatile level it
// is volatile too, inside a recording one it records without a history of its own. A builder
// obtained by entering is handed back through leaveTransaction.
void ObjectSpace::setMirrorSource (MessageProcessor* processor)
{
    // The first source stays until clearMirrorSource, and a second call with another processor
    // changes nothing.
    if (transactionMaker != nullptr || processor == nullptr)
        return;
    mirrorSource = processor;
    transactionMaker = new TransactionMakerObjectSpaceView();
    addView (transactionMaker);
}

void ObjectSpace::clearMirrorSource()
{
    if (auto* maker = transactionMaker)
    {
        // The member is emptied before the view is removed and deleted, so code reached from here
        // on finds no maker instead of one being destroyed.
        transactionMaker = nullptr;
        removeView (maker);
        delete maker;
    }
    mirrorSource = nullptr;
}

TransactionBuilderImplementation* ObjectSpace::enterTransaction (const juce::String& transactionName, Object& object)
{
    if (transactionMaker == nullptr)
        return nullptr;

    TransactionBuilderImplementation* builder = nullptr;
    // An open volatile level wins over the name: a named edit inside it gets a volatile builder
    // and asks the service for no history.
    if (transactionMaker->isVolatile())
    {
        builder = new VolatileTransactionBuilderImplementation (mirrorSource);
    }
    else
    {
        History* history = nullptr;
        if (! transactionMaker->isRecording())
        {
            // Only the outermost level goes to a history; the engine's services give none.
            if (auto* service = getCurrentService())
                history = service->createTransactionRecord (object, *this);
            // Undo and redo of this history then post to the same processor that receives the
            // edits.
            if (history != nullptr)
                history->messageProcessor.set (mirrorSource, true);
        }
        builder = new CreateTransactionBuilderImplementation (mirrorSource, *this, transactionName, history);
    }
    transactionMaker->push (builder);
    return builder;
}

TransactionBuilderImplementation* ObjectSpace::enterVolatileTransaction()
{
    if (transactionMaker == nullptr)
        return nullptr;

    TransactionBuilderImplementation* builder = nullptr;
    // A volatile change inside an undoable edit becomes part of that edit.
    if (transactionMaker->isRecording())
        builder = new CreateTransactionBuilderImplementation (mirrorSource, *this, "Volatile", nullptr);
    else
        builder = new VolatileTransactionBuilderImplementation (mirrorSource);
    transactionMaker->push (builder);
    return builder;
}

void ObjectSpace::leaveTransaction (TransactionBuilderImplementation* builder)
{
    if (transactionMaker != nullptr)
        transactionMaker->leave (builder);
    else
        delete builder; // the mirror source went while the level was open
}

bool ObjectSpace::suspendTransactions()
{
    if (transactionMaker == nullptr)
        return false;
    // The null entry takes a level on the stack without a builder. The result tells the caller
    // whether a level was pushed at all.
    transactionMaker->push (nullptr);
    return true;
}

bool ObjectSpace::isInVolatileTransaction() const
{
    return transactionMaker != nullptr && transactionMaker->isVolatile();
}

void ObjectSpace::addObjectToTransaction (Object& object, bool deep)
{
    if (transactionMaker != nullptr)
        if (auto* builder = transactionMaker->getOutermostRecordingBuilder())
            builder->addObject (object, deep);
}

} // namespace qel
