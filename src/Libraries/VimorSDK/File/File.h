// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/NativeFile.h"
#include "Libraries/Framework/Value/Time.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace juce
{
class AttributedString;
}

namespace qel
{
class Message;
class ObjectImporter;
class UidRemapper;
class VariableDependenciesDeclarator;
} // namespace qel

namespace graphics
{
class Color2dBuffer;
}

namespace vimor
{
class CompositeFile;
class DataRootDirectory;
class FileReference;

/** What a listing shows of a file, filled by File::collectSummaryVariables: variables of the file
    (not owned; valid while the file lives) and two computed values. Entries the file does not
    fill keep what the caller set. */
struct FileSummary
{
    qel::Object* codec = nullptr;
    qel::Object* firstDimension = nullptr;
    qel::Object* secondDimension = nullptr;
    qel::Object* thirdDimension = nullptr;
    qel::Object* timeBase = nullptr;
    qel::Object* pixelFormat = nullptr;
    std::int32_t chunkCount = 0;
    double duration = 0.0;
    qel::Object* author = nullptr;
};

/**
    An object of the data root's file tree standing for one native path. It records what was last
    seen of that path (modification time, writability), carries the user state saved with the tree
    (colour label, edit lock, automatic reload, preview) and counts its users: the content is loaded
    while there is at least one and released when the count drops to zero.

    Threads: the file tree belongs to the data service's object space and changes only on the data
    thread. Operations that change a file, called on another thread, post a file message to the
    service "data", which runs them again there.
*/
class File : public qel::Object
{
    QEL_OBJECT (File, qel::Object)

public:
    /** Declares the variables of every file. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A file without native path, not writable. */
    File();
    /** A file for path; nativeFileWritable is evaluated when the path is not empty. */
    explicit File (const juce::File& path);
    ~File() override;

    //==============================================================================
    /** The data path. */
    juce::String toString() const override;
    /** The native path's file name. */
    juce::String getFriendlyName() const override;
    /** Loads preview with the re-entry marker set, so that loading it does not save it again. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Reacts to its own changes on the data thread (users, native path, lock, reload, preview,
        and marking the parent's cache out of date). */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** editable is always editable; the other variables only while editable is active. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    //==============================================================================
    /** Re-reads what the native file says after a change of its modification time; nothing here. */
    virtual void refreshFileInformation (qel::ExecutionContext& context);
    /** This file or a descendant whose native path is path, or null. */
    virtual File* findFileByNativePath (const juce::File& path);
    /** Reloads when autoReload is set and the native file changed. */
    virtual void checkAutoReload();
    /** Compares the native modification time with the last one seen and refreshes on change. */
    virtual void checkModificationTime();
    /** Unloads and loads the content again, forgets the preview (deleting its picture file) and re-examines the file; posted. */
    virtual void reload (bool recursive);
    /** Number of child files; 0 here. */
    virtual int getNumChildren() const;
    /** The child file at index; null here. */
    virtual File* getChild (int index) const;
    /** The child file at index, read-only; null here. */
    virtual const File* getChildConst (int index) const;
    /** The native path of the child of that name: empty when the native path does not exist or
        when name is not a single plain path component ("", ".", "..", or one with a separator). */
    virtual juce::File getChildNativePath (const juce::String& name) const;
    /** Declares the variables that describe the file in its parent's cache: lastModificationTime
        (when the native path is an existing file), editable, autoReload, colorLabel and modified. */
    virtual void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator);
    /** Forgets the times seen and the preview, here and in every child; posted. */
    virtual void clearCache();
    /** Whether the content is loaded; false here. */
    virtual bool isContentLoaded() const;
    /** Fills the entries of summary that describe this file; nothing here. */
    virtual void collectSummaryVariables (FileSummary& summary);
    /** "Last Modification Time: " and "Modifiable: " lines, bold labels, plain values, height 12. */
    virtual juce::AttributedString getInformationText() const;
    /** The native path's modification time as the file system reports it. */
    virtual juce::Time getLastModificationTime() const;
    /** Moves the native file to target for destination; false here. */
    virtual bool moveNativeFile (const juce::File& target, CompositeFile* destination, qel::ExecutionContext& context);
    /** Copies the native file to target for destination, renewing identifiers of copied
        contents through remapping; false here. */
    virtual bool cloneNativeFile (qel::ExecutionContext& context, const juce::File& target, qel::UidRemapper* remapping, CompositeFile* destination);
    /** Loads the content; true here. */
    virtual bool loadContent();
    /** Releases the content; nothing here. */
    virtual void unloadContent();
    /** Starts a cache computation when one is needed; nothing here. */
    virtual void computeCacheIfNeeded();
    /**
        Renames the native file inside the section "Renaming <old> into <new>": a sibling already
        named newName goes to the trash first, then the file moves and its ".bin" companion
        follows (the file moves back when the companion cannot). newName must be one plain path
        component ("Invalid file name: " otherwise). Posted.
    */
    virtual void rename (const juce::String& newName);

    //==============================================================================
    /** Moves the file into the composite file at destinationPath (a data or native path). When a
        file of that name is there, the calling thread's context is asked whether to keep both,
        replace it or cancel. Runs on the calling thread; the move itself is posted. */
    void moveTo (const juce::String& destinationPath);
    /** Moves the native file into the composite file at destinationPath under name, with file
        checks suspended meanwhile, and brings both folders up to date. Posted. */
    void moveInto (const juce::String& destinationPath, const juce::String& name);
    /**
        Copies the file, then each of its children, to destinationPath: a file path, a folder
        (under a free name), or beside the file when empty (under a free name: "photo 2.png").
        Identifiers inside copied contents are renewed through remapping, a fresh one when null,
        the same for the whole tree. Posted.
    */
    void cloneTo (const juce::String& destinationPath, qel::UidRemapper* remapping = nullptr);
    /** Moves the native file and its ".bin" companion to the trash and removes the file from its
        folder; false, with "Could not move <path> to thrash", when the trash refuses. Posted: true
        when posted. */
    bool deleteFile();
    /** Replaces oldRoot by newRoot at the start of the native paths of this file and its
        descendants, notifying. */
    void rebaseNativePath (const juce::File& oldRoot, const juce::File& newRoot);

    //==============================================================================
    /** Registers a user (null for a user without reference); posted. */
    void addUser (FileReference* reference);
    /** Unregisters a user (null for a user without reference); posted. */
    void removeUser (FileReference* reference);
    /** Asks for a modification check, at most once per 1000 ms; on the data thread it runs at
        once, elsewhere it is posted and queued in the data service. */
    void ensureIsUpToDate();
    /** The path users see: the media directory's label and the names below it joined by "/"; empty
        outside a data root. */
    juce::String getDataPath() const;
    /** The first child whose friendly name is name (exact), or null. */
    File* findChildByName (const juce::String& name) const;
    /** Follows the parts of relativePath ("/" and "\" separated, empty parts dropped) down the
        children; null when a part is missing. */
    File* findFileByRelativePath (const juce::String& relativePath, bool ensureUpToDate);
    /** The file name up to its last "."; the whole name without one. */
    juce::String getNameWithoutExtension() const;
    /** The text after the last "." of the file name; empty without one. */
    juce::String getExtension() const;
    /** editable is active and the native file is writable. */
    bool isModifiable() const;
    /** Creates the native directory of the file, reporting why when it cannot; posted. */
    void createDirectory();
    /** A child name not used yet, built from base and extension (image9 gives image10, photo
        gives photo 2). */
    juce::String getUniqueChildName (const juce::String& base, const juce::String& extension) const;
    /** The native path. */
    juce::File getNativeFile() const { return nativeFile.getFile(); }
    /** The nearest composite file above this one, or null. */
    CompositeFile* getParentFile() const;
    /** The data root above this file, or null. */
    DataRootDirectory* findDataRoot() const;
    /** Empties the preview. */
    void clearPreview();
    /** Reads the preview picture file (see getPreviewFile) into preview, or empties preview when
        the file cannot be decoded; nothing without a picture file or while preview is loading. */
    void loadPreview();
    /** Writes preview as a picture file (see getPreviewFile); false when the file is loading its
        content, preview is empty, there is no location or writing failed. */
    bool savePreview (qel::ExecutionContext& context);
    /** Copies picture into preview; null empties it. */
    void setPreview (const graphics::Color2dBuffer* picture);
    /** The variable preview, made empty (the file its parent) at its first use: most files never
        have one. Any thread may ask; they all get the same object. */
    graphics::OwnedColor2dBuffer& getPreview() const;

    qel::NativeFile nativeFile;
    qel::Boolean nativeFileWritable;
    qel::Time lastModificationTime;
    qel::ActivationState editable;
    qel::Boolean autoReload;

private:
    /** The preview once made; deleted where a member of this place would be. */
    class PreviewHolder
    {
    public:
        PreviewHolder() = default;
        ~PreviewHolder();
        PreviewHolder (const PreviewHolder&) = delete;
        PreviewHolder& operator= (const PreviewHolder&) = delete;

        graphics::OwnedColor2dBuffer* get() const noexcept { return made.load (std::memory_order_acquire); }
        /** The preview, made for owner when there is none yet. */
        graphics::OwnedColor2dBuffer& getOrMake (qel::Object& owner);

    private:
        std::atomic<graphics::OwnedColor2dBuffer*> made { nullptr };
    };
    mutable PreviewHolder preview;

public:
    qel::Color colorLabel;
    qel::Boolean modified;
    qel::ObjectSelection users;
    qel::PositiveInteger numUsers;
    qel::Time lastCachedTime;

protected:
    /** Propagates the edit lock to the children after editable changed. */
    void propagateEditLock();
    /** Sets lastModificationTime, notifying. */
    void setLastModificationTime (juce::Time time);
    /** While checkModificationTime runs (on its thread): a number of that check, another for
        each check of this file; 0 outside one. */
    std::uint32_t getModificationCheckInProgress() const noexcept { return modificationCheckInProgress; }
    /** In the first modification check of a file that a listing of its folder made, within
        writabilityReuseMilliseconds of it: the modification time (milliseconds since 1970) and
        size that the status query of its writability check saw then, as
        platform::readFileStatus gives them; false anywhere else. */
    bool findStatusSeenByListing (std::int64_t& modificationMilliseconds, std::uint64_t& regularFileSize) const noexcept;

private:
    bool busy = false;
    std::uint32_t lastUpToDateRequest = 0;
    std::uint32_t modificationCheckInProgress = 0, numModificationChecks = 0;
    /** When nativeFileWritable was last worked out (millisecond counter), and whether no
        modification check has run since. */
    std::uint32_t writabilityCheckTime = 0;
    bool writabilityJustChecked = false;
    /** What that check's status query saw, when a listing of the file's folder made the file. */
    bool statusSeenByListing = false;
    std::int64_t listedModificationMilliseconds = 0;
    std::uint64_t listedSize = 0;
    /** How long after it is worked out a first check takes the writability as it is. */
    static constexpr std::uint32_t writabilityReuseMilliseconds = 1000;

    void initializeMembers();
};

/** The owned children of a composite file, kept sorted by friendly name where asked. */
class FileVector : public qel::OwnedVector<File>
{
    QEL_OBJECT (FileVector, qel::ObjectOwnedVector)

public:
    /** Declares enableDragAndDrop = False. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An empty vector. */
    FileVector();
    /** The first element whose friendly name is name (exact), or null. */
    File* findChildByName (const juce::String& name) const;
    /** The index of the first element whose friendly name is greater than file's; size when none. */
    int getSortedInsertIndex (const File* file) const;
    /** Inserts file at its sorted index, notifying. */
    void insertSorted (File* file);
    /** Moves file (an element of this vector) to its sorted place in target (this vector or
        another), notifying each change. */
    void moveSorted (File* file, FileVector& target);
};

/** A named selection of files. */
class FileSelection : public qel::Selection<File>
{
    QEL_OBJECT (FileSelection, qel::ObjectSelection)

public:
    /** An empty selection. */
    FileSelection();
};

//==============================================================================
/** Posts message to the service "data" unless the calling thread is the data service's: true when
    the caller must not run the operation itself (posted, or dropped with the error "Don't know how
    to send to data service, skipping message: " and the message's text). */
bool postToDataService (qel::Message& message);
/** Copies source (a file, replacing destination, or a folder with its content) inside the
    section "Copy <source> to <destination>"; false with the reason on context. */
bool copyNativeFile (qel::ExecutionContext& context, const juce::File& source, const juce::File& destination);
/** Deletes the file at path (never a folder) inside the section "Delete file <path>"; false with
    the reason on context. */
bool deleteNativeFile (qel::ExecutionContext& context, const juce::File& path);
/** Whether the system may write at path: an existing writable file, or for a directory its
    ".content" file when it has one, else isWritableLocation. */
bool isNativeFileWritable (const juce::File& path);
/** Whether path lies outside the installed-programs folder and can be written by this process. */
bool isWritableLocation (const juce::File& path);
/** True when path's parent exists or could be created in a writable location. */
bool ensureParentDirectoryExists (const juce::File& path);
/** The preview picture file of file: in the user data folder "cache" (named by the MD5 digests of
    the parent folder's path and of the file name, ".jpg"), or beside the file in ".vimor" (the name
    with "." replaced by "_", ".jpg") when the media directories allow decentralised caches. For
    writing, the decentralisation setting decides and the folder is created (empty when it cannot
    be); for reading, the central picture when it exists and caches are central, else the local one,
    empty when the chosen file does not exist. Empty for a file without native path. */
juce::File getPreviewFile (const File& file, bool forWriting);

/**
    While it lives, on its thread: the preview look-ups for reading of the files in the folder of
    folderFile take the data root found for the folder when the scope opened, and answer from one
    listing of the folder's ".vimor" (made at the first such look-up) instead of a file-system
    query per file. Opened around a listing of the folder, which creates its children; what
    changes on disk afterwards is seen by the look-ups made after the scope.
*/
class PreviewLookupScope
{
public:
    explicit PreviewLookupScope (const File& folderFile);
    ~PreviewLookupScope();
    PreviewLookupScope (const PreviewLookupScope&) = delete;
    PreviewLookupScope& operator= (const PreviewLookupScope&) = delete;

    /** Whether the folder's ".vimor" holds a file (anything but a folder) called pictureName. */
    bool hasLocalPicture (const juce::String& pictureName);
    /** Whether the folder's ".vimor" holds any file (anything but a folder). */
    bool hasAnyLocalPicture();

    /** The folder's native path, as juce::File::getFullPathName gives it. */
    const juce::String folder;
    /** The data root above the folder's file, or null. */
    const DataRootDirectory* const root;

private:
    PreviewLookupScope* const outer;
    bool listed = false;
    std::vector<juce::String> names;

    /** Lists ".vimor" into names, sorted, at the first call. */
    void listLocalPictures();
};

/** getPreviewFile with the data root given (as file.findDataRoot() finds it); the local picture
    is looked up in scope's listing when scope is the scope of the file's folder. */
juce::File getPreviewFile (const File& file, bool forWriting, const DataRootDirectory* root, PreviewLookupScope* scope = nullptr);
/** The class named by the class attribute "fileContent" of object's class; null when absent. */
qel::Class* getFileContentClass (const qel::Object* object);
/** Whether name is one plain path component: not empty, not "." or "..", without "/" or "\". */
bool isPlainFileName (const juce::String& name);

} // namespace vimor
