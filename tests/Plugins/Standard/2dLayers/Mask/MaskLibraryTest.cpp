// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The mask library's registration and the mask kinds' CPU side: shared variables, older states,
// hit tests, the polygon's buffer, version and validity, and the mask-to-modifier conversion.
#include "../Modifier/ModifierTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Plugins/Standard/2dLayers/Mask/ColorSelectors.h"
#include "Plugins/Standard/2dLayers/Mask/DepthMask.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Plugins/Standard/2dLayers/Mask/GeometricMasks.h"
#include "Plugins/Standard/2dLayers/Mask/GradientMask.h"
#include "Plugins/Standard/2dLayers/Mask/ShapeMask.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeGenerator.h"
#include "Plugins/Standard/2dLayers/Mask/LayerMask.h"
#include "Plugins/Standard/2dLayers/Mask/NoiseMask.h"
#include "Plugins/Standard/2dLayers/Mask/PolygonalMask.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/UtilityLayerModifiers.h"
#include "Support/RegistrySweep.h"

namespace maskLibraryTest
{
using namespace modifierTestSupport;
using MaskLibrary = ModifierSuite;

/** A state parsed from text and loaded into a new object under parent. */
vimortest::Held loadObject (const juce::String& text, qel::Object* parent, juce::String& errors)
{
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, text, "test");
    EXPECT_NE (state, nullptr) << errors;
    // A failed parse records a test failure but does not end the function. The null state is
    // therefore kept away from the loader and an empty holder is returned, which the callers'
    // ASSERT_NE on their cast then stops at.
    return vimortest::Held (state != nullptr ? qel::createObjectFromState (context, state, 1, parent) : nullptr);
}

/** A ray from the canvas point (x, y) along z. */
vimor::Ray3d rayAt (float x, float y)
{
    // Both vectors share x and y and differ in z alone, from 1 to 0, so a mask lying in the plane
    // z = 0 is met exactly at (x, y). The polygon's hit test relies on this when it expects (0.5,
    // 0.8, 0).
    return { glm::vec3 (x, y, 1.0f), glm::vec3 (x, y, 0.0f) };
}

TEST_F (MaskLibrary, HoldsTheMaskKindsInTheTablesOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Mask");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    // The comparison covers order as well as names: adding, removing or moving a class in the
    // library fails here until the list follows.
    EXPECT_EQ (names, juce::StringArray ({ "MaskTexture", "PlacementMaskTexture", "PlacementMask", "LinearMaskTexture", "LinearMask", "RadialMaskTexture",
                                           "RadialMask", "NoiseMaskTexture", "NoiseMask", "TextureChannel", "TextureChannelCoefficients",
                                           "ChannelColorSelector", "KeyColorSelector", "ColorMaskTexture", "ColorMask", "DepthMaskTexture", "DepthMask",
                                           "FunctionMaskTexture", "FunctionMask", "LayerMaskTexture", "LayerMask", "GroupMaskTexture", "GroupMask",
                                           "PolygonalMaskTexture", "PolygonalMask", "GradientMaskTexture", "GradientMask", "Gradient2dToMask",
                                           "Gradient2dToLayerModifier", "ShapeMaskFeatherParameters", "ShapeMaskTexture", "ShapeMask",
                                           "ShapeGeneratorToMask", "ShapeGeneratorToLayerModifier" }));
    for (auto* cls : library->getClasses())
    {
        EXPECT_FALSE (cls->isAbstract()) << cls->getName();
        // The noise texture and the noise mask are at version 1 because their scale changed its
        // unit. Raising a class version without adapting this line fails, and older noise states
        // depend on the difference between 0 and 1.
        EXPECT_EQ (cls->getVersion(), cls->getName().startsWith ("Noise") ? 1 : 0) << cls->getName();
    }
    EXPECT_EQ (qel::classOf<vimor::PolygonalMask>(), qel::findClassByName ("PolygonalMask"));
    // The base texture class can be created by name without a parent, and the holder keeps the new
    // object for the rest of the test.
    vimortest::Held bare (qel::findClassByName ("MaskTexture")->createObject (nullptr));
    EXPECT_NE (bare.object, nullptr);
    // The noise mask shows the texture's variables from function on, after the mask's own.
    auto* noise = qel::findClassByName ("NoiseMask");
    // Counting starts at the first variable the class adds itself, so those inherited from the
    // mask base are left out of the expected list.
    juce::StringArray shown;
    for (int i = noise->getFirstOwnVariable(); i < noise->getNumVariableSignatures(); ++i)
        shown.add (noise->getVariableSignature (i)->name);
    EXPECT_EQ (shown, juce::StringArray ({ "function", "seed", "scale", "offset", "transport", "fractalize", "octaves", "frequencyMultiplier", "absolute" }));
}

TEST_F (MaskLibrary, EveryClassInstantiatesAndSurvivesTextAndBinary)
{
    // The classes come from the library at run time, so a newly registered mask class is swept
    // without an edit here.
    testSupport::sweepClasses (qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Mask")->getClasses());
}

TEST_F (MaskLibrary, SharedVariablesEditTheTextureItself)
{
    Made<vimor::RadialMask> radial ("RadialMask");
    // The addresses are compared, not the values: the mask lists the texture's own variable object
    // under its name. An edit through the mask thus needs no copying into the texture, and the two
    // cannot drift apart.
    EXPECT_EQ (radial->findVariable ("feather"), &radial->texture.feather);
    EXPECT_EQ (radial->texture.ellipse.center.getVector(), glm::vec2 (0.5f, 0.5f));
    juce::String errors;
    // The state names the variables directly on the mask, with no level for the texture. Loading
    // must still reach the nested objects: fillOutside and the ellipse's centre are read back from
    // the texture below.
    auto loaded = loadObject ("'RadialMask {fillOutside = True, ellipse = {center = {x = 0.25, y = 0.5}}}", nullptr, errors);
    auto* mask = dynamic_cast<vimor::RadialMask*> (loaded.object);
    ASSERT_NE (mask, nullptr) << errors;
    EXPECT_TRUE (mask->texture.fillOutside.getValue());
    EXPECT_EQ (mask->texture.ellipse.center.getVector(), glm::vec2 (0.25f, 0.5f));

    Made<vimor::PlacementMask> placement ("PlacementMask");
    EXPECT_EQ (placement->findVariable ("dithering"), &placement->texture.dithering);
    EXPECT_EQ (placement->texture.gamma.getValue(), 1.0);
}

TEST_F (MaskLibrary, OlderLinearAndNoiseStatesLoadInTheCurrentForm)
{
    juce::String errors;
    auto linear = loadObject ("'LinearMask {begin = {x = 0.1, y = 0.2}, end = {x = 0.3, y = 0.4}}", nullptr, errors);
    auto* mask = dynamic_cast<vimor::LinearMask*> (linear.object);
    ASSERT_NE (mask, nullptr) << errors;
    // The older state had both points directly on the mask; they now live in a segment object, and
    // loading has to move them there unchanged.
    EXPECT_EQ (mask->segment.begin.getVector(), glm::vec2 (0.1f, 0.2f));
    EXPECT_EQ (mask->segment.end.getVector(), glm::vec2 (0.3f, 0.4f));

    // Version 0 held the scale relative to half the canvas: on 1920 × 1080, 0.2 × 0.1 is 192 × 54
    // pixels, and no scale at all the old default of 5 %.
    Made<vimor::LinearMask> host ("LinearMask");
    // The host serves as parent only to provide a canvas size. Relative scales cannot be turned
    // into pixels without one, so its resolution has to be set before the loads below.
    host->resolution.setSize (1920, 1080, false);
    struct Row
    {
        const char* text;
        double width, height;
    };
    // First row: 0.2 × 1920 / 2 = 192 and 0.1 × 1080 / 2 = 54. Second row: with no scale given, 5
    // % of the full canvas is 0.05 × 1920 = 96 and 0.05 × 1080 = 54, not the default of the
    // current version.
    for (const auto& row : { Row { "'NoiseMask {scale = {width = 0.2, height = 0.1, linked = False}}", 192.0, 54.0 }, Row { "'NoiseMask {octaves = 2}", 96.0, 54.0 } })
    {
        auto noise = loadObject (row.text, host.object, errors);
        auto* loaded = dynamic_cast<vimor::NoiseMask*> (noise.object);
        ASSERT_NE (loaded, nullptr) << errors;
        EXPECT_NEAR (loaded->texture.scale.getWidth(), row.width, 1e-9) << row.text;
        EXPECT_NEAR (loaded->texture.scale.getHeight(), row.height, 1e-9) << row.text;
        // The host outlives the loop, while the loaded mask's holder ends with this iteration, so
        // the link between them is cut first.
        loaded->setParent (nullptr);
    }
    Made<vimor::NoiseMask> fresh ("NoiseMask");
    // The link between the two sides is switched off before the size is set, since the width and
    // the height differ here.
    fresh->texture.scale.linked.setValue (false);
    fresh->texture.scale.setSize (30.0, 20.0);
    qel::ToStringExecutionContext context (&errors);
    // A state saved from a current object must pass through unconverted, even under a parent with
    // a canvas size. If the older conversion ran on it, the width of 30 would come back as 30 ×
    // 1920 / 2 = 28800.
    vimortest::Held current (qel::createObjectFromState (context, qel::saveObjectToState (*fresh.object, false), 1, host.object));
    auto* loaded = dynamic_cast<vimor::NoiseMask*> (current.object);
    ASSERT_NE (loaded, nullptr) << errors;
    EXPECT_EQ (loaded->texture.scale.getWidth(), 30.0) << "version 1 is in pixels";
    loaded->setParent (nullptr);
}

TEST_F (MaskLibrary, HitTestsFollowTheShapes)
{
    Made<vimor::RadialMask> radial ("RadialMask");
    radial->resolution.setSize (100, 100, false);
    // The size is the full width and height of the ellipse, in pixels. Around the centre at 0.5, x
    // = 0.75 lies 0.25 × 100 = 25 pixels out, which is exactly the half width, while x = 0.8 lies
    // 30 pixels out and misses.
    radial->texture.ellipse.size.setSize (50.0, 50.0);
    glm::vec3 hit;
    EXPECT_TRUE (radial->hitTestRay (rayAt (0.75f, 0.5f), hit)) << "the border is included";
    // The hit is given in units of the ellipse's half size, not in canvas coordinates: 25 / 25 = 1
    // on the border.
    EXPECT_NEAR (hit.x, 1.0f, 1e-5f);
    EXPECT_FALSE (radial->hitTestRay (rayAt (0.8f, 0.5f), hit));

    Made<vimor::PlacementMask> placement ("PlacementMask");
    // Without a placement object the mask covers the whole canvas from 0 to 1, so the corner (0,
    // 1) is hit and x = 1.01 is not. It still reports a bounding box.
    placement->placement.set (nullptr, true);
    EXPECT_TRUE (placement->hitTestRay (rayAt (0.0f, 1.0f), hit)) << "borders included";
    EXPECT_FALSE (placement->hitTestRay (rayAt (1.01f, 0.5f), hit));
    EXPECT_TRUE (placement->hasBoundingBox());

    // A concave polygon: a notch cut into the top of a square.
    //   (0,0)---(0.4,0)   (0.6,0)---(1,0)
    //     |         \     /           |
    //     |          (0.5,0.5)        |
    //   (0,1)-----------------------(1,1)
    Made<vimor::PolygonalMask> polygon ("PolygonalMask");
    EXPECT_FALSE (polygon->hitTestRay (rayAt (0.5f, 0.5f), hit)) << "no points, no hit";
    const std::vector<glm::vec2> notch { { 0.0f, 0.0f }, { 0.4f, 0.0f }, { 0.5f, 0.5f }, { 0.6f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f }, { 0.0f, 1.0f } };
    for (auto p : notch)
        polygon->points.append (new vimor::Canvas2dPosition (p), true);
    // At y = 0.2 the notch runs from x = 0.44 to x = 0.56, so x = 0.5 is outside although the
    // points' bounding box and convex hull both contain it. A test against either of those would
    // fail here.
    EXPECT_FALSE (polygon->hitTestRay (rayAt (0.5f, 0.2f), hit)) << "in the notch";
    EXPECT_TRUE (polygon->hitTestRay (rayAt (0.2f, 0.2f), hit));
    EXPECT_TRUE (polygon->hitTestRay (rayAt (0.5f, 0.8f), hit));
    // Unlike the ellipse masks, the polygon returns the hit in canvas coordinates.
    EXPECT_EQ (hit, glm::vec3 (0.5f, 0.8f, 0.0f));
    EXPECT_FALSE (polygon->hitTestRay (rayAt (1.2f, 0.5f), hit));
}

TEST_F (MaskLibrary, APolygonUploadsItsPointsOnlyWhenOneMoved)
{
    Made<vimor::LinearMask> host ("LinearMask");
    host->resolution.setSize (1000, 500, false);
    Made<vimor::PolygonalMask> polygon ("PolygonalMask");
    // The polygon takes its canvas size from the parent. The points are stored relative to the
    // canvas, and this size turns them into the pixels expected in the buffer.
    polygon->setParent (host.object);
    for (auto p : { glm::vec2 (0.1f, 0.1f), glm::vec2 (0.9f, 0.1f), glm::vec2 (0.5f, 0.9f) })
        polygon->points.append (new vimor::Canvas2dPosition (p), true);
    vimor::UniformTexture input;
    polygon->getMaskTexture ({ &input, nullptr, nullptr });
    // The reference is taken once and stays in use across the later calls, so the change counts
    // compared below belong to the same buffer.
    auto& buffer = polygon->texture.points;
    ASSERT_EQ (buffer.getNumElements(), 3u);
    // The third point (0.5, 0.9) becomes 0.5 × 1000 = 500 and 0.9 × 500 = 450.
    EXPECT_EQ (buffer.getElements()[2], glm::vec2 (500.0f, 450.0f)) << "in pixels of the canvas";
    EXPECT_DOUBLE_EQ (polygon->texture.getLookupCost(), 3.9);
    // Count and version are taken after the first upload, so the checks below measure what later
    // calls add and do not depend on how many changes the first one needed.
    const auto uploads = buffer.getNumChanges();
    const auto version = polygon->computeContentVersion();

    auto* second = polygon->points.getElement (1);
    // The point is written again with the value it already has. Neither the buffer nor the content
    // version may react, so a repeated write costs no upload.
    static_cast<vimor::Canvas2dPosition*> (second)->setVector ({ 0.9f, 0.1f });
    polygon->getMaskTexture ({ &input, nullptr, nullptr });
    EXPECT_EQ (buffer.getNumChanges(), uploads) << "the same position";
    EXPECT_EQ (polygon->computeContentVersion(), version);

    // Both coordinates change, yet the buffer may report one change in total, not one per
    // coordinate or per point. The new position is 0.8 × 1000 = 800 and 0.2 × 500 = 100.
    static_cast<vimor::Canvas2dPosition*> (second)->setVector ({ 0.8f, 0.2f });
    polygon->getMaskTexture ({ &input, nullptr, nullptr });
    EXPECT_EQ (buffer.getNumChanges(), uploads + 1) << "one notification for the moved point";
    EXPECT_NE (polygon->computeContentVersion(), version);
    EXPECT_EQ (buffer.getElements()[1], glm::vec2 (800.0f, 100.0f));
    polygon->setParent (nullptr);
}

TEST_F (MaskLibrary, APolygonWarnsAboutMissingPointsAnOpenPathAndANormalizedFeather)
{
    Made<vimor::PolygonalMask> polygon ("PolygonalMask");
    // Each call starts with a new status, so a message from an earlier check cannot show up in a
    // later one.
    const auto check = [&] {
        qel::SuccessStatus status;
        polygon->checkValidity (status);
        return status.getMessage();
    };
    EXPECT_EQ (check(), "No points: select \"edit on\" and create with ctrl+click");
    for (auto p : { glm::vec2 (0.1f, 0.1f), glm::vec2 (0.9f, 0.1f), glm::vec2 (0.5f, 0.9f) })
        polygon->points.append (new vimor::Canvas2dPosition (p), true);
    EXPECT_EQ (check(), "Path is not closed");
    // The path is still open at this point, yet the feather message is the one reported, so it
    // takes precedence over the open path. It arises because this polygon has no parent and
    // therefore no canvas size to relate a feather to.
    polygon->feather.setValue (2.0);
    EXPECT_EQ (check(), "Resolution of area is null: feather is normalized");
    polygon->feather.setValue (0.0);
    // With the feather back at zero the missing canvas size no longer matters, and closing the
    // path removes the other complaint, which leaves an empty message.
    polygon->closed.setValue (true);
    EXPECT_EQ (check(), "");

    // An older "path" grouped the polygon's variables; a plain value there fails.
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    Made<vimor::PolygonalMask> fromPath ("PolygonalMask");
    // The state is loaded into the existing polygon, not into a new object, and the lambda passes
    // on whether that succeeded. A failed parse gives false without attempting the load.
    const auto load = [&] (const char* text) {
        auto state = qel::State::parse (context, text, "test");
        EXPECT_NE (state, nullptr) << errors;
        return state != nullptr && qel::loadObjectFromState (*fromPath, context, state, 0);
    };
    // The group has no counterpart in the polygon any more: its points and its closed flag must
    // land directly on the object.
    EXPECT_TRUE (load ("{path = {points = {=> 'Canvas2dPosition {x = 0.1, y = 0.2}, => 'Canvas2dPosition {x = 0.3, y = 0.4}, "
                       "=> 'Canvas2dPosition {x = 0.5, y = 0.6}}, closed = True}}"))
        << errors;
    EXPECT_EQ (fromPath->points.size(), 3);
    EXPECT_TRUE (fromPath->closed.getValue());
    EXPECT_FALSE (load ("{path = 3}"));
}

TEST_F (MaskLibrary, AMaskBecomesAMaskModifierCarryingACopy)
{
    auto* converter = dynamic_cast<vimor::MaskToLayerModifier*> (qel::findClassByName ("MaskToLayerModifier")->createObject (nullptr));
    ASSERT_NE (converter, nullptr);
    vimortest::Held heldConverter (converter);
    qel::ObjectOwnedPointer source (nullptr), target (nullptr);
    auto* mask = qel::findClassByName ("RadialMask")->createObject (nullptr);
    // The flag sits in the nested texture, so a copy that stopped at the mask's own level would
    // lose it.
    static_cast<vimor::RadialMask*> (mask)->texture.fillOutside.setValue (true);
    source.set (mask, true);
    qel::ExecutionContext context;
    ASSERT_TRUE (converter->canConvertTyped (source));
    ASSERT_TRUE (converter->convertTyped (context, source, target));
    auto* modifier = dynamic_cast<vimor::MaskLayerModifier*> (target.get());
    ASSERT_NE (modifier, nullptr);
    ASSERT_EQ (modifier->masks.size(), 1);
    auto* copy = dynamic_cast<vimor::RadialMask*> (modifier->masks.getElement (0));
    ASSERT_NE (copy, nullptr);
    // The source mask stays where it is and the modifier gets a separate object. The gradient and
    // shape generator converters tested further down behave differently: they move their element.
    EXPECT_NE (copy, mask);
    EXPECT_TRUE (copy->texture.fillOutside.getValue()) << "the texture's objects are copied with the mask";
    source.set (nullptr, true);
    target.set (nullptr, true);
}

TEST_F (MaskLibrary, TextureChannelsFillTheChannelSelectorsLockedCoefficients)
{
    auto* channels = qel::findClassByName ("TextureChannel");
    ASSERT_NE (channels, nullptr);
    EXPECT_EQ (channels->getFriendlyName(), "Texture channel Selector");
    // Row i belongs to enumeration value i, and the loop uses i both as the value to set and as
    // the index of the name, so the rows must keep the enumeration's order. The weights stand for
    // red, green, blue and alpha. The custom channel has no row because it brings no weights of
    // its own.
    const std::vector<std::pair<const char*, std::array<double, 4>>> table { { "gray", { 0.2989, 0.587, 0.114, 0.0 } },
                                                                             { "luminance", { 0.2126, 0.7152, 0.0724, 0.0 } },
                                                                             { "red", { 1.0, 0.0, 0.0, 0.0 } },
                                                                             { "green", { 0.0, 1.0, 0.0, 0.0 } },
                                                                             { "blue", { 0.0, 0.0, 1.0, 0.0 } },
                                                                             { "alpha", { 0.0, 0.0, 0.0, 1.0 } } };
    Made<vimor::ChannelColorSelector> selector ("ChannelColorSelector");
    EXPECT_EQ (selector->channel.getValue(), (int) vimor::TextureChannel::luminance);
    qel::IgnoreVariableDependenciesDeclarator ignore;
    // The weights are read through the selector's conversion to a four-part vector, which checks
    // that conversion along with the numbers.
    const auto coefficients = [&] {
        graphics::Vector4d v;
        EXPECT_TRUE (selector->coefficients.canConvertTo (v));
        selector->coefficients.convertTo (v);
        const auto c = v.getVector();
        return std::array<double, 4> { c.x, c.y, c.z, c.w };
    };
    for (int i = 0; i < (int) table.size(); ++i)
    {
        EXPECT_EQ (static_cast<qel::EnumerationClass*> (channels)->getElementName (i), table[(size_t) i].first);
        selector->channel.setValue (i);
        const auto c = coefficients();
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR (c[k], table[(size_t) i].second[k], 1e-6) << table[(size_t) i].first << " " << k;
        EXPECT_FALSE (selector->isVariableEditable (&selector->coefficients, ignore)) << table[(size_t) i].first;
    }
    // Luminance is chosen first so that custom has known weights to keep: the green weight must
    // still be 0.7152 after the switch. The switch itself only unlocks the coefficients.
    selector->channel.setValue (vimor::TextureChannel::luminance);
    selector->channel.setValue (vimor::TextureChannel::custom);
    EXPECT_TRUE (selector->isVariableEditable (&selector->coefficients, ignore)) << "unlocked";
    EXPECT_NEAR (coefficients()[1], 0.7152, 1e-6) << "custom keeps the last weights";
    // A weight edited by hand lasts until a named channel is chosen: picking red replaces all four
    // values, including the 0.5 set here.
    selector->coefficients.green.setValue (0.5);
    selector->channel.setValue (vimor::TextureChannel::red);
    EXPECT_EQ (coefficients(), (std::array<double, 4> { 1.0, 0.0, 0.0, 0.0 })) << "overwritten";
    EXPECT_TRUE (selector->recordsChangesAsWhole());
}

TEST_F (MaskLibrary, DepthAndLayerMasksLoadTheirOlderVariables)
{
    juce::String errors;
    // The older switch for a custom depth map has no map beside it in this state. It must be
    // accepted without an error message, while includeBackground still reaches the texture.
    auto depth = loadObject ("'DepthMask {useCustomDepthMap = True, includeBackground = False}", nullptr, errors);
    auto* depthMask = dynamic_cast<vimor::DepthMask*> (depth.object);
    ASSERT_NE (depthMask, nullptr) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_FALSE (depthMask->texture.includeBackground.getValue()) << "the texture's own object";
    EXPECT_EQ (depthMask->findVariable ("distanceInterval"), &depthMask->texture.distanceInterval);
    EXPECT_EQ (depthMask->texture.distanceInterval.getEnd(), 10.0);

    // "customDepthMap" is the depth map's generator.
    Made<vimor::Compo> generator ("Compo");
    qel::ToStringExecutionContext context (&errors);
    auto custom = qel::State::parse (context, "'DepthMask {useCustomDepthMap = True, customDepthMap = void}", "test");
    ASSERT_NE (custom, nullptr) << errors;
    // Text cannot name a live object, so the state is parsed with void as a placeholder, which is
    // then replaced by a native pointer to the generator. Parsing has to come first, because the
    // variable's index is looked up in the parsed state.
    custom->setVariableValue (custom->getVariableIndex ("customDepthMap"), std::make_shared<qel::State> (qel::State::nativePointer (generator.object)));
    vimortest::Held withMap (qel::createObjectFromState (context, custom, 1, nullptr));
    auto* customMask = dynamic_cast<vimor::DepthMask*> (withMap.object);
    ASSERT_NE (customMask, nullptr) << errors;
    // The mask must refer to the very object given, not to a copy of it.
    EXPECT_EQ (customMask->depthMap.get(), generator.object);
    // The composition belongs to its own holder, so the mask lets go of it before either is
    // released.
    customMask->depthMap.set (nullptr, true);

    auto layer = loadObject ("'LayerMask {level = 0.5, channel = \"red\"}", nullptr, errors);
    auto* layerMask = dynamic_cast<vimor::LayerMask*> (layer.object);
    ASSERT_NE (layerMask, nullptr) << errors;
    auto* channel = dynamic_cast<vimor::ChannelColorSelector*> (layerMask->colorSelector.get());
    ASSERT_NE (channel, nullptr);
    EXPECT_EQ (channel->channel.getValue(), (int) vimor::TextureChannel::red) << "the level is dropped, the channel kept";
    // ColorKeyMask is not among the classes the library registers, as the first test lists them.
    // The nested state therefore has to be translated into a selector, with its tolerance carried
    // over.
    auto keyed = loadObject ("'LayerMask {mask = => 'ColorKeyMask {tolerance = 0.3}}", nullptr, errors);
    auto* keyedMask = dynamic_cast<vimor::LayerMask*> (keyed.object);
    ASSERT_NE (keyedMask, nullptr) << errors;
    auto* key = dynamic_cast<vimor::KeyColorSelector*> (keyedMask->colorSelector.get());
    ASSERT_NE (key, nullptr) << "an old colour-key mask becomes a key selector";
    EXPECT_DOUBLE_EQ (key->tolerance.getValue(), 0.3);
}

TEST_F (MaskLibrary, ADepthMaskWithoutDepthOrWithItsOwnCompositionSaysSo)
{
    Made<vimor::DepthMask> mask ("DepthMask");
    vimor::UniformTexture input;
    // Neither the input nor the mask offers depth: the input is a uniform texture and no depth map
    // is set. The result is a null texture, which callers have to expect.
    EXPECT_EQ (mask->getMaskTexture ({ &input, nullptr, nullptr }), nullptr) << "no depth anywhere";
    qel::SuccessStatus missing;
    EXPECT_FALSE (mask->checkValidity (missing));
    EXPECT_EQ (missing.getMessage(), "No depth information in < Current > layer, select 'Depth Map' parameter");

    Made<vimor::Compo> compo ("Compo");
    mask->setParent (compo.object);
    // The composition is now both the mask's parent and its depth source. The parent cannot be
    // finished while its own mask is being evaluated, so the depth comes from the frame before,
    // and the check reports this as not valid.
    mask->depthMap.set (compo.object, true);
    qel::SuccessStatus parent;
    EXPECT_FALSE (mask->checkValidity (parent));
    EXPECT_EQ (parent.getMessage(), "Using parent depth map => one frame delay");
    // The sample count set on the composition's rasterizer must come back through the mask.
    compo->getRasterizer().quality.multiSampling.setValue (4);
    EXPECT_EQ (mask->getMultiSampling(), 4);
    mask->depthMap.set (nullptr, true);
    mask->setParent (nullptr);
}

//==============================================================================
TEST_F (MaskLibrary, GradientAndShapeMasksNameThemselvesAfterWhatTheyHold)
{
    Made<vimor::GradientMask> gradient ("GradientMask");
    auto* circular = gradient->getGradient();
    ASSERT_NE (circular, nullptr);
    EXPECT_EQ (circular->getClassName(), "Circular2dGradient");
    EXPECT_EQ (gradient->findVariable ("smoothness"), &gradient->texture.smoothness) << "the texture's own objects";
    EXPECT_EQ (gradient->getDefaultLabel(), circular->getFriendlyName() + " Gradient Mask");
    EXPECT_EQ (gradient->getMainSubElement(), circular);
    // The gradient is held by the texture, and removing it must leave a usable label without the
    // gradient's name. Everything that needs the old gradient pointer is checked before this line.
    gradient->texture.type.set (nullptr, true);
    EXPECT_EQ (gradient->getDefaultLabel(), "Gradient Mask");

    Made<vimor::ShapeMask> shape ("ShapeMask");
    auto* circle = shape->getGenerator();
    ASSERT_NE (circle, nullptr);
    EXPECT_EQ (circle->getClassName(), "CircleShapeGenerator");
    EXPECT_EQ (shape->findVariable ("feather"), &shape->texture.feather);
    EXPECT_EQ (shape->getDefaultLabel(), circle->getFriendlyName() + " Mask");
    // The generator is held by the mask itself, whereas the gradient mask keeps its gradient in
    // the texture. The label again falls back to the plain name.
    shape->shape.set (nullptr, true);
    EXPECT_EQ (shape->getDefaultLabel(), "Shape Mask");
}

TEST_F (MaskLibrary, AGradientMaskHitsInsideAndOnItsEllipse)
{
    Made<vimor::GradientMask> mask ("GradientMask");
    mask->resolution.setSize (64, 64, false);
    // Half the size is 16 pixels. From the centre, x = 0.75 is 0.25 × 64 = 16 pixels away, giving
    // 16 / 16 = 1 on the border. y = 0.3 gives 12.8 / 16 = 0.8, inside, and x = 0.76 gives 16.64 /
    // 16 = 1.04, outside.
    mask->texture.position.size.setSize (32.0, 32.0);
    glm::vec3 hit;
    EXPECT_TRUE (mask->hitTestRay (rayAt (0.75f, 0.5f), hit)) << "the border is included";
    EXPECT_EQ (hit, glm::vec3 (1.0f, 0.0f, 0.0f));
    EXPECT_TRUE (mask->hitTestRay (rayAt (0.5f, 0.3f), hit));
    EXPECT_FALSE (mask->hitTestRay (rayAt (0.76f, 0.5f), hit));
    // With no size there is no half width to measure against, so even the exact centre must count
    // as a miss.
    mask->texture.position.size.setSize (0.0, 0.0);
    EXPECT_FALSE (mask->hitTestRay (rayAt (0.5f, 0.5f), hit)) << "an ellipse of no size";
}

TEST_F (MaskLibrary, AnOlderPerSideFeatherLoadsItsLastSideAsTheWidth)
{
    juce::String errors;
    // The sides no longer exist separately. Of top = 4 and bottom = 6, the one that comes last
    // sets the single width, hence 6, and the old link flag is accepted without a message.
    auto loaded = loadObject ("'ShapeMaskFeatherParameters {top = 4.0, bottom = 6.0, link = True, exponent = 3.0}", nullptr, errors);
    auto* feather = dynamic_cast<vimor::ShapeMaskFeatherParameters*> (loaded.object);
    ASSERT_NE (feather, nullptr) << errors;
    EXPECT_EQ (feather->width.getValue(), 6.0);
    EXPECT_EQ (feather->exponent.getValue(), 3.0);
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (MaskLibrary, AShapeGeneratorWithoutShapesGivesNoTexture)
{
    Made<vimor::ShapeMask> mask ("ShapeMask");
    TestCanvas canvas (64.0f, 32.0f);
    vimor::UniformTexture input;
    // The mask returns its own texture, having filled in the canvas size and the generated shape
    // on the way; the two checks below read these results, so they depend on this call.
    EXPECT_EQ (mask->getMaskTexture ({ &input, nullptr, &canvas }), &mask->texture);
    EXPECT_EQ (mask->texture.maskResolution.getVector(), glm::vec2 (64.0f, 32.0f));
    EXPECT_NE (mask->texture.shape.get(), nullptr);
    // A generator is present here but has nothing to draw. That must give null just as having no
    // generator does, so the presence of a generator does not guarantee a texture.
    mask->shape.set (qel::findClassByName ("GroupShapeGenerator")->createObject (nullptr), true);
    EXPECT_EQ (mask->getMaskTexture ({ &input, nullptr, &canvas }), nullptr) << "an empty group";
    mask->shape.set (nullptr, true);
    EXPECT_EQ (mask->getMaskTexture ({ &input, nullptr, &canvas }), nullptr);
}

TEST_F (MaskLibrary, GradientsAndShapeGeneratorsMoveIntoNewMasksAndMaskModifiers)
{
    struct Case
    {
        const char* sourceClass;
        const char* converter;
        bool toModifier;
        bool keepsLabel;
    };
    for (const auto& c : { Case { "Box2dGradient", "Gradient2dToMask", false, false }, Case { "Box2dGradient", "Gradient2dToLayerModifier", true, false },
                           Case { "CircleShapeGenerator", "ShapeGeneratorToMask", false, true },
                           Case { "CircleShapeGenerator", "ShapeGeneratorToLayerModifier", true, false } })
    {
        auto* element = dynamic_cast<vimor::Element*> (qel::findClassByName (c.sourceClass)->createObject (nullptr));
        ASSERT_NE (element, nullptr) << c.sourceClass;
        // The label marks the source element, so the end of the loop can tell whether it was
        // passed on to the new mask. Among these converters only ShapeGeneratorToMask does so.
        element->label.setValue ("Mine");
        qel::ObjectOwnedPointer source, target;
        source.set (element, false);
        // The registered converter is used here, so the test also fails if a converter class
        // exists but is missing from the registry.
        auto* converter = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName (c.converter));
        ASSERT_NE (converter, nullptr) << c.converter;
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        ASSERT_TRUE (converter->convert (context, source, target)) << c.converter << errors;
        EXPECT_EQ (source.get(), nullptr) << c.converter << ": moved, not copied";
        // For the modifier cases this cast gives null, and the mask is then taken from the
        // modifier's list, which must hold exactly one. The checks after the branch are the same
        // for both kinds of target.
        auto* mask = dynamic_cast<vimor::Mask*> (target.get());
        if (c.toModifier)
        {
            auto* modifier = dynamic_cast<vimor::MaskLayerModifier*> (target.get());
            ASSERT_NE (modifier, nullptr) << c.converter;
            ASSERT_EQ (modifier->masks.size(), 1) << c.converter;
            mask = dynamic_cast<vimor::Mask*> (modifier->masks.getElement (0));
        }
        ASSERT_NE (mask, nullptr) << c.converter;
        // Comparing pointers proves the move: the new mask holds the very element that was in the
        // source, not an equal one.
        EXPECT_EQ (mask->getMainSubElement(), element) << c.converter;
        EXPECT_EQ (mask->label.getValue(), c.keepsLabel ? "Mine" : "") << c.converter;
    }
}

} // namespace maskLibraryTest
