// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/DisplayEnvironment/Environment/DeviceOutput.h"

#include <cstdint>
#include <string>

namespace platform
{
class DisplayServerConnection;
struct DisplayOutputDescription;
} // namespace platform

namespace kedid
{
/**
    A RandR output of an X screen: a snapshot of its state taken when the environment was
    initialised; its EDID is read from the server when asked. Every change answers "not supported".
*/
class X11DeviceOutput : public DeviceOutput
{
public:
    /** An output at index of its screen, reading its EDID through connection (not owned, may be null). */
    X11DeviceOutput (uint32_t index, const platform::DisplayOutputDescription& description, platform::DisplayServerConnection* connection);

    /** The output's index in its screen's output list. */
    uint32_t getIndex() const override { return index; }
    /** False: EDIDs cannot be forced. */
    bool hasForcedEdid() const override { return false; }
    /** Connected and driven by a CRTC. */
    bool isPlugged() const override { return plugged; }
    /** The output's "EDID" property, when it has one. */
    void getEdid (Edid& edid) const override;
    /** The output's "EDID" property, when it has one. */
    void getDefaultEdid (Edid& edid) const override;
    /** The CRTC's position; (0, 0) when not driven. */
    Position getPosition() const override { return position; }
    /** The CRTC's size; 0 x 0 when not driven. */
    Resolution getResolution() const override { return resolution; }
    /** 0: unknown. */
    uint32_t getColorDepth() const override { return 0; }
    /** The CRTC mode's refresh rate; 0 when the mode has no timings. */
    float getRefreshRate() const override { return refreshRate; }
    /** 0: unknown. */
    uint32_t getOrientation() const override { return 0; }
    /** The CRTC's size. */
    Resolution getNativeResolution() const override { return resolution; }
    /** 0: unknown. */
    float getNativeRefreshRate() const override { return 0.0f; }
    /** 0: unknown. */
    uint32_t getMaxPixelClock() const override { return 0; }
    /** False: not known. */
    bool getSupportedRefreshRates (std::set<float>&) const override { return false; }
    /** False: not known. */
    bool getResolutionsAtRefreshRate (float, std::vector<Resolution>&) const override { return false; }
    /** False: not known. */
    bool getSupportedModes (std::vector<DisplayMode>&) const override { return false; }
    /** The output's name. */
    std::string getEdidName() const override { return name; }

private:
    uint32_t index;
    uint64_t outputId;
    std::string name;
    bool plugged;
    Position position;
    Resolution resolution;
    float refreshRate;
    platform::DisplayServerConnection* connection;
};

} // namespace kedid
