// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>

namespace kedid
{
// The records exchanged with the AMD display library, as this engine uses them. The library's
// own layouts are not available here, so these are our own types with the fields the engine
// reads and writes; a table filled with functions over these types (tests' fakes) drives them.

/** An ADL context: the handle every ADL2 function takes first. */
using AdlContext = void*;
/** The allocation callback given at context creation; ADL allocates what it returns with it. */
using AdlAllocateCallback = void* (*) (int size);

/** ADL result codes. 0 is success; every other code is a failure for this engine. */
enum AdlResult : int
{
    ADL_OK = 0,
    ADL_OK_WARNING = 1,
    ADL_OK_MODE_CHANGE = 2,
    ADL_OK_RESTART = 3,
    ADL_ON_WAIT = 4,
    ADL_ERR = -1,
    ADL_ERR_NOT_INIT = -2,
    ADL_ERR_INVALID_PARAM = -3,
    ADL_ERR_INVALID_PARAM_SIZE = -4,
    ADL_ERR_INVALID_ADL_IDX = -5,
    ADL_ERR_INVALID_CONTROLLER_IDX = -6,
    ADL_ERR_INVALID_DIPLAY_IDX = -7,
    ADL_ERR_NOT_SUPPORTED = -8,
    ADL_ERR_NULL_POINTER = -9,
    ADL_ERR_DISABLED_ADAPTER = -10,
    ADL_ERR_INVALID_CALLBACK = -11,
    ADL_ERR_RESOURCE_CONFLICT = -12,
    ADL_ERR_SET_INCOMPLETE = -20,
    ADL_ERR_NO_XDISPLAY = -21
};

/** Connection property bits of AdlConnectionProperties::iValidProperties and of the supported connections. */
enum AdlConnectionProperty : int
{
    adlPropertyBitRate = 1,
    adlPropertyNumberOfLanes = 2,
    adlPropertyStereo3D = 4,
    adlPropertyOutputBandwidth = 8,
    adlPropertyColorDepth = 16
};

/** ADLDisplayInfo::iDisplayInfoValue bit of a display that is mapped. */
constexpr int adlDisplayMapped = 2;

/** One adapter index of the driver (several may belong to one physical adapter). */
struct AdlAdapterInfo
{
    int iSize = 0;
    int iAdapterIndex = 0;
    char strUDID[256] = {};
    int iBusNumber = 0;
    int iDeviceNumber = 0;
    int iFunctionNumber = 0;
    int iVendorID = 0;
    char strAdapterName[256] = {};
    char strDisplayName[256] = {};
    int iPresent = 0;
    int iExist = 0;
    char strDriverPath[256] = {};
    char strDriverPathExt[256] = {};
    char strPNPString[256] = {};
    int iOSDisplayIndex = 0;
};

/** The record size the adapter-information query is told per adapter. */
constexpr int adlAdapterInfoSize = 1572;
static_assert (sizeof (AdlAdapterInfo) == adlAdapterInfoSize);

/** The indices that identify a display. */
struct AdlDisplayId
{
    int iDisplayLogicalIndex = 0;
    int iDisplayPhysicalIndex = 0;
    int iDisplayLogicalAdapterIndex = 0;
    int iDisplayPhysicalAdapterIndex = 0;
};

/** A display the driver knows. */
struct AdlDisplayInfo
{
    AdlDisplayId displayID;
    int iDisplayControllerIndex = 0;
    char strDisplayName[256] = {};
    char strDisplayManufacturerName[256] = {};
    int iDisplayType = 0;
    int iDisplayOutputType = 0;
    int iDisplayConnector = 0;
    int iDisplayInfoMask = 0;
    int iDisplayInfoValue = 0;
};

/** A connector of the adapter's board. */
struct AdlConnectorInfo
{
    int iConnectorIndex = 0;
};

/** A slot of the adapter's board. */
struct AdlBracketSlotInfo
{
    int iSlotIndex = 0;
};

/** A display mode with its desktop position. */
struct AdlMode
{
    int iAdapterIndex = 0;
    AdlDisplayId displayID;
    int iXPos = 0;
    int iYPos = 0;
    int iXRes = 0;
    int iYRes = 0;
    int iColourDepth = 0;
    float fRefreshRate = 0.0f;
    int iOrientation = 0;
};

/** One entry of the desktop's display map. */
struct AdlDisplayMap
{
    int iDisplayMapIndex = 0;
    AdlMode displayMode;
};

/** One display target of the display map. */
struct AdlDisplayTarget
{
    AdlDisplayId displayID;
    int iDisplayMapIndex = 0;
};

/** The adapter's memory. */
struct AdlMemoryInfo
{
    long long iMemorySize = 0;
};

/** A connector address, with its multi-stream relative address. */
struct AdlDevicePort
{
    int iConnectorIndex = 0;
    int iLinkNumber = 0;
    uint8_t rad[15] = {};
};

/** What is connected to a connector and whether its EDID is emulated. */
struct AdlConnectionState
{
    int iEmulationStatus = 0;
    int iEmulationMode = 0;
    int iDisplayIndex = -1;
};

/** The properties of a connection. */
struct AdlConnectionProperties
{
    int iValidProperties = 0;
    int iBitrate = 0;
    int iNumberOfLanes = 0;
    int iColorDepth = 0;
    int iStereo3DCaps = 0;
    int iOutputBandwidth = 0;
};

/** A connection and its EDID, as read from or sent to a connector. */
struct AdlConnectionData
{
    int iConnectionType = 0;
    AdlConnectionProperties aConnectionProperties;
    int iNumberofPorts = 0;
    int iActiveConnections = 0;
    int iDataSize = 0;
    uint8_t EdidData[1024] = {};
};

/** The connection types a connector supports and each type's supported properties. */
struct AdlSupportedConnections
{
    int iSupportedConnections = 0;
    int iSupportedProperties[32] = {};
};

} // namespace kedid
