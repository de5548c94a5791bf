// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../_2dLayersTestSupport.h"

#include "Libraries/Framework/Object/View.h"

#include <glm/matrix.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Plugins/Standard/2dLayers/Generator/FractalTextures.h"
#include "Plugins/Standard/2dLayers/Generator/LensFlare.h"
#include "Plugins/Standard/2dLayers/Generator/MultiPointGradient.h"
#include "Plugins/Standard/2dLayers/Generator/NoiseTextures.h"
#include "Plugins/Standard/2dLayers/Generator/PatternTextures.h"

namespace proceduralGeneratorTest
{
using ProceduralGenerators = _2dLayersTestSupport::PluginSuite;

// Tests the layer generators that draw noise, patterns, fractals, gradients and lens flares,
// together with the shader textures that most of them host. Objects are created by registered
// class name through make, which yields an empty holder for an unknown name, so the tests cast the
// result and check it where a later step depends on it. A generator is then compared with the node
// from getHostedShader: shown properties must be the node's own objects, and state computed by the
// generator must reach the node. Other tests load states in an earlier format and check how their
// values are converted, or drive glitch timing, point checks and object following directly.
vimortest::Held make (const char* name, qel::Object* parent = nullptr)
{
    auto* cls = qel::findClassByName (name);
    return vimortest::Held (cls != nullptr ? cls->createObject (parent) : nullptr);
}

// Walks the class's variable signatures from its first own index to the end, so inherited
// variables are left out. Names come back in signature order and the comparisons are
// order-sensitive, so reordering properties fails the tests just as renaming one does.
juce::StringArray ownPropertyNames (qel::Object& object)
{
    juce::StringArray names;
    auto* cls = object.getClass();
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    return names;
}

/** A canvas of a fixed resolution given to every child. */
class CanvasHost : public qel::Object, public vimor::Canvas, public vimor::CanvasProvider
{
public:
    // Size and resolution are the same value, so one canvas unit is one pixel. Both provider
    // queries return this host whatever object asks, which lets a generator created with the host
    // as parent find a canvas without a composition.
    explicit CanvasHost (glm::vec2 pixels) : pixels (pixels) {}
    glm::vec2 getSize() const override { return pixels; }
    glm::vec2 getResolution() const override { return pixels; }
    vimor::Canvas* getCanvasOf (qel::Object*) override { return this; }
    vimor::Canvas* getCanvasOfDescendant (qel::Object*) override { return this; }
    glm::vec2 pixels;
};

TEST_F (ProceduralGenerators, PairsShowTheirTexturesPropertiesAfterResolution)
{
    struct Row
    {
        const char* generator;
        juce::StringArray names;
    };
    // Each row lists the complete set of own properties in order. A property added to a texture
    // has to be added to its row as well.
    for (const auto& row : {
             Row { "NoiseLayerGenerator", { "gradient", "function", "seed", "scale", "offset", "transport", "fractalize", "octaves", "frequencyMultiplier", "absolute" } },
             Row { "WhiteNoiseLayerGenerator", { "transport", "centralColor", "hueRandom", "saturationRandom", "lightnessRandom", "alphaRandom" } },
             Row { "MarbleLayerGenerator", { "gradient", "function", "noiseScale", "amplify" } },
             Row { "WoodLayerGenerator", { "gradient", "function", "noiseScale", "noisiness", "ringFrequency" } },
             Row { "BrickLayerGenerator", { "gradient", "brickSize", "brickRatioWidth", "brickRatioHeight", "offsetPositionX", "offsetPositionY" } },
             Row { "CheckerBoardLayerGenerator", { "oddColor", "evenColor", "size" } },
             Row { "DotsLayerGenerator", { "gradient", "angle", "sharpness", "offset", "dotSize" } },
             Row { "GlitchLayerGenerator", { "frequency", "periodInFrames", "color", "glitch" } },
             Row { "MandelbrotFractalsLayerGenerator", { "gradient", "iterations", "anchor", "position", "distortOffset", "size", "distortScale" } },
             Row { "MonjoriLayerGenerator", { "transport", "horizontalDistort", "verticalDistort", "vortexize", "colorize" } } })
    {
        auto generator = make (row.generator);
        auto* g = generator.as<vimor::ShaderBasedLayerGenerator>();
        ASSERT_NE (g, nullptr) << row.generator;
        EXPECT_EQ (ownPropertyNames (*g), row.names) << row.generator;
        auto* node = g->getHostedShader();
        ASSERT_NE (node, nullptr);
        // The hosted node is a child of its generator, not a free-standing or shared object.
        EXPECT_EQ (node->getParent(), g);
        // The shown properties are the node's own objects.
        const auto last = row.names[row.names.size() - 1];
        // Comparing addresses shows that the generator exposes the node's variable itself and not
        // a copy, so an edit on one side is seen on the other. The last name of the row stands for
        // the whole list.
        EXPECT_EQ (g->findVariable (last), node->findVariable (last)) << row.generator;
        // Only the noise pair is at version 1, since the meaning of its scale changed; a state
        // marked version 0 is converted on load. Generator and texture must carry the same number.
        EXPECT_EQ (g->getClass()->getVersion(), juce::String (row.generator) == "NoiseLayerGenerator" ? 1 : 0) << row.generator;
        EXPECT_EQ (node->getClass()->getVersion(), juce::String (row.generator) == "NoiseLayerGenerator" ? 1 : 0) << row.generator;
        // The expected flag is derived from property names: noiseScale occurs only in the marble
        // and wood rows, vortexize only in the Monjori row, so exactly these three must be
        // deprecated.
        EXPECT_EQ (g->getClass()->getBoolean ("deprecated", false), row.names.contains ("noiseScale") || row.names.contains ("vortexize")) << row.generator;
    }

    auto glitch = make ("GlitchLayerGenerator");
    auto* g = glitch.as<vimor::GlitchLayerGenerator>();
    EXPECT_EQ (g->findVariable ("frequency"), &g->frequency);
    EXPECT_DOUBLE_EQ (g->frequency.getValue(), 50.0);
    // Counting in frames is on by default with a period of 1, so the default frequency of 50 has
    // no effect until periodInFrames is disabled.
    EXPECT_TRUE (g->periodInFrames.isEnabled());
    EXPECT_EQ (g->periodInFrames->getValue(), 1);
}

TEST_F (ProceduralGenerators, TexturesDeclareTheirCostsAndDefaults)
{
    struct Row
    {
        const char* cls;
        double cost;
    };
    for (auto row : { Row { "NoiseTexture", 0.7 }, Row { "WhiteNoiseTexture", 1.8 }, Row { "MarbleTexture", 0.5 }, Row { "WoodTexture", 0.7 },
                      Row { "BrickTexture", 0.9 }, Row { "CheckerBoardTexture", 1.2 }, Row { "DotsTexture", 0.7 }, Row { "GlitchTexture", 0.2 },
                      Row { "MandelbrotFractalsTexture", 0.3 }, Row { "MonjoriTexture", 2.4 } })
    {
        auto* cls = qel::findClassByName (row.cls);
        ASSERT_NE (cls, nullptr) << row.cls;
        // The origin is the source path without a file extension, and its last part must equal the
        // class name.
        EXPECT_EQ (cls->getString ("shaderSourceCodeOrigin", {}), juce::String ("src/Plugins/Standard/2dLayers/Generator/") + row.cls);
        // The embedded shader source must declare a struct of the same name as the class, followed
        // by a base.
        EXPECT_TRUE (cls->getString ("shaderSourceCode", {}).contains (juce::String ("struct ") + row.cls + " : ")) << row.cls;
        EXPECT_DOUBLE_EQ (cls->getReal ("baseLookupCost", 0.0), row.cost) << row.cls;
    }
    // The generator declares a base cost of its own, separate from the 0.7 of the texture it
    // hosts.
    EXPECT_DOUBLE_EQ (qel::findClassByName ("DotsLayerGenerator")->getReal ("baseLookupCost", 0.0), 0.5);

    auto noise = make ("NoiseTexture");
    auto* n = noise.as<vimor::NoiseTexture>();
    // The lookup cost grows with the octaves. Both expected values fit the base of 0.7 plus 0.5
    // per octave: 0.7 + 0.5 = 1.2 for the default, and 0.7 + 8 * 0.5 = 4.7 for eight.
    EXPECT_DOUBLE_EQ (n->getLookupCost(), 1.2);
    n->octaves.setValue (8);
    EXPECT_DOUBLE_EQ (n->getLookupCost(), 4.7);
    EXPECT_DOUBLE_EQ (n->scale.getWidth(), 100.0);
    EXPECT_TRUE (n->scale.linked.getValue());
    EXPECT_EQ (n->offset.getVector(), glm::vec2 (0.5f, 0.5f));
    auto mandelbrot = make ("MandelbrotFractalsTexture");
    // Nearly all of this cost comes on top of the declared base of 0.3. The sum is compared with a
    // tolerance because it is computed in floating point.
    EXPECT_NEAR (mandelbrot.as<vimor::MandelbrotFractalsTexture>()->getLookupCost(), 18.3, 1e-9);
    EXPECT_DOUBLE_EQ (mandelbrot.as<vimor::MandelbrotFractalsTexture>()->size.getHeight(), 0.45);
    auto marble = make ("MarbleTexture");
    EXPECT_EQ (marble.as<vimor::MarbleTexture>()->noiseScale.getVector(), glm::vec3 (0.5f, 0.1f, 0.1f));
}

TEST_F (ProceduralGenerators, TheNoiseLabelNamesItsFunction)
{
    auto generator = make ("NoiseLayerGenerator");
    auto* g = generator.as<vimor::NoiseLayerGenerator>();
    auto* node = dynamic_cast<vimor::NoiseTexture*> (g->getHostedShader());
    // The function is set on the hosted node, while the label is read from the generator, so the
    // label has to follow the node's current function.
    node->function.set (new _2dLayersTestSupport::TestNoiseFunction(), true);
    EXPECT_EQ (g->getDefaultLabel(), qel::findClassByName ("TestNoiseFunction")->getFriendlyName() + " Noise");
    // Without a function there is no name to build on, and the label must fall back to one without
    // the suffix.
    node->function.set (nullptr, true);
    EXPECT_FALSE (g->getDefaultLabel().endsWith (" Noise"));
}

TEST_F (ProceduralGenerators, AVersion0NoiseScaleIsAFractionOfHalfTheCanvas)
{
    struct Row
    {
        const char* text;
        int version;
        double width, height;
    };
    // Version 0 values are multiplied by half the canvas: 0.2 * 960 = 192 and 0.1 * 540 = 54. The
    // second row has no scale at all and must still give 96 by 54, which is 0.1 of each half, so
    // an absent value is converted too. Version 1 values are taken unchanged.
    for (const auto& row : { Row { "'NoiseLayerGenerator {scale = {width = 0.2, height = 0.1}}", 0, 192.0, 54.0 },
                             Row { "'NoiseLayerGenerator {octaves = 2}", 0, 96.0, 54.0 },
                             Row { "'NoiseLayerGenerator {scale = {width = 30.0, height = 20.0}}", 1, 30.0, 20.0 } })
    {
        // The conversion needs a canvas size, so the host is passed as parent at creation. It is
        // declared before the loaded object and therefore outlives it.
        CanvasHost host ({ 1920.0f, 1080.0f });
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto state = qel::State::parse (context, row.text, "legacy");
        ASSERT_NE (state, nullptr) << errors;
        // The text carries no version, so it is set on the parsed state before the object is
        // created from it.
        state->setVersion (row.version);
        vimortest::Held loaded (qel::createObjectFromState (context, state, 1, &host));
        auto* g = loaded.as<vimor::NoiseLayerGenerator>();
        ASSERT_NE (g, nullptr) << errors;
        auto* node = dynamic_cast<vimor::NoiseTexture*> (g->getHostedShader());
        EXPECT_NEAR (node->scale.getWidth(), row.width, 1e-9) << row.text;
        EXPECT_NEAR (node->scale.getHeight(), row.height, 1e-9) << row.text;
        // Undoes the link to the host, which lives on the stack, before either goes out of scope.
        loaded.object->setParent (nullptr);
    }
}

TEST_F (ProceduralGenerators, ACheckerBoardLoadsTheEarlierColoursAsOddAndEven)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The channels differ between the two colours, so swapping beginColor and endColor on load
    // would show up. The begin colour must become the odd one and the end colour the even one.
    auto state = qel::State::parse (context,
                                    "'CheckerBoardLayerGenerator {beginColor = {red = 1.0, green = 0.5, blue = 0.25, alpha = 1.0}, "
                                    "endColor = {red = 0.0, green = 0.25, blue = 0.75, alpha = 0.5}}",
                                    "legacy");
    ASSERT_NE (state, nullptr) << errors;
    vimortest::Held loaded (qel::createObjectFromState (context, state, 1, nullptr));
    auto* node = dynamic_cast<vimor::CheckerBoardTexture*> (loaded.as<vimor::CheckerBoardLayerGenerator>()->getHostedShader());
    ASSERT_NE (node, nullptr) << errors;
    EXPECT_EQ (node->oddColor.toString(), qel::ColorWithAlpha (1.0, 0.5, 0.25, 1.0).toString());
    EXPECT_EQ (node->evenColor.toString(), qel::ColorWithAlpha (0.0, 0.25, 0.75, 0.5).toString());
}

TEST_F (ProceduralGenerators, GlitchSwitchesByFramesOrByFrequency)
{
    auto generator = make ("GlitchLayerGenerator");
    auto* g = generator.as<vimor::GlitchLayerGenerator>();
    g->periodInFrames->setValue (3);
    juce::String states;
    // The state follows from the frames since activation at frame 100, divided by the period:
    // frames 0 to 2 are off, 3 to 5 on, 6 to 8 off again. The time arguments are not used in this
    // mode.
    for (int frame = 0; frame < 9; ++frame)
        states << (g->computeGlitch (100 + frame, 0.0, 100, 0.0) ? "1" : "0");
    EXPECT_EQ (states, "000111000");

    struct Recorder : qel::VariableDependenciesDeclarator
    {
        void declareDependency (qel::Object* object) override { objects.push_back (object); }
        std::vector<qel::Object*> objects;
    } recorder;
    // The frequency is locked while the period in frames is enabled. The check must also declare
    // the enabled switch as a dependency, so that editability can be worked out again when the
    // switch changes.
    EXPECT_FALSE (g->isVariableEditable (&g->frequency, recorder));
    EXPECT_NE (std::find (recorder.objects.begin(), recorder.objects.end(), &g->periodInFrames.enabled), recorder.objects.end());

    g->periodInFrames.enabled.setValue (false, true);
    EXPECT_TRUE (g->isVariableEditable (&g->frequency, recorder));
    states.clear();
    // 50 per second: a new state every 0.02 s of frame time, off first.
    for (const double t : { 0.001, 0.019, 0.021, 0.039, 0.041, 0.059, 0.061 })
        states << (g->computeGlitch (0, 10.0 + t, 0, 10.0) ? "1" : "0");
    EXPECT_EQ (states, "0011001");

    // Each post-update writes the state into the texture, over a value set by hand.
    g->periodInFrames.enabled.setValue (true, true);
    g->periodInFrames->setValue (2);
    // Activation is set by hand so that frame 10 counts as frame 0 of the pattern.
    g->activationFrameNumber = 10;
    auto* glitch = qel::dynamicCast<qel::Boolean> (g->getHostedShader()->findVariable ("glitch"));
    ASSERT_NE (glitch, nullptr);
    states.clear();
    for (int frame = 10; frame < 16; ++frame)
    {
        // The value set by hand is on at frames 12 and 15 only, while the expected pattern is on
        // at 12 and 13. The update therefore has to switch it on at 13 and off at 15, which proves
        // that it writes both states.
        glitch->setValue (frame % 3 == 0, true);
        vimor::FrameInformation information;
        information.setFrame (frame, 50.0);
        g->postUpdate (information);
        states << (glitch->getValue() ? "1" : "0");
    }
    EXPECT_EQ (states, "001100");
}

TEST_F (ProceduralGenerators, TheNPointGeneratorLabelsAndChecksItsPoints)
{
    auto generator = make ("MultiPointGradientLayerGenerator");
    auto* g = generator.as<vimor::MultiPointGradientLayerGenerator>();
    ASSERT_NE (g, nullptr);
    EXPECT_EQ (ownPropertyNames (*g), juce::StringArray ({ "sharpness", "interpolator", "points", "border" }));
    auto* node = dynamic_cast<vimor::MultiPointGradientTexture*> (g->getHostedShader());
    // Sharpness and interpolator belong to the hosted texture, whereas points and border are held
    // by the generator and reach the texture through refillPoints.
    EXPECT_EQ (g->findVariable ("sharpness"), &node->sharpness);
    EXPECT_DOUBLE_EQ (node->sharpness.getValue(), 5.0);
    EXPECT_EQ (g->findVariable ("interpolator"), &node->interpolator);
    EXPECT_EQ (g->getClass()->getFriendlyName(), "N-Points Gradient");
    ASSERT_EQ (g->points.size(), 2);
    EXPECT_EQ (g->points.get (1)->position.getVector(), glm::vec2 (0.75f, 0.5f));
    EXPECT_FALSE (g->border.isEnabled());
    EXPECT_EQ (g->getDefaultLabel(), "2-Points Gradient");
    qel::SuccessStatus status;
    EXPECT_TRUE (g->checkValidity (status)) << status.getMessage();

    // Copies the point objects into the texture's parallel arrays, where one index gives both the
    // position and the colour of a point. The second default point is white.
    g->refillPoints();
    ASSERT_EQ (node->positions.getNumElements(), 2u);
    EXPECT_EQ (node->positions.getElements()[1], glm::vec2 (0.75f, 0.5f));
    EXPECT_EQ (node->colors.getElements()[1], glm::vec4 (1.0f));

    // One point alone cannot form a gradient, so the check fails until a border is enabled. The
    // label also switches to the singular.
    g->points.removeAt (1, true);
    EXPECT_EQ (g->getDefaultLabel(), "1-Point Gradient");
    EXPECT_FALSE (g->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Not enought points: select \"edit on\" and create with ctrl+click");
    g->border.enabled.setValue (true, true);
    EXPECT_TRUE (g->checkValidity (status));
    // With no points left the check fails even though the border is still enabled, with a message
    // of its own. Messages are compared word for word.
    g->points.removeAt (0, true);
    EXPECT_FALSE (g->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No points: select \"edit on\" and create with ctrl+click");
    // An empty list must not be labelled with a count of zero.
    EXPECT_FALSE (g->getDefaultLabel().startsWith ("0-"));
}

TEST_F (ProceduralGenerators, ALensFlareGeneratorWarnsWhenEmptyAndFollowsItsLinkedObject)
{
    auto generator = make ("LensFlareLayerGenerator");
    auto* g = generator.as<vimor::LensFlareLayerGenerator>();
    ASSERT_NE (g, nullptr);
    qel::SuccessStatus status;
    EXPECT_FALSE (g->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Lens flare is empty (no flares or trails). Select a preset to fill it.");
    EXPECT_EQ (g->segment.end.getVector(), glm::vec2 (1.0f));
    // A single trail is enough to make the generator valid.
    g->flares.append (static_cast<vimor::LensFlare*> (qel::findClassByName ("TrailLensFlare")->createObject (nullptr)), true);
    EXPECT_TRUE (g->checkValidity (status));
    // The base class is registered but cannot be instantiated, so a concrete class such as
    // TrailLensFlare has to be used.
    EXPECT_EQ (qel::findClassByName ("LensFlare")->createInstance(), nullptr);
    EXPECT_EQ (qel::findClassByName ("LensFlare")->getString ("secondValue", {}), "blendingMode");

    // Linked to a renderable of a composition: begin is its place in the view, end its mirror.
    auto compo = make ("Compo");
    auto object = make ("GroupRenderable");
    auto* renderable = object.as<vimor::Renderable>();
    ASSERT_NE (compo.object, nullptr);
    ASSERT_NE (renderable, nullptr);
    // The renderable is put into the composition before it is linked, as its place in the view
    // depends on that composition's camera.
    renderable->setParent (compo.object);
    g->linkTo3dObject.set (renderable, true);
    struct Recorder : qel::VariableDependenciesDeclarator
    {
        void declareDependency (qel::Object*) override {}
    } recorder;
    // While an object is linked, the segment is computed from it and cannot be edited by hand.
    EXPECT_FALSE (g->isVariableEditable (&g->segment, recorder));
    // An object that has not been moved projects to the centre of the view, where begin and its
    // mirror coincide: 1 - 0.5 = 0.5.
    g->followLinkedObject();
    EXPECT_NEAR (g->segment.begin.getVector().x, 0.5f, 1e-5f);
    EXPECT_NEAR (g->segment.begin.getVector().y, 0.5f, 1e-5f);
    EXPECT_NEAR (g->segment.end.getVector().x, 0.5f, 1e-5f);

    glm::mat4 projection, view;
    compo.as<vimor::Compo>()->getCurrentCameraMatrices (projection, view);
    // Takes the top left corner in clip space back to world space. View coordinates run from 0 to
    // 1 with y downwards, so clip x = -1 and y = 1 both map to 0, and the mirrored end is 1 on
    // both axes.
    const auto corner = glm::inverse (projection * view) * glm::vec4 (-1.0f, 1.0f, 0.5f, 1.0f);
    // The division by w completes the inverse projection; without it the point would be wrong
    // under a perspective camera.
    renderable->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (corner) / corner.w));
    g->followLinkedObject();
    // The tolerance is wider than above because the point has passed through a matrix inverse and
    // back in single precision.
    EXPECT_NEAR (g->segment.begin.getVector().x, 0.0f, 1e-4f);
    EXPECT_NEAR (g->segment.begin.getVector().y, 0.0f, 1e-4f);
    EXPECT_NEAR (g->segment.end.getVector().x, 1.0f, 1e-4f);
    EXPECT_NEAR (g->segment.end.getVector().y, 1.0f, 1e-4f);
    // Composition and renderable are held separately here, so the parent link is undone before the
    // holders go out of scope.
    renderable->setParent (nullptr);
}
} // namespace proceduralGeneratorTest
