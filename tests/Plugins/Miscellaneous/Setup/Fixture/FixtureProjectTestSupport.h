// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A project opened from its object text, for the tests of the whole DMX output: its 64 × 64
// content map shows four uniform quadrants drawn by layers; its bank holds an LED type, an rgbw
// screen type and a strip type, with fixtures of automatic addresses; its universes go through an
// Art-Net output configured as "Lights".
//
//     content map 64 × 64       fixtures (rectangles in the map)
//     +--------+--------+       LED array 200 × 1 at (0, 0): 64 inside the map, the rest outside
//     |  red   | green  |       screen 10 × 10 rgbw at (48, 0), white byte from the same map
//     +--------+--------+       strip of 32 at (16, 48), numbered backwards on the wire
//     |  blue  |  grey  |
//     +--------+--------+
#pragma once

#include "FixtureTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Framework/Runtime/ServiceTestSupport.h"

#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Project/ProjectDocument.h"
#include "Plugins/Miscellaneous/Setup/Fixture/ArtNetOutputDevice.h"

#include <juce_core/juce_core.h>

#include <map>
#include <optional>

namespace fixtureprojecttest
{
using namespace fixturetest;
using Universes = std::map<int, std::vector<std::uint8_t>>;

/** The rendering service as elements find it: its name, its graphics context and its spaces
    "engine" (where selectors find the engine's devices) and "data" (where references resolve). */
class FixtureRenderingStandIn : public qel::Service
{
    QEL_OBJECT (FixtureRenderingStandIn, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&FixtureRenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
        c.variable (&FixtureRenderingStandIn::engineSpace, "ObjectSpace", "engineSpace");
        c.variable (&FixtureRenderingStandIn::dataSpace, "ObjectSpace", "dataSpace");
    }
    FixtureRenderingStandIn() : qel::Service ("rendering"), engineSpace ("engine"), dataSpace ("data")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
        engineSpace.setParent (this);
        dataSpace.setParent (this);
    }
    ~FixtureRenderingStandIn() override
    {
        dataSpace.clear();
        engineSpace.clear();
        graphicsContext.release();
    }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ObjectSpace engineSpace, dataSpace;
    qel::ExecutionContext context;
};

/** The project's text; every address and the LED array's rectangle are left to the bank. */
const char* const projectText = R"({signature = 1, content = => 'Project @5d7ef88b48cbcc44
{
  pipeline =
  {
    contentMaps = {=> @83e08c62ad93cece {rasterizer = {resolution = {width = 64, height = 64}}, rootArea = {label = "Lights"}}},
    stage =
    {
      elements =
      {
        => 'FixtureTypeBank @b1e08c62ad93ce01
        {
          sendThroughDmx = {enabled = True, value = {deviceName = "Lights"}},
          fixtureTypes =
          {
            => 'LedFixtureType @b1e08c62ad93ce02 {colorContent = {"data", -> @83e08c62ad93cece, "rootArea"}},
            => 'ScreenFixtureType @b1e08c62ad93ce03 {color = {format = "rgb", enableWhiteChannel = True}, colorContent = {"data", -> @83e08c62ad93cece, "rootArea"}, whiteContent = {"data", -> @83e08c62ad93cece, "rootArea"}, resolution = {width = 10, height = 10}},
            => 'StripFixtureType @b1e08c62ad93ce04 {colorContent = {"data", -> @83e08c62ad93cece, "rootArea"}, numberOfLeds = 32, invertDmxOrder = True}
          }
        },
        => 'ArrayFixture @b1e08c62ad93ce05 {type = {"data", -> @b1e08c62ad93ce02, ""}, count = {x = 200, y = 1, z = 1}},
        => 'SingleFixture @b1e08c62ad93ce06 {type = {"data", -> @b1e08c62ad93ce03, ""}, uvCoordinates = {enabled = True, value = {x = 0.75, y = 0.0}}},
        => 'SingleFixture @b1e08c62ad93ce07 {type = {"data", -> @b1e08c62ad93ce04, ""}, uvCoordinates = {enabled = True, value = {x = 0.25, y = 0.75}}}
      }
    }
  }
}})";

using Rgba = std::array<std::uint8_t, 4>;
const Rgba quadrants[4] = { { 200, 10, 20, 255 }, { 30, 180, 40, 255 }, { 50, 60, 170, 255 }, { 128, 128, 128, 255 } };

/** The colour of the map at (x, y); null outside it. */
inline const Rgba* colourAt (int x, int y)
{
    if (x < 0 || y < 0 || x >= 64 || y >= 64)
        return nullptr;
    return &quadrants[(x >= 32 ? 1 : 0) + (y >= 32 ? 2 : 0)];
}

/** Writes the rgb of (x, y), and its luminance when white, at channel; nothing outside the map. */
inline void put (std::vector<std::uint8_t>& universe, int channel, int x, int y, bool white)
{
    if (const auto* c = colourAt (x, y))
    {
        std::copy (c->begin(), c->begin() + 3, universe.begin() + channel);
        if (white)
            universe[(size_t) channel + 3] = vimor::computeDmxLuminance (c->data());
    }
}

/** The universes the project must send, from the fixtures' rules: the 200 LEDs of 3 channels, 170
    to a universe, in universes 0 and 1; in universe 2 the screen's 100 pixels of 4 channels row by
    row, then the strip's 32 LEDs, the last first. */
inline Universes expectedUniverses()
{
    Universes u { { 0, std::vector<std::uint8_t> (512) }, { 1, std::vector<std::uint8_t> (512) }, { 2, std::vector<std::uint8_t> (512) } };
    for (int i = 0; i < 200; ++i)
        put (u[i / 170], 3 * (i % 170), i, 0, false);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            put (u[2], 4 * (y * 10 + x), 48 + x, y, true);
    for (int i = 0; i < 32; ++i)
        put (u[2], 400 + 3 * (31 - i), 16 + i, 48, false);
    return u;
}

class FixtureProjectGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        serviceTestSupport::ensureServiceClasses();
        ensureFixtureTestClasses();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("FixtureProjectGLTests") == nullptr)
        {
            struct Library : qel::Library
            {
                Library() { qel::declareClass<FixtureRenderingStandIn> (*this, "FixtureRenderingStandIn", "Service"); }
                juce::String getName() const override { return "FixtureProjectGLTests"; }
            };
            top.addChildLibrary (new Library());
        }
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        rendering.graphicsContext.set (context.get(), false);
        rendering.engineSpace.setRootObject (*frames->engine, false);
        ASSERT_TRUE (receiver.bindToPort (0, "127.0.0.1"));
    }

    void TearDown() override
    {
        if (project != nullptr)
            project->deinitializeForRendering();
        project = nullptr;
        rendering.dataSpace.clear();
        document.reset();
        if (device != nullptr)
            device->deinitialize();
        rendering.engineSpace.clear();
        frames.reset();
        folder.deleteRecursively();
        rendering.graphicsContext.release();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** An Art-Net output to port on 127.0.0.1 (the test's socket by default), configured as
        "Lights" in the engine. */
    void configureOutput (int port = 0)
    {
        auto* identifier = static_cast<vimor::ArtNetOutputDeviceIdentifier*> (qel::findClassByName ("ArtNetOutputDeviceIdentifier")->createObject (nullptr));
        identifier->address.host.setValue ("127.0.0.1", false);
        identifier->address.port.setValue (port != 0 ? port : receiver.getBoundPort(), false);
        auto* factory = static_cast<vimor::DeviceFactory*> (qel::findClassByName ("ArtNetOutputDeviceFactory")->createObject (nullptr));
        vimortest::Held factoryHeld (factory);
        device = dynamic_cast<vimor::ArtNetOutputDevice*> (factory->createDevice (identifier));
        ASSERT_NE (device, nullptr);
        frames->engine->devices.append (device, true);
        auto* configuration = new vimor::ControlDeviceConfiguration();
        configuration->setName ("Lights");
        configuration->deviceIdentifier.set (identifier, false);
        configuration->devicePointer.set (device, false);
        frames->engine->configuration.controlDevices.append (configuration, true);
        ASSERT_TRUE (device->initialize()) << device->status.getMessage();
    }

    /** Opens the project's text, adds the four quadrant layers feeding its map and starts it. */
    void openProject()
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-fixture-project", "");
        const auto path = folder.getChildFile ("Lights.project");
        ASSERT_TRUE (path.createDirectory().wasOk());
        ASSERT_TRUE (path.getChildFile (".content").replaceWithText (projectText));
        document = std::make_unique<elementTestSupport::Holder<vimor::ProjectDocument>> (new vimor::ProjectDocument (path));
        ASSERT_TRUE ((*document)->open ({}));
        // Outside a space nothing has an identifier to resolve: the document joins the data space.
        rendering.dataSpace.setRootObject (*document->object, false);
        project = vimor::asProject ((*document)->content.get());
        ASSERT_NE (project, nullptr);
        ASSERT_EQ (project->pipeline.contentMaps.size(), 1);
        auto& area = static_cast<vimor::ContentMap*> (project->pipeline.contentMaps.getElement (0))->rootArea;
        for (int q = 0; q < 4; ++q)
        {
            const auto& c = quadrants[q];
            auto* layer = compoTestSupport::makeColorLayer (glm::vec4 (c[0], c[1], c[2], c[3]) / 255.0f, 0.5f, (q & 1) * 0.5f, (q >> 1) * 0.5f);
            static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->target.setSceneTarget (&area);
            project->masterScene.renderables.append (layer, true);
        }
        project->initializeForRendering (frames->engine, false);
        ASSERT_TRUE (project->isPreloaded());
    }

    /** The bank of the project's stage. */
    vimor::FixtureTypeBank* bank() const { return dynamic_cast<vimor::FixtureTypeBank*> (project->pipeline.stage.elements.getElement (0)); }

    /** One frame of the project; the universes that reached the test's socket, by key. */
    Universes frame (int waitMs = 200)
    {
        frames->next();
        project->update (frames->frame());
        Universes received;
        std::vector<std::uint8_t> packet (1024);
        while (receiver.waitUntilReady (true, waitMs) == 1)
        {
            const int n = receiver.read (packet.data(), (int) packet.size(), false);
            if (n == 530)
                received[packet[15] * 256 + packet[14]] = std::vector<std::uint8_t> (packet.begin() + 18, packet.begin() + 530);
            waitMs = 50;
        }
        return received;
    }

    FixtureRenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::optional<compoTestSupport::FrameEngine> frames { std::in_place };
    juce::DatagramSocket receiver { false };
    vimor::ArtNetOutputDevice* device = nullptr;
    juce::File folder;
    std::unique_ptr<elementTestSupport::Holder<vimor::ProjectDocument>> document;
    vimor::Project* project = nullptr;
};
} // namespace fixtureprojecttest
