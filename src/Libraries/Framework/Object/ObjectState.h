// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace qel
{
/** What loading States into objects does with them (loadObjectFromState, ObjectImporter). */
enum ImportFlags : std::uint32_t
{
    importEveryState = 0,          ///< every State is loaded
    importDiscardsOutdated = 0x01, ///< a State older than its object (by change count) is ignored
    importFlagsRead = 0xFF         ///< the bits importers read: any of them discards outdated States
};

/** Exports the object, with its class expression, into a new State; skipDefaults leaves out values
    equal to their declared defaults. */
std::shared_ptr<State> saveObjectToState (const Object& object, bool skipDefaults);
/** As above, into out. */
void saveObjectToState (const Object& object, State& out, bool skipDefaults);
/** Exports the object skipping defaults, in file-saving mode, then writes the State to a state file. */
bool saveObjectToStateFile (const Object& object, ExecutionContext& context, const juce::File& file);
/** Imports the State into the object (its owners marked visited meanwhile); false on errors,
    which go to the context. */
bool loadObjectFromState (Object& object, ExecutionContext& context, const std::shared_ptr<State>& state, int importFlags);
/** Reads a state file and loads it into the object with importDiscardsOutdated. */
bool loadObjectFromStateFile (Object& object, ExecutionContext& context, const juce::File& file);

} // namespace qel
