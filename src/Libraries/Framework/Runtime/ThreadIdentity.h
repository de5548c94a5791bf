// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace qel
{
/** The thread identifier of a service or a task that has no thread yet (0xDEADDEAD). */
inline juce::Thread::ThreadID getNoThreadId() noexcept
{
    return reinterpret_cast<juce::Thread::ThreadID> (std::uintptr_t (0xDEADDEAD));
}

} // namespace qel
