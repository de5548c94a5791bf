// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The points LED screen's variables: its older "file", "generator" and "pixelPerfect", saving,
// and the conversions from 3D files.
#include "LedScreenTestSupport.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/PointsLedScreen.h"

namespace pointsLedScreenTest
{
using PointsLedScreens = setupTestSupport::SetupSuite;

// Loads points screens from their text form, then looks up the conversion that makes one from a 3D
// file. The first test takes each text through a parsed state to a live screen, saves it, and
// loads the saved text again, with one error string per case. The second creates the converter by
// class name and then asks the converter registry for it, using a small OBJ file in a temporary
// folder as the source.
TEST_F (PointsLedScreens, OlderVariablesLoadIntoTheGeometry)
{
    struct Case
    {
        const char* text;
        const char* geometryClass;
    };
    // The first two rows use the older "file" and "generator", which must both end up in geometry;
    // the third already writes geometry and adds previewMode and size.
    const Case cases[] = {
        { "'PointsLedScreen {file = {path = \"cloud.obj\"}, pixelPerfect = True}", "File3dNodeGenerator" },
        { "'PointsLedScreen {generator = => 'OwnedNodeGenerator void, pixelPerfect = False}", "OwnedNodeGenerator" },
        { "'PointsLedScreen {geometry = => 'OwnedNodeGenerator void, previewMode = \"orientedQuad\", size = {width = 0.02, height = 0.03}}", "OwnedNodeGenerator" },
    };
    for (const auto& c : cases)
    {
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto state = qel::State::parse (context, c.text, "points");
        ASSERT_NE (state, nullptr) << c.text << errors;
        vimortest::Held loaded (qel::createObjectFromState (context, state, 1, nullptr));
        auto* screen = dynamic_cast<vimor::PointsLedScreen*> (loaded.object);
        ASSERT_NE (screen, nullptr) << c.text << errors;
        EXPECT_TRUE (errors.isEmpty()) << c.text << ": " << errors;
        ASSERT_NE (screen->geometry.get(), nullptr) << c.text;
        EXPECT_EQ (screen->geometry.get()->getClass()->getName(), c.geometryClass);
        EXPECT_EQ (screen->getGeometryGenerator(), screen->geometry.get());
        // Zero in the third case too, although its text sets size to 0.02 by 0.03: getSize does
        // not report that variable.
        EXPECT_EQ (screen->getSize(), glm::vec2 (0.0f));
        EXPECT_EQ (screen->getLightShader (nullptr), nullptr);

        const auto saved = qel::toText (*qel::saveObjectToState (*screen, false));
        EXPECT_FALSE (saved.contains ("pixelPerfect"));
        vimortest::Held reloaded (qel::createObjectFromState (context, qel::State::parse (context, saved, "points"), 1, nullptr));
        ASSERT_NE (reloaded.object, nullptr);
        // Compared with the first save rather than with the case's text, since the older variables
        // are gone once saved.
        EXPECT_EQ (qel::toText (*qel::saveObjectToState (*reloaded.object, false)), saved);
    }
}

TEST_F (PointsLedScreens, ThePointsConversionIsSecretAndNamesItself)
{
    auto* cls = qel::findClassByName ("Scene3dFileToPointsLedScreen");
    ASSERT_NE (cls, nullptr);
    vimortest::Held converter (cls->createObject (nullptr));
    auto* typed = dynamic_cast<qel::ObjectConverter*> (converter.object);
    ASSERT_NE (typed, nullptr);
    EXPECT_EQ (typed->toString(), "Reference as Points Led Screen");
    EXPECT_TRUE (typed->isSecret());

    const auto folder = juce::File::createTempFile ("points-obj");
    ASSERT_TRUE (folder.createDirectory());
    const auto objPath = folder.getChildFile ("cloud.obj");
    // Three vertices and no face, so the file holds bare points.
    ASSERT_TRUE (objPath.replaceWithText ("v 0 0 0\nv 1 0 0\nv 0 1 0\n"));
    vimortest::Held obj (new vimor::Scene3dFile (objPath));
    qel::OwnedPointer<vimor::PointsLedScreen> request;
    auto& registry = qel::ObjectConverters::getInstance();
    // The two queries differ just in the last argument, which decides whether secret converters
    // are listed.
    EXPECT_FALSE (registry.getConverterNames (*obj.object, request.getClass(), false).contains ("Reference as Points Led Screen"));
    EXPECT_TRUE (registry.getConverterNames (*obj.object, request.getClass(), true).contains ("Reference as Points Led Screen"));
    folder.deleteRecursively();
}
} // namespace pointsLedScreenTest
