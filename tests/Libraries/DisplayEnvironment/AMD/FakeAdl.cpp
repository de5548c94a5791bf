// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FakeAdl.h"

#include "../Edid/EdidTestBlocks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fakeAdl
{
// Stands in for the AMD display library with plain functions that read and change the lists of one
// FakeAdl object. The functions in the table take no object of their own, so they reach the state
// through this static pointer, which the constructor sets and the destructor clears. Test code
// fills the lists with the add methods, hands out table(), and later reads the lists or the
// recorded calls. Functions that change something record the call first, so even a call answered
// with a scripted error leaves a trace. A FakeAdl must be alive while functions of the table that
// use its state are called.
FakeAdl* FakeAdl::current = nullptr;

namespace fakeDriver
{
using namespace kedid;

// Gives the caller its own block from adlAllocate, so the result does not point into the fake's
// vectors. The bytes are copied raw, so T must be a plain struct. An empty list gives nullptr,
// which goes with a count of 0 in the functions that use this.
template <typename T>
T* copyOut (const std::vector<T>& items)
{
    if (items.empty())
        return nullptr;
    auto* memory = static_cast<T*> (adlAllocate ((int) (items.size() * sizeof (T))));
    std::memcpy (static_cast<void*> (memory), items.data(), items.size() * sizeof (T));
    return memory;
}

// Looks at the connector index only, because every adapter shares the one board. With duplicate
// indices the first one added wins. The pointer goes into the connectors vector, so adding a
// connector can invalidate it.
Connector* findConnector (const AdlDevicePort& port)
{
    for (auto& connector : FakeAdl::current->connectors)
        if (connector.index == port.iConnectorIndex)
            return &connector;
    return nullptr;
}

// Both indices must match, since a display index alone can repeat on another adapter. The pointer
// goes into the maps vector and does not survive mapConfigSet, which reassigns that vector.
AdlDisplayMap* findMap (int adapterIndex, int displayIndex)
{
    for (auto& map : FakeAdl::current->maps)
        if (map.displayMode.displayID.iDisplayLogicalAdapterIndex == adapterIndex && map.displayMode.displayID.iDisplayLogicalIndex == displayIndex)
            return &map;
    return nullptr;
}

// What value means depends on the caller: the number of maps or modes, the data size, or the
// emulation mode. A connector of -1 marks a call that names none. The connection data is copied
// into the call, so later changes to the connector do not alter the record.
void record (const char* function, int adapterIndex, int connector = -1, int value = 0, const AdlConnectionData* data = nullptr)
{
    Call call;
    call.function = function;
    call.adapterIndex = adapterIndex;
    call.connector = connector;
    call.value = value;
    if (data != nullptr)
        call.data = *data;
    FakeAdl::current->calls.push_back (call);
}

// Makes a handle that is never null and never dereferenced: the first open context is 1 + 0x1000 =
// 0x1001. The allocation callback is ignored, as copyOut calls adlAllocate directly.
int create (AdlAllocateCallback, int, AdlContext* context)
{
    *context = reinterpret_cast<AdlContext> ((uintptr_t) ++FakeAdl::current->openContexts + 0x1000);
    return ADL_OK;
}

int refresh (AdlContext) { return ADL_OK; }

// Brings openContexts back to 0 once each create has had its destroy, which lets a test look for
// leaked contexts. The handle itself is not checked.
int destroy (AdlContext)
{
    --FakeAdl::current->openContexts;
    return ADL_OK;
}

int numberOfAdapters (AdlContext, int* count)
{
    *count = (int) FakeAdl::current->adapters.size();
    return ADL_OK;
}

int adapterInfo (AdlContext, AdlAdapterInfo* records, int size)
{
    const auto& adapters = FakeAdl::current->adapters;
    // The size is in bytes and must match exactly: two adapters need 2 * adlAdapterInfoSize, and a
    // larger buffer is refused too.
    if (size != (int) adapters.size() * adlAdapterInfoSize)
        return ADL_ERR_INVALID_PARAM_SIZE;
    for (size_t i = 0; i < adapters.size(); ++i)
    {
        records[i].iAdapterIndex = (int) i;
        // Copies at most one byte less than the field holds and leaves the last byte alone, so a
        // very long name relies on the caller having zeroed the record.
        std::strncpy (records[i].strAdapterName, adapters[i].second.c_str(), sizeof (records[i].strAdapterName) - 1);
    }
    return ADL_OK;
}

int adapterId (AdlContext, int adapterIndex, int* identifier)
{
    const auto& adapters = FakeAdl::current->adapters;
    if (adapterIndex < 0 || adapterIndex >= (int) adapters.size())
        return ADL_ERR_INVALID_ADL_IDX;
    // A negative identifier is how a test makes this query fail for an adapter that exists. An
    // index out of range gets a different error code.
    if (adapters[(size_t) adapterIndex].first < 0)
        return ADL_ERR;
    *identifier = adapters[(size_t) adapterIndex].first;
    return ADL_OK;
}

// Answers with the same board for any adapter index: one default slot and one entry per connector,
// of which only the index is filled in. Both arrays come from copyOut, so the connector array is
// null when there are no connectors.
int boardLayout (AdlContext, int, int* validFlags, int* numSlots, AdlBracketSlotInfo** slots, int* numConnectors, AdlConnectorInfo** connectors)
{
    *validFlags = 0;
    *numSlots = 1;
    *slots = copyOut (std::vector<AdlBracketSlotInfo> (1));
    std::vector<AdlConnectorInfo> list;
    for (const auto& connector : FakeAdl::current->connectors)
        list.push_back ({ connector.index });
    *numConnectors = (int) list.size();
    *connectors = copyOut (list);
    return ADL_OK;
}

// The adapter index is ignored, so the list also holds displays whose logical adapter index
// differs from the one asked for.
int displayInfo (AdlContext, int, int* count, AdlDisplayInfo** displays, int)
{
    *count = (int) FakeAdl::current->displays.size();
    *displays = copyOut (FakeAdl::current->displays);
    return ADL_OK;
}

int mapConfigGet (AdlContext, int, int* numMaps, AdlDisplayMap** maps, int* numTargets, AdlDisplayTarget** targets, int)
{
    const auto& fakeMaps = FakeAdl::current->maps;
    *numMaps = (int) fakeMaps.size();
    *maps = copyOut (fakeMaps);
    std::vector<AdlDisplayTarget> fakeTargets;
    // Each map gets exactly one target, tied to it by its position in the list. For maps made by
    // addPluggedConnector that position equals iDisplayMapIndex.
    for (size_t i = 0; i < fakeMaps.size(); ++i)
        fakeTargets.push_back ({ fakeMaps[i].displayMode.displayID, (int) i });
    *numTargets = (int) fakeTargets.size();
    *targets = copyOut (fakeTargets);
    return ADL_OK;
}

// Replaces the whole map list rather than merging, so a display left out of the new maps is no
// longer found by findMap. The targets are ignored, and mapConfigGet builds them again from the
// maps. With a scripted error the old list stays.
int mapConfigSet (AdlContext, int adapterIndex, int numMaps, AdlDisplayMap* maps, int, AdlDisplayTarget*)
{
    record ("ADL2_Display_DisplayMapConfig_Set", adapterIndex, -1, numMaps);
    if (FakeAdl::current->mapConfigSetResult != ADL_OK)
        return FakeAdl::current->mapConfigSetResult;
    FakeAdl::current->maps.assign (maps, maps + numMaps);
    return ADL_OK;
}

int edidCaps (AdlContext, int, int* supported)
{
    *supported = FakeAdl::current->edidManagement;
    return ADL_OK;
}

int connectionState (AdlContext, int, AdlDevicePort port, AdlConnectionState* state)
{
    const auto* connector = findConnector (port);
    if (connector == nullptr)
        return ADL_ERR_INVALID_PARAM;
    *state = connector->state;
    return ADL_OK;
}

// Query 0 reads the data of the monitor itself, and any other query reads the data in force. The
// two differ after connectionDataSet and agree again after connectionDataRemove.
int connectionDataGet (AdlContext, int, AdlDevicePort port, int query, AdlConnectionData* data)
{
    const auto* connector = findConnector (port);
    if (connector == nullptr)
        return ADL_ERR_INVALID_PARAM;
    *data = query == 0 ? connector->deviceData : connector->currentData;
    return ADL_OK;
}

int connectionDataSet (AdlContext, int adapterIndex, AdlDevicePort port, AdlConnectionData data)
{
    record ("ADL2_Adapter_ConnectionData_Set", adapterIndex, port.iConnectorIndex, data.iDataSize, &data);
    if (FakeAdl::current->connectionDataSetResult != ADL_OK)
        return FakeAdl::current->connectionDataSetResult;
    // Only currentData changes, which keeps deviceData available for connectionDataRemove to
    // restore. A port that matches no connector is still recorded and answered with ADL_OK.
    if (auto* connector = findConnector (port))
        connector->currentData = data;
    return ADL_OK;
}

int connectionDataRemove (AdlContext, int adapterIndex, AdlDevicePort port)
{
    record ("ADL2_Adapter_ConnectionData_Remove", adapterIndex, port.iConnectorIndex);
    if (auto* connector = findConnector (port))
        connector->currentData = connector->deviceData;
    return ADL_OK;
}

int supportedConnections (AdlContext, int, AdlDevicePort port, AdlSupportedConnections* connections)
{
    const auto* connector = findConnector (port);
    if (connector == nullptr)
        return ADL_ERR_INVALID_PARAM;
    *connections = connector->supported;
    return ADL_OK;
}

// Changes the mode alone; iEmulationStatus keeps the value that the connector was added with.
int emulationModeSet (AdlContext, int adapterIndex, AdlDevicePort port, int mode)
{
    record ("ADL2_Adapter_EmulationMode_Set", adapterIndex, port.iConnectorIndex, mode);
    if (auto* connector = findConnector (port))
        connector->state.iEmulationMode = mode;
    return ADL_OK;
}

int primarySet (AdlContext, int adapterIndex)
{
    record ("ADL2_Adapter_Primary_Set", adapterIndex);
    return ADL_OK;
}

// A display without a map is not an error here: the caller gets ADL_OK with a count of 0 and a
// null pointer.
int modesGet (AdlContext, int adapterIndex, int displayIndex, int* count, AdlMode** modes)
{
    const auto* map = findMap (adapterIndex, displayIndex);
    *count = map != nullptr ? 1 : 0;
    *modes = map != nullptr ? copyOut (std::vector<AdlMode> { map->displayMode }) : nullptr;
    return ADL_OK;
}

int modesSet (AdlContext, int adapterIndex, int displayIndex, int numModes, AdlMode* modes)
{
    record ("ADL2_Display_Modes_Set", adapterIndex, -1, numModes);
    if (FakeAdl::current->modesSetResult != ADL_OK)
        return FakeAdl::current->modesSetResult;
    // Takes the first mode and ignores the rest. The whole displayMode is replaced, including its
    // displayID, so modes[0] must carry the same indices for findMap to find the display
    // afterwards.
    if (auto* map = findMap (adapterIndex, displayIndex); map != nullptr && numModes > 0)
        map->displayMode = modes[0];
    return ADL_OK;
}

int memoryInfo (AdlContext, int, AdlMemoryInfo* info)
{
    info->iMemorySize = FakeAdl::current->memorySize;
    return ADL_OK;
}
} // namespace fakeDriver

using namespace fakeDriver;

FakeAdl::FakeAdl()
{
    current = this;
}

FakeAdl::~FakeAdl()
{
    // Clears the pointer whichever object it held, so a second FakeAdl that is still alive would
    // lose its functions as well.
    current = nullptr;
}

// The entries are bound to no object: a table taken from one FakeAdl acts on whatever current
// points to at the time of the call.
kedid::AdlFunctions FakeAdl::table() const
{
    kedid::AdlFunctions functions;
    functions.ADL2_Main_Control_Create = create;
    functions.ADL2_Main_Control_Refresh = refresh;
    functions.ADL2_Main_Control_Destroy = destroy;
    functions.ADL2_Adapter_NumberOfAdapters_Get = numberOfAdapters;
    functions.ADL2_Adapter_AdapterInfo_Get = adapterInfo;
    functions.ADL2_Adapter_ConnectionState_Get = connectionState;
    functions.ADL2_Adapter_ConnectionData_Get = connectionDataGet;
    functions.ADL2_Adapter_ConnectionData_Set = connectionDataSet;
    functions.ADL2_Adapter_SupportedConnections_Get = supportedConnections;
    functions.ADL2_Adapter_EmulationMode_Set = emulationModeSet;
    functions.ADL2_Adapter_ConnectionData_Remove = connectionDataRemove;
    functions.ADL2_Adapter_BoardLayout_Get = boardLayout;
    functions.ADL2_Adapter_ID_Get = adapterId;
    functions.ADL2_Adapter_Primary_Set = primarySet;
    functions.ADL2_Adapter_EDIDManagement_Caps = edidCaps;
    functions.ADL2_Display_DisplayInfo_Get = displayInfo;
    functions.ADL2_Display_Modes_Get = modesGet;
    functions.ADL2_Display_DisplayMapConfig_Get = mapConfigGet;
    functions.ADL2_Display_DisplayMapConfig_Set = mapConfigSet;
    functions.ADL2_Display_Modes_Set = modesSet;
    functions.ADL2_Adapter_MemoryInfo_Get = memoryInfo;
    return functions;
}

// The adapter index is the position in the list, so the first adapter added is 0. A negative
// identifier makes adapterId fail for it.
void FakeAdl::addAdapter (int identifier, const std::string& name)
{
    adapters.emplace_back (identifier, name);
}

void FakeAdl::addEmptyConnector (int index)
{
    Connector connector;
    connector.index = index;
    // A display index of -1 says that nothing is attached, and no display or map is added either.
    connector.state.iDisplayIndex = -1;
    connector.supported.iSupportedConnections = 1 << 9;
    connectors.push_back (connector);
}

// Adds one entry to each of three lists, connectors, displays and maps, joined by displayIndex and
// logicalAdapterIndex. Code that adds to just one of them gives a display that some queries report
// and others do not.
void FakeAdl::addPluggedConnector (int index, int displayIndex, int logicalAdapterIndex, int x, int y, int width, int height,
                                   const kedid::Edid& edid, int adlConnectionType)
{
    Connector connector;
    connector.index = index;
    connector.state.iEmulationStatus = 1;
    connector.state.iEmulationMode = 0;
    connector.state.iDisplayIndex = displayIndex;
    connector.deviceData.iConnectionType = adlConnectionType;
    connector.deviceData.iDataSize = (int) edid.getStoredSize();
    // Uses the stored size, not getSize, because an Edid made from a long file reports more bytes
    // than it holds. EdidData must have room for that many.
    std::memcpy (connector.deviceData.EdidData, edid.getData(), edid.getStoredSize());
    // Both copies start equal, as on a connector where no data has been overridden.
    connector.currentData = connector.deviceData;
    // DisplayPort (9) and HDMI (4) with every property.
    connector.supported.iSupportedConnections = 1 << 9 | 1 << 4;
    connector.supported.iSupportedProperties[9] = 1 | 2 | 8 | 16;
    connector.supported.iSupportedProperties[4] = 1 | 16;
    connectors.push_back (connector);

    kedid::AdlDisplayInfo display;
    display.displayID.iDisplayLogicalIndex = displayIndex;
    display.displayID.iDisplayLogicalAdapterIndex = logicalAdapterIndex;
    display.iDisplayInfoValue = kedid::adlDisplayMapped | 1;
    displays.push_back (display);

    kedid::AdlDisplayMap map;
    // Read before the push, so the first map gets index 0.
    map.iDisplayMapIndex = (int) maps.size();
    map.displayMode.iAdapterIndex = logicalAdapterIndex;
    map.displayMode.displayID = display.displayID;
    map.displayMode.iXPos = x;
    map.displayMode.iYPos = y;
    map.displayMode.iXRes = width;
    map.displayMode.iYRes = height;
    map.displayMode.iColourDepth = 32;
    map.displayMode.fRefreshRate = 60.0f;
    maps.push_back (map);
}

// Matches the full function name, such as ADL2_Display_Modes_Set, and returns copies in call
// order. The result is empty if the function was not called.
std::vector<Call> FakeAdl::callsOf (const std::string& function) const
{
    std::vector<Call> found;
    for (const auto& call : calls)
        if (call.function == function)
            found.push_back (call);
    return found;
}

std::vector<std::string> FakeAdl::callNames() const
{
    std::vector<std::string> names;
    for (const auto& call : calls)
        names.push_back (call.function);
    return names;
}

kedid::Edid makeMonitorEdid (const std::string& name)
{
    const auto block = edidTestBlocks::makeBaseBlock (name);
    return kedid::Edid (block.size(), block.data());
}

} // namespace fakeAdl
