// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/Implementation/X11ErrorTrap.h"

#include <mutex>

namespace platform
{
namespace
{
// Traps on one thread form a stack linked through outer, while a single process-wide handler
// serves all threads. The mutex guards the trap count and the saved handler, which change
// together; the top of the stack is thread-local and needs no lock. Traps must end on their own
// thread, in reverse order of construction.
std::mutex handlerMutex;
int installedTraps = 0;
XErrorHandler previousHandler = nullptr;
thread_local X11ErrorTrap* innermostTrap = nullptr;
} // namespace

struct X11ErrorTrapHandler
{
    static int handle (Display* display, XErrorEvent* event)
    {
        if (X11ErrorTrap* trap = innermostTrap; trap != nullptr)
        {
            // Only the first code is kept: after errors 3 and 8, errorCode is 3 and errorCount 2.
            if (trap->errorCount++ == 0)
                trap->errorCode = event->error_code;
            return 0;
        }
        XErrorHandler previous = nullptr;
        {
            std::lock_guard<std::mutex> lock (handlerMutex);
            previous = previousHandler;
        }
        return previous != nullptr ? previous (display, event) : 0;
    }
};

X11ErrorTrap::X11ErrorTrap (Display* d) : display (d), outer (innermostTrap)
{
    {
        std::lock_guard<std::mutex> lock (handlerMutex);
        if (installedTraps++ == 0)
            previousHandler = XSetErrorHandler (&X11ErrorTrapHandler::handle);
    }
    // Errors of earlier requests belong to whoever made them, not to this trap.
    if (display != nullptr)
        XSync (display, False);
    innermostTrap = this;
}

X11ErrorTrap::~X11ErrorTrap()
{
    // Synced while this trap is still innermost, so its late errors don't land in the outer one.
    if (display != nullptr)
        XSync (display, False);
    innermostTrap = outer;
    std::lock_guard<std::mutex> lock (handlerMutex);
    if (--installedTraps == 0)
    {
        XSetErrorHandler (previousHandler);
        previousHandler = nullptr;
    }
}

bool X11ErrorTrap::hadError()
{
    if (display != nullptr)
        XSync (display, False);
    return errorCount != 0;
}

int X11ErrorTrap::getErrorCode()
{
    if (display != nullptr)
        XSync (display, False);
    return errorCode;
}

} // namespace platform
