// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/NativeFile.h"

namespace vimor
{
class DataRootDirectory;
class DocumentImportOptions;

/**
    Asks the data service to import a document into a vector of elements
    (DataRootDirectory::importDocument). It carries its own copy of the options. Only a message
    from a service of this program acts, and only when the data root and the vector resolve in
    the data space and options are present.
*/
class ImportDocumentMessage : public qel::Message
{
    QEL_OBJECT (ImportDocumentMessage, qel::Message)

public:
    /** Declares rootDirectory, documentNativeFile, importOptions, targetVector and targetPosition. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty message. */
    ImportDocumentMessage();
    /** A message importing the document at path into target at position, with a copy of options
        (none when options is null). */
    ImportDocumentMessage (DataRootDirectory* root, const juce::File& path, const DocumentImportOptions* options, qel::ObjectOwnedVector* target, int position);
    /** Runs the import on the data root, when everything resolves. */
    void process (qel::ExecutionContext& context) override;

    /** The data root that imports. */
    qel::WeakPointer<DataRootDirectory> rootDirectory;
    /** The document's native path. */
    qel::NativeFile documentNativeFile;
    /** The copy of the import's options. */
    qel::OwnedPointer<DocumentImportOptions> importOptions;
    /** The vector receiving the imported element. */
    qel::WeakPointer<qel::ObjectOwnedVector> targetVector;
    /** Where the element goes in the vector; negative or past the end appends. */
    qel::Integer targetPosition;
};

} // namespace vimor
