// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <limits>

namespace vimor
{
namespace
{
using Type = graphics::PrimitiveType;

/** Calls visit (first, previous, current) for every index that follows two indices of its
    sub-primitive, the first being the sub-primitive's first index. */
template <class Visit>
void visitTriples (const std::uint32_t* indices, std::uint64_t count, Visit&& visit)
{
    // start holds the position of the current sub-primitive's first index, so visit can hand over
    // a fan's shared vertex as well as the two preceding indices.
    std::uint64_t start = 0;
    for (std::uint64_t i = 0; i < count; ++i)
    {
        if (indices[i] == restartIndex)
        {
            // Moving start past the marker keeps a triple from spanning two sub-primitives. Two
            // markers in a row only make an empty sub-primitive, which visits nothing.
            start = i + 1;
            continue;
        }
        // The first two indices of a sub-primitive only open it. For 0 1 2 R 3 4 5, with R the
        // marker, start becomes 4, so the next visit waits for position 6 and passes (3, 3, 4, 5).
        if (i >= start + 2)
            visit (indices[start], indices[i - 2], indices[i - 1], indices[i]);
    }
}
} // namespace

void GeometryPrimitive::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GeometryPrimitive::type, "PrimitiveType", "type");
    c.variable (&GeometryPrimitive::indexBuffer, "UInt32Buffer", "indexBuffer");
}

GeometryPrimitive::GeometryPrimitive() : NameableObject (staticMetaClass, {})
{
    qel::parentDeclaredMembers (*this);
}

// Delegates to the default constructor, so the members are parented before the type and indices
// are written.
GeometryPrimitive::GeometryPrimitive (Type::Value primitiveType, const std::vector<std::uint32_t>& indices) : GeometryPrimitive()
{
    type.setValue (primitiveType);
    if (! indices.empty())
    {
        auto* bytes = indexBuffer.grow (indices.size() * sizeof (std::uint32_t));
        std::memcpy (bytes, indices.data(), indices.size() * sizeof (std::uint32_t));
    }
}

void GeometryPrimitive::appendIndex (std::uint32_t index)
{
    auto* bytes = indexBuffer.grow (sizeof (std::uint32_t));
    std::memcpy (bytes, &index, sizeof (index));
}

std::uint32_t* GeometryPrimitive::extendIndices (std::uint64_t count)
{
    // Refuses a count whose byte size would wrap around: 2^62 indices of 4 bytes come to 0 in 64
    // bits, and the buffer would grow by nothing while the caller expects room for them all.
    if (count > std::numeric_limits<std::uint64_t>::max() / sizeof (std::uint32_t))
        return nullptr;
    return reinterpret_cast<std::uint32_t*> (indexBuffer.grow (count * sizeof (std::uint32_t)));
}

void GeometryPrimitive::setIndex (std::uint64_t position, std::uint32_t index)
{
    static_cast<std::uint32_t*> (indexBuffer.lockForWriting())[position] = index;
}

void GeometryPrimitive::truncate (std::uint64_t count)
{
    // A count at or above the present number changes nothing, so this call can shorten the list
    // but never lengthen it.
    if (count < getNumIndices())
        indexBuffer.resize (count, false);
}

std::uint32_t GeometryPrimitive::getLastIndex() const noexcept
{
    const auto n = getNumIndices();
    // An empty list and a list ending in a marker give the same answer; in both cases the next
    // index appended starts a new sub-primitive.
    return n == 0 ? restartIndex : getIndices()[n - 1];
}

std::uint64_t GeometryPrimitive::getNumPoints() const noexcept
{
    return getType() == Type::points ? getNumIndices() : 0;
}

std::uint64_t GeometryPrimitive::getNumLines() const noexcept
{
    const auto n = getNumIndices();
    const auto* indices = getIndices();
    switch (getType())
    {
        case Type::lines:
            // Integer division drops an unpaired last index: 5 indices count as 2 lines.
            return n / 2;
        case Type::lineLoop:
        case Type::lineStrip:
        {
            std::uint64_t count = 0;
            for (std::uint64_t i = 0; i < n; ++i)
            {
                // In a loop the marker stands for the closing line. The indices 0 1 2 R count 1 at
                // index 1, 2 at index 2 and 3 at R; the same indices as a strip count 2. An index
                // right after a marker adds nothing, since it has no predecessor in its
                // sub-primitive.
                if (indices[i] == restartIndex)
                    count += getType() == Type::lineLoop ? 1 : 0;
                else if (i > 0 && indices[i - 1] != restartIndex)
                    ++count;
            }
            return count;
        }
        default:
            return 0;
    }
}

std::uint64_t GeometryPrimitive::getNumTriangles() const noexcept
{
    switch (getType())
    {
        case Type::triangles:
            return getNumIndices() / 3;
        case Type::triangleStrip:
        case Type::triangleFan:
        {
            std::uint64_t count = 0;
            // Each visited triple is one triangle, for strips and fans alike. The strip 0 1 2 3 R
            // 4 5 6 gives 2 + 1 = 3.
            visitTriples (getIndices(), getNumIndices(), [&count] (auto, auto, auto, auto) { ++count; });
            return count;
        }
        default:
            return 0;
    }
}

// The numbers must stay equal to the first four values of GeometryProperty, because they are
// compared as drawing selectors.
int GeometryPrimitive::getDrawnProperty() const noexcept
{
    switch (getType())
    {
        case Type::points:
            return 0;
        case Type::lines:
        case Type::lineLoop:
        case Type::lineStrip:
            return 1;
        case Type::linesAdjacency:
        case Type::lineStripAdjacency:
            return 2;
        case Type::triangles:
        case Type::triangleStrip:
        case Type::triangleFan:
            return 3;
        default:
            // 4 lies outside the drawing selectors 0 to 3, so the remaining types match none of
            // them.
            return 4;
    }
}

// Adds to the end of plain without clearing it, so several primitives can be gathered into one
// list. The result holds no markers for strips, loops and fans.
void GeometryPrimitive::expandTo (std::vector<std::uint32_t>& plain) const
{
    const auto n = getNumIndices();
    const auto* indices = getIndices();
    switch (getType())
    {
        case Type::points:
        case Type::lines:
        case Type::triangles:
            plain.insert (plain.end(), indices, indices + n);
            return;
        case Type::lineLoop:
        case Type::lineStrip:
        {
            std::uint64_t start = 0;
            for (std::uint64_t i = 0; i < n; ++i)
            {
                if (indices[i] == restartIndex)
                {
                    // The marker closes the loop from its last index back to its first: 0 1 2 R
                    // yields (0, 1), (1, 2), then (2, 0). The test i > start skips a marker with
                    // no index before it, where indices[i - 1] would belong to no loop.
                    if (getType() == Type::lineLoop && i > start)
                        plain.insert (plain.end(), { indices[i - 1], indices[start] });
                    start = i + 1;
                }
                else if (i > start)
                    plain.insert (plain.end(), { indices[i - 1], indices[i] });
            }
            return;
        }
        case Type::triangleStrip:
            // Triples keep the order of the indices, so 0 1 2 3 gives 0 1 2 and 1 2 3, whose
            // windings alternate. Use appendDrawnTriangles where the winding matters.
            visitTriples (indices, n, [&plain] (auto, auto a, auto b, auto c) { plain.insert (plain.end(), { a, b, c }); });
            return;
        case Type::triangleFan:
            visitTriples (indices, n, [&plain] (auto first, auto, auto b, auto c) { plain.insert (plain.end(), { first, b, c }); });
            return;
        default:
            return;
    }
}

void GeometryPrimitive::appendDrawnTriangles (std::vector<std::uint32_t>& list) const
{
    const auto n = getNumIndices();
    const auto* indices = getIndices();
    const auto type = getType();
    if (type != Type::triangles && type != Type::triangleStrip && type != Type::triangleFan)
        return;
    std::uint64_t start = 0;
    for (std::uint64_t i = 0; i < n; ++i)
    {
        // Markers are honoured for plain triangle lists here too, unlike in expandTo and
        // getNumTriangles, which take such a list as it stands.
        if (indices[i] == restartIndex)
        {
            start = i + 1;
            continue;
        }
        const auto k = i - start; // the index's place in its sub-primitive
        if (k < 2)
            continue;
        // For a strip the parity of k decides the order. With 0 1 2 3, k = 2 adds 0 1 2 and k = 3
        // adds 2 1 3: swapping the first two restores the winding and leaves the last vertex in
        // place.
        if (type == Type::triangles)
        {
            // Counting from start regroups the list after a marker and drops an incomplete triple
            // before it: 0 1 R 2 3 4 adds only 2 3 4.
            if (k % 3 == 2)
                list.insert (list.end(), { indices[i - 2], indices[i - 1], indices[i] });
        }
        else if (type == Type::triangleFan)
            list.insert (list.end(), { indices[start], indices[i - 1], indices[i] });
        else if (k % 2 == 0)
            list.insert (list.end(), { indices[i - 2], indices[i - 1], indices[i] });
        else
            list.insert (list.end(), { indices[i - 1], indices[i - 2], indices[i] });
    }
}

std::int64_t GeometryPrimitive::getLargestIndex() const noexcept
{
    // The signed 64-bit type holds every 32-bit index as well as -1, so "none" cannot be confused
    // with index 0.
    std::int64_t largest = -1;
    const auto* indices = getIndices();
    for (std::uint64_t i = 0, n = getNumIndices(); i < n; ++i)
        if (indices[i] != restartIndex && (std::int64_t) indices[i] > largest)
            largest = indices[i];
    return largest;
}

} // namespace vimor
