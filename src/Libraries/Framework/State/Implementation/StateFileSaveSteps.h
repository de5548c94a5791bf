// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The steps of a state-file save, for the tests and the crash harness that stop saves between them.
#pragma once

namespace qel::detail
{
/** The steps of saveToFile, in the order they complete. */
enum class SaveStep
{
    temporariesCreated, ///< both temporaries exist, empty and locked
    temporariesWritten, ///< text, companion and pairing record are on disk in the temporaries
    companionSetAside,  ///< the old companion is also known under a temporary name beside it
    companionReplaced,  ///< the new companion is in place, the old text still is the document
    textReplaced,       ///< the new text is in place
    finished            ///< the set-aside companion and unused temporaries are gone
};

/** Called after each step that a save reaches; returning true abandons the save there as a
    killed process would leave it (nothing more written or removed, locks released). */
using SaveStepHook = bool (*) (SaveStep);

/** Installs the hook for every later save of the process; null (the default) removes it. */
void setSaveStepHook (SaveStepHook hook) noexcept;

} // namespace qel::detail
