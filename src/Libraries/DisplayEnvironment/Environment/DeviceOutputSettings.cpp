// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DeviceOutputSettings.h"

#include "DeviceOutput.h"

#include <ostream>

namespace kedid
{
void DeviceOutputSettings::capture (uint32_t adapter, uint32_t output, const DeviceOutput& deviceOutput)
{
    adapterIndex = adapter;
    outputIndex = output;
    frequency = deviceOutput.getRefreshRate();
    resolution = deviceOutput.getResolution();
    position = deviceOutput.getPosition();
    plugged = deviceOutput.isPlugged();
    forcedEdid = deviceOutput.hasForcedEdid();
    deviceOutput.getEdid (edid);
    connectionType = deviceOutput.getConnectionType();
    numberOfLanes = deviceOutput.getNumberOfLanes();
    bitRate = deviceOutput.getBitRate();
    outputBandwidth = deviceOutput.getOutputBandwidth();
    colorDepth = deviceOutput.getConnectionColorDepth();
}

std::ostream& operator<< (std::ostream& stream, const DeviceOutputSettings& settings)
{
    stream << "Adapter Index: " << settings.adapterIndex << "\n"
           << "Output Index: " << settings.outputIndex << "\n"
           << "Plugged: " << (settings.plugged ? 1 : 0) << "\n"
           << "Forced Edid: " << (settings.forcedEdid ? 1 : 0) << "\n";
    if (settings.forcedEdid || settings.plugged)
    {
        stream << "Frequency: " << settings.frequency << "\n"
               << "Resolution: " << settings.resolution.width << " x " << settings.resolution.height << "\n"
               << "Position: " << (uint32_t) settings.position.x << " : " << (uint32_t) settings.position.y << "\n"
               << "Edid Name: " << settings.edid.getName() << "\n"
               << "Connetion Type: " << settings.connectionType << "\n";
    }
    return stream;
}

} // namespace kedid
