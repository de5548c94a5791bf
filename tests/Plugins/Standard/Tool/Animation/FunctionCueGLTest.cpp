// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A timeline plays a sequence whose function cue fades a layer; the layer is drawn on Mesa and
// read back.
#include "CueTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../../../Libraries/VimorSDK/Layer/LayerTestSupport.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"

namespace functionCueGLTest
{
using cueTestSupport::make;

// Checks on real pixels that a function cue, played by a sequence on a timeline, fades a layer.
// The fixture joins the OpenGL renderer test with the cue stage: the stage steps the cues, which
// write the layer's opacity, and drawnRed() then draws the layer and reads a pixel back. It takes
// CueStageRig rather than CueFixture because the renderer fixture already brings the test base
// class. The composition holding the layer lives outside the stage, so its lifetime is managed
// here.
class FunctionCueGLTest : public renderertest::RendererGLTest, protected cueTestSupport::CueStageRig
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        cueTestSupport::ensureCueTestClasses();
        layertest::ensureLayerLibrary();
    }
    static void TearDownTestSuite()
    {
        // The two layer libraries hang under the SDK library, while the cue classes sit directly
        // under the top level one.
        if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
        {
            sdk->removeChildLibrary ("LayerTests");
            sdk->removeChildLibrary ("Layer");
        }
        qel::getTopLevelLibrary().removeChildLibrary ("CueTests");
    }

    void SetUp() override
    {
        renderertest::RendererGLTest::SetUp();
        setUpStage();
        compo = layertest::make<vimor::LayerGenerator> ("Compo");
        // The test keeps its own reference, so the composition lasts until TearDown() releases it.
        compo->addReference();
    }

    void TearDown() override
    {
        // Undoes SetUp() backwards: the cues that drive the layer's opacity go first, then the
        // composition, and the renderer fixture last.
        tearDownStage();
        compo->releaseReference();
        renderertest::RendererGLTest::TearDown();
    }

    /** An opaque red layer in the composition. */
    vimor::Layer& addRedLayer()
    {
        auto* generator = layertest::make<vimor::ShaderBasedLayerGenerator> ("ShaderBasedLayerGenerator(UniformTexture)");
        // The cast is unchecked and relies on the class name above, which makes the hosted shader
        // a UniformTexture.
        static_cast<vimor::UniformTexture*> (generator->getHostedShader())->color.setRGBA (1.0f, 0.0f, 0.0f, 1.0f);
        auto* layer = vimor::Layer::createLayer (generator, qel::classOf<layertest::OffsetPlacement>());
        static_cast<qel::ObjectOwnedVector*> (compo->findVariable ("renderables"))->append (layer, true);
        return *layer;
    }

    // An unchecked cast: pass only layers whose renderer is a single layer one.
    static vimor::SingleLayerRenderer& single (vimor::Layer& layer) { return *static_cast<vimor::SingleLayerRenderer*> (layer.getRenderer()); }

    /** The red component of the layer drawn in a composition pass onto a cleared 8 × 8 target. */
    int drawnRed (vimor::Layer& layer)
    {
        auto& renderer = beginTarget (true, 8, 8);
        vimor::CompoLayerInterpreter pass (nullptr, true);
        layer.render (renderer, pass);
        // A pixel in the middle of the target, away from its edges, read before the render is
        // finished.
        const int red = readPixel (4, 4)[0];
        target->finishRender (++stamp);
        return red;
    }

    vimor::LayerGenerator* compo = nullptr;
    // Raised before each use, so no two draws in a test finish with the same number.
    int stamp = 0;
};

//  0 s          1 s                    3 s
//  |-- wait --|-- fade in over 2 s --|
TEST_F (FunctionCueGLTest, ATimelinesSequenceFadesALayerByItsFunction)
{
    auto& layer = addRedLayer();
    auto* sequence = add (make<vimor::SequenceCue> ("SequenceCue"));
    auto* wait = make<vimor::WaitingCue> ("WaitingCue");
    wait->transport.length.setValue (1.0, false);
    sequence->cues.append (wait, false);
    auto* fade = make<vimor::FunctionCue> ("FunctionCue(Percentage)");
    auto* f = make<vimor::ParametricScalarFunction> ("ParametricScalarFunction({input=Seconds,output=Percentage})");
    qel::dynamicCast<qel::Number> (f->parameters.period)->setRealValue (2.0);
    fade->function.set (f, false);
    // Set by hand because no frame has run yet to take it from the function's period; the sequence
    // needs it to add up to 1 + 2 = 3 s.
    fade->transport.length.setValue (2.0, false);
    fade->targets.append (cueTestSupport::targetOf (single (layer).opacity), false);
    sequence->cues.append (fade, false);
    sequence->updateLength(); // the block's footage reads the length when the track finds its target
    auto& timeline = playOnTimeline (*sequence, 5.0);
    start();
    timeline.transport.reset.trig();
    timeline.transport.play.trig();

    // The probes must rise, as stepTo() can only go forward. The last lies beyond the sequence's
    // end at 3 s and checks that the layer keeps its final opacity.
    for (double probe : { 1.25, 1.5, 2.0, 2.5, 2.9, 4.0 })
    {
        stepTo (probe);
        // Kept just inside the period, because the function wraps at exactly 2 s and would give
        // its start value there.
        const double x = std::min (fade->transport.getPosition(), 2.0 - 1e-9);
        // The fade begins 1 s into the timeline and stops at 2. One frame of slack is needed
        // because the block places the sequence where the timeline stood before its advance.
        EXPECT_NEAR (fade->transport.getPosition(), std::min (timeline.transport.getPosition() - 1.0, 2.0), 1.0 / 60.0 + 1e-9) << probe;
        double expected = 0.0;
        ASSERT_TRUE (f->evaluateScalar (x, expected));
        EXPECT_NEAR (single (layer).opacity.getValue(), expected, 1e-9) << probe;
        // Opacity scales the red of 255 over the cleared target: 0.5 gives 127.5, so one level is
        // allowed for rounding to 8 bits.
        EXPECT_NEAR (drawnRed (layer), expected * 255.0, 1.0) << probe;
    }
}

} // namespace functionCueGLTest
