// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/File/Document.h"

namespace vimor
{

/**
    Turns an element held by an owned pointer into a shared element holding it: the content of a
    shared source, else the source element itself, moves into a new SharedElement(category), where
    the category is the source's class below AnnotatedElement, Element or Object. An empty pointer
    converts to an empty one.
*/
class ElementToSharedElement : public qel::Converter<qel::ObjectOwnedPointer, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (ElementToSharedElement, qel::ObjectConverter)

public:
    /** The converter the registry keeps. */
    ElementToSharedElement() = default;

    /** Empty source: success with an empty target; otherwise convertPointed. */
    bool convertTyped (qel::ExecutionContext& context, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const override;
    /** The new shared element for source, placed in destination (E detached from its owner
        first); null when there is nothing to share. */
    qel::Object* convertPointed (qel::Object& source, qel::ObjectOwnedPointer& destination) const;
};

/**
    Turns a document of the data root into a reference element pointing to it: an instance of the
    first concrete class "Reference" + C found from the document's content class C up through its
    bases.
*/
class DocumentToReferenceElement : public qel::Converter<Document, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (DocumentToReferenceElement, qel::ObjectConverter)

public:
    /** The converter the registry keeps. */
    DocumentToReferenceElement() = default;

    /** "Reference". */
    juce::String toString() const override;
    /** Whether converting document is kept out of the converter names: true for a scene document. */
    bool isSecretFor (const Document& document) const;
    /** True when the document's content class has a reference class. */
    bool canConvertTyped (const Document& document) const override;
    /** Creates the reference element in target, shared when it lands in a project's master scene
        and its class can share references, pointing at the document's file. */
    bool convertTyped (qel::ExecutionContext& context, const Document& document, qel::ObjectOwnedPointer& target) const override;

    /** The class named by the document class's class attribute fileContent; null. */
    static qel::Class* findContentClass (const qel::Object& document);
};

} // namespace vimor
