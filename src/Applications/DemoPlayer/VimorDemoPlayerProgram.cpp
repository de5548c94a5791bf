// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/VimorDemoPlayerProgram.h"

#include "Applications/DemoPlayer/ShowEndRules.h"
#include "Applications/DemoPlayer/VimorDemoPlayerLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Startup/Application.h"
#include "Libraries/Framework/Startup/LoggerExecutionContextView.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"
#include "Libraries/VimorSDK/Element/PluginLibrary.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/DataServiceConfiguration.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"
#include "Libraries/VimorSDK/Type/VimorSDKEnumerations.h"
#include "Platform/CrashSignals.h"
#include "Platform/KeyboardState.h"
#include "Plugins/Audio/AudioLibrary.h"
#include "Plugins/Control/ControlLibrary.h"
#include "Plugins/Miscellaneous/Demoscene/DemosceneLibrary.h"
#include "Plugins/Standard/2dLayers/_2dLayersLibrary.h"
#include "Plugins/Standard/Tool/ToolLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vimor
{
namespace demoPlayer
{
/** Flushes the log files of every logger view of context. */
void flushLogViews (qel::ExecutionContext& context)
{
    for (int i = 0; i < context.getNumContextViews(); ++i)
        if (auto* logger = dynamic_cast<qel::LoggerExecutionContextView*> (context.getContextView (i)))
            logger->flush();
}

/** The variables State of an image resolution of width x height. */
std::shared_ptr<qel::State> makeResolutionState (int width, int height)
{
    ImageResolution resolution;
    resolution.setSize (width, height, false);
    return qel::saveObjectToState (resolution, false);
}

} // namespace demoPlayer

VimorDemoPlayerProgram::VimorDemoPlayerProgram() : VimorProgram ("Vimor Demo Player", "master") {}

//==============================================================================
void VimorDemoPlayerProgram::loadLibraries (qel::Library& topLevelLibrary)
{
    VimorProgram::loadLibraries (topLevelLibrary);
    topLevelLibrary.addChildLibrary (new VimorDemoPlayerLibrary());
    registerLinkedPluginLibraries (topLevelLibrary);
    loadPluginLibraries (topLevelLibrary);
}

void VimorDemoPlayerProgram::unloadLibraries (qel::Library& topLevelLibrary)
{
    unloadPluginLibraries (topLevelLibrary);
    topLevelLibrary.removeChildLibrary ("Control");
    topLevelLibrary.removeChildLibrary ("Audio");
    topLevelLibrary.removeChildLibrary ("VimorDemoPlayer");
    VimorProgram::unloadLibraries (topLevelLibrary);
}

void VimorDemoPlayerProgram::registerLinkedPluginLibraries (qel::Library& topLevelLibrary)
{
    // The audio and control components are plain libraries; the others are plugins.
    topLevelLibrary.addChildLibrary (new AudioLibrary());
    topLevelLibrary.addChildLibrary (new ControlLibrary());
    addLinkedPluginLibrary (topLevelLibrary, [] { return create2dLayersPluginLibrary(); });
    addLinkedPluginLibrary (topLevelLibrary, [] { return createToolPluginLibrary(); });
    addLinkedPluginLibrary (topLevelLibrary, [] { return new DemosceneLibrary(); });
}

juce::File VimorDemoPlayerProgram::getDataRootDirectory()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
}

//==============================================================================
void VimorDemoPlayerProgram::applyDataSettings (DataServiceConfiguration& configuration, const juce::File& folder)
{
    const auto name = folder.getFileName();
    // One entry of that name: a start replaces what an earlier start left in the saved configuration.
    for (int i = configuration.mediaDirectories.size(); --i >= 0;)
        if (auto* entry = configuration.mediaDirectories.get (i); entry != nullptr && entry->getName() == name)
            configuration.mediaDirectories.removeAt (i, true);
    configuration.mediaDirectories.append (new MediaDirectoryConfiguration (name, folder, true), true);
    configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.setValue (true, true);
    configuration.autoSave.enable.setValue (false, true);
}

bool VimorDemoPlayerProgram::configureData (DataService&, DataRootDirectory& root)
{
    applyDataSettings (root.configuration, getDataRootDirectory());
    return true;
}

void VimorDemoPlayerProgram::applyEngineSettings (EngineConfiguration& configuration)
{
    auto& general = configuration.general;
    general.onAir.setValue (true, true);
    general.profile.setValue (false, true);
    general.graphicsContextConfiguration.useShaderCache.setValue (false, true);
    general.requestedFrameRate.setValue (60, 1);
    general.enableAutomaticPreviews.setValue (false, true);
}

bool VimorDemoPlayerProgram::configureEngine (RenderingService& service, Engine& engine)
{
    if (! VimorProgram::configureEngine (service, engine))
        return false;
    applyEngineSettings (engine.configuration);
    return true;
}

//==============================================================================
bool VimorDemoPlayerProgram::createDefaultDevices (qel::ExecutionContext& context, Engine& engine)
{
    auto& configuration = engine.configuration;

    auto* audioFactory = engine.findDeviceFactory ("Juce Audio");
    if (audioFactory == nullptr)
    {
        context.error ("The audio factory is not available in libraries ! compilation / link problem ?");
        return false;
    }
    auto* audioIdentifier = audioFactory->createDefaultIdentifier (nullptr);
    if (audioIdentifier == nullptr)
    {
        context.error ("Could not create the default audio device ! no audio devices in your computer ?");
        return false;
    }
    configuration.audioOutput.deviceIdentifier.set (audioIdentifier, true);
    auto audioVariables = std::make_shared<qel::State>();
    audioVariables->addVariable ("bufferSize", std::make_shared<qel::State> ("1024"));
    audioVariables->addVariable ("sampleRate", std::make_shared<qel::State> ("44100"));
    audioVariables->addVariable ("samplesBlockSize", std::make_shared<qel::State> ((std::int64_t) 1024));
    configuration.audioOutput.deviceVariables.setState (audioVariables, true);

    auto* midiFactory = engine.findDeviceFactory ("Midi Files Control");
    if (midiFactory == nullptr || midiFactory->identifiers.size() == 0)
    {
        context.error ("The Midi Files factory is not available in libraries ! compilation / link problem ?");
        return false;
    }
    auto* midiIdentifier = dynamic_cast<DeviceIdentifier*> (midiFactory->identifiers.get (0)->clone (nullptr));
    if (midiIdentifier == nullptr)
    {
        context.error ("Could not create the default midi file device !");
        return false;
    }
    // One "Midi Files" entry: a start replaces what an earlier start left in the saved configuration.
    for (int i = configuration.controlDevices.size(); --i >= 0;)
        if (auto* entry = configuration.controlDevices.get (i); entry != nullptr && entry->getName() == "Midi Files")
            configuration.controlDevices.removeAt (i, true);
    auto* midi = new ControlDeviceConfiguration();
    midi->deviceIdentifier.set (midiIdentifier, false);
    midi->setName ("Midi Files");
    configuration.controlDevices.append (midi, true);

    juce::Rectangle<int> display;
    for (auto& area : juce::Desktop::getInstance().getDisplays().displays)
        if (area.totalArea.getWidth() > 0 && area.totalArea.getHeight() > 0)
        {
            display = area.totalArea;
            break;
        }
    if (configuration.builtinVideoOutputs.size() == 0 || display.isEmpty() || configuration.graphicsWindows.size() == 0)
    {
        context.error ("Could not create any fullscreen window linked to a monitor ! no monitor on your computer ?");
        return false;
    }
    const auto monitor = "Fit to monitor 1: " + juce::String (display.getX()) + " " + juce::String (display.getY()) + " " + juce::String (display.getWidth()) + " " + juce::String (display.getHeight());
    {
        auto* output = configuration.builtinVideoOutputs.get (0);
        const qel::VolatileTransactionBuilder transaction (*output);
        auto variables = std::make_shared<qel::State>();
        variables->addVariable ("monitor", std::make_shared<qel::State> (monitor));
        variables->addVariable ("resolution", demoPlayer::makeResolutionState (display.getWidth(), display.getHeight()));
        variables->addVariable ("fitMode", std::make_shared<qel::State> ("fitInside"));
        output->deviceVariables.setState (variables, true);
        if (auto* identifier = output->deviceIdentifier.get())
            if (auto* device = engine.findDevice (*identifier))
                output->applyDeviceVariables (*device);
    }

    auto* window = configuration.graphicsWindows.get (0);
    qel::PixelRectangle (display.getX(), display.getY(), display.getWidth(), display.getHeight()).copyTo (window->bounds);
    window->bounds.changed();
    window->enableOutput.setValue (true, true);
    window->ejectMouseCursor.setValue (true, true);
    window->verticalSynchronization.setValue (graphics::VerticalSynchronizationInterval::active);
    return true;
}

//==============================================================================
void VimorDemoPlayerProgram::endProcess (int exitCode, const juce::String& reason)
{
    if (auto* program = qel::getProgram())
    {
        auto& context = program->getExecutionContext();
        if (reason.isNotEmpty())
            context.error (reason);
        demoPlayer::flushLogViews (context);
        if (auto* vimorProgram = dynamic_cast<VimorProgram*> (program))
        {
            if (auto* rendering = vimorProgram->getRenderingService())
                demoPlayer::flushLogViews (rendering->getExecutionContext());
            if (auto* data = vimorProgram->getDataService())
                demoPlayer::flushLogViews (data->getExecutionContext());
        }
        for (int waited = 0; waited < 2000 && ! program->isLogIdle(); waited += 5)
            juce::Thread::sleep (5);
    }
    platform::exitProcessImmediately (exitCode);
}

bool VimorDemoPlayerProgram::start()
{
    if (! VimorProgram::start())
        return false;
    createServices (false, true);
    if (! startServices (false))
        return false;

    auto* rendering = getRenderingService();
    auto* engine = rendering != nullptr ? rendering->getEngine() : nullptr;
    if (engine == nullptr)
        return false;
    auto* mirror = rendering->findObjectSpace ("data");
    if (mirror == nullptr || ! rendering->waitForSpaceMirroring (*mirror, initialMirroringTimeoutMs, getDataService()))
        endProcess (playerExitCode, "The data space was not mirrored into the rendering service");

    if (! createDefaultDevices (rendering->getExecutionContext(), *engine))
        return false;

    // The show's loading tasks come with the composition classes.
    for (auto* name : { "LoadDemoFilesTask", "LoadDemoShadersTask" })
        if (qel::findClassByName (name) == nullptr)
        {
            rendering->getExecutionContext().error (juce::String ("The class ") + name + " is not available in libraries ! compilation / link problem ?");
            return false;
        }

    platform::KeyboardState keys;
    std::string keyboardError;
    if (! keys.open ({}, keyboardError))
        rendering->getExecutionContext().warning ("Escape and Alt+F4 are not watched: " + juce::String (keyboardError));

    for (;;)
    {
        if (keys.refresh())
            if (const auto key = getExitKeyReason (keys); key.isNotEmpty())
                endProcess (playerExitCode, "Show ended: " + key + " pressed");
        if (! rendering->step())
            endProcess (playerExitCode, "Show ended: the rendering service stopped");
        rendering->waitForNextStep();
    }
}

int VimorDemoPlayerProgram::stop()
{
    const int code = VimorProgram::stop();
    // Deleting a service sends its last diffs, which needs the classes: before they are unloaded.
    dataService.set (nullptr, false);
    renderingService.set (nullptr, false);
    return code;
}

//==============================================================================
juce::JUCEApplicationBase* createDemoPlayerApplication()
{
    return new qel::Application (new VimorDemoPlayerProgram());
}

} // namespace vimor
