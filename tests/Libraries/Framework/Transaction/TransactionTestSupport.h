// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Set-up shared by the transaction, history, accessor, preset and dynamic-variable tests: the
// framework classes they need, a service that hands out a history, a processor that records the
// batches posted to it, and the object trees edited.
#pragma once

#include "../Message/MirrorTestClasses.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Message/MirroringMessage.h"
#include "Libraries/Framework/Preset/ObjectPresets.h"
#include "Libraries/Framework/Preset/PresetClasses.h"
#include "Libraries/Framework/Preset/PresetSelector.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Transaction/Accessor.h"
#include "Libraries/Framework/Transaction/History.h"
#include "Libraries/Framework/Transaction/TransactionClasses.h"
#include "Libraries/Framework/Value/Boolean.h"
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

/** A context whose user gives a chosen answer: 0 for the first, 1 for the second, -1 cancels. */
class AnsweringContext : public qel::ExecutionContext
{
public:
    bool isInteractive() override { return true; }
    bool ask (const juce::String& question, bool& canceled, const juce::String& first, const juce::String& second, const juce::String& third) override
    {
        asked.add (question + " [" + first + "|" + second + "|" + third + "]");
        canceled = answer < 0;
        return answer == 0;
    }
    int answer = -1;
    juce::StringArray asked;
};

/** A service whose outermost edits go to its own history; its context can be made to answer. */
class HistoryService : public TestService
{
    QEL_OBJECT (HistoryService, TestService)

public:
    explicit HistoryService (const juce::String& serviceName)
        : TestService (serviceName)
    {
        history.setParent (this);
    }

    qel::ExecutionContext& getExecutionContext() override { return answers ? static_cast<qel::ExecutionContext&> (answering) : context; }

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
    AnsweringContext answering;
    bool answers = false;
    bool giveHistory = true;
    int numHistoryRequests = 0;
    /** The texts of the messages this service processed, when it steps on the test's thread. */
    juce::StringArray processedMessages;
};

/** An item whose memory, when made with make, comes from one fixed slot while the slot is free, so
    that an item made right after another one was deleted lives at the same address. */
class RecycledItem : public MirrorItem
{
    QEL_OBJECT (RecycledItem, MirrorItem)

public:
    static void* operator new (size_t size)
    {
        if (recycling && ! slotTaken && size <= sizeof (slot))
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
        auto* cls = qel::classOf<RecycledItem>();
        cls->getDefaultObject(); // the prototype does not take the slot
        recycling = true;
        auto* item = static_cast<RecycledItem*> (cls->createObject (nullptr));
        recycling = false;
        item->name.setValue (itemName, false);
        item->value.setValue (itemValue, false);
        return item;
    }

    alignas (std::max_align_t) static inline unsigned char slot[1024];
    static inline bool slotTaken = false;
    static inline bool recycling = false;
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

/** An item whose value can be locked against editing. */
class LockableItem : public MirrorItem
{
    QEL_OBJECT (LockableItem, MirrorItem)

public:
    LockableItem() { locked.setParent (this); }

    static void declareVariables (qel::DeclarationContext& c) { c.variable (&LockableItem::locked, "Boolean", "locked"); }

    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override
    {
        if (variable == &value && locked.getValue())
            return false;
        return MirrorItem::isVariableEditable (variable, declarator);
    }

    /** A new counted item of that name and value. */
    static LockableItem* make (const juce::String& itemName, double itemValue)
    {
        auto* item = static_cast<LockableItem*> (qel::classOf<LockableItem>()->createObject (nullptr));
        item->name.setValue (itemName, false);
        item->value.setValue (itemValue, false);
        return item;
    }

    qel::Boolean locked;
};

/** A pair of coordinates that transactions record as one value. */
class Point : public qel::Object
{
    QEL_OBJECT (Point, qel::Object)

public:
    Point()
    {
        x.setParent (this);
        y.setParent (this);
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&Point::x, "Real", "x");
        c.variable (&Point::y, "Real", "y");
    }
    bool recordsChangesAsWhole() const override { return true; }

    qel::Real x, y;
};

/** An item holding a point and an accessor of its own. */
class PointItem : public qel::Object
{
    QEL_OBJECT (PointItem, qel::Object)

public:
    PointItem()
    {
        position.setParent (this);
        accessor.setParent (this);
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&PointItem::position, "Point", "position");
        c.variable (&PointItem::accessor, "Accessor", "accessor");
    }

    Point position;
    qel::Accessor accessor;
};

/** A preset holding a gain. */
class GainPreset : public qel::Preset
{
    QEL_OBJECT (GainPreset, qel::Preset)

public:
    explicit GainPreset (const juce::String& presetName = {}, double presetGain = 0.0)
        : qel::Preset (presetName), gain (presetGain)
    {
        gain.setParent (this);
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&GainPreset::gain, "Real", "gain"); }

    void storeFrom (qel::Object& source, qel::TransactionBuilder* guard) override;
    void applyTo (qel::Object& target, qel::TransactionBuilder* guard) override;

    qel::Real gain;
};

class PresetTarget;

/** The presets of preset targets. */
class TargetPresets : public qel::Presets<PresetTarget>
{
    QEL_OBJECT (TargetPresets, qel::Presets<PresetTarget>)

public:
    bool isPresetCompatible (PresetTarget&, qel::Preset& preset) override { return dynamic_cast<GainPreset*> (&preset) != nullptr; }
    qel::Preset* createPreset (PresetTarget& target, const juce::String& presetName, qel::TransactionBuilder* guard) override;
    using qel::Presets<PresetTarget>::createPreset;
    using qel::Presets<PresetTarget>::isPresetCompatible;
};

/** The selector of a preset target: it covers the target's gain and label. */
class TargetPresetSelector : public qel::MirrorablePresetSelector
{
    QEL_OBJECT (TargetPresetSelector, qel::MirrorablePresetSelector)

public:
    void savePreset() override { ++numSaved; }
    qel::Object* getTarget() override { return getParent(); }
    void collectPresets (std::vector<qel::Preset*>& result) override
    {
        if (presets != nullptr)
            presets->collectPresets (result);
    }
    void collectPresetVariables (qel::VariableDependenciesDeclarator& declarator) override;

    qel::ObjectPresets* presets = nullptr;
    int numSaved = 0;
};

/** An object with a gain and a label (declared defaults 1.0 and "x") and a preset selector. */
class PresetTarget : public qel::Object
{
    QEL_OBJECT (PresetTarget, qel::Object)

public:
    PresetTarget()
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &gain, &label, &selector })
            member->setParent (this);
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&PresetTarget::gain, "Real", "gain", { { "default", "1.0" } });
        c.variable (&PresetTarget::label, "String", "label", { { "default", "\"x\"" } });
        c.variable (&PresetTarget::selector, "TargetPresetSelector", "selector");
    }

    qel::Real gain;
    qel::StringObject label;
    TargetPresetSelector selector;
};

inline void GainPreset::storeFrom (qel::Object& source, qel::TransactionBuilder* guard)
{
    if (auto* target = dynamic_cast<PresetTarget*> (&source))
    {
        if (guard != nullptr)
            guard->addObject (gain, false);
        gain.setValue (target->gain.getValue(), true);
    }
}

inline void GainPreset::applyTo (qel::Object& object, qel::TransactionBuilder* guard)
{
    if (auto* target = dynamic_cast<PresetTarget*> (&object))
    {
        if (guard != nullptr)
            guard->addObject (target->gain, false);
        target->gain.setValue (gain.getValue(), true);
    }
}

inline qel::Preset* TargetPresets::createPreset (PresetTarget& target, const juce::String& presetName, qel::TransactionBuilder* guard)
{
    auto* preset = new GainPreset (presetName);
    preset->storeFrom (target, guard);
    presets.append (preset, true);
    return preset;
}

inline void TargetPresetSelector::collectPresetVariables (qel::VariableDependenciesDeclarator& declarator)
{
    if (auto* target = dynamic_cast<PresetTarget*> (getParent()))
    {
        declarator.declareDependency (&target->gain);
        declarator.declareDependency (&target->label);
    }
}

/** Dynamic variables declared from a list the test sets. */
class DeclaredVariables : public qel::DynamicVariableVector
{
    QEL_OBJECT (DeclaredVariables, qel::DynamicVariableVector)

public:
    struct Declaration
    {
        juce::String name;
        std::shared_ptr<qel::Object> source;
        std::shared_ptr<qel::Object> defaultValue;
        std::vector<qel::DynamicVariableDeclarator::Parameter> parameters;
    };

    void declareDynamicVariables (qel::DynamicVariableDeclarator& declarator) override
    {
        for (auto& d : declarations)
            declarator.declare (d.name, *d.source, d.defaultValue.get(), d.parameters);
    }

    std::vector<Declaration> declarations;
};

/** The classes the tests edit. */
class TransactionTestLibrary : public qel::Library
{
public:
    TransactionTestLibrary()
    {
        qel::declareClass<MirrorItem> (*this, "MirrorItem", "Object");
        qel::declareClass<RecycledItem> (*this, "RecycledItem", "MirrorItem");
        qel::declareClass<HistoryService> (*this, "HistoryService", "TestService");
        qel::declareClass<LockableItem> (*this, "LockableItem", "MirrorItem");
        qel::declareClass<Point> (*this, "Point", "Object");
        qel::declareClass<PointItem> (*this, "PointItem", "Object");
        qel::declareClass<GainPreset> (*this, "GainPreset", "Preset");
        qel::declareClass<TargetPresets> (*this, "TargetPresets", "ObjectPresets");
        qel::declareClass<TargetPresetSelector> (*this, "TargetPresetSelector", "MirrorablePresetSelector");
        qel::declareClass<PresetTarget> (*this, "PresetTarget", "Object");
        qel::declareClass<DeclaredVariables> (*this, "DeclaredVariables", "DynamicVariableVector");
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

/** A service's space whose mirror source records the batches, with the edits going to the
    service's history (which starts with a marker record). The test's thread is the service's. */
template <class L>
class RecordedSpaceSuite : public TransactionSuite<L>
{
protected:
    void SetUp() override
    {
        service.recordThreadId();
        service.history.clear ("Start");
        space.setMirrorSource (&source);
        root = MirrorItem::make ("root", 1.0);
        space.setRootObject (*root, true);
    }

    void TearDown() override
    {
        service.history.transactions.clear (false);
        space.clear();
        qel::AsyncTriggerQueue::setCurrent (nullptr);
    }

    /** The last record of the history. */
    qel::Transaction& lastEdit() { return *service.history.transactions[service.history.transactions.size() - 1]; }
    /** The number of edits recorded (the marker record left out). */
    int numEdits() { return service.history.transactions.size() - 1; }

    BatchRecorder source;
    HistoryService service { "copy" };
    ServiceProgram program { { &service } };
    qel::ObjectSpace& space = service.first;
    MirrorItem* root = nullptr;
};

} // namespace transactionTestSupport
