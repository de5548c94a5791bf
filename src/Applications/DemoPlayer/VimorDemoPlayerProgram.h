// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Engine/VimorProgram.h"

namespace juce
{
class JUCEApplicationBase;
}

namespace vimor
{
class DataServiceConfiguration;
class EngineConfiguration;

/**
    The full-screen player: plays the show "demo.compo" lying beside the executable and ends the
    process when the show is over, on Escape or on Alt+F4, on SIGINT (Ctrl+C) or SIGTERM, and
    when the connection to its X server breaks.

    The executable's folder is the data root and the player's only media directory; the show's
    settings (on air, 60 frames per second, no shader cache, no previews, no auto-save) are
    forced over the loaded configurations. start runs the rendering service on the main thread
    and never returns while the show runs: every end of the show ends the process at once, with
    exit code 1 (see endProcess).
*/
class VimorDemoPlayerProgram : public VimorProgram
{
    QEL_OBJECT (VimorDemoPlayerProgram, VimorProgram)

public:
    /** The exit code of every end the player decides. */
    static constexpr int playerExitCode = 1;

    /** "Vimor Demo Player" on "master". */
    VimorDemoPlayerProgram();

    /** The engine program's libraries, the player's library, the linked plugins, then the
        plugins of the "Plugins" folder beside the executable. */
    void loadLibraries (qel::Library& topLevelLibrary) override;
    /** The reverse of loadLibraries. */
    void unloadLibraries (qel::Library& topLevelLibrary) override;
    /** The audio and control libraries, then the 2D layer, tool and demo-content plugins, in
        that order. */
    void registerLinkedPluginLibraries (qel::Library& topLevelLibrary) override;
    /** The folder of the executable. */
    juce::File getDataRootDirectory() override;
    /** The player's media directory and data settings; true. */
    bool configureData (DataService& service, DataRootDirectory& root) override;
    /** The engine program's configuration, then the show's settings. */
    bool configureEngine (RenderingService& service, Engine& engine) override;
    /** Starts the services and the show; false when the start failed, with the last error
        reported and its log file's path written to standard error. Does not return while the
        show runs. */
    bool start() override;
    /** Stops the services and deletes them, data first, while their classes are still loaded. */
    int stop() override;

    /** Writes the audio output, the "Midi Files" control device and the full-screen video
        output with its window into the engine configuration, the window's output off until
        showWindow; false with an error reported on context (the rendering service's) when one
        of them cannot be made. */
    static bool createDefaultDevices (qel::ExecutionContext& context, Engine& engine);
    /** Sets the show's data settings on configuration: one read-only media directory for
        folder, named after it (replacing an entry of that name), no automatic caches and no
        auto-save. */
    static void applyDataSettings (DataServiceConfiguration& configuration, const juce::File& folder);
    /** Sets the show's engine settings on configuration. */
    static void applyEngineSettings (EngineConfiguration& configuration);

    /** Sets the mute of the engine's audio output (nothing without one), in a volatile transaction. */
    static void setAudioMuted (Engine& engine, bool muted);
    /** Turns on the output of the first graphics window of the engine's configuration (left off
        by createDefaultDevices), in a volatile transaction; nothing when it is on or missing. */
    static void showWindow (Engine& engine);

private:
    bool startShow();

    /** How the show ends. */
    enum class ShowEnd
    {
        /** The show's timeline has finished: the log tells it. */
        finished,
        /** A key or the rendering service stopped the show: the log and the terminal tell it. */
        stopped,
        /** The show failed: an error in the log, and a line on the terminal. */
        failed
    };

    /** Ends the process at once with exitCode after writing reason (when not empty) as an error
        line for a failure, else as an information line, and waiting (at most two seconds) until
        the log is written. Except when the show has finished, the reason also goes to standard
        error in one line with the log file's path. Only the first call ends the process: any
        later one, from another thread, waits for that end. */
    [[noreturn]] static void endProcess (int exitCode, const juce::String& reason, ShowEnd end);
    /** Ends the process as a failure when the connection to the X server of displayName breaks. */
    [[noreturn]] static void endOnConnectionLoss (const char* displayName);
};

/** The JUCE application of the player: a new player program inside the framework's application. */
juce::JUCEApplicationBase* createDemoPlayerApplication();

} // namespace vimor
