// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/ConsolidateDocumentTask.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/State/StateFile.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Platform/Trash.h"

#include <algorithm>
#include <map>

namespace vimor
{
namespace consolidation
{
/** Whether file lies outside the media directory of that label (true without such directory). */
bool isOutsideStandardMediaDirectory (const juce::String& label, File& file)
{
    // A file without a data root counts as not outside, which makes the visitor leave its
    // reference alone.
    auto* root = file.findDataRoot();
    if (root == nullptr)
        return false;
    auto* directory = root->mediaDirectories.findChildByName (label);
    return directory == nullptr || ! qel::isDescendantOf (&file, directory, false);
}

/** Gives each referenced file a name in the target folder and points the references at it. */
class ConsolidateElementVisitor : public AllElementVisitor
{
public:
    ConsolidateElementVisitor (qel::ExecutionContext& c, const juce::File& targetFolder, const juce::File& stagingFolder,
                               std::vector<std::pair<juce::File, juce::File>>& copyList)
        : context (c), target (targetFolder), staging (stagingFolder), copies (copyList)
    {
    }

    // References held by inactive elements are rewritten too; they would otherwise keep pointing
    // at the old places.
    bool shouldVisitInactiveElement (Element&) override { return true; }

    // Handles one element: resolves its file reference, decides whether that file moves along,
    // then names it, rewrites the reference and plans the copy. Nothing is copied here; the pairs
    // added to copies are worked off later by step().
    void visitAnyElement (Element& element) override
    {
        auto* reference = findFileReference (element);
        if (reference == nullptr)
            return;
        auto* file = reference->resolveFile (true).get();
        if (file == nullptr)
            return;
        // A file referenced by several elements gets one name and one copy; later references only
        // reuse the name.
        if (auto known = names.find (file); known != names.end())
        {
            rewrite (*reference, known->second);
            return;
        }
        auto* root = file->findDataRoot();
        const bool isDocument = dynamic_cast<Document*> (file) != nullptr;
        const bool consolidateStandard = root != nullptr && root->configuration.mediaDirectoriesConfiguration.consolidateStandardPacks.getValue();
        const bool outsideStandard = isOutsideStandardMediaDirectory ("Standard Pack", *file) && isOutsideStandardMediaDirectory ("Examples", *file) && isOutsideStandardMediaDirectory ("Features", *file);
        // A data file already below the target stays where it is, but a document there is still
        // taken. Files inside one of the three standard directories pass only when the
        // configuration asks for them.
        if ((file->getNativeFile().isAChildOf (target) && ! isDocument) || ! (consolidateStandard || outsideStandard))
            return;

        // The name is recorded in used at once, so that the next file with the same stem and
        // extension gets a numbered one.
        const auto name = ConsolidateDocumentTask::makeUniqueName (file->getNativeFile(), used);
        used.push_back (name);
        names[file] = name;
        rewrite (*reference, name);
        if (auto* nested = dynamic_cast<Document*> (file))
        {
            // The nested task aims at the final folder, not at the temporary one, because the
            // temporary folder is gone once this task has swapped it in.
            if (root != nullptr)
                root->tasks.tasks.append (new ConsolidateDocumentTask (nested, target.getChildFile (name).getFullPathName()), true);
        }
        else
            copies.emplace_back (file->getNativeFile(), staging.getChildFile (name));
    }

    /** Puts the references back as they were. */
    void restore()
    {
        // Goes backwards so that a reference rewritten more than once ends with its earliest path,
        // the one it had before the visit.
        for (auto it = previous.rbegin(); it != previous.rend(); ++it)
            it->first->setPath (it->second);
    }

private:
    qel::ExecutionContext& context;
    juce::File target, staging;
    std::vector<std::pair<juce::File, juce::File>>& copies;
    std::vector<juce::String> used;
    std::map<File*, juce::String> names;
    // The references live in the content, which stays loaded while the visitor lives.
    std::vector<std::pair<FileReference*, juce::String>> previous;

    void rewrite (FileReference& reference, const juce::String& name)
    {
        // The old path has to be recorded before setPath() replaces it, or restore() would have
        // nothing to return to.
        previous.emplace_back (&reference, reference.path.getValue());
        reference.setPath (name);
    }
};
} // namespace consolidation

void ConsolidateDocumentTask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ConsolidateDocumentTask::document, "WeakPointer(Document)", "document");
    c.variable (&ConsolidateDocumentTask::destination, "NativeFile", "destination");
}

ConsolidateDocumentTask::ConsolidateDocumentTask()
{
    setClass (staticMetaClass);
    qel::parentDeclaredMembers (*this);
}

ConsolidateDocumentTask::ConsolidateDocumentTask (Document* source, const juce::String& destinationPath) : ConsolidateDocumentTask()
{
    document.set (source, false);
    destination.setPath (destinationPath, false);
    setName ("Consolidate " + (source != nullptr ? source->getDataPath() : juce::String()) + (destinationPath.isNotEmpty() ? " to " + destinationPath : juce::String()));
}

ConsolidateDocumentTask::~ConsolidateDocumentTask()
{
    // The member is empty before a folder is made, after a failed initialize() and after a
    // successful swap, so only an unfinished run has something to delete here.
    if (staging != juce::File())
        staging.deleteRecursively();
}

// Replacing the dots can make different sources meet: "a.b.png" and "a_b.png" both give "a_b.png",
// and the second becomes "a_b 1.png". A file without extension, such as "README", becomes "README
// 1".
juce::String ConsolidateDocumentTask::makeUniqueName (const juce::File& source, const std::vector<juce::String>& used)
{
    const auto stem = source.getFileNameWithoutExtension().replaceCharacter ('.', '_');
    const auto extension = source.getFileExtension();
    const auto isUsed = [&] (const juce::String& name) { return std::find (used.begin(), used.end(), name) != used.end(); };
    auto name = stem + extension;
    for (int counter = 1; isUsed (name); ++counter)
        name = stem + " " + juce::String (counter) + extension;
    return name;
}

// Works in a fixed order: choose the target, hold the content, create the temporary folder,
// rewrite the references, save, then restore the references. Each failure returns before step()
// has anything to copy or swap.
bool ConsolidateDocumentTask::initialize (juce::String& message)
{
    auto* source = document.get();
    if (source == nullptr)
    {
        message = "No document";
        return false;
    }
    // An explicit destination wins over the document's own path. A document that has neither is
    // refused just below.
    target = destination.getFile() != juce::File() ? destination.getFile() : (source->hasNativeFile() ? source->getNativeFile() : juce::File());
    if (target == juce::File())
    {
        message = "Cannot consolidate an unsaved document";
        return false;
    }
    auto& context = *qel::getExecutionContext();
    context.information ("Consolidating " + target.getFullPathName());

    const qel::ObjectReference keep (source);
    // Each way out from here on has to call removeUser() once to balance this. The visitor keeps
    // plain pointers to references inside the content, so the user is released only after
    // restore().
    source->addUser (nullptr);
    auto* content = dynamic_cast<Element*> (source->content.get());
    if (content == nullptr)
    {
        source->removeUser (nullptr);
        message = "Document " + source->getFriendlyName() + " is not opened, cannot consolidate";
        return false;
    }

    // Everything is written beside the target first.
    staging = target.getSiblingFile ("." + target.getFileName() + ".consolidating").getNonexistentSibling (false);
    // On failure the member is emptied, so that the destructor does not try to delete a folder
    // that was not created.
    if (const auto result = staging.createDirectory(); result.failed())
    {
        staging = juce::File();
        source->removeUser (nullptr);
        message = "Could not create directory " + target.getFullPathName() + ": " + result.getErrorMessage();
        return false;
    }

    copies.clear();
    consolidation::ConsolidateElementVisitor visitor (context, target, staging, copies);
    content->accept (visitor);
    // The save has to stand between the visit and restore(): only then do the references carry the
    // new names that go into the written ".content".
    const bool saved = source->save (context, staging.getChildFile (".content"));
    visitor.restore(); // the document changes only when the folder is swapped in
    source->removeUser (nullptr);
    if (! saved)
    {
        staging.deleteRecursively();
        staging = juce::File();
        message = "Could not write " + target.getChildFile (".content").getFullPathName();
        return false;
    }

    nextIndex = 0;
    qel::VolatileTransactionBuilder transaction (destination);
    // An empty destination now shows the path really used.
    destination.setPath (target.getFullPathName(), true);
    return true;
}

// With four copies, the first four calls report 0.25, 0.5, 0.75 and 1.0 and return true; the fifth
// does the swap and returns false. Without copies the first call swaps.
bool ConsolidateDocumentTask::step (double& progress, juce::String& message)
{
    const auto count = (std::int64_t) copies.size();
    if (nextIndex < count)
    {
        const auto& [source, copy] = copies[(size_t) nextIndex++];
        copyNativeFile (*qel::getExecutionContext(), source, copy);
        progress = (double) nextIndex / (double) count;
        message = "Copy " + source.getFullPathName();
        return true;
    }
    // swapIn() empties staging when it succeeds, so the swap is not done a second time.
    if (staging != juce::File() && ! swapIn (*qel::getExecutionContext()))
    {
        progress = 1.0;
        message = "Could not move the consolidated files to " + target.getFullPathName();
        return false;
    }
    progress = 1.0;
    message = "Done";
    if (count == 1)
        message << " (1 data file copied)";
    else if (count > 1)
        message << " (" << juce::String (count) << " data files copied)";
    return false;
}

// Moves the temporary folder into place. An existing target folder is merged entry by entry; a
// single file, or nothing, at the target gives way to the whole folder, once the old file and its
// companion have gone to the trash.
bool ConsolidateDocumentTask::swapIn (qel::ExecutionContext& context)
{
    const auto trash = [&] (const juce::File& path) {
        // A path that does not exist counts as moved, so that a new name or a new target needs no
        // special case.
        if (! path.exists() || platform::moveToTrash (path))
            return true;
        context.error ("Could not move " + path.getFullPathName() + " to thrash");
        return false;
    };

    bool ok = true;
    // Only entries with the same name are replaced: an old ".content" goes to the trash, while
    // other files of the folder stay, among them data files the visitor left in place.
    if (target.isDirectory())
    {
        for (const auto& entry : staging.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        {
            const auto place = target.getChildFile (entry.getFileName());
            // With ok tested last, the remaining entries are still moved after one has failed,
            // while the result stays false.
            ok = trash (place) && entry.moveFileTo (place) && ok;
        }
        // The temporary folder is deleted here only when each entry has left it, since a failed
        // one still lies inside.
        ok = ok && staging.deleteRecursively();
    }
    else
        ok = trash (target) && trash (qel::getCompanionFile (target)) && staging.moveFileTo (target);
    if (! ok)
    {
        context.error ("Could not move the consolidated files to " + target.getFullPathName());
        return false;
    }
    // Tells step() and the destructor that no temporary folder is left to handle.
    staging = juce::File();

    // A document consolidated in place reads its new form.
    if (auto* source = document.get(); source != nullptr && source->getNativeFile() == target)
    {
        // A document consolidated to another destination is not touched, as its native path
        // differs from the target. In place, the content is opened again only if it was loaded.
        source->checkModificationTime();
        if (source->isContentLoaded())
            source->open ({});
    }
    return true;
}

} // namespace vimor
