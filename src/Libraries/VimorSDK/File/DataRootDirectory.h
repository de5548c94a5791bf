// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Reporting/Issue.h"
#include "Libraries/Framework/Runtime/GroupTask.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/File/DataServiceConfiguration.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/ExternalFilesDirectory.h"
#include "Libraries/VimorSDK/File/MediaDirectories.h"
#include "Libraries/VimorSDK/File/MissingFilesDirectory.h"

namespace vimor
{
class DocumentImportOptions;
class ElementAddress;
class FileReference;
class Session;
class VimorServerInformation;

/** The data root's group of tasks, stepped by the data service: neither pausable nor cancelable. */
class RootGroupTask : public qel::GroupTask
{
    QEL_OBJECT (RootGroupTask, qel::GroupTask)

public:
    /** An empty group. */
    RootGroupTask();
};

/**
    The root object of the space "data": the data service configuration, the task group, the
    media directories, the folders of external and missing files, the issues of the data thread and
    the preview queue. Paths are resolved here.

    A data path names a media directory by its label, then the folders and the file inside it,
    joined by "/": "Show/sub/a.txt". A path starting with "/" (or, for documents written on
    Windows, with "\" or a drive letter) is a native path. Lookups never leave the media
    directories through a data path: parts are matched against listed children only, and a new
    file's name must be a single plain name.
*/
class DataRootDirectory : public qel::Object
{
    QEL_OBJECT (DataRootDirectory, qel::Object)

public:
    /** Declares the variables, in order. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty data root. */
    DataRootDirectory();
    ~DataRootDirectory() override;

    /** On the data thread, a change of the configured media directories re-applies them. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Lets the engine's file-preview task run again: its first task of class
        "ComputeFilePreviewsTask" among the engine's tasks is unpaused in a volatile transaction. */
    void resumeFilePreviews();

    //==============================================================================
    /**
        The file named by path: a native path is looked up by findFileByNativePath (creating an
        external entry on the data thread); a data path is tried from relativeTo (a file), then from
        each composite file above it, finally from the media directories. Null when nothing is
        found, or with orMissing a missing-file placeholder for path.
    */
    File* findFile (const juce::String& path, qel::Object* relativeTo = nullptr, bool ensureUpToDate = true, bool orMissing = false);
    /** The file of a native path: a media directory or a file inside one, else with
        createExternal an entry of the external files (created on the data thread only). */
    File* findFileByNativePath (const juce::File& path, bool createExternal);
    /**
        The native path at which a file named by path (with extension appended when missing) would
        be created, and the composite file that would hold it; an empty path after reporting the
        reason on context.
    */
    juce::File resolveNewFilePath (qel::ExecutionContext& context, const juce::String& path, const juce::String& extension, CompositeFile** parentOut = nullptr);
    /** resolveNewFilePath with the calling thread's context. */
    juce::File resolveNativePath (const juce::String& path, const juce::String& extension);
    /** A path for file as seen from a composite file: relative to the nearest folder (from, then
        the composite files above it) that holds it, else its data path. */
    juce::String getRelativePath (File* file, CompositeFile* from);
    /** A path for a native file that does not depend on the machine when possible. */
    juce::String makePortablePath (const juce::File& path, qel::Object* from);
    /** Forces read-only on entries whose folder cannot be written, then updates the media
        directories from the configuration. Data thread. */
    void applyMediaDirectoriesConfiguration();
    /** Appends document to unsavedDocuments in a volatile transaction, notified; the vector owns
        it. Data thread. */
    void addUnsavedDocument (Document* document);
    /** The composition of "Standard Pack/Visualizer" that shows file: the one named after the
        file's class, else after its content class as adjustVisualizerClassName gives it. Null
        when neither exists. */
    Document* findVisualizer (File* file);
    /** The current session, or null. */
    Session* getSession() const;
    /** Makes a session labelled "<host name> Session" with one server made from information the
        data root's session (notified); returns it. */
    Session* createSession (const VimorServerInformation& information);
    /** Empties the project file of the session, when there is one. */
    void resetSessionProject();
    /** The reference to the project file of the session; null without session. */
    FileReference* getSessionProjectFile() const;
    /** The project document that the session's project file refers to (searched again when
        needed); null without session, or when it finds no project document. */
    Document* getSessionProjectDocument();
    /** The content element of the session's project document, without searching; null when
        there is none. */
    Element* getSessionProject() const;
    /** Queues file for a preview picture (see the preview task). */
    void requestPreview (File* file);
    /** Removes the already previewed files from the queue. */
    void purgePreviewedFiles();
    /**
        Imports the element tree of the document at path into target at position (negative or
        past the end appends): its objects get new identifiers, its file references are made to
        find their files from the new place, and scene options map its targets. The element is
        labelled after the document's file name. Off the data thread it is posted as an
        ImportDocumentMessage (with a copy of options, which must not be null). Reports go to the
        section "Import document <path>"; a path that names no document imports nothing.
    */
    void importDocument (const juce::File& path, DocumentImportOptions* options, qel::ObjectOwnedVector* target, int position);
    /** A copy under parent of the element address designates, treated like an imported tree (a
        3D group from a file is converted again from the file); null without target. */
    Element* copyAddressedElement (ElementAddress& address, qel::Object* parent, DocumentImportOptions* options);

    //==============================================================================
    DataServiceConfiguration configuration;
    /** The current session (OwnedPointer(Session)); empty without one. */
    qel::ObjectOwnedPointer session;
    qel::PositiveInteger alive;
    qel::Boolean working;
    RootGroupTask tasks;
    MediaDirectories mediaDirectories;
    /** Documents without native file yet (new or built in code), owned here. */
    DocumentVector unsavedDocuments;
    ExternalFilesDirectory externalFiles;
    MissingFilesDirectory missingFiles;
    qel::GroupIssue issues;
    qel::ObjectSelection filesToPreview;
    qel::ObjectSelection previewedFiles;

private:
    void importDocumentOnDataThread (qel::ExecutionContext& context, const juce::File& path, DocumentImportOptions& options, qel::ObjectOwnedVector& target, int position);
};

/** The data root of object: its space's root, an ancestor, or the root of the space "data" of its
    nearest scope; null when there is none. */
DataRootDirectory* findDataRootDirectory (qel::Object* object);
/** The content object of file: a document's content element; for a data file, on the data thread
    its own content, on another thread the content of the data file with the same identifier in the
    rendering service's mirror of the data space, loaded there on the calling thread when
    loadIfNeeded and none is loaded yet. Null for other files, when nothing is found, or when the
    content is not (and could not be) loaded. */
qel::Object* getFileContent (File* file, bool loadIfNeeded);
/** The visualizer name of the content class contentClassName for a file in the folder
    parentName inside the folder grandparentName: particle folders, object, point, line and
    surface folders rename the node classes, and a node user without rule is a surface renderer. */
juce::String adjustVisualizerClassName (const juce::String& contentClassName, const juce::String& parentName, const juce::String& grandparentName);
/**
    A layer generator that shows file, made for rendering its preview, with parent as its parent;
    the caller owns it. With a visualizer, a "ReferenceLayerGenerator" whose referencer points at
    the visualizer and whose first "File" or "Referencer" parameter points at file (a referencer
    shared as given); else file converted to a layer generator, its referencer not shared. Null
    without data root or when file cannot be shown.
*/
Element* createPreviewLayerGenerator (File& file, bool shared, qel::Object* parent);
/** Whether path is a native path in a data-path context: it starts with "/" or "\", or with a
    drive letter and ":". */
bool isNativeDataPath (const juce::String& path);
/** The local native file of such a path (normalised); empty for forms this system cannot open. */
juce::File toNativeFile (const juce::String& path);

} // namespace vimor
