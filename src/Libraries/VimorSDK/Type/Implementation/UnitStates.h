// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Reading the States of canvas positions and sizes that were saved in a canvas unit.
#pragma once

#include "Libraries/Framework/QelForward.h"

namespace vimor::unitStates
{
/** Reads the entry "unit" of the current State as a CanvasUnit into unit; false, leaving unit
    alone, when there is none. */
bool readUnitEntry (qel::ObjectImporter& importer, int& unit);

/** The state version of the current State (0 without one). */
long long getStateVersion (const qel::ObjectImporter& importer);

/** Whether a position State holds values in a unit: version 1 (percents, "unit" not read), else
    an entry "unit" (read into unit). */
bool findStoredUnit (qel::ObjectImporter& importer, int& unit);

} // namespace vimor::unitStates
