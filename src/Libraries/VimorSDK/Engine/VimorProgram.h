// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Startup/Program.h"

#include <functional>

namespace vimor
{
class DataRootDirectory;
class DataService;
class Engine;
class PluginLibrary;
class RenderingService;

/**
    The engine's program: it owns the data service and the rendering service, mirrors the data
    space into the rendering service, and starts and stops both in order (data first to stop).

    A concrete program fills the hooks and runs the services from its start:

    @code
    struct Player : vimor::VimorProgram
    {
        Player() : vimor::VimorProgram ("Vimor Demo Player", "master") {}
        juce::File getDataRootDirectory() override { return executableFolder; }
        bool start() override
        {
            createServices (false, false);
            return startServices (false);      // renders on the calling thread
        }
    };
    @endcode
*/
class VimorProgram : public qel::Program
{
    QEL_OBJECT (VimorProgram, qel::Program)

public:
    /** The wait for the first mirroring of the data space, in milliseconds. */
    static constexpr int initialMirroringTimeoutMs = 120000;

    /** Declares renderingService and dataService. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A program named programName on branchName, without services. */
    VimorProgram (const juce::String& programName, const juce::String& branchName);
    /** Deletes the data service, then the rendering service. */
    ~VimorProgram() override;

    /** The data service, else the rendering service, whose thread is threadId; null otherwise. */
    qel::Service* findServiceByThreadId (juce::Thread::ThreadID threadId) override;
    /** "data" gives the data service, "rendering" the rendering service; null otherwise. */
    qel::Service* findServiceByName (const juce::String& name) override;
    /** Does nothing and answers true: a concrete program runs its services from here. */
    virtual bool start();
    /** stopServices; 0. */
    int stop() override;
    /** start. */
    bool run (const juce::String& commandLine) override;
    /** Adds the graphics library, then the SDK library; a concrete program calls this first and
        then adds its own libraries. */
    void loadLibraries (qel::Library& topLevelLibrary) override;
    /** Removes "VimorSDK", then "Graphics". */
    void unloadLibraries (qel::Library& topLevelLibrary) override;

    /** The folder of the program's data. */
    virtual juce::File getDataRootDirectory() = 0;
    /** Configures the built-in media directories from the packs "Standard Pack", "Examples" and
        "Features"; true. Run by the data service after "Data" is loaded; false fails its start. */
    virtual bool configureData (DataService& service, DataRootDirectory& root);
    /** True; run by the rendering service right after "Engine" is loaded. */
    virtual bool configureEngine (RenderingService& service, Engine& engine);
    /**
        Gives the program its network key, from the engine's network settings. With the network
        on, the key is read from the settings' key file; the engine server, its announcements and
        the sessions then use it, and the data service accepts the session's messages from peers
        that proved they know it. With the network off nothing has a key. A key file that cannot
        serve reports why, then the error "Network enabled without a key: the engine server and
        sessions accept no peer (key file <path>)", and nothing has a key. Run by the rendering
        service right after configureEngine; the key itself is never reported.
    */
    static void configureNetworkSecurity (qel::ExecutionContext& context, Engine& engine);
    /** Drops the program's network key; run by the rendering service when it stops. */
    static void clearNetworkSecurity (Engine& engine);

    /** Adds the plugin libraries compiled into the executable (with addLinkedPluginLibrary);
        nothing here. */
    virtual void registerLinkedPluginLibraries (qel::Library& topLevelLibrary);

    /** Makes a plugin library compiled into the executable. */
    using PluginLibraryFactory = std::function<PluginLibrary*()>;
    /** Creates the library, initialises it and adds it under topLevelLibrary. */
    static void addLinkedPluginLibrary (qel::Library& topLevelLibrary, const PluginLibraryFactory& factory);
    /** The folder "Plugins" beside the executable. */
    static juce::File getPluginFolder();
    /** loadPluginLibrariesFrom the plugin folder. */
    static void loadPluginLibraries (qel::Library& topLevelLibrary);
    /**
        Loads every "*.so" of folder (plain files, hidden ones skipped, no recursion, in name order)
        as a plugin under topLevelLibrary, in the section "Loading vimor plugins", each in a section
        "Loading " + its path; a file that does not load reports the loader's error and the next one
        goes on. Without the folder no plugin loads, and that is reported once.
    */
    static void loadPluginLibrariesFrom (qel::Library& topLevelLibrary, const juce::File& folder);

    /** Creates both services and wires the mirroring of the data space into the rendering
        service; with logToLogger, each service's reports also reach the log file. */
    void createServices (bool windowless, bool logToLogger);
    /**
        Starts the rendering service (on the calling thread unless ownThread), then the data
        service; on the calling thread, waits up to mirroringTimeoutMs for the first mirroring of
        the data space. False when either does not start (the data service is then deleted) or
        on time-out (the data service keeps running).
    */
    bool startServices (bool ownThread, int mirroringTimeoutMs = initialMirroringTimeoutMs);
    /** Stops the data service (15000 ms), then the rendering service: finalised in place on the
        rendering thread, else its thread stopped (10000 ms). */
    void stopServices();

    /** The data service, or null. */
    DataService* getDataService() const;
    /** The rendering service, or null. */
    RenderingService* getRenderingService() const;

    /** The rendering service, owned. */
    qel::OwnedPointer<RenderingService> renderingService;
    /** The data service, owned. */
    qel::OwnedPointer<DataService> dataService;
};

} // namespace vimor
