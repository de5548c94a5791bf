// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"

namespace vimor
{
/**
    A buffer-array geometry computed from its own properties. A change only marks the arrays out of
    date (invalidate); the first query that needs them (update, bounds, drawing, counts, readiness,
    property tests) calls generateVertices and generatePrimitives.

    @code
    class Disc : public vimor::ParametricGeometry
    {
        void generateVertices() override { ... addVertexWithTangents (...) ... }
        void generatePrimitives() override { addPrimitive ("Disc", graphics::PrimitiveType::triangleFan, 0); ... }
    };
    @endcode
*/
class ParametricGeometry : public BufferArrayGeometry
{
    QEL_OBJECT (ParametricGeometry, BufferArrayGeometry)

public:
    /** Brings the arrays up to date: vertices (after clearing everything) when they are stale, then
        primitives when they are stale; both are current afterwards. */
    void ensureGenerated();

    /** Marks vertices and primitives stale, then invalidates the buffer-array data. */
    void invalidate() override;

    bool hasProperty (GeometryProperty::Value property) const override;
    void update (graphics::GraphicsContext& context) override;
    bool updateBounds (graphics::GraphicsContext& context) override;
    /** Generates the arrays, then draws them: a geometry that nothing queried yet still draws. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    std::uint64_t getNumPoints() const override;
    std::uint64_t getNumLines() const override;
    std::uint64_t getNumTriangles() const override;
    /** Generates the arrays; true. */
    bool isReady (bool flag) const override;

protected:
    /** A stale geometry of the given class. */
    explicit ParametricGeometry (qel::Class* cls) : BufferArrayGeometry (cls) {}

    /** Appends the vertices to the cleared geometry. */
    virtual void generateVertices() = 0;
    /** Appends the primitives to a geometry without primitives. */
    virtual void generatePrimitives() = 0;

private:
    void ensureGeneratedConst() const { const_cast<ParametricGeometry*> (this)->ensureGenerated(); }

    bool verticesStale = true;
    bool primitivesStale = true;
    bool generating = false;
};

} // namespace vimor
