// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>

namespace qel
{
/** Counts the class initialisations and removals of the process and the releases of classes'
    default objects. An answer derived from classes, such as a converter choice or a class's
    prototype, stays valid while the count is unchanged.

    @code
    if (memo.revision != qel::getClassRevision())
        refill (memo);
    @endcode
*/
std::uint64_t getClassRevision() noexcept;

/** Advances the count: a class was initialised or removed, or a default object released. */
void advanceClassRevision() noexcept;

} // namespace qel
