// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Set-up shared by the transaction, history, accessor, preset and dynamic-variable tests: the
// framework classes they need, a service that hands out a history, a processor that records the
// batches posted to it, and the object trees edited.
#pragma once

#include "../Message/MirrorTestClasses.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Message/MirroringMessage.h"
#include "Libraries/Framework/Preset/PresetClasses.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Transaction/Accessor.h"
#include "Libraries/Framework/Transaction/History.h"
#include "Libraries/Framework/Transaction/TransactionClasses.h"
#include "Libraries/Framework/Value/Time.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"

#include <cstddef>
#include <map>
#include <vector>

namespace transactionTestSupport
{
using namespace serviceTestSupport;
using mirrorTestClasses::MirrorItem;

/** The transaction, accessor, preset and dynamic-variable classes, added once per process where
    the framework does not declare them yet. */
class TransactionFrameworkClasses : public qel::Library
{
public:
    TransactionFrameworkClasses()
    {
        if (qel::findClassByName ("Time") == nullptr)
            qel::declareClass<qel::Time> (*this, "Time", "Object");
        if (qel::findClassByName ("Accessor") == nullptr)
            qel::declareAccessorClasses (*this);
        if (qel::findClassByName ("Transaction") == nullptr)
            qel::declareTransactionClasses (*this);
        if (qel::findClassByName ("DynamicVariable") == nullptr)
            qel::declareDynamicVariableClasses (*this);
        if (qel::findClassByName ("Preset") == nullptr)
            qel::declarePresetClasses (*this);
    }
    ~TransactionFrameworkClasses() override { qel::removeDynamicVariableClasses (*this); }
    juce::String getName() const override { return "TransactionFrameworkClasses"; }
};

/** The service, message and transaction classes. */
inline void ensureTransactionClasses()
{
    ensureServiceClasses();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("TransactionFrameworkClasses") == nullptr)
        top.addChildLibrary (new TransactionFrameworkClasses());
}

/** A service whose outermost edits go to its own history. */
class HistoryService : public TestService
{
    QEL_OBJECT (HistoryService, TestService)

public:
    explicit HistoryService (const juce::String& serviceName)
        : TestService (serviceName)
    {
        history.setParent (this);
    }

    qel::History* createTransactionRecord (qel::Object&, qel::ObjectSpace&) override
    {
        ++numHistoryRequests;
        return giveHistory ? &history : nullptr;
    }

    void onMessagesProcessed (std::vector<qel::Message*>& messages) override
    {
        for (auto* message : messages)
            processedMessages.add (message->toString());
    }

    qel::History history;
    bool giveHistory = true;
    int numHistoryRequests = 0;
    /** The texts of the messages this service processed, when it steps on the test's thread. */
    juce::StringArray processedMessages;
};

/** An item whose memory comes from one fixed slot while the slot is free, so that an item made
    right after another one was deleted lives at the same address. */
class RecycledItem : public MirrorItem
{
    QEL_OBJECT (RecycledItem, MirrorItem)

public:
    static void* operator new (size_t size)
    {
        if (! slotTaken && size <= sizeof (slot))
        {
            slotTaken = true;
            return slot;
        }
        return ::operator new (size);
    }
    static void operator delete (void* memory)
    {
        if (memory == slot)
            slotTaken = false;
        else
            ::operator delete (memory);
    }

    /** A new counted item of that name and value. */
    static RecycledItem* make (const juce::String& itemName, double itemValue)
    {
        auto* item = static_cast<RecycledItem*> (qel::classOf<RecycledItem>()->createObject (nullptr));
        item->name.setValue (itemName, false);
        item->value.setValue (itemValue, false);
        return item;
    }

    alignas (std::max_align_t) static inline unsigned char slot[1024];
    static inline bool slotTaken = false;
};

/** Keeps every batch posted to it, batch by batch. */
class BatchRecorder : public qel::MessageProcessor
{
public:
    BatchRecorder()
        : qel::MessageProcessor ("batches") {}

    void postMessages (const std::vector<std::shared_ptr<qel::State>>& messages, qel::MessageOrigin*) override
    {
        batches.push_back (messages);
    }

    std::vector<std::vector<std::shared_ptr<qel::State>>> batches;
};

/** A mirroring message posted as a State: its address, then its State's value text at depth 1. */
inline juce::String describeMessage (const std::shared_ptr<qel::State>& state)
{
    qel::MirroringMessage message;
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    qel::ObjectImporter importer (context, state);
    if (! message.load (importer))
        return "unreadable: " + errors;
    auto& carried = message.state.getState();
    return message.pointer.getStoredAddress().toString() + " " + (carried != nullptr ? qel::toValueText (*carried, 1) : juce::String ("<none>"));
}

/** Every message of a batch, described. */
inline juce::StringArray describeBatch (const std::vector<std::shared_ptr<qel::State>>& batch)
{
    juce::StringArray lines;
    for (auto& state : batch)
        lines.add (describeMessage (state));
    return lines;
}

/** The texts of the records of a composite, in order. */
inline juce::StringArray recordTexts (qel::Transaction& transaction)
{
    juce::StringArray texts;
    if (auto* composite = dynamic_cast<qel::CompositeTransaction*> (&transaction))
        for (int i = 0; i < composite->transactions.size(); ++i)
            texts.add (composite->transactions[i]->toString());
    return texts;
}

/** What a side shows of its items: name, value and the UIDs of its lists, by UID. */
inline std::map<std::uint64_t, juce::String> snapshotOf (qel::ObjectSpace& space)
{
    std::map<std::uint64_t, juce::String> snapshot;
    if (auto* root = dynamic_cast<MirrorItem*> (space.getRootObject()))
        root->forEach ([&snapshot] (MirrorItem& item) {
            juce::String text (item.name.getValue() + " " + juce::String (item.value.getValue()));
            for (auto* list : { &item.left, &item.right })
            {
                text << " [";
                for (int i = 0; i < list->size(); ++i)
                    text << juce::String::toHexString ((juce::int64) list->get (i)->getUid()) << " ";
                text << "]";
            }
            snapshot[item.getUid()] = text;
        });
    return snapshot;
}

/** The classes the tests edit. */
class TransactionTestLibrary : public qel::Library
{
public:
    TransactionTestLibrary()
    {
        qel::declareClass<MirrorItem> (*this, "MirrorItem", "Object");
        qel::declareClass<RecycledItem> (*this, "RecycledItem", "MirrorItem");
        qel::declareClass<HistoryService> (*this, "HistoryService", "TestService");
    }
    juce::String getName() const override { return "TransactionTests"; }
};

/** The framework classes above, then the test library L, for the duration of a suite. */
template <class L>
class TransactionSuite : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        ensureTransactionClasses();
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

} // namespace transactionTestSupport
