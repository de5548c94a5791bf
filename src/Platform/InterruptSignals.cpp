// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/InterruptSignals.h"

#include <atomic>
#include <csignal>

namespace platform
{
namespace
{
std::atomic<int> caughtSignal { 0 };
static_assert (std::atomic<int>::is_always_lock_free, "read and written by a signal handler");

void onInterruptSignal (int signal)
{
    int none = 0;
    caughtSignal.compare_exchange_strong (none, signal);
}
} // namespace

bool catchInterruptSignals() noexcept
{
    struct sigaction action = {};
    action.sa_handler = &onInterruptSignal;
    sigemptyset (&action.sa_mask);
    // The next signal of the kind gets the default action: the program may be stuck.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    return sigaction (SIGINT, &action, nullptr) == 0 && sigaction (SIGTERM, &action, nullptr) == 0;
}

const char* getInterruptSignalName() noexcept
{
    switch (caughtSignal.load())
    {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return nullptr;
    }
}

} // namespace platform
