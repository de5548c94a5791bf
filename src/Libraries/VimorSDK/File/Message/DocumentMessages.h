// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Integer.h"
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

/** Saves its document (saveAs with path); without a document, saves the document found at path. */
class SaveDocumentMessage : public DocumentMessage
{
    QEL_OBJECT (SaveDocumentMessage, DocumentMessage)

public:
    /** Declares path. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message for no document. */
    SaveDocumentMessage();
    /** A message saving document (or, when null, the document at savePath) with savePath. */
    SaveDocumentMessage (Document* document, const juce::String& savePath);
    /** Calls saveAs with path on the document, or on the document the data root finds at path. */
    void process (qel::ExecutionContext& context) override;

    /** Where a document never saved goes; otherwise only named in the log. */
    qel::StringObject path;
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

/** Saves its document as a named version. */
class SaveVersionDocumentMessage : public DocumentMessage
{
    QEL_OBJECT (SaveVersionDocumentMessage, DocumentMessage)

public:
    /** Declares name. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message for no document. */
    SaveVersionDocumentMessage();
    /** A message saving document as the version versionName. */
    SaveVersionDocumentMessage (Document* document, const juce::String& versionName);
    /** Calls saveVersion with name. */
    void process (qel::ExecutionContext& context) override;

    /** The version's name. */
    qel::StringObject name;
};

/** Counts a graphics user of its document in the rendering service. While the mirror does not hold
    the document yet, the message is posted again, at most 301 times. */
class AddGraphicsUserDocumentMessage : public DocumentMessage
{
    QEL_OBJECT (AddGraphicsUserDocumentMessage, DocumentMessage)

public:
    /** Declares numFailures. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message for no document. */
    AddGraphicsUserDocumentMessage();
    /** A message adding a graphics user to document. */
    explicit AddGraphicsUserDocumentMessage (Document* document);
    /** Calls addGraphicsUser on the document, or posts the message again. */
    void process (qel::ExecutionContext& context) override;

    /** How many times the document did not resolve. */
    qel::PositiveInteger numFailures;
};

/** Removes a graphics user of its document in the rendering service; retried like
    AddGraphicsUserDocumentMessage, and never ahead of an add of the same document still waiting. */
class RemoveGraphicsUserDocumentMessage : public DocumentMessage
{
    QEL_OBJECT (RemoveGraphicsUserDocumentMessage, DocumentMessage)

public:
    /** Declares numFailures. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message for no document. */
    RemoveGraphicsUserDocumentMessage();
    /** A message removing a graphics user from document. */
    explicit RemoveGraphicsUserDocumentMessage (Document* document);
    /** Calls removeGraphicsUser on the document, or posts the message again. */
    void process (qel::ExecutionContext& context) override;

    /** How many times the document did not resolve. */
    qel::PositiveInteger numFailures;
};

} // namespace vimor
