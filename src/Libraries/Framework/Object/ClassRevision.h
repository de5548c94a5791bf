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

namespace detail
{
/** The slot of an address (a class, a type, an expression) in a table of slots entries, a power of
    two; salt mixes in a second word when the key is a pair. */
inline std::size_t addressSlot (const void* address, std::size_t slots, std::uintptr_t salt = 0) noexcept
{
    const auto key = (reinterpret_cast<std::uintptr_t> (address) >> 4) * 0x9E3779B97F4A7C15ull ^ salt;
    return static_cast<std::size_t> (key ^ (key >> 29)) & (slots - 1);
}
} // namespace detail

/** A fixed table of answers derived from classes (kept per thread by its user), emptied whenever
    the class revision has moved since it was last asked for. */
template <typename Answer, std::size_t size>
class ClassRevisionMemo
{
    static_assert ((size & (size - 1)) == 0, "a power of two");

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

    /** The slot of an address-keyed answer (detail::addressSlot), the table emptied first when the
        classes changed. */
    Answer& slotOf (const void* address, std::uintptr_t salt = 0) noexcept { return current()[detail::addressSlot (address, size, salt)]; }

private:
    std::uint64_t revision = 0;
    std::array<Answer, size> answers {};
};

} // namespace qel
