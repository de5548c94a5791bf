// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace qel
{
/** Exports the object, with its class expression, into a new State; skipDefaults leaves out values
    equal to their declared defaults. */
std::shared_ptr<State> saveObjectToState (const Object& object, bool skipDefaults);
/** As above, into out. */
void saveObjectToState (const Object& object, State& out, bool skipDefaults);
/** saveObjectToState (skipping defaults), then writes the State to a state file. */
bool saveObjectToStateFile (const Object& object, ExecutionContext& context, const juce::File& file);
/** Imports the State into the object (its owners marked visited meanwhile); false on errors,
    which go to the context. */
bool loadObjectFromState (Object& object, ExecutionContext& context, const std::shared_ptr<State>& state, int importFlags);
/** Reads a state file and loads it into the object with import flags 1. */
bool loadObjectFromStateFile (Object& object, ExecutionContext& context, const juce::File& file);

} // namespace qel
