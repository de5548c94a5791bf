// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/DisplayEnvironment/AMD/AdlFunctions.h"
#include "Libraries/DisplayEnvironment/Edid/Edid.h"

#include <string>
#include <vector>

namespace fakeAdl
{
/** One call the fake received, with what it was given. */
struct Call
{
    std::string function;
    int adapterIndex = -1;
    int connector = -1;
    int value = 0;
    kedid::AdlConnectionData data {};
};

/** A connector of the fake board, with its state and the data the driver answers. */
struct Connector
{
    int index = 0;
    kedid::AdlConnectionState state;
    kedid::AdlConnectionData deviceData {};
    kedid::AdlConnectionData currentData {};
    kedid::AdlSupportedConnections supported {};
};

/**
    An AMD display library in memory: adapters, one board of connectors shared by every adapter,
    displays and the display map. It records the calls that change something. One at a time.
*/
class FakeAdl
{
public:
    FakeAdl();
    ~FakeAdl();

    /** The function table over this fake (injected into environments). */
    kedid::AdlFunctions table() const;

    /** Adds an adapter index with an identifier and a name. */
    void addAdapter (int identifier, const std::string& name);
    /** Adds a connector without a monitor. */
    void addEmptyConnector (int index);
    /** Adds a connector with a mapped display (logical index and adapter index) showing a mode at a position. */
    void addPluggedConnector (int index, int displayIndex, int logicalAdapterIndex, int x, int y, int width, int height,
                              const kedid::Edid& edid, int adlConnectionType = 9);

    /** The recorded calls of one function. */
    std::vector<Call> callsOf (const std::string& function) const;
    /** The names of every recorded call, in order. */
    std::vector<std::string> callNames() const;

    std::vector<std::pair<int, std::string>> adapters;
    std::vector<Connector> connectors;
    std::vector<kedid::AdlDisplayInfo> displays;
    std::vector<kedid::AdlDisplayMap> maps;
    std::vector<Call> calls;
    int edidManagement = 1;
    int connectionDataSetResult = 0;
    int mapConfigSetResult = 0;
    int modesSetResult = 0;
    long long memorySize = 0;
    int openContexts = 0;

    static FakeAdl* current;
};

/** A 128-byte EDID named name with a 1920 x 1080 preferred timing at 60 Hz. */
kedid::Edid makeMonitorEdid (const std::string& name);

} // namespace fakeAdl
