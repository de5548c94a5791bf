// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "X11DeviceOutput.h"

#include "Libraries/DisplayEnvironment/Edid/Edid.h"
#include "Platform/DisplayServer.h"

namespace kedid
{
// Copies an output's described state once, at construction, and afterwards goes back to the server
// only for the EDID. The connection is borrowed, so unless null it must still exist whenever an
// EDID is read.
X11DeviceOutput::X11DeviceOutput (uint32_t newIndex, const platform::DisplayOutputDescription& description,
                                  platform::DisplayServerConnection* newConnection)
    : index (newIndex),
      outputId (description.id),
      name (description.name),
      plugged (description.connected && description.driven),
      position { description.x, description.y },
      resolution { description.width, description.height },
      refreshRate (description.refreshRate),
      connection (newConnection)
{
}

void X11DeviceOutput::getEdid (Edid& edid) const
{
    std::vector<uint8_t> bytes;
    // Without a connection, or when the read fails, the caller's edid keeps its previous content
    // and no error is reported.
    if (connection != nullptr && connection->readOutputEdid (outputId, bytes))
        edid = Edid (bytes.size(), bytes.data());
}

void X11DeviceOutput::getDefaultEdid (Edid& edid) const
{
    getEdid (edid);
}

} // namespace kedid
