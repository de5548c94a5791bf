// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: object text from documents, imported into an object that holds the
// containers and buffers (a map of any objects, a weak-pointer map, a selection, an option, a
// buffer and a bounded memory size), in an object space and outside any, must load or be
// refused, never crash; what loads must save, reload over itself, copy and compare.
//
// With VIMOR_FUZZ_SEED_DIR set, the target first writes a seed document of a filled holder there.
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Container/WeakPointerMap.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Exchange/ObjectValues.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/Real.h"

#include <cstdlib>

namespace
{
// Loads each parsed input into a FuzzHolder twice: once as the root of an ObjectSpace, once as a
// free object held by a single reference. Both holders then go through exercise, which queries,
// saves, reloads and copies them. Objects are created by class name, so FuzzLibrary must be in the
// class system first. environment() sees to that once and keeps the program and the trigger queue
// that later runs share. The seed is written before the first input, from a holder filled in code.
class FuzzItem : public qel::Object
{
    QEL_OBJECT (FuzzItem, qel::Object)

public:
    qel::StringObject name;
    qel::MemorySize size;
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&FuzzItem::name, "String", "name");
        c.variable (&FuzzItem::size, "MemorySize", "size");
    }
};

class FuzzHolder : public qel::Object
{
    QEL_OBJECT (FuzzHolder, qel::Object)

public:
    qel::OwnedVector<FuzzItem> items;
    qel::NamedObjectMap named;
    qel::WeakPointerMap<FuzzItem, qel::StringObject> tracks;
    qel::Selection<FuzzItem> selection;
    qel::Option<qel::Real> option;
    qel::Float32Buffer buffer;
    qel::BoundedMemorySize bounded;
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&FuzzHolder::items, "OwnedVector(FuzzItem)", "items");
        c.variable (&FuzzHolder::named, "NamedObjectMap", "named");
        // The expression spells out WeakPointerMap<FuzzItem, StringObject>: the keys are weak
        // pointers, so this map does not keep the items it names alive.
        c.variable (&FuzzHolder::tracks, "Map({key=WeakPointer(FuzzItem),value=String})", "tracks");
        c.variable (&FuzzHolder::selection, "Selection(FuzzItem)", "selection");
        c.variable (&FuzzHolder::option, "Option(Real)", "option");
        c.variable (&FuzzHolder::buffer, "Float32Buffer", "buffer");
        c.variable (&FuzzHolder::bounded, "BoundedMemorySize", "bounded");
    }
};

class FuzzLibrary : public qel::Library
{
public:
    FuzzLibrary()
    {
        // The standard library declares the State objects, memory sizes, buffers and memory blocks.
        qel::declareClass<FuzzItem> (*this, "FuzzItem", "Object");
        // FuzzItem is declared first because FuzzHolder's variables name it in their type
        // expressions.
        qel::declareClass<FuzzHolder> (*this, "FuzzHolder", "Object");
    }
    juce::String getName() const override { return "FuzzContainerImport"; }
};

/** Addresses resolve only while a program exists. */
struct FuzzProgram : qel::Program
{
    FuzzProgram()
        : qel::Program ("Fuzz Container Import", "master") {}
    qel::Service* findServiceByThreadId (juce::Thread::ThreadID) override { return nullptr; }
    qel::Service* findServiceByName (const juce::String&) override { return nullptr; }
};

struct Environment
{
    // The members are built before this body runs, so the program already exists when the library
    // is added. The queue is registered by the address of a member, so an Environment must not
    // move or go away while triggers can still be sent.
    Environment()
    {
        qel::initializeClassSystem().addChildLibrary (new FuzzLibrary());
        qel::AsyncTriggerQueue::setCurrent (&triggers);
    }
    FuzzProgram program;
    qel::AsyncTriggerList triggers;
};

Environment& environment()
{
    // Built on the first call and deliberately never deleted: no destructor of the program or the
    // queue runs at process exit, when other statics may already be gone.
    static auto* instance = new Environment();
    return *instance;
}

// Needs environment() to have run, as the class is looked up by name. The caller must take hold of
// the result, either as the root of a space or with addReference.
FuzzHolder* makeHolder()
{
    return static_cast<FuzzHolder*> (qel::findClassByName ("FuzzHolder")->createObject (nullptr));
}

/** Everything a document's reader and its editors do with a loaded holder. */
void exercise (FuzzHolder& holder, qel::ExecutionContext& context)
{
    // Loading may leave triggers queued. Delivering them first lets the queries below see the
    // holder after those notifications have been handled.
    environment().triggers.deliverPendingTriggers();
    juce::String text;
    // The results of these queries are thrown away; the run only needs each call to return.
    holder.selection.getText (text);
    juce::StringArray lines;
    holder.selection.getTextLines (lines);
    holder.selection.getCommonBaseClass();
    holder.toString();
    qel::computeHash (holder);
    holder.named.size();
    holder.tracks.size();
    holder.option.get()->isEditableIgnoringDependencies();
    holder.bounded.toString();

    auto saved = qel::saveObjectToState (holder, false);
    qel::toText (*saved);
    // Loads the holder's own saved state back over its filled members, a different path from the
    // first load into a new holder. The result is not checked.
    qel::loadObjectFromState (holder, context, saved, 0);

    // A null clone skips the copy steps.
    if (auto* copy = holder.clone (nullptr))
    {
        // Holds the copy through equals and copyTo; the matching releaseReference below gives this
        // reference back.
        copy->addReference();
        copy->equals (holder);
        // Unlike clone, this writes over members that are already filled.
        holder.copyTo (*copy);
        copy->releaseReference();
    }
    // Delivers what the reload and the copying queued while the holder still exists, so nothing
    // about it is left for the next holder's run.
    environment().triggers.deliverPendingTriggers();
}

void writeSeed (const juce::File& folder)
{
    qel::ObjectSpace space ("data");
    auto* holder = makeHolder();
    // The holder becomes the root before it is filled, so its items have an address in the space.
    // Weak map keys without an address are left out of a saved state, and tracks would then be
    // missing from the seed.
    space.setRootObject (*holder, true);
    for (auto* name : { "a", "b" })
    {
        auto* item = static_cast<FuzzItem*> (qel::findClassByName ("FuzzItem")->createObject (nullptr));
        item->name.setValue (name, false);
        item->size.setValue (1536, false);
        holder->items.append (item, true);
    }
    holder->named.set (new qel::StringObject ("first"), new qel::Real (1.5), true);
    holder->named.set (new qel::StringObject ("second"), new qel::MemorySize (4096), true);
    // Index 1 is item "b", so the track belongs to "b". The selection below lists "b" before "a",
    // the reverse of their order in items.
    holder->tracks.set (holder->items.get (1), new qel::StringObject ("track"), true);
    holder->selection.set ({ holder->items.get (1), holder->items.get (0) }, true);
    holder->option.enabled.setValue (true);
    holder->buffer.resize (4, true);
    holder->bounded.set (3, 7);
    folder.createDirectory();
    folder.getChildFile ("holder.txt").replaceWithText (qel::toText (*qel::saveObjectToState (*holder, false)));
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    environment();
    // The environment must be up before this point, because writeSeed creates its objects by class
    // name. Without the variable no file is written.
    if (auto* folder = std::getenv ("VIMOR_FUZZ_SEED_DIR"))
        writeSeed (juce::File (folder));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Documents are valid UTF-8 text; their size is bounded to keep runs short.
    if (size > 65536 || ! juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (data), static_cast<int> (size)))
        return 0;

    environment();
    juce::String output;
    // The context writes its reports into output, which is declared before it and so outlives it.
    qel::ToStringExecutionContext context (&output);
    auto state = qel::State::parse (context, juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size)), "fuzz");
    if (state == nullptr)
        return 0;

    {
        // The inner block ends the space before the second pass begins, so the free holder is
        // loaded with no space of this run still alive.
        qel::ObjectSpace space ("data");
        auto* holder = makeHolder();
        space.setRootObject (*holder, true);
        // The same parsed state serves both passes; the last argument is 1 inside a space and 0
        // outside.
        qel::loadObjectFromState (*holder, context, state, 1);
        exercise (*holder, context);
    }

    auto* loose = makeHolder();
    // No space holds this object, so this reference keeps it through loading and exercise until
    // the release below.
    loose->addReference();
    qel::loadObjectFromState (*loose, context, state, 0);
    exercise (*loose, context);
    loose->releaseReference();
    return 0;
}
