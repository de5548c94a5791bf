// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/File.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateFile.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Buffer/Color2dBufferRerefenceImage.h"
#include "Libraries/Graphics/Buffer/JuceImageColor2dBuffer.h"
#include "Libraries/VimorSDK/File/CompositeFile.h"

#include <juce_cryptography/juce_cryptography.h>
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Directory.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/Message/FileMessages.h"
#include "Platform/FilePermissions.h"
#include "Platform/Trash.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace vimor
{
namespace fileHelpers
{
// Keeps a file object in step with its native file: modification time, writability, edit lock,
// users, preview picture, and the operations that rename, move, clone or delete it. Most
// operations first offer a message to postToDataService; under any other service they end there,
// and under the data service the call returns false and the body runs. Changes of members then
// come back through childChanged, which loads or unloads content and starts further checks. A
// check runs from ensureIsUpToDate through checkModificationTime to refreshFileInformation.
// Preview pictures are found by findPreviewFile, and a PreviewLookupScope lets the files of one
// listing share a single reading of their ".vimor" folder.
juce::String formatCheckTime (juce::Time time)
{
    // The text shows whole seconds and a listing's files share a few of them (the first checks
    // of a listing all print the zero time): the local-time conversion runs once per second
    // shown. Zone changes fall on whole seconds, so one second always gives one text.
    struct Shown
    {
        juce::int64 second = 0;
        juce::String text;
    };
    // Two entries for each thread, because a check prints an old and a new time; with a single
    // entry the two would keep replacing each other.
    thread_local Shown shown[2];
    thread_local int next = 0;
    const auto ms = time.toMilliseconds();
    // Rounds down to the earlier second, where plain division would round toward zero: 1999 ms
    // gives 1, -1 ms gives 0 - 1 = -1, and -1000 ms stays at -1 because nothing remains.
    const auto second = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    // A fresh entry holds second 0, which is also the second of the zero time, so the empty text
    // is what marks an unused entry.
    for (auto& s : shown)
        if (s.second == second && s.text.isNotEmpty())
            return s.text;
    auto& s = shown[next];
    // Switches between 0 and 1, so the next miss replaces the entry that was written earlier.
    next = 1 - next;
    s.second = second;
    s.text = time.toString (true, true, true, true);
    return s.text;
}

/** The information line of a check that saw a new time. A listing's files mostly share their
    two times' seconds (the zero time before, a few seconds after): the line is made again only
    when one of them shows another second. */
juce::String formatCheckTimes (juce::Time before, juce::Time after)
{
    struct Shown
    {
        juce::int64 before = 0, after = 0;
        juce::String text;
    };
    thread_local Shown shown;
    // The same rounding down as in formatCheckTime, so the line is remade whenever one of its two
    // texts would differ.
    const auto secondOf = [] (juce::Time time) {
        const auto ms = time.toMilliseconds();
        return ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    };
    const auto b = secondOf (before), a = secondOf (after);
    // The empty text marks the first call on this thread; the seconds alone would match a pair of
    // zero times and return an empty line.
    if (shown.text.isEmpty() || shown.before != b || shown.after != a)
        shown = { b, a, "Previous time: " + formatCheckTime (before) + ", new time: " + formatCheckTime (after) };
    return shown.text;
}

/** "Updating <class> <path>": the class's part is made once per class (while the classes stay
    as they are), the whole name with one allocation. */
juce::String updatingSectionName (const File& file)
{
    struct Prefix
    {
        const qel::Class* cls = nullptr;
        std::uint64_t revision = 0;
        juce::String text;
    };
    thread_local Prefix prefix;
    const auto* cls = file.getClass();
    const auto revision = qel::getClassRevision();
    // The revision is compared along with the class pointer, so a change of the classes discards
    // the text even when the pointer is still the same.
    if (prefix.text.isEmpty() || prefix.cls != cls || prefix.revision != revision)
        prefix = { cls, revision, "Updating " + file.getClassFriendlyName() + " " };
    return joinedText (prefix.text, file.getNativeFile().getFullPathName());
}

/** Whether path is folder, a separator and a name without one, compared as text: a listing's
    files lie in the folder it lists, and taking each one's parent and name apart costs more than
    the rest of its preview look-up. */
bool isDirectChildPath (const juce::String& path, const juce::String& folder)
{
    // The text's bytes counted at once: the toolkit's count steps through its characters.
    const auto* folderText = folder.toRawUTF8();
    const auto folderBytes = std::strlen (folderText);
    const auto* text = path.toRawUTF8();
    // With folder "/a/b", the path "/a/b/c.png" passes: four bytes match, byte 4 is '/', and
    // "c.png" has no separator. "/a/bc.png" fails at byte 4 and "/a/b/c/d.png" at the last test.
    // The byte after the folder is read only once the whole folder text has matched, so a shorter
    // path is never read past its end.
    if (folderBytes == 0 || std::strncmp (text, folderText, folderBytes) != 0 || text[folderBytes] != '/')
        return false;
    const auto* rest = text + folderBytes + 1;
    return *rest != 0 && std::strchr (rest, '/') == nullptr;
}

/** The name of path after folder and its separator, for a path that isDirectChildPath accepts. */
juce::String nameAfterFolder (const juce::String& path, const juce::String& folder)
{
    // The 1 skips the separator: for "/a/b/c.png" in "/a/b" the name starts at byte 5. For a path
    // that isDirectChildPath rejects, the offset could lie behind the end of the text.
    return juce::String (juce::CharPointer_UTF8 (path.toRawUTF8() + std::strlen (folder.toRawUTF8()) + 1));
}

/** getPreviewFile for a file whose native path native is not empty; directInScope tells that
    isDirectChildPath holds for native and scope's folder. */
juce::File findPreviewFile (const juce::File& native, bool forWriting, const DataRootDirectory* root, PreviewLookupScope* scope, bool directInScope);

/** The name of a file's picture in ".vimor": fileName with "." replaced by "_", then ".jpg". The
    bytes are replaced: '.' is one byte in UTF-8 and never part of another character. */
juce::String localPictureName (const juce::String& fileName)
{
    // "report.v2.png" becomes "report_v2_png.jpg". The extension stays part of the name, so
    // "a.png" and "a.obj" in one folder get different pictures.
    std::string name (fileName.toRawUTF8());
    std::replace (name.begin(), name.end(), '.', '_');
    name += ".jpg";
    return juce::String (juce::CharPointer_UTF8 (name.c_str()));
}

/** isNativeFileWritable for a path that is not empty; status gets what the path's status query
    saw (empty when the path is missing). */
bool isWritableWithStatus (const juce::File& path, platform::FileStatus& status);

juce::String md5Hex (const juce::String& text)
{
    // Turns a path or name of any length into 32 hex digits without separators, which serve as
    // folder and file names in the central cache.
    return juce::MD5 (text.toUTF8()).toHexString();
}

/** The child called name (a plain name, isPlainFileName) of a folder given by its full path. Not
    folder.getChildFile (name): the toolkit takes a name starting with '~' ("~$notes.docx") for a
    home folder and returns a path outside the folder; and parsing the joined path again changes
    nothing (no separator, "." or ".." part is added) while costing more than the rest of a
    listing's bookkeeping. */
juce::File plainChildOf (const juce::File& folder, const juce::String& name)
{
    return juce::File::createFileWithoutCheckingPath (juce::File::addTrailingSeparator (folder.getFullPathName()) + name);
}

/** Finds whether a declaration names one variable. */
class LookForVariableDeclarator : public qel::VariableDependenciesDeclarator
{
public:
    explicit LookForVariableDeclarator (const qel::Object* wanted) : wanted (wanted) {}
    // Once found, the result stays true whatever is declared afterwards. Objects are compared by
    // address, not by value.
    void declareDependency (qel::Object* object) override { found = found || object == wanted; }
    const qel::Object* wanted;
    bool found = false;
};

void appendInformationLine (juce::AttributedString& text, const juce::String& label, const juce::String& value)
{
    text.append (label, juce::Font (12.0f, juce::Font::bold));
    text.append (value, juce::Font (12.0f));
    text.append ("\n");
}
} // namespace fileHelpers
using FileActivation = qel::ActivationState;

void File::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&File::nativeFile, "NativeFile", "nativeFile");
    c.variable (&File::nativeFileWritable, "Boolean", "nativeFileWritable");
    c.readOnlyVariable (&File::lastModificationTime, "Time", "lastModificationTime");
    c.variable (&File::editable, "ActivationState", "editable");
    c.variable (&File::autoReload, "Boolean", "autoReload");
    // The preview is made on first use, so it is declared through a function instead of a member.
    // Going through the declared variables therefore creates it.
    c.variableThrough ([] (qel::Object& file) -> qel::Object* { return &static_cast<File&> (file).getPreview(); }, "OwnedColor2dBuffer", "preview");
    c.variable (&File::colorLabel, "Color", "colorLabel", { { "default", "{red=0., green=0., blue=0.}" } });
    c.variable (&File::modified, "Boolean", "modified");
    c.readOnlyVariable (&File::users, "Selection(FileReference)", "users");
    c.readOnlyVariable (&File::numUsers, "PositiveInteger", "numUsers");
    c.readOnlyVariable (&File::lastCachedTime, "Time", "lastCachedTime");
}

File::File()
{
    initializeMembers();
}

File::File (const juce::File& path)
{
    initializeMembers();
    // With an empty path the file object is left without a native file and the disk is not asked.
    if (path != juce::File())
    {
        nativeFile.setValue (path, false);
        // A listing makes its files one after the other: the first check of each, which
        // follows at once, takes what this status query saw (one query less per file).
        platform::FileStatus status;
        nativeFileWritable.setValue (fileHelpers::isWritableWithStatus (path, status), true);
        // The time and the flag open the short span in which checkModificationTime accepts this
        // answer instead of asking again.
        writabilityCheckTime = juce::Time::getMillisecondCounter();
        writabilityJustChecked = true;
        // The status is kept only when the listing open on this thread knows the file's name.
        // findStatusSeenByListing hands it out during the first check.
        if (const auto* listing = platform::FolderLookupScope::getCurrent(); listing != nullptr && listing->findChildName (path.getFullPathName().toRawUTF8()) != nullptr)
        {
            statusSeenByListing = true;
            listedModificationMilliseconds = status.modificationMilliseconds;
            listedSize = status.regularFileSize;
        }
    }
}

File::~File() = default;

void File::initializeMembers()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
juce::String File::toString() const
{
    return getDataPath();
}

juce::String File::getFriendlyName() const
{
    // The name that findChildByName, the sorted vectors and getDataPath work with. A subclass may
    // override it, as ExternalFilesDirectory does, and then all of them follow.
    return getNativeFile().getFileName();
}

bool File::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name != "preview")
        return qel::Object::loadVariable (importer, name);
    // The flag tells childChanged that the preview changes because it is being loaded. Without it,
    // the picture just read would be written straight back to disk.
    qel::ScopedVisitedFlag loading (getPreview());
    return qel::Object::loadVariable (importer, name);
}

void File::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    // The reactions below load content, query the file system and write pictures, so they run only
    // on the data service's thread.
    if (! isDataServiceThread())
        return;

    // A new user count alone leaves the parent's cache valid. For other members
    // declareVariableDependencies decides: the look-up object notes whether the changed member is
    // among the declared ones.
    if (child != &numUsers)
        if (auto* parentFile = getParentFile())
        {
            fileHelpers::LookForVariableDeclarator declarator (child);
            declareVariableDependencies (declarator);
            if (declarator.found)
                parentFile->markCacheOutOfDate();
        }

    if (child == &numUsers)
    {
        // Each change to a positive count comes here, not only the step from 0 to 1: going from 1
        // to 2 users calls loadContent again. An override must expect to be called with its
        // content already loaded.
        if (numUsers.getValue() <= 0)
            unloadContent();
        else if (! busy)
        {
            // While set, a change of the count caused by the loading itself does not load again,
            // and savePreview does not write a preview that changes meanwhile.
            busy = true;
            ensureIsUpToDate();
            loadContent();
            busy = false;
        }
    }
    else if (child == &nativeFile)
    {
        // The zero time makes the next check of an existing file see a change and refresh its
        // information. As the old time is then zero, that check does not set modified.
        setLastModificationTime (juce::Time());
        const auto path = getNativeFile();
        nativeFileWritable.setValue (path != juce::File() && isNativeFileWritable (path), true);
        writabilityCheckTime = juce::Time::getMillisecondCounter();
        writabilityJustChecked = true;
        // The status from the listing belongs to the old path.
        statusSeenByListing = false;
    }
    else if (child == &autoReload)
    {
        // Switching it on reloads at once, without the children; switching it off does nothing
        // here.
        if (autoReload.getValue())
            reload (false);
    }
    else if (child == &editable)
        propagateEditLock();
    else if (child == preview.get() && ! child->hasFlag (qel::Object::flagVisited))
        savePreview (*qel::getExecutionContext());
}

bool File::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The lock itself stays editable in each state; otherwise a locked file could not be unlocked
    // again.
    if (variable == &editable)
        return true;
    // The answer depends on the lock, so the lock is declared before its value is read, also when
    // the result is false.
    declarator.declareDependency (const_cast<qel::ActivationState*> (&editable));
    return editable.getValue() == FileActivation::active && qel::Object::isVariableEditable (variable, declarator);
}

//==============================================================================
void File::refreshFileInformation (qel::ExecutionContext&) {}

File* File::findFileByNativePath (const juce::File& path)
{
    // Under another service this only posts a request, so the search below may still go through
    // the children known so far.
    ensureIsUpToDate();
    const auto own = getNativeFile();
    if (own.exists())
    {
        if (own == path)
            return this;
        // Prunes the search: below "/a" a look-up of "/b/x" ends here, while "/a/x/y" goes on into
        // the children. A node whose own path does not exist cannot be judged this way and has all
        // its children searched.
        if (! path.isAChildOf (own))
            return nullptr;
    }
    for (int i = 0; i < getNumChildren(); ++i)
        if (auto* child = getChild (i))
            if (auto* found = child->findFileByNativePath (path))
                return found;
    return nullptr;
}

void File::checkAutoReload()
{
    if (! autoReload.getValue())
        return;
    // Compared after the request below. When that request is skipped as too recent, or is only
    // posted, the time is still the same here and nothing is reloaded.
    const auto before = lastModificationTime.getValue();
    ensureIsUpToDate();
    if (lastModificationTime.getValue() == before)
        return;
    auto& context = *qel::getExecutionContext();
    context.beginSection ("Auto-reload " + getDataPath());
    reload (false);
    context.endSection();
}

void File::checkModificationTime()
{
    // moveInto suspends the checks while it works. Returning here leaves the stored times and
    // flags as they are.
    if (auto* service = getCurrentDataService(); service != nullptr && service->areFileChecksSuspended())
        return;

    // A check may start inside another one of the same file, through refreshFileInformation. The
    // outer number is put back at the end, so the outer check still counts as running.
    const auto outerCheck = modificationCheckInProgress;
    // Zero stands for "no check running", so a counter that wraps round to 0 is moved on to 1.
    if (++numModificationChecks == 0)
        ++numModificationChecks;
    modificationCheckInProgress = numModificationChecks;

    const auto t = getLastModificationTime();
    // Any difference counts, not only a later time, so a file replaced by an older copy is noticed
    // too.
    if (t != lastModificationTime.getValue())
    {
        const auto old = lastModificationTime.getValue();
        // A zero old time means a first check or a deliberate reset. From 0 to 5000 ms the
        // information is only refreshed; from 5000 to 7000 ms the file is also marked as modified.
        if (old.toMilliseconds() != 0)
            modified.setValue (true, true);
        // Stored before the refresh, so a nested check started by the refresh finds the time
        // unchanged and does not refresh again.
        setLastModificationTime (t);

        auto& context = *qel::getExecutionContext();
        context.beginSection (fileHelpers::updatingSectionName (*this));
        context.information (fileHelpers::formatCheckTimes (old, t));
        refreshFileInformation (context);
        context.endSection();
    }
    // A file made by a listing checked its writability then (a status query and an access
    // check): its first check, which follows within the listing, takes that answer. Every later
    // check asks the file system again.
    const bool checkedJustNow = writabilityJustChecked && juce::Time::getMillisecondCounter() - writabilityCheckTime < writabilityReuseMilliseconds;
    // Both marks are used up only after the refresh above, which may still ask
    // findStatusSeenByListing for the listed status.
    writabilityJustChecked = false;
    statusSeenByListing = false;
    if (! checkedJustNow)
        nativeFileWritable.setValue (isNativeFileWritable (getNativeFile()), true);
    // Set on each completed check, also when the time did not change, because clearCache puts it
    // back to zero.
    lastCachedTime.setValue (t, true);
    modificationCheckInProgress = outerCheck;
}

bool File::findStatusSeenByListing (std::int64_t& modificationMilliseconds, std::uint64_t& regularFileSize) const noexcept
{
    // The listed status is given out only during a running check, before that check has used it
    // up, and within the reuse span. On false the two results are left untouched, and the caller
    // has to query the disk itself.
    if (modificationCheckInProgress == 0 || ! statusSeenByListing || ! writabilityJustChecked || juce::Time::getMillisecondCounter() - writabilityCheckTime >= writabilityReuseMilliseconds)
        return false;
    modificationMilliseconds = listedModificationMilliseconds;
    regularFileSize = listedSize;
    return true;
}

void File::reload (bool recursive)
{
    ReloadFileMessage message (this, recursive);
    if (postToDataService (message))
        return;

    // The old content goes first, and new content is loaded only for a file in use; an unused file
    // stays unloaded until its first user arrives.
    unloadContent();
    if (numUsers.getValue() > 0)
        loadContent();
    // The stored picture is deleted along with the preview in memory; otherwise loadPreview would
    // bring the outdated picture back.
    if (const auto picture = getPreviewFile (*this, false); picture != juce::File())
        picture.deleteFile();
    clearPreview();
    // With the time at zero the check that follows sees a change for any existing file, so its
    // information is refreshed even when the file on disk is the same.
    setLastModificationTime (juce::Time());
    checkModificationTime();
    // The children come after the check, because the refresh of a folder may change which children
    // it has.
    if (recursive)
        for (int i = 0; i < getNumChildren(); ++i)
            if (auto* child = getChild (i))
                child->reload (true);
}

int File::getNumChildren() const
{
    // A plain file has no children, so the loops over children in this class do nothing for it. A
    // subclass with children overrides the count together with getChild.
    return 0;
}

File* File::getChild (int) const
{
    return nullptr;
}

const File* File::getChildConst (int) const
{
    return nullptr;
}

juce::File File::getChildNativePath (const juce::String& name) const
{
    const auto own = getNativeFile();
    // The name is tested first, as ".." or "a/b" would lead out of this folder. Callers recognise
    // a refusal by the empty path.
    if (! isPlainFileName (name) || ! own.exists())
        return {};
    return fileHelpers::plainChildOf (own, name);
}

void File::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // Whether the time is declared matters only to a look-up of the time itself: the look-up of
    // each other change of a file (on the data thread) would ask the file system for nothing.
    const auto* lookup = dynamic_cast<const fileHelpers::LookForVariableDeclarator*> (&declarator);
    if ((lookup == nullptr || lookup->wanted == &lastModificationTime) && getNativeFile().existsAsFile())
        declarator.declareDependency (&lastModificationTime);
    // The native path, the users and the preview are not declared here, so by this list a change
    // of one of them does not mark the parent's cache as out of date.
    for (qel::Object* variable : std::initializer_list<qel::Object*> { &editable, &autoReload, &colorLabel, &modified })
        declarator.declareDependency (variable);
}

void File::clearCache()
{
    ClearCacheFileMessage message (this);
    if (postToDataService (message))
        return;

    // The zero times make the next check treat the file as new and refresh it. Nothing is read
    // from disk here.
    setLastModificationTime (juce::Time());
    lastCachedTime.setValue (juce::Time(), true);
    clearPreview();
    for (int i = 0; i < getNumChildren(); ++i)
        if (auto* child = getChild (i))
            child->clearCache();
}

bool File::isContentLoaded() const
{
    return false;
}

void File::collectSummaryVariables (FileSummary&) {}

juce::AttributedString File::getInformationText() const
{
    juce::AttributedString text;
    fileHelpers::appendInformationLine (text, "Last Modification Time: ", lastModificationTime.toString());
    fileHelpers::appendInformationLine (text, "Modifiable: ", isModifiable() ? "Yes" : "No");
    return text;
}

juce::Time File::getLastModificationTime() const
{
    // Asks the disk, while the member lastModificationTime holds what the last check saw.
    // checkModificationTime works by comparing the two.
    return getNativeModificationTime (getNativeFile());
}

bool File::moveNativeFile (const juce::File&, CompositeFile*, qel::ExecutionContext&)
{
    // False means that nothing was moved, and moveInto then leaves the object where it is. A
    // subclass that can be moved overrides this.
    return false;
}

bool File::cloneNativeFile (qel::ExecutionContext&, const juce::File&, qel::UidRemapper*, CompositeFile*)
{
    // False makes cloneTo skip the work that follows a successful copy, including the cloning of
    // children.
    return false;
}

bool File::loadContent()
{
    // Having nothing to load counts as success.
    return true;
}

void File::unloadContent() {}

void File::computeCacheIfNeeded() {}

//==============================================================================
void File::addUser (FileReference* reference)
{
    AddUserFileMessage message (this, reference);
    if (postToDataService (message))
        return;

    // A null reference still counts as a user but does not enter the list, so numUsers can be
    // larger than the number of references.
    if (reference != nullptr)
        users.add (reference, true, true);
    // Raised after the list is complete, because the change of the count makes childChanged load
    // the content.
    numUsers.setValue (numUsers.getValue() + 1, true);
}

void File::removeUser (FileReference* reference)
{
    RemoveUserFileMessage message (this, reference);
    if (postToDataService (message))
        return;

    if (reference != nullptr)
        users.remove (reference, true);
    // A removal too many is ignored, which keeps the count from going below zero.
    if (numUsers.getValue() <= 0)
        return;
    // When the count reaches 0, childChanged unloads the content before an unsaved document is
    // taken out of its vector below.
    numUsers.setValue (numUsers.getValue() - 1, true);
    // An unsaved document lives as long as it has users.
    if (numUsers.getValue() == 0)
        if (auto* root = findDataRoot(); root != nullptr && getParent() == &root->unsavedDocuments)
        {
            qel::VolatileTransactionBuilder transaction (root->unsavedDocuments);
            // Kept as the last step, since leaving the vector may delete this file.
            root->unsavedDocuments.remove (this, true);
        }
}

void File::ensureIsUpToDate()
{
    const bool onDataThread = isDataServiceThread();
    if (! onDataThread && ! isInitialized())
        return;

    const auto now = juce::Time::getMillisecondCounter();
    // Zero means that nothing was requested yet, so the first request passes. After a request at
    // 5000 ms, one at 5900 is dropped and one at 6000 goes through.
    if (lastUpToDateRequest != 0 && now - lastUpToDateRequest < 1000)
        return;
    // Noted before posting, so repeated calls from another thread do not fill the data service's
    // queue with the same request.
    lastUpToDateRequest = now;

    EnsureIsUpToDateFileMessage message (this);
    if (postToDataService (message))
        return;
    checkModificationTime();
}

juce::String File::getDataPath() const
{
    auto* root = findDataRoot();
    if (root == nullptr || getParent() == nullptr)
        return {};
    auto* parentFile = findParentOfClass<File>();
    if (parentFile == nullptr)
        return {};
    // The folder held directly by the root does not appear in the path. With the root, its folder
    // F, "a" in F and "b.png" in "a", the path of "a" is "a" and that of "b.png" is "a/b.png".
    if (parentFile->getParent() == root)
        return getFriendlyName();
    const auto parentPath = parentFile->getDataPath();
    return parentPath.isEmpty() ? getFriendlyName() : parentPath + "/" + getFriendlyName();
}

File* File::findChildByName (const juce::String& name) const
{
    // Matching is case-sensitive, and the first child of that name wins.
    for (int i = 0; i < getNumChildren(); ++i)
        if (auto* child = getChild (i); child != nullptr && child->getFriendlyName() == name)
            return child;
    return nullptr;
}

File* File::findFileByRelativePath (const juce::String& relativePath, bool ensureUpToDate)
{
    juce::StringArray parts;
    // Either separator splits and empty parts are dropped, so "/a//b" gives "a" and "b". An empty
    // path returns this file itself. "." and ".." have no special meaning and are looked up as
    // names.
    parts.addTokens (relativePath, "/\\", {});
    parts.removeEmptyStrings();

    File* current = this;
    for (const auto& part : parts)
    {
        // Requested before the children of this step are searched. Under another service the
        // request is only posted, so children still unlisted are not found by this call.
        if (ensureUpToDate)
            current->ensureIsUpToDate();
        current = current->findChildByName (part);
        if (current == nullptr)
            return nullptr;
    }
    return current;
}

juce::String File::getNameWithoutExtension() const
{
    const auto name = getFriendlyName();
    // Only the last dot separates: "a.tar.gz" gives "a.tar" here and "gz" from getExtension.
    return name.containsChar ('.') ? name.upToLastOccurrenceOf (".", false, false) : name;
}

juce::String File::getExtension() const
{
    const auto name = getFriendlyName();
    // Returned without the dot, which getUniqueChildName puts back.
    return name.containsChar ('.') ? name.fromLastOccurrenceOf (".", false, false) : juce::String();
}

bool File::isModifiable() const
{
    // The writability is the one noted at the last check; the disk is not asked here.
    return editable.getValue() == FileActivation::active && nativeFileWritable.getValue();
}

void File::createDirectory()
{
    CreateDirectoryMessage message (this);
    if (postToDataService (message))
        return;

    auto& context = *qel::getExecutionContext();
    const auto path = getNativeFile();
    if (path == juce::File())
    {
        context.error ("Cannot create directory: no native file");
        return;
    }
    // A regular file of that name is refused as well, not only a folder.
    if (path.exists())
    {
        context.error ("Cannot create directory: " + path.getFullPathName() + " already exists");
        return;
    }
    if (const auto result = path.createDirectory(); result.failed())
        context.error ("Could not create directory " + path.getFullPathName() + ": " + result.getErrorMessage());
}

juce::String File::getUniqueChildName (const juce::String& baseName, const juce::String& extension) const
{
    const auto suffix = extension.isEmpty() ? juce::String() : "." + extension;
    auto base = baseName;
    // Accepts a base name with or without the extension; without this step "a.png" with "png"
    // would become "a.png.png".
    if (suffix.isNotEmpty() && base.endsWith (suffix))
        base = base.dropLastCharacters (suffix.length());

    // Only listed children are compared, so a native file that has not been listed yet does not
    // count as taken.
    if (findChildByName (base + suffix) == nullptr)
        return base + suffix;

    int numDigits = 0;
    // Counts the digits at the end of the name, which decide how the number below is written.
    while (numDigits < base.length() && juce::CharacterFunctions::isDigit (base[base.length() - 1 - numDigits]))
        ++numDigits;

    if (numDigits > 0)
    {
        // Counts on from the number in the name and keeps its width: "scan009" has 3 digits, the
        // prefix "scan" and the counter 10, which gives "scan010". "scan999" simply grows to
        // "scan1000".
        const auto prefix = base.dropLastCharacters (numDigits);
        auto counter = base.getTrailingIntValue() + 1;
        const auto written = [&] { return prefix + juce::String (counter).paddedLeft ('0', numDigits) + suffix; };
        while (findChildByName (written()) != nullptr)
            ++counter;
        return written();
    }

    // A name without digits at its end gets a number after a space, starting at 2, since the plain
    // name counts as the first: "photo", "photo 2", "photo 3".
    for (int n = 2;; ++n)
        if (const auto candidate = base + " " + juce::String (n) + suffix; findChildByName (candidate) == nullptr)
            return candidate;
}

CompositeFile* File::getParentFile() const
{
    return findParentOfClass<CompositeFile>();
}

DataRootDirectory* File::findDataRoot() const
{
    return findDataRootDirectory (const_cast<File*> (this));
}

void File::clearPreview()
{
    getPreview().clear (true);
    if (auto* root = findDataRoot())
    {
        // A file that was not in the selection leaves its size unchanged. The change is then
        // reported by hand, so whoever follows the selection still learns that a preview was
        // cleared.
        const auto before = root->previewedFiles.size();
        root->previewedFiles.remove (this, true);
        if (root->previewedFiles.size() == before)
            root->previewedFiles.changed();
    }
}

void File::loadPreview()
{
    const auto path = getPreviewFile (*this, false);
    // A set flag means that the preview is already being loaded.
    if (! path.existsAsFile() || getPreview().hasFlag (qel::Object::flagVisited))
        return;

    // Keeps childChanged from saving the picture while it is being loaded from the same file.
    qel::ScopedVisitedFlag loading (getPreview());
    std::unique_ptr<juce::FileInputStream> stream (path.createInputStream());
    // A file that cannot be opened gives an invalid image. setPreview clears the preview when the
    // buffer made from the image is null or empty.
    const auto picture = stream != nullptr ? juce::ImageFileFormat::loadFrom (*stream) : juce::Image();
    stream.reset();
    std::unique_ptr<graphics::JuceImageColor2dBuffer> wrapped (graphics::JuceImageColor2dBuffer::create (picture));
    setPreview (wrapped.get());
}

bool File::savePreview (qel::ExecutionContext&)
{
    // While content is loading the preview is not written, and an empty preview never replaces a
    // stored picture.
    if (busy || getPreview().isEmpty())
        return false;
    // Asking for writing also creates the picture's folder where needed; the path is empty when
    // that fails.
    const auto path = getPreviewFile (*this, true);
    const auto picture = graphics::copyToJuceImage (getPreview());
    if (path == juce::File() || ! picture.isValid())
        return false;
    auto* format = juce::ImageFileFormat::findImageFormatForFileExtension (path);
    if (format == nullptr)
        return false;

    // A JUCE output stream appends to an existing file, so the old picture has to go first.
    path.deleteFile();
    juce::FileOutputStream stream (path);
    if (! stream.openedOk() || ! format->writeImageToStream (picture, stream))
        return false;
    // The last buffered bytes may reach the disk only now, so the status is read after flushing.
    stream.flush();
    return stream.getStatus().wasOk();
}

void File::setPreview (const graphics::Color2dBuffer* picture)
{
    if (picture == nullptr || picture->isEmpty())
        getPreview().clear (true);
    else
        getPreview().convertFrom (*picture);
}

graphics::OwnedColor2dBuffer& File::getPreview() const
{
    // The usual case once the preview exists: one load, without making a new buffer.
    if (auto* made = preview.get())
        return *made;
    return preview.getOrMake (const_cast<File&> (*this));
}

File::PreviewHolder::~PreviewHolder()
{
    delete made.load (std::memory_order_acquire);
}

graphics::OwnedColor2dBuffer& File::PreviewHolder::getOrMake (qel::Object& owner)
{
    // Parented as a member is. A file joins a space through its variable list, which makes the
    // preview here just before it joins too.
    auto* fresh = new graphics::OwnedColor2dBuffer();
    // The parent is set before the buffer is published, so another thread cannot get hold of a
    // preview without one.
    fresh->setParent (&owner);
    graphics::OwnedColor2dBuffer* expected = nullptr;
    // Several threads may get here with a buffer of their own, but only one exchange succeeds. Its
    // release order makes the finished buffer visible to threads that load the pointer afterwards.
    if (made.compare_exchange_strong (expected, fresh, std::memory_order_acq_rel, std::memory_order_acquire))
        return *fresh;
    delete fresh; // another thread made it first
    // The failed exchange has put the winner's pointer into expected.
    return *expected;
}

void File::propagateEditLock()
{
    const auto c = editable.getValue();
    auto* parentFile = getParentFile();
    // A file can be active only under an active parent. When this file turns active while its
    // parent is not, the last branch turns it back into a request. In the other cases the state is
    // passed down to the children.
    if (c != FileActivation::active || parentFile == nullptr || c == parentFile->editable.getValue())
    {
        for (int i = 0; i < getNumChildren(); ++i)
        {
            auto* child = getChild (i);
            if (child == nullptr)
                continue;
            // When a folder stops being active, its active children change to requests; when it
            // becomes active, those requests become active again. Children in other states are
            // left alone. Each value set here reaches the child's own childChanged, which carries
            // the change further down.
            const auto childValue = child->editable.getValue();
            if (c != FileActivation::active && childValue == FileActivation::active)
                child->editable.setValue (FileActivation::activationRequested);
            else if (c == FileActivation::active && childValue == FileActivation::activationRequested)
                child->editable.setValue (FileActivation::active);
        }
    }
    else
        editable.setValue (FileActivation::activationRequested);
}

void File::setLastModificationTime (juce::Time time)
{
    lastModificationTime.setValue (time, true);
}

//==============================================================================
void FileVector::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("enableDragAndDrop", "False");
}

FileVector::FileVector() = default;

File* FileVector::findChildByName (const juce::String& name) const
{
    for (int i = 0; i < size(); ++i)
        if (auto* file = get (i); file != nullptr && file->getFriendlyName() == name)
            return file;
    return nullptr;
}

int FileVector::getSortedInsertIndex (const File* file) const
{
    const auto name = file->getFriendlyName();
    // The first entry with a greater name marks the place, so equal names are inserted behind
    // those present: in "a", "c", "c" a new "b" gets index 1 and a new "c" index 3. The entries
    // must not be null.
    for (int i = 0; i < size(); ++i)
        if (get (i)->getFriendlyName().compare (name) > 0)
            return i;
    return size();
}

void FileVector::insertSorted (File* file)
{
    insert (getSortedInsertIndex (file), file, true);
}

void FileVector::moveSorted (File* file, FileVector& target)
{
    const auto from = indexOf (file);
    if (from < 0)
        return;
    // Found while the file is still in its old vector. Within one vector, taking it out shifts
    // later entries down by one: from 0 to place 2 ends at 1, while from 3 to place 1 stays 1.
    const auto to = target.getSortedInsertIndex (file);
    if (&target == this)
    {
        move (from, from < to ? to - 1 : to, true);
        return;
    }
    file->addReference(); // keeps it while it changes vectors
    target.insert (to, file, true);
    removeAt (from, true);
    file->releaseReference();
}

FileSelection::FileSelection() = default;

//==============================================================================
bool postToDataService (qel::Message& message)
{
    auto* service = qel::getCurrentService();
    // False tells the caller that it already runs under the data service and has to do the work
    // itself. After true the caller must return at once and cannot count on the work being done.
    if (dynamic_cast<DataService*> (service) != nullptr)
        return false;

    qel::Service* data = service != nullptr ? service->findService ("data") : nullptr;
    // Still answers true, so a caller under the wrong service does not go on to change the data
    // itself.
    if (data == nullptr)
    {
        qel::getExecutionContext()->error ("Don't know how to send to data service, skipping message: " + message.toString());
        return true;
    }
    data->postMessage (message, nullptr);
    return true;
}

bool isNativeFileWritable (const juce::File& path)
{
    platform::FileStatus status;
    return path != juce::File() && fileHelpers::isWritableWithStatus (path, status);
}

bool fileHelpers::isWritableWithStatus (const juce::File& path, platform::FileStatus& status)
{
    // One status query and one access check (the status tells a directory): the toolkit's
    // separate existence, type and access checks and its output stream cost a dozen system
    // calls, and a listing asks this for every file.
    switch (platform::checkReadingAndWriting (path, status))
    {
        case platform::ReadWriteOpening::opened:
            return true;
        case platform::ReadWriteOpening::failed:
            return false;
        case platform::ReadWriteOpening::directory:
            break;
    }
    // A folder with a ".content" file is as writable as that file; any other folder is judged by
    // its location. As ".content" is a regular file here, the nested call does not come back to
    // this point.
    const auto content = plainChildOf (path, ".content");
    return content.existsAsFile() ? isNativeFileWritable (content) : isWritableLocation (path);
}

bool isWritableLocation (const juce::File& path)
{
    if (path == juce::File())
        return false;
    // The folder of installed applications and everything below it count as not writable, whatever
    // the access rights say.
    const auto programs = juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory);
    if (path == programs || path.isAChildOf (programs))
        return false;
    auto existing = path;
    // Climbs to the nearest folder that exists: for "/a/b/c" with only "/a" present, "/a" is
    // asked. The second condition ends the loop at the top, where a folder is its own parent.
    while (! existing.exists() && existing.getParentDirectory() != existing)
        existing = existing.getParentDirectory();
    return existing.hasWriteAccess();
}

bool ensureParentDirectoryExists (const juce::File& path)
{
    const auto parent = path.getParentDirectory();
    if (parent.isDirectory())
        return true;
    // The location is tested first, so no folder is created where writing is refused. A parent
    // that already exists is accepted above without a test of its access rights.
    return isWritableLocation (parent) && parent.createDirectory().wasOk();
}

namespace previewLookup
{
/** The listing open on this thread (see PreviewLookupScope), or null. */
thread_local PreviewLookupScope* current = nullptr;
} // namespace previewLookup

// Opens a scope for the listing of one folder on this thread. The folder's path and the root are
// taken once here, so the scope does not notice when either changes later.
PreviewLookupScope::PreviewLookupScope (const File& folderFile)
    : folder (folderFile.getNativeFile().getFullPathName()), root (folderFile.findDataRoot()), outer (previewLookup::current)
{
    previewLookup::current = this;
}

PreviewLookupScope::~PreviewLookupScope()
{
    // Scopes nest, so they must end on the thread that opened them and in reverse order; otherwise
    // a scope that has ended would become current again.
    previewLookup::current = outer;
}

bool PreviewLookupScope::hasLocalPicture (const juce::String& pictureName)
{
    listLocalPictures();
    // Relies on the sorting at the end of listLocalPictures, which uses the same comparison.
    return std::binary_search (names.begin(), names.end(), pictureName);
}

bool PreviewLookupScope::hasAnyLocalPicture()
{
    listLocalPictures();
    return ! names.empty();
}

void PreviewLookupScope::listLocalPictures()
{
    if (listed)
        return;
    // Set before reading, so a missing or unreadable ".vimor" is not tried again for each file.
    // Pictures written later are not seen by this scope.
    listed = true;
    std::error_code error;
    const auto pictures = fileHelpers::plainChildOf (juce::File::createFileWithoutCheckingPath (folder), ".vimor").getFullPathName().toStdString();
    // With the error code a missing folder simply ends the loop instead of throwing, and the list
    // stays empty.
    for (std::filesystem::directory_iterator it (pictures, error), end; ! error && it != end; it.increment (error))
    {
        // As existsAsFile: anything but a folder, a link followed to what it leads to.
        std::error_code kindError;
        if (! it->is_directory (kindError) && it->exists (kindError))
            names.push_back (juce::String (juce::CharPointer_UTF8 (it->path().filename().c_str())));
    }
    std::sort (names.begin(), names.end());
}

juce::File getPreviewFile (const File& file, bool forWriting)
{
    const auto native = file.getNativeFile();
    if (native == juce::File())
        return {};
    // Within a listing of the file's folder, the root found for the listing and its one listing
    // of ".vimor" stand for a look-up per file.
    auto* scope = previewLookup::current;
    bool direct = false;
    // The scope serves only reading, and only files of its own folder. The cheap text comparison
    // is tried first and remembered in direct; when it fails, the parent folder is still compared,
    // because the text test knows only '/' as separator.
    if (scope != nullptr && (forWriting || ! ((direct = fileHelpers::isDirectChildPath (native.getFullPathName(), scope->folder)) || scope->folder == native.getParentDirectory().getFullPathName())))
        scope = nullptr;
    const auto* root = scope != nullptr ? scope->root : file.findDataRoot();
    return fileHelpers::findPreviewFile (native, forWriting, root, scope, scope != nullptr && direct);
}

juce::File getPreviewFile (const File& file, bool forWriting, const DataRootDirectory* root, PreviewLookupScope* scope)
{
    const auto native = file.getNativeFile();
    if (native == juce::File())
        return {};
    // The caller brings the root and the scope, for instance from within a listing. A scope of
    // another folder does no harm: findPreviewFile compares the folders before it uses the scope's
    // list.
    return fileHelpers::findPreviewFile (native, forWriting, root, scope, scope != nullptr && fileHelpers::isDirectChildPath (native.getFullPathName(), scope->folder));
}

juce::File fileHelpers::findPreviewFile (const juce::File& native, bool forWriting, const DataRootDirectory* root, PreviewLookupScope* scope, bool directInScope)
{
    // Without a root the central cache is used.
    const bool decentralized = root != nullptr && root->configuration.mediaDirectoriesConfiguration.allowDecentralizedCache.getValue();

    const bool inScope = scope != nullptr && directInScope;
    const auto folder = inScope ? juce::File::createFileWithoutCheckingPath (scope->folder) : native.getParentDirectory();
    // The picture's name is made only when asked for: a listing's look-ups mostly end at its
    // scope's answer, and an empty ".vimor" answers for every name.
    const auto localName = [&] { return fileHelpers::localPictureName (inScope ? fileHelpers::nameAfterFolder (native.getFullPathName(), scope->folder) : native.getFileName()); };
    const auto local = [&] (const juce::String& name) { return fileHelpers::plainChildOf (fileHelpers::plainChildOf (folder, ".vimor"), name); };
    const auto central = [&]() -> juce::File {
        auto* program = qel::getProgram();
        if (program == nullptr)
            return {};
        // The folder's hash names a subfolder and the file name's hash the picture, so files of
        // the same name in different folders do not share one.
        return program->getUserDataDirectory ("cache").getChildFile (fileHelpers::md5Hex (folder.getFullPathName())).getChildFile (fileHelpers::md5Hex (native.getFileName()) + ".jpg");
    };

    if (forWriting)
    {
        // Writing has exactly one target, chosen by the configuration. The path is returned only
        // when its folder exists or could be created.
        const auto target = decentralized ? local (localName()) : central();
        return target != juce::File() && ensureParentDirectoryExists (target) ? target : juce::File();
    }
    // Reading tries the central cache first. A picture beside the file is still found afterwards,
    // also when the configuration does not allow writing there.
    if (! decentralized)
        if (const auto centralFile = central(); centralFile != juce::File() && centralFile.existsAsFile())
            return centralFile;
    // In the scope's folder the list gives the answer and the disk is not asked for the single
    // picture.
    if (scope != nullptr && (inScope || scope->folder == folder.getFullPathName()))
    {
        if (! scope->hasAnyLocalPicture())
            return {};
        const auto name = localName();
        return scope->hasLocalPicture (name) ? local (name) : juce::File();
    }
    const auto onDisk = local (localName());
    return onDisk.existsAsFile() ? onDisk : juce::File();
}

qel::Class* getFileContentClass (const qel::Object* object)
{
    auto* cls = object != nullptr ? object->getClass() : nullptr;
    // Null for a null object and for one without a class; otherwise the class attribute, or null
    // as its default.
    return cls != nullptr ? cls->getClassAttribute ("fileContent", nullptr) : nullptr;
}

bool isPlainFileName (const juce::String& name)
{
    // Read as bytes: both separators are single bytes in UTF-8, and a listing asks for every file.
    const auto* text = name.toRawUTF8();
    // Rejects "", "." and "..", but accepts names such as ".content" or "..a". Each byte is read
    // only after the one before it proved not to be the end.
    if (text[0] == 0 || (text[0] == '.' && (text[1] == 0 || (text[1] == '.' && text[2] == 0))))
        return false;
    // Both separators are refused on each platform, so a name means the same everywhere.
    return std::strpbrk (text, "/\\") == nullptr;
}

//==============================================================================
namespace fileOperations
{
/** Moves path to the trash, reporting "Could not move <path> to thrash"; true when nothing is left. */
bool trash (qel::ExecutionContext& context, const juce::File& path)
{
    // A path that does not exist counts as done, so callers can pass a companion file without
    // testing for it.
    if (! path.exists() || platform::moveToTrash (path))
        return true;
    context.error ("Could not move " + path.getFullPathName() + " to thrash");
    return false;
}

/** Trashes what stands at target, with the warning "<target> already exists, overriding". */
bool clearTarget (qel::ExecutionContext& context, const juce::File& target)
{
    if (! target.exists())
        return true;
    context.warning (target.getFullPathName() + " already exists, overriding");
    // The companion goes too, or it would end up beside the new file of that name. False means
    // that something is still in the way, and the callers stop there.
    return trash (context, target) && trash (context, qel::getCompanionFile (target));
}

/** The composite file that findFile gives for path (up to date, no missing entry), or null. */
CompositeFile* findComposite (DataRootDirectory& root, const juce::String& path)
{
    return dynamic_cast<CompositeFile*> (root.findFile (path, nullptr, true, false));
}
} // namespace fileOperations

void File::rename (const juce::String& newName)
{
    RenameFileMessage message (this, newName);
    if (postToDataService (message))
        return;

    auto& context = *qel::getExecutionContext();
    const auto oldPath = getNativeFile();
    if (! isPlainFileName (newName))
    {
        context.error ("Invalid file name: " + newName);
        return;
    }
    const auto newPath = oldPath.getParentDirectory().getChildFile (newName);
    context.beginSection ("Renaming " + oldPath.getFileName() + " into " + newPath.getFileName());
    // Holds a reference, so the file outlives the removals and notifications below.
    const qel::ObjectReference keep (this);
    const bool sameFile = oldPath == newPath;

    // A sibling of that name goes to the trash first.
    if (auto* siblings = dynamic_cast<FileVector*> (getParent()); siblings != nullptr && ! sameFile)
        for (int i = 0; i < siblings->size(); ++i)
            if (auto* sibling = siblings->get (i); sibling != nullptr && sibling != this && sibling->getFriendlyName() == newName)
            {
                // This already runs under the data service, so the sibling is deleted before the
                // call returns. If it cannot be trashed, the rename ends before this file has been
                // touched.
                if (! sibling->deleteFile())
                {
                    context.endSection();
                    return;
                }
                // The vector has just lost an entry, so the loop must not go on with its old
                // index.
                break;
            }

    const auto fail = [&] {
        context.error ("Could not rename file " + oldPath.getFullPathName());
        context.endSection();
    };
    if (oldPath == juce::File() || ! oldPath.exists())
        return fail();
    // An unchanged name is a success without work. It has to be caught before clearTarget, which
    // would otherwise trash the file itself.
    if (sameFile)
    {
        context.endSection();
        return;
    }
    // Nothing unlisted is overwritten either.
    if (! fileOperations::clearTarget (context, newPath))
        return fail();

    // Asked before the move; afterwards nothing exists at the old path and the answer would be
    // false.
    const bool wasDirectory = oldPath.isDirectory();
    const auto oldCompanion = qel::getCompanionFile (oldPath);
    const bool hasCompanion = ! wasDirectory && oldCompanion.existsAsFile();
    if (! oldPath.moveFileTo (newPath))
        return fail();
    if (hasCompanion && ! oldCompanion.moveFileTo (qel::getCompanionFile (newPath)))
    {
        newPath.moveFileTo (oldPath); // the pair stays together
        return fail();
    }

    clearCache();
    // Reaches childChanged, which resets the modification time and tests the writability at the
    // new path.
    nativeFile.setValue (newPath, true);
    savePreview (context);
    // The children store full paths that still begin with the folder's old name.
    if (wasDirectory)
        for (int i = 0; i < getNumChildren(); ++i)
            if (auto* child = getChild (i))
                child->rebaseNativePath (oldPath, newPath);
    context.endSection();
}

void File::rebaseNativePath (const juce::File& oldRoot, const juce::File& newRoot)
{
    const auto path = getNativeFile();
    // With the old root "/m/a" and the new root "/m/b", "/m/a/x/y.png" becomes "/m/b/x/y.png". A
    // path outside the old root stays as it is, but the children are visited all the same.
    if (path != juce::File() && path.isAChildOf (oldRoot))
        nativeFile.setValue (newRoot.getChildFile (path.getRelativePathFrom (oldRoot)), true);
    for (int i = 0; i < getNumChildren(); ++i)
        if (auto* child = getChild (i))
            child->rebaseNativePath (oldRoot, newRoot);
}

bool File::deleteFile()
{
    DeleteFileMessage message (this);
    // True means here only that the request was handed over, not that the file is gone.
    if (postToDataService (message))
        return true;

    auto& context = *qel::getExecutionContext();
    const auto path = getNativeFile();
    // A file object without a native file is simply taken out of its vector.
    if (path != juce::File() && path.exists())
    {
        // On failure the object stays in the tree, matching the file that is still on disk.
        if (! fileOperations::trash (context, path))
            return false;
        if (! path.isDirectory())
            fileOperations::trash (context, qel::getCompanionFile (path));
        clearCache();
        if (path.exists())
            path.deleteRecursively();
    }
    if (auto* owner = dynamic_cast<qel::ObjectOwnedVector*> (getParent()))
        owner->remove (this, true); // may delete this
    return true;
}

void File::moveTo (const juce::String& destinationPath)
{
    auto* root = findDataRoot();
    if (root == nullptr)
        return;
    auto& context = *qel::getExecutionContext();
    auto* oldParent = getParentFile();
    auto* destination = fileOperations::findComposite (*root, destinationPath);
    if (destination == nullptr)
    {
        context.error ("Could not find location for " + destinationPath);
        return;
    }
    // Moving a file into the folder it is already in does nothing.
    if (destination == oldParent)
        return;

    auto name = getNativeFile().getFileName();
    const auto target = destination->getChildNativePath (name);
    if (target.existsAsFile())
    {
        bool canceled = false;
        // The question is asked here, before the message is built, so moveInto receives the final
        // name and needs no answer. A cancelled question is tested first, because keepBoth then
        // decides nothing.
        const bool keepBoth = context.ask ("The destination already has a file named " + getFriendlyName(), canceled, "Keep both", "Replace", "Cancel");
        if (canceled)
            return;
        // "photo.png" moves in as "photo 2.png" when that name is free. With "Replace" the name
        // stays the same.
        if (keepBoth)
            name = destination->getUniqueChildName (getNameWithoutExtension(), getExtension());
    }
    moveInto (destinationPath, name);
}

void File::moveInto (const juce::String& destinationPath, const juce::String& name)
{
    MoveFileMessage message (this, destinationPath, name);
    if (postToDataService (message))
        return;

    auto& context = *qel::getExecutionContext();
    context.beginSection ("Moved " + getFriendlyName());
    auto* root = findDataRoot();
    auto* service = getCurrentDataService();
    CompositeFile* oldParent = nullptr;
    CompositeFile* destination = nullptr;
    juce::File target;
    if (root != nullptr)
    {
        oldParent = getParentFile();
        destination = fileOperations::findComposite (*root, destinationPath);
        if (destination != nullptr)
            target = destination->getChildNativePath (name);
    }
    // Checks stay suspended while the native file and its object are in different places. No
    // return may come between this and the call that resumes them, or checks would remain off.
    if (service != nullptr)
        service->setFileChecksSuspended (true);
    if (oldParent != nullptr && destination != nullptr && target != juce::File())
    {
        const qel::ObjectReference keep (this);
        // False, as from the base class, leaves the object, its path and its vector unchanged.
        if (moveNativeFile (target, destination, context))
        {
            // The object follows its native file, so that its users keep it.
            const auto oldPath = getNativeFile();
            auto* owner = dynamic_cast<FileVector*> (getParent());
            // The object changes vectors only when the destination has no entry of that name, so
            // the same name is not listed twice.
            if (owner != nullptr && owner != &destination->files && destination->files.findChildByName (name) == nullptr)
                owner->moveSorted (this, destination->files);
            nativeFile.setValue (target, true);
            for (int i = 0; i < getNumChildren(); ++i)
                if (auto* child = getChild (i))
                    child->rebaseNativePath (oldPath, target);
            oldParent->ensureIsUpToDate();
            destination->checkModificationTime();
        }
        if (auto* moved = destination->findChildByName (name))
            moved->ensureIsUpToDate();
    }
    if (service != nullptr)
        service->setFileChecksSuspended (false);
    context.endSection();
}

void File::cloneTo (const juce::String& destinationPath, qel::UidRemapper* remapping)
{
    CloneFileMessage message (this, destinationPath);
    if (postToDataService (message))
        return;

    auto& context = *qel::getExecutionContext();
    context.beginSection ("Cloned " + getFriendlyName());
    juce::String name;
    CompositeFile* parent = nullptr;
    if (auto* root = findDataRoot())
    {
        const auto native = destinationPath.isEmpty() ? juce::File() : root->resolveNativePath (destinationPath, {});
        // A destination that is a file or does not exist yet supplies both the name and the parent
        // folder. An existing folder supplies only the parent, and an empty destination means the
        // folder of the original.
        if (native != juce::File() && (native.existsAsFile() || ! native.exists()))
        {
            name = native.getFileName();
            parent = dynamic_cast<CompositeFile*> (root->findFileByNativePath (native.getParentDirectory(), true));
        }
        else if (native != juce::File())
            parent = dynamic_cast<CompositeFile*> (root->findFileByNativePath (native, true));
        else if (destinationPath.isEmpty())
            parent = getParentFile();
        // Without a given name a free one is made: cloning "photo.png" beside itself gives "photo
        // 2.png".
        if (name.isEmpty() && parent != nullptr)
            name = parent->getUniqueChildName (getNameWithoutExtension(), getExtension());
    }

    const auto target = parent != nullptr && name.isNotEmpty() ? parent->getChildNativePath (name) : juce::File();
    if (target == juce::File())
    {
        context.error ("Could not find location \"" + destinationPath + "\"");
        context.endSection();
        return;
    }

    std::unique_ptr<qel::UidRemapper> ownRemapping;
    // Only the outermost call makes a remapper. It passes it on to the children, so a whole cloned
    // tree shares one mapping.
    if (remapping == nullptr)
    {
        ownRemapping = std::make_unique<qel::UidRemapper> ((std::uint64_t) juce::Random::getSystemRandom().nextInt64());
        remapping = ownRemapping.get();
    }
    const qel::ObjectReference keep (this);
    if (fileOperations::clearTarget (context, target) && cloneNativeFile (context, target, remapping, parent))
    {
        parent->checkModificationTime();
        // A change within the file system's time granularity leaves the listed time unchanged.
        if (parent->findChildByName (name) == nullptr)
            parent->refreshFileInformation (context);
        if (auto* clone = parent->findChildByName (name))
            clone->checkModificationTime();
        // The copied folder exists by now, so each child finds it as an existing folder and gets a
        // name within it. Cloning "a" with the child "x.png" to "b" sends the child to "b", where
        // it keeps the name "x.png" if that is free.
        const auto childDestination = parent->getDataPath() + "/" + target.getFileName();
        if (dynamic_cast<CompositeFile*> (this) != nullptr)
            checkModificationTime(); // lists the children to clone
        for (int i = 0; i < getNumChildren(); ++i)
            if (auto* child = getChild (i))
                child->cloneTo (childDestination, remapping);
    }
    context.endSection();
}

//==============================================================================
bool copyNativeFile (qel::ExecutionContext& context, const juce::File& source, const juce::File& destination)
{
    context.beginSection ("Copy " + source.getFullPathName() + " to " + destination.getFullPathName());
    bool result = false;
    if (! source.exists())
        context.error ("Source file does not exists");
    else if (source.isDirectory())
    {
        result = source.copyDirectoryTo (destination);
        if (! result)
            context.error ("Could not copy directory");
    }
    else
    {
        // The copy needs an existing folder. If it cannot be created, the copy below fails and
        // reports the error.
        destination.getParentDirectory().createDirectory();
        result = source.copyFileTo (destination);
        if (! result)
            context.error ("Could not copy file");
    }
    context.endSection();
    return result;
}

bool deleteNativeFile (qel::ExecutionContext& context, const juce::File& path)
{
    context.beginSection ("Delete file " + path.getFullPathName());
    bool result = false;
    // Unlike deleteFile, which uses the trash, this deletes for good. A missing path is an error
    // here, and a folder is refused, so a mistaken path cannot remove a whole tree.
    if (! path.exists())
        context.error ("Files does not exists");
    else if (path.isDirectory())
        context.error (path.getFileName() + " is a directory");
    else if (! path.deleteFile())
        context.error ("Could not delete file");
    else
        result = true;
    context.endSection();
    return result;
}

} // namespace vimor
