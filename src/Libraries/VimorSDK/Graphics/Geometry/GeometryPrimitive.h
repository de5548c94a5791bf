// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

#include <cstdint>
#include <vector>

namespace vimor
{
/** The index that ends one strip, loop or fan and starts the next. */
inline constexpr std::uint32_t restartIndex = 0xFFFFFFFFu;

/**
    A named list of vertex indices with its primitive type. In strips, loops and fans restartIndex
    separates sub-primitives.

    @code
    auto* strip = new vimor::GeometryPrimitive (graphics::PrimitiveType::triangleStrip, { 0, 1, 2, 3 });
    strip->getNumTriangles();   // 2
    @endcode
*/
class GeometryPrimitive : public qel::NameableObject
{
    QEL_OBJECT (GeometryPrimitive, qel::NameableObject)

public:
    /** Declares type and indexBuffer. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An empty points primitive. */
    GeometryPrimitive();
    /** A primitive of the given type with the given indices. */
    GeometryPrimitive (graphics::PrimitiveType::Value type, const std::vector<std::uint32_t>& indices);

    /** The primitive type. */
    graphics::PrimitiveType::Value getType() const noexcept { return type.get(); }
    /** The number of indices. */
    std::uint64_t getNumIndices() const noexcept { return indexBuffer.getNumElements(); }
    /** The indices. */
    const std::uint32_t* getIndices() const noexcept { return indexBuffer.getElements(); }
    /** Appends one index. */
    void appendIndex (std::uint32_t index);
    /** Appends count indices left for the caller to write and returns the first; null, with an
        error and nothing appended, when the buffer cannot grow. */
    std::uint32_t* extendIndices (std::uint64_t count);
    /** Replaces the index at position (which must exist). */
    void setIndex (std::uint64_t position, std::uint32_t index);
    /** Keeps the first count indices. */
    void truncate (std::uint64_t count);
    /** The last index, or restartIndex when there is none. */
    std::uint32_t getLastIndex() const noexcept;

    /** The points counted: the number of indices of a points primitive, else 0. */
    std::uint64_t getNumPoints() const noexcept;
    /** The lines counted (lines, loops and strips), else 0. */
    std::uint64_t getNumLines() const noexcept;
    /** The triangles counted (lists, strips and fans), else 0. */
    std::uint64_t getNumTriangles() const noexcept;
    /** The drawing selector (a GeometryProperty value) this type draws: points 0, lines 1,
        linesAdjacency 2, triangles 3, and 4 for the triangle adjacency types. */
    int getDrawnProperty() const noexcept;
    /** Appends the plain list this primitive expands to: pairs for line types, triples for
        triangle types, the indices as they are for points; adjacency types add nothing. */
    void expandTo (std::vector<std::uint32_t>& plain) const;
    /** Appends the triangles of a triangle type as GL draws them with primitive restart on, as a
        list drawing the same: a strip's odd triangles reversed, so that each keeps its winding
        and its last (provoking) vertex. Other types add nothing. */
    void appendDrawnTriangles (std::vector<std::uint32_t>& list) const;
    /** The largest index other than restartIndex, or -1 when there is none. */
    std::int64_t getLargestIndex() const noexcept;

    /** The primitive type. */
    graphics::PrimitiveType type;
    /** The vertex indices. */
    qel::UInt32Buffer indexBuffer;
};

} // namespace vimor
