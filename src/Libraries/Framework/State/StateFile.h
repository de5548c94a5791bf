// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace qel
{

class ExecutionContext;
class State;

/** Reads a state file: the object text in file, with buffer bytes from the companion file of the
    same name plus ".bin" when it exists. Null on failure, with the error on the context.

    A buffer reference to bytes the companion does not hold, or a missing companion where the
    text refers to one, is an error naming the companion and the reference.

    The companion ends with a pairing record naming the text it was written with. When the
    two do not belong together because a save was interrupted between replacing one and the
    other, the load says so on the context and restores the last whole pair from the save's
    temporaries beside the file (completing the save, or putting the old companion back). A
    companion without a record (an older file) is taken as it is. The load then removes the
    file's stale temporaries (those no running save holds). */
std::shared_ptr<State> loadFromFile (ExecutionContext& context, const juce::File& file);

/** Writes a state file and its companion (only when the State has buffer bytes).

    The new files are written to temporaries created exclusively beside the target (or in
    temporaryFolder when given, which must be on the same volume), flushed to disk and renamed
    over the old ones, so that the previous document stays whole until the new one replaces it.
    The companion is replaced first while the old one is kept under a temporary name until the
    text is in place, so that a save killed at any moment leaves either whole pair for the next
    load. Stale temporaries of the target left by killed saves are removed first. False with the
    error on the context when the document could not be saved. */
bool saveToFile (const State& state, ExecutionContext& context, const juce::File& file,
                 const juce::File& temporaryFolder = {});

/** The companion file of a state file: its full name with ".bin" appended. */
juce::File getCompanionFile (const juce::File& file);

} // namespace qel
