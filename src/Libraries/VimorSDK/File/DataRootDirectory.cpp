// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/DataRootDirectory.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Variable/DynamicVariable.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/Session/Session.h"

#include <filesystem>

namespace vimor
{
RootGroupTask::RootGroupTask() : qel::GroupTask (false, false)
{
    setClass (staticMetaClass);
}

//==============================================================================
void DataRootDirectory::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DataRootDirectory::configuration, "DataServiceConfiguration", "configuration");
    c.variable (&DataRootDirectory::session, "OwnedPointer(Session)", "session");
    c.readOnlyVariable (&DataRootDirectory::alive, "PositiveInteger", "alive");
    c.readOnlyVariable (&DataRootDirectory::working, "Boolean", "working");
    c.variable (&DataRootDirectory::tasks, "RootGroupTask", "tasks");
    c.variable (&DataRootDirectory::mediaDirectories, "MediaDirectories", "mediaDirectories");
    c.variable (&DataRootDirectory::unsavedDocuments, "DocumentVector", "unsavedDocuments");
    c.variable (&DataRootDirectory::externalFiles, "ExternalFilesDirectory", "externalFiles");
    c.variable (&DataRootDirectory::missingFiles, "MissingFilesDirectory", "missingFiles");
    c.variable (&DataRootDirectory::issues, "GroupIssue", "issues");
    c.readOnlyVariable (&DataRootDirectory::filesToPreview, "Selection(File)", "filesToPreview");
    c.variable (&DataRootDirectory::previewedFiles, "Selection(File)", "previewedFiles");
}

DataRootDirectory::DataRootDirectory()
{
    qel::parentDeclaredMembers (*this);
}

DataRootDirectory::~DataRootDirectory() = default;

// Serves two unrelated triggers: a change of either preview selection wakes the preview task, and
// a change of the configuration re-applies the media directories. Other children only get the base
// handling.
void DataRootDirectory::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    // Tested before the data-thread condition below, because this reaction belongs to the
    // rendering service and would otherwise be filtered out.
    if (child == &filesToPreview || child == &previewedFiles)
    {
        // The selections can also change under another service, or with no current service; such
        // changes end here without waking anything.
        if (auto* service = qel::getCurrentService(); service != nullptr && service->getName() == "rendering")
            resumeFilePreviews();
        return;
    }
    // The visited flag stops recursion: applying the configuration may set readOnly on an entry
    // with notification, which can arrive here again as a change of configuration.
    if (child != &configuration || hasFlag (flagVisited) || ! isDataServiceThread())
        return;
    // Only changes that originate in the list of media directories matter; one without an origin,
    // or from another setting, does not rebuild the directories.
    if (origin != nullptr && qel::isDescendantOf (origin, &configuration.mediaDirectories, false))
    {
        // Held for the whole update, so that notifications caused by it return at the flag test
        // above.
        qel::ScopedVisitedFlag guard (*this);
        applyMediaDirectoriesConfiguration();
    }
}

void DataRootDirectory::resumeFilePreviews()
{
    // The engine, its task group and the task class are all found by name, and a step that finds
    // nothing makes the call do nothing.
    auto* space = qel::findObjectSpace (*this, "engine");
    auto* engine = space != nullptr ? space->getRootObject() : nullptr;
    auto* engineTasks = engine != nullptr ? dynamic_cast<qel::GroupTask*> (engine->findVariable ("tasks")) : nullptr;
    auto* previewTaskClass = qel::findClassByName ("ComputeFilePreviewsTask");
    if (engineTasks == nullptr || previewTaskClass == nullptr)
        return;
    // Derived classes of the preview task count too. The search ends at the first match, so later
    // preview tasks stay as they are.
    for (int i = 0; i < engineTasks->tasks.size(); ++i)
        if (auto* task = engineTasks->tasks.get (i); task != nullptr && task->getClass() != nullptr && task->getClass()->inheritsFrom (previewTaskClass))
        {
            qel::VolatileTransactionBuilder transaction (*task);
            task->setPaused (false);
            return;
        }
}

//==============================================================================
File* DataRootDirectory::findFile (const juce::String& path, qel::Object* relativeTo, bool ensureUpToDate, bool orMissing)
{
    // For a native path the other arguments play no part: relativeTo is not consulted, and a path
    // that is not found gives null even with orMissing.
    if (isNativeDataPath (path))
    {
        // A path such as "C:/a.txt" counts as native but has no local form here, so the result is
        // null instead of a second try as a data path.
        const auto native = toNativeFile (path);
        return native == juce::File() ? nullptr : findFileByNativePath (native, true);
    }

    File* start = nullptr;
    // relativeTo may be a file itself or an object somewhere inside one, such as an element of a
    // document; then the file around it is the start.
    if (relativeTo != nullptr)
        start = qel::dynamicCast<File> (relativeTo) != nullptr ? qel::dynamicCast<File> (relativeTo) : relativeTo->findParentOfClass<File>();
    // A start outside this root has no useful folders above it, nor has a document directly in
    // unsavedDocuments, so both search from the media directories.
    if (start == nullptr || ! qel::isDescendantOf (start, this, true) || start->getParent() == &unsavedDocuments)
        start = &mediaDirectories;

    // The nearest match wins. For "tex/a.png" seen from "Show/sub/b.txt", the path is tried from
    // b.txt, then sub, then Show, then further up, so a file in sub hides one of the same relative
    // path in Show.
    while (start != nullptr)
    {
        if (auto* found = start->findFileByRelativePath (path, ensureUpToDate))
            return found;
        start = start->getParentFile();
    }

    if (! orMissing)
        return nullptr;
    // Placeholders are made on the data thread only. Elsewhere just an existing one is returned,
    // so callers there must expect null even with orMissing.
    if (isDataServiceThread())
        return missingFiles.getOrCreate (path);
    return missingFiles.findChildByName (path);
}

File* DataRootDirectory::findFileByNativePath (const juce::File& path, bool createExternal)
{
    // The first directory whose folder holds the path decides. When the lookup inside it fails,
    // its null is returned, with no search of later directories and no external entry.
    for (int i = 0; i < mediaDirectories.files.size(); ++i)
    {
        auto* directory = mediaDirectories.files.get (i);
        const auto folder = directory->getNativeFile();
        // An entry without a folder has an empty native file, which is no base for a comparison.
        if (folder == juce::File())
            continue;
        if (path == folder)
            return directory;
        // With the folder /home/media, the path /home/media/sub/a.txt is looked up as "sub/a.txt";
        // separators become "/" as data paths have them.
        if (path.isAChildOf (folder))
            return directory->findFileByRelativePath (path.getRelativePathFrom (folder).replaceCharacter ('\\', '/'), true);
    }

    // A path outside the media directories gets an external entry only if it exists on disk.
    if (! createExternal || ! path.exists())
        return nullptr;

    const auto parentDirectory = path.getParentDirectory();
    // External files are grouped by folder: /tmp/x/a.txt becomes the child a.txt of the entry for
    // /tmp/x. Other threads may only find what the data thread has already made.
    if (isDataServiceThread())
        return externalFiles.getOrCreateDirectory (parentDirectory)->getOrCreateChild (path.getFileName());
    auto* folder = externalFiles.findDirectory (parentDirectory);
    return folder != nullptr ? folder->findChildByName (path.getFileName()) : nullptr;
}

// Computes a location without creating the file. Native paths are accepted as they are, while data
// paths are walked folder by folder and each folder must exist.
juce::File DataRootDirectory::resolveNewFilePath (qel::ExecutionContext& context, const juce::String& path, const juce::String& extension, CompositeFile** parentOut)
{
    if (parentOut != nullptr)
        *parentOut = nullptr;

    auto p = path;
    // The comparison is case-sensitive and adds the dot itself: with the extension "txt", "a"
    // becomes "a.txt" and "a.TXT" becomes "a.TXT.txt".
    if (extension.isNotEmpty() && ! p.endsWith ("." + extension))
        p += "." + extension;

    if (isNativeDataPath (p))
    {
        const auto native = toNativeFile (p);
        if (native == juce::File())
        {
            context.error ("Could not resolve the native path " + p);
            return {};
        }
        const auto parentDirectory = native.getParentDirectory();
        auto* parent = qel::dynamicCast<CompositeFile> (mediaDirectories.findFileByNativePath (parentDirectory));
        const bool onDataThread = isDataServiceThread();
        // A folder outside the media directories is given an external entry, which only the data
        // thread may create.
        if (parent == nullptr && onDataThread)
            parent = externalFiles.getOrCreateDirectory (parentDirectory);
        if (parentOut != nullptr)
            *parentOut = parent;
        // Off the data thread an unknown folder is no error: the path is still returned and
        // *parentOut is null, so such callers have to handle a null parent.
        if (parent == nullptr && onDataThread)
        {
            context.error (parentDirectory.getFullPathName() + " is not a composite file");
            return {};
        }
        return native;
    }

    juce::StringArray parts;
    parts.addTokens (p, "/\\", {});
    // Splitting an empty text gives no tokens at all; one empty part keeps the access to the last
    // part below valid.
    if (parts.isEmpty())
        parts.add ({});

    File* current = &mediaDirectories;
    // Walks every part but the last: for "Show/sub/a.txt" it enters Show, then sub, and leaves
    // a.txt as the new name.
    for (int i = 0; i < parts.size() - 1; ++i)
    {
        // Refreshed before its children are searched, so that a folder recently added on disk can
        // be found.
        current->ensureIsUpToDate();
        auto* child = current->findChildByName (parts[i]);
        if (child == nullptr)
        {
            context.error ("Could not find " + parts[i] + " in " + p);
            return {};
        }
        if (qel::dynamicCast<CompositeFile> (child) == nullptr)
        {
            context.error (child->getDataPath() + " is not a composite file in " + p);
            return {};
        }
        current = child;
    }

    const auto& name = parts[parts.size() - 1];
    // The folder parts had to match listed children, but the last part may name something that
    // does not exist yet, so its text is all that can be checked.
    if (! isPlainFileName (name))
    {
        context.error ("Invalid file name \"" + name + "\" in " + p);
        return {};
    }
    if (parentOut != nullptr)
        *parentOut = qel::dynamicCast<CompositeFile> (current);
    return current->getChildNativePath (name);
}

juce::File DataRootDirectory::resolveNativePath (const juce::String& path, const juce::String& extension)
{
    // The calling thread must have a current execution context, to which errors are reported.
    return resolveNewFilePath (*qel::getExecutionContext(), path, extension, nullptr);
}

juce::String DataRootDirectory::getRelativePath (File* file, CompositeFile* from)
{
    if (file == nullptr)
        return {};
    // Climbs from the folder itself, so a null from goes straight to the data path. For the file
    // Show/sub/a.txt seen from Show/other, other does not hold it but Show does, giving
    // "sub/a.txt".
    for (auto* folder = from; folder != nullptr; folder = folder->getParentFile())
    {
        const auto folderPath = folder->getNativeFile();
        // Being below the folder in the object tree is not enough: the relative path is computed
        // from native paths, so the folder must also be a real directory.
        if (qel::isDescendantOf (file, folder, true) && folderPath.isDirectory())
            return file->getNativeFile().getRelativePathFrom (folderPath).replaceCharacter ('\\', '/');
    }
    return file->getDataPath();
}

// Prefers a path relative to the nearest folder around from, then the data path of a known file,
// and falls back to the full native path.
juce::String DataRootDirectory::makePortablePath (const juce::File& path, qel::Object* from)
{
    // Two steps: from is reduced to the file it is or lies in, then to a folder, which is that
    // file itself when it is composite and its parent otherwise.
    auto* start = from == nullptr ? nullptr : (qel::dynamicCast<File> (from) != nullptr ? qel::dynamicCast<File> (from) : from->findParentOfClass<File>());
    auto* folder = start == nullptr ? nullptr : (qel::dynamicCast<CompositeFile> (start) != nullptr ? qel::dynamicCast<CompositeFile> (start) : start->getParentFile());
    for (; folder != nullptr; folder = folder->getParentFile())
    {
        const auto folderPath = folder->getNativeFile();
        // Containment is judged by native paths alone, unlike in getRelativePath, so the path
        // needs no file object.
        if (folderPath.isDirectory() && path.isAChildOf (folderPath))
            return path.getRelativePathFrom (folderPath).replaceCharacter ('\\', '/');
    }
    // Asking for a path must not add an external entry, hence false.
    if (auto* found = findFileByNativePath (path, false))
        return found->getDataPath();
    return path.getFullPathName();
}

void DataRootDirectory::applyMediaDirectoriesConfiguration()
{
    auto& list = configuration.mediaDirectories;
    for (int i = 0; i < list.size(); ++i)
    {
        auto* entry = list.get (i);
        const auto folder = entry->directory.getFile();
        // Read-only is only ever switched on here; a folder that becomes writable again keeps the
        // flag. Entries already flagged are skipped, which avoids a needless change notification.
        if (folder != juce::File() && ! isWritableLocation (folder) && ! entry->readOnly.getValue())
            entry->readOnly.setValue (true, true);
    }
    // Comes after the loop, so the update starts from entries whose flags are settled.
    mediaDirectories.update();
}

void DataRootDirectory::addUnsavedDocument (Document* document)
{
    if (document == nullptr)
        return;
    qel::VolatileTransactionBuilder transaction (unsavedDocuments);
    unsavedDocuments.append (document, true);
}

// Cleans the queue in the same pass that looks for file, then queues it unless it is already
// waiting. With A and B queued and A previewed, a request for A removes A from both selections,
// then queues it afresh beside B.
void DataRootDirectory::requestPreview (File* file)
{
    if (file == nullptr)
        return;
    bool removed = false;
    // The index advances only when an entry stays, because a removal moves the next entry into its
    // place.
    for (int i = 0; i < filesToPreview.size();)
    {
        auto* queued = filesToPreview.get (i);
        // Tested before the comparison with file: an entry that was already previewed does not
        // count as waiting, so a new request for it is not swallowed.
        if (queued != nullptr && previewedFiles.contains (queued))
        {
            filesToPreview.removeAt (i, false);
            previewedFiles.remove (queued, true);
            removed = true;
            continue;
        }
        // Already waiting: the pass stops here and leaves later previewed entries for another
        // call. Listeners are told only if something was removed.
        if (queued == file)
        {
            if (removed)
                filesToPreview.changed();
            return;
        }
        ++i;
    }
    // Clears a leftover mark of a file no longer queued; with it, the next purge would drop the
    // new request as already done.
    previewedFiles.remove (file, true);
    filesToPreview.add (file, false, true);
    // The single notification for all the silent removals and the addition; it reaches
    // childChanged, which can wake the preview task.
    filesToPreview.changed();
}

void DataRootDirectory::purgePreviewedFiles()
{
    bool removed = false;
    // Runs backwards so that a removal does not shift the entries still to be visited. The marks
    // in previewedFiles stay, unlike in requestPreview.
    for (int i = filesToPreview.size(); --i >= 0;)
        if (auto* queued = filesToPreview.get (i); queued != nullptr && previewedFiles.contains (queued))
        {
            filesToPreview.removeAt (i, false);
            removed = true;
        }
    if (removed)
        filesToPreview.changed();
}

//==============================================================================
Session* DataRootDirectory::getSession() const
{
    return dynamic_cast<Session*> (session.get());
}

Session* DataRootDirectory::createSession (const VimorServerInformation& information)
{
    auto* created = new Session();
    // Set silently, since nobody observes the session yet. It is completed first and announced
    // once by session.set, which also replaces a previous session.
    created->label.setValue (information.hostName.getValue() + " Session", false);
    created->addServer (new SessionServer (information));
    session.set (created, true);
    return created;
}

void DataRootDirectory::resetSessionProject()
{
    if (auto* current = getSession())
        current->resetProjectFile();
}

FileReference* DataRootDirectory::getSessionProjectFile() const
{
    auto* current = getSession();
    // The reference is a member of the session and lives no longer than it, so it should not be
    // kept across createSession.
    return current != nullptr ? &current->projectFile : nullptr;
}

Element* DataRootDirectory::getSessionProject() const
{
    auto* reference = getSessionProjectFile();
    // Reads the file the reference currently holds, without resolving it, so the result is null
    // until something else has resolved the reference.
    auto* document = reference != nullptr ? dynamic_cast<Document*> (reference->file.get()) : nullptr;
    return document != nullptr ? dynamic_cast<Element*> (document->content.get()) : nullptr;
}

Document* DataRootDirectory::getSessionProjectDocument()
{
    auto* reference = getSessionProjectFile();
    auto* document = reference != nullptr ? dynamic_cast<Document*> (reference->resolveFile (true).get()) : nullptr;
    // The project component is above the files: its document class is known by name.
    auto* projectClass = qel::findClassByName ("ProjectDocument");
    return document != nullptr && projectClass != nullptr && document->isInstanceOf (projectClass) ? document : nullptr;
}

Document* DataRootDirectory::findVisualizer (File* file)
{
    if (file == nullptr)
        return nullptr;
    const auto find = [this] (const juce::String& className) {
        // Visualizers are found by data path, so there must be a media directory labelled
        // "Standard Pack"; a file there that is not a document counts as none.
        return dynamic_cast<Document*> (findFile ("Standard Pack/Visualizer/" + className + ".compo"));
    };
    if (auto* visualizer = find (file->getClassName()))
        return visualizer;
    auto* contentClass = getFileContentClass (file);
    if (contentClass == nullptr)
        return nullptr;
    // Folder names on disk, not data-path labels, choose the variant: content of class NodeUser in
    // a folder "Point" looks for PointRenderer.compo.
    juce::String parentName, grandparentName;
    if (auto* parent = file->getParentFile())
    {
        parentName = parent->getNativeFile().getFileName();
        if (auto* grandparent = parent->getParentFile())
            grandparentName = grandparent->getNativeFile().getFileName();
    }
    return find (adjustVisualizerClassName (contentClass->getName(), parentName, grandparentName));
}

juce::String adjustVisualizerClassName (const juce::String& contentClassName, const juce::String& parentName, const juce::String& grandparentName)
{
    auto name = contentClassName;
    // Returns the first matching replacement, or the name unchanged, so classes a branch does not
    // list pass through it.
    const auto renamed = [&name] (std::initializer_list<std::pair<const char*, const char*>> renames) {
        for (auto& [from, to] : renames)
            if (name == from)
                return juce::String (to);
        return name;
    };
    // Only the first matching branch applies, so the outer folder wins: NodeUser in Particles/Line
    // becomes ParticleRenderer, not LineRenderer. Names match by substring in either case, so
    // "Polylines" counts as a line folder.
    if (grandparentName.containsIgnoreCase ("particle"))
        name = renamed ({ { "NodeGenerator", "ParticleGenerator" }, { "NodeModifier", "ParticleModifier" }, { "NodeUser", "ParticleRenderer" } });
    else if (parentName.containsIgnoreCase ("objects"))
        name = renamed ({ { "NodeGenerator", "SurfaceGenerator" } });
    else if (parentName.containsIgnoreCase ("point"))
        name = renamed ({ { "NodeUser", "PointRenderer" } });
    else if (parentName.containsIgnoreCase ("line"))
        name = renamed ({ { "NodeUser", "LineRenderer" } });
    else if (parentName.containsIgnoreCase ("surface"))
        name = renamed ({ { "NodeUser", "SurfaceRenderer" } });
    // Catches a NodeUser that its branch did not rename, as in an "Objects" folder, as well as one
    // in a folder without rule.
    return name == "NodeUser" ? juce::String ("SurfaceRenderer") : name;
}

namespace
{
/** The first variable of object that is an element referencer, or null. */
ElementReferencer* findReferencerVariable (qel::Object& object)
{
    for (int i = 0; i < object.getNumVariables(); ++i)
        if (auto* referencer = dynamic_cast<ElementReferencer*> (object.getVariable (i)))
            return referencer;
    return nullptr;
}
} // namespace

Element* createPreviewLayerGenerator (File& file, bool shared, qel::Object* parent)
{
    auto* root = findDataRootDirectory (&file);
    if (root == nullptr)
        return nullptr;

    if (auto* visualizer = root->findVisualizer (&file))
    {
        auto* generatorClass = qel::findClassByName ("ReferenceLayerGenerator");
        auto* generator = generatorClass != nullptr ? dynamic_cast<Element*> (generatorClass->createObject (parent)) : nullptr;
        auto* referencer = generator != nullptr ? findReferencerVariable (*generator) : nullptr;
        // Without a referencer there is nothing to point at the visualizer: the generator,
        // possibly null, is returned as it is, and conversion is not tried.
        if (referencer == nullptr)
            return generator;
        referencer->address.setExternalFile (visualizer);
        // Must follow the address: the parameters searched below depend on the visualizer it
        // designates.
        referencer->rebuildDynamicVariables();
        for (int i = 0; i < referencer->dynamicVariables.size(); ++i)
        {
            auto* variable = referencer->dynamicVariables[i];
            const auto name = variable->getFriendlyName();
            // Parameters are recognised by friendly name. The first one called "File" or
            // "Referencer" ends the search, even if its value has another type and is left alone.
            if (name == "File")
            {
                if (auto* reference = dynamic_cast<FileReference*> (variable->getValue()))
                    reference->setFile (&file);
                break;
            }
            if (name == "Referencer")
            {
                if (auto* inner = dynamic_cast<ElementReferencer*> (variable->getValue()))
                {
                    // shared is applied to the inner referencer, which points at file, and not to
                    // the outer one, which points at the visualizer.
                    inner->shared.setValue (shared, true);
                    inner->address.setExternalFile (&file);
                }
                break;
            }
        }
        referencer->dynamicVariables.changed();
        return generator;
    }

    // Without a visualizer the file is converted into a temporary owned pointer, from which the
    // generator is then taken.
    auto* pointerClass = qel::findClassByName ("OwnedPointer(LayerGenerator)");
    if (pointerClass == nullptr)
        return nullptr;
    auto* pointerObject = pointerClass->createObject (parent);
    if (pointerObject == nullptr)
        return nullptr;
    // Keeps the temporary pointer object alive during the conversion. Every exit from here on goes
    // through releasePointer, which gives this reference back.
    pointerObject->addReference();
    const auto releasePointer = [pointerObject] (Element* result) {
        pointerObject->releaseReference();
        return result;
    };
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (pointerObject);
    // The order matters: the conversion runs only for a pointer of the right type that the file
    // says it can convert to.
    if (pointer == nullptr || ! file.canConvertTo (*pointer) || ! qel::convertObject (file, *qel::getExecutionContext(), *pointer))
        return releasePointer (nullptr);
    auto* generator = dynamic_cast<Element*> (pointer->get());
    if (generator == nullptr)
        return releasePointer (nullptr);
    // Detaches the generator before the pointer object is let go, which would otherwise take the
    // generator with it; from here the caller owns it.
    pointer->release();
    if (auto* referencer = findReferencerVariable (*generator))
        referencer->shared.setValue (false, true);
    return releasePointer (generator);
}

// Tries the cheapest answer first: the root of the object's own space, then the chain of owners,
// and last a search for the data space by name.
DataRootDirectory* findDataRootDirectory (qel::Object* object)
{
    if (object == nullptr)
        return nullptr;
    // Made once and never destroyed: files may look for their root while statics are destroyed.
    static const juce::String& dataSpaceName = *new juce::String ("data");
    if (auto* space = object->getSpace(); space != nullptr && space->getName() == dataSpaceName)
        if (auto* root = qel::dynamicCast<DataRootDirectory> (space->getRootObject()))
            return root;
    // The object, then its owners: a file's owners alternate between a few classes (file vectors
    // and folders), each class judged once per walk, and its answer kept from walk to walk (a
    // walk up the class chain otherwise).
    const qel::Class* notRoots[2] {};
    for (auto* current = object; current != nullptr; current = current->getParent())
    {
        const auto* cls = current->getClass();
        // Two remembered classes suffice for owners that alternate: after one vector and one
        // folder are judged, the further vectors and folders of those classes are skipped. An
        // object without class is always tested.
        if (cls != nullptr && (cls == notRoots[0] || cls == notRoots[1]))
            continue;
        if (qel::detail::isKindOfLookedUp<DataRootDirectory> (*current))
            return static_cast<DataRootDirectory*> (current);
        // Keeps the two latest rejected classes, dropping the older one.
        notRoots[1] = notRoots[0];
        notRoots[0] = cls;
    }
    if (auto* space = qel::findObjectSpace (*object, dataSpaceName))
        return qel::dynamicCast<DataRootDirectory> (space->getRootObject());
    return nullptr;
}

bool isNativeDataPath (const juce::String& path)
{
    return path.startsWithChar ('/') || path.startsWithChar ('\\') || (path.length() >= 2 && path[1] == ':');
}

juce::File toNativeFile (const juce::String& path)
{
    // Paths with a backslash or a drive letter pass isNativeDataPath but give an empty file here,
    // which callers must test for.
    if (! path.startsWithChar ('/'))
        return {};
    // Works on the text alone, without touching the disk or following links: "/a/./b/../c" becomes
    // "/a/c".
    const auto normal = std::filesystem::path (path.toStdString()).lexically_normal().string();
    auto text = juce::String (normal);
    // Normalising keeps a trailing slash, so "/a/b/" is cut to "/a/b"; the length test preserves
    // the root "/".
    while (text.length() > 1 && text.endsWithChar ('/'))
        text = text.dropLastCharacters (1);
    return juce::File (text);
}

qel::Object* getFileContent (File* file, bool loadIfNeeded)
{
    if (auto* document = qel::dynamicCast<Document> (file))
        return document->content.get();
    auto* dataFile = qel::dynamicCast<DataFile> (file);
    if (dataFile == nullptr)
        return nullptr;
    // loadIfNeeded has no effect on this thread, nor for documents above.
    if (isDataServiceThread())
        return dataFile->getContent();

    auto* program = qel::getProgram();
    auto* rendering = program != nullptr ? program->findServiceByName ("rendering") : nullptr;
    auto* mirror = rendering != nullptr ? rendering->findObjectSpace ("data") : nullptr;
    // The mirror holds its own object for the file, matched by identifier. A file not present
    // there gives null, even when the data thread has its content loaded.
    auto* mirrored = mirror != nullptr ? qel::dynamicCast<DataFile> (mirror->findObject (file->getUid())) : nullptr;
    if (mirrored == nullptr)
        return nullptr;
    if (auto* content = mirrored->getContent())
        return content;
    // loadContent only tells whether it succeeded, so the content is fetched again afterwards.
    return loadIfNeeded && mirrored->loadContent() ? mirrored->getContent() : nullptr;
}

} // namespace vimor
