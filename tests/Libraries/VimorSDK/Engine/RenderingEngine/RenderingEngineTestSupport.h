// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A rendering engine at the root of a "rendering" service's engine space, with the layer
// component, a generator of fixed texture, video outputs that record what they are handed, and a
// graphics context that records the calls the callbacks make.
#pragma once

#include "../../Element/ElementTestSupport.h"
#include "../../../Graphics/Context/NullGraphicsContext.h"
#include "../../Layer/LayerTestSupport.h"

#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/ImageExportTask.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngine.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngineGraphicsOutputCallback.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Graphics/Texture/ModifyPositionTexture.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"

namespace renderingEngineTestSupport
{
/** A generator of a uniform texture at a fixed resolution; counts its updates. */
class FixedGenerator : public vimor::LayerGenerator
{
    QEL_OBJECT (FixedGenerator, vimor::LayerGenerator)

public:
    FixedGenerator() = default;
    glm::vec2 getSize() const override { return { 0.0f, 0.0f }; }
    glm::vec2 getResolution() const override { return resolution; }
    vimor::Texture* getRawTexture() override { return withTexture ? &texture : nullptr; }
    const graphics::GammaValue* getGammaValue() const override { return &gamma; }
    void preUpdate (vimor::FrameInformation& frame) override
    {
        ++updates;
        vimor::LayerGenerator::preUpdate (frame);
    }

    vimor::UniformTexture texture;
    glm::vec2 resolution { 64.0f, 36.0f };
    graphics::GammaValue gamma { 1.8 };
    bool withTexture = true;
    int updates = 0;
};

/** A video output that records each picture it is handed to show: the texture and the
    renderer's gamma at that moment. */
class RecordingOutput : public vimor::VideoOutputDevice
{
    QEL_OBJECT (RecordingOutput, vimor::VideoOutputDevice)

public:
    struct Presentation
    {
        vimor::Texture* texture;
        double gamma;
    };
    RecordingOutput() = default;
    void outputTexture (vimor::GraphicsRenderer& renderer, vimor::Texture& texture) override
    {
        presentations.push_back ({ &texture, renderer.getRenderingGamma().getValue() });
    }
    /** coveredWindow, when set. */
    bool coversWindow (const graphics::GraphicsOutput& window) const override { return &window == coveredWindow; }
    /** The content a shown picture was fitted from (null when it is not a fitted picture). */
    static vimor::Texture* contentOf (vimor::Texture* shown)
    {
        auto* fitted = dynamic_cast<vimor::ModifyPositionTexture*> (shown);
        return fitted != nullptr ? fitted->inputTexture.get() : nullptr;
    }
    std::vector<Presentation> presentations;
    /** The window the output claims to draw over whole; none by default. */
    const graphics::GraphicsOutput* coveredWindow = nullptr;
};

/** Stands for the standard video output: a position and the inherited resolution. */
class PlacedOutput : public vimor::VideoOutputDevice
{
    QEL_OBJECT (PlacedOutput, vimor::VideoOutputDevice)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&PlacedOutput::position, "PixelPoint", "position"); }
    PlacedOutput() { position.setParent (this); }
    void outputTexture (vimor::GraphicsRenderer&, vimor::Texture&) override {}
    qel::PixelPoint position;
};

/** A renderer without GL that keeps the rendering gamma it is given. */
class GammaKeepingRenderer : public vimor::DummyGraphicsRenderer
{
public:
    void setRenderingGamma (const graphics::GammaValue& gamma) override { kept.setValue (gamma.getValue(), false); }
    const graphics::GammaValue& getRenderingGamma() override { return kept; }
    graphics::GammaValue kept { 0.0 };
};

/** A context that logs the calls of the output callbacks, in order. */
class LoggingContext : public graphicstest::NullGraphicsContext
{
public:
    void resetRenderState() override { log.add ("reset"); }
    void setViewport (const graphics::GraphicsRectangle& r) override { log.add ("viewport " + juce::String (r[2]) + "x" + juce::String (r[3])); }
    void clearColorAndDepth (float red, float green, float blue, float alpha) override
    {
        log.add ("clear " + juce::String (red) + " " + juce::String (green) + " " + juce::String (blue) + " " + juce::String (alpha));
    }
    void describeMemoryUsage (qel::MemoryBlockDescription& parent) override { parent.addSubBlock (new qel::MemoryBlockDescription ("Textures", 1000)); }
    juce::StringArray log;
};

class RenderingEngineTestLibrary : public qel::Library
{
public:
    RenderingEngineTestLibrary()
    {
        qel::declareClass<FixedGenerator> (*this, "RenderingEngineTestGenerator", "LayerGenerator");
        qel::declareClass<RecordingOutput> (*this, "RenderingEngineTestOutput", "VideoOutputDevice");
        if (qel::findClassByName ("StandardVideoOutputDevice") == nullptr)
            qel::declareClass<PlacedOutput> (*this, "StandardVideoOutputDevice", "VideoOutputDevice");
    }
    ~RenderingEngineTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "RenderingEngineTests"; }
};

/** The element, file and layer classes with the rendering engine's and the test's own. */
inline void ensureRenderingEngineClasses()
{
    elementTestSupport::ensureElementClasses();
    fileTestSupport::ensureFileClasses();
    layertest::ensureLayerLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("RenderingEngineTests") == nullptr)
    {
        auto* library = new RenderingEngineTestLibrary();
        top.addChildLibrary (library);
        library->initialize();
    }
}

/** Removes the test's classes and the layer component again. */
inline void unloadRenderingEngineClasses()
{
    qel::getTopLevelLibrary().removeChildLibrary ("RenderingEngineTests");
    layertest::unloadLayerLibrary();
}

/** A "rendering" service whose engine space holds a rendering engine; the layer component is
    loaded for the suite. */
class RenderingEngineFixture : public elementTestSupport::RenderingFixture
{
protected:
    static void SetUpTestSuite() { ensureRenderingEngineClasses(); }
    static void TearDownTestSuite() { unloadRenderingEngineClasses(); }

    void SetUp() override
    {
        elementTestSupport::RenderingFixture::SetUp();
        renderingEngine = vimor::RenderingEngine::create();
        service.engineSpace.setRootObject (*renderingEngine, false);
        engine = renderingEngine;
        renderingEngine->configuration.graphicsWindows.clear (false); // the configuration's own default window
    }

    /** A counted object of the class named name. */
    template <class T>
    static T* make (const char* name)
    {
        return dynamic_cast<T*> (qel::findClassByName (name)->createObject (nullptr));
    }

    /** Appends a window configuration of the given bounds, output enabled. */
    graphics::GraphicsWindowConfiguration& addWindowEntry (int x, int y, int width, int height)
    {
        auto* entry = make<graphics::GraphicsWindowConfiguration> ("GraphicsWindowConfiguration");
        entry->setName ("Window " + juce::String (renderingEngine->configuration.graphicsWindows.size() + 1));
        qel::PixelRectangle (x, y, width, height).copyTo (entry->bounds);
        entry->enableOutput.setValue (true, false);
        renderingEngine->configuration.graphicsWindows.append (entry, true);
        return *entry;
    }

    /** Appends an open generic window. */
    graphics::GraphicsWindow& addWindow()
    {
        auto* window = make<graphics::GraphicsWindow> ("GraphicsWindow");
        renderingEngine->graphicsWindows.append (window, true);
        return *window;
    }

    /** Appends an initialised recording output, muted or not. */
    RecordingOutput& addOutput (bool mute = false, bool initialize = true)
    {
        auto* output = make<RecordingOutput> ("RenderingEngineTestOutput");
        output->mute.setValue (mute, false);
        renderingEngine->devices.append (output, true);
        if (initialize)
            output->initializeIfNeeded();
        return *output;
    }

    vimor::RenderingEngine* renderingEngine = nullptr;
};

} // namespace renderingEngineTestSupport
