// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Implementation/UnitStates.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"

namespace vimor::unitStates
{
bool readUnitEntry (qel::ObjectImporter& importer, int& unit)
{
    if (importer.getCurrentKind() != qel::State::Type::variablesType)
        return false;
    // Read into a local first, so a failed read leaves the caller's unit as it was.
    CanvasUnit stored;
    if (! importer.readVariable ("unit", stored))
        return false;
    unit = (int) stored.getValue();
    return true;
}

long long getStateVersion (const qel::ObjectImporter& importer)
{
    // No current State counts as version 0, which does not match the version 1 case in
    // findStoredUnit.
    const auto* state = importer.getCurrentState();
    return state != nullptr ? (long long) state->getVersion() : 0;
}

bool findStoredUnit (qel::ObjectImporter& importer, int& unit)
{
    // Tested before the entry: a version 1 variables State gives percents even if it holds "unit",
    // while for version 2 the entry decides.
    if (getStateVersion (importer) == 1 && importer.getCurrentKind() == qel::State::Type::variablesType)
    {
        unit = CanvasUnit::percents;
        return true;
    }
    return readUnitEntry (importer, unit);
}

} // namespace vimor::unitStates
