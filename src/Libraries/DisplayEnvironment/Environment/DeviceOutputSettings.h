// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/DisplayEnvironment/Edid/DisplayMode.h"
#include "Libraries/DisplayEnvironment/Edid/Edid.h"

#include <cstdint>
#include <iosfwd>

namespace kedid
{
class DeviceOutput;

/** The settings of one output as the front end applies them: where it is, its connection, its
    forced EDID, its mode and its desktop position. */
struct DeviceOutputSettings
{
    /** The card's index in its environment; all bits set for none. */
    uint32_t adapterIndex = 0xFFFFFFFFu;
    /** The output's index in its card; all bits set for none. */
    uint32_t outputIndex = 0xFFFFFFFFu;
    /** Whether a monitor is connected. */
    bool plugged = false;
    /** Refresh rate in Hz. */
    float frequency = 0.0f;
    /** The mode's size. */
    Resolution resolution;
    /** The desktop position. */
    Position position;
    /** Whether edid is to be forced on the output. */
    bool forcedEdid = false;
    /** The EDID to force, or the one in effect. */
    Edid edid;
    /** The connection type code (1 to 14; 0 for none). */
    uint32_t connectionType = 0;
    /** The connection's number of lanes. */
    uint32_t numberOfLanes = 0;
    /** The connection's bit rate. */
    uint32_t bitRate = 0;
    /** The connection's output bandwidth. */
    uint32_t outputBandwidth = 0;
    /** The connection's colour depth. */
    uint32_t colorDepth = 0;

    /** Fills the record from an output: the given indices and everything the output answers. */
    void capture (uint32_t adapter, uint32_t output, const DeviceOutput& deviceOutput);
};

/** Prints the indices, plugged and forced flags, and when either flag is set the frequency,
    resolution, position, EDID name and connection type, one per line. */
std::ostream& operator<< (std::ostream& stream, const DeviceOutputSettings& settings);

} // namespace kedid
