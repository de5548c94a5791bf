// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Message/DocumentMessages.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/Message/FileMessages.h"

namespace vimor
{
void DocumentMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DocumentMessage::document, "WeakPointer(Document)", "document");
}

DocumentMessage::DocumentMessage()
{
    document.setParent (this);
}

DocumentMessage::DocumentMessage (Document* target) : DocumentMessage()
{
    document.set (target, false);
}

Document* DocumentMessage::resolveDocument()
{
    return isTrustedFileMessageOrigin (getOrigin()) ? document.get() : nullptr;
}

//==============================================================================
void LoadVersionDocumentMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LoadVersionDocumentMessage::name, "String", "name");
}

LoadVersionDocumentMessage::LoadVersionDocumentMessage()
{
    name.setParent (this);
}

LoadVersionDocumentMessage::LoadVersionDocumentMessage (Document* target, const juce::String& versionName)
    : DocumentMessage (target)
{
    name.setParent (this);
    name.setValue (versionName, false);
}

void LoadVersionDocumentMessage::process (qel::ExecutionContext&)
{
    if (auto* target = resolveDocument())
        target->loadVersion (name.getValue());
}

} // namespace vimor
