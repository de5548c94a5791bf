// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../File/DocumentTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/VimorSDK/Element/ElementAddress.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"

namespace elementExternalAddressTest
{
using namespace documentTestSupport;

/** The media directory "Show" holds Single/demo.compo, whose content is a titled composition. */
class ExternalAddresses : public DocumentServiceFixture
{
protected:
    // The forms are written before the service runs; each test calls start() itself.
    void SetUp() override
    {
        DocumentServiceFixture::SetUp();
        writeForms();
    }
};

// The address points at the document's content slot rather than at the element in it, so it stays
// right when the content is exchanged.
TEST_F (ExternalAddresses, AnExternalAddressFollowsTheContentOfItsDocument)
{
    start();
    // An ASSERT that fails in here leaves the lambda only, not the whole test.
    onData ([&] {
        auto* document = findDocument ("Single/demo.compo");
        ASSERT_NE (document, nullptr) << getReports().joinIntoString ("\n");
        ASSERT_TRUE (document->open ({})) << getReports().joinIntoString ("\n");

        vimortest::Held held (qel::findClassByName ("ElementAddress(LayerGenerator)")->createObject (nullptr));
        auto* address = held.as<vimor::ElementAddress>();
        ASSERT_NE (address, nullptr);
        // The file reference inside the address is restricted to the same element type as the
        // address itself.
        EXPECT_EQ (address->file.getClassName(), "FileReference(LayerGenerator)");
        // One call sets three things that belong together: the file, the external location and the
        // pointer to the content slot.
        address->setExternalFile (document);
        EXPECT_EQ (address->location.getValue(), vimor::ElementReferenceLocation::external);
        EXPECT_EQ (address->elementPointer.get(), &document->content);
        // Checked for null first, because the next comparison would also hold if both sides were
        // null.
        ASSERT_NE (address->getTarget(), nullptr);
        EXPECT_EQ (address->getTarget(), document->content.get());
        EXPECT_EQ (address->toString(), "demo.compo");

        // Exchanges the content without touching the address. getTarget() must then return the new
        // element.
        auto* replacement = qel::findClassByName ("DocumentTestCompo")->createObject (nullptr);
        document->content.set (replacement, true);
        EXPECT_EQ (address->getTarget(), replacement);

        // A compact save writes only the file.
        const auto text = qel::toText (*qel::saveObjectToState (*address, true));
        // The two pointers can be left out because the file is enough to find the content again.
        EXPECT_TRUE (text.contains ("file")) << text;
        EXPECT_FALSE (text.contains ("elementPointer")) << text;
        EXPECT_FALSE (text.contains ("directPointer")) << text;
    });
}

// The old folders "Bank/Point Renderer" become "Modules/Renderer/Point" while loading; the pack
// and the file name stay as they are.
TEST_F (ExternalAddresses, AStoredLegacyRendererPathLoadsInItsCurrentPlace)
{
    start();
    onData ([&] {
        vimortest::Held held (qel::findClassByName ("ElementAddress(LayerGenerator)")->createObject (nullptr));
        auto* address = held.as<vimor::ElementAddress>();
        juce::String errors;
        EXPECT_TRUE (vimortest::loadText (*address, "{location = \"external\", file = {path = \"Standard Pack/Bank/Point Renderer/Simple Points.3dr\"}}", errors)) << errors;
        EXPECT_EQ (address->location.getValue(), vimor::ElementReferenceLocation::external);
        EXPECT_EQ (address->file.path.getValue(), "Standard Pack/Modules/Renderer/Point/Simple Points.3dr");
        // Only the last part of the path is shown, and no document has to be opened for it.
        EXPECT_EQ (address->toString(), "Simple Points.3dr");
    });
}

// The content is shared, so one referencer must not stop it while the other still uses it. The
// document counts its users to decide this.
TEST_F (ExternalAddresses, TwoSharedReferencesKeepTheirDocumentsContentActiveUntilOneUnloads)
{
    start();
    // The identifier carries the document across: the object found in the data service and its
    // mirrored copy are different objects with the same identifier.
    std::uint64_t uid = 0;
    onData ([&] {
        auto* document = findDocument ("Single/demo.compo");
        ASSERT_NE (document, nullptr);
        ASSERT_TRUE (document->open ({})) << getReports().joinIntoString ("\n");
        uid = document->getUid();
    });
    // Elements are driven on the rendering thread (the test thread) against the mirror.
    auto mirrored = [&] { return dynamic_cast<vimor::Document*> (mirror.data.findObject (uid)); };
    // Mirroring takes time, so the test steps until both the document and its content have
    // arrived.
    ASSERT_TRUE (stepMirrorUntil ([&] { return mirrored() != nullptr && mirrored()->content.get() != nullptr; }));
    auto* document = mirrored();
    auto* content = dynamic_cast<vimor::Element*> (document->content.get());
    ASSERT_NE (content, nullptr);

    auto* referencerClass = qel::findClassByName ("Referencer(LayerGenerator)");
    vimortest::Held first (referencerClass->createObject (nullptr)), second (referencerClass->createObject (nullptr));
    for (auto* referencer : { first.as<vimor::ElementReferencer>(), second.as<vimor::ElementReferencer>() })
    {
        // Sharing is chosen before the file is set and loaded, so both referencers use the
        // document's own content, as the check of renderedContent shows.
        referencer->shared.setValue (true, true);
        referencer->address.setExternalFile (document);
        // Preloading comes before activation, and each referencer that preloads counts as one
        // graphics user, hence the 2 below.
        referencer->preloadReferencedElement();
        referencer->activateReferencedElement();
    }
    EXPECT_EQ (document->numGraphicsUsers, 2u);
    EXPECT_EQ (document->renderedContent.get(), content);
    EXPECT_EQ (content->activation.getValue(), qel::ActivationState::active);

    // With two users left, this call does not stop the content.
    first.as<vimor::ElementReferencer>()->deactivateReferencedElement();
    EXPECT_EQ (content->activation.getValue(), qel::ActivationState::active);
    // Unloads without deactivating first. The user count falls to 1, which leaves the first
    // referencer alone with the content.
    second.as<vimor::ElementReferencer>()->unloadReferencedElement();
    EXPECT_EQ (document->numGraphicsUsers, 1u);
    // The same call as before, but now with a single user, so this time the content becomes
    // inactive.
    first.as<vimor::ElementReferencer>()->deactivateReferencedElement();
    EXPECT_EQ (content->activation.getValue(), qel::ActivationState::inactive);
    // The last user leaves, and the document lets go of its rendered content.
    first.as<vimor::ElementReferencer>()->unloadReferencedElement();
    EXPECT_EQ (document->numGraphicsUsers, 0u);
    EXPECT_EQ (document->renderedContent.get(), nullptr);
}

} // namespace elementExternalAddressTest

namespace elementExternalAddressTest
{
// Makes the old form by saving a current address and renaming the slot in the text, so that the
// rest of the stored pointer is real.
TEST_F (ExternalAddresses, ALegacyPointerToADocumentsValueLoadsAsItsContent)
{
    start();
    onData ([&] {
        auto* document = findDocument ("Single/demo.compo");
        ASSERT_NE (document, nullptr) << getReports().joinIntoString ("\n");
        ASSERT_TRUE (document->open ({})) << getReports().joinIntoString ("\n");
        auto* addressClass = qel::findClassByName ("ElementAddress(LayerGenerator)");
        vimortest::Held held (addressClass->createObject (nullptr));
        auto* address = held.as<vimor::ElementAddress>();
        address->setIndirectTarget (&document->content);
        auto text = qel::toText (*qel::saveObjectToState (*address, true));
        // Guards the replacement further down: if the text did not contain this ending, nothing
        // would be renamed and the test would load the current form.
        ASSERT_TRUE (text.contains ("\"content\"}")) << text;

        // Older files named the document's slot "value".
        vimortest::Held loaded (addressClass->createObject (nullptr));
        auto* legacy = loaded.as<vimor::ElementAddress>();
        juce::String errors;
        ASSERT_TRUE (vimortest::loadText (*legacy, text.replace ("\"content\"}", "\"value\"}"), errors)) << errors;
        EXPECT_EQ (errors, "");
        // The converted pointer reaches the slot itself, not just the element in it, as
        // setIndirectTarget() did for the saved address.
        EXPECT_EQ (legacy->elementPointer.get(), &document->content);
        EXPECT_EQ (legacy->getTarget(), document->content.get());

        // Only a list of exactly three entries is converted.
        vimortest::Held other (addressClass->createObject (nullptr));
        errors.clear();
        // A list with the single entry "value" is not taken for an old pointer, so the pointer
        // stays null. The return value and the errors are not part of this check.
        vimortest::loadText (*other.as<vimor::ElementAddress>(), "{elementPointer = {\"value\"}}", errors);
        EXPECT_EQ (other.as<vimor::ElementAddress>()->elementPointer.get(), nullptr);
    });
}
} // namespace elementExternalAddressTest
