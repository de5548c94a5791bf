// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Session/Session.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Message/MirroringMessage.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/Message/DocumentMessages.h"
#include "Libraries/VimorSDK/File/Session/DocumentContentMessage.h"

#include <mutex>

namespace vimor
{
namespace sessionHelpers
{
// Guards the pointer below. Readers take a copy of the shared pointer under this lock, so a client
// being built on one thread keeps a valid object while another thread replaces the setting.
std::mutex securityLock;
std::shared_ptr<const qel::NetworkSecurity> security;

// Classes are looked up by name at run time, so this code needs no header for them. A name that is
// not registered gives a null class and the answer false, never an error.
bool inheritsFromNamed (const qel::Object& object, const char* className)
{
    auto* cls = qel::findClassByName (className);
    return cls != nullptr && object.isInstanceOf (cls);
}

/** The nearest ancestor (or object itself) of that class, else null. */
qel::Object* findEnclosing (qel::Object* object, const char* className)
{
    // Looked up once, before the walk. An unregistered class stops the loop before its first step
    // and gives null, just as running out of parents does.
    auto* cls = qel::findClassByName (className);
    for (; cls != nullptr && object != nullptr; object = object->getParent())
        if (object->isInstanceOf (cls))
            return object;
    return nullptr;
}

/** Points the machine part of a device selector at host and port. */
void setMachine (qel::Object& selector, const juce::String& host, int port)
{
    // The selector's parts are reached by variable name, and a selector without a machine is left
    // as it is. Host and port are set independently, so if one is absent or of another type the
    // other is still written.
    auto* machine = selector.findVariable ("machine");
    if (machine == nullptr)
        return;
    if (auto* hostName = qel::dynamicCast<qel::HostIdentifier> (machine->findVariable ("hostName")))
        hostName->setValue (host, true);
    if (auto* machinePort = qel::dynamicCast<qel::NetworkPort> (machine->findVariable ("port")))
        machinePort->setValue (port, true);
}

/** Whether the machine part of a device selector is unset: an empty host and port 1. */
bool isLocalMachine (qel::Object& selector)
{
    // A missing machine, or a host or port of an unexpected type, counts as not local, so callers
    // leave such a selector alone. An empty host with port 1 gives true; an empty host with port
    // 5186 gives false.
    auto* machine = selector.findVariable ("machine");
    auto* hostName = machine != nullptr ? qel::dynamicCast<qel::HostIdentifier> (machine->findVariable ("hostName")) : nullptr;
    auto* port = machine != nullptr ? qel::dynamicCast<qel::NetworkPort> (machine->findVariable ("port")) : nullptr;
    return hostName != nullptr && port != nullptr && hostName->getValue().isEmpty() && port->getValue() == 1;
}

/** The nearest document around document (itself excluded) whose content is a project. */
Document* findEnclosingProjectDocument (Document& document)
{
    // Starting from the parent is what excludes document itself. Each step jumps to the next
    // document further out, so the innermost enclosing project wins when projects are nested.
    for (auto* parent = findParentDocument (document.getParent()); parent != nullptr; parent = findParentDocument (parent->getParent()))
        if (auto* content = parent->content.get(); content != nullptr && inheritsFromNamed (*content, "Project"))
            return parent;
    return nullptr;
}
} // namespace sessionHelpers

//==============================================================================
SessionServerClient::SessionServerClient()
{
    // The listener has to be in place before connect(), or received packets would not reach
    // messagesReceived. The security is read once, here: a later setSessionSecurity affects only
    // clients constructed after it.
    getConnection().setListener (this);
    getConnection().setSecurity (getSessionSecurity());
    getConnection().setDefaultTargetService ("data");
}

SessionServerClient::~SessionServerClient()
{
    // Runs before the base class is destroyed, so the connection cannot call back into an object
    // whose listener part is already gone.
    getConnection().setListener (nullptr);
}

void SessionServerClient::messagesReceived (qel::NetworkConnection& connection, const juce::MemoryBlock& payload)
{
    connection.processIncomingMessages (payload);
}

qel::MessageProcessor* SessionServerClient::getDataProcessor()
{
    return getConnection().getOrCreateProcessor ("data", "data");
}

//==============================================================================
void SessionServer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SessionServer::hostName, "HostIdentifier", "hostName");
    c.variable (&SessionServer::address, "NetworkAddress", "address");
    c.variable (&SessionServer::spareOf, "WeakPointer(SessionServer)", "spareOf", { { "textWhenEmpty", "\"None\"" } });
    c.variable (&SessionServer::devices, "OwnedVector(VimorServerDeviceInformation)", "devices");
}

SessionServer::SessionServer()
{
    qel::parentDeclaredMembers (*this);
}

// Delegates first, so that the members are parented before the announced values are written into
// them.
SessionServer::SessionServer (const VimorServerInformation& information) : SessionServer()
{
    hostName.setValue (information.hostName.getValue(), false);
    information.address.copyTo (address);
    information.devices.copyTo (devices);
}

SessionServer::~SessionServer()
{
    // Done while every member still exists: the client's thread gets its time to stop before the
    // unique_ptr would destroy the client.
    disconnect();
}

juce::String SessionServer::getFriendlyName() const
{
    // With host "studio", port 5186 gives "studio" and port 6000 gives "studio:6000". If that
    // server is a spare of "main", the text becomes "studio:6000 (Spare of main)".
    auto text = hostName.getValue();
    const int port = address.port.getValue();
    if (port != 1 && port != VimorServer::defaultPort)
        text << ":" << juce::String (port);
    // Recursive: a spare of a spare nests its text, so the chain of spareOf references must end
    // somewhere and never lead back to this server.
    if (auto* spare = const_cast<qel::WeakPointer<SessionServer>&> (spareOf).get())
        text << " (Spare of " << spare->getFriendlyName() << ")";
    return text;
}

bool SessionServer::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // Compares addresses, so this concerns exactly these three members. spareOf and whatever else
    // is asked about go on to the base class.
    if (variable == &hostName || variable == &address || variable == &devices)
        return false;
    return qel::Object::isVariableEditable (variable, declarator);
}

bool SessionServer::isLocal() const
{
    // Two ways to be local. The first looks at address.host, the second at the announced hostName.
    // On computer "studio" with localServerPort 6000, the entry "studio" with port 6000 is local
    // while "studio" with port 5186 is remote, so two programs on one computer can both be
    // members.
    const int port = address.port.getValue();
    if (address.host.getValue().isEmpty() && port == 1)
        return true;
    auto* root = findDataRootDirectory (const_cast<SessionServer*> (this));
    const int localPort = root != nullptr ? root->configuration.localServerPort.getValue() : VimorServer::defaultPort;
    return hostName.getValue() == getSessionComputerName() && port == localPort;
}

void SessionServer::connect()
{
    // An existing client is kept whatever the state of its connection, which lets the posting
    // methods call connect() before each message. Getting a new client takes a disconnect() first.
    if (client != nullptr)
        return;
    client = std::make_unique<SessionServerClient>();
    client->getConnection().setDescription ("Session " + getFriendlyName());
    client->connect (hostName, address);
}

void SessionServer::disconnect()
{
    // The order matters: send what is waiting while the link is up, stop the thread that works on
    // the client, and only then destroy it. Afterwards client is null, so the next connect()
    // starts afresh.
    if (client == nullptr)
        return;
    // What was posted last (a mirrored leave, for instance) still goes out.
    if (client->isConnected())
        client->getConnection().waitUntilAllMessagesSent (1000);
    client->stopThread (6000);
    client.reset();
}

VimorServerDeviceInformation* SessionServer::findDevice (const juce::String& name) const
{
    for (int i = 0; i < devices.size(); ++i)
        if (auto* device = devices.get (i); device != nullptr && device->getName() == name)
            return device;
    return nullptr;
}

//==============================================================================
void Session::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Session::label, "String", "label");
    // The project component is set up after this one; a program without it refers to any element.
    c.variable (&Session::projectFile, qel::findClassByName ("Project") != nullptr ? "FileReference(Project)" : "FileReference(Element)", "projectFile");
    c.variable (&Session::servers, "OwnedVector(SessionServer)", "servers", { { "propagateChildrenChanges", "True" } });
    c.variable (&Session::masterServer, "WeakPointer(SessionServer)", "masterServer");
}

Session::Session()
{
    // configurationChanged is not a declared variable, so it is given its parent by hand. Without
    // that its delivery would not arrive in childChanged and nothing would be saved.
    qel::parentDeclaredMembers (*this);
    configurationChanged.setParent (this);
}

Session::~Session()
{
    // Cancelled first, so that no pending delivery reaches a session that is being destroyed.
    configurationChanged.untrig();
    disconnectServers();
}

juce::String Session::getFriendlyName() const
{
    return label.getValue();
}

// The pending save is cancelled after a failed load too; the result is passed on unchanged.
bool Session::load (qel::ObjectImporter& importer)
{
    const bool loaded = qel::Object::load (importer);
    // What was just loaded is what the configuration holds already.
    configurationChanged.untrig();
    return loaded;
}

// Saving takes two passes through this method. A change on the data thread sets off
// configurationChanged; its later delivery comes back here with configurationChanged as child, and
// that pass writes the configuration. Following the project file also happens on the data thread
// only, while the pipeline is marked from the service "rendering".
void Session::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    const bool dataThread = isDataServiceThread();
    if (child == &projectFile && dataThread)
    {
        projectFile.updateFileUser();
        auto* file = projectFile.resolveFile (false).get();
        // Only a file that was found but has no loaded content resets the reference. When no file
        // is found, the path stays as it was set.
        if (file != nullptr && ! file->isContentLoaded())
        {
            // The error text must be built before the reset, which empties the path it quotes.
            // Without an execution context the reset still happens, silently.
            if (auto* context = qel::getExecutionContext())
                context->error ("Could not load current project " + projectFile.path.getValue() + " => Resetting current project");
            resetProjectFile();
        }
        else if (auto* document = dynamic_cast<Document*> (file))
        {
            // The content of a document that has just become the project is switched to active
            // here.
            if (auto* element = dynamic_cast<Element*> (document->content.get()))
                element->activation.setValue (qel::ActivationState::active);
        }
    }
    // Stands before the return for other threads, because the rendering service needs it and would
    // not get past that return. Each link may be absent, in which case nothing is marked.
    if (child == &servers)
        if (auto* service = qel::getCurrentService(); service != nullptr && service->getName() == "rendering")
            if (auto* project = getProject())
                if (auto* pipeline = project->findVariable ("pipeline"))
                    if (auto* dirty = qel::dynamicCast<qel::AsyncTrigger> (pipeline->findVariable ("pipelineDirty")))
                        dirty->trig();
    if (! dataThread)
        return;
    // Returning here keeps the trigger's own delivery from setting it off again, which would save
    // the configuration endlessly.
    if (child == &configurationChanged)
    {
        if (auto* service = getCurrentDataService())
            service->saveSessionConfiguration();
        return;
    }
    configurationChanged.trig();
}

//==============================================================================
void Session::addServer (SessionServer* server)
{
    if (server == nullptr)
        return;
    // Starting at the size means that a name sorting last is appended. Inserting "beta" into
    // "alpha", "delta" stops at "delta" and uses index 1. The comparison is strict, so a server
    // with an equal name goes after those already there; duplicates are not rejected.
    const auto name = server->hostName.getValue();
    int index = servers.size();
    for (int i = 0; i < servers.size(); ++i)
        if (servers.get (i)->hostName.getValue().compare (name) > 0)
        {
            index = i;
            break;
        }
    servers.insert (index, server, true);
}

bool Session::removeServer (const juce::String& host, int port)
{
    if (auto* server = findServer (host, port))
        return servers.remove (server, true);
    return false;
}

SessionServer* Session::findServer (const juce::String& host, int port) const
{
    // Both parts must match exactly. The host is compared with the announced hostName, not with
    // address.host, and the port tells apart several programs on one computer.
    for (int i = 0; i < servers.size(); ++i)
        if (auto* server = servers.get (i); server->hostName.getValue() == host && server->address.port.getValue() == port)
            return server;
    return nullptr;
}

SessionServer* Session::findLocalServer() const
{
    for (int i = 0; i < servers.size(); ++i)
        if (servers.get (i)->isLocal())
            return servers.get (i);
    return nullptr;
}

void Session::connectServers()
{
    // The local entry is skipped because the program needs no link to itself. Calling this again
    // is harmless: a server that has a client keeps it.
    for (int i = 0; i < servers.size(); ++i)
        if (! servers.get (i)->isLocal())
            servers.get (i)->connect();
}

void Session::disconnectServers()
{
    for (int i = 0; i < servers.size(); ++i)
        if (! servers.get (i)->isLocal())
            servers.get (i)->disconnect();
}

//==============================================================================
void Session::postToServers (const qel::Object& message)
{
    for (int i = 0; i < servers.size(); ++i)
        if (auto* server = servers.get (i); ! server->isLocal())
        {
            // Must come before getClient(), which is null until the first connect(). Posting
            // therefore works without an earlier connectServers().
            server->connect();
            server->getClient()->getDataProcessor()->postMessage (message, nullptr);
        }
}

void Session::postStatesToServers (const std::vector<std::shared_ptr<qel::State>>& messages)
{
    if (messages.empty())
        return;
    for (int i = 0; i < servers.size(); ++i)
        if (auto* server = servers.get (i); ! server->isLocal())
        {
            // As in postToServers, this makes sure that a client exists. The messages were
            // exported beforehand, so all servers are sent the same states and no export is
            // repeated per server.
            server->connect();
            auto* processor = server->getClient()->getConnection().getOrCreateProcessor ("data", "data");
            processor->postMessages (messages, processor);
        }
}

void Session::mirrorToServers (qel::Object& object)
{
    // The object is exported once, before the loop over the servers, so each member is sent the
    // same snapshot.
    qel::MirroringMessage message (&object, qel::exportWithNumChanges (object, false, false));
    postToServers (message);
}

void Session::sendDocumentContents (File& file, qel::MessageProcessor* processor)
{
    // A file that is no document, or is not loaded, sends nothing itself, but its children are
    // still visited.
    if (auto* document = dynamic_cast<Document*> (&file); document != nullptr && document->isContentLoaded())
    {
        if (auto state = DocumentContentMessage::exportFromDocument (*document))
        {
            if (processor != nullptr)
                processor->postState (state, nullptr);
            else
                postStatesToServers ({ state });
        }
    }
    // The enclosing document goes out before those below it: for a project holding document A, the
    // project is sent first, then A. Children that are not composite files are passed over.
    for (int i = 0; i < file.getNumChildren(); ++i)
        if (auto* child = dynamic_cast<CompositeFile*> (file.getChild (i)))
            sendDocumentContents (*child, processor);
}

void Session::sendProjectContents (qel::MessageProcessor* processor)
{
    if (auto* file = projectFile.resolveFile (true).get())
        sendDocumentContents (*file, processor);
}

void Session::resetProjectFile()
{
    projectFile.clear();
}

Element* Session::getProject()
{
    // Reads the file the reference holds at present and does not call resolveFile, so a path that
    // has not been resolved yet gives null.
    auto* document = dynamic_cast<Document*> (projectFile.file.get());
    auto* content = document != nullptr ? dynamic_cast<Element*> (document->content.get()) : nullptr;
    // The class is checked because the reference may be declared for any element, when no class
    // "Project" was registered at declaration time.
    return content != nullptr && sessionHelpers::inheritsFromNamed (*content, "Project") ? content : nullptr;
}

qel::ObjectOwnedVector* Session::findProjectOutputs()
{
    auto* project = getProject();
    auto* pipeline = project != nullptr ? project->findVariable ("pipeline") : nullptr;
    return pipeline != nullptr ? qel::dynamicCast<qel::ObjectOwnedVector> (pipeline->findVariable ("outputs")) : nullptr;
}

void Session::assignLocalOutputsTo (SessionServer& server)
{
    auto* outputs = findProjectOutputs();
    if (outputs == nullptr)
        return;
    // For a server "studio" with port 5186, an output with an empty host and port 1 becomes
    // "studio" with 5186. An output that already names a machine keeps it.
    for (int i = 0; i < outputs->size(); ++i)
        if (auto* output = outputs->getElement (i))
            if (auto* selector = output->findVariable ("outputDevice"); selector != nullptr && sessionHelpers::isLocalMachine (*selector))
                sessionHelpers::setMachine (*selector, server.hostName.getValue(), server.address.port.getValue());
    // The whole vector is mirrored once after the loop, even if no output was changed.
    mirrorToServers (*outputs);
}

void Session::createVideoOutputs (qel::ObjectOwnedVector& outputs, bool localOnly)
{
    using namespace sessionHelpers;
    // Without either class registered, outputs stays untouched and unnotified.
    auto* outputClass = qel::findClassByName ("VideoOutput");
    auto* deviceClass = qel::findClassByName ("VideoOutputDevice");
    if (outputClass == nullptr || deviceClass == nullptr)
        return;
    // With two servers each selector gets its server's host and port. With one server, or with
    // localOnly, the selector keeps the machine it was created with.
    const bool nameServers = ! localOnly && servers.size() > 1;
    bool added = false;
    for (int i = 0; i < servers.size(); ++i)
    {
        auto* server = servers.get (i);
        if (server == nullptr || (localOnly && ! server->isLocal()))
            continue;
        for (int j = 0; j < server->devices.size(); ++j)
        {
            auto* device = server->devices.get (j);
            // A device that announces no class, or one that does not derive from
            // VideoOutputDevice, gets no output.
            auto* announced = device != nullptr ? device->deviceClass.getValue() : nullptr;
            if (announced == nullptr || ! announced->inheritsFrom (deviceClass))
                continue;
            // The new output belongs to this method until append takes it over, so one without a
            // device selector has to be deleted here. Deleting null is allowed, which covers a
            // failed creation.
            auto* output = outputClass->createObject (nullptr);
            auto* selector = output != nullptr ? output->findVariable ("outputDevice") : nullptr;
            if (selector == nullptr)
            {
                delete output;
                continue;
            }
            if (auto* name = qel::dynamicCast<qel::StringObject> (selector->findVariable ("deviceName")))
                name->setValue (device->getName(), false);
            if (nameServers)
                setMachine (*selector, server->hostName.getValue(), server->address.port.getValue());
            // Appended without a notification; the single changed() after the loops stands for all
            // of them.
            outputs.append (output, false);
            added = true;
        }
    }
    if (added)
        outputs.changed();
}

//==============================================================================
bool Session::shouldForward (qel::Message& message)
{
    // A message without an origin gets an empty name. Both branches below accept named origins
    // only, so it is not forwarded.
    auto* origin = message.getOrigin();
    const auto originName = origin != nullptr ? origin->getName() : juce::String();
    if (auto* mirroring = dynamic_cast<qel::MirroringMessage*> (&message))
    {
        auto* target = mirroring->pointer.get();
        return target != nullptr && isSharedObject (*target, originName);
    }
    if (auto* save = dynamic_cast<SaveDocumentMessage*> (&message))
    {
        auto* root = findDataRootDirectory (this);
        auto* document = save->document.get();
        auto* project = root != nullptr ? root->getSessionProjectDocument() : nullptr;
        if (document == nullptr || project == nullptr || originName != "userinterface")
            return false;
        // The document in the message is matched by its native path to a file of the data root,
        // and that file is what gets tested against the project.
        auto* file = root->findFileByNativePath (document->getNativeFile(), false);
        return file != nullptr && qel::isDescendantOf (file, project, false);
    }
    return false;
}

bool Session::isSharedObject (qel::Object& object, const juce::String& originName)
{
    using namespace sessionHelpers;
    if (originName == "userinterface")
    {
        // The session's own data is shared as a whole, so this is settled before any document is
        // looked for.
        if (qel::isDescendantOf (&object, this, false))
            return true;
        auto* document = findParentDocument (&object);
        auto* content = document != nullptr ? document->content.get() : nullptr;
        // Only what lies in a document's content is shared; other parts of the document object are
        // not.
        if (content == nullptr || ! qel::isDescendantOf (&object, content, false))
            return false;
        auto* project = dynamic_cast<Document*> (projectFile.resolveFile (false).get());
        if (project == nullptr)
            return false;
        // Ownership goes to the nearest project. If Main contains the project Sub and Sub contains
        // a clip, Sub is shared because its nearest enclosing project is Main, but the clip is
        // not, because its nearest is Sub.
        return document == project || findEnclosingProjectDocument (*document) == project;
    }
    if (originName == "rendering")
    {
        if (inheritsFromNamed (object, "VideoOutput"))
            return true;
        // Recognises the vector itself by identity: it must be the very object its pipeline parent
        // holds as "outputs". Other variables of a pipeline do not pass.
        if (auto* parent = object.getParent(); parent != nullptr && inheritsFromNamed (*parent, "Pipeline") && parent->findVariable ("outputs") == &object)
            return true;
        // What remains for this origin is the session's own data, and of that only a server's
        // devices and what is inside them. A server's hostName, for example, is refused.
        if (! qel::isDescendantOf (&object, this, false))
            return false;
        auto* server = dynamic_cast<SessionServer*> (findEnclosing (&object, "SessionServer"));
        return server != nullptr && qel::isDescendantOf (&object, &server->devices, false);
    }
    return false;
}

//==============================================================================
juce::String getSessionComputerName()
{
    // SessionServer::isLocal compares this text exactly with the announced hostName, so both must
    // be spelled the same.
    return juce::SystemStats::getComputerName();
}

void acceptSessionMessages (qel::NetworkSecurity& security)
{
    // The entries are class names given as text and must match the classes exactly. A further kind
    // of message exchanged between members has to be added here.
    security.acceptMessages ("data", { "JoinSessionRemoteCall", "LeaveSessionRemoteCall", "DumpSessionRemoteCall", "RequestSessionDumpRemoteCall",
                                       "DocumentContentMessage", "RemoteCallResultMessage", "MirroringMessage", "SaveDocumentMessage" });
}

void setSessionSecurity (std::shared_ptr<const qel::NetworkSecurity> security)
{
    // The parameter hides the variable of the same name, hence the qualified name in the
    // assignment.
    const std::lock_guard<std::mutex> guard (sessionHelpers::securityLock);
    sessionHelpers::security = std::move (security);
}

std::shared_ptr<const qel::NetworkSecurity> getSessionSecurity()
{
    // The returned copy is made before the guard is released, and it keeps the object alive for
    // the caller after a later replacement.
    const std::lock_guard<std::mutex> guard (sessionHelpers::securityLock);
    return sessionHelpers::security;
}

} // namespace vimor
