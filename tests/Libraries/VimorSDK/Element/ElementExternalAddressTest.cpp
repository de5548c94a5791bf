// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../File/DocumentTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/VimorSDK/Element/ElementAddress.h"

namespace elementExternalAddressTest
{
using namespace documentTestSupport;

/** The media directory "Show" holds Single/demo.compo, whose content is a titled composition. */
class ExternalAddresses : public DocumentServiceFixture
{
protected:
    void SetUp() override
    {
        DocumentServiceFixture::SetUp();
        writeForms();
    }
};

TEST_F (ExternalAddresses, AnExternalAddressFollowsTheContentOfItsDocument)
{
    start();
    onData ([&] {
        auto* document = findDocument ("Single/demo.compo");
        ASSERT_NE (document, nullptr) << getReports().joinIntoString ("\n");
        ASSERT_TRUE (document->open ({})) << getReports().joinIntoString ("\n");

        vimortest::Held held (qel::findClassByName ("ElementAddress(LayerGenerator)")->createObject (nullptr));
        auto* address = held.as<vimor::ElementAddress>();
        ASSERT_NE (address, nullptr);
        EXPECT_EQ (address->file.getClassName(), "FileReference(LayerGenerator)");
        address->setExternalFile (document);
        EXPECT_EQ (address->location.getValue(), vimor::ElementReferenceLocation::external);
        EXPECT_EQ (address->elementPointer.get(), &document->content);
        ASSERT_NE (address->getTarget(), nullptr);
        EXPECT_EQ (address->getTarget(), document->content.get());
        EXPECT_EQ (address->toString(), "demo.compo");

        auto* replacement = qel::findClassByName ("DocumentTestCompo")->createObject (nullptr);
        document->content.set (replacement, true);
        EXPECT_EQ (address->getTarget(), replacement);

        // A compact save writes only the file.
        const auto text = qel::toText (*qel::saveObjectToState (*address, true));
        EXPECT_TRUE (text.contains ("file")) << text;
        EXPECT_FALSE (text.contains ("elementPointer")) << text;
        EXPECT_FALSE (text.contains ("directPointer")) << text;
    });
}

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
        EXPECT_EQ (address->toString(), "Simple Points.3dr");
    });
}

} // namespace elementExternalAddressTest
