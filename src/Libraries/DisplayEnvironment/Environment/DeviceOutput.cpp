// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DeviceOutput.h"

namespace kedid
{
DeviceOutput::~DeviceOutput() = default;

bool DeviceOutput::notSupported (std::string& message)
{
    message = "not supported";
    return false;
}

bool DeviceOutput::edidManagementSupported() const { return false; }
uint32_t DeviceOutput::getConnectionType() const { return 0; }
uint32_t DeviceOutput::getNumberOfLanes() const { return 0; }
uint32_t DeviceOutput::getBitRate() const { return 0; }
uint32_t DeviceOutput::getOutputBandwidth() const { return 0; }
uint32_t DeviceOutput::getConnectionColorDepth() const { return 0; }

bool DeviceOutput::setConnection (uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, std::string& message) { return notSupported (message); }
bool DeviceOutput::setResolution (uint64_t, uint64_t, std::string& message) { return notSupported (message); }
bool DeviceOutput::setRefreshRate (float, std::string& message) { return notSupported (message); }
bool DeviceOutput::setOrientation (uint32_t, std::string& message) { return notSupported (message); }
bool DeviceOutput::forceEdid (const Edid&, std::string& message, uint32_t) { return notSupported (message); }
bool DeviceOutput::removeForcedEdid (std::string& message) { return notSupported (message); }
bool DeviceOutput::setAsPrimary (std::string& message) { return notSupported (message); }
bool DeviceOutput::setMode (const DisplayMode&, std::string& message) { return notSupported (message); }
bool DeviceOutput::setResolutionAndRefreshRate (Resolution, float, std::string& message) { return notSupported (message); }
bool DeviceOutput::setPosition (int32_t, int32_t, std::string& message) { return notSupported (message); }

} // namespace kedid
