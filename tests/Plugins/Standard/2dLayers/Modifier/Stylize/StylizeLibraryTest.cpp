// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The stylize library's registration, how its hosts show their shaders' values, and the Sobel
// modifier's older blending-mode form.
#include "../ModifierTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/AmbientOcclusionModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/ConvolutionModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/PixelateModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/SeparationModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/SparklesModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/TilesModifiers.h"
#include "Support/RegistrySweep.h"

namespace stylizeLibraryTest
{
using namespace modifierTestSupport;
using StylizeLibrary = ModifierSuite;

// Walks the variable signatures from the class's own first one to the last, so variables inherited
// from base classes are left out. The names keep their signature order, and comparing the result
// with a literal list therefore checks order as well as contents. A class that adds no variables
// gives an empty array.
juce::StringArray shownNames (qel::Class& cls)
{
    juce::StringArray names;
    for (int i = cls.getFirstOwnVariable(); i < cls.getNumVariableSignatures(); ++i)
        names.add (cls.getVariableSignature (i)->name);
    return names;
}

TEST_F (StylizeLibrary, HoldsItsClassesInOrderAndTheEmbossModes)
{
    // The library is looked up by its path in the library tree, and the fatal assertion comes
    // first because the loop below dereferences the pointer.
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Stylize");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
    {
        names.add (cls->getName());
        EXPECT_FALSE (cls->isAbstract()) << cls->getName();
    }
    // Comparing whole arrays makes the order part of the test: a class registered between two
    // others must be entered at the same place here, and a missing or extra class fails too.
    EXPECT_EQ (names, juce::StringArray ({ "AmbientOcclusionTexture", "AmbientOcclusionBlurMergerTexture", "AmbientOcclusionLayerModifier", "SharpenModifiedTexture", "SharpenLayerModifier", "EmbossModeList", "EmbossModifiedTexture", "EmbossLayerModifier",
                                           "SobelModifiedTexture", "SobelLayerModifier", "RGBSeparateAlphaProcessing", "RGBSeparateModifiedTexture",
                                           "RGBSeparateLayerModifier", "ChromaticAberrationModifiedTexture", "ChromaticAberrationLayerModifier",
                                           "TilesModifiedTexture", "TilesLayerModifier", "SparklesGeometryShader", "SparklesFragmentColorShader", "SparklesFinalTexture",
                                           "SparklesLayerModifier", "PixelateMode", "PixelateModifiedTexture", "PixelateLayerModifier" }));
    // The cast gives null both when no class has this name and when the class found is not an
    // enumeration, so one assertion covers both before the elements are read.
    auto* modes = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("EmbossModeList"));
    ASSERT_NE (modes, nullptr);
    // This is fatal because the lines below read elements 0 and 1 by index.
    ASSERT_EQ (modes->getNumElements(), 2);
    EXPECT_EQ (modes->getElementName (0), "emboss");
    EXPECT_EQ (modes->getElementValue (1), 1);
    EXPECT_EQ (modes->getElementName (1), "edgeDetection");
    EXPECT_EQ (qel::findClassByName ("RGBSeparateLayerModifier")->getFriendlyName(), "RGB Separate");
    // The base class is a template class whose name carries the shader class in parentheses, so
    // this also checks which shader the host was declared with.
    EXPECT_EQ (qel::findClassByName ("SobelLayerModifier")->getInitializedBaseClass()->getName(), "ModifiedTextureLayerModifier(SobelModifiedTexture)");
    EXPECT_EQ (qel::findClassByName ("SobelModifiedTexture")->getClassAttribute ("shaderSourceCodeOrigin", nullptr), nullptr) << "a text, not a class";
}

// Each modifier is compared with the full list of values it shows, in order. For Tiles and Sobel
// the test goes further and checks which object or canvas stands behind the values.
TEST_F (StylizeLibrary, HostsShowTheirShadersValuesAndSobelItsOwnBlendingModeLast)
{
    Made<vimor::SharpenLayerModifier> sharpen ("SharpenLayerModifier");
    EXPECT_EQ (shownNames (*sharpen->getClass()), juce::StringArray ({ "size", "sharpenMore" }));
    Made<vimor::EmbossLayerModifier> emboss ("EmbossLayerModifier");
    EXPECT_EQ (shownNames (*emboss->getClass()), juce::StringArray ({ "size", "type" }));
    Made<vimor::RGBSeparateLayerModifier> separate ("RGBSeparateLayerModifier");
    EXPECT_EQ (shownNames (*separate->getClass()), juce::StringArray ({ "wrapModes", "size", "sourceLevel", "hue", "scale", "radius", "redAngle", "greenAngle",
                                                                        "blueAngle", "normalized", "alphaProcessing" }));
    Made<vimor::ChromaticAberrationLayerModifier> aberration ("ChromaticAberrationLayerModifier");
    EXPECT_EQ (shownNames (*aberration->getClass()), juce::StringArray ({ "wrapModes", "center", "iteration", "distortion", "red", "blue" }));
    // findVariable gives the object behind a shown name, so the cast checks the type of the value
    // as well as its presence.
    auto* radius = dynamic_cast<vimor::Size3d*> (separate->findVariable ("radius"));
    ASSERT_NE (radius, nullptr);
    EXPECT_EQ (radius->getVector(), glm::vec3 (5.0f));
    // The green angle starts a third of a turn round: 2π/3 is about 2.094 radians, or 120 degrees.
    // The tolerance allows for rounding in how the default was computed.
    EXPECT_NEAR (static_cast<qel::Real*> (separate->findVariable ("greenAngle"))->getValue(), 2.0 * M_PI / 3.0, 1e-12);
    auto* texture = dynamic_cast<vimor::ChromaticAberrationModifiedTexture*> (aberration->getShader());
    ASSERT_NE (texture, nullptr);
    EXPECT_DOUBLE_EQ (texture->getLookupCost(), 2.0) << "no input";

    Made<vimor::TilesLayerModifier> tiles ("TilesLayerModifier");
    EXPECT_EQ (shownNames (*tiles->getClass()),
               juce::StringArray ({ "pattern", "patternWrapModes", "patternScale", "uniformTiles", "scaleMin", "scaleMax", "neighborhoodOverlap", "angleMin",
                                    "angleMax", "opacityMin", "opacityMax", "colorizeMin", "colorizeMax" }));
    // The pointer is filled when the modifier is created, with no step by the test. The cast to
    // LayerGenerator is needed because the resolution and the canvas comparisons below use that
    // type.
    auto* pattern = dynamic_cast<vimor::LayerGenerator*> (tiles->pattern.get());
    ASSERT_NE (pattern, nullptr);
    EXPECT_EQ (pattern->getClass()->getName(), "RadialGradientLayerGenerator");
    EXPECT_EQ (pattern->getResolution(), glm::vec2 (32.0f, 32.0f));
    auto* tilesShader = dynamic_cast<vimor::TilesModifiedTexture*> (tiles->getShader());
    ASSERT_NE (tilesShader, nullptr);
    // The cell size is measured against the pattern's canvas.
    EXPECT_EQ (tiles->getCanvasOfDescendant (&tilesShader->patternScale), static_cast<vimor::Canvas*> (pattern));
    // The shader itself, and not just its patternScale, gets the pattern as its canvas. Had the
    // host answered with the layer's own canvas, sizes would be measured against the layer instead
    // of the 32 by 32 pattern.
    EXPECT_EQ (tiles->getCanvasOfDescendant (tilesShader), static_cast<vimor::Canvas*> (pattern));
    EXPECT_DOUBLE_EQ (tilesShader->getLookupCost(), 3.0) << "no input";

    Made<vimor::PixelateLayerModifier> pixelate ("PixelateLayerModifier");
    EXPECT_EQ (shownNames (*pixelate->getClass()), juce::StringArray ({ "mode", "value" }));

    Made<vimor::SobelLayerModifier> sobel ("SobelLayerModifier");
    // The first six names come before blendingMode, which is a member of the modifier and not of
    // its shader. A value added to the shader has to show up before that last entry.
    EXPECT_EQ (shownNames (*sobel->getClass()),
               juce::StringArray ({ "size", "threshold", "edgesColor", "colorizeEdgesWithSource", "drawEdgesUnderSource", "sourceLevel", "blendingMode" }));
    auto* shader = dynamic_cast<vimor::SobelModifiedTexture*> (sobel->getShader());
    ASSERT_NE (shader, nullptr);
    // The addresses are compared, not the values: the host shows the very object the shader holds.
    // That is why setting shader->threshold further down changes what is saved with the host.
    EXPECT_EQ (sobel->findVariable ("threshold"), &shader->threshold) << "the shader's own object";
    EXPECT_EQ (sobel->findVariable ("blendingMode"), &sobel->blendingMode);
    EXPECT_DOUBLE_EQ (shader->threshold.getValue(), 0.4);
    EXPECT_EQ (sobel->blendingMode.getValue(), vimor::BlendingMode::normal);

    // Values set through the host travel with it.
    shader->threshold.setValue (0.25);
    // Both new values differ from the defaults checked just above, 0.25 against 0.4 and multiply
    // against normal, so a reload that dropped either would fall back to the default and fail.
    sobel->blendingMode.setValue (vimor::BlendingMode::multiply);
    // The context keeps a pointer to this string, so the string is declared first and outlives it.
    // Whatever is reported while parsing and creating ends up in the failure message.
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The round trip goes from object to state to text, then back through the parser to a second
    // object. Passing through text also tests the written form, which a direct copy of the state
    // would not.
    const auto text = qel::toText (*qel::saveObjectToState (*sobel.object, false));
    vimortest::Held copy (qel::createObjectFromState (context, qel::State::parse (context, text, "copy"), 1, nullptr));
    auto* reloaded = dynamic_cast<vimor::SobelLayerModifier*> (copy.object);
    ASSERT_NE (reloaded, nullptr) << errors;
    // The plain cast relies on the shader type that the dynamic_cast on the first modifier
    // established. The null check on reloaded has to come before it.
    EXPECT_DOUBLE_EQ (static_cast<vimor::SobelModifiedTexture*> (reloaded->getShader())->threshold.getValue(), 0.25) << text;
    EXPECT_EQ (reloaded->blendingMode.getValue(), vimor::BlendingMode::multiply) << text;
}

// The modifier shows the values of two nested textures, the merger and the occlusion texture, in
// one list and adds its own blending mode at the end. The test checks who holds them, their
// defaults, the merger's lookup cost and a round trip through text.
TEST_F (StylizeLibrary, AmbientOcclusionShowsItsTexturesValuesWithItsOwnDefaults)
{
    Made<vimor::AmbientOcclusionLayerModifier> occlusion ("AmbientOcclusionLayerModifier");
    EXPECT_EQ (shownNames (*occlusion->getClass()),
               juce::StringArray ({ "sourceLevel", "quality", "shadowRange", "projectInHemisphere", "radius", "luminance", "complexity", "blurRadius",
                                    "blurPrecision", "blurComplexity", "color", "blendingMode" }));
    // These are references into the modifier, so changes made through them below are changes to
    // the modifier's own state and are saved with it.
    auto& merger = occlusion->getMergerTexture();
    auto& texture = occlusion->getOcclusionTexture();
    // The address comparisons show which part holds a value: sourceLevel and color belong to the
    // merger, complexity to the occlusion texture and blendingMode to the modifier.
    EXPECT_EQ (occlusion->findVariable ("sourceLevel"), &merger.sourceLevel) << "the merger's own object";
    EXPECT_EQ (occlusion->findVariable ("color"), &merger.color);
    EXPECT_EQ (occlusion->findVariable ("complexity"), &texture.complexity);
    EXPECT_EQ (occlusion->findVariable ("blendingMode"), &occlusion->blendingMode);
    EXPECT_DOUBLE_EQ (merger.sourceLevel.getValue(), 1.0);
    EXPECT_DOUBLE_EQ (merger.blurRadius.getValue(), 0.005);
    EXPECT_DOUBLE_EQ (merger.blurPrecision.getValue(), 0.3);
    EXPECT_EQ (merger.blurComplexity.getValue(), 6);
    // The default colour is black at half opacity, compared exactly because 0 and 0.5 have exact
    // float forms.
    EXPECT_EQ (merger.color.getRgba(), (std::array<float, 4> { 0.0f, 0.0f, 0.0f, 0.5f }));
    EXPECT_DOUBLE_EQ (texture.shadowRange.getBegin(), 0.1);
    EXPECT_DOUBLE_EQ (texture.shadowRange.getEnd(), 2.1);
    EXPECT_TRUE (texture.projectInHemisphere.getValue());
    EXPECT_DOUBLE_EQ (texture.radius.getValue(), 0.5);
    EXPECT_EQ (texture.complexity.getValue(), 8);
    EXPECT_EQ (occlusion->blendingMode.getValue(), vimor::BlendingMode::normal);
    // A bare merger declares no defaults of its own.
    EXPECT_EQ (qel::findClassByName ("AmbientOcclusionBlurMergerTexture")->getVariableSignature (9)->getAttributes().getState ("default"), nullptr);

    // 1.5 per blur sample, 1, and the input's cost once more than the blur samples.
    EXPECT_DOUBLE_EQ (merger.getLookupCost(), 1.5 * 6 + 1.0) << "no input";
    // This local is declared after the modifier and so is destroyed before it. The merger's
    // pointer is therefore cleared again below, while the texture still exists.
    vimor::UniformTexture input;
    merger.inputTexture.set (&input, true);
    // With 6 blur samples the fixed part is 1.5 * 6 + 1 = 10, and the input is counted 6 + 1 = 7
    // times. An input costing 1 would bring the total to 17.
    EXPECT_DOUBLE_EQ (merger.getLookupCost(), 1.5 * 6 + 1.0 + 7.0 * input.getLookupCost());
    merger.inputTexture.set (nullptr, true);

    // Values set through the modifier travel with it.
    merger.blurComplexity.setValue (3);
    // One value is changed in each of the two textures, so the reload shows that both nested parts
    // are written and read, not just one.
    texture.radius.setValue (0.25);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    const auto text = qel::toText (*qel::saveObjectToState (*occlusion.object, false));
    vimortest::Held copy (qel::createObjectFromState (context, qel::State::parse (context, text, "copy"), 1, nullptr));
    auto* reloaded = dynamic_cast<vimor::AmbientOcclusionLayerModifier*> (copy.object);
    ASSERT_NE (reloaded, nullptr) << errors;
    EXPECT_EQ (reloaded->getMergerTexture().blurComplexity.getValue(), 3) << text;
    EXPECT_DOUBLE_EQ (reloaded->getOcclusionTexture().radius.getValue(), 0.25) << text;
}

TEST_F (StylizeLibrary, AmbientOcclusionPassesALayerWithoutDepthThrough)
{
    Made<vimor::AmbientOcclusionLayerModifier> occlusion ("AmbientOcclusionLayerModifier");
    TestCanvas canvas (64.0f, 32.0f);
    vimor::UniformTexture input;
    // The result is compared by address: the modifier hands back the input texture itself and puts
    // no node of its own in between. A null input gives null in the same way.
    EXPECT_EQ (occlusion->modify ({ &input, nullptr, &canvas }), &input);
    EXPECT_EQ (occlusion->modify ({ nullptr, nullptr, &canvas }), nullptr);
}

// The shown values are spread over a point grid, a geometry shader, a fragment shader and a final
// texture, next to the modifier's sprites. The test checks who holds them, where the modifier's
// defaults differ from a bare shader's, and the upper bound on the grid.
TEST_F (StylizeLibrary, SparklesShowTheirPartsValuesWithTheModifiersDefaults)
{
    Made<vimor::SparklesLayerModifier> sparkles ("SparklesLayerModifier");
    EXPECT_EQ (shownNames (*sparkles->getClass()), juce::StringArray ({ "precision", "attractionIterations", "attractionStep", "intensityThreshold", "size",
                                                                        "sizeFunction", "lightness", "sourceLevel", "sprites" }));
    auto& shader = sparkles->getGeometryShader();
    EXPECT_EQ (sparkles->findVariable ("precision"), &sparkles->getPlane().precision) << "the grid's own object";
    EXPECT_EQ (sparkles->findVariable ("size"), &shader.size);
    EXPECT_EQ (sparkles->findVariable ("lightness"), &sparkles->getFragmentShader().lightness);
    EXPECT_EQ (sparkles->findVariable ("sourceLevel"), &sparkles->getFinalTexture().sourceLevel);
    EXPECT_EQ (sparkles->getPlane().precision.x.getValue(), 100);
    // A precision of 100 means 100 cells per axis, and so 101 points per axis and 10201 in all.
    EXPECT_EQ (sparkles->getPlane().getNumPoints(), 101u * 101u) << "the grid follows the modifier's precision";
    EXPECT_EQ (shader.attractionIterations.getValue(), 10);
    EXPECT_DOUBLE_EQ (shader.attractionStep.getValue(), 0.1);
    EXPECT_DOUBLE_EQ (shader.intensityThreshold.getValue(), 0.5);
    EXPECT_DOUBLE_EQ (shader.size.getWidthValue()->getValue(), 1.0) << "one pixel on the modifier, 16 on a bare shader";
    EXPECT_DOUBLE_EQ (sparkles->getFragmentShader().lightness.getValue(), 1.0);
    EXPECT_DOUBLE_EQ (sparkles->getFinalTexture().sourceLevel.getValue(), 1.0);
    // This is fatal because the next line reads the first element.
    ASSERT_EQ (sparkles->sprites.size(), 1);
    EXPECT_EQ (sparkles->sprites.getElements()[0]->getClass()->getName(), "RadialGradientLayerGenerator");
    // A shader made on its own has other defaults: width 16 instead of 1 and threshold 0 instead
    // of 0.5. The modifier's values are thus set by the modifier and must not be moved into the
    // shader class.
    Made<vimor::SparklesGeometryShader> bare ("SparklesGeometryShader");
    EXPECT_DOUBLE_EQ (bare->size.getWidthValue()->getValue(), 16.0);
    EXPECT_DOUBLE_EQ (bare->intensityThreshold.getValue(), 0.0);

    // A document may not ask for more than 1000 points per axis.
    sparkles->getPlane().precision.setPrecision (777, 777, true);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // Setting 5000 directly would be cut to 1000 before saving, as the end of the test shows. So
    // 777 is saved as a marker and swapped for 5000 in the text, which gives a document beyond the
    // bound.
    const auto text = qel::toText (*qel::saveObjectToState (*sparkles.object, false)).replace ("777", "5000");
    // This confirms that the marker really was in the saved text. Without it, a change in how the
    // precision is written would look like a failure of the bound.
    ASSERT_TRUE (text.contains ("5000")) << text;
    vimortest::Held copy (qel::createObjectFromState (context, qel::State::parse (context, text, "copy"), 1, nullptr));
    auto* reloaded = dynamic_cast<vimor::SparklesLayerModifier*> (copy.object);
    ASSERT_NE (reloaded, nullptr) << errors;
    EXPECT_EQ (reloaded->getPlane().precision.x.getValue(), 1000);
    EXPECT_EQ (reloaded->getPlane().precision.y.getValue(), 1000);
    // The grid is built from the bounded precision, giving 1001 points per axis and 1002001 in
    // all, not from the 5000 in the text.
    EXPECT_EQ (reloaded->getPlane().getNumPoints(), 1001u * 1001u);
    sparkles->getPlane().precision.x.setValue (5000);
    EXPECT_EQ (sparkles->getPlane().precision.x.getValue(), 1000) << "an edit is bounded too";
}

TEST_F (StylizeLibrary, PixelateSetsItsGridFromTheCanvasEveryModification)
{
    Made<vimor::TilesLayerModifier> tiles ("TilesLayerModifier");
    EXPECT_EQ (shownNames (*tiles->getClass()),
               juce::StringArray ({ "pattern", "patternWrapModes", "patternScale", "uniformTiles", "scaleMin", "scaleMax", "neighborhoodOverlap", "angleMin",
                                    "angleMax", "opacityMin", "opacityMax", "colorizeMin", "colorizeMax" }));
    auto* pattern = dynamic_cast<vimor::LayerGenerator*> (tiles->pattern.get());
    ASSERT_NE (pattern, nullptr);
    EXPECT_EQ (pattern->getClass()->getName(), "RadialGradientLayerGenerator");
    EXPECT_EQ (pattern->getResolution(), glm::vec2 (32.0f, 32.0f));
    auto* tilesShader = dynamic_cast<vimor::TilesModifiedTexture*> (tiles->getShader());
    ASSERT_NE (tilesShader, nullptr);
    // The cell size is measured against the pattern's canvas.
    EXPECT_EQ (tiles->getCanvasOfDescendant (&tilesShader->patternScale), static_cast<vimor::Canvas*> (pattern));
    EXPECT_EQ (tiles->getCanvasOfDescendant (tilesShader), static_cast<vimor::Canvas*> (pattern));
    EXPECT_DOUBLE_EQ (tilesShader->getLookupCost(), 3.0) << "no input";

    Made<vimor::PixelateLayerModifier> pixelate ("PixelateLayerModifier");
    TestCanvas canvas (1920.0f, 1080.0f);
    vimor::UniformTexture input;
    // Each row holds a mode, the value set with it and the grid expected for a canvas of 1920 by
    // 1080.
    struct Case
    {
        int mode;
        double value;
        glm::vec2 expected;
    };
    // A factor of 8 gives 1920 / 8 = 240 by 1080 / 8 = 135. Ten cells across give 10 * 1080 / 1920
    // = 5.625 down, so the count need not be whole and cells stay square. Nine down give 9 * 1920
    // / 1080 = 16 across. Values of zero or below fall back to the full resolution.
    const Case cases[] = {
        { vimor::PixelateMode::downscaleFactor, 8.0, { 240.0f, 135.0f } },
        { vimor::PixelateMode::downscaleFactor, 1.0, { 1920.0f, 1080.0f } },
        { vimor::PixelateMode::numPixelsWidth, 10.0, { 10.0f, 5.625f } },
        { vimor::PixelateMode::numPixelsHeight, 9.0, { 16.0f, 9.0f } },
        { vimor::PixelateMode::downscaleFactor, 0.0, { 1920.0f, 1080.0f } }, // every pixel its own cell
        { vimor::PixelateMode::numPixelsWidth, -3.0, { 1920.0f, 1080.0f } },
        { 7, 4.0, { 1920.0f, 1080.0f } }, // no such mode: the grid stays
    };
    for (const auto& c : cases)
    {
        // All rows run on the same modifier, so their order counts: the row with the unknown mode
        // expects the grid that the row before it left behind.
        pixelate->mode.setValue (c.mode);
        pixelate->value.setValue (c.value);
        // The grid is computed inside modify and not when mode or value is set, so it has to be
        // read from the returned node after the call.
        auto* node = dynamic_cast<vimor::PixelateModifiedTexture*> (pixelate->modify ({ &input, nullptr, &canvas }));
        ASSERT_NE (node, nullptr);
        EXPECT_EQ (node->downscaledResolution.getVector(), c.expected) << c.mode << " " << c.value;
    }
    EXPECT_EQ (pixelate->modify ({ nullptr, nullptr, &canvas }), nullptr);
}

TEST_F (StylizeLibrary, EveryClassInstantiatesAndSurvivesTextAndBinary)
{
    // The sweep takes its classes from the library itself, so a class added there is tested
    // without a change here.
    testSupport::sweepClasses (qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Stylize")->getClasses());
}

/** Stands for the blending-mode objects older documents stored: only its friendly name matters. */
class TestOlderMultiplyBlending : public qel::Object
{
    QEL_OBJECT (TestOlderMultiplyBlending, qel::Object)

public:
    // The inner quotes belong to the attribute's text, which is a string literal in its own right.
    // The text has to match the friendly name of the multiply element, since the loading test
    // depends on that match.
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("friendlyName", "\"Multiply\""); }
    TestOlderMultiplyBlending() : qel::Object (staticMetaClass) {}
};

class OlderBlendingClasses : public qel::Library
{
public:
    OlderBlendingClasses() { qel::declareClass<TestOlderMultiplyBlending> (*this, "TestOlderMultiplyBlending", "Object"); }
    ~OlderBlendingClasses() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    // The loading test looks for this name before adding the library, so the two strings have to
    // stay equal.
    juce::String getName() const override { return "StylizeOlderBlendingClasses"; }
};

TEST_F (StylizeLibrary, AnOlderBlendingModeObjectLoadsAsTheModeOfTheSameFriendlyName)
{
    // The library stays in the global library tree after the test, so it is added only if absent.
    // Running the test again in the same process then does not register the class twice.
    if (qel::getTopLevelLibrary().findChildLibrary ("StylizeOlderBlendingClasses") == nullptr)
        qel::getTopLevelLibrary().addChildLibrary (new OlderBlendingClasses());
    auto* modes = dynamic_cast<qel::EnumerationClass*> (qel::classOf<vimor::BlendingMode>());
    ASSERT_NE (modes, nullptr);
    ASSERT_EQ (modes->getElementFriendlyName (modes->findIndexByValue (vimor::BlendingMode::multiply)), "Multiply");

    struct Case
    {
        const char* what;
        const char* pointedClass; // null for an empty pointer
        int initial, expected;
    };
    // Only the first row changes the mode. An unknown class and an empty pointer both have to
    // leave the modifier at normal.
    const Case cases[] = {
        { "a class named like an element", "TestOlderMultiplyBlending", vimor::BlendingMode::normal, vimor::BlendingMode::multiply },
        { "an unknown class", "NoSuchBlendingClass", vimor::BlendingMode::normal, vimor::BlendingMode::normal },
        { "an empty pointer", nullptr, vimor::BlendingMode::normal, vimor::BlendingMode::normal },
    };
    for (const auto& c : cases)
    {
        Made<vimor::SobelLayerModifier> sobel ("SobelLayerModifier");
        sobel->blendingMode.setValue (c.initial);
        auto state = qel::saveObjectToState (*sobel.object, false);
        // The older form is rebuilt by hand: one state names the class of the pointed-to object,
        // and a second state owns it as a pointer. That second state then takes the place of the
        // plain mode value.
        auto pointee = std::make_shared<qel::State>();
        if (c.pointedClass != nullptr)
            pointee->setClassExpression (qel::ClassRegistry::getInstance().internClassName (c.pointedClass));
        auto owned = std::make_shared<qel::State>();
        // Passing null here still leaves a blendingMode entry in the state, so the last row tests
        // a stored empty pointer and not a missing variable.
        owned->setOwnedPointer (c.pointedClass != nullptr ? pointee : nullptr);
        // A negative index means the saved state has no such entry. An existing entry is replaced
        // and not added again, so that the state holds the name once.
        const int index = state->getVariableIndex ("blendingMode");
        if (index >= 0)
            state->setVariableValue (index, owned);
        else
            state->addVariable ("blendingMode", owned);

        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        vimortest::Held object (qel::createObjectFromState (context, state, 1, nullptr));
        auto* loaded = dynamic_cast<vimor::SobelLayerModifier*> (object.object);
        // The modifier has to load in every row, including the one with an unknown class: a mode
        // that cannot be matched must not cost the whole object.
        ASSERT_NE (loaded, nullptr) << c.what << errors;
        EXPECT_EQ (loaded->blendingMode.getValue(), c.expected) << c.what;
    }
}

} // namespace stylizeLibraryTest
