// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace qel
{

class ExecutionContext;
class State;

/** Reads a state file: the object text in file, with buffer bytes from the companion file of the
    same name plus ".bin" when it exists. Null on failure, with the error on the context. */
std::shared_ptr<State> loadFromFile (ExecutionContext& context, const juce::File& file);

/** Writes a state file and its companion (only when the State has buffer bytes).

    The new files are written to temporaries created exclusively beside the target (or in
    temporaryFolder when given, which must be on the same volume), flushed to disk and renamed
    over the old ones, so that the previous document stays whole until the new one replaces it.
    A stale companion is removed only after the text was replaced. False with the error on the
    context when the document could not be saved. */
bool saveToFile (const State& state, ExecutionContext& context, const juce::File& file,
                 const juce::File& temporaryFolder = {});

/** The companion file of a state file: its full name with ".bin" appended. */
juce::File getCompanionFile (const juce::File& file);

} // namespace qel
