// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/File/Document.h"

namespace vimor
{
/**
    The document of a project: a document directory (".project") whose content is a Project. It
    also records the files that were open for editing with the project; loading, saving, versions
    and auto-saves are those of every document.

    @code
    vimor::ProjectDocument document (folder.getChildFile ("Show.project"));
    document.open ({});
    auto* project = vimor::asProject (document.content.get());
    @endcode
*/
class ProjectDocument : public Document
{
    QEL_OBJECT (ProjectDocument, Document)

public:
    /** Declares editedFiles. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An empty document (the class's factory). */
    ProjectDocument();
    /** A document for nativePath whose content is a project. */
    explicit ProjectDocument (const juce::File& nativePath);

    /** The files open for editing with the project. */
    qel::ObjectOwnedVector editedFiles;
};

/** object when it is a project document; null otherwise. */
ProjectDocument* asProjectDocument (qel::Object* object);

} // namespace vimor
