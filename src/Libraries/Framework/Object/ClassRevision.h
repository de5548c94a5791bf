// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace qel
{
namespace detail
{
/** The count getClassRevision reads; advanced only by advanceClassRevision. */
extern std::atomic<std::uint64_t> classRevisionCount;
} // namespace detail

/** Counts the class initialisations and removals of the process and the releases of classes'
    default objects. An answer derived from classes, such as a converter choice or a class's
    prototype, stays valid while the count is unchanged. Inline: every object made asks it.

    @code
    if (memo.revision != qel::getClassRevision())
        refill (memo);
    @endcode
*/
inline std::uint64_t getClassRevision() noexcept
{
    return detail::classRevisionCount.load (std::memory_order_acquire);
}

/** Advances the count: a class was initialised or removed, or a default object released. */
void advanceClassRevision() noexcept;

/** A fixed table of answers derived from classes (kept per thread by its user), emptied whenever
    the class revision has moved since it was last asked for. */
template <typename Answer, std::size_t size>
class ClassRevisionMemo
{
public:
    /** The table, emptied first when the classes changed. */
    std::array<Answer, size>& current() noexcept
    {
        if (const auto now = getClassRevision(); now != revision)
        {
            answers.fill ({});
            revision = now;
        }
        return answers;
    }

private:
    std::uint64_t revision = 0;
    std::array<Answer, size> answers {};
};

} // namespace qel
