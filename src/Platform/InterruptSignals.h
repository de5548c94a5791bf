// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace platform
{
/**
    Turns SIGINT (Ctrl+C on the terminal) and SIGTERM into a request that a program reads when
    it suits it, so that it can end in order instead of wherever the signal finds it.

    @code
    platform::catchInterruptSignals();
    for (;;)
    {
        if (const auto* name = platform::getInterruptSignalName())
            return endInOrder (name);
        step();
    }
    @endcode

    Each signal is caught once: a second one of the same kind ends the process as it would
    have without these handlers, for a program that no longer reads the request.
*/

/** Installs the handlers, replacing those in place (JUCE's own SIGINT handler, for one); false
    when they could not be set. */
bool catchInterruptSignals() noexcept;

/** "SIGINT" or "SIGTERM" once one of them has been caught (the first of them), else null.
    Async-signal-safe. */
const char* getInterruptSignalName() noexcept;

} // namespace platform
