// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/VimorProgram.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/Startup/LoggerExecutionContextView.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Element/DynamicallyLinkedPluginLibrary.h"
#include "Libraries/VimorSDK/Element/PluginLibrary.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Session/Session.h"

namespace vimor
{
namespace
{
/** Whether a space has its root. */
struct SpaceHasRoot : qel::ObjectPredicate
{
    // The test startServices waits on. The cast gives null for a null object or one that is not a
    // space, and both count as having no root yet.
    bool evaluate (const qel::Object* object) override
    {
        auto* space = dynamic_cast<const qel::ObjectSpace*> (object);
        return space != nullptr && space->getRootObject() != nullptr;
    }
};
} // namespace

void VimorProgram::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VimorProgram::renderingService, "OwnedPointer(RenderingService)", "renderingService");
    c.variable (&VimorProgram::dataService, "OwnedPointer(DataService)", "dataService");
}

VimorProgram::VimorProgram (const juce::String& programName, const juce::String& branchName) : qel::Program (programName, branchName)
{
    qel::parentDeclaredMembers (*this);
}

VimorProgram::~VimorProgram()
{
    // The data service has the rendering service as its mirror target (see createServices), so it
    // is deleted while that target still exists.
    dataService.set (nullptr, false);
    renderingService.set (nullptr, false);
}

DataService* VimorProgram::getDataService() const
{
    return dataService.get();
}

RenderingService* VimorProgram::getRenderingService() const
{
    return renderingService.get();
}

qel::Service* VimorProgram::findServiceByThreadId (juce::Thread::ThreadID threadId)
{
    // Either pointer may be null: both are before createServices, and the data service is again
    // after a failed startServices. The data service comes first in the list, so it wins if both
    // match.
    for (qel::Service* service : { static_cast<qel::Service*> (dataService.get()), static_cast<qel::Service*> (renderingService.get()) })
        if (service != nullptr && service->getServiceThreadId() == threadId)
            return service;
    return nullptr;
}

qel::Service* VimorProgram::findServiceByName (const juce::String& name)
{
    for (qel::Service* service : { static_cast<qel::Service*> (dataService.get()), static_cast<qel::Service*> (renderingService.get()) })
        if (service != nullptr && service->getName() == name)
            return service;
    return nullptr;
}

bool VimorProgram::start()
{
    return true;
}

bool VimorProgram::run (const juce::String&)
{
    return start();
}

int VimorProgram::stop()
{
    stopServices();
    return 0;
}

void VimorProgram::loadLibraries (qel::Library& topLevelLibrary)
{
    topLevelLibrary.addChildLibrary (new graphics::GraphicsLibrary());
    topLevelLibrary.addChildLibrary (new VimorSDKLibrary());
}

void VimorProgram::unloadLibraries (qel::Library& topLevelLibrary)
{
    // Removal runs opposite to loadLibraries, so the library added last goes first.
    topLevelLibrary.removeChildLibrary ("VimorSDK");
    topLevelLibrary.removeChildLibrary ("Graphics");
}

void VimorProgram::registerLinkedPluginLibraries (qel::Library&)
{
}

void VimorProgram::addLinkedPluginLibrary (qel::Library& topLevelLibrary, const PluginLibraryFactory& factory)
{
    // A factory that returns null adds nothing and reports nothing.
    if (auto* library = factory())
    {
        library->initialize();
        topLevelLibrary.addChildLibrary (library);
    }
}

juce::File VimorProgram::getPluginFolder()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getChildFile ("Plugins");
}

void VimorProgram::loadPluginLibraries (qel::Library& topLevelLibrary)
{
    loadPluginLibrariesFrom (topLevelLibrary, getPluginFolder());
}

void VimorProgram::loadPluginLibrariesFrom (qel::Library& topLevelLibrary, const juce::File& folder)
{
    // The calling thread needs a current execution context here; unlike configureData, there is no
    // fallback to the program's own.
    auto& context = *qel::getExecutionContext();
    context.beginSection ("Loading vimor plugins");
    if (! folder.isDirectory())
    {
        context.information ("No plugin folder " + folder.getFullPathName() + ": no plugin loaded");
    }
    else
    {
        auto files = folder.findChildFiles (juce::File::findFiles, false, "*.so");
        // The directory search promises no order, so sorting makes the load order repeatable. The
        // comparison is by character, not by number: "a10.so" loads before "a2.so".
        std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) { return a.getFileName() < b.getFileName(); });
        for (const auto& file : files)
        {
            // Skipped before the section opens, so a hidden file leaves no trace in the report and
            // no section unclosed.
            if (file.isHidden())
                continue;
            context.beginSection ("Loading " + file.getFullPathName());
            juce::String errorText;
            // The text has two meanings: after a failure it is the error, after a success a
            // non-empty text is only a warning. Neither ends the loop.
            if (! loadDynamicPluginLibrary (topLevelLibrary, file, errorText))
                context.error (errorText);
            else if (errorText.isNotEmpty())
                context.warning (errorText);
            context.endSection();
        }
    }
    context.endSection();
}

bool VimorProgram::configureData (DataService&, DataRootDirectory& root)
{
    // Reports go to the calling thread's execution context, or to the program's own when the
    // thread has none.
    root.configuration.configureBuiltinMediaDirectories (qel::getExecutionContext() != nullptr ? *qel::getExecutionContext() : getExecutionContext(),
                                                         { "Standard Pack", "Examples", "Features" }, {});
    return true;
}

bool VimorProgram::configureEngine (RenderingService&, Engine&)
{
    return true;
}

void VimorProgram::configureNetworkSecurity (qel::ExecutionContext& context, Engine& engine)
{
    // Stays null when the network is off or the key file does not load. The null is still handed
    // on below, so it also replaces a key set by an earlier call.
    std::shared_ptr<qel::NetworkSecurity> security;
    auto& network = engine.configuration.network;
    if (network.isVimorNetEnabled())
    {
        const auto keyFile = network.getKeyFile();
        auto loaded = std::make_shared<qel::NetworkSecurity>();
        if (loaded->loadKeyFile (context, keyFile))
        {
            // Done only once the key has loaded, and before the move, which leaves the local
            // pointer empty.
            acceptSessionMessages (*loaded);
            security = std::move (loaded);
        }
        else
        {
            context.error ("Network enabled without a key: the engine server and sessions accept no peer (key file " + keyFile.getFullPathName() + ")");
        }
    }
    // The sessions and the engine server share one object, so both always work with the same key
    // or both with none.
    setSessionSecurity (security);
    engine.server.setNetworkSecurity (security);
}

void VimorProgram::clearNetworkSecurity (Engine& engine)
{
    engine.server.setNetworkSecurity (nullptr);
    setSessionSecurity (nullptr);
}

void VimorProgram::createServices (bool windowless, bool logToLogger)
{
    auto* data = new DataService();
    dataService.set (data, false);
    // The lambda captures this and runs later, when the data service starts, so a derived
    // program's configureData is the one called. The service must not outlive the program, which
    // the destructor ensures by deleting it.
    data->setConfigurationSetup ([this] (DataService& service, DataRootDirectory& root) { return configureData (service, root); });
    if (logToLogger)
        data->getExecutionContext().addView (new qel::LoggerExecutionContextView (data->getName()));
    data->dataSpace.enableMirroring (false, 20);

    auto* rendering = new RenderingService (windowless);
    renderingService.set (rendering, false);
    if (logToLogger)
        rendering->getExecutionContext().addView (new qel::LoggerExecutionContextView (rendering->getName()));
    rendering->engineSpace.enableMirroring (false, 20);
    rendering->dataSpace.enableMirroring (false, 20);

    // The link is made from both ends: the data service learns its target, and the rendering
    // service's space learns its source. Both spaces have mirroring enabled by now.
    data->dataSpace.addMirrorTarget (rendering);
    rendering->dataSpace.setMirrorSource (data);
}

bool VimorProgram::startServices (bool ownThread, int mirroringTimeoutMs)
{
    auto* rendering = renderingService.get();
    // Without createServices there is nothing to start, and the answer is false.
    if (rendering == nullptr)
        return false;

    bool started = false;
    if (! ownThread)
    {
        // The thread is recorded before initialisation, so the service already counts the calling
        // thread as its own while it initialises.
        rendering->recordThreadId();
        started = rendering->initializeThread();
    }
    else
    {
        started = rendering->start();
    }

    auto* data = dataService.get();
    // The order of the tests matters: the data service starts only once the rendering service, its
    // mirror target, has started.
    if (started && data != nullptr && data->start())
    {
        // Only a caller that runs the frames itself waits here. With ownThread the answer is true
        // at once, and the rendering service's data space may still lack its root.
        if (! ownThread)
        {
            auto& context = rendering->getExecutionContext();
            context.beginSection ("Wait until data service is mirrored");
            SpaceHasRoot rootIsSet;
            const bool mirrored = rendering->waitUntil ("initial data mirroring", rootIsSet, &rendering->dataSpace, mirroringTimeoutMs, data, &context);
            context.endSection();
            // The section is closed before this return. Both services are left in place after a
            // time-out, so the caller still has stopServices to call.
            if (! mirrored)
                return false;
        }
        return true;
    }

    // Reached when either service did not start. Mirroring is disabled before the data service is
    // deleted, and getDataService answers null from then on. The rendering service is kept, even
    // if it had started.
    if (data != nullptr)
    {
        data->dataSpace.disableMirroring();
        dataService.set (nullptr, false);
    }
    return false;
}

void VimorProgram::stopServices()
{
    // The source of the mirroring stops before its target is torn down. A null data service, as
    // after a failed start, is skipped and the rendering service is still stopped.
    if (auto* data = dataService.get())
        data->stop (15000);
    if (auto* rendering = renderingService.get())
    {
        // True for a caller that adopted the service with startServices (false): it has no
        // separate thread to stop, so finalisation runs right here. A call from another thread
        // takes the other branch.
        if (isRenderingServiceThread())
            rendering->finalizeThread();
        else
            rendering->stop (10000);
    }
}

} // namespace vimor
