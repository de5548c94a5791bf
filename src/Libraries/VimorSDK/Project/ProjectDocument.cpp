// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/ProjectDocument.h"

#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Ties the generic document to projects: the path constructor names Project as the content class,
// while the default one leaves the content class to the base. Both parent the declared members
// first, then set the document's class if it is found.
void ProjectDocument::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ProjectDocument::editedFiles, "OwnedVector(FileReference)", "editedFiles");
}

ProjectDocument::ProjectDocument()
{
    qel::parentDeclaredMembers (*this);
    if (auto* cls = findOwnClass())
        setClass (cls);
}

ProjectDocument::ProjectDocument (const juce::File& nativePath) : Document (nativePath, qel::findClassByName ("Project"))
{
    qel::parentDeclaredMembers (*this);
    if (auto* cls = qel::findClassByName ("ProjectDocument"))
        setClass (cls);
}

ProjectDocument* asProjectDocument (qel::Object* object)
{
    return qel::dynamicCast<ProjectDocument> (object);
}

} // namespace vimor
