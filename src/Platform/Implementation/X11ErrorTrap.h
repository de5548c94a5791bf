// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Private to the platform layer: included only by its X11 sources.
#pragma once

#include <X11/Xlib.h>

namespace platform
{
/**
    Catches the X errors of the requests a scope makes on the calling thread, instead of letting
    Xlib's default handler end the process.

    One process-wide handler is installed while any trap exists (the previous handler is put back
    when the last trap ends); it records an error into the innermost trap of the thread that
    processes it and passes errors of threads without a trap to the previous handler. Each trap
    syncs its connection on entry and on every query, so the errors of its own requests reach it.

    @code
    X11ErrorTrap trap (display);
    XMapWindow (display, window);
    if (trap.hadError())
        return false;
    @endcode
*/
class X11ErrorTrap
{
public:
    /** Syncs display and starts catching. */
    explicit X11ErrorTrap (Display* display);
    /** Syncs display and stops catching; the handler goes back when no trap is left. */
    ~X11ErrorTrap();
    X11ErrorTrap (const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator= (const X11ErrorTrap&) = delete;

    /** Syncs display; whether an error was caught since the trap began. */
    bool hadError();
    /** The code of the first caught error (0 when none); syncs display first. */
    int getErrorCode();

private:
    friend struct X11ErrorTrapHandler;
    Display* display;
    X11ErrorTrap* outer;
    int errorCode = 0;
    int errorCount = 0;
};

} // namespace platform
