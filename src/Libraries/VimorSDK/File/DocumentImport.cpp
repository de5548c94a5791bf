// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Importing a document's element tree into a vector of elements, and copying an addressed
// element: new identifiers, file references found again from the new place, scene targets mapped.
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Element/ElementAddress.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DocumentImportOptions.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/Message/ImportDocumentMessage.h"
#include "Libraries/VimorSDK/File/Session/Session.h"

/**
    Treats every element of an imported tree, inactive ones included: file references are made to
    find their files from the new place, and with scene import options the targets of single-layer
    renderers are replaced by the mapped local targets.
*/
class ImportElementVisitor : public vimor::AllElementVisitor
{
public:
    // Keeps references to the context and the root, so both must outlive the visitor. The options
    // may be null, which turns target mapping off, and an empty documentPath turns path
    // replacement off.
    ImportElementVisitor (qel::ExecutionContext& context, vimor::DataRootDirectory& root, vimor::DocumentImportOptions* options, const juce::File& documentPath)
        : context (context), root (root), options (options), documentPath (documentPath)
    {
    }

    void visitSingleLayerRenderer (vimor::Element& renderer) override
    {
        // The base visit runs first, and the target is mapped only after it returns.
        AllElementVisitor::visitSingleLayerRenderer (renderer);
        mapTarget (renderer);
    }

    bool shouldVisitInactiveElement (vimor::Element&) override { return true; }

    void visitAnyElement (vimor::Element& element) override
    {
        auto* reference = vimor::findFileReference (element);
        if (reference == nullptr)
            return;
        const auto oldPath = reference->path.getValue();
        // An empty juce::File does not exist, so an element copied from a place without a known
        // document keeps its paths as written.
        if (oldPath.isEmpty() || ! documentPath.exists())
            return;
        const auto native = resolveOldPath (oldPath);
        if (native == juce::File())
            return;
        // A file for which the root gives no portable path keeps its old path, and so does one
        // whose path comes out the same. Neither is logged.
        const auto newPath = root.makePortablePath (native, nullptr);
        if (newPath.isEmpty() || newPath == oldPath)
            return;
        context.information ("Replacing path \"" + oldPath + "\" by \"" + newPath + "\"");
        reference->setPath (newPath);
    }

private:
    qel::ExecutionContext& context;
    vimor::DataRootDirectory& root;
    vimor::DocumentImportOptions* options;
    juce::File documentPath;

    /** The native file that a path written in the imported document means; empty when none. */
    juce::File resolveOldPath (const juce::String& path)
    {
        // Such a path does not depend on the document's place and is returned without checking
        // that the file exists. A missing file can therefore still have its path rewritten in
        // portable form.
        if (vimor::isNativeDataPath (path) || juce::File::isAbsolutePath (path))
            return vimor::isNativeDataPath (path) ? vimor::toNativeFile (path) : juce::File (path);
        // A directory document is itself the base of its relative paths, a single-file document's
        // base is the folder around it. With "a.png", a directory "/show/demo" gives
        // "/show/demo/a.png", while a file "/show/demo.compo" gives "/show/a.png".
        const auto folder = documentPath.isDirectory() ? documentPath : documentPath.getParentDirectory();
        // Paths are relative and written with "/": getChildFile resolves ".." parts as the
        // reference itself would.
        if (const auto beside = folder.getChildFile (path); beside.exists())
            return beside;
        // Reached only when nothing lies at the relative place on disk. The data root then
        // searches with the imported document as the starting point, which needs the root to know
        // that document.
        auto* document = root.findFileByNativePath (documentPath, true);
        if (auto* found = document != nullptr ? root.findFile (path, document, true, false) : nullptr)
            return found->getNativeFile();
        return {};
    }

    void mapTarget (vimor::Element& renderer)
    {
        auto* sceneOptionsClass = qel::findClassByName ("SceneDocumentImportOptions");
        if (options == nullptr || sceneOptionsClass == nullptr || ! options->isInstanceOf (sceneOptionsClass))
            return;
        // The variables are found by name, and the cast yields null both for a missing variable
        // and for one of another type. In either case the renderer keeps its target.
        auto* target = dynamic_cast<qel::ObjectWeakPointer*> (renderer.findVariable ("target"));
        auto* mappings = dynamic_cast<qel::ObjectOwnedVector*> (options->findVariable ("mappings"));
        if (target == nullptr || mappings == nullptr)
            return;
        // Identifiers from the addresses are compared, not the objects pointed to, so a match does
        // not require either pointer to find its object.
        const auto targetUid = target->getVariableAddress().uid;
        for (auto* mapping : mappings->getElements())
        {
            auto* source = mapping != nullptr ? dynamic_cast<qel::ObjectWeakPointer*> (mapping->findVariable ("sourceTarget")) : nullptr;
            if (source == nullptr || source->getVariableAddress().uid != targetUid)
                continue;
            auto* local = dynamic_cast<qel::ObjectWeakPointer*> (mapping->findVariable ("localTarget"));
            auto* localObject = local != nullptr ? local->get() : nullptr;
            // The first mapping with the same source decides. When it names no local target, or
            // one already in place, the search ends and the target stays, even if a later mapping
            // has the same source.
            if (localObject == nullptr || target->get() == localObject)
                return;
            // Logged before the change because target->toString() must still describe the old
            // target.
            context.information ("Replacing target " + target->toString() + " by " + localObject->getFriendlyName());
            target->set (localObject, true);
            return;
        }
    }
};

namespace vimor
{
namespace documentImport
{
/** The next value of the calling service's generator, or of the system's without service. */
std::uint64_t nextRandomKey()
{
    if (auto* service = qel::getCurrentService())
        return service->getRandomGenerator().nextUInt64();
    // The signed value is converted modulo 2^64, so all its bits are kept: -1 becomes
    // 18446744073709551615.
    return (std::uint64_t) juce::Random::getSystemRandom().nextInt64();
}

/** Holds a counted reference on an object made without owner. */
struct HeldObject
{
    explicit HeldObject (qel::Object* o) : object (o)
    {
        if (object != nullptr)
            object->addReference();
    }
    // Drops the reference taken by the constructor on every way out of the scope, early returns
    // included. Whatever must outlive the holder has to be released from the held pointer before
    // this runs.
    ~HeldObject()
    {
        if (object != nullptr)
            object->releaseReference();
    }
    // A copy would release a reference that it never took.
    HeldObject (const HeldObject&) = delete;
    HeldObject& operator= (const HeldObject&) = delete;
    qel::Object* object;
};

/** The content State of the document at path: the open content as it is in memory (unsaved edits
    included), else the stored content; null when there is none. */
std::shared_ptr<qel::State> readContent (qel::ExecutionContext& context, Document* document, const juce::File& path)
{
    // The owned pointer is saved, not just its element. This matches the stored "content" entry
    // returned below, so the importer can load either state into an OwnedPointer.
    if (document != nullptr && document->isContentLoaded())
        return qel::saveObjectToState (document->content, false);
    // The empty version name selects the document's current stored content instead of one of its
    // versions.
    auto stored = Document::readContentState (context, path, {});
    return stored != nullptr ? stored->findVariable ("content") : nullptr;
}
} // namespace documentImport

void DataRootDirectory::importDocument (const juce::File& path, DocumentImportOptions* options, qel::ObjectOwnedVector* target, int position)
{
    jassert (options != nullptr); // every import carries options
    if (options == nullptr || target == nullptr)
        return;
    ImportDocumentMessage message (this, path, options, target, position);
    // True means that the message was posted and the work is left to the data service. Otherwise
    // the import runs here, before the function returns.
    if (postToDataService (message))
        return;

    auto& context = *qel::getExecutionContext();
    context.beginSection ("Import document " + path.getFullPathName());
    // The work sits in its own function so that each of its early returns still reaches
    // endSection.
    importDocumentOnDataThread (context, path, *options, *target, position);
    context.endSection();
}

// Reads the content as a State, renews its identifiers, builds the object, corrects it, converts
// it if needed and inserts it last. Each early return comes before the insertion, so an import
// that fails there adds nothing to target.
void DataRootDirectory::importDocumentOnDataThread (qel::ExecutionContext& context, const juce::File& path, DocumentImportOptions& options, qel::ObjectOwnedVector& target, int position)
{
    auto* document = qel::dynamicCast<Document> (findFileByNativePath (path, true));
    auto* contentClass = document != nullptr ? getFileContentClass (document) : nullptr;
    if (contentClass == nullptr)
    {
        // Without a document the class of the content is unknown: nothing is imported.
        context.error ("Could not find document " + path.getFullPathName());
        return;
    }
    auto state = documentImport::readContent (context, document, path);
    if (state == nullptr)
        return;
    // Identifiers are renewed in the State, before an object is built from it, with a key drawn
    // anew for each import.
    qel::UidRemapper remapper (documentImport::nextRandomKey());
    state = remapper.copy (*state);

    // The pointer has the document's own content class, not the element class of target. A
    // difference between the two is settled by the conversion further down.
    auto* pointerClass = qel::findTemplateClass ("OwnedPointer", contentClass);
    documentImport::HeldObject held (pointerClass != nullptr ? pointerClass->createObject (&target) : nullptr);
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (held.object);
    if (pointer == nullptr || ! qel::loadObjectFromState (*pointer, context, state, qel::importEveryState) || pointer->get() == nullptr)
        return;

    // References and targets are treated while the pointer still owns the object and before any
    // conversion, which thus starts from the corrected values. Content that is not an Element
    // skips this step.
    if (auto* element = dynamic_cast<Element*> (pointer->get()))
    {
        ImportElementVisitor visitor (context, *this, &options, path);
        element->accept (visitor);
    }

    qel::Object* imported = nullptr;
    auto* elementClass = target.getElementClass();
    // A vector without element class takes any object. Release hands the object over, so that the
    // holder does not destroy it together with the pointer at the end of the function.
    if (elementClass == nullptr || pointer->get()->getClass()->inheritsFrom (elementClass))
        imported = pointer->release();
    else
    {
        auto* convertedClass = qel::findTemplateClass ("OwnedPointer", elementClass);
        documentImport::HeldObject convertedHeld (convertedClass != nullptr ? convertedClass->createObject (&target) : nullptr);
        auto* converted = dynamic_cast<qel::ObjectOwnedPointer*> (convertedHeld.object);
        if (converted == nullptr || ! qel::convertObject (*pointer->get(), context, *converted) || converted->get() == nullptr)
            return;
        // Must happen inside this block, since convertedHeld gives up the pointer at its end. The
        // unconverted object stays with the first pointer.
        imported = converted->release();
    }

    // The label is replaced by the file name, whatever the document stored: "/show/demo.compo"
    // gives "demo". Objects without a label of this type are left alone.
    if (auto* label = dynamic_cast<qel::StringObject*> (imported->findVariable ("label")))
        label->setValue (path.getFileNameWithoutExtension(), true);
    // Positions outside the vector mean appending. With 3 elements, -1 and 7 both become 3, while
    // 1 stays 1 and 3 is already the end.
    const int index = (position < 0 || position > target.size()) ? target.size() : position;
    target.insert (index, imported, true, false);

    // Shared data reaches the session's other programs: the new object first, then its owner.
    if (auto* session = getSession(); session != nullptr && session->isSharedObject (target, "userinterface"))
    {
        session->mirrorToServers (*imported);
        session->mirrorToServers (target);
    }
}

// Returns the treated copy, or null when the address has no target or cloning fails. Nothing here
// inserts the copy into a container; that is left to the caller.
Element* DataRootDirectory::copyAddressedElement (ElementAddress& address, qel::Object* parent, DocumentImportOptions* options)
{
    auto* source = address.getTarget();
    if (source == nullptr)
        return nullptr;
    const bool external = address.location.getValue() == ElementReferenceLocation::external;

    Element* copy = nullptr;
    auto* groupClass = qel::findClassByName ("Group3d");
    auto* file = external ? address.file.resolveFile (true).get() : nullptr;
    // A group from an external file is made by converting the file itself. If the converter, the
    // pointer class or the conversion is lacking, copy stays null and the element is cloned below
    // instead.
    if (external && groupClass != nullptr && source->isInstanceOf (groupClass) && file != nullptr)
    {
        auto* converterClass = qel::findClassByName ("Scene3dFileToGroup3d");
        auto* converter = converterClass != nullptr ? qel::ObjectConverters::getInstance().findConverterOfClass (converterClass) : nullptr;
        auto* pointerClass = qel::findTemplateClass ("OwnedPointer", groupClass);
        documentImport::HeldObject held (converter != nullptr && pointerClass != nullptr ? pointerClass->createObject (parent) : nullptr);
        auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (held.object);
        if (pointer != nullptr && qel::convertObjectWith (*file, *qel::getExecutionContext(), *pointer, converter))
            copy = dynamic_cast<Element*> (pointer->get());
        // Without this the holder would take the copy with it at the end of the block.
        if (copy != nullptr)
            pointer->release();
    }
    if (copy == nullptr)
        copy = cloneElement (*source, parent);
    if (copy == nullptr)
        return nullptr;

    // The place from which relative paths are understood: the referenced file for an external
    // element, else the document around the element's slot. It stays empty when neither is found;
    // targets are still mapped then.
    juce::File documentPath;
    if (external)
        documentPath = address.file.getAbsolutePath();
    else if (auto* slot = dynamic_cast<qel::ObjectOwnedPointer*> (address.elementPointer.get()))
    {
        auto* owner = slot->getParent();
        // The slot's owner may be the document itself, as for its content pointer, so it is tested
        // before its ancestors are searched.
        auto* document = qel::dynamicCast<Document> (owner);
        if (document == nullptr && owner != nullptr)
            document = owner->findParentOfClass<Document>();
        if (document != nullptr)
            documentPath = document->getNativeFile();
    }
    ImportElementVisitor visitor (*qel::getExecutionContext(), *this, options, documentPath);
    copy->accept (visitor);
    return copy;
}

} // namespace vimor
