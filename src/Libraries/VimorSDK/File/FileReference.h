// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Framework/Value/Trigger.h"

namespace vimor
{
class Document;
class Element;
class File;

/**
    Names a file of the data root by path from inside an element, finds the File object for that
    path and registers itself as a user of it, so that the file's content is loaded while it is
    used.

    The path is kept relative to the nearest folder that holds the file, going up from the
    document that encloses the reference, so that a document moved together with its files still
    finds them; a file outside those folders is named by its data path ("Show/img/a.png"), an
    outside file by its native path.

    @code
    vimor::FileReference& image = layer.file;      // a variable of type "FileReference"
    image.setPath ("img/a.png");
    image.updateFileUser();                          // the data service loads the content
    if (auto* file = image.resolveFile (true).get())
        use (vimor::getFileContent (file, true));
    @endcode

    Threads: searches and registrations run on the thread of the service that owns the
    reference's space; registrations made elsewhere reach the data service as messages.
*/
class FileReference : public qel::Object
{
    QEL_OBJECT (FileReference, qel::Object)

public:
    /** Declares friendlyName = "File Selector". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares path, reload and file. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty reference. */
    FileReference();
    /** A reference to file by its data path. */
    explicit FileReference (File* file);
    /** Releases the user registration. */
    ~FileReference() override;

    //==============================================================================
    /** The path text. */
    juce::String toString() const override;
    /** Recomputes the path from the found file first, then saves as usual. */
    void save (qel::ObjectExporter& exporter) const override;
    /** A string State is the path alone (the short form); anything else loads as usual. */
    bool load (qel::ObjectImporter& importer) override;
    /** In the form used for files (export flags 2) file is not written. */
    void saveVariable (qel::ObjectExporter& exporter, int index) const override;
    /** A path change searches again; reload (data thread) searches and reloads the file. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Searches for the file once the variables are initialised, when none is set. */
    void initializeVariables() override;
    /** True: a change of a variable is a change of the whole reference. */
    bool recordsChangesAsWhole() const override;

    //==============================================================================
    /** The file weak pointer, searched again first when resolve is true, the path is not empty,
        no search is running and the file is unset or a missing-file placeholder. */
    qel::WeakPointer<File>& resolveFile (bool resolve);
    /** Searches the file for path; an unfound path leaves file null. */
    void resolve();
    /** Points the reference at file, storing its relative form as path. */
    void setFile (File* file);
    /** Sets path and searches again, as one change. */
    void setPath (const juce::String& newPath);
    /** Sets the path from a native path, in its most portable form. */
    void setNativePath (const juce::File& nativePath);
    /** Empties path and file. */
    void clear();
    /** The part of path after its last "/" or "\"; the whole path without one. */
    juce::String getFileName() const;
    /** The found file's native path; else the data root's conversion of path; else empty. */
    juce::File getAbsolutePath();
    /** The content element when the found file is a document; else null. */
    Element* getReferencedContent();
    /** Moves the user registration to the found file (or drops it when there is none). */
    void updateFileUser();
    /** The document enclosing the reference, or null. */
    Document* findEnclosingDocument() const;

    /** Where the file is: empty, relative to an enclosing folder of the document, a data path
        or a native path. */
    qel::StringObject path;
    /** Firing it on the data thread finds the file again and reloads its content. */
    qel::Trigger reload;
    /** The file found for path. */
    qel::WeakPointer<File> file;

private:
    qel::WeakPointer<File> userFile;

    void search();
};

/** Makes the classes FileReference(X): base FileReference, friendly name "%1 File Selector",
    class attribute fileContent = X, no variables of their own. */
class FileReferenceClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class FileReferenceClass;
    /** A new FileReferenceClass. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** The parameter fileContent, of any class. */
    void declareParameters (qel::ExecutionContext& context) override;
};

/** A selection of file references: the users of a file. */
class FileReferenceSelection : public qel::Selection<FileReference>
{
    QEL_OBJECT (FileReferenceSelection, qel::ObjectSelection)

public:
    /** An empty selection. */
    FileReferenceSelection();
};

/** The file reference of an element's file: its first variable that is a file reference; null
    when it has none. */
FileReference* findFileReference (Element& element);

} // namespace vimor
