// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Rebuilds the arrays lazily: invalidate only raises two flags, and the queries below call
// ensureGenerated before they pass on to the buffer-array base. Several changes between two
// queries therefore cost one rebuild.
void ParametricGeometry::ensureGenerated()
{
    if (generating || ! (verticesStale || primitivesStale))
        return;
    // A generator may itself ask for counts or properties, which leads back here. The flag makes
    // that inner call return at once and answer from what is built so far, instead of recursing.
    generating = true;
    bool regenerated = false;
    // A rebuild of the same topology rewrites the primitives in place instead of making them anew.
    beginPrimitiveRewrite();
    if (verticesStale)
    {
        clear();
        generateVertices();
        regenerated = true;
    }
    // Clearing and adding vertices mark the primitives stale again: new vertices always get new primitives.
    if (primitivesStale)
    {
        if (! regenerated)
            beginPrimitiveRewrite();
        generatePrimitives();
    }
    endPrimitiveRewrite();
    // Cleared only at the end, because building the arrays raises the flags again. Cleared
    // earlier, they would make the next query rebuild everything.
    verticesStale = primitivesStale = false;
    generating = false;
}

void ParametricGeometry::invalidate()
{
    verticesStale = primitivesStale = true;
    BufferArrayGeometry::invalidate();
}

// Const does not mean read-only here: the first query after a change runs the generators and
// rewrites the arrays.
bool ParametricGeometry::hasProperty (GeometryProperty::Value property) const
{
    ensureGeneratedConst();
    return BufferArrayGeometry::hasProperty (property);
}

void ParametricGeometry::update (graphics::GraphicsContext& context)
{
    ensureGenerated();
    BufferArrayGeometry::update (context);
}

bool ParametricGeometry::updateBounds (graphics::GraphicsContext& context)
{
    ensureGenerated();
    return BufferArrayGeometry::updateBounds (context);
}

bool ParametricGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    ensureGenerated();
    return BufferArrayGeometry::render (renderer, property, instances);
}

std::uint64_t ParametricGeometry::getNumPoints() const
{
    ensureGeneratedConst();
    return BufferArrayGeometry::getNumPoints();
}

std::uint64_t ParametricGeometry::getNumLines() const
{
    ensureGeneratedConst();
    return BufferArrayGeometry::getNumLines();
}

std::uint64_t ParametricGeometry::getNumTriangles() const
{
    ensureGeneratedConst();
    return BufferArrayGeometry::getNumTriangles();
}

bool ParametricGeometry::isReady (bool) const
{
    ensureGeneratedConst();
    return true;
}

} // namespace vimor
