// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A controller of the MIDI-files device drives, through a link, the opacity of a white layer over
// opaque black; the composition is rendered on Mesa and read back, frame by frame as the engine's
// loop runs them: devices, queued messages, the update, the render.
#include "../ToolLinkTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Layer/2d/CompoTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControllerIdentifier.h"
#include "Plugins/Standard/Tool/Link/Modifier/ConversionLinkModifiers.h"
#include "Plugins/Standard/Tool/Link/Source/SinglePrecisionDeviceLinkSource.h"
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace singlePrecisionDeviceLinkSourceGLTest
{
using namespace toolLinkTestSupport;

/** The renderer tests' GL context, started and stopped by the link fixture's own test. */
struct GLSide : renderertest::RendererGLTest
{
    void TestBody() override {}
    void start() { SetUp(); }
    void stop() { TearDown(); }

    /** Draws texture over a cleared size × size 8-bit target at the given gamma and reads its centre. */
    std::array<std::uint8_t, 4> show (vimor::Texture& texture, int size, const graphics::GammaValue& gamma)
    {
        auto& renderer = beginTarget (false, size, size);
        target->setGamma (gamma);
        renderer.renderTexture (&texture, 1.0f);
        const auto pixel = readPixel (size / 2, size / 2);
        target->finishRender (1);
        return pixel;
    }

    graphics::GraphicsContext* getContext() const { return context.get(); }
};

/** A white layer in a composition over opaque black, its opacity the target of a link from
    controller 7 of channel 1 of the MIDI-files device through ToPercentage (0 to 127). */
class DeviceLinkSourcesGL : public ToolLinkFixture
{
protected:
    static constexpr int size = 8;

    static void SetUpTestSuite()
    {
        // Libraries before the context: its shader registry sees their classes.
        opengltest::ensureOpenGLLibrary();
        ToolLinkFixture::SetUpTestSuite();
        compoTestSupport::ensureCompoLibraries();
    }
    static void TearDownTestSuite()
    {
        if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
            sdk->removeChildLibrary ("CompoTests");
        ToolLinkFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        ToolLinkFixture::SetUp();
        gl.start();
        if (IsSkipped() || HasFatalFailure())
            return;

        engine->initializeDevices();
        auto* configuration = make<vimor::ControlDeviceConfiguration>();
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files"), false);
        engine->configuration.controlDevices.append (configuration, true);
        engine->synchronizeDevices();
        midi = dynamic_cast<vimor::MidiFilesControlDevice*> (engine->findDevice (vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files")));
        ASSERT_NE (midi, nullptr);

        compo = compoTestSupport::make<vimor::Compo> ("Compo");
        ASSERT_NE (compo, nullptr);
        owner->others.set (compo, false);
        compo->rasterizer.resolution.setSize (size, size, true);
        compo->background.setRGBA (0, 0, 0, 1);
        auto* layer = compoTestSupport::makeColorLayer ({ 1, 1, 1, 1 });
        compo->renderables.append (layer, true);
        renderer = static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer());
        renderer->opacity.setValue (0.0);
        compo->bindToEngine (engine);
        compo->frameBufferRenderer.initialize (gl.getContext(), compo, {}, false);

        auto* source = create<vimor::SinglePrecisionDeviceLinkSource> ("SinglePrecisionDeviceLinkSource");
        source->device.selectDevice (midi);
        source->controllerIdentifier.set (new vimor::MidiControllerIdentifier (vimor::MidiMessageKind::controlChange, 1, 7), false);
        auto* toPercentage = create<vimor::ToPercentageLinkModifier> ("ToPercentageLinkModifier");
        toPercentage->maximum.setValue (127.0);
        source->modifiers.append (toPercentage, false);
        auto* opacity = create<vimor::ParameterLinkTarget> ("ParameterLinkTarget");
        opacity->target.set (&renderer->opacity, false);
        link = make<vimor::Link>();
        link->source.set (source, false);
        link->targets.append (opacity, false);
        bank = make<vimor::LinkBank>();
        bank->links.append (link, false);
        owner->tools.append (bank, false);
        owner->initializeForRendering (engine, true);
    }

    void TearDown() override
    {
        if (owner != nullptr && midi != nullptr)
            owner->deinitializeForRendering();
        // The composition's frame buffers go with the data space, while the context lives.
        ToolLinkFixture::TearDown();
        gl.stop();
    }

    /** Queues controller 7 = value on channel 1 in the device, as its input thread does. */
    void queue (int value) { midi->injectMidiMessage (juce::MidiMessage::controllerEvent (1, 7, value)); }

    /** One frame of the engine's loop: the devices post what they queued, the rendering service
        delivers it, the elements update, and the composition is rendered and shown; the centre
        of what is shown. */
    std::array<std::uint8_t, 4> frame()
    {
        auto& information = engine->renderingContext.frameInformation;
        information.setFrame (information.getNumber() + 1, 60.0);
        engine->updateDevices (information);
        service.step();
        owner->update (information);
        auto* texture = compo->getTexture();
        EXPECT_NE (texture, nullptr);
        // Read in the composition's own gamma: the bytes are the blend of its layers itself.
        return texture != nullptr ? gl.show (*texture, size, compo->rasterizer.quality.gammaValue) : std::array<std::uint8_t, 4> {};
    }

    GLSide gl;
    vimor::MidiFilesControlDevice* midi = nullptr;
    vimor::Compo* compo = nullptr;
    vimor::SingleLayerRenderer* renderer = nullptr;
    vimor::Link* link = nullptr;
};

TEST_F (DeviceLinkSourcesGL, Controller64GivesTheWhiteLayer255Times64Over127OneFrameAfterItWasQueued)
{
    qel::SuccessStatus status;
    EXPECT_TRUE (link->checkValidity (status)) << status.getMessage();

    auto pixel = frame();
    EXPECT_NEAR (pixel[0], 0, 1) << "opacity 0: the black background";
    EXPECT_EQ (pixel[3], 255);

    queue (64);
    pixel = frame();
    const double expected = 255.0 * 64.0 / 127.0;
    for (size_t c = 0; c < 3; ++c)
        EXPECT_NEAR (pixel[c], expected, 1.0) << "component " << c;
    EXPECT_EQ (pixel[3], 255);
    EXPECT_NEAR (renderer->opacity.getValue(), 64.0 / 127.0, 1e-12);

    // Nothing queued: the next frame shows the same; the top of the range is full white.
    EXPECT_NEAR (frame()[0], expected, 1.0);
    queue (127);
    EXPECT_EQ (frame()[0], 255);
}

} // namespace singlePrecisionDeviceLinkSourceGLTest
