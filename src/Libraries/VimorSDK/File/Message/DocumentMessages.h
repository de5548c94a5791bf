// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/StringObject.h"

namespace vimor
{
class Document;

/**
    The base of the messages by which other threads ask for document work: the document travels
    as its identifier and is resolved again in the receiving service's space. A message whose
    document does not resolve there, or that comes from outside this program, does nothing.
*/
class DocumentMessage : public qel::Message
{
    QEL_OBJECT (DocumentMessage, qel::Message)

public:
    /** Declares document. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message for no document. */
    DocumentMessage();
    /** A message for document. */
    explicit DocumentMessage (Document* document);
    /** The document in the receiving space, or null when it does not resolve or the origin is
        not trusted. */
    Document* resolveDocument();

    /** The document the operation applies to. */
    qel::WeakPointer<Document> document;
};

/** Opens a saved version of its document. */
class LoadVersionDocumentMessage : public DocumentMessage
{
    QEL_OBJECT (LoadVersionDocumentMessage, DocumentMessage)

public:
    /** Declares name. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message for no document. */
    LoadVersionDocumentMessage();
    /** A message loading the version versionName of document. */
    LoadVersionDocumentMessage (Document* document, const juce::String& versionName);
    /** Calls loadVersion with name. */
    void process (qel::ExecutionContext& context) override;

    /** The version's name. */
    qel::StringObject name;
};

} // namespace vimor
