// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The LED screen library's rows, the linked sizes, pitches and counts of the standard kinds,
// their validity texts, older variables, saving and the light a flat screen casts.
#include "LedScreenTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/Scene3dFileToSurfaceLedScreen.h"

#include <cmath>

namespace standardLedScreensTest
{
using ledtest::Shown;

// Checks the LED screen library through its reflected classes and live screens: the registered
// rows, the arithmetic linking size, pitch and LED count, validity messages, pixel locators,
// saving, the cast light and the conversion from a 3D file. Most tests build a screen for a given
// content resolution, edit one variable and read the others back, so they depend on edits taking
// effect at once. Where a screen is read through getSize after a change, postUpdate is called
// first. The fixture prepares the set-up library and the light classes once for the whole suite.
class StandardLedScreens : public setupTestSupport::SetupSuite
{
protected:
    static void SetUpTestSuite()
    {
        // A static with this name hides the base fixture's, so the base preparation must be called
        // here or it would not run for this suite.
        setupTestSupport::SetupSuite::SetUpTestSuite();
        ledtest::ensureLightClasses();
    }
};

TEST_F (StandardLedScreens, TheLibraryRegistersItsRowsInOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Setup/LedScreen");
    ASSERT_NE (library, nullptr);
    juce::StringArray rows;
    // Each class becomes one string of its name, its base and, if it applies, " abstract", so a
    // changed base class or a lost abstract flag shows up as a text difference.
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName() + (cls->isAbstract() ? " abstract" : ""));
    // The arrays are compared in order: a class that is added, removed or moved within the library
    // fails here, and the joined rows are printed to show the actual list.
    EXPECT_EQ (rows, juce::StringArray ({ "LedTexture:DecoratorTexture abstract", "StandardLedTexture:LedTexture", "LedScreenLuminosityParameters:Object",
                                          "StandardLedScreen:LedScreen abstract", "SurfaceLedScreen:StandardLedScreen", "PlaneBasedLedScreen:StandardLedScreen abstract",
                                          "PlanePixelLocator:PixelLocator", "StripLedScreen:PlaneBasedLedScreen", "PlanarLedScreen:PlaneBasedLedScreen",
                                          "TilesPixelLocator:PixelLocator", "TilesLedScreen:PlaneBasedLedScreen",
                                          "Scene3dFileToSurfaceLedScreen:Converter({source = Scene3dFile, target = OwnedPointer(SurfaceLedScreen)})", "LedPreviewMode:Enumeration",
                                          "PointsLedScreenGeometryShader:GeometryShader", "PointsLedScreenFragmentColorShader:FragmentColorShader",
                                          "PointsLedScreenPixelLocator:PixelLocator", "UvToPositionPixelPerfectGeometryShader:GeometryShader", "PointsLedScreen:LedScreen",
                                          "Scene3dFileToPointsLedScreen:Converter({source = Scene3dFile, target = OwnedPointer(PointsLedScreen)})", "MagicPanelUvMode:Enumeration",
                                          "ControlSourceStageElement:StageDisplay", "MagicPanelVertexModifier:VertexModifier", "MagicPanelLedScreenPixelLocator:PixelLocator",
                                          "ConeGeometry:ParametricGeometry", "MagicPanelLedScreenVolumetricFragmentShader:FragmentColorShader", "MagicPanelLedScreen:LedScreen" }))
        << rows.joinIntoString (", ");
    EXPECT_EQ (qel::findClassByName ("SurfaceLedScreen")->getVariableStringAttribute (nullptr, "friendlyName", {}), "Free Shape Led Screen");
}

TEST_F (StandardLedScreens, APlanarScreensSizePitchAndResolutionFollowEachOther)
{
    Shown<vimor::PlanarLedScreen> s ("PlanarLedScreen", { 192, 108 });
    // The default pitch is 10 mm, so 192 LEDs give 1.92 m and 108 LEDs give 1.08 m. Pitch is in
    // millimetres and size in metres.
    EXPECT_NEAR (s->size.getWidth(), 1.92, 1e-9);
    EXPECT_NEAR (s->size.getHeight(), 1.08, 1e-9);
    // Editing the size changes the pitch and not the resolution: 3.84 m over 192 LEDs is 20 mm,
    // while 1.08 m over 108 LEDs stays at 10 mm.
    s->size.setSize (3.84, 1.08);
    EXPECT_NEAR (s->pitch.getWidth(), 20.0, 1e-9);
    EXPECT_NEAR (s->pitch.getHeight(), 10.0, 1e-9);
    // The link also runs the other way: 192 × 5 mm is 0.96 m and 108 × 5 mm is 0.54 m.
    s->pitch.setSize (5.0, 5.0);
    EXPECT_NEAR (s->size.getWidth(), 0.96, 1e-9);
    EXPECT_NEAR (s->size.getHeight(), 0.54, 1e-9);

    // With no LEDs, a pitch derived from the size would divide by zero and a size derived from the
    // pitch would collapse to zero, so each edit must leave the other variable as it was.
    Shown<vimor::PlanarLedScreen> empty ("PlanarLedScreen", { 0, 0 });
    empty->size.setSize (2.0, 3.0);
    EXPECT_EQ (empty->pitch.getWidth(), 10.0) << "a zero resolution keeps the pitch";
    EXPECT_EQ (empty->pitch.getHeight(), 10.0);
    empty->pitch.setSize (4.0, 4.0);
    EXPECT_EQ (empty->size.getWidth(), 2.0) << "and keeps the size";
    EXPECT_EQ (empty->size.getHeight(), 3.0);
}

TEST_F (StandardLedScreens, AStripsLengthAndCountFollowEachOther)
{
    struct Case
    {
        const char* edit;
        double value;
        int numLeds;
        double length;
    };
    // The count is the number of whole LEDs that fit, and an edited length is not snapped to it:
    // 2.505 m at 10 mm holds 250.5 LEDs, giving 250 with the length still 2.505. Editing the count
    // or the pitch recomputes the length instead: 100 LEDs at 20 mm make 2.0 m.
    const Case cases[] = {
        { "numLeds", 100, 100, 1.0 },
        { "length", 2.5, 250, 2.5 },
        { "length", 2.505, 250, 2.505 },
        { "numLeds", 30, 30, 0.3 },
        { "pitch", 20, 100, 2.0 },
        { "length", 0.999, 99, 0.999 },
    };
    for (const auto& c : cases)
    {
        // A new strip for each row, so that every edit starts from the defaults of 100 LEDs and 1
        // m.
        layer3dtest::Held<vimor::StripLedScreen> strip ("StripLedScreen");
        EXPECT_EQ (strip->numLeds.getValue(), 100);
        EXPECT_EQ (strip->length.getValue(), 1.0);
        // The variable is found by name and set as a Number, which lets one table drive the
        // integer count as well as the real length and pitch.
        qel::dynamicCast<qel::Number> (strip->findVariable (c.edit))->setRealValue (c.value);
        EXPECT_EQ (strip->numLeds.getValue(), c.numLeds) << c.edit << " " << c.value;
        EXPECT_NEAR (strip->length.getValue(), c.length, 1e-12) << c.edit << " " << c.value;
    }

    // Dividing 3 m by a zero pitch has no usable result, so the count must stay at its default of
    // 100.
    layer3dtest::Held<vimor::StripLedScreen> zero ("StripLedScreen");
    zero->pitch.setValue (0.0);
    zero->length.setValue (3.0);
    EXPECT_EQ (zero->numLeds.getValue(), 100) << "a zero pitch keeps the count";
}

TEST_F (StandardLedScreens, AVerticalStripMeasuresItsRowAndWarnsOnOtherContent)
{
    // A strip is vertical by default, so content one pixel wide and 100 high matches its 100 LEDs.
    Shown<vimor::StripLedScreen> s ("StripLedScreen", { 1, 100 });
    EXPECT_EQ (s->getResolution(), glm::vec2 (1.0f, 100.0f));
    vimor::FrameInformation frame;
    s->postUpdate (frame);
    // One LED across at 10 mm gives 0.01 m and 100 LEDs along give 1 m.
    EXPECT_NEAR (s->getSize().x, 0.01, 1e-7);
    EXPECT_NEAR (s->getSize().y, 1.0, 1e-7);
    EXPECT_NEAR (s->getLedDiameter(), 0.01, 1e-12);
    qel::SuccessStatus status;
    EXPECT_TRUE (s->checkValidity (status)) << status.getMessage();

    Shown<vimor::StripLedScreen> wrong ("StripLedScreen", { 100, 1 });
    EXPECT_FALSE (wrong->checkValidity (status));
    // The mismatch makes checkValidity return false but is reported as a warning, unlike the empty
    // tile resolution or pitch of a tiles screen, which is an error.
    EXPECT_TRUE (status.isWarning());
    EXPECT_EQ (status.getMessage(), "Content resolution (100x1) does not match led resolution (1x100)");
    // Turning the strip swaps its LED resolution from 1x100 to 100x1, so the same content now
    // matches.
    wrong->orientation.setValue (qel::Orientation::horizontal);
    EXPECT_TRUE (wrong->checkValidity (status)) << status.getMessage();
    wrong->postUpdate (frame);
    EXPECT_NEAR (wrong->getSize().x, 1.0, 1e-7);
    EXPECT_NEAR (wrong->getSize().y, 0.01, 1e-7);
}

TEST_F (StandardLedScreens, ATilesScreensSizeCoversItsContentWithWholeTiles)
{
    Shown<vimor::TilesLedScreen> s ("TilesLedScreen", { 100, 40 });
    // The tile count is rounded up: 100 / 32 needs 4 tiles and 40 / 32 needs 2. A tile of 32 LEDs
    // at 20 mm is 0.64 m, and the 20 mm margins lie between tiles only, so the width is 4 × 0.64 +
    // 3 × 0.02 = 2.62 m.
    EXPECT_NEAR (s->size.getWidth(), 4 * 0.64 + 3 * 0.02, 1e-9);
    EXPECT_NEAR (s->size.getHeight(), 2 * 0.64 + 0.02, 1e-9);
    EXPECT_NEAR (s->getLedDiameter(), 0.02, 1e-12);
    qel::IgnoreVariableDependenciesDeclarator declarator;
    // The size is computed from content, tiles, pitch and margin, so it is shown read-only while
    // its inputs stay editable.
    EXPECT_FALSE (s->isVariableEditable (&s->size, declarator));
    EXPECT_TRUE (s->isVariableEditable (&s->margin, declarator));

    struct Case
    {
        int tileWidth, tileHeight;
        double pitchWidth;
        const char* error;
    };
    // The second row has both an empty tile resolution and an empty pitch, which fixes the order
    // of the checks: the tile resolution is reported first. The last row restores valid values on
    // the same screen and must clear the error.
    const Case cases[] = { { 0, 32, 20.0, "Empty tile resolution" }, { 32, 0, 0.0, "Empty tile resolution" }, { 32, 32, 0.0, "Empty pitch" }, { 32, 32, 20.0, nullptr } };
    for (const auto& c : cases)
    {
        s->pitch.setSize (c.pitchWidth, 20.0);
        ledtest::setPixelSize (s->tileResolution, c.tileWidth, c.tileHeight);
        qel::SuccessStatus status;
        EXPECT_EQ (s->checkValidity (status), c.error == nullptr) << c.tileWidth << "x" << c.tileHeight;
        if (c.error != nullptr)
        {
            EXPECT_TRUE (status.isError());
            EXPECT_EQ (status.getMessage(), c.error);
            // A layout that cannot be computed gives a zero size rather than keeping the one from
            // the previous row.
            EXPECT_EQ (s->size.getWidth(), 0.0);
            EXPECT_EQ (s->size.getHeight(), 0.0);
        }
    }
}

TEST_F (StandardLedScreens, LocatorsAreFilledFromTheScreens)
{
    Shown<vimor::TilesLedScreen> tiles ("TilesLedScreen", { 100, 40 });
    auto* locator = dynamic_cast<vimor::TilesPixelLocator*> (tiles->updatePixelLayout());
    ASSERT_NE (locator, nullptr);
    // The total resolution is that of the content, 100 by 40, and not the 128 by 64 LEDs that the
    // 4 by 2 whole tiles provide.
    EXPECT_EQ (locator->totalResolution.getVector(), glm::ivec2 (100, 40));
    EXPECT_EQ (locator->tileResolution.getVector(), glm::ivec2 (32, 32));
    // The locator works in metres: 32 LEDs × 20 mm is 0.64 m, although the screen's pitch and
    // margin are set in millimetres.
    EXPECT_NEAR (locator->tileSize.getVector().x, 0.64f, 1e-6f);
    EXPECT_NEAR (locator->marginSize.getVector().y, 0.02f, 1e-6f);
    EXPECT_NEAR (locator->totalSize.getVector().x, 2.62f, 1e-6f);

    Shown<vimor::PlanarLedScreen> planar ("PlanarLedScreen", { 8, 4 });
    auto* plane = dynamic_cast<vimor::PlanePixelLocator*> (planar->updatePixelLayout());
    ASSERT_NE (plane, nullptr);
    EXPECT_EQ (plane->resolution.getVector(), glm::ivec2 (8, 4));
    EXPECT_NEAR (plane->sizeInMeters.getVector().x, 0.08f, 1e-6f);

    // A free shape has no flat grid to describe, so it gives no locator, a zero size and no light
    // shader. Callers must accept the null results.
    layer3dtest::Held<vimor::SurfaceLedScreen> surface ("SurfaceLedScreen");
    EXPECT_EQ (surface->updatePixelLayout(), nullptr);
    EXPECT_EQ (surface->getSize(), glm::vec2 (0.0f));
    EXPECT_EQ (surface->getLightShader (nullptr), nullptr);
}

TEST_F (StandardLedScreens, OlderLedTypeLoadsSilentlyAndEveryKindSavesAndReloads)
{
    struct Case
    {
        const char* text;
        const char* check;
        const char* expected;
    };
    // Three rows carry the older ledType, which must load without a message. The expected texts
    // are prefixes of the displayed value: a transparency of 0.25 is shown as a percentage
    // starting with "25".
    const Case cases[] = {
        { "'PlanarLedScreen {ledType = 2, transparency = 0.25, pitch = {width = 4.0, height = 5.0}}", "transparency", "25" },
        { "'StripLedScreen {ledType = 1, orientation = \"horizontal\", numLeds = 12, pitch = 5.0}", "numLeds", "12" },
        { "'TilesLedScreen {tileResolution = {width = 16, height = 8}, lightComplexity = 9}", "lightComplexity", "9" },
        { "'SurfaceLedScreen {ledType = 0, luminosityParameters = {brightness = 1200.0}}", "luminosityParameters", "LedScreenLuminosityParameters(1200," },
    };
    for (const auto& c : cases)
    {
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto state = qel::State::parse (context, c.text, "led");
        ASSERT_NE (state, nullptr) << c.text << errors;
        vimortest::Held loaded (qel::createObjectFromState (context, state, 1, nullptr));
        ASSERT_NE (loaded.object, nullptr) << c.text << errors;
        EXPECT_TRUE (errors.isEmpty()) << c.text << ": " << errors;
        EXPECT_TRUE (loaded.object->findVariable (c.check)->toString().startsWith (c.expected)) << loaded.object->findVariable (c.check)->toString();

        const auto saved = qel::toText (*qel::saveObjectToState (*loaded.object, false));
        EXPECT_FALSE (saved.contains ("ledType"));
        auto again = qel::State::parse (context, saved, "led");
        vimortest::Held reloaded (qel::createObjectFromState (context, again, 1, nullptr));
        ASSERT_NE (reloaded.object, nullptr);
        // Saving the reloaded object must reproduce the first saved text exactly, which shows that
        // nothing is lost or altered by a round trip.
        EXPECT_EQ (qel::toText (*qel::saveObjectToState (*reloaded.object, false)), saved);
        // The context still writes to the same string, so this also covers messages from parsing
        // and loading the saved text.
        EXPECT_TRUE (errors.isEmpty()) << errors;
    }
}

TEST_F (StandardLedScreens, AFlatScreenCastsARectangularLightOverItsSurface)
{
    Shown<vimor::PlanarLedScreen> s ("PlanarLedScreen", { 200, 100 });
    s->size.setSize (2.0, 1.0);
    const glm::mat4 world = glm::translate (glm::mat4 (1.0f), { 1.0f, 2.0f, 3.0f });
    s->worldMatrix.setMatrix (world);
    auto* falloff = new ledtest::TestFalloff();
    s->attenuation.set (falloff, false);
    layer3dtest::Held<vimor::UniformTexture> white ("UniformTexture");
    auto* texture = white.get();

    auto* light = dynamic_cast<ledtest::RectangularLightShader*> (s->getLightShader (texture));
    ASSERT_NE (light, nullptr);
    // The constructor takes columns: the light's X stays X, its Y becomes the screen's Z and its Z
    // becomes Y. The last column moves the origin by half the 2 m × 1 m size, so the light's
    // rectangle is centred on the screen.
    const glm::mat4 m (glm::vec4 (1, 0, 0, 0), glm::vec4 (0, 0, 1, 0), glm::vec4 (0, 1, 0, 0), glm::vec4 (-1, 0, -0.5f, 1));
    EXPECT_LE (layer3dtest::maxDifference (light->lightWorldMatrix.getMatrix(), world * m), 1e-6f);
    EXPECT_LE (layer3dtest::maxDifference (light->inverseLightWorldMatrix.getMatrix(), glm::inverse (world * m)), 1e-6f);
    // The light's (1, 1) corner lands on the screen's corner of positive X and Z.
    const glm::vec4 corner = light->lightWorldMatrix.getMatrix() * glm::vec4 (2, 1, 0, 1);
    // The point (2, 1, 0) maps to (1, 0, 0.5) on the screen, and the world translation (1, 2, 3)
    // takes it to (2, 2, 3.5).
    EXPECT_NEAR (corner.x, 2.0f, 1e-6f);
    EXPECT_NEAR (corner.y, 2.0f, 1e-6f);
    EXPECT_NEAR (corner.z, 3.5f, 1e-6f);
    EXPECT_EQ (light->shadowParameters.intensity.getValue(), 1.0);
    EXPECT_EQ (light->attenuation.get(), falloff);
    EXPECT_EQ (light->influenceRadius.getValue(), 7.5);
    EXPECT_EQ (light->horizontalViewingAngle.getVector(), glm::vec2 (0.0f, (float) (3.14159265358979323846 / 6.0)));
    EXPECT_EQ (light->verticalViewingAngle.getVector(), glm::vec2 (0.0f, (float) (3.14159265358979323846 / 6.0)));
    EXPECT_EQ (light->size.getVector(), glm::vec2 (2.0f, 1.0f));
    EXPECT_EQ (light->texture.get(), texture);
    EXPECT_EQ (light->side.getValue(), 0);
    EXPECT_EQ (light->areaNumSamples.getValue(), 5);

    // The expected noise rises by 0.01 for each step of complexity above 1 and stops at 0.1: 6
    // gives 0.05, 11 gives 0.1 and 20 still gives 0.1.
    const std::pair<int, double> noise[] = { { 1, 0.0 }, { 6, 0.05 }, { 20, 0.1 }, { 11, 0.1 } };
    for (auto [complexity, expected] : noise)
    {
        s->lightComplexity.setValue (complexity);
        // The screen must refill and return the same shader object rather than make a new one for
        // each call, so a pointer obtained earlier sees the new values.
        ASSERT_EQ (s->getLightShader (texture), light);
        EXPECT_NEAR (light->areaNoise.getValue(), expected, 1e-12) << complexity;
        EXPECT_EQ (light->areaNumSamples.getValue(), complexity);
    }

    // The shader made above still exists, but without an attenuation the screen must stop handing
    // it out.
    s->attenuation.set (nullptr, true);
    EXPECT_EQ (s->getLightShader (texture), nullptr) << "no attenuation, no light";
}

TEST_F (StandardLedScreens, AReadableSceneFileIsOfferedAsASurfaceScreenThatKeepsItsFileWhenSaved)
{
    const auto folder = juce::File::createTempFile ("led-obj");
    ASSERT_TRUE (folder.createDirectory());
    const auto objPath = folder.getChildFile ("wall.obj");
    ASSERT_TRUE (objPath.replaceWithText ("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    vimortest::Held obj (new vimor::Scene3dFile (objPath));
    // This file is not created on disk and has another extension. It must not be offered the
    // conversion even when secret converters are listed.
    vimortest::Held unsupported (new vimor::Scene3dFile (folder.getChildFile ("wall.3ds")));
    // Left empty: it serves to name the wanted target type in the registry queries.
    qel::OwnedPointer<vimor::SurfaceLedScreen> request;
    auto& registry = qel::ObjectConverters::getInstance();
    const juce::String name ("Reference Scene/Mesh 3D as surface led screen");
    EXPECT_TRUE (registry.getConverterNames (*obj.object, request.getClass(), false).contains (name));
    EXPECT_FALSE (registry.getConverterNames (*unsupported.object, request.getClass(), true).contains (name));

    auto* found = registry.findConverterByName (*obj.object, request.getClass(), name);
    ASSERT_NE (found, nullptr);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    qel::OwnedPointer<vimor::SurfaceLedScreen> target;
    ASSERT_TRUE (found->convert (context, *obj.object, target)) << errors;
    auto* screen = target.get();
    ASSERT_NE (screen, nullptr);
    auto* generator = dynamic_cast<setupTestSupport::File3dNodeGenerator*> (screen->geometry.get());
    ASSERT_NE (generator, nullptr);
    EXPECT_EQ (screen->getGeometryGenerator(), generator);
    // The generator must refer to the very file object that was converted, not to a second one
    // loaded from the same path.
    EXPECT_EQ (generator->file.resolveFile (false).get(), obj.object);
    EXPECT_EQ (screen->transparency.getValue(), 0.0);

    // Saved and loaded again, the screen keeps its file generator as its geometry (a file outside
    // any data service has no path to keep here).
    const auto saved = qel::toText (*qel::saveObjectToState (*screen, false));
    auto state = qel::State::parse (context, saved, "led");
    vimortest::Held reloaded (qel::createObjectFromState (context, state, 1, nullptr));
    auto* copy = dynamic_cast<vimor::SurfaceLedScreen*> (reloaded.object);
    ASSERT_NE (copy, nullptr) << errors;
    // Only the kind of generator and its place as the screen's geometry are compared, since the
    // path itself is not kept.
    auto* copied = dynamic_cast<setupTestSupport::File3dNodeGenerator*> (copy->geometry.get());
    ASSERT_NE (copied, nullptr) << saved;
    EXPECT_EQ (copy->getGeometryGenerator(), copied);
    folder.deleteRecursively();
}
} // namespace standardLedScreensTest
