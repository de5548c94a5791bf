// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>

namespace graphics
{
/** The number of programs the process has linked from shaders so far, every context included
    (programs read from binaries are not counted). Any thread. */
std::uint64_t getNumLinkedPrograms() noexcept;

} // namespace graphics
