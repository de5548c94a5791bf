// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/Framework/Startup/SoftwareVersion.h"
#include "Libraries/Framework/Value/Seconds.h"

namespace qel
{
/**
    What a program that runs a server announces on the local network, once per period, in one
    datagram (see NetworkBroadcaster); NetworkDiscoverer turns such datagrams back into objects.
    Programs may announce a subclass with further variables.
*/
class NetworkServerInformation : public Object
{
    QEL_OBJECT (NetworkServerInformation, Object)

public:
    /** Declares address, hostName, softwareVersion and preciseTimeSinceStartup. */
    static void declareVariables (DeclarationContext& c);
    /** A default address, empty host name and version, 0 seconds. */
    NetworkServerInformation();

    /** Sets the time from the high-resolution clock, the software version from the program (when
        there is one) and the host name from the computer's name; the address is left alone. */
    void updateFromProgram();

    /** Where the server can be reached; on reception, the datagram's sender. */
    NetworkAddress address;
    /** The sending computer's name. */
    HostIdentifier hostName;
    /** The sending program's version. */
    SoftwareVersion softwareVersion;
    /** The sender's high-resolution clock, in seconds, when the packet was made. */
    Seconds preciseTimeSinceStartup;
};

} // namespace qel
