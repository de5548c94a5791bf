// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Bound.h"

#include <ostream>

namespace kedid
{
// Builds bounds and prints them. The constructors that take values all delegate to the one with
// separate width, height, x and y, so the rule that an id below -1 becomes -1 is kept in one
// place; an id of -5 is stored as -1.
Bound::Bound (std::pair<uint64_t, uint64_t> size, std::pair<int32_t, int32_t> position, int32_t newId, void* newPayload)
    : Bound (size.first, size.second, position.first, position.second, newId, newPayload)
{
}

Bound::Bound (std::pair<uint64_t, uint64_t> size, int32_t newId, void* newPayload)
    : Bound (size.first, size.second, 0, 0, newId, newPayload)
{
}

Bound::Bound (uint64_t newWidth, uint64_t newHeight, int32_t newX, int32_t newY, int32_t newId, void* newPayload)
    : width (newWidth), height (newHeight), x (newX), y (newY), id (newId < -1 ? -1 : newId), payload (newPayload)
{
}

Bound::Bound (uint64_t newWidth, uint64_t newHeight, int32_t newId, void* newPayload)
    : Bound (newWidth, newHeight, 0, 0, newId, newPayload)
{
}

std::ostream& operator<< (std::ostream& stream, const Bound& bound)
{
    // The unsigned casts show negative numbers as large ones: an id of -1 prints as 4294967295,
    // and so does an x of -1.
    return stream << "Bound:\n"
                  << "\tId: " << (uint32_t) bound.id << "\n"
                  << "\tWidth: " << bound.width << "\n"
                  << "\tHeight: " << bound.height << "\n"
                  << "\tX: " << (uint32_t) bound.x << "\n"
                  << "\tY: " << (uint32_t) bound.y << "\n";
}

} // namespace kedid
