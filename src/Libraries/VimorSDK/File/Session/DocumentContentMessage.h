// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
class Document;

/**
    A document's content sent to another program of the session, which writes it into its own
    media directory at the same data path.
    @code
    vimor::DocumentContentMessage message (document);   // refers to the content, no copy
    processor.postMessage (message, nullptr);            // exported now
    @endcode
    The receiver accepts only a path of plain names whose first part is one of its media
    directories; it never writes outside that directory, never replaces a file by a folder, and
    removes only a truly empty folder that stands where the document goes.
*/
class DocumentContentMessage : public qel::Message
{
    QEL_OBJECT (DocumentContentMessage, qel::Message)

public:
    /** Declares path and content. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The receiving form: no path, no content. */
    DocumentContentMessage();
    /** A message for document: its data path and its own content element, which stays owned by
        the document. */
    explicit DocumentContentMessage (Document& document);
    /** Lets go of a content element it refers to without owning it. */
    ~DocumentContentMessage() override;

    /** The exported message for document. */
    static std::shared_ptr<qel::State> exportFromDocument (Document& document);

    /** Writes content into the document at path, creating the folders and the document when
        needed, inside the section "Download Document content <path>"; errors go to context and
        leave the disk as it was. Data thread. */
    void process (qel::ExecutionContext& context) override;

    /** The pointer of content: it can refer to an element it does not own. */
    class ContentPointer : public qel::OwnedPointer<Element>
    {
    public:
        /** Refers to element without owning it or becoming its parent. */
        void borrow (Element* element) noexcept { target = element; }
        /** Forgets a borrowed element. */
        void forget() noexcept { target = nullptr; }
    };

    /** The document's data path: media directory, then the names below it, joined by "/". */
    qel::StringObject path;
    /** The document's content element. */
    ContentPointer content;

private:
    bool borrowed = false;
};

} // namespace vimor
