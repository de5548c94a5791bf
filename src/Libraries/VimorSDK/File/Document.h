// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/StringVector.h"
#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Message/RemoteCall.h"
#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Startup/SoftwareVersion.h"
#include "Libraries/Framework/Transaction/History.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/File/CompositeFile.h"

#include <memory>

namespace vimor
{
class Element;

/**
    A file of the data root whose content is one element tree (a composition, a scene, a
    project). It reads and converts the stored content, owns the content element while it is
    open, keeps the document's user-interface state and edit history and copies descriptive
    information from the content.

    On disk a document is either a single state file (with its ".bin" companion) or a directory
    holding the state file ".content", the folder ".versions" and the document's other files,
    which are its children. The plain class is abstract: documents are instances of the
    generated classes Document(X), whose content is an X.

    @code
    auto* document = new vimor::Document (showFolder.getChildFile ("demo.compo"), qel::findClassByName ("LayerGenerator"));
    if (document->open ({}))
        play (document->content.get());
    @endcode

    Threads: a document belongs to the data service's object space and changes only on the data
    thread; saveAs, saveVersion and loadVersion post a message when called elsewhere. Graphics
    users are counted in the rendering service's mirror: addGraphicsUser and removeGraphicsUser
    post to the service "rendering" from any other thread. readContentState touches only the
    file system and may run on any thread.
*/
class Document : public CompositeFile
{
    QEL_OBJECT (Document, CompositeFile)

public:
    /** Declares keepNameInFriendlyNames = True. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares the variables of every document, in order. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An empty native path and no class yet (the generated classes' factory). */
    Document();
    /** A document for nativePath whose class is Document(contentClass); name is the native file
        name without extension. */
    Document (const juce::File& nativePath, qel::Class* contentClass);
    ~Document() override;

    /** A new document without parent, of the document class for the element's class, holding
        content and named name; null (content untouched) when no document class fits. */
    static Document* createForElement (Element& content, const juce::String& name);

    //==============================================================================
    /** Stores the class, then gives content the class OwnedPointer(fileContent) of the class's
        attribute; nothing more without the attribute. */
    void setClass (qel::Class* cls) override;
    /** The native file name with extension; else name; else the class's friendly name. */
    juce::String getFriendlyName() const override;
    /** Loads as usual, then starts an empty history with the record "Open " + friendly name. */
    bool load (qel::ObjectImporter& importer) override;
    /** The document's reactions (name, edit state, edit lock, file dependencies), then the
        composite file's. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** content and refreshFileDependencies always; the others as for any file. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    //==============================================================================
    /** Posts a reload; on the data thread the content stays and, when recursive, the children reload. */
    void reload (bool recursive) override;
    /** The file's, then author, description, softwareVersion, codec, resolution, pixelFormat,
        timeBase and length. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** Whether content holds an element. */
    bool isContentLoaded() const override;
    /** The file's text, then "Vimor Version: ", "Author: " and "Description:" lines. */
    juce::AttributedString getInformationText() const override;
    /** The program's start time for an unsaved document or one without path; else the later of
        the native path's and the content file's modification times. */
    juce::Time getLastModificationTime() const override;
    /** open with no version when the content is not loaded; true otherwise. */
    bool loadContent() override;
    /** Closes the document: the content is destroyed and the document marked saved, unless it
        has edits that were never saved, which it keeps until its next successful save. */
    void unloadContent() override;
    /** Empty for an unsaved document, else the listing of the native directory. */
    std::vector<juce::String> listChildPaths() override;
    /** The file object of the file kind table for the child of that name, or null. */
    File* findChild (const juce::String& name) override;

    //==============================================================================
    /** Writes extra top-level entries into the content file; nothing here. */
    virtual void saveExtraContent (qel::ObjectExporter& exporter) const;
    /** Reads an unknown top-level entry: warns "Unknown variable <name> in <class>" and returns false. */
    virtual bool loadExtraVariable (qel::ObjectImporter& importer, const juce::String& name);
    /** hasUnsavedChanges := false, then modified := true, both notified; the history's current
        position becomes its clean point. */
    virtual void markSaved();

    //==============================================================================
    /**
        Reads and converts the stored content of the document at nativePath: the state file
        itself, or for a directory ".versions/<versionName>" or ".content". Legacy forms are
        converted (a "FileContent" wrapper, a bare owned pointer, a legacy project directory
        whose items are written out as files inside it, "value" renamed "content"). Empty on
        failure, with the reason on the calling thread's context.
    */
    static std::shared_ptr<qel::State> readContentState (const juce::File& nativePath, const juce::String& versionName);
    /** As above, reporting to context. */
    static std::shared_ptr<qel::State> readContentState (qel::ExecutionContext& context, const juce::File& nativePath, const juce::String& versionName);

    /**
        Replaces the content by the stored one (the named version when versionName is not empty)
        inside the section "Open document <data path>". True when every step succeeded; errors and
        warnings go to the calling thread's context. A content whose main timeline has a negative
        length is invalid: the document is left without content. Data thread.
    */
    bool open (const juce::String& versionName);
    /** Opens the named version; posted to the data service when called elsewhere. */
    void loadVersion (const juce::String& versionName);

    /** Whether the document sits in the data root's list of unsaved documents. */
    bool isUnsaved() const;
    /** Not unsaved and nativeFile not empty. */
    bool hasNativeFile() const;
    /** The native path when it is not a directory, else its ".content"; empty without native file. */
    juce::File getContentFile() const;
    /** The class attribute extension of the content class; empty when absent. */
    juce::String getContentExtension() const;
    /** Adds to fileDependencies the file of every element of the content (inactive ones too)
        whose file reference finds one, then the document's children; entries already there
        stay. Data thread. */
    void collectFileDependencies();
    /** Whether the history is at the point where the document was last opened, saved or closed. */
    bool isHistoryAtCleanPoint() const;

    //==============================================================================
    /**
        Writes the content file: softwareVersion, the extra content, content and uiState, through
        the state-file writer (temporaries beside the file, then renamed over it, with the ".bin"
        companion when the content has buffers). False, with the error on context, when the content
        is not loaded or the file could not be written.
    */
    bool save (qel::ExecutionContext& context, const juce::File& contentFile);
    /**
        Saves the document in the section "Save document <name>[ as <path>]". A document never
        saved is written at path (a data path or an absolute native path, the content extension
        appended when missing) and moves from the data root's unsaved documents into the composite
        file that holds it; whatever stood there goes to the trash, and the document stays unsaved
        when writing fails. A saved document is written in place and path is only named in the log.
        Posted to the data service when called elsewhere.
    */
    void saveAs (const juce::String& path);

    /** Writes the content into the version file of that name and lists the name in versions;
        hasUnsavedChanges stays. Posted to the data service when called elsewhere. */
    void saveVersion (const juce::String& versionName);
    /**
        The file of a version: in ".versions" of a directory document, as "<file name>.<version>"
        in the ".versions" folder beside a single-file document, or, for a document that cannot be
        modified, as "[<file name>_]<version>_<identifier>.<extension>" in the program's
        "autosaves" folder. The folder is created; empty, with the error on the context, when that
        fails or the name is not one plain path component. Data thread.
    */
    juce::File getVersionFile (const juce::String& versionName);
    /** Saves the version "AutoSave<time>" of an opened document, then prunes its auto-saves to
        the configured maximum. Data thread. */
    void autoSave();
    /** Deletes the oldest of this document's auto-saves in folder beyond maximum, each with its
        ".bin" companion; files of other names or documents stay. Data thread. */
    void pruneAutoSaves (qel::ExecutionContext& context, const juce::File& folder, int maximum);
    /**
        Moves the native path to target and the ".bin" companion beside it under the target's name
        (replacing one already there, with a warning). When the companion cannot follow, the
        document moves back and the move fails. Data thread.
    */
    bool moveNativeFile (const juce::File& target, CompositeFile* destination, qel::ExecutionContext& context) override;
    /**
        Creates the native file of a document being saved or cloned (a folder holding an empty
        ".content" when asDirectory) and points nativeFile at it; what stood at path goes to the
        trash with the warning "<path> already exists, overriding". True at once when nativeFile
        is path. Data thread.
    */
    bool prepareNativeFile (qel::ExecutionContext& context, const juce::File& path, bool asDirectory);
    /**
        A new document of this class in destination at target, with a copy of the content whose
        identifiers remapping renews, saved there. The content is loaded meanwhile. False, with
        "Could not clone document <name>", when it cannot be copied or its file made; false off the
        data thread.
    */
    bool cloneNativeFile (qel::ExecutionContext& context, const juce::File& target, qel::UidRemapper* remapping, CompositeFile* destination) override;
    /** An unsaved document takes the new name; a saved one renames its native file. Posted. */
    void rename (const juce::String& newName) override;
    /** The composite file's refresh, then versions from the document's own files in its version
        folder, oldest first. Data thread. */
    void refreshFileInformation (qel::ExecutionContext& context) override;

    //==============================================================================
    /** On the rendering thread counts one more graphics user, the first initialising the content
        element for rendering; elsewhere posts AddGraphicsUserDocumentMessage to the service
        "rendering". */
    void addGraphicsUser();
    /** On the rendering thread counts one graphics user less (never below 0), the last
        deinitialising the content element; elsewhere posts RemoveGraphicsUserDocumentMessage to
        the service "rendering". */
    void removeGraphicsUser();

    //==============================================================================
    qel::StringObject name;
    qel::StringObject author;
    qel::MultiLineString description;
    qel::SoftwareVersion softwareVersion;
    qel::StringObject codec;
    qel::PixelSize resolution;
    graphics::PixelFormat pixelFormat;
    qel::Rational timeBase;
    qel::Seconds length;
    qel::Trigger hasBeenEdited;
    qel::Boolean hasUnsavedChanges;
    qel::StringVector versions;
    qel::History history;
    FileSelection fileDependencies;
    qel::Trigger refreshFileDependencies;
    /** Declared by the generated classes only: opaque user-interface state. */
    qel::StateObject uiState;
    /** Declared by the generated classes only: the content element. */
    qel::ObjectOwnedPointer content;

    /** Graphics users of the document in the rendering service's mirror. */
    std::uint32_t numGraphicsUsers = 0;
    /** The content element while it is initialised for rendering for the graphics users. */
    qel::ObjectWeakPointer renderedContent;

private:
    // The history's record at the clean point (null for an empty history) and its position.
    const qel::Object* cleanTransaction = nullptr;
    int cleanPosition = 0;
    // Whether the content stayed after its last user left because of unsaved edits.
    bool keptForUnsavedEdits = false;

    void initializeMembers();
    void copyInformationFromContent();
    void setCleanPoint();
    void updateRenderedContent();
    bool saveFirstTime (qel::ExecutionContext& context, const juce::String& path);
    juce::File getVersionFolder() const;
    juce::String getVersionEntryName (const juce::String& versionName) const;
    std::vector<juce::File> listOwnVersionFiles (const juce::File& folder, const juce::String& versionPattern) const;
    void markSavedAndReloadReferences();
};

/** Makes the classes Document(X): base Document, concrete, class attribute fileContent = X,
    variables uiState and content (an owned pointer to X). */
class DocumentClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class DocumentClass;
    /** A new DocumentClass. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** The parameter fileContent, of any class. */
    void declareParameters (qel::ExecutionContext& context) override;
};

/** An owned vector of documents: the data root's list of unsaved documents. */
class DocumentVector : public FileVector
{
    QEL_OBJECT (DocumentVector, FileVector)

public:
    /** An empty vector. */
    DocumentVector();
};

/** A selection of documents, labelled by their friendly names. */
class DocumentSelection : public qel::Selection<Document>
{
    QEL_OBJECT (DocumentSelection, qel::ObjectSelection)

public:
    /** An empty selection. */
    DocumentSelection();
};

/**
    Reads the stored content of a document for another program or service and answers it as a
    State object (empty when reading failed). Only documents inside a media directory of the
    receiving data root are read: any other path answers empty with the error
    "<path> is not a document of a media directory".
*/
class LoadDocumentContentStateRemoteCall : public qel::RemoteCall
{
    QEL_OBJECT (LoadDocumentContentStateRemoteCall, qel::RemoteCall)

public:
    /** Declares file. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A call naming no file. */
    LoadDocumentContentStateRemoteCall();
    /** A new State object with readContentState of file, or with no State. */
    qel::Object* perform (qel::ExecutionContext& context, qel::MessageProcessor& caller) override;

    /** The document's native path. */
    qel::NativeFile file;
};

/** A document of no content class for nativePath: the kind of a document extension whose content
    class is not registered. */
File* createDocumentWithoutContentClass (const juce::File& nativePath);
/** The document class for a content class: Document(LayerGenerator) for layer generators,
    Document(LayerModifier) for layer modifiers, SceneDocument for scenes, ProjectDocument for
    projects; null for anything else. */
qel::Class* getDocumentClassForContent (qel::Class* contentClass);
/** The object itself when it is a document, else its nearest document ancestor, else null. */
Document* findEnclosingDocument (qel::Object* object);
/** The nearest document ancestor of object within maxDepth parents (-1: unlimited), or null. */
Document* findParentDocument (const qel::Object* object, int maxDepth = -1);

} // namespace vimor
