// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/DisplayEnvironment/Edid/DisplayMode.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kedid
{
class Edid;

/**
    One display output of a graphics card: what is connected, where it sits on the desktop and
    in which mode, and, on capable environments, the changes that can be made to it.

    Changes take an out message and return a bool; the defaults answer "not supported". Outputs
    are owned by their card and live from the environment's initialize() to its deinitialize().
*/
class DeviceOutput
{
public:
    virtual ~DeviceOutput();

    /** The output's index in its card. */
    virtual uint32_t getIndex() const = 0;
    /** Whether EDIDs can be forced on the output. */
    virtual bool edidManagementSupported() const;
    /** Whether an emulated EDID is active. */
    virtual bool hasForcedEdid() const = 0;
    /** Whether a monitor is connected (and, on the desktop environments, shown). */
    virtual bool isPlugged() const = 0;
    /** The connection type code (the display library's type plus one, 1 to 14); 0 for none. */
    virtual uint32_t getConnectionType() const;
    /** The connection's number of lanes, or 0. */
    virtual uint32_t getNumberOfLanes() const;
    /** The connection's bit rate, or 0. */
    virtual uint32_t getBitRate() const;
    /** The connection's output bandwidth, or 0. */
    virtual uint32_t getOutputBandwidth() const;
    /** The connection's colour depth, or 0. */
    virtual uint32_t getConnectionColorDepth() const;
    /** Describes the connection that the next forced EDID is sent with. */
    virtual bool setConnection (uint32_t type, uint32_t lanes, uint32_t bitRate, uint32_t bandwidth, uint32_t colorDepth,
                                std::string& message);
    /** The EDID in effect; the caller's block is left unchanged when there is none to read. */
    virtual void getEdid (Edid& edid) const = 0;
    /** The monitor's own EDID; the caller's block is left unchanged when there is none to read. */
    virtual void getDefaultEdid (Edid& edid) const = 0;
    /** The desktop position. */
    virtual Position getPosition() const = 0;
    /** The current resolution. */
    virtual Resolution getResolution() const = 0;
    /** Changes the resolution. */
    virtual bool setResolution (uint64_t width, uint64_t height, std::string& message);
    /** The colour depth of the current mode. */
    virtual uint32_t getColorDepth() const = 0;
    /** The refresh rate of the current mode in Hz; 0 when unknown. */
    virtual float getRefreshRate() const = 0;
    /** Changes the refresh rate. */
    virtual bool setRefreshRate (float refreshRate, std::string& message);
    /** The orientation of the current mode. */
    virtual uint32_t getOrientation() const = 0;
    /** Changes the orientation. */
    virtual bool setOrientation (uint32_t orientation, std::string& message);
    /** The monitor's preferred resolution. */
    virtual Resolution getNativeResolution() const = 0;
    /** The monitor's preferred refresh rate. */
    virtual float getNativeRefreshRate() const = 0;
    /** The monitor's maximum pixel clock in units of 10 kHz. */
    virtual uint32_t getMaxPixelClock() const = 0;
    /** Inserts every supported refresh rate; false, with the set untouched, when unknown. */
    virtual bool getSupportedRefreshRates (std::set<float>& refreshRates) const = 0;
    /** Appends the sizes supported at exactly the given rate; false, untouched, when unknown. */
    virtual bool getResolutionsAtRefreshRate (float refreshRate, std::vector<Resolution>& resolutions) const = 0;
    /** Appends the supported modes; false, untouched, when unknown. */
    virtual bool getSupportedModes (std::vector<DisplayMode>& modes) const = 0;
    /** The name shown for the output. */
    virtual std::string getEdidName() const = 0;
    /** Forces an EDID on the output (emulation mode 3: always). */
    virtual bool forceEdid (const Edid& edid, std::string& message, uint32_t emulationMode);
    /** Removes a forced EDID. */
    virtual bool removeForcedEdid (std::string& message);
    /** Makes the output the primary screen. */
    virtual bool setAsPrimary (std::string& message);
    /** Changes resolution and refresh rate to those of a mode. */
    virtual bool setMode (const DisplayMode& mode, std::string& message);
    /** Changes resolution and refresh rate. */
    virtual bool setResolutionAndRefreshRate (Resolution resolution, float refreshRate, std::string& message);
    /** Moves the output on the desktop. */
    virtual bool setPosition (int32_t x, int32_t y, std::string& message);

protected:
    /** Sets message to "not supported" and returns false. */
    static bool notSupported (std::string& message);
};

} // namespace kedid
