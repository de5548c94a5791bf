// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AMDDeviceOutput.h"

#include "AMDGraphicsCard.h"
#include "AdlFunctions.h"

#include <algorithm>
#include <cstring>

namespace kedid
{
namespace
{
// Selectors for reading connection data: 2 fills connectionData and currentEdid with what is in
// force on the port, 0 fills defaultEdid with the device's own block.
constexpr int currentConnectionData = 2;
constexpr int deviceConnectionData = 0;
} // namespace

// Shifts the driver's types up by one so that 0 is free to mean "no type": 0 becomes 1, 13 becomes
// 14, while -1 and 14 both become 0. validateForcedEdid relies on that 0.
uint32_t toConnectionTypeCode (int adlConnectionType) noexcept
{
    return adlConnectionType >= 0 && adlConnectionType <= 13 ? (uint32_t) adlConnectionType + 1 : 0;
}

// The inverse of toConnectionTypeCode: 1 becomes 0 and 14 becomes 13. Codes 0 and 15 give -1,
// which callers must reject before using the result as a shift count.
int toAdlConnectionType (uint32_t code) noexcept
{
    return code >= 1 && code <= 14 ? (int) code - 1 : -1;
}

// Modes 0 to 2 pass unchanged and every larger one becomes 3, so 7 is sent as 3.
int toAdlEmulationMode (uint32_t mode) noexcept
{
    return mode <= 2 ? (int) mode : 3;
}

// Splits the text at its dots: the first field is the connector number, the others are the steps
// behind it. "3.1.2" gives connector 3, link number 3 and a rad of 0, '1', '2'. Empty text still
// yields one empty field, hence connector 0 and link number 1.
AdlDevicePort parseDevicePort (const std::string& text)
{
    AdlDevicePort port;
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;)
    {
        const size_t dot = text.find ('.', start);
        fields.push_back (text.substr (start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    const std::string& first = fields.front();
    const bool negative = ! first.empty() && first[0] == '-';
    long long connector = 0;
    // Reading stops at the first character that is not a digit, so "12ab" gives 12 and "ab" gives
    // 0. Clamping at each digit keeps a long number from overflowing; the sign is applied
    // afterwards.
    for (size_t i = negative ? 1 : 0; i < first.size() && first[i] >= '0' && first[i] <= '9'; ++i)
        connector = std::min (connector * 10 + (first[i] - '0'), (long long) INT32_MAX);
    if (negative)
        connector = -connector;
    port.iConnectorIndex = (int) connector;
    // rad[0] is reserved for the leading 0, which leaves one place less for the further fields.
    // Fields beyond that are dropped, and the link number counts only those kept.
    const size_t further = std::min<size_t> (fields.size() - 1, sizeof (port.rad) - 1);
    port.iLinkNumber = 1 + (int) further;
    port.rad[0] = 0;
    // Each step is stored as the character code of its field's first character; an empty field, as
    // in "3..2", stores 0.
    for (size_t i = 0; i < further; ++i)
        port.rad[i + 1] = fields[i + 1].empty() ? 0 : (uint8_t) fields[i + 1][0];
    return port;
}

// A size of zero or less gives an empty block, and a size above the array is cut to the array's
// length, so a wrong size from the driver never leads to a read past EdidData.
Edid edidFromConnectionData (const AdlConnectionData& data)
{
    if (data.iDataSize <= 0)
        return {};
    const auto size = (uint64_t) std::min<int> (data.iDataSize, (int) sizeof (data.EdidData));
    return Edid (size, data.EdidData);
}

//==============================================================================
AMDDeviceOutput::AMDDeviceOutput (const AdlFunctions& functions, AMDGraphicsCard& owner, int newAdapterIndex, const AdlDevicePort& newPort,
                                  const AdlDisplayInfo* display, AdlMode* newMode, bool edidManagementSupported)
    : adl (functions),
      card (owner),
      adapterIndex (newAdapterIndex),
      connectorIndex (newPort.iConnectorIndex),
      edidManagement (edidManagementSupported),
      port (newPort),
      mode (newMode)
{
    // Without a display, displayInfo keeps its default values.
    if (display != nullptr)
        displayInfo = *display;
}

AMDDeviceOutput::~AMDDeviceOutput()
{
    release();
}

// The context is kept when the driver refuses to destroy it, so a later release, at the latest the
// destructor's, can try again.
bool AMDDeviceOutput::release()
{
    if (! adl.destroyContext (context))
        return false;
    context = nullptr;
    return true;
}

// Both values change together: displayInfo addresses the mode calls and adapterIndex the
// connection, EDID and primary calls. The mode pointer is not touched.
void AMDDeviceOutput::setDisplay (const AdlDisplayInfo* display, int newAdapterIndex)
{
    displayInfo = display != nullptr ? *display : AdlDisplayInfo {};
    adapterIndex = newAdapterIndex;
}

// Refreshes the emulated and plugged flags, which decide what the other methods may read or
// change. When the call fails, both keep their former values.
bool AMDDeviceOutput::readConnectionState()
{
    AdlConnectionState state;
    if (AdlFunctions::call (adl.ADL2_Adapter_ConnectionState_Get, context, adapterIndex, port, &state) != ADL_OK)
        return false;
    // A display index of -1 means nothing is on the port, so the emulation fields are not
    // consulted.
    if (state.iDisplayIndex == -1)
    {
        emulated = false;
        plugged = false;
    }
    else
    {
        // The flags are independent, and a real device with a forced EDID sets both. Modes 1 to 3
        // count as emulation; plugged is the lowest status bit, so status 5 is plugged and 6 is
        // not.
        emulated = state.iEmulationMode >= 1 && state.iEmulationMode <= 3;
        plugged = (state.iEmulationStatus & 1) != 0;
    }
    return true;
}

// Overwrites defaultEdid only after a successful read.
bool AMDDeviceOutput::readDefaultEdid()
{
    AdlConnectionData data;
    if (AdlFunctions::call (adl.ADL2_Adapter_ConnectionData_Get, context, adapterIndex, port, deviceConnectionData, &data) != ADL_OK)
        return false;
    defaultEdid = edidFromConnectionData (data);
    return true;
}

// The order matters: each driver call needs the context, and the flags read next decide which
// EDIDs can be asked for. After a failure the context stays until release or the destructor.
bool AMDDeviceOutput::initialize()
{
    if (! adl.createContext (context) || ! readConnectionState())
        return false;
    if (plugged && ! readDefaultEdid())
        return false;
    // With nothing plugged or emulated there is no connection data to read; the current EDID and
    // the type code stay as they are.
    if (plugged || emulated)
    {
        if (AdlFunctions::call (adl.ADL2_Adapter_ConnectionData_Get, context, adapterIndex, port, currentConnectionData, &connectionData) != ADL_OK)
            return false;
        connectionTypeCode = toConnectionTypeCode (connectionData.iConnectionType);
        currentEdid = edidFromConnectionData (connectionData);
    }
    // The result is not tested, so a failure here does not fail the output; checkConnectionType
    // asks again and reports it when a connection is to be set.
    AdlFunctions::call (adl.ADL2_Adapter_SupportedConnections_Get, context, adapterIndex, port, &supportedConnections);
    initialized = true;
    return true;
}

// The state is read only if the driver's refresh succeeded, so old data is not taken for new.
bool AMDDeviceOutput::refreshState()
{
    return adl.refresh (context) && readConnectionState();
}

// Renews the flags and defaultEdid, not currentEdid. A port that is only emulated has no device
// behind it, so its default becomes empty; a port with neither keeps the default it had.
bool AMDDeviceOutput::refresh()
{
    if (! refreshState())
        return false;
    if (plugged)
        return readDefaultEdid();
    if (emulated)
        defaultEdid = Edid();
    return true;
}

//==============================================================================
bool AMDDeviceOutput::isPropertySupported (int property) const noexcept
{
    // The type is used as an index into the property table, so it is checked against 0 to 31
    // first. The answer depends on the type in connectionData, which must therefore be set before
    // asking.
    const int type = connectionData.iConnectionType;
    if (type < 0 || type >= 32)
        return false;
    return (supportedConnections.iSupportedProperties[type] & property) != 0;
}

uint32_t AMDDeviceOutput::getNumberOfLanes() const
{
    // Here and in the three getters below, 0 also stands for a property the present connection
    // type does not support.
    return isPropertySupported (adlPropertyNumberOfLanes) ? (uint32_t) connectionData.aConnectionProperties.iNumberOfLanes : 0;
}

uint32_t AMDDeviceOutput::getBitRate() const
{
    return isPropertySupported (adlPropertyBitRate) ? (uint32_t) connectionData.aConnectionProperties.iBitrate : 0;
}

uint32_t AMDDeviceOutput::getOutputBandwidth() const
{
    return isPropertySupported (adlPropertyOutputBandwidth) ? (uint32_t) connectionData.aConnectionProperties.iOutputBandwidth : 0;
}

uint32_t AMDDeviceOutput::getConnectionColorDepth() const
{
    return isPropertySupported (adlPropertyColorDepth) ? (uint32_t) connectionData.aConnectionProperties.iColorDepth : 0;
}

// Only fetches the supported connections anew; testing a given type against them is left to the
// caller.
bool AMDDeviceOutput::checkConnectionType (std::string& message)
{
    const int result = AdlFunctions::call (adl.ADL2_Adapter_SupportedConnections_Get, context, adapterIndex, port, &supportedConnections);
    if (result != ADL_OK)
    {
        message = "Can't verify if the connection type is supported by the graphic card.\n" + adlResultMessage (result);
        return false;
    }
    return true;
}

// Prepares connectionData but does not send it: forceEdid hands it to the driver together with the
// EDID. On a port without a type, this call must come before forceEdid, which refuses a type code
// of 0.
bool AMDDeviceOutput::setConnection (uint32_t type, uint32_t lanes, uint32_t bitRate, uint32_t bandwidth, uint32_t colorDepth,
                                     std::string& message)
{
    const int adlType = toAdlConnectionType (type);
    if (adlType < 0)
    {
        message = "The connector type can't be used.";
        return false;
    }
    auto& properties = connectionData.aConnectionProperties;
    properties.iOutputBandwidth = (int) bandwidth;
    properties.iColorDepth = (int) colorDepth;
    properties.iNumberOfLanes = (int) lanes;
    properties.iBitrate = (int) bitRate;
    if (! checkConnectionType (message))
        return false;
    // Rebuilt from zero, so no valid bit of a former connection type survives into the new one.
    properties.iValidProperties = 0;
    properties.iStereo3DCaps = 0;
    // Each driver type has its own bit: code 14 is driver type 13, tested with 1 << 13, or 8192.
    if ((supportedConnections.iSupportedConnections & (1 << adlType)) == 0)
    {
        message = "Provided connection type is not supported on this port.";
        return false;
    }
    // Must come before the loop, because isPropertySupported looks the properties up under this
    // type.
    connectionData.iConnectionType = adlType;
    for (const int property : { adlPropertyBitRate, adlPropertyColorDepth, adlPropertyNumberOfLanes, adlPropertyOutputBandwidth })
        if (isPropertySupported (property))
            properties.iValidProperties |= property;
    if (isPropertySupported (adlPropertyStereo3D))
        properties.iValidProperties |= adlPropertyStereo3D;
    connectionTypeCode = type;
    return true;
}

//==============================================================================
bool AMDDeviceOutput::validateForcedEdid (const Edid& edid, std::string& message) const
{
    if (! edidManagement)
    {
        message = "Edid is not supported for this output type.";
        return false;
    }
    if (connectionTypeCode == 0)
    {
        message = "The output have no type.";
        return false;
    }
    // The size the block announces is tested here; storeEdidInConnectionData then copies only the
    // bytes actually held.
    if (edid.isEmpty() || edid.getSize() < 1 || edid.getSize() > sizeof (connectionData.EdidData))
    {
        message = "The edid emulated is not standard (empty or too big).";
        return false;
    }
    // An equal name does not refuse the EDID: the text is left in message while the result stays
    // true.
    if (edid.getName() == currentEdid.getName())
        message = "It's necessary to change the name before initialize from new value.";
    return true;
}

void AMDDeviceOutput::storeEdidInConnectionData (const Edid& edid)
{
    // Only the stored bytes exist: a block announcing more than 256 bytes is sent as 256.
    const size_t stored = edid.getStoredSize();
    connectionData.iDataSize = (int) stored;
    // Clears the whole array first: after a 256-byte block, a 128-byte one would otherwise keep
    // the old second half behind it.
    std::memset (connectionData.EdidData, 0, sizeof (connectionData.EdidData));
    if (stored > 0)
        std::memcpy (connectionData.EdidData, edid.getData(), stored);
}

// Sends the connection data first and switches the emulation on only if that was accepted, so
// emulation is not started on data the driver refused.
bool AMDDeviceOutput::forceEdid (const Edid& edid, std::string& message, uint32_t emulationMode)
{
    if (! validateForcedEdid (edid, message))
        return false;
    storeEdidInConnectionData (edid);
    int result = AdlFunctions::call (adl.ADL2_Adapter_ConnectionData_Set, context, adapterIndex, port, connectionData);
    if (result == ADL_OK)
        result = AdlFunctions::call (adl.ADL2_Adapter_EmulationMode_Set, context, adapterIndex, port, toAdlEmulationMode (emulationMode));
    if (result != ADL_OK)
    {
        // Puts the EDID in force back into the local copy, so that connectionData and currentEdid
        // agree again after a refusal.
        storeEdidInConnectionData (currentEdid);
        message = "Echec to force Edid.\n" + adlResultMessage (result);
        return false;
    }
    currentEdid = edid;
    emulated = true;
    // The new EDID is already in force here; a false from the card's update does not take it back.
    return card.update (message);
}

// Without a device there is nothing to return to, so both EDIDs become empty and no driver call is
// made. With one, the data in force is taken as the default, which holds only once the forced EDID
// has been removed, as removeForcedEdid does first.
bool AMDDeviceOutput::recoverDefaultEdid (std::string& message)
{
    if (! plugged)
    {
        currentEdid = Edid();
        defaultEdid = Edid();
        return true;
    }
    const int result = AdlFunctions::call (adl.ADL2_Adapter_ConnectionData_Get, context, adapterIndex, port, currentConnectionData, &connectionData);
    if (result != ADL_OK)
    {
        message = "Error to recover the default edid.\n" + adlResultMessage (result);
        return false;
    }
    currentEdid = edidFromConnectionData (connectionData);
    defaultEdid = currentEdid;
    return true;
}

bool AMDDeviceOutput::removeForcedEdid (std::string& message)
{
    if (! edidManagement)
    {
        message = "Edid is not supported for that output type.";
        return false;
    }
    // Nothing is forced, so the call succeeds without touching the driver or the card.
    if (! emulated)
        return true;
    // The flags may be out of date, and recoverDefaultEdid chooses its path by plugged, so they
    // are read again first.
    if (! refreshState())
    {
        message = "Error to update the output state.";
        return false;
    }
    int result = AdlFunctions::call (adl.ADL2_Adapter_ConnectionData_Remove, context, adapterIndex, port);
    if (result == ADL_OK)
        result = AdlFunctions::call (adl.ADL2_Adapter_EmulationMode_Set, context, adapterIndex, port, 0);
    if (result != ADL_OK)
    {
        message = "Error during the remove of forced edid.\n" + adlResultMessage (result);
        return false;
    }
    if (! recoverDefaultEdid (message))
        return false;
    // Cleared only after every step has succeeded. Until then the output still counts as emulated
    // and the removal can be called again.
    emulated = false;
    return card.update (message);
}

bool AMDDeviceOutput::setAsPrimary (std::string& message)
{
    // Either a real device or an emulated one is enough. The request names the adapter only, not
    // the port.
    if (! plugged && ! emulated)
    {
        message = "This output can't be primary screen (not emulated or not active).";
        return false;
    }
    const int result = AdlFunctions::call (adl.ADL2_Adapter_Primary_Set, context, adapterIndex);
    if (result != ADL_OK)
    {
        message = "Error during the primary setting.\n" + adlResultMessage (result);
        return false;
    }
    return true;
}

//==============================================================================
Position AMDDeviceOutput::getPosition() const
{
    // A null mode means the output is inactive; this getter and those below then return a default
    // or 0 instead of failing.
    return mode != nullptr ? Position { mode->iXPos, mode->iYPos } : Position {};
}

Resolution AMDDeviceOutput::getResolution() const
{
    // Going through uint32_t keeps a negative value within 32 bits: -1 becomes 4294967295 rather
    // than filling all 64.
    return mode != nullptr ? Resolution { (uint64_t) (uint32_t) mode->iXRes, (uint64_t) (uint32_t) mode->iYRes } : Resolution {};
}

uint32_t AMDDeviceOutput::getColorDepth() const
{
    return mode != nullptr ? (uint32_t) mode->iColourDepth : 0;
}

float AMDDeviceOutput::getRefreshRate() const
{
    return mode != nullptr ? mode->fRefreshRate : 0.0f;
}

uint32_t AMDDeviceOutput::getOrientation() const
{
    return mode != nullptr ? (uint32_t) mode->iOrientation : 0;
}

// Adds to the caller's set without clearing it; rates shared by several modes appear once. The
// modes come from the EDID in force, so a forced EDID changes the answer.
bool AMDDeviceOutput::getSupportedRefreshRates (std::set<float>& refreshRates) const
{
    std::vector<DisplayMode> modes;
    if (! currentEdid.getSupportedModes (modes))
        return false;
    for (const auto& m : modes)
        refreshRates.insert (m.refreshRate);
    return true;
}

bool AMDDeviceOutput::getResolutionsAtRefreshRate (float refreshRate, std::vector<Resolution>& resolutions) const
{
    std::vector<DisplayMode> modes;
    if (! currentEdid.getSupportedModes (modes))
        return false;
    // The comparison is exact: asking for 60 does not find a mode of 59.94. Pass a rate obtained
    // from getSupportedRefreshRates. Matches are appended, and equal resolutions are not merged.
    for (const auto& m : modes)
        if (m.refreshRate == refreshRate)
            resolutions.push_back ({ m.width, m.height });
    return true;
}

bool AMDDeviceOutput::readCurrentMode (std::string& message)
{
    // An inactive output has no mode to update, which is not an error.
    if (mode == nullptr)
        return true;
    int count = 0;
    AdlMode* modes = nullptr;
    const int result = AdlFunctions::call (adl.ADL2_Display_Modes_Get, context, displayInfo.displayID.iDisplayLogicalAdapterIndex,
                                           displayInfo.displayID.iDisplayLogicalIndex, &count, &modes);
    if (result != ADL_OK)
    {
        adlRelease (modes);
        message = "Error in the update of the new values settings.";
        return false;
    }
    // Copies the first mode by value, since the list is released right after. An empty list leaves
    // the present mode unchanged.
    if (count > 0 && modes != nullptr)
        *mode = modes[0];
    adlRelease (modes);
    return true;
}

// Expects mode to be non-null and already changed, with previous holding its former content;
// changeMode sees to both.
bool AMDDeviceOutput::applyMode (const AdlMode& previous, std::string& message)
{
    if (AdlFunctions::call (adl.ADL2_Display_Modes_Set, context, displayInfo.displayID.iDisplayLogicalAdapterIndex,
                            displayInfo.displayID.iDisplayLogicalIndex, 1, mode) != ADL_OK)
    {
        // A mode the driver refused must not travel with the card's next display-map update.
        *mode = previous;
        message = "Error in the application of your settings.";
        return false;
    }
    // Reads the mode back, so the getters report what the driver now holds rather than what was
    // asked for. A failed read gives false although the driver accepted the mode.
    return readCurrentMode (message);
}

// The common path of the mode setters: refuse an inactive output, keep a copy, change the mode in
// place, then apply it. The change must be made in place because applyMode sends what mode points
// to; the copy lets it restore a refused one.
template <typename Change>
bool AMDDeviceOutput::changeMode (Change&& change, const char* noModeMessage, std::string& message)
{
    if (mode == nullptr)
    {
        message = noModeMessage;
        return false;
    }
    const AdlMode previous = *mode;
    change (*mode);
    return applyMode (previous, message);
}

bool AMDDeviceOutput::setResolution (uint64_t width, uint64_t height, std::string& message)
{
    return changeMode ([&] (AdlMode& m) {
        m.iXRes = (int) (uint32_t) width;
        m.iYRes = (int) (uint32_t) height; },
                       "Unable to set resolution, the output is not actived.", message);
}

bool AMDDeviceOutput::setRefreshRate (float refreshRate, std::string& message)
{
    return changeMode ([&] (AdlMode& m) { m.fRefreshRate = refreshRate; },
                       "Unable to set refresh rate, the output is not actived.", message);
}

bool AMDDeviceOutput::setOrientation (uint32_t orientation, std::string& message)
{
    return changeMode ([&] (AdlMode& m) { m.iOrientation = (int) orientation; },
                       "Unable to set orientation, the output is not actived.", message);
}

// Changes size and rate in one driver call, so the new size is never requested with the old rate,
// a pair the display might not support.
bool AMDDeviceOutput::setResolutionAndRefreshRate (Resolution resolution, float refreshRate, std::string& message)
{
    return changeMode ([&] (AdlMode& m) {
        m.iXRes = (int) (uint32_t) resolution.width;
        m.iYRes = (int) (uint32_t) resolution.height;
        m.fRefreshRate = refreshRate; },
                       "Unable to resolution, the output is not actived.", message);
}

bool AMDDeviceOutput::setMode (const DisplayMode& newMode, std::string& message)
{
    // Only size and rate are taken over; position, orientation and colour depth stay as they are.
    return setResolutionAndRefreshRate ({ newMode.width, newMode.height }, newMode.refreshRate, message);
}

// Unlike the other setters, this only records the position and makes no driver call. A later
// resolution, rate or orientation change reads the whole mode back from the driver, position
// included.
bool AMDDeviceOutput::setPosition (int32_t x, int32_t y, std::string& message)
{
    if (mode == nullptr)
    {
        message = "Unable to set position, the output is not actived.";
        return false;
    }
    mode->iXPos = x;
    mode->iYPos = y;
    return true;
}

} // namespace kedid
