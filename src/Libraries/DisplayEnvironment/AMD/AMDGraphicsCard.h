// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "AMDDeviceOutput.h"
#include "AdlTypes.h"
#include "Libraries/DisplayEnvironment/Environment/GraphicsCard.h"

#include <memory>
#include <string>
#include <vector>

namespace kedid
{
struct AdlFunctions;

/**
    A physical AMD adapter, on an ADL context of its own: one output per connector of its board
    (created from the last connector to the first), and the desktop's display map as the driver
    gave it, whose mode entries the outputs change and applyDisplaySettings() sends back.
*/
class AMDGraphicsCard : public GraphicsCard
{
public:
    /** A card of the ADL adapter index with its identifier and name; initialise it before use. */
    AMDGraphicsCard (const AdlFunctions& functions, int adapterIndex, int identifier, std::string name);
    ~AMDGraphicsCard() override;

    /** The adapter name. */
    std::string getName() const override { return name; }
    /** The number of outputs. */
    uint64_t getNumOutputs() const override { return outputs.size(); }
    /** The output at index, or null. */
    DeviceOutput* getOutput (uint64_t index) const override;
    /** The ADL adapter identifier. */
    uint32_t getIdentifier() const override { return (uint32_t) identifier; }
    /** Refreshes the card's context and rescans the connectors into the existing outputs. */
    bool update (std::string& message) override;
    /** Sends the display map (with the outputs' changes) to the driver, then re-reads the modes. */
    bool applyDisplaySettings (std::string& message) override;
    /** Re-reads every output's current mode. */
    bool refreshDisplayModes (std::string& message) override;
    /** The adapter's memory size; 0 when the query fails. */
    uint64_t getVideoMemory() const override;

    /** Creates the card's context and its outputs. */
    bool initialize();
    /** Destroys the outputs (stopping at the first context that cannot be destroyed), the display
        map and the card's context. */
    bool release();
    /** The ADL adapter index. */
    int getAdapterIndex() const noexcept { return adapterIndex; }
    /** The display map's entries, as the outputs have changed them. */
    const AdlDisplayMap* getDisplayMaps() const noexcept { return maps; }
    /** The number of display map entries. */
    int getNumDisplayMaps() const noexcept { return numMaps; }

private:
    const AdlFunctions& adl;
    bool initialized = false;
    AdlContext context = nullptr;
    int adapterIndex;
    std::string name;
    int identifier;
    std::vector<std::unique_ptr<AMDDeviceOutput>> outputs;
    int numConnectors = 0;
    AdlDisplayMap* maps = nullptr;
    int numMaps = 0;
    AdlDisplayTarget* targets = nullptr;
    int numTargets = 0;

    bool scanConnectors (bool createOutputs);
    bool readMappedDisplays (std::vector<AdlDisplayInfo>& displays);
    bool readDisplayMaps();
    void releaseDisplayMaps();
    bool setUpConnector (int connectorIndex, const std::vector<AdlDisplayInfo>& displays, bool edidManagement, bool createOutputs);
};

} // namespace kedid
