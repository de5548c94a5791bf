// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Message/ImportDocumentMessage.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DocumentImportOptions.h"
#include "Libraries/VimorSDK/File/Message/FileMessages.h"

namespace vimor
{
// Packs the arguments of a document import into declared variables, so that they can travel as a
// State, and unpacks them where the import runs. The filling constructor delegates to the empty
// one, which parents the members, and then sets each variable. Later process reads them back and
// hands them to the data root. The root and the target are weak references, while the options are
// owned by the message.
void ImportDocumentMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ImportDocumentMessage::rootDirectory, "WeakPointer(DataRootDirectory)", "rootDirectory");
    c.variable (&ImportDocumentMessage::documentNativeFile, "NativeFile", "documentNativeFile");
    c.variable (&ImportDocumentMessage::importOptions, "OwnedPointer(DocumentImportOptions)", "importOptions");
    c.variable (&ImportDocumentMessage::targetVector, "WeakPointer(ObjectOwnedVector)", "targetVector");
    c.variable (&ImportDocumentMessage::targetPosition, "Integer", "targetPosition");
}

ImportDocumentMessage::ImportDocumentMessage()
{
    qel::parentDeclaredMembers (*this);
}

ImportDocumentMessage::ImportDocumentMessage (DataRootDirectory* root, const juce::File& path, const DocumentImportOptions* options, qel::ObjectOwnedVector* target, int position)
    : ImportDocumentMessage()
{
    rootDirectory.set (root, false);
    documentNativeFile.setValue (path, false);
    if (options != nullptr)
    {
        auto& context = *qel::getExecutionContext();
        // The copy goes through a State, so the caller keeps its own options object and may change
        // or delete it once the message is made.
        auto* copy = qel::createObjectFromState (context, qel::saveObjectToState (*options, false), qel::importEveryState, nullptr);
        // Ownership passes to importOptions only when the rebuilt object has the expected type.
        // Otherwise nothing else holds it, so it is deleted here and the message stays without
        // options.
        if (auto* typed = qel::dynamicCast<DocumentImportOptions> (copy))
            importOptions.set (typed, false);
        else
            delete copy;
    }
    targetVector.set (target, false);
    targetPosition.setValue (position, false);
}

void ImportDocumentMessage::process (qel::ExecutionContext&)
{
    if (! isTrustedFileMessageOrigin (getOrigin()))
        return;
    auto* root = rootDirectory.get();
    auto* options = importOptions.get();
    auto* target = targetVector.get();
    // A message built with null options also ends here, without a report.
    if (root == nullptr || options == nullptr || target == nullptr)
        return;
    // The options are lent, not released: the message still owns them after the call.
    root->importDocument (documentNativeFile.getFile(), options, target, (int) targetPosition.getValue());
}

} // namespace vimor
