// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/DecoratorGeometry.h"

namespace qel
{
class Buffer;
}

namespace vimor
{
class IdentityLinesRenderedGeometry;
class IdentityPointsRenderedGeometry;
class IdentityTrianglesRenderedGeometry;
class RenderedGeometry;

/**
    A geometry baked on the GPU: one identity copy per primitive kind of the decorated geometry,
    made by a transform-feedback pass, and drawn instead of the decorated geometry. The copies
    are made on their first computation and reuse their buffers afterwards.

    @code
    computed.geometry.set (input, true);
    juce::String error;
    if (input->hasProperty (vimor::GeometryProperty::triangles) && input->getNumTriangles() > 0)
        computed.computeTriangles (renderer, error);   // on failure the copy has count 0
    @endcode
*/
class ComputedGeometry : public DecoratorGeometry
{
    /** Declares geometryBuffer and geometryBufferNumVertices, internal. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ComputedGeometry, DecoratorGeometry);
    /** No decorated geometry, no copy. */
    ComputedGeometry();
    /** Releases the copies. */
    ~ComputedGeometry() override;

    /** triangles, lines, points: whether the copy of that kind exists; texCoords: true;
        samplable: the points copy exists and the decorated geometry is samplable; else false. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** Publishes the points copy's buffer and written count for sampling; nothing without one. */
    void update (graphics::GraphicsContext& context) override;
    /** True without decorated geometry; for points, lines and triangles the copy's preparation
        (false without copy); any other kind is refused with a message. */
    bool prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool compute, juce::String& message) override;
    /** The copy of that kind drawn with instances instances; false without decorated geometry or
        copy, or for another kind. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** Releases the copies' buffers, then the decorated geometry's. */
    void releaseGpuResources (graphics::GraphicsContext& context) override;
    /** The points copy's count; 0 without. */
    std::uint64_t getNumPoints() const override;
    /** The lines copy's count; 0 without. */
    std::uint64_t getNumLines() const override;
    /** The triangles copy's count; 0 without. */
    std::uint64_t getNumTriangles() const override;
    /** Whether every existing copy was made from a source that was ready; true without copy. */
    bool isReady (bool flag) const override;

    /** Makes or refreshes the triangles copy: one pass of the decorated geometry through the
        identity stage, 3 vertices per triangle. On failure error holds the message and the copy
        has count 0 and is ready. */
    bool computeTriangles (GraphicsRenderer& renderer, juce::String& error);
    /** computeTriangles for lines, 2 vertices per line. */
    bool computeLines (GraphicsRenderer& renderer, juce::String& error);
    /** computeTriangles for points, 1 vertex per point. */
    bool computePoints (GraphicsRenderer& renderer, juce::String& error);
    /** Computes the copy of kind (points, lines or triangles); false for another kind. */
    bool computeCopy (GraphicsRenderer& renderer, GeometryProperty::Value kind, juce::String& error);
    /** Forgets the copy of kind (points, lines or triangles) and frees its buffers: the kind is no
        longer drawn nor counted. */
    void dropCopy (GraphicsRenderer& renderer, GeometryProperty::Value kind);
    /** Whether the last computation failed for want of a buffer of the size it needed (a count
        beyond what the GPU can hold, or memory refused). */
    bool hasAllocationFailed() const noexcept { return allocationFailed; }

    /** The copy of kind (points, lines or triangles), or null. */
    RenderedGeometry* getCopy (GeometryProperty::Value kind) const;
    /** The triangles copy, or null. */
    IdentityTrianglesRenderedGeometry* getTrianglesCopy() const;
    /** The lines copy, or null. */
    IdentityLinesRenderedGeometry* getLinesCopy() const;
    /** The points copy, or null. */
    IdentityPointsRenderedGeometry* getPointsCopy() const;

    /** The points copy's buffer, read by shaders sampling the surface. */
    qel::WeakPointer<qel::Buffer> geometryBuffer;
    /** The number of vertices written into it. */
    qel::PositiveInteger geometryBufferNumVertices;

protected:
    /** An empty geometry of the given class. */
    explicit ComputedGeometry (qel::Class* cls);

private:
    qel::ObjectOwnedPointer trianglesCopy, linesCopy, pointsCopy;
    bool allocationFailed = false;
};

/**
    A computed geometry that draws its decorated geometry directly, and bakes and draws the copies
    only for draws of several instances, at most once per kind until its owner clears the flags
    (at each modify).

    @code
    result.clearComputedFlags();   // in modify: the next instanced draw bakes again
    return &result;
    @endcode
*/
class ComputeIfInstancedGeometry : public ComputedGeometry
{
    QEL_OBJECT (ComputeIfInstancedGeometry, ComputedGeometry)

public:
    /** No decorated geometry, nothing computed. */
    ComputeIfInstancedGeometry();

    /** The decorated geometry's own preparation for a direct draw; for an instanced draw of
        points, lines or triangles the copy of that kind, baked when not yet since the flags were
        cleared; another kind is refused with a message. */
    bool prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool compute, juce::String& message) override;
    /** One instance or fewer: the decorated geometry draws itself; more: the baked copy, false
        when it is not baked. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** The decorated geometry's answers, before and after any bake. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** The decorated geometry's update. */
    void update (graphics::GraphicsContext& context) override;
    /** The decorated geometry's count. */
    std::uint64_t getNumPoints() const override;
    /** The decorated geometry's count. */
    std::uint64_t getNumLines() const override;
    /** The decorated geometry's count. */
    std::uint64_t getNumTriangles() const override;
    /** The decorated geometry's readiness. */
    bool isReady (bool flag) const override;

    /** Clears the three computed flags: the next instanced draw of each kind bakes again. */
    void clearComputedFlags() noexcept;
    /** Whether the copy of kind (points, lines or triangles) was baked since the flags were cleared. */
    bool isComputed (GeometryProperty::Value kind) const noexcept;

private:
    bool* findFlag (GeometryProperty::Value kind) noexcept;

    bool trianglesComputed = false, linesComputed = false, pointsComputed = false;
};

} // namespace vimor
