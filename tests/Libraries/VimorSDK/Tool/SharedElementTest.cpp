// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "LinkTestSupport.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/VimorSDK/Tool/ElementConverters.h"
#include "Libraries/VimorSDK/Tool/SharedElement.h"

namespace sharedElementTest
{
using namespace linkTestSupport;

using SharedElements = LinkFixture;

/** The registry's converter of the tool library for an owned pointer. */
vimor::ElementToSharedElement& elementConverter()
{
    auto* converter = qel::ObjectConverters::getInstance().findConverterOfClass (qel::classOf<vimor::ElementToSharedElement>());
    return *static_cast<vimor::ElementToSharedElement*> (converter);
}

TEST_F (SharedElements, ConvertingAnElementMovesItIntoASharedElementOfItsCategory)
{
    // The name and the red label are set before the conversion because both are compared later
    // with what the shared element took over.
    auto* content = TestLinkOwner::make ("Content");
    content->colorLabel.setRGB (1.0, 0.0, 0.0);
    owner->others.set (content, false);
    qel::ObjectOwnedPointer destination;
    ASSERT_TRUE (elementConverter().convert (service.context, owner->others, destination)) << service.reports.joinIntoString ("\n");
    auto* shared = dynamic_cast<vimor::SharedElement*> (destination.get());
    ASSERT_NE (shared, nullptr);
    // The class is picked from the content: a TestLinkOwner ends up in the class named
    // "SharedElement(TestLinkOwner)".
    EXPECT_EQ (shared->getClassName(), "SharedElement(TestLinkOwner)");
    EXPECT_EQ (shared->content.get(), content);
    // The parent of the content is the pointer member, not the shared element itself, so a walk up
    // from the content passes through shared->content first.
    EXPECT_EQ (content->getParent(), &shared->content);
    EXPECT_EQ (owner->others.get(), nullptr); // owned once
    EXPECT_EQ (shared->label.getValue(), "Content");
    EXPECT_TRUE (shared->colorLabel.equals (content->colorLabel));
    EXPECT_EQ (shared->getExposedObject(), &shared->content);
    EXPECT_EQ (shared->getExposedValueObject(), nullptr);
    EXPECT_EQ (shared->getFriendlyName(), "Content");

    // A shared element converts to a new one that takes its content.
    qel::ObjectOwnedPointer again;
    // The source here holds a shared element already. The content is not wrapped twice: the new
    // shared element takes it over directly and the first one stays behind, empty.
    ASSERT_TRUE (elementConverter().convert (service.context, destination, again));
    auto* second = dynamic_cast<vimor::SharedElement*> (again.get());
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->content.get(), content);
    EXPECT_EQ (shared->content.get(), nullptr);

    // An empty pointer converts to an empty one.
    qel::ObjectOwnedPointer empty, result;
    // The destination starts with an object in it, so the null below shows that the conversion
    // cleared it and did not just leave it alone.
    result.set (make<qel::Real>(), false);
    EXPECT_TRUE (elementConverter().convert (service.context, empty, result));
    EXPECT_EQ (result.get(), nullptr);
    again.set (nullptr, false);
    destination.set (nullptr, false);
}

TEST_F (SharedElements, WithoutContentValidAndNamedAfterTheContentClass)
{
    auto* cls = qel::findClassByName ("SharedElement(LinkBank)");
    ASSERT_NE (cls, nullptr);
    Holder<vimor::SharedElement> shared (static_cast<vimor::SharedElement*> (cls->createObject (nullptr)));
    qel::SuccessStatus status;
    EXPECT_TRUE (shared->checkValidity (status));
    // Without content the name comes from the content class: LinkBank has the friendly name
    // "Links".
    EXPECT_EQ (shared->getFriendlyName(), "Links");
    EXPECT_EQ (shared->getMainSubElement(), nullptr);
    EXPECT_EQ (shared->getIntensityVariable(), nullptr);

    // The content is a TestLinkOwner although the class was made for a LinkBank; set() takes it
    // all the same, as the last check shows.
    auto* content = TestLinkOwner::make ("Broken");
    content->status.setError ("Broken content");
    shared->content.set (content, false);
    // Validity is passed on from the content: its error makes the shared element invalid and its
    // message arrives unchanged in the status.
    EXPECT_FALSE (shared->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Broken content");
    EXPECT_EQ (shared->getMainSubElement(), content);
}

TEST_F (SharedElements, DocumentsConvertToReferencesOnlyWhenAReferenceClassExists)
{
    auto* documentClass = qel::findClassByName ("Document(TestLinkOwner)");
    ASSERT_NE (documentClass, nullptr);
    Holder<vimor::Document> document (static_cast<vimor::Document*> (documentClass->createObject (nullptr)));
    auto* converter = static_cast<vimor::DocumentToReferenceElement*> (qel::ObjectConverters::getInstance().findConverterOfClass (qel::classOf<vimor::DocumentToReferenceElement>()));
    ASSERT_NE (converter, nullptr);
    EXPECT_EQ (converter->toString(), "Reference");
    EXPECT_EQ (vimor::DocumentToReferenceElement::findContentClass (*document), qel::classOf<TestLinkOwner>());
    // TestLinkOwner has a matching reference class, ReferenceTestLinkOwner, so its document can be
    // converted. LinkBank serves as the opposite case at the end.
    EXPECT_TRUE (converter->canConvert (*document));
    EXPECT_FALSE (converter->isSecretFor (*document));

    qel::ObjectOwnedPointer destination;
    ASSERT_TRUE (converter->convert (service.context, *document, destination));
    auto* reference = dynamic_cast<ReferenceTestLinkOwner*> (destination.get());
    ASSERT_NE (reference, nullptr);
    EXPECT_FALSE (reference->reference.shared.getValue()); // outside a project's master scene
    // The address leads back to the very document object that was converted, not to a copy of it.
    EXPECT_EQ (reference->reference.address.file.resolveFile (false).get(), document.object);
    // Drops the reference while the document it resolves to is still held.
    destination.set (nullptr, false);

    auto* bankDocumentClass = qel::findClassByName ("Document(LinkBank)");
    ASSERT_NE (bankDocumentClass, nullptr);
    Holder<vimor::Document> bankDocument (static_cast<vimor::Document*> (bankDocumentClass->createObject (nullptr)));
    // The document class for LinkBank exists, so the refusal comes from the content class and not
    // from a failed lookup.
    EXPECT_FALSE (converter->canConvert (*bankDocument));
}

} // namespace sharedElementTest
