// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/VimorDemoPlayerProgram.h"

#include "Applications/DemoPlayer/FrameTimes.h"
#include "Applications/DemoPlayer/LoadDemoFilesTask.h"
#include "Applications/DemoPlayer/LoadDemoShadersTask.h"
#include "Applications/DemoPlayer/PlayerTerminal.h"
#include "Applications/DemoPlayer/ShowEndRules.h"
#include "Applications/DemoPlayer/SoundtrackCheck.h"
#include "Applications/DemoPlayer/VimorDemoPlayerLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Startup/Application.h"
#include "Libraries/Framework/Startup/LoggerExecutionContextView.h"
#include "Libraries/Framework/Startup/LoggerThread.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/OpenGL/GLProgramCount.h"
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
#include "Libraries/VimorSDK/File/MediaDirectories.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"
#include "Libraries/VimorSDK/Type/VimorSDKEnumerations.h"
#include "Platform/CrashSignals.h"
#include "Platform/InterruptSignals.h"
#include "Platform/KeyboardState.h"
#include "Platform/X11Display.h"
#include "Plugins/Audio/AudioLibrary.h"
#include "Plugins/Control/Library/ControlLibrary.h"
#include "Plugins/Miscellaneous/Demoscene/DemosceneLibrary.h"
#include "Plugins/Miscellaneous/Setup/Library/SetupLibrary.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <ctime>

namespace vimor
{
namespace demoPlayer
{
/** The context the show reports to (the rendering service's, as start found it). */
qel::ExecutionContext* showLog = nullptr;

/** Flushes the log files of every logger view of context. */
void flushLogViews (qel::ExecutionContext& context)
{
    // Views that are not loggers are skipped. endProcess calls this for several contexts and then
    // waits for the logger thread to become idle.
    for (int i = 0; i < context.getNumContextViews(); ++i)
        if (auto* logger = dynamic_cast<qel::LoggerExecutionContextView*> (context.getContextView (i)))
            logger->flush();
}

/** The variables State of an image resolution of width x height. */
std::shared_ptr<qel::State> makeResolutionState (int width, int height)
{
    ImageResolution resolution;
    resolution.setSize (width, height, false);
    // The result is nested as the "resolution" variable among the video output's device variables.
    return qel::saveObjectToState (resolution, false);
}

} // namespace demoPlayer

VimorDemoPlayerProgram::VimorDemoPlayerProgram() : VimorProgram ("Vimor Demo Player", "master") {}

//==============================================================================
void VimorDemoPlayerProgram::loadLibraries (qel::Library& topLevelLibrary)
{
    // The base class loads first, then the player's own library, then the linked ones.
    // unloadLibraries goes the other way round.
    VimorProgram::loadLibraries (topLevelLibrary);
    topLevelLibrary.addChildLibrary (new VimorDemoPlayerLibrary());
    registerLinkedPluginLibraries (topLevelLibrary);
    loadPluginLibraries (topLevelLibrary);
}

void VimorDemoPlayerProgram::unloadLibraries (qel::Library& topLevelLibrary)
{
    // Plugins go first, then the plain libraries in the reverse of the order they were added:
    // Control, Audio, the player's own. The base class comes last. A plain library added while
    // loading needs its own removal here, by name.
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
    // The plugins are handed over as functions that create them, not as finished libraries like
    // the two above.
    addLinkedPluginLibrary (topLevelLibrary, [] { return create2dLayersPluginLibrary(); });
    addLinkedPluginLibrary (topLevelLibrary, [] { return create3dLayersLibrary(); });
    addLinkedPluginLibrary (topLevelLibrary, [] { return createSetupPluginLibrary(); });
    addLinkedPluginLibrary (topLevelLibrary, [] { return createToolPluginLibrary(); });
    addLinkedPluginLibrary (topLevelLibrary, [] { return new DemosceneLibrary(); });
}

juce::File VimorDemoPlayerProgram::getDataRootDirectory()
{
    // The folder of the executable is where startShow looks for loading.compo and demo.compo, so
    // both must lie beside the program. The folder's own name also becomes the name of the media
    // directory.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
}

//==============================================================================
void VimorDemoPlayerProgram::applyDataSettings (DataServiceConfiguration& configuration, const juce::File& folder)
{
    // startShow looks the media directory up by this same folder name. The loop runs from the last
    // entry to the first because a removal shifts the entries after it: with A, demo, B, demo it
    // removes index 3, then index 1, and skips none.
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
    // The settings go into the data root's configuration, and there is no failing case.
    applyDataSettings (root.configuration, getDataRootDirectory());
    return true;
}

void VimorDemoPlayerProgram::applyEngineSettings (EngineConfiguration& configuration)
{
    // These values are set again on each start, so what a saved configuration holds for them does
    // not last.
    auto& general = configuration.general;
    general.onAir.setValue (true, true);
    general.profile.setValue (false, true);
    general.graphicsContextConfiguration.useShaderCache.setValue (false, true);
    general.requestedFrameRate.setValue (60, 1);
    general.enableAutomaticPreviews.setValue (false, true);
}

bool VimorDemoPlayerProgram::configureEngine (RenderingService& service, Engine& engine)
{
    // The base class configures first, so the player's values are the ones that remain. When it
    // fails, none of them are applied.
    if (! VimorProgram::configureEngine (service, engine))
        return false;
    applyEngineSettings (engine.configuration);
    return true;
}

//==============================================================================
bool VimorDemoPlayerProgram::createDefaultDevices (qel::ExecutionContext& context, Engine& engine)
{
    auto& configuration = engine.configuration;

    // Each failure below reports an error before returning false. startShow passes the rendering
    // service's context, which PlayerTerminal watches, so that error is the text start prints on
    // the terminal.
    auto* audioFactory = engine.findDeviceFactory ("Juce Audio");
    if (audioFactory == nullptr)
    {
        context.error ("The audio factory is not available in libraries ! compilation / link problem ?");
        return false;
    }
    auto* audioIdentifier = audioFactory->createDefaultIdentifier (nullptr);
    // Without a default audio device the player does not start at all; this is a different case
    // from an unreadable soundtrack, which only gives a warning.
    if (audioIdentifier == nullptr)
    {
        context.error ("Could not create the default audio device ! no audio devices in your computer ?");
        return false;
    }
    configuration.audioOutput.deviceIdentifier.set (audioIdentifier, true);
    auto audioVariables = std::make_shared<qel::State>();
    // Buffer size and sample rate are passed as text, the block size as an integer. A buffer of
    // 1024 samples at 44100 Hz lasts about 23 ms.
    audioVariables->addVariable ("bufferSize", std::make_shared<qel::State> ("1024"));
    audioVariables->addVariable ("sampleRate", std::make_shared<qel::State> ("44100"));
    audioVariables->addVariable ("samplesBlockSize", std::make_shared<qel::State> ((std::int64_t) 1024));
    configuration.audioOutput.deviceVariables.setState (audioVariables, true);

    auto* midiFactory = engine.findDeviceFactory ("Midi Files Control");
    // An empty identifier list counts as a failure too, since the first identifier is read just
    // below.
    if (midiFactory == nullptr || midiFactory->identifiers.size() == 0)
    {
        context.error ("The Midi Files factory is not available in libraries ! compilation / link problem ?");
        return false;
    }
    // The configuration gets a copy, so the factory's own identifier stays in the factory's list.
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
    // The name is what the loop above searches for at the next start; with another name here,
    // saved entries would pile up.
    midi->setName ("Midi Files");
    configuration.controlDevices.append (midi, true);

    // Takes the first display with a real area. The rectangle stays empty when there is none,
    // which the test after the loop catches.
    juce::Rectangle<int> display;
    for (auto& area : juce::Desktop::getInstance().getDisplays().displays)
        if (area.totalArea.getWidth() > 0 && area.totalArea.getHeight() > 0)
        {
            display = area.totalArea;
            break;
        }
    // This test is also what allows get (0) on the video outputs and on the windows below, and in
    // startShow once this method has returned true.
    if (configuration.builtinVideoOutputs.size() == 0 || display.isEmpty() || configuration.graphicsWindows.size() == 0)
    {
        context.error ("Could not create any fullscreen window linked to a monitor ! no monitor on your computer ?");
        return false;
    }
    // A display of 1920 x 1080 at the origin gives "Fit to monitor 1: 0 0 1920 1080"; a position
    // other than the origin shows in the first two numbers.
    const auto monitor = "Fit to monitor 1: " + juce::String (display.getX()) + " " + juce::String (display.getY()) + " " + juce::String (display.getWidth()) + " " + juce::String (display.getHeight());
    {
        auto* output = configuration.builtinVideoOutputs.get (0);
        const qel::VolatileTransactionBuilder transaction (*output);
        auto variables = std::make_shared<qel::State>();
        variables->addVariable ("monitor", std::make_shared<qel::State> (monitor));
        variables->addVariable ("resolution", demoPlayer::makeResolutionState (display.getWidth(), display.getHeight()));
        variables->addVariable ("fitMode", std::make_shared<qel::State> ("fitInside"));
        output->deviceVariables.setState (variables, true);
        // The variables are stored in the configuration in either case. A device the engine
        // already has for this output is also given them at once.
        if (auto* identifier = output->deviceIdentifier.get())
            if (auto* device = engine.findDevice (*identifier))
                output->applyDeviceVariables (*device);
    }

    auto* window = configuration.graphicsWindows.get (0);
    // The window covers the chosen display exactly. startShow later reads the size back from these
    // bounds for the loading task, so they have to be set before this method returns.
    qel::PixelRectangle (display.getX(), display.getY(), display.getWidth(), display.getHeight()).copyTo (window->bounds);
    window->bounds.changed();
    // Shown once it has something to show (showWindow): its first frame is the loading screen.
    window->enableOutput.setValue (false, true);
    window->ejectMouseCursor.setValue (true, true);
    window->verticalSynchronization.setValue (graphics::VerticalSynchronizationInterval::active);
    return true;
}

void VimorDemoPlayerProgram::showWindow (Engine& engine)
{
    // The show's loop calls this on every pass, so a window already shown returns early and opens
    // no transaction. A configuration without windows is passed over.
    auto* window = engine.configuration.graphicsWindows.size() > 0 ? engine.configuration.graphicsWindows.get (0) : nullptr;
    if (window == nullptr || window->enableOutput.getValue())
        return;
    const qel::VolatileTransactionBuilder transaction (window->enableOutput);
    window->enableOutput.setValue (true, true);
}

//==============================================================================
void VimorDemoPlayerProgram::endOnConnectionLoss (const char* displayName)
{
    // Installed as the X11 connection-loss handler, so it can be entered from whichever thread
    // notices the loss. It has no object to work on and relies on endProcess finding the program
    // itself.
    endProcess (playerExitCode, "Show ended: the connection to the X display " + juce::String (displayName) + " was lost", ShowEnd::failed);
}

void VimorDemoPlayerProgram::endProcess (int exitCode, const juce::String& reason, ShowEnd end)
{
    // One end only: a lost X connection reaches every thread that talks to the server, and each
    // would write its own line. The others wait for the first to end the process.
    static std::atomic<bool> ending { false };
    // exchange sets the flag and returns its former value in one step, so two threads arriving
    // together cannot both read false. The first goes on; later ones stay in the sleep loop until
    // the process is gone.
    if (ending.exchange (true))
        for (;;)
            juce::Thread::sleep (1000);
    const bool failure = end == ShowEnd::failed;
    if (auto* program = qel::getProgram())
    {
        // The show's log is the one start reports to; the program's before the show starts.
        auto* vimorProgram = dynamic_cast<VimorProgram*> (program);
        // Either service can be null, since the process may end before createServices has run; the
        // null tests below cover that.
        auto* rendering = vimorProgram != nullptr ? vimorProgram->getRenderingService() : nullptr;
        auto& context = demoPlayer::showLog != nullptr ? *demoPlayer::showLog : program->getExecutionContext();
        if (reason.isNotEmpty())
        {
            // Only a failed end is logged as an error. A stopped or finished show is logged as
            // information.
            if (failure)
                context.error (reason);
            else
                context.information (reason);
        }
        // Flushing comes after the reason has been reported, so the reason is among the lines
        // written. The program, the rendering service and the data service each have a context of
        // their own, and each can have its own log file.
        demoPlayer::flushLogViews (program->getExecutionContext());
        demoPlayer::flushLogViews (context);
        if (rendering != nullptr)
            demoPlayer::flushLogViews (rendering->getExecutionContext());
        if (auto* data = vimorProgram != nullptr ? vimorProgram->getDataService() : nullptr)
            demoPlayer::flushLogViews (data->getExecutionContext());
        PlayerTerminal::flushDebugOutput();
        // Gives the logger thread time to write what was flushed, since the process exits right
        // after. The wait is at most 400 sleeps of 5 ms, about two seconds, so a logger that stays
        // busy cannot hold up the end for good.
        for (int waited = 0; waited < 2000 && ! qel::LoggerThread::isProcessIdle(); waited += 5)
            juce::Thread::sleep (5);
        // A show that finished by itself leaves the terminal silent; its figures are in the log
        // only.
        if (end != ShowEnd::finished && reason.isNotEmpty())
            PlayerTerminal::writeLine (reason, PlayerTerminal::findLogFile (context));
    }
    else if (end != ShowEnd::finished && reason.isNotEmpty())
    {
        // Without a program there is no log to name, so the line is written without its log part.
        PlayerTerminal::writeLine (reason, {});
    }
    platform::exitProcessImmediately (exitCode);
}

bool VimorDemoPlayerProgram::start()
{
    // Debug strings reach a debugger only on the platform the engine was designed for; here
    // they would fill the show's terminal.
    PlayerTerminal::routeDebugOutput();
    // Watching starts before startShow, so an error reported during start-up is there for the line
    // written below.
    PlayerTerminal::watchErrors (getExecutionContext());
    // Ctrl+C and SIGTERM end the show in order at the next pass of its loop.
    platform::catchInterruptSignals();
    // Covers the time until createDefaultDevices; startShow installs the same handler again after
    // that.
    platform::X11Display::setConnectionLossHandler (&endOnConnectionLoss);
    if (startShow())
        return true;
    // The runtime ends the process with its start-up failure code; the terminal says why.
    const auto error = PlayerTerminal::getLastError();
    // With a reported error the line carries its text and the log of the context it came from.
    // Without one it is the bare sentence and this program's own log.
    PlayerTerminal::writeLine (error.isNotEmpty() ? "The player could not start: " + error : juce::String ("The player could not start"),
                               error.isNotEmpty() ? PlayerTerminal::getLastErrorLogFile() : PlayerTerminal::findLogFile (getExecutionContext()));
    PlayerTerminal::flushDebugOutput();
    return false;
}

bool VimorDemoPlayerProgram::startShow()
{
    if (! VimorProgram::start())
        return false;
    createServices (false, true);
    // The rendering service runs on this thread: its context is reported to from here only.
    if (auto* service = getRenderingService())
        PlayerTerminal::watchErrors (service->getExecutionContext());
    // The services are started only after the rendering context is watched, so an error reported
    // while they start is kept as well.
    if (! startServices (false))
        return false;

    auto* rendering = getRenderingService();
    auto* engine = rendering != nullptr ? rendering->getEngine() : nullptr;
    if (engine == nullptr)
        return false;
    auto& context = rendering->getExecutionContext();
    // From here on endProcess reports to the rendering service's log. It is set before the first
    // endProcess call of this method.
    demoPlayer::showLog = &context;
    const auto folder = getDataRootDirectory();
    const auto folderName = folder.getFileName();
    auto* mirror = rendering->findObjectSpace ("data");
    // Waits for the data service's object space to appear in the rendering service, for a limited
    // time. endProcess does not come back, which is why mirror, and root after it, are used below
    // without another test.
    if (mirror == nullptr || ! rendering->waitForSpaceMirroring (*mirror, initialMirroringTimeoutMs, getDataService()))
        endProcess (playerExitCode, "The data space was not mirrored into the rendering service", ShowEnd::failed);
    auto* root = dynamic_cast<DataRootDirectory*> (mirror->getRootObject());
    if (root == nullptr)
        endProcess (playerExitCode, "The mirrored data space holds no data root", ShowEnd::failed);

    // Runs once the engine exists and before anything is shown: it fills in the window and the
    // outputs that the steps below rely on.
    if (! createDefaultDevices (context, *engine))
        return false;
    // The desktop that createDefaultDevices asked for its displays put JUCE's handler in place.
    platform::X11Display::setConnectionLossHandler (&endOnConnectionLoss);

    auto* filesTask = dynamic_cast<LoadDemoFilesTask*> (qel::classOf<LoadDemoFilesTask>()->createObject (nullptr));
    auto* shadersTask = dynamic_cast<LoadDemoShadersTask*> (qel::classOf<LoadDemoShadersTask>()->createObject (nullptr));
    // Covers both a class that could not create its object and an object of another type, as the
    // casts give null for either.
    if (filesTask == nullptr || shadersTask == nullptr)
    {
        context.error ("The player's loading tasks are not available in libraries ! compilation / link problem ?");
        return false;
    }
    // Both tasks live until the process ends.
    filesTask->addReference();
    shadersTask->addReference();
    // The task's inputs are all set before it is appended to the data root's tasks, so that it
    // finds them complete when it runs.
    filesTask->mediaDirectory.setValue (folder, true);
    filesTask->loadingCompoFile.setValue (folder.getChildFile ("loading.compo"), true);
    filesTask->demoCompoFile.setValue (folder.getChildFile ("demo.compo"), true);
    // The loading task gets the size of the window, which createDefaultDevices made equal to the
    // display's.
    const auto& windowSize = engine->configuration.graphicsWindows.get (0)->bounds.getSize();
    filesTask->monitorResolution.setValue (windowSize.getWidth(), windowSize.getHeight(), true);
    {
        const qel::VolatileTransactionBuilder transaction (root->tasks);
        root->tasks.tasks.append (filesTask, true);
    }
    // Silent until the show itself is put on screen: the pre-cache plays through the show first,
    // and that should not be heard.
    setAudioMuted (*engine, true);

    platform::KeyboardState keys;
    std::string keyboardError;
    // Not being able to watch the keyboard is only a warning. The show still plays, and an
    // interrupt signal or the timeline's end can still end it.
    if (! keys.open ({}, keyboardError))
        context.warning ("Escape and Alt+F4 are not watched: " + juce::String (keyboardError));

    // Weak, because these objects belong to the data tree and not to this method. A null pointer
    // also marks a step of the loop that is still to be done, so each step is tried again on every
    // pass until its object turns up.
    qel::WeakPointer<MediaDirectory> mediaDirectory;
    qel::WeakPointer<Document> loadingDocument, demoDocument;
    qel::WeakPointer<Compo> loadingCompo, demoCompo;
    // Set together with loadingCompo and handed to the shader task later; it is null until then.
    qel::Percentage* loadingParameter = nullptr;
    bool showDiffused = false;
    // Separates what is done once when the pre-cache ends from what is repeated for each frame of
    // the show.
    bool precacheReported = false;
    // The count of linked programs when the show starts. Its difference from the count at the end
    // tells how many programs the pre-cache did not cover.
    std::uint64_t linkedAtShowStart = 0;
    // Figures of the show reported at its end: frames, wall time, the process's CPU time and the
    // time between consecutive frames (an hour at 60 frames per second before it is thinned).
    int showFrames = 0;
    double showStart = 0.0, lastShowFrame = 0.0;
    FrameTimes frameTimes (60 * 60 * 60);
    std::clock_t showStartClock = 0;
    TimelineEndRule endRule;
    const auto startTime = juce::Time::getMillisecondCounterHiRes();
    double precacheStart = 0.0;

    // The loop has no exit of its own: the show ends through endProcess. A pass checks for an end,
    // moves the loading on by whatever has become available, then renders. No step waits for its
    // object, so keys and signals are still answered while files load.
    for (;;)
    {
        // The keys are judged only after a refresh that succeeded. Being first in the pass, this
        // also ends the player during the loading screen.
        if (keys.refresh())
            if (const auto key = getExitKeyReason (keys); key.isNotEmpty())
                endProcess (playerExitCode, "Show ended: " + key + " pressed", ShowEnd::stopped);
        if (const auto* signal = platform::getInterruptSignalName())
            endProcess (playerExitCode, "Show ended: Interrupted (" + juce::String (signal) + ")", ShowEnd::stopped);

        // Tested before the task's state is used further down, so a failed load ends the show here
        // with the task's own message.
        if (filesTask->getStatus().isError())
            endProcess (playerExitCode, "The show could not be loaded: " + filesTask->getStatus().getMessage(), ShowEnd::failed);

        // The directory may not be there on the first passes, so the search is repeated until it
        // is found. The name matches the entry made by applyDataSettings.
        if (mediaDirectory.get() == nullptr)
            mediaDirectory.set (findMediaDirectory (*root, folderName), false);

        // The loading screen is taken to be the first unsaved document of the data root; a first
        // entry of another type is passed over and looked at again on the next pass.
        if (loadingDocument.get() == nullptr && mediaDirectory.get() != nullptr && root->unsavedDocuments.size() > 0)
            if (auto* document = dynamic_cast<Document*> (root->unsavedDocuments.get (0)))
            {
                loadingDocument.set (document, false);
                document->addGraphicsUser();
            }

        // The document can be there before its content, so this is a step of its own. It also
        // requires that nothing is on screen yet, so the loading composition cannot take the place
        // of the show.
        if (loadingCompo.get() == nullptr && loadingDocument.get() != nullptr && engine->currentlyDiffusedLayerGenerator.get() == nullptr)
            if (auto* compo = dynamic_cast<Compo*> (loadingDocument.get()->content.get()))
            {
                loadingCompo.set (compo, false);
                {
                    const qel::VolatileTransactionBuilder transaction (*engine);
                    engine->currentlyDiffusedLayerGenerator.set (compo, true);
                }
                // The window is enabled after the composition is set, so it does not open with
                // nothing to show.
                showWindow (*engine);
                loadingParameter = findLoadingParameter (*compo);
            }

        // The demo document is taken up only when the files task has terminated, not as soon as a
        // child named "demo.compo" exists.
        if (demoDocument.get() == nullptr && mediaDirectory.get() != nullptr && filesTask->getState() == qel::TaskState::terminated)
            if (auto* document = dynamic_cast<Document*> (mediaDirectory.get()->findChildByName ("demo.compo")))
            {
                demoDocument.set (document, false);
                document->addGraphicsUser();
                auto* compo = dynamic_cast<Compo*> (document->content.get());
                // A document whose content is not a composition cannot become one by waiting, so
                // the player ends here and does not try again.
                if (compo == nullptr)
                    endProcess (playerExitCode, "demo.compo holds no composition", ShowEnd::failed);
                demoCompo.set (compo, false);
                shadersTask->demoCompo.set (compo, true);
                shadersTask->loadingParameter.set (loadingParameter, true);
                // The size comes from the files task, which has terminated by now. The shader
                // task's inputs are complete before it is appended to the engine's tasks.
                shadersTask->defaultLoadingBarSize.set (filesTask->defaultLoadingBarSize.get(), true);
                // Marks the end of loading as well as the start of the pre-cache; both durations
                // reported later use it.
                precacheStart = juce::Time::getMillisecondCounterHiRes();
                const qel::VolatileTransactionBuilder transaction (engine->tasks);
                engine->tasks.tasks.append (shadersTask, true);
            }

        // True on each pass after the pre-cache, so what follows the report runs once per frame.
        // The calls that change something test the current value first and do nothing when it is
        // already right.
        if (shadersTask->getState() == qel::TaskState::terminated && demoCompo.get() != nullptr)
        {
            if (! precacheReported)
            {
                precacheReported = true;
                // The pre-cache's status is not read: a show it could not prepare (one without a
                // timeline, say) still plays, until its timeline's end or a key ends it.
                const auto now = juce::Time::getMillisecondCounterHiRes();
                // With a start at 1000 ms, the pre-cache at 4000 ms and now at 9500 ms, this
                // reports 5.500 s of linking and 3.000 s of loading.
                context.information ("Shader pre-cache: " + juce::String ((int) shadersTask->getTimes().size()) + " times, " + juce::String ((juce::int64) shadersTask->getNumLinkedPrograms()) + " programs linked in " + juce::String ((now - precacheStart) / 1000.0, 3) + " s; loading took " + juce::String ((precacheStart - startTime) / 1000.0, 3) + " s");
                // Read after the pre-cache, so the programs it linked are not counted as linked
                // during the show.
                linkedAtShowStart = graphics::getNumLinkedPrograms();
                // The pre-cache has played the show: its music elements have tried their files.
                for (const auto& unreadable : findUnreadableSoundtracks (*demoCompo.get()))
                {
                    // Gives, for example, "soundtrack.ogg could not be read: the file is missing;
                    // playing without sound". The text goes to both the log and the terminal, and
                    // the show carries on.
                    const auto text = unreadable + "; playing without sound";
                    context.warning (text);
                    PlayerTerminal::writeLine (text, PlayerTerminal::findLogFile (context));
                }
                // The clocks start after the report and the soundtrack check, so the time these
                // take does not count in the show's mean frame time.
                showStart = juce::Time::getMillisecondCounterHiRes();
                showStartClock = std::clock();
            }
            setAudioMuted (*engine, false);
            if (engine->currentlyDiffusedLayerGenerator.get() != demoCompo.get())
            {
                const qel::VolatileTransactionBuilder transaction (*engine);
                engine->currentlyDiffusedLayerGenerator.set (demoCompo.get(), true);
            }
            showWindow (*engine);
            showDiffused = true;
            const auto now = juce::Time::getMillisecondCounterHiRes();
            // The first frame has no earlier one to measure from, so n frames give n - 1 times:
            // frames at 0, 17 and 33 ms add 17 and 16.
            if (showFrames > 0)
                frameTimes.add (now - lastShowFrame);
            lastShowFrame = now;
            ++showFrames;
        }

        // When the main animation is not a timeline the cast gives null and the rule is not asked.
        // Such a show runs until a key, a signal or the rendering service ends it.
        if (showDiffused)
            if (auto* timeline = dynamic_cast<TimelineCue*> (demoCompo.get()->mainAnimation.get()))
            {
                auto& transport = timeline->transport;
                // Asked on each pass, because the rule has to see the timeline playing before it
                // accepts a finalised state as the end.
                if (endRule.update (transport.getState(), transport.getPosition(), transport.getLength()))
                {
                    const double seconds = (juce::Time::getMillisecondCounterHiRes() - showStart) / 1000.0;
                    // std::clock counts the processor time of the whole process, so several busy
                    // threads can bring the figure above 100 %: 90 s of CPU time in a show of 60 s
                    // is reported as 150.0 %.
                    const double cpu = (double) (std::clock() - showStartClock) / CLOCKS_PER_SEC;
                    // 3600 frames in 60 s give a mean of 16.67 ms. The tests on showFrames and
                    // seconds keep both divisions away from zero. The median and the 95th
                    // percentile come from the single frame times, so they show stutter that the
                    // mean hides.
                    endProcess (playerExitCode,
                                "Show ended: the timeline has finished; " + juce::String ((juce::int64) (graphics::getNumLinkedPrograms() - linkedAtShowStart)) + " programs linked during the show; " + juce::String (showFrames) + " frames in " + juce::String (seconds, 3) + " s (mean frame time " + juce::String (showFrames > 0 ? 1000.0 * seconds / showFrames : 0.0, 2) + " ms, median " + juce::String (frameTimes.getPercentile (0.5), 2) + " ms, 95th percentile " + juce::String (frameTimes.getPercentile (0.95), 2) + " ms), CPU use " + juce::String (seconds > 0.0 ? 100.0 * cpu / seconds : 0.0, 1) + " %",
                                ShowEnd::finished);
                }
            }

        // Rendering comes last in the pass, so a composition or a window switched above is already
        // in place for this step. A false result means the service has stopped, which ends the
        // show without counting as a failure.
        if (! rendering->step())
            endProcess (playerExitCode, "Show ended: the rendering service stopped", ShowEnd::stopped);
        rendering->waitForNextStep();
    }
}

void VimorDemoPlayerProgram::setAudioMuted (Engine& engine, bool muted)
{
    // Without an audio output device there is nothing to mute. The show's loop calls this on every
    // pass, so the test for an unchanged value keeps it from opening a transaction each frame.
    auto* device = engine.renderingContext.getAudioOutputDevice();
    if (device == nullptr || device->mute.getValue() == muted)
        return;
    const qel::VolatileTransactionBuilder transaction (device->mute);
    device->mute.setValue (muted, true);
}

int VimorDemoPlayerProgram::stop()
{
    // The base class stops first and its code is returned unchanged after the services have been
    // let go.
    const int code = VimorProgram::stop();
    // Deleting a service sends its last diffs, which needs the classes: before they are unloaded.
    dataService.set (nullptr, false);
    renderingService.set (nullptr, false);
    return code;
}

//==============================================================================
juce::JUCEApplicationBase* createDemoPlayerApplication()
{
    // Each call makes a new application with a program of its own.
    return new qel::Application (new VimorDemoPlayerProgram());
}

} // namespace vimor
