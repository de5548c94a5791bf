// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <iosfwd>
#include <utility>

namespace kedid
{
/** A rectangle to place: its size, its (placed) position, the caller's id and an untyped payload
    that the solver carries through unchanged. */
struct Bound
{
    /** Width in pixels. */
    uint64_t width = 0;
    /** Height in pixels. */
    uint64_t height = 0;
    /** Horizontal position; an input position is replaced by the placed one. */
    int32_t x = 0;
    /** Vertical position; an input position is replaced by the placed one. */
    int32_t y = 0;
    /** The caller's identifier; -1 means none (lower values are stored as -1). */
    int32_t id = -1;
    /** Carried through unchanged, not owned. */
    void* payload = nullptr;

    /** A zero bound with no id. */
    Bound() = default;
    /** A bound at a position. */
    Bound (std::pair<uint64_t, uint64_t> size, std::pair<int32_t, int32_t> position, int32_t id, void* payload = nullptr);
    /** A bound at (0, 0). */
    Bound (std::pair<uint64_t, uint64_t> size, int32_t id, void* payload = nullptr);
    /** A bound at a position. */
    Bound (uint64_t width, uint64_t height, int32_t x, int32_t y, int32_t id, void* payload = nullptr);
    /** A bound at (0, 0). */
    Bound (uint64_t width, uint64_t height, int32_t id, void* payload = nullptr);
};

/** Prints "Bound:" and one line each for the id, width, height, x and y (x, y and the id as
    unsigned 32-bit numbers). */
std::ostream& operator<< (std::ostream& stream, const Bound& bound);

} // namespace kedid
