// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Utility/ComputedGeometry.h"

#include "Libraries/Framework/Buffer/Buffer.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/IdentityRenderedGeometries.h"

#include <climits>

namespace vimor
{
namespace
{
// Bakes the triangles, lines and points of a decorated geometry into GPU buffers, one
// transform-feedback copy per kind, and draws those copies in its place. computeCopy creates or
// refreshes a copy, and the other methods reach it through getCopy, so a kind that was never
// computed reads as absent with a count of 0. Drawing therefore needs an earlier successful
// computation. The points copy also feeds the buffer that update publishes for sampling. The
// instanced variant forwards to the decorated geometry and turns to the copies only for draws of
// several instances, with one flag per kind recording what is already baked.
bool isCopiedKind (GeometryProperty::Value kind)
{
    return kind == GeometryProperty::points || kind == GeometryProperty::lines || kind == GeometryProperty::triangles;
}

// Has to agree with the number of records the identity stage of each kind emits, because
// computeCopy sizes the feedback buffer from it. Any kind other than triangles and lines yields 1,
// so callers filter with isCopiedKind first.
std::uint64_t copyVerticesPerPrimitive (GeometryProperty::Value kind)
{
    return kind == GeometryProperty::triangles ? 3 : kind == GeometryProperty::lines ? 2
                                                                                     : 1;
}

std::uint64_t sourcePrimitiveCount (const Geometry& geometry, GeometryProperty::Value kind)
{
    return kind == GeometryProperty::triangles ? geometry.getNumTriangles() : kind == GeometryProperty::lines ? geometry.getNumLines()
                                                                                                              : geometry.getNumPoints();
}

juce::String copiedKindName (GeometryProperty::Value kind)
{
    return GeometryProperty (kind).toString();
}

// Draws count vertices at most INT_MAX, and a buffer of records must be addressable.
constexpr std::uint64_t maxCopyCapacity = (std::uint64_t) INT_MAX;

/** The primitive count of a copy, whatever its kind. */
std::uint64_t& copyPrimitiveCount (RenderedGeometry& copy)
{
    // The count lives in the concrete classes, hence the casts. The last one is unchecked: copy
    // must be one of the three identity classes. A reference is returned so that computeCopy can
    // write the count in place.
    if (auto* triangles = dynamic_cast<IdentityTrianglesRenderedGeometry*> (&copy))
        return triangles->primitiveCount;
    if (auto* lines = dynamic_cast<IdentityLinesRenderedGeometry*> (&copy))
        return lines->primitiveCount;
    return static_cast<IdentityPointsRenderedGeometry&> (copy).primitiveCount;
}

bool& copyReadiness (RenderedGeometry& copy)
{
    if (auto* triangles = dynamic_cast<IdentityTrianglesRenderedGeometry*> (&copy))
        return triangles->ready;
    if (auto* lines = dynamic_cast<IdentityLinesRenderedGeometry*> (&copy))
        return lines->ready;
    return static_cast<IdentityPointsRenderedGeometry&> (copy).ready;
}

// The stage is a member of the copy, so the reference is valid only as long as the copy stays in
// its slot.
graphics::GeometryShader& copyIdentityStage (RenderedGeometry& copy)
{
    if (auto* triangles = dynamic_cast<IdentityTrianglesRenderedGeometry*> (&copy))
        return triangles->shader;
    if (auto* lines = dynamic_cast<IdentityLinesRenderedGeometry*> (&copy))
        return lines->shader;
    return static_cast<IdentityPointsRenderedGeometry&> (copy).shader;
}
} // namespace

void ComputedGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ComputedGeometry::geometryBuffer, "WeakPointer(Buffer)", "geometryBuffer", { { "internal", "True" } });
    c.variable (&ComputedGeometry::geometryBufferNumVertices, "PositiveInteger", "geometryBufferNumVertices", { { "internal", "True" } });
}

ComputedGeometry::ComputedGeometry() : ComputedGeometry (staticMetaClass) {}

ComputedGeometry::ComputedGeometry (qel::Class* cls) : DecoratorGeometry (cls, nullptr)
{
    qel::parentDeclaredMembers (*this);
    // The three copy slots are not among the declared variables, so they are given their parent by
    // hand.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &trianglesCopy, &linesCopy, &pointsCopy })
        member->setParent (this);
}

ComputedGeometry::~ComputedGeometry()
{
    // The weak reference goes first, so that it does not outlive the points copy whose buffer it
    // names.
    geometryBuffer.set (nullptr, false);
    for (auto* copy : { &trianglesCopy, &linesCopy, &pointsCopy })
        copy->set (nullptr, false);
}

RenderedGeometry* ComputedGeometry::getCopy (GeometryProperty::Value kind) const
{
    switch (kind)
    {
        case GeometryProperty::triangles:
            return dynamic_cast<RenderedGeometry*> (trianglesCopy.get());
        case GeometryProperty::lines:
            return dynamic_cast<RenderedGeometry*> (linesCopy.get());
        case GeometryProperty::points:
            return dynamic_cast<RenderedGeometry*> (pointsCopy.get());
        default:
            return nullptr;
    }
}

IdentityTrianglesRenderedGeometry* ComputedGeometry::getTrianglesCopy() const
{
    return dynamic_cast<IdentityTrianglesRenderedGeometry*> (trianglesCopy.get());
}

IdentityLinesRenderedGeometry* ComputedGeometry::getLinesCopy() const
{
    return dynamic_cast<IdentityLinesRenderedGeometry*> (linesCopy.get());
}

IdentityPointsRenderedGeometry* ComputedGeometry::getPointsCopy() const
{
    return dynamic_cast<IdentityPointsRenderedGeometry*> (pointsCopy.get());
}

bool ComputedGeometry::hasProperty (GeometryProperty::Value property) const
{
    switch (property)
    {
        case GeometryProperty::triangles:
        case GeometryProperty::lines:
        case GeometryProperty::points:
            // Tests existence, not content: a copy whose computation failed stays in its slot with
            // count 0 and still answers true until dropCopy removes it.
            return getCopy (property) != nullptr;
        case GeometryProperty::texCoords:
            return true;
        case GeometryProperty::samplable:
        {
            auto* target = getTarget();
            return getPointsCopy() != nullptr && target != nullptr && target->hasProperty (GeometryProperty::samplable);
        }
        default:
            return false;
    }
}

void ComputedGeometry::update (graphics::GraphicsContext& context)
{
    auto* points = getPointsCopy();
    // Without a samplable points copy the published buffer and count keep their earlier values.
    if (points == nullptr || ! points->hasProperty (GeometryProperty::samplable))
        return;
    // The copy is updated before its buffer and count are read, so that the published pair
    // reflects that update.
    points->update (context);
    geometryBuffer.set (points->geometryBuffer.get(), true);
    geometryBufferNumVertices.setValue (points->geometryBufferNumVertices.getValue(), true);
}

bool ComputedGeometry::prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool compute, juce::String& message)
{
    // Having nothing to draw counts as a successful preparation, whereas render answers false in
    // the same situation.
    if (getTarget() == nullptr)
        return true;
    if (! isCopiedKind (property))
    {
        message = "Deprecated or unimplemented geometry type: " + copiedKindName (property);
        return false;
    }
    // A missing copy gives false and leaves message untouched.
    auto* copy = getCopy (property);
    return copy != nullptr && copy->prepareRender (renderer, property, compute, message);
}

bool ComputedGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    // The target is tested first, so a copy left from an earlier input is not drawn once that
    // input is gone.
    auto* copy = getTarget() != nullptr && isCopiedKind (property) ? getCopy (property) : nullptr;
    return copy != nullptr && copy->render (renderer, property, instances);
}

void ComputedGeometry::releaseGpuResources (graphics::GraphicsContext& context)
{
    for (auto kind : { GeometryProperty::triangles, GeometryProperty::lines, GeometryProperty::points })
        if (auto* copy = getCopy (kind))
            copy->releaseGpuResources (context);
    // The published pair described a buffer that was just released, so both are reset. The copy
    // objects themselves stay in their slots for a later computation.
    geometryBuffer.set (nullptr, true);
    geometryBufferNumVertices.setValue (0, true);
    DecoratorGeometry::releaseGpuResources (context);
}

std::uint64_t ComputedGeometry::getNumPoints() const
{
    auto* copy = getPointsCopy();
    return copy != nullptr ? copy->primitiveCount : 0;
}

std::uint64_t ComputedGeometry::getNumLines() const
{
    auto* copy = getLinesCopy();
    return copy != nullptr ? copy->primitiveCount : 0;
}

// Counts primitives, not vertices: a copy of 10 triangles holds 30 records and answers 10.
std::uint64_t ComputedGeometry::getNumTriangles() const
{
    auto* copy = getTrianglesCopy();
    return copy != nullptr ? copy->primitiveCount : 0;
}

bool ComputedGeometry::isReady (bool flag) const
{
    // The SDK asks readiness without naming the kind: every copy must be ready.
    for (auto kind : { GeometryProperty::triangles, GeometryProperty::lines, GeometryProperty::points })
        if (auto* copy = getCopy (kind); copy != nullptr && ! copy->isReady (flag))
            return false;
    // Also reached when no copy exists. A failed computation does not hold readiness back, since
    // it leaves its copy marked ready.
    return true;
}

bool ComputedGeometry::computeTriangles (GraphicsRenderer& renderer, juce::String& error)
{
    return computeCopy (renderer, GeometryProperty::triangles, error);
}

bool ComputedGeometry::computeLines (GraphicsRenderer& renderer, juce::String& error)
{
    return computeCopy (renderer, GeometryProperty::lines, error);
}

bool ComputedGeometry::computePoints (GraphicsRenderer& renderer, juce::String& error)
{
    return computeCopy (renderer, GeometryProperty::points, error);
}

bool ComputedGeometry::computeCopy (GraphicsRenderer& renderer, GeometryProperty::Value kind, juce::String& error)
{
    // Reset on each call, so hasAllocationFailed speaks of the latest computation only. A caller
    // computing several kinds has to read it after each one.
    allocationFailed = false;
    if (! isCopiedKind (kind))
        return false;
    auto* copy = getCopy (kind);
    if (copy == nullptr)
    {
        // The casts give the conditional expression one common type, as the three class pointers
        // do not convert to each other.
        qel::Object* made = kind == GeometryProperty::triangles ? static_cast<qel::Object*> (new IdentityTrianglesRenderedGeometry())
                            : kind == GeometryProperty::lines   ? static_cast<qel::Object*> (new IdentityLinesRenderedGeometry())
                                                                : static_cast<qel::Object*> (new IdentityPointsRenderedGeometry());
        auto& slot = kind == GeometryProperty::triangles ? trianglesCopy : kind == GeometryProperty::lines ? linesCopy
                                                                                                           : pointsCopy;
        slot.set (made, true);
        copy = getCopy (kind);
    }

    // Both are references into the copy, so the assignments below, including those in fail, change
    // the copy itself.
    auto& count = copyPrimitiveCount (*copy);
    auto& ready = copyReadiness (*copy);
    const auto fail = [&] {
        count = 0;
        ready = true;
        return false;
    };

    auto* source = getTarget();
    if (source == nullptr)
    {
        error = "no " + copiedKindName (kind) + " in input geometry!";
        return fail();
    }
    // Readiness and count are recorded before the pass; the count then determines the capacity.
    ready = source->isReady (false);
    count = sourcePrimitiveCount (*source, kind);

    // Counts come from documents: a capacity the GPU cannot hold is refused before any allocation.
    const auto perPrimitive = copyVerticesPerPrimitive (kind);
    // Dividing the limit avoids a product that could overflow. For triangles the limit is
    // 2147483647 / 3 = 715827882: that many need 2147483646 vertices and pass, one more is
    // refused.
    if (count > maxCopyCapacity / perPrimitive)
    {
        // The message is built before fail runs, because fail sets the count it quotes to 0.
        error = "Cannot allocate a buffer for " + juce::String ((juce::int64) count) + " " + copiedKindName (kind) + " (too many vertices)";
        allocationFailed = true;
        return fail();
    }
    // Measured in vertices, one record each, not in bytes: 12 triangles give 36.
    const auto capacity = perPrimitive * count;
    if (copy->renderIntoFeedback (renderer, *source, 1, capacity, copyIdentityStage (*copy), error))
        return true;
    // A capture that could not start without a buffer of the needed size: the allocation failed.
    auto& buffers = copy->getBufferArray();
    // The cause is recognised from the opening words of the error text, so this test depends on
    // the wording used by renderIntoFeedback. The size comparison, in bytes this time, separates a
    // missing or too small buffer from other reasons for not starting.
    const auto* buffer = buffers.size() != 0 ? buffers.get (0)->getBuffer() : nullptr;
    if (error.startsWith ("Could not start transform feedback") && (buffer == nullptr || buffer->getSizeInBytes() < capacity * sizeof (RenderedGeometry::Record)))
    {
        error = "Cannot allocate a buffer for " + juce::String ((juce::int64) count) + " " + copiedKindName (kind) + " (out of video memory)";
        allocationFailed = true;
    }
    // Any other failure keeps the error as reported and leaves allocationFailed false, which lets
    // callers treat the two cases differently.
    return fail();
}

void ComputedGeometry::dropCopy (GraphicsRenderer& renderer, GeometryProperty::Value kind)
{
    auto* copy = getCopy (kind);
    if (copy == nullptr)
        return;
    // Without a graphics context the explicit release is skipped, but the slot is still emptied
    // below.
    if (auto* context = renderer.getGraphicsContext())
        copy->releaseGpuResources (*context);
    // The published buffer comes from the points copy, so it is withdrawn before that copy leaves
    // its slot. Dropping lines or triangles leaves it alone.
    if (kind == GeometryProperty::points)
    {
        geometryBuffer.set (nullptr, true);
        geometryBufferNumVertices.setValue (0, true);
    }
    auto& slot = kind == GeometryProperty::triangles ? trianglesCopy : kind == GeometryProperty::lines ? linesCopy
                                                                                                       : pointsCopy;
    slot.set (nullptr, true);
}

//==============================================================================
ComputeIfInstancedGeometry::ComputeIfInstancedGeometry() : ComputedGeometry (staticMetaClass) {}

// Null doubles as the test for an unsupported kind, on which prepareRender and isComputed rely.
bool* ComputeIfInstancedGeometry::findFlag (GeometryProperty::Value kind) noexcept
{
    switch (kind)
    {
        case GeometryProperty::triangles:
            return &trianglesComputed;
        case GeometryProperty::lines:
            return &linesComputed;
        case GeometryProperty::points:
            return &pointsComputed;
        default:
            return nullptr;
    }
}

void ComputeIfInstancedGeometry::clearComputedFlags() noexcept
{
    trianglesComputed = linesComputed = pointsComputed = false;
}

bool ComputeIfInstancedGeometry::isComputed (GeometryProperty::Value kind) const noexcept
{
    // The const_cast only lets this method share findFlag; the flag is read, not written.
    const bool* flag = const_cast<ComputeIfInstancedGeometry*> (this)->findFlag (kind);
    return flag != nullptr && *flag;
}

bool ComputeIfInstancedGeometry::prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool compute, juce::String& message)
{
    // The path is chosen by compute here but by the instance count in render, so a draw of several
    // instances has to be prepared with compute set or render finds nothing baked.
    if (! compute)
        return DecoratorGeometry::prepareRender (renderer, property, false, message);
    auto* flag = findFlag (property);
    if (flag == nullptr)
    {
        message = "deprecated or unimplemented geometry type " + GeometryProperty (property).toString();
        return false;
    }
    // A success is remembered, so three instanced draws of one kind between two clears cost one
    // bake. A failure stores false, and the next preparation tries again.
    if (! *flag)
        *flag = computeCopy (renderer, property, message);
    return *flag;
}

bool ComputeIfInstancedGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    if (instances <= 1)
        return DecoratorGeometry::render (renderer, property, instances);
    // Clearing the flags leaves the old copies in their slots; this test keeps such an outdated
    // copy from being drawn.
    return isComputed (property) && ComputedGeometry::render (renderer, property, instances);
}

bool ComputeIfInstancedGeometry::hasProperty (GeometryProperty::Value property) const
{
    // Names DecoratorGeometry explicitly to step over the ComputedGeometry override, which would
    // answer from the copies. The overrides below do the same, so baking does not change what this
    // object reports.
    return DecoratorGeometry::hasProperty (property);
}

void ComputeIfInstancedGeometry::update (graphics::GraphicsContext& context)
{
    DecoratorGeometry::update (context);
}

std::uint64_t ComputeIfInstancedGeometry::getNumPoints() const
{
    return DecoratorGeometry::getNumPoints();
}

std::uint64_t ComputeIfInstancedGeometry::getNumLines() const
{
    return DecoratorGeometry::getNumLines();
}

std::uint64_t ComputeIfInstancedGeometry::getNumTriangles() const
{
    return DecoratorGeometry::getNumTriangles();
}

bool ComputeIfInstancedGeometry::isReady (bool flag) const
{
    return DecoratorGeometry::isReady (flag);
}

} // namespace vimor
