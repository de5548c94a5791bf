// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "AdlTypes.h"
#include "Libraries/DisplayEnvironment/Edid/Edid.h"
#include "Libraries/DisplayEnvironment/Environment/DeviceOutput.h"

namespace kedid
{
class AMDGraphicsCard;
struct AdlFunctions;

/**
    One connector of an AMD card seen through the AMD display library, on an ADL context of its
    own: what is connected, the EDIDs, the connection, and the current mode, which is an entry of
    the card's display-map array (positions reach the driver with the card's applyDisplaySettings()).

    It forces and removes EDIDs, sets the connection type, the primary screen and the mode. A
    forced or removed EDID rescans the whole card.
*/
class AMDDeviceOutput : public DeviceOutput
{
public:
    /** An output of card on a connector; display (copied) and mode (an entry of the card's map
        array) may be null. */
    AMDDeviceOutput (const AdlFunctions& functions, AMDGraphicsCard& card, int adapterIndex, const AdlDevicePort& port,
                     const AdlDisplayInfo* display, AdlMode* mode, bool edidManagementSupported);
    ~AMDDeviceOutput() override;

    /** The connector index. */
    uint32_t getIndex() const override { return (uint32_t) connectorIndex; }
    /** The card's answer. */
    bool edidManagementSupported() const override { return edidManagement; }
    /** Whether an emulated EDID is active. */
    bool hasForcedEdid() const override { return emulated; }
    /** Whether a real monitor is connected. */
    bool isPlugged() const override { return plugged; }
    /** The connection type code (1 to 14), 0 for none. */
    uint32_t getConnectionType() const override { return connectionTypeCode; }
    /** When supported by the connection type, else 0. */
    uint32_t getNumberOfLanes() const override;
    /** When supported by the connection type, else 0. */
    uint32_t getBitRate() const override;
    /** When supported by the connection type, else 0. */
    uint32_t getOutputBandwidth() const override;
    /** When supported by the connection type, else 0. */
    uint32_t getConnectionColorDepth() const override;
    /** Describes the connection the next forced EDID is sent with; nothing reaches the driver here. */
    bool setConnection (uint32_t type, uint32_t lanes, uint32_t bitRate, uint32_t bandwidth, uint32_t colorDepth,
                        std::string& message) override;
    /** A copy of the EDID in effect. */
    void getEdid (Edid& edid) const override { edid = currentEdid; }
    /** A copy of the monitor's own EDID. */
    void getDefaultEdid (Edid& edid) const override { edid = defaultEdid; }
    /** The mode's position; (0, 0) without a mode. */
    Position getPosition() const override;
    /** The mode's size; 0 x 0 without a mode. */
    Resolution getResolution() const override;
    /** Changes the mode's size and applies it. */
    bool setResolution (uint64_t width, uint64_t height, std::string& message) override;
    /** The mode's colour depth; 0 without a mode. */
    uint32_t getColorDepth() const override;
    /** The mode's refresh rate; 0 without a mode. */
    float getRefreshRate() const override;
    /** Changes the mode's refresh rate and applies it. */
    bool setRefreshRate (float refreshRate, std::string& message) override;
    /** The mode's orientation; 0 without a mode. */
    uint32_t getOrientation() const override;
    /** Changes the mode's orientation and applies it. */
    bool setOrientation (uint32_t orientation, std::string& message) override;
    /** The default EDID's preferred resolution. */
    Resolution getNativeResolution() const override { return defaultEdid.getPreferredResolution(); }
    /** The default EDID's refresh rate. */
    float getNativeRefreshRate() const override { return defaultEdid.getRefreshRate(); }
    /** The default EDID's maximum pixel clock. */
    uint32_t getMaxPixelClock() const override { return defaultEdid.getMaxPixelClock(); }
    /** The refresh rates of the current EDID's modes. */
    bool getSupportedRefreshRates (std::set<float>& refreshRates) const override;
    /** The sizes of the current EDID's modes at exactly the given rate, in ascending order. */
    bool getResolutionsAtRefreshRate (float refreshRate, std::vector<Resolution>& resolutions) const override;
    /** The current EDID's modes. */
    bool getSupportedModes (std::vector<DisplayMode>& modes) const override { return currentEdid.getSupportedModes (modes); }
    /** The current EDID's name. */
    std::string getEdidName() const override { return currentEdid.getName(); }
    /** Sends the connection data with the block, then the emulation mode, and rescans the card. */
    bool forceEdid (const Edid& edid, std::string& message, uint32_t emulationMode) override;
    /** Removes the emulated EDID, recovers the monitor's own and rescans the card. */
    bool removeForcedEdid (std::string& message) override;
    /** Makes the output's adapter the primary screen. */
    bool setAsPrimary (std::string& message) override;
    /** Changes size and refresh rate to the mode's and applies them. */
    bool setMode (const DisplayMode& mode, std::string& message) override;
    /** Changes size and refresh rate and applies them. */
    bool setResolutionAndRefreshRate (Resolution resolution, float refreshRate, std::string& message) override;
    /** Changes the mode's position; it reaches the driver with the card's applyDisplaySettings(). */
    bool setPosition (int32_t x, int32_t y, std::string& message) override;

    /** The width of the default EDID's preferred resolution. */
    virtual uint64_t getNativeWidth() const { return defaultEdid.getPreferredResolution().width; }
    /** The height of the default EDID's preferred resolution. */
    virtual uint64_t getNativeHeight() const { return defaultEdid.getPreferredResolution().height; }

    //==============================================================================
    /** Creates the output's context and reads its state, EDIDs and connection. */
    bool initialize();
    /** Re-reads the state and the default EDID after the card gave new display information. */
    bool refresh();
    /** Re-reads the mode from the driver into the card's map entry; true without a mode. */
    bool readCurrentMode (std::string& message);
    /** Destroys the output's context. */
    bool release();
    /** Takes new display information (or none) and the adapter index that goes with it. */
    void setDisplay (const AdlDisplayInfo* display, int newAdapterIndex);
    /** Takes a new mode reference (an entry of the card's map array), or none. */
    void setModeReference (AdlMode* newMode) noexcept { mode = newMode; }
    /** The connection data that the next forced EDID is sent with. */
    const AdlConnectionData& getConnectionData() const noexcept { return connectionData; }

private:
    const AdlFunctions& adl;
    bool initialized = false;
    AMDGraphicsCard& card;
    int adapterIndex;
    int connectorIndex;
    bool edidManagement;
    bool emulated = false;
    bool plugged = false;
    Edid currentEdid;
    Edid defaultEdid;
    uint32_t connectionTypeCode = 0;
    AdlContext context = nullptr;
    AdlDisplayInfo displayInfo;
    AdlDevicePort port;
    AdlConnectionData connectionData;
    AdlSupportedConnections supportedConnections;
    AdlMode* mode = nullptr;

    bool readConnectionState();
    bool readDefaultEdid();
    bool refreshState();
    bool recoverDefaultEdid (std::string& message);
    bool checkConnectionType (std::string& message);
    bool validateForcedEdid (const Edid& edid, std::string& message) const;
    void storeEdidInConnectionData (const Edid& edid);
    bool isPropertySupported (int property) const noexcept;
    bool applyMode (const AdlMode& previous, std::string& message);
    template <typename Change>
    bool changeMode (Change&& change, const char* noModeMessage, std::string& message);
};

/** The connection type code of an ADL connection type: 0 to 13 give 1 to 14, anything else 0. */
uint32_t toConnectionTypeCode (int adlConnectionType) noexcept;
/** The ADL connection type of a code: 1 to 14 give 0 to 13, anything else -1. */
int toAdlConnectionType (uint32_t code) noexcept;
/** The ADL emulation mode of a requested mode: 0, 1 and 2 as given, anything else 3. */
int toAdlEmulationMode (uint32_t mode) noexcept;
/** Parses a device port from a connector text "n" or "n.a.b": link number 1 plus the number of
    further fields, relative address 0 followed by each further field's first character. */
AdlDevicePort parseDevicePort (const std::string& text);
/** An EDID made of a connection data's size and bytes; empty when the size is not positive. */
Edid edidFromConnectionData (const AdlConnectionData& data);

} // namespace kedid
