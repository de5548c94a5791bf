// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AMDGraphicsCard.h"

#include "AdlFunctions.h"

#include <algorithm>

namespace kedid
{
AMDGraphicsCard::AMDGraphicsCard (const AdlFunctions& functions, int newAdapterIndex, int newIdentifier, std::string newName)
    : adl (functions), adapterIndex (newAdapterIndex), name (std::move (newName)), identifier (newIdentifier)
{
}

AMDGraphicsCard::~AMDGraphicsCard()
{
    outputs.clear();
    releaseDisplayMaps();
    adl.destroyContext (context);
}

DeviceOutput* AMDGraphicsCard::getOutput (uint64_t index) const
{
    return index < outputs.size() ? outputs[index].get() : nullptr;
}

bool AMDGraphicsCard::initialize()
{
    if (! adl.createContext (context) || ! scanConnectors (true))
        return false;
    initialized = true;
    return true;
}

bool AMDGraphicsCard::release()
{
    while (! outputs.empty())
    {
        if (! outputs.front()->release())
            return false;
        outputs.erase (outputs.begin());
    }
    releaseDisplayMaps();
    if (! adl.destroyContext (context))
        return false;
    context = nullptr;
    initialized = false;
    return true;
}

void AMDGraphicsCard::releaseDisplayMaps()
{
    // The outputs' modes point into the map array.
    for (auto& output : outputs)
        output->setModeReference (nullptr);
    adlRelease (maps);
    adlRelease (targets);
    maps = nullptr;
    targets = nullptr;
    numMaps = 0;
    numTargets = 0;
}

bool AMDGraphicsCard::readMappedDisplays (std::vector<AdlDisplayInfo>& displays)
{
    int count = 0;
    AdlDisplayInfo* list = nullptr;
    const int result = AdlFunctions::call (adl.ADL2_Display_DisplayInfo_Get, context, adapterIndex, &count, &list, 0);
    if (result == ADL_OK && list != nullptr)
        for (int i = 0; i < count; ++i)
            if ((list[i].iDisplayInfoValue & adlDisplayMapped) != 0)
                displays.push_back (list[i]);
    adlRelease (list);
    return result == ADL_OK;
}

bool AMDGraphicsCard::readDisplayMaps()
{
    releaseDisplayMaps();
    const int result = AdlFunctions::call (adl.ADL2_Display_DisplayMapConfig_Get, context, adapterIndex, &numMaps, &maps, &numTargets, &targets, 1);
    if (result != ADL_OK || maps == nullptr)
        numMaps = 0;
    if (result != ADL_OK || targets == nullptr)
        numTargets = 0;
    numMaps = std::max (numMaps, 0);
    numTargets = std::max (numTargets, 0);
    return result == ADL_OK;
}

bool AMDGraphicsCard::scanConnectors (bool createOutputs)
{
    int validFlags = 0, numSlots = 0;
    AdlBracketSlotInfo* slots = nullptr;
    AdlConnectorInfo* connectors = nullptr;
    const int layout = AdlFunctions::call (adl.ADL2_Adapter_BoardLayout_Get, context, adapterIndex, &validFlags, &numSlots, &slots,
                                           &numConnectors, &connectors);
    adlRelease (slots);
    if (layout != ADL_OK || (connectors == nullptr && numConnectors > 0))
    {
        adlRelease (connectors);
        numConnectors = 0;
        return false;
    }
    numConnectors = std::max (numConnectors, 0);

    std::vector<AdlDisplayInfo> displays;
    int edidManagement = 0;
    bool ok = readMappedDisplays (displays) && readDisplayMaps() && AdlFunctions::call (adl.ADL2_Adapter_EDIDManagement_Caps, context, adapterIndex, &edidManagement) == ADL_OK;
    for (int i = numConnectors - 1; ok && i >= 0; --i)
        ok = setUpConnector (connectors[i].iConnectorIndex, displays, edidManagement == 1, createOutputs);
    adlRelease (connectors);
    return ok;
}

bool AMDGraphicsCard::setUpConnector (int connectorIndex, const std::vector<AdlDisplayInfo>& displays, bool edidManagement, bool createOutputs)
{
    const AdlDevicePort port = parseDevicePort (std::to_string (connectorIndex));
    AdlConnectionState state;
    if (AdlFunctions::call (adl.ADL2_Adapter_ConnectionState_Get, context, adapterIndex, port, &state) != ADL_OK)
        return false;

    const AdlDisplayInfo* display = nullptr;
    for (const auto& candidate : displays)
    {
        if (candidate.displayID.iDisplayLogicalIndex == state.iDisplayIndex)
        {
            display = &candidate;
            break;
        }
    }

    // A connector without a display of its own has no mode: it must not borrow another display's map entry.
    AdlMode* mode = nullptr;
    if (display != nullptr)
    {
        for (int i = 0; i < numMaps && mode == nullptr; ++i)
            if (maps[i].displayMode.displayID.iDisplayLogicalAdapterIndex == display->displayID.iDisplayLogicalAdapterIndex)
                mode = &maps[i].displayMode;
    }
    const int outputAdapterIndex = display != nullptr ? display->displayID.iDisplayLogicalAdapterIndex : adapterIndex;

    if (createOutputs)
    {
        auto output = std::make_unique<AMDDeviceOutput> (adl, *this, outputAdapterIndex, port, display, mode, edidManagement);
        if (! output->initialize())
            return false;
        outputs.push_back (std::move (output));
        return true;
    }

    // Each connector goes back to the output that was created for it.
    for (auto& output : outputs)
    {
        if (output->getIndex() != (uint32_t) port.iConnectorIndex)
            continue;
        output->setDisplay (display, outputAdapterIndex);
        output->setModeReference (mode);
        return output->refresh();
    }
    return true;
}

bool AMDGraphicsCard::update (std::string& message)
{
    if (! adl.refresh (context) || ! scanConnectors (false))
    {
        message = "Error to update graphic card.";
        return false;
    }
    return true;
}

bool AMDGraphicsCard::applyDisplaySettings (std::string& message)
{
    const int result = AdlFunctions::call (adl.ADL2_Display_DisplayMapConfig_Set, context, adapterIndex, numMaps, maps, numTargets, targets);
    if (result != ADL_OK)
    {
        message = "Fail to edit the current displays settings.\n" + adlResultMessage (result);
        return false;
    }
    return refreshDisplayModes (message);
}

bool AMDGraphicsCard::refreshDisplayModes (std::string& message)
{
    for (auto& output : outputs)
        if (! output->readCurrentMode (message))
            return false;
    return true;
}

uint64_t AMDGraphicsCard::getVideoMemory() const
{
    AdlMemoryInfo info;
    if (AdlFunctions::call (adl.ADL2_Adapter_MemoryInfo_Get, context, adapterIndex, &info) != ADL_OK || info.iMemorySize < 0)
        return 0;
    return (uint64_t) info.iMemorySize;
}

} // namespace kedid
