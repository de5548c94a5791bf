// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Shared by the session tests and the peer program they start: the server a data service listens
// with, the key file both ends read, and the security a session member uses.
#pragma once

#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/Network/NetworkServer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/File/Session/Session.h"

#include <filesystem>
#include <memory>

namespace sessionTestSupport
{
/** A server listening on 127.0.0.1 at a given port, keeping the last status it was given. */
class SessionTestServer : public qel::NetworkServer
{
public:
    explicit SessionTestServer (int port) : port (port) {}
    ~SessionTestServer() override
    {
        qel::ExecutionContext context;
        stop (context);
    }
    void reportStatus (const qel::SuccessStatus& status) override { lastStatus = status.toString(); }
    juce::String getListeningAddress() override { return "127.0.0.1"; }
    int getPort() override { return port; }

    int port;
    juce::String lastStatus;
};

/** Writes key into file, readable by its owner only. */
inline void writeKeyFile (const juce::File& file, const juce::String& key)
{
    file.replaceWithText (key);
    std::filesystem::permissions (file.getFullPathName().toStdString(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                  std::filesystem::perm_options::replace);
}

/** The security of a session member whose key is in keyFile; null when the file cannot serve. */
inline std::shared_ptr<qel::NetworkSecurity> makeSecurity (qel::ExecutionContext& context, const juce::File& keyFile)
{
    auto security = std::make_shared<qel::NetworkSecurity>();
    if (! security->loadKeyFile (context, keyFile))
        return nullptr;
    vimor::acceptSessionMessages (*security);
    security->limits.handshakeTimeoutMs = 1000;
    return security;
}

/** Declares the session classes again. The test libraries add the file component before the
    element and engine ones, so these classes were declared while the types their variables name
    (the project reference's content, the servers' devices) were missing; declared again, they have
    them as the SDK's root library, which declares its components together, would. */
inline void redeclareSessionClasses()
{
    for (auto* name : { "Session", "SessionServer", "JoinSessionRemoteCall" })
        if (auto* cls = qel::findClassByName (name))
        {
            cls->deinitialize();
            cls->initialize();
        }
}
} // namespace sessionTestSupport
