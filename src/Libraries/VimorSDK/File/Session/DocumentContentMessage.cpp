// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Session/DocumentContentMessage.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"

namespace vimor
{
namespace documentContentMessageHelpers
{
/** A part of a peer's path that names one entry of the folder it is in. */
bool isSafePathPart (const juce::String& part)
{
    // The colon is refused as well, because on Windows it can introduce a drive or an alternate
    // stream: "C:" and "a.txt:b" both fail.
    return isPlainFileName (part) && ! part.containsChar (':');
}

/** Opens a section and closes it when it goes. */
struct ScopedSection
{
    ScopedSection (qel::ExecutionContext& c, const juce::String& name) : context (c) { context.beginSection (name); }
    // Runs on each way out of the enclosing block, so the early returns in process need no
    // endSection of their own.
    ~ScopedSection() { context.endSection(); }
    qel::ExecutionContext& context;
};

/** The document class for a content of class cls. */
qel::Class* findDocumentClass (qel::Class* cls)
{
    // A document class registered for the content takes precedence over the Document template. The
    // result can be null, which process checks.
    if (auto* documentClass = getDocumentClassForContent (cls))
        return documentClass;
    return qel::findTemplateClass ("Document", cls);
}
} // namespace documentContentMessageHelpers

//==============================================================================
void DocumentContentMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DocumentContentMessage::path, "String", "path");
    c.variable (&DocumentContentMessage::content, "OwnedPointer(Element)", "content");
}

DocumentContentMessage::DocumentContentMessage()
{
    qel::parentDeclaredMembers (*this);
}

DocumentContentMessage::DocumentContentMessage (Document& document) : DocumentContentMessage()
{
    path.setValue (document.getDataPath(), false);
    // Only an Element can travel. With other content, or none, the pointer stays null and process
    // does nothing with the message.
    if (auto* element = dynamic_cast<Element*> (document.content.get()))
    {
        // The owned pointer holds an element it does not own, so borrowed must be set with it: the
        // destructor relies on the flag to let go instead of deleting the document's content.
        content.borrow (element);
        borrowed = true;
    }
}

DocumentContentMessage::~DocumentContentMessage()
{
    // The element stays the document's: its owner never changed.
    if (borrowed)
        content.forget();
}

std::shared_ptr<qel::State> DocumentContentMessage::exportFromDocument (Document& document)
{
    DocumentContentMessage message (document);
    // The State is written while the local message still borrows the element, which is let go when
    // the function returns.
    return qel::saveObjectToState (message, false);
}

void DocumentContentMessage::process (qel::ExecutionContext& context)
{
    using namespace documentContentMessageHelpers;
    ScopedSection download (context, "Download Document content " + path.toString());

    auto* service = getCurrentDataService();
    auto* root = service != nullptr ? service->getDataRoot() : nullptr;
    auto* element = content.get();
    // An incomplete message ends without an error, unlike the path faults below, which are
    // reported.
    if (path.getValue().isEmpty() || element == nullptr || root == nullptr)
        return;

    juce::StringArray parts;
    // Both separators split the path, and empty parts are dropped: "/Media//scenes\a" gives
    // "Media", "scenes" and "a".
    parts.addTokens (path.getValue(), "/\\", {});
    parts.removeEmptyStrings();
    // The path comes from a peer: only plain names, so that nothing leaves the media directory.
    for (const auto& part : parts)
        if (! isSafePathPart (part))
        {
            context.error ("Invalid document path \"" + path.getValue() + "\": \"" + part + "\" is not a plain name");
            return;
        }
    // The first part names the media directory and the last one the file, so a lone "Media" stops
    // here. The indexing below relies on these two parts.
    if (parts.size() < 2)
    {
        context.error ("Invalid document path \"" + path.getValue() + "\": no media directory and file name");
        return;
    }

    // Media directories are only looked up, after an update, and never created here, unlike the
    // folders beneath them.
    root->mediaDirectories.ensureIsUpToDate();
    auto* current = dynamic_cast<CompositeFile*> (root->mediaDirectories.findChildByName (parts[0]));
    if (current == nullptr)
    {
        context.error ("Missing media directory \"" + parts[0] + "\"");
        return;
    }

    // Visits only the folders between the media directory and the file: for four parts, indexes 1
    // and 2; for two parts, none. Afterwards current is the folder that receives the file.
    for (int i = 1; i < parts.size() - 1; ++i)
    {
        const auto native = current->getNativeFile().getChildFile (parts[i]);
        // Plain names alone do not keep the path inside the media directory, since a link could
        // lead out of it. The test therefore comes before anything is created or entered.
        if (native.isSymbolicLink())
        {
            context.error (native.getFullPathName() + " is a link. Please clean your local media directory first");
            return;
        }
        if (native.exists() && ! native.isDirectory())
        {
            context.error (native.getFullPathName() + " is not a directory, but a file. Please clean your local media directory first");
            return;
        }
        // createDirectory returns a Result, for which ! means failure.
        if (! native.exists() && ! native.createDirectory())
        {
            context.error ("Could not create directory " + native.getFullPathName());
            return;
        }
        // The directory may have been created just now, so the folder has to read its contents
        // again before the child can be found.
        current->refreshFileInformation (context);
        auto* child = dynamic_cast<CompositeFile*> (current->findChildByName (parts[i]));
        if (child == nullptr)
        {
            context.error ("Could not find directory " + native.getFullPathName());
            return;
        }
        current = child;
    }

    const auto& name = parts[parts.size() - 1];
    const auto targetNative = current->getNativeFile().getChildFile (name);
    // The loop stops short of the last part, so the link test is repeated for it.
    if (targetNative.isSymbolicLink())
    {
        context.error (targetNative.getFullPathName() + " is a link. Please clean your local media directory first");
        return;
    }
    current->refreshFileInformation (context);
    auto* target = current->findChildByName (name);

    // A Document is left out because it may itself be stored as a directory, as the creation step
    // below does for a Project.
    if (target != nullptr && dynamic_cast<Document*> (target) == nullptr && targetNative.isDirectory())
    {
        // Only a truly empty folder gives way; hidden and companion files count as contents.
        if (targetNative.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*") > 0)
        {
            context.error (targetNative.getFullPathName() + " is a directory that is not empty. Please clean your local media directory first");
            return;
        }
        // deleteFile does not delete recursively: if an entry appears after the count, the call
        // fails and the entry is kept.
        if (! targetNative.deleteFile())
        {
            context.error ("Could not delete directory " + targetNative.getFullPathName());
            return;
        }
        current->refreshFileInformation (context);
        // The earlier pointer refers to the folder just deleted, so the lookup is repeated. When
        // it finds nothing, the creation path below takes over.
        target = current->findChildByName (name);
    }

    if (target != nullptr)
    {
        ScopedSection update (context, "Update file " + target->getDataPath());
        auto* document = dynamic_cast<Document*> (target);
        auto* contentClass = document != nullptr ? getFileContentClass (document) : nullptr;
        // Checked before the element is released, so a refusal leaves the existing document's
        // content as it was.
        if (contentClass == nullptr || ! element->getClass()->inheritsFrom (contentClass))
        {
            context.error (target->getDataPath() + " cannot hold a " + element->getClassName());
            return;
        }
        // release moves the element from the message to the document, leaving it with a single
        // owner.
        document->content.set (content.release(), true);
        document->saveAs ({});
        return;
    }

    CompositeFile* parent = nullptr;
    const auto native = root->resolveNewFilePath (context, parts.joinIntoString ("/"), {}, &parent);
    // An empty result means no path was resolved, and nothing has been created for the file yet.
    if (native == juce::File())
        return;
    ScopedSection create (context, "Create file " + native.getFullPathName());
    // Looked up before the native file is made, so an unknown content class leaves no empty file
    // behind.
    auto* documentClass = findDocumentClass (element->getClass());
    if (documentClass == nullptr)
    {
        context.error ("No document class for " + element->getClassName());
        return;
    }
    auto* projectClass = qel::findClassByName ("Project");
    // Project content gets a directory and other content a file. Without a registered Project
    // class, everything becomes a file.
    const bool asDirectory = projectClass != nullptr && element->isInstanceOf (projectClass);
    const auto made = asDirectory ? native.createDirectory() : native.create();
    if (! made.wasOk())
    {
        context.error ("Could not create " + native.getFullPathName() + ": " + made.getErrorMessage());
        return;
    }
    if (parent == nullptr)
        return;
    auto* document = dynamic_cast<Document*> (documentClass->createObject (nullptr));
    if (document == nullptr)
    {
        context.error ("No document class for " + element->getClassName());
        return;
    }
    // Path, name and content are set before the append, so the folder receives a complete
    // document.
    document->nativeFile.setValue (native, false);
    document->name.setValue (native.getFileNameWithoutExtension(), false);
    document->content.set (content.release(), false);
    parent->files.append (document, true);
    // Saving comes last: until then the disk holds only the empty file or directory made above.
    document->saveAs ({});
}

} // namespace vimor
