// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A windowless engine program whose data root lists test folders as media directories, with the
// rendering service on the test's thread and its reports recorded; composition documents written
// as object text; a generator whose colour follows the frame number.
#pragma once

#include "../../../Framework/Runtime/ServiceTestSupport.h"
#include "../EngineTestSupport.h"
#include "../../Layer/2d/CompoTestSupport.h"
#include "RenderingEngineTestSupport.h"

#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Engine/VimorProgram.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/TextureExport.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/ComputeFilePreviewsTask.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/MakeContentScreenshotsTask.h"

namespace engineTaskTestSupport
{
/** A uniform generator whose red is its frame number / 255, set at each update. */
class FrameColorTestGenerator : public compoTestSupport::UniformColorTestGenerator
{
    QEL_OBJECT (FrameColorTestGenerator, compoTestSupport::UniformColorTestGenerator)

public:
    FrameColorTestGenerator() = default;
    void preUpdate (vimor::FrameInformation& frame) override
    {
        color.setRGBA (frame.getNumber() / 255.0, 0.0, 0.0, 1.0);
        compoTestSupport::UniformColorTestGenerator::preUpdate (frame);
    }
};

class EngineTaskTestLibrary : public qel::Library
{
public:
    EngineTaskTestLibrary() { qel::declareClass<FrameColorTestGenerator> (*this, "FrameColorTestGenerator", "UniformColorTestGenerator"); }
    ~EngineTaskTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "EngineTaskTests"; }
};

/** The rendering engine's classes, the real composition with the composition tests' classes,
    the OpenGL backend and the test's generator. */
inline void ensureEngineTaskClasses()
{
    renderingEngineTestSupport::ensureRenderingEngineClasses();
    compoTestSupport::ensureCompoLibraries();
    // The layer tests' stand-in for the composition shadows the real one until it is removed.
    qel::getTopLevelLibrary().findChildLibrary ("VimorSDK")->removeChildLibrary ("LayerTests");
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("OpenGL") == nullptr)
        top.addChildLibrary (new graphics::GraphicsOpenGLLibrary());
    auto* sdk = top.findChildLibrary ("VimorSDK");
    if (sdk->findChildLibrary ("EngineTaskTests") == nullptr)
    {
        auto* library = new EngineTaskTestLibrary();
        sdk->addChildLibrary (library);
        library->initialize();
    }
}

inline void unloadEngineTaskClasses()
{
    qel::getTopLevelLibrary().findChildLibrary ("VimorSDK")->removeChildLibrary ("EngineTaskTests");
    compoTestSupport::unloadCompoLibraries();
    renderingEngineTestSupport::unloadRenderingEngineClasses();
}

/** The text of a composition document of the given size filled with one opaque colour (or
    drawn by a generator class of its own). */
inline juce::String makeCompoText (int width, int height, juce::Colour colour, const juce::String& generatorClass = "UniformColorTestGenerator")
{
    return "{signature = 1, content = => 'Compo {rasterizer = {resolution = {width = " + juce::String (width) + ", height = " + juce::String (height) + "}, alphaLayer = False}, renderables = { => 'Layer {generator = => '" + generatorClass + " {color = {red = " + juce::String (colour.getFloatRed()) + ", green = " + juce::String (colour.getFloatGreen()) + ", blue = " + juce::String (colour.getFloatBlue()) + ", alpha = 1.0}}, renderer = => 'SingleLayerRenderer {placement = => 'ScaleOffsetPlacement {scale = 1.0}}}}}}";
}

/** A windowless engine program whose media directories are the given folders. */
class TaskProgram : public vimor::VimorProgram
{
public:
    explicit TaskProgram (std::vector<std::pair<juce::String, juce::File>> folders, bool previews = false)
        : vimor::VimorProgram ("Vimor Task Tests", "master"), mediaDirectories (std::move (folders)), automaticPreviews (previews)
    {
        getSoftwareVersion().set ("Vimor Task Tests " + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), "master", 0, 0, 0, {});
    }
    ~TaskProgram() override
    {
        dataService.set (nullptr, false);
        renderingService.set (nullptr, false);
        getUserDataDirectory().deleteRecursively();
    }
    juce::File getDataRootDirectory() override { return juce::File::getSpecialLocation (juce::File::tempDirectory); }
    bool configureData (vimor::DataService&, vimor::DataRootDirectory& root) override
    {
        auto& configuration = root.configuration;
        configuration.mediaDirectories.clear (true);
        for (auto& [label, folder] : mediaDirectories)
            configuration.addMediaDirectory (label, folder, false);
        configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.setValue (true, true);
        configuration.autoSave.enable.setValue (false, true);
        return true;
    }
    bool configureEngine (vimor::RenderingService&, vimor::Engine& engine) override
    {
        engine.configuration.general.enableAutomaticPreviews.setValue (automaticPreviews, false);
        return true;
    }

private:
    std::vector<std::pair<juce::String, juce::File>> mediaDirectories;
    bool automaticPreviews;
};

/** A started program, its engine and the recorded reports of the rendering thread. */
struct RunningProgram
{
    explicit RunningProgram (std::vector<std::pair<juce::String, juce::File>> folders, bool previews = false) : program (std::move (folders), previews)
    {
        program.createServices (true, false);
        started = program.startServices (false, 20000);
        rendering = program.getRenderingService();
        engine = rendering != nullptr ? rendering->getEngine() : nullptr;
        if (rendering != nullptr)
            rendering->getExecutionContext().addView (new serviceTestSupport::LockedRecordingView (reports, lock));
    }
    ~RunningProgram() { program.stopServices(); }

    /** Renders frames until done() holds, at most timeoutMs; whether it held. */
    bool stepUntil (const std::function<bool()>& done, int timeoutMs = 15000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (juce::Time::getMillisecondCounter() < end)
        {
            rendering->step();
            if (done())
                return true;
            juce::Thread::sleep (2);
        }
        return false;
    }

    /** The reports so far starting with prefix ("Error: ", "Warning: ", "" for all), without it. */
    juce::StringArray reported (const juce::String& prefix)
    {
        const juce::ScopedLock sl (lock);
        juce::StringArray found;
        for (auto& line : reports)
            if (line.startsWith (prefix))
                found.add (line.substring (prefix.length()));
        return found;
    }
    void clearReports()
    {
        const juce::ScopedLock sl (lock);
        reports.clear();
    }

    /** The mirrored data root of the rendering service. */
    vimor::DataRootDirectory* getDataRoot() { return vimor::findDataRootDirectory (engine); }

    TaskProgram program;
    bool started = false;
    vimor::RenderingService* rendering = nullptr;
    vimor::Engine* engine = nullptr;
    juce::StringArray reports;
    juce::CriticalSection lock;
};

/** Whether EGL can render here. */
inline bool hasEgl()
{
    std::string error;
    return platform::EGLHeadlessDisplay::get (error) != nullptr;
}

} // namespace engineTaskTestSupport
