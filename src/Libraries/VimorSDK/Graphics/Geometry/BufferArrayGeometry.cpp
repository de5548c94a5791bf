// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace vimor
{
//==============================================================================
/** The Bullet objects through which rays are cast against the triangles, in local coordinates. */
struct BufferArrayGeometry::CollisionRecord
{
    // The world goes first because its destructor visits the collision object and hands its proxy
    // back to the broadphase through the dispatcher, so all three must still exist. The shape
    // reads its triangles from the mesh without copying them, so it goes before the mesh.
    ~CollisionRecord()
    {
        world.reset();
        object.reset();
        shape.reset();
        mesh.reset();
        broadphase.reset();
        configuration.reset();
        dispatcher.reset();
    }

    // Set as the last step of a successful build. A refused mesh leaves it false, so the next ray
    // tries the build again.
    bool ready = false;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btCollisionWorld> world;
};

namespace
{
// The component count follows from the size of T: a glm::vec3 has 12 bytes, so it only fits a
// buffer with 12 / 4 = 3 floats per element, and any other pairing does not compile.
template <class T>
void appendElement (qel::VectorBuffer<T, (int) (sizeof (T) / sizeof (float)), qel::BufferComponentType::float32>& buffer, const T& value)
{
    std::memcpy (buffer.grow (sizeof (T)), &value, sizeof (T));
}

// Empties an attribute but keeps its buffer and its entry in bufferArray. An attribute created
// once therefore stays present with no elements, even when the next content does not use it.
template <class B>
void clearIfPresent (qel::OwnedPointer<B>& slot)
{
    if (slot.get() != nullptr)
        slot->clear (true);
}

using Type = graphics::PrimitiveType;

bool isTriangleType (Type::Value type)
{
    return type == Type::triangles || type == Type::triangleStrip || type == Type::triangleFan;
}

// The adjacency types are left out on purpose: a strip made by beginLineStrip has an adjacency
// twin, which must not be drawn or measured as a second line.
bool isLineType (Type::Value type)
{
    return type == Type::lines || type == Type::lineLoop || type == Type::lineStrip;
}
} // namespace

//==============================================================================
void BufferArrayGeometry::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "BufferArrayGeometry.kglsl");
}

void BufferArrayGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&BufferArrayGeometry::positions, "OwnedPointer(Vector3Buffer)", "positions", { { "internal", "True" } });
    c.readOnlyVariable (&BufferArrayGeometry::texCoords, "OwnedPointer(Vector2Buffer)", "texCoords", { { "internal", "True" } });
    c.readOnlyVariable (&BufferArrayGeometry::samplingTriangles, "UInt32Buffer", "samplingTriangles", { { "internal", "True" } });
    c.readOnlyVariable (&BufferArrayGeometry::vertexToPositionIndices, "UInt32Buffer", "vertexToPositionIndices", { { "internal", "True" } });
    c.readOnlyVariable (&BufferArrayGeometry::positionToUvwMatrix, "Matrix4d", "positionToUvwMatrix", { { "internal", "True" } });
}

BufferArrayGeometry::BufferArrayGeometry (qel::Class* cls) : Geometry (cls)
{
    qel::parentDeclaredMembers (*this);
    // These members are not declared as variables of this class, so parentDeclaredMembers does not
    // reach them and they are attached by hand. A new undeclared object member belongs in this
    // list.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &bufferArray, &primitives, &colors, &normals, &tangents, &bitangents })
        member->setParent (this);
}

BufferArrayGeometry::~BufferArrayGeometry() = default;

//==============================================================================
template <class B>
B& BufferArrayGeometry::getOrCreate (qel::OwnedPointer<B>& slot, const char* name)
{
    // The first request creates the buffer together with its bufferArray entry; later requests
    // return the same buffer. Slot and entry refer to one object, so what is written through the
    // slot is what render() passes to the renderer.
    if (slot.get() == nullptr)
    {
        auto* buffer = new B();
        slot.set (buffer, true);
        auto* entry = new qel::BufferWithLayout();
        buffer->getLayout().copyTo (entry->layout);
        // load() compares these names to bind the buffers back to their slots, so a name changed
        // in one place must be changed in the other.
        entry->layout.setName (name);
        entry->buffer.set (buffer, false);
        bufferArray.append (entry, true);
    }
    return *slot.get();
}

graphics::Vector3Buffer& BufferArrayGeometry::getPositionBuffer()
{
    return getOrCreate (positions, "position");
}

graphics::Vector2Buffer& BufferArrayGeometry::getTexCoordBuffer()
{
    // Asking is enough to create the buffer, after which hasProperty (texCoords) is true even
    // without elements. Code that only wants to look tests the slot instead.
    return getOrCreate (texCoords, "texCoord");
}

graphics::Vector4Buffer& BufferArrayGeometry::getColorBuffer()
{
    return getOrCreate (colors, "color");
}

graphics::Vector3Buffer& BufferArrayGeometry::getNormalBuffer()
{
    return getOrCreate (normals, "normal");
}

graphics::Vector3Buffer& BufferArrayGeometry::getTangentBuffer()
{
    return getOrCreate (tangents, "tangent");
}

graphics::Vector3Buffer& BufferArrayGeometry::getBitangentBuffer()
{
    return getOrCreate (bitangents, "bitangent");
}

void BufferArrayGeometry::clear()
{
    // The strip pointers refer to objects in primitives, so they are dropped before that list is
    // emptied or reused.
    numVertices = 0;
    pathLength = 0.0;
    openStrip = openAdjacency = nullptr;
    subStripStart = -1;
    // During a rewrite only the cursor goes back to zero. The old primitives stay in the list so
    // that addPrimitive can reuse them, and endPrimitiveRewrite removes those that were not
    // reused.
    if (rewrittenPrimitives >= 0)
        rewrittenPrimitives = 0;
    else
        primitives.clear (true);
    clearIfPresent (positions);
    clearIfPresent (texCoords);
    clearIfPresent (colors);
    clearIfPresent (normals);
    clearIfPresent (tangents);
    clearIfPresent (bitangents);
    invalidate();
}

// Appends to three attributes and returns the new vertex's index: 0 on an empty geometry, which
// then counts one vertex. Colours, tangents and bitangents get nothing, so a geometry that has
// them needs one of the fuller variants to keep its buffers at one length.
std::uint32_t BufferArrayGeometry::addVertex (const glm::vec3& position, const glm::vec3& normal, const glm::vec2& texCoord)
{
    appendElement (getPositionBuffer(), position);
    appendElement (getNormalBuffer(), normal);
    appendElement (getTexCoordBuffer(), texCoord);
    invalidate();
    return numVertices++;
}

std::uint32_t BufferArrayGeometry::addIndexedVertex (const glm::vec3& position, const glm::vec3& normal, const glm::vec2& texCoord)
{
    const auto index = addVertex (position, normal, texCoord);
    // The index goes to the open strip or else to the last primitive. With neither, the vertex
    // exists but nothing refers to it.
    addIndex (index);
    return index;
}

std::uint32_t BufferArrayGeometry::addVertexWithTangents (const glm::vec3& position, const glm::vec3& normal, const glm::vec2& texCoord, const glm::vec3& tangent,
                                                          const glm::vec3& bitangent)
{
    // Only addVertex, called last, raises the vertex count, so the layered variants still count
    // each vertex once.
    appendElement (getTangentBuffer(), tangent);
    appendElement (getBitangentBuffer(), bitangent);
    return addVertex (position, normal, texCoord);
}

std::uint32_t BufferArrayGeometry::addIndexedVertexWithTangents (const glm::vec3& position, const glm::vec3& normal, const glm::vec2& texCoord,
                                                                 const glm::vec3& tangent, const glm::vec3& bitangent)
{
    const auto index = addVertexWithTangents (position, normal, texCoord, tangent, bitangent);
    addIndex (index);
    return index;
}

std::uint32_t BufferArrayGeometry::addVertexWithAllAttributes (const glm::vec3& position, const glm::vec3& normal, const glm::vec2& texCoord,
                                                               const glm::vec3& tangent, const glm::vec3& bitangent, const glm::vec4& color)
{
    appendElement (getColorBuffer(), color);
    return addVertexWithTangents (position, normal, texCoord, tangent, bitangent);
}

BufferArrayGeometry::VertexRange BufferArrayGeometry::appendVerticesWithTangents (std::uint32_t count)
{
    return appendVertexRange (count, true);
}

BufferArrayGeometry::VertexRange BufferArrayGeometry::appendVertices (std::uint32_t count)
{
    return appendVertexRange (count, false);
}

// Grows every attribute by count elements in one step and returns pointers to the new parts for
// the caller to fill. range.first is the index of the first new vertex.
BufferArrayGeometry::VertexRange BufferArrayGeometry::appendVertexRange (std::uint32_t count, bool withTangents)
{
    VertexRange range;
    range.first = numVertices;
    // Returns before the getters run, so an empty request creates no buffer.
    if (count == 0)
        return range;
    const size_t numVec3 = withTangents ? 4 : 2;
    graphics::Vector3Buffer* vec3Buffers[4] = { &getPositionBuffer(), &getNormalBuffer() };
    if (withTangents)
    {
        vec3Buffers[2] = &getTangentBuffer();
        vec3Buffers[3] = &getBitangentBuffer();
    }
    auto& uvs = getTexCoordBuffer();
    glm::vec3** vec3Targets[] = { &range.positions, &range.normals, &range.tangents, &range.bitangents };
    std::uint64_t sizes[4] = {};
    // The sizes before growing are what a failed request is rolled back to.
    for (size_t i = 0; i < numVec3; ++i)
        sizes[i] = vec3Buffers[i]->getSizeInBytes();
    const auto uvSize = uvs.getSizeInBytes();
    bool grown = true;
    // The byte count is computed in 64 bits: 400 million positions need 4.8 billion bytes, more
    // than 32 bits can hold. The loop stops at the first buffer that cannot grow.
    for (size_t i = 0; i < numVec3 && grown; ++i)
        grown = (*vec3Targets[i] = reinterpret_cast<glm::vec3*> (vec3Buffers[i]->grow ((std::uint64_t) count * sizeof (glm::vec3)))) != nullptr;
    if (grown)
        grown = (range.texCoords = reinterpret_cast<glm::vec2*> (uvs.grow ((std::uint64_t) count * sizeof (glm::vec2)))) != nullptr;
    if (! grown)
    {
        // All or nothing: the buffers keep one length.
        for (size_t i = 0; i < numVec3; ++i)
            vec3Buffers[i]->resizeBytes (sizes[i], false);
        uvs.resizeBytes (uvSize, false);
        return { numVertices };
    }
    // Counted only once every buffer has grown, so a failed request leaves both the count and the
    // cached results untouched.
    numVertices += count;
    invalidate();
    return range;
}

// Appends a copy of each attribute that holds the vertex and skips the others. The count rises by
// one in either case, and the returned index is that of the copy.
std::uint32_t BufferArrayGeometry::duplicateVertex (std::uint32_t index)
{
    auto copy = [index] (auto& slot) {
        if (auto* buffer = slot.get(); buffer != nullptr && index < buffer->getNumElements())
        {
            // Copied to a local first, because growing the buffer may move its storage and a
            // reference to the old element would then dangle.
            const auto value = buffer->getElements()[index];
            appendElement (*buffer, value);
        }
    };
    copy (positions);
    copy (texCoords);
    copy (colors);
    copy (normals);
    copy (tangents);
    copy (bitangents);
    invalidate();
    return numVertices++;
}

void BufferArrayGeometry::reserveVertices (std::uint32_t count, bool withPositions, bool withNormals, bool withTexCoords)
{
    if (withPositions)
        getPositionBuffer().reserve (count);
    if (withNormals)
        getNormalBuffer().reserve (count);
    if (withTexCoords)
        getTexCoordBuffer().reserve (count);
    // Colours, tangents and bitangents get room only if they already exist; reserving here does
    // not create them. Use reserveVertexAttributes to create them as well.
    for (auto* buffer : std::initializer_list<qel::ResizableBuffer*> { colors.get(), tangents.get(), bitangents.get() })
        if (buffer != nullptr)
            buffer->reserve (count);
}

// Each requested attribute is created if needed, even when no vertex follows. The count is the
// total to make room for, so appendTransformedGeometry passes existing plus new vertices.
void BufferArrayGeometry::reserveVertexAttributes (std::uint32_t count, bool withPositions, bool withNormals, bool withTexCoords, bool withTangents,
                                                   bool withBitangents, bool withColors)
{
    if (withPositions)
        getPositionBuffer().reserve (count);
    if (withNormals)
        getNormalBuffer().reserve (count);
    if (withTexCoords)
        getTexCoordBuffer().reserve (count);
    if (withTangents)
        getTangentBuffer().reserve (count);
    if (withBitangents)
        getBitangentBuffer().reserve (count);
    if (withColors)
        getColorBuffer().reserve (count);
}

//==============================================================================
GeometryPrimitive* BufferArrayGeometry::addPrimitive (const juce::String& name, graphics::PrimitiveType::Value type, std::uint32_t indexCount)
{
    // A value of 0 or more means a rewrite is in progress and tells how many primitives have been
    // handed out so far. The primitive at that position is the candidate for reuse.
    if (rewrittenPrimitives >= 0)
    {
        if (rewrittenPrimitives < primitives.size())
        {
            // Another holder (a snapshot, an undo entry) must not see a primitive change.
            auto* kept = primitives.get (rewrittenPrimitives);
            const auto& keptName = kept->getName();
            // Reuse needs the same type, the same name and no other holder. Comparing the text
            // pointers first avoids a character comparison when both strings share their text.
            if (kept->getType() == type && kept->getReferenceCounter() == 1 && (keptName.getCharPointer() == name.getCharPointer() || keptName == name))
            {
                // The caller expects a new primitive, so the old indices go while the object and
                // its buffer stay.
                kept->indexBuffer.clear (true);
                if (indexCount != 0)
                    kept->indexBuffer.reserve (indexCount);
                ++rewrittenPrimitives;
                return kept;
            }
            // The topology changed here: what follows is made anew.
            while (primitives.size() > rewrittenPrimitives)
                primitives.removeLast (true);
        }
        // Keeps the cursor equal to the list size after the append below. With "a" and "b" in the
        // list and the cursor at 1, a request that does not match "b" removes it, moves the cursor
        // to 2 and appends the new one as the second entry.
        ++rewrittenPrimitives;
    }
    auto* primitive = new GeometryPrimitive (type, {});
    primitive->setName (name);
    if (indexCount != 0)
        primitive->indexBuffer.reserve (indexCount);
    primitives.append (primitive, true);
    return primitive;
}

void BufferArrayGeometry::endPrimitiveRewrite()
{
    if (rewrittenPrimitives < 0)
        return;
    // Removes what the new content did not reach: after five old primitives and three new
    // requests, the last two go. Until this runs, loops over primitives still see those leftovers.
    while (primitives.size() > rewrittenPrimitives)
        primitives.removeLast (true);
    rewrittenPrimitives = -1;
}

GeometryPrimitive* BufferArrayGeometry::lastPrimitive() const noexcept
{
    // During a rewrite the last primitive is the one handed out most recently, not the last in the
    // list: with five kept and two rewritten, it is the one at position 1.
    const int count = rewrittenPrimitives >= 0 ? rewrittenPrimitives : primitives.size();
    return count > 0 ? primitives.get (count - 1) : nullptr;
}

void BufferArrayGeometry::addIndex (std::uint32_t index)
{
    // An open strip is a pair of primitives, and both receive each index so that they describe the
    // same points.
    if (openStrip != nullptr)
    {
        openStrip->appendIndex (index);
        openAdjacency->appendIndex (index);
    }
    else if (auto* last = lastPrimitive())
        last->appendIndex (index);
    else
        return;
    invalidate();
}

std::uint32_t* BufferArrayGeometry::appendIndices (std::uint64_t count)
{
    auto* last = lastPrimitive();
    // Refused while a strip is open, because one returned pointer could not fill both index lists
    // of the pair.
    if (openStrip != nullptr || last == nullptr)
        return nullptr;
    auto* indices = last->extendIndices (count);
    // The caches are dropped before the caller has written the values, so the indices must be
    // filled in before the geometry is queried or drawn.
    invalidate();
    return indices;
}

// Appends an arithmetic sequence: first 4, count 3 and stride 2 give 4, 6, 8. Indices are added to
// the open strip pair or to the last primitive, and dropped when there is neither.
void BufferArrayGeometry::addIndexSequence (std::uint32_t first, std::uint32_t count, std::uint32_t stride)
{
    if (count == 0)
        return;
    auto fill = [first, count, stride] (GeometryPrimitive& primitive) {
        if (auto* indices = primitive.extendIndices (count))
            for (std::uint32_t i = 0; i < count; ++i)
                indices[i] = first + i * stride;
    };
    if (openStrip != nullptr)
    {
        fill (*openStrip);
        fill (*openAdjacency);
    }
    else if (auto* last = lastPrimitive())
        fill (*last);
    else
        return;
    invalidate();
}

namespace
{
void appendRestart (vimor::GeometryPrimitive& primitive)
{
    // No restart is written at the start of a list or after another restart, so repeated calls do
    // not create empty runs: 0, 1, 2 gets one restart however often this is called.
    if (primitive.getNumIndices() != 0 && primitive.getLastIndex() != restartIndex)
        primitive.appendIndex (restartIndex);
}
} // namespace

void BufferArrayGeometry::restartPrimitive()
{
    if (openStrip != nullptr)
    {
        // Only plain line strips can be split here; with any other open type the call changes
        // nothing.
        if (openStrip->getType() != Type::lineStrip)
            return;
        // The end vertex must be in the adjacency list before the restart that closes the run. An
        // empty run takes its placeholder away here, so appendRestart sees the real last index.
        finishSubStrip();
        appendRestart (*openStrip);
        appendRestart (*openAdjacency);
        startSubStrip();
    }
    else if (auto* last = lastPrimitive())
        appendRestart (*last);
    invalidate();
}

//==============================================================================
void BufferArrayGeometry::beginLineStrip (const juce::String& name, std::uint32_t n)
{
    // The adjacency twin has room for two more indices, one beyond each end. It is added before
    // the strip, and a rewrite has to repeat this order to reuse both.
    openAdjacency = addPrimitive (name, Type::lineStripAdjacency, n + 2);
    openStrip = addPrimitive (name, Type::lineStrip, n);
    startSubStrip();
}

void BufferArrayGeometry::startSubStrip()
{
    // Remembers where the placeholder sits. The indices of the current run follow it directly,
    // which is how the closing methods find the first one and count them.
    subStripStart = (std::int64_t) openAdjacency->getNumIndices();
    openAdjacency->appendIndex (restartIndex); // the leading adjacency, set when the sub-strip ends
}

// Makes the two extra vertices that continue an open run beyond its ends, as adjacency shaders
// need a neighbour on both sides of each segment. start and last are places in the adjacency list,
// count is the number of points in the run, and front and back receive the new vertex indices.
void BufferArrayGeometry::makeEndVertices (std::uint64_t start, std::uint64_t last, std::uint64_t count, std::uint32_t& front, std::uint32_t& back)
{
    const auto* indices = openAdjacency->getIndices();
    const std::uint32_t v1[] = { indices[start], indices[last] };
    // An attribute without a buffer is no obstacle; one that exists must hold both end vertices
    // for the combined copy to be used.
    auto holds = [&v1] (const auto& slot) {
        const auto* buffer = slot.get();
        return buffer == nullptr || (v1[0] < buffer->getNumElements() && v1[1] < buffer->getNumElements());
    };
    glm::vec3* moved = nullptr;
    if (holds (positions) && holds (texCoords) && holds (colors) && holds (normals) && holds (tangents) && holds (bitangents))
    {
        // Both copies in one append per attribute: every open sub-strip makes two.
        auto copy = [&v1] (auto& slot) {
            auto* buffer = slot.get();
            using Element = std::remove_const_t<std::remove_pointer_t<decltype (buffer->getElements())>>;
            Element* out = nullptr;
            if (buffer != nullptr && (out = reinterpret_cast<Element*> (buffer->grow (2 * sizeof (Element)))) != nullptr)
            {
                // Read after growing, since the growth may have moved the elements.
                const auto* in = buffer->getElements();
                out[0] = in[v1[0]];
                out[1] = in[v1[1]];
            }
            return out;
        };
        moved = copy (positions);
        copy (texCoords);
        copy (colors);
        copy (normals);
        copy (tangents);
        copy (bitangents);
        // No invalidate here: both callers of finishSubStrip invalidate once the strip is updated.
        front = numVertices;
        // The two copies sit next to each other, so with 10 vertices front is 10 and back is 11.
        back = numVertices + 1;
        numVertices += 2;
    }
    else
    {
        // Buffers of unequal lengths: each copies what it holds of the two vertices.
        front = duplicateVertex (v1[0]);
        back = duplicateVertex (v1[1]);
        // The copies are moved only when positions reaches as far as back; otherwise moved stays
        // null and the step below is skipped.
        if (positions.get() != nullptr && back < positions->getNumElements())
            moved = static_cast<glm::vec3*> (positions->lockForWriting()) + front;
    }
    // One point gives no direction to continue in, so both copies stay on it.
    if (moved == nullptr || count < 2)
        return;
    const auto* p = positions->getElements();
    // Continues the run by one point, with inward pointing from the end into the run. Two points
    // continue in a straight line: 1, 2 gives 2 * 1 - 2 = 0. Three or more continue the parabola
    // through the nearest three: 1, 4, 9 gives 9 + 3 * 1 - 3 * 4 = 0.
    auto extrapolate = [&] (std::uint64_t end, std::int64_t inward) {
        const auto a = p[indices[end]], b = p[indices[(std::uint64_t) ((std::int64_t) end + inward)]];
        return count == 2 ? 2.0f * a - b : p[indices[(std::uint64_t) ((std::int64_t) end + 2 * inward)]] + 3.0f * a - 3.0f * b;
    };
    const auto frontPosition = extrapolate (start, 1), backPosition = extrapolate (last, -1);
    moved[0] = frontPosition;
    moved[1] = backPosition;
}

void BufferArrayGeometry::finishSubStrip()
{
    // No run is open, for example because it has been finished already, so calling twice is
    // harmless.
    if (subStripStart < 0)
        return;
    const auto start = (std::uint64_t) subStripStart;
    // The placeholder is not counted: a run starting at 0 with the list placeholder, 0, 1, 2 has 4
    // - 0 - 1 = 3 points.
    const auto count = openAdjacency->getNumIndices() - start - 1;
    // A run without points leaves nothing behind, not even its placeholder.
    if (count == 0)
        openAdjacency->truncate (start);
    else
    {
        std::uint32_t front = 0, back = 0;
        makeEndVertices (start + 1, openAdjacency->getNumIndices() - 1, count, front, back);
        // The front vertex replaces the placeholder and the back vertex follows the run. With
        // three vertices, placeholder, 0, 1, 2 becomes 3, 0, 1, 2, 4.
        openAdjacency->setIndex (start, front);
        openAdjacency->appendIndex (back);
    }
    subStripStart = -1;
}

void BufferArrayGeometry::closeStrip()
{
    // Only the references are dropped; the two primitives stay in the list and are complete at
    // this point.
    openStrip = nullptr;
    openAdjacency = nullptr;
    subStripStart = -1;
    invalidate();
}

void BufferArrayGeometry::endLineStrip()
{
    if (openStrip == nullptr)
        return;
    // A loop needs no extra vertices, since its neighbours are its own points. Placeholder, 0, 1,
    // 2, 3 becomes 3, 0, 1, 2, 3, 0, 1: the added 0 closes the loop and the added 1 is its
    // neighbour.
    if (openStrip->getType() == Type::lineLoop)
    {
        const auto start = (std::uint64_t) subStripStart;
        const auto count = openAdjacency->getNumIndices() - start - 1;
        if (count >= 2)
        {
            const auto* indices = openAdjacency->getIndices();
            // All three are read before the list is changed, as appending may move the indices.
            const auto last = indices[start + count], first = indices[start + 1], second = indices[start + 2];
            openAdjacency->setIndex (start, last);
            openAdjacency->appendIndex (first);
            openAdjacency->appendIndex (second);
        }
    }
    else
        finishSubStrip();
    closeStrip();
}

// Ends a run whose last index already repeats its first. The neighbours wrap around the ring
// instead of being extrapolated, so no vertices are added.
void BufferArrayGeometry::endClosedLineStrip()
{
    if (openStrip == nullptr)
        return;
    if (subStripStart >= 0)
    {
        const auto start = (std::uint64_t) subStripStart;
        const auto count = openAdjacency->getNumIndices() - start - 1;
        // With the closing point included, fewer than three indices are no ring, and the run is
        // taken out of the adjacency list. The plain strip keeps its indices.
        if (count < 3)
            openAdjacency->truncate (start);
        else
        {
            const auto* indices = openAdjacency->getIndices();
            // The last point equals the first, so the neighbour before the start is the one before
            // last. Placeholder, 0, 1, 2, 0 becomes 2, 0, 1, 2, 0, 1.
            const auto beforeLast = indices[start + count - 1], second = indices[start + 2];
            openAdjacency->setIndex (start, beforeLast);
            openAdjacency->appendIndex (second);
        }
    }
    closeStrip();
}

void BufferArrayGeometry::restartLineLoop()
{
    if (openStrip == nullptr)
        return;
    // Kept aside because endClosedLineStrip clears both members, while the next ring goes into the
    // same pair of primitives.
    auto* strip = openStrip;
    auto* adjacency = openAdjacency;
    endClosedLineStrip();
    openStrip = strip;
    openAdjacency = adjacency;
    appendRestart (*openStrip);
    appendRestart (*openAdjacency);
    startSubStrip();
    invalidate();
}

void BufferArrayGeometry::appendTransformedGeometry (const BufferArrayGeometry& other, const glm::mat4& matrix)
{
    // Every copied index is shifted by the number of vertices already present.
    const auto offset = numVertices;
    // The mapping is taken over only into an empty geometry: its position numbers start at 0 and
    // would clash with those of vertices already here.
    const bool copyMapping = numVertices == 0 && other.vertexToPositionIndices.getNumElements() != 0;
    const auto count = other.numVertices;
    // Creates all six attributes, including those the other geometry lacks. Vertices without a
    // value get zeros, or opaque white as their colour, so every buffer receives one element per
    // added vertex.
    reserveVertexAttributes (offset + count, true, true, true, true, true, true);
    auto read = [] (const auto& slot, std::uint32_t i, auto fallback) {
        const auto* buffer = slot.get();
        return buffer != nullptr && i < buffer->getNumElements() ? buffer->getElements()[i] : fallback;
    };
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const auto position = read (other.positions, i, glm::vec3 (0.0f));
        const auto normal = read (other.normals, i, glm::vec3 (0.0f));
        const auto tangent = read (other.tangents, i, glm::vec3 (0.0f));
        const auto bitangent = read (other.bitangents, i, glm::vec3 (0.0f));
        const auto texCoord = read (other.texCoords, i, glm::vec2 (0.0f));
        const auto color = read (other.colors, i, glm::vec4 (1.0f));
        addVertexWithAllAttributes (transformPoint (matrix, position), transformDirection (matrix, normal), texCoord, transformDirection (matrix, tangent),
                                    transformDirection (matrix, bitangent), color);
    }
    for (int p = 0; p < other.primitives.size(); ++p)
    {
        const auto* source = other.primitives.get (p);
        auto* target = addPrimitive (source->getName(), source->getType(), (std::uint32_t) source->getNumIndices());
        const auto* indices = source->getIndices();
        // Restart markers are copied unshifted, as they are not vertex numbers. With an offset of
        // 10, the indices 0, 1, restart, 2 become 10, 11, restart, 12.
        for (std::uint64_t k = 0, n = source->getNumIndices(); k < n; ++k)
            target->appendIndex (indices[k] == restartIndex ? restartIndex : indices[k] + offset);
        endLineStrip();
    }
    invalidate();
    if (copyMapping)
    {
        // Set after everything else because invalidate(), which every added vertex calls, clears
        // the mapping.
        const auto* mapping = other.vertexToPositionIndices.getElements();
        setVertexToPositionIndices (std::vector<std::uint32_t> (mapping, mapping + other.vertexToPositionIndices.getNumElements()), other.numPositions);
    }
}

GeometryPrimitive* BufferArrayGeometry::findPrimitiveOfType (graphics::PrimitiveType::Value type) const
{
    for (int i = 0; i < primitives.size(); ++i)
        if (primitives.get (i)->getType() == type)
            return primitives.get (i);
    return nullptr;
}

// Tells which vertices share a position: a cube with 24 vertices and 8 corners passes 24 entries
// from 0 to 7 and newNumPositions 8. Call it after the last vertex or index is added, since
// invalidate() discards the mapping.
void BufferArrayGeometry::setVertexToPositionIndices (const std::vector<std::uint32_t>& list, std::uint64_t newNumPositions)
{
    const auto bytes = list.size() * sizeof (std::uint32_t);
    // An identical list is not written again and no change is signalled. The size test avoids
    // comparing with an empty list.
    const bool same = vertexToPositionIndices.getNumElements() == list.size() && (bytes == 0 || std::memcmp (vertexToPositionIndices.getElements(), list.data(), bytes) == 0);
    if (! same)
    {
        vertexToPositionIndices.resize (list.size(), false);
        if (bytes != 0)
            std::memcpy (vertexToPositionIndices.lockForWriting(), list.data(), bytes);
        vertexToPositionIndices.changed();
    }
    numPositions = newNumPositions;
}

// Appends the triangles of all triangle primitives, in list order, as plain index triples. Other
// primitive types are skipped, and what plain already holds is kept.
void BufferArrayGeometry::expandTriangles (std::vector<std::uint32_t>& plain) const
{
    for (int i = 0; i < primitives.size(); ++i)
        if (isTriangleType (primitives.get (i)->getType()))
            primitives.get (i)->expandTo (plain);
}

bool BufferArrayGeometry::checkIndices (juce::String& message) const
{
    for (int i = 0; i < primitives.size(); ++i)
    {
        auto* primitive = primitives.get (i);
        // Valid indices run from 0 to numVertices - 1, so index 4 in a geometry of 4 vertices is
        // refused. The first offending primitive ends the check and message stays untouched when
        // all pass.
        if (primitive->getLargestIndex() >= (std::int64_t) numVertices)
        {
            message = "Primitive \"" + primitive->getName() + "\" uses vertex " + juce::String (primitive->getLargestIndex()) + " of a geometry of " + juce::String (numVertices) + " vertices";
            return false;
        }
    }
    return true;
}

// Drops everything derived from vertices and indices; the next query computes it again. Methods
// here that change either have to end up calling it. Values written later through a pointer from
// appendVertices or appendIndices do not pass through here.
void BufferArrayGeometry::invalidate()
{
    // An added vertex would have no entry in the mapping, so the mapping does not survive a
    // change.
    if (vertexToPositionIndices.getNumElements() != 0)
        vertexToPositionIndices.clear (true);
    numPositions = 0;
    pointsStale = linesStale = trianglesStale = true;
    boundsStale = true;
    samplingStale = pathStale = true;
    instancedTrianglesStale = true;
    // The whole collision record goes, and the next intersectRay builds a new one from the current
    // triangles.
    collision.reset();
}

//==============================================================================
bool BufferArrayGeometry::hasProperty (GeometryProperty::Value property) const
{
    auto hasType = [this] (auto&& accepts) {
        for (int i = 0; i < primitives.size(); ++i)
            if (accepts (primitives.get (i)->getType()))
                return true;
        return false;
    };
    switch (property)
    {
        case GeometryProperty::points:
            // Vertices alone are enough, because render() draws them as points when no point
            // primitive exists.
            return numVertices != 0 || hasType ([] (Type::Value t) { return t == Type::points; });
        case GeometryProperty::lines:
            return hasType (isLineType);
        case GeometryProperty::linesAdjacency:
            return hasType ([] (Type::Value t) { return t == Type::linesAdjacency || t == Type::lineStripAdjacency; });
        case GeometryProperty::triangles:
        case GeometryProperty::samplable:
            return hasType (isTriangleType);
        case GeometryProperty::texCoords:
            // Tests for the buffer, not its content: an empty one also counts.
            return texCoords.get() != nullptr;
        case GeometryProperty::collidable:
            // Answered without looking at the triangles; a geometry with none simply has no hit in
            // intersectRay.
            return true;
        default:
            return false;
    }
}

bool BufferArrayGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    if (numVertices == 0)
        return false;
    // Chooses the primitives for the requested property. The counting pass and the drawing pass
    // both use it, so the number of groups announced matches the groups drawn.
    const auto draws = [property] (Type::Value type) {
        switch (property)
        {
            case GeometryProperty::points: return type == Type::points;
            case GeometryProperty::lines: return isLineType (type);
            case GeometryProperty::linesAdjacency: return type == Type::linesAdjacency || type == Type::lineStripAdjacency;
            case GeometryProperty::triangles: return isTriangleType (type);
            default: return false;
        }
    };
    int count = 0;
    bool onlyLists = true;
    for (int i = 0; i < primitives.size(); ++i)
        if (auto* primitive = primitives.get (i); primitive->getNumIndices() != 0 && draws (primitive->getType()))
        {
            ++count;
            onlyLists = onlyLists && primitive->getType() == Type::triangles;
        }
    // Drawn instanced, llvmpipe's draw module shades each strip (each run between restarts) and
    // each draw apart, a handful of vertices per SIMD batch and instance: one list draws the same
    // triangles in a fraction of the time. Groups have no meaning there: masks read the instance.
    if (instances >= 2 && property == GeometryProperty::triangles && (count > 1 || (count == 1 && ! onlyLists)))
    {
        // A single primitive that is already a triangle list does not come here, as it can be
        // drawn from its own index buffer.
        auto& list = getInstancedTriangleList();
        if (list.getNumElements() != 0)
            renderer.drawElements (this, &bufferArray, Type::triangles, &list, instances);
        // True even when the list came out empty: the geometry has such primitives, so the request
        // counts as handled.
        return true;
    }
    if (count > 0)
    {
        int j = 0;
        for (int i = 0; i < primitives.size(); ++i)
        {
            auto* primitive = primitives.get (i);
            if (primitive->getNumIndices() == 0 || ! draws (primitive->getType()))
                continue;
            // Groups are numbered without gaps over the primitives drawn: a strip, an empty strip
            // and a fan give groups 0 and 1 of 2.
            renderer.beginGroup (j++, count);
            renderer.drawElements (this, &bufferArray, primitive->getType(), &primitive->indexBuffer, instances);
            renderer.endGroup();
        }
        return true;
    }
    // Without a matching primitive, the vertices are drawn in storage order. For lines they are
    // taken in pairs: 0 to 1, 2 to 3 and so on.
    if (property == GeometryProperty::points || property == GeometryProperty::lines)
    {
        renderer.drawArrays (this, &bufferArray, property == GeometryProperty::points ? Type::points : Type::lines, 0, (int) numVertices, instances);
        return true;
    }
    return false;
}

qel::UInt32Buffer& BufferArrayGeometry::getInstancedTriangleList()
{
    // Records which primitives the list was built from, with their types and index buffer change
    // counts. This also catches a primitive whose index buffer changed without a call to
    // invalidate().
    std::vector<ListedPrimitive> sources;
    for (int i = 0; i < primitives.size(); ++i)
        if (auto* primitive = primitives.get (i); primitive->getNumIndices() != 0 && isTriangleType (primitive->getType()))
            sources.push_back ({ primitive, (int) primitive->getType(), (std::uint64_t) primitive->indexBuffer.getNumChanges() });
    if (instancedTrianglesStale || sources != instancedTrianglesSources)
    {
        std::vector<std::uint32_t> list;
        for (const auto& source : sources)
            source.primitive->appendDrawnTriangles (list);
        // If there is nothing to draw or the resize fails, the list is emptied, and render() then
        // skips the draw call.
        if (! list.empty() && instancedTriangles.resize (list.size(), false))
        {
            auto* bytes = instancedTriangles.lockForWriting();
            std::memcpy (bytes, list.data(), list.size() * sizeof (std::uint32_t));
            instancedTriangles.unlockForWriting (bytes);
        }
        else
            instancedTriangles.resize (0, false);
        instancedTriangles.changed();
        // Kept for the comparison on the next call, so an unchanged geometry returns the list
        // without building it again.
        instancedTrianglesSources = std::move (sources);
        instancedTrianglesStale = false;
    }
    return instancedTriangles;
}

bool BufferArrayGeometry::updateBounds (graphics::GraphicsContext&)
{
    updateBoundsIfStale();
    return true;
}

void BufferArrayGeometry::releaseGpuResources (graphics::GraphicsContext& context)
{
    for (int i = 0; i < primitives.size(); ++i)
        context.releaseBuffer (&primitives.get (i)->indexBuffer);
    for (int i = 0; i < bufferArray.size(); ++i)
        if (auto* buffer = bufferArray.get (i)->getBuffer())
            context.releaseBuffer (buffer);
    // This list belongs neither to a primitive nor to bufferArray, so the loops above do not reach
    // it.
    context.releaseBuffer (&instancedTriangles);
    context.releaseBufferArray (&bufferArray);
}

const qel::UInt32Buffer* BufferArrayGeometry::getVertexToPositions (std::uint64_t& result) const
{
    // The list and the count are only meaningful together; if either is missing the answer is null
    // and 0.
    if (vertexToPositionIndices.getNumElements() == 0 || numPositions == 0)
    {
        result = 0;
        return nullptr;
    }
    result = numPositions;
    return &vertexToPositionIndices;
}

std::uint64_t BufferArrayGeometry::getNumPoints() const
{
    if (pointsStale)
    {
        numPoints = 0;
        for (int i = 0; i < primitives.size(); ++i)
            numPoints += primitives.get (i)->getNumPoints();
        // Mirrors render(): without indexed points, each vertex is drawn as a point and is counted
        // as one.
        if (numPoints == 0)
            numPoints = numVertices;
        pointsStale = false;
    }
    return numPoints;
}

std::uint64_t BufferArrayGeometry::getNumLines() const
{
    // Unlike points, lines have no fallback here: a geometry without line primitives counts zero,
    // even though render() can pair up its vertices.
    if (linesStale)
    {
        numLines = 0;
        for (int i = 0; i < primitives.size(); ++i)
            numLines += primitives.get (i)->getNumLines();
        linesStale = false;
    }
    return numLines;
}

std::uint64_t BufferArrayGeometry::getNumTriangles() const
{
    if (trianglesStale)
    {
        numTriangles = 0;
        for (int i = 0; i < primitives.size(); ++i)
            numTriangles += primitives.get (i)->getNumTriangles();
        trianglesStale = false;
    }
    return numTriangles;
}

//==============================================================================
void BufferArrayGeometry::updateBoundsIfStale() const
{
    // The box, the sphere and positionToUvwMatrix are computed together and share this flag. The
    // matrix is therefore current only after a call that brings the bounds up to date.
    if (! boundsStale)
        return;
    boundingBox = BoundingBox3d();
    boundingSphere.makeEmpty();

    const auto* buffer = positions.get();
    const std::uint64_t available = buffer != nullptr ? buffer->getNumElements() : 0;
    const glm::vec3* points = available != 0 ? buffer->getElements() : nullptr;
    // Indices past the positions are skipped: they name no point.
    auto forEachChosen = [&] (auto&& visit) {
        // If point primitives have indices, only the vertices they name count; otherwise all
        // positions do. The flag is set before the range check, so a list with only unusable
        // indices gives empty bounds instead of falling back to all positions.
        bool indexed = false;
        for (int i = 0; i < primitives.size(); ++i)
        {
            auto* primitive = primitives.get (i);
            if (primitive->getType() != Type::points)
                continue;
            const auto* indices = primitive->getIndices();
            for (std::uint64_t k = 0, n = primitive->getNumIndices(); k < n; ++k)
            {
                indexed = true;
                if (indices[k] < available)
                    visit (points[indices[k]]);
            }
        }
        if (! indexed)
            for (std::uint64_t k = 0; k < available; ++k)
                visit (points[k]);
    };

    // Summed in double precision, so that many vertices or large coordinates do not erode the
    // centre.
    glm::dvec3 sum (0.0);
    std::uint64_t count = 0;
    forEachChosen (
        [&] (const glm::vec3& p) {
            sum += glm::dvec3 (p);
            ++count;
            boundingBox.extend (p);
        });

    // The unit cube of the box; an axis without extent (or an empty box) keeps a unit scale.
    glm::mat4 toUvw (1.0f);
    if (! boundingBox.isEmpty())
    {
        const auto extent = boundingBox.max - boundingBox.min;
        for (int axis = 0; axis < 3; ++axis)
        {
            // Maps the box to 0..1 on each axis. An axis from 2 to 6 gets scale 0.25 and offset
            // -0.5, so 2 becomes 0 and 6 becomes 1. A flat axis is only shifted, which avoids
            // dividing by zero.
            const float scale = extent[axis] > 0.0f ? 1.0f / extent[axis] : 1.0f;
            toUvw[axis][axis] = scale;
            toUvw[3][axis] = -boundingBox.min[axis] * scale;
        }
    }
    // The matrix is a declared variable of the geometry but acts as a cache here, hence the cast
    // in a const method.
    const_cast<graphics::Matrix4d&> (positionToUvwMatrix).setMatrix (toUvw);

    if (count != 0)
    {
        // The centre is the mean of the points and the radius reaches the farthest one. The sphere
        // holds them all but need not be the smallest: points at 0, 0 and 3 give centre 1 and
        // radius 2, where 1.5 would do.
        const glm::vec3 centre (sum / (double) count);
        float radius = 0.0f;
        forEachChosen ([&] (const glm::vec3& p) { radius = std::max (radius, glm::distance (centre, p)); });
        boundingSphere = BoundingSphere (centre, radius);
    }
    boundsStale = false;
}

BoundingBox3d BufferArrayGeometry::getBoundingBox() const
{
    updateBoundsIfStale();
    return boundingBox;
}

BoundingSphere BufferArrayGeometry::getBoundingSphere() const
{
    updateBoundsIfStale();
    return boundingSphere;
}

//==============================================================================
bool BufferArrayGeometry::buildCollisionShape() const
{
    // Expects the record to exist already; intersectRay creates it before calling.
    auto& record = *collision;
    std::vector<std::uint32_t> triangles;
    expandTriangles (triangles);
    const auto* buffer = positions.get();
    if (buffer == nullptr || triangles.empty())
        return false;

    // A shape left from an earlier build refers to the mesh that is replaced next, so it goes
    // first.
    record.shape.reset();
    // 32-bit indices allow more than 65536 vertices; the second flag stores vertices with four
    // components.
    record.mesh = std::make_unique<btTriangleMesh> (true, true);
    const auto available = buffer->getNumElements();
    const auto* points = buffer->getElements();
    if (triangles.size() % 3 == 0)
    {
        // An index past the positions would read outside the buffer: such a mesh is refused.
        if (std::any_of (triangles.begin(), triangles.end(), [available] (std::uint32_t i) { return i >= available; }))
            return false;
        // Each triangle adds its own three corners, so the vertex count equals the index count: 12
        // triangles need room for 36.
        record.mesh->preallocateVertices ((int) triangles.size());
        for (size_t t = 0; t < triangles.size(); t += 3)
        {
            auto vertex = [&] (size_t k) {
                const auto& p = points[triangles[t + k]];
                return btVector3 (p.x, p.y, p.z);
            };
            // The last argument turns off the search for equal vertices, which would scan all
            // earlier ones for every corner added.
            record.mesh->addTriangle (vertex (0), vertex (1), vertex (2), false);
        }
    }
    if (record.mesh->getNumTriangles() == 0)
        return false;

    auto* context = qel::getExecutionContext();
    // No return lies between this and endSection, so the reported section is always closed.
    if (context != nullptr)
        context->beginSection ("Making collision shape for " + getFriendlyName() + " (" + juce::String (record.mesh->getNumTriangles()) + " triangles)");
    // Compresses the bounding boxes and builds the triangle tree at once, which is the costly part
    // of this method.
    record.shape = std::make_unique<btBvhTriangleMeshShape> (record.mesh.get(), true, true);
    if (record.broadphase == nullptr)
        record.broadphase = std::make_unique<btDbvtBroadphase>();
    if (record.configuration == nullptr)
        record.configuration = std::make_unique<btDefaultCollisionConfiguration>();
    if (record.dispatcher == nullptr)
        record.dispatcher = std::make_unique<btCollisionDispatcher> (record.configuration.get());
    if (record.world == nullptr)
        record.world = std::make_unique<btCollisionWorld> (record.dispatcher.get(), record.broadphase.get(), record.configuration.get());
    if (record.object == nullptr)
        record.object = std::make_unique<btCollisionObject>();
    // The shape must be set before the object joins the world, since the world asks it for its
    // bounds on entry. The object keeps its identity transform, so world coordinates equal those
    // of the geometry.
    record.object->setCollisionShape (record.shape.get());
    record.world->addCollisionObject (record.object.get(), 1, -1);
    record.ready = true;
    if (context != nullptr)
        context->endSection();
    return true;
}

bool BufferArrayGeometry::intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const
{
    // Built on the first ray after a change, so geometries that are never hit-tested do not pay
    // for it.
    if (collision == nullptr)
        collision = std::make_unique<CollisionRecord>();
    if (! collision->ready && ! buildCollisionShape())
        return false;

    const auto offset = ray.target - ray.origin;
    const float length = glm::length (offset);
    // Written as a negation so that a NaN length is refused along with a zero one.
    if (! (length > 0.0f))
        return false;
    const auto direction = offset / length;
    // The target gives only the direction. The segment tested extends this far to both sides of
    // the origin, at least 100 units: an origin at distance 5 gives 500 each way.
    const float reach = 100.0f * std::max (glm::length (ray.origin), 1.0f);
    const auto start = ray.origin - reach * direction, end = ray.origin + reach * direction;
    const btVector3 from (start.x, start.y, start.z), to (end.x, end.y, end.z);
    btCollisionWorld::ClosestRayResultCallback callback (from, to);
    // Matches the group and mask under which buildCollisionShape added the object; otherwise the
    // ray would pass it by.
    callback.m_collisionFilterGroup = 1;
    callback.m_collisionFilterMask = -1;
    callback.m_flags = 0;
    collision->world->rayTest (from, to, callback);
    if (! callback.hasHit())
        return false;
    hitPoint = glm::vec3 (callback.m_hitPointWorld.x(), callback.m_hitPointWorld.y(), callback.m_hitPointWorld.z());
    return true;
}

//==============================================================================
bool BufferArrayGeometry::generateTangents (juce::String& message)
{
    const juce::String prefix = "Could not generate tangents / bitangents informations: ";
    // Existing buffers are never overwritten, and an empty one also counts as existing. The comma
    // expression stores the message and then returns false.
    if (tangents.get() != nullptr || bitangents.get() != nullptr)
        return message = "Geometry already have tangents / bitangents informations", false;
    if (positions.get() == nullptr || positions->getNumElements() == 0)
        return message = prefix + "no positions informations", false;
    if (texCoords.get() == nullptr || texCoords->getNumElements() == 0)
        return message = prefix + "no texcoords informations", false;
    // The mapping is needed to share tangents between vertices, and any later change to the
    // geometry clears it. Call setVertexToPositionIndices after building and just before this.
    if (vertexToPositionIndices.getNumElements() == 0 || numPositions == 0)
        return message = prefix + "no vertexToPositions informations", false;
    std::vector<std::uint32_t> triangles;
    expandTriangles (triangles);
    if (triangles.empty())
        return message = "Could not generate tangents and bitangents, no triangles primitives", false;

    const auto numMapped = vertexToPositionIndices.getNumElements();
    const auto* mapping = vertexToPositionIndices.getElements();
    const auto numPositionElements = positions->getNumElements(), numTexCoords = texCoords->getNumElements();
    // Looks up the position numbers of a triangle's corners in q and rejects the triangle if an
    // index lies outside the mapping, the positions, the texture coordinates or the sums. Both
    // passes use it, so they skip the same triangles.
    auto usable = [&] (const std::uint32_t* t, std::uint32_t* q) {
        for (int k = 0; k < 3; ++k)
        {
            if (t[k] >= numMapped)
                return false;
            q[k] = mapping[t[k]];
            if (q[k] >= numPositions || t[k] >= numPositionElements || t[k] >= numTexCoords)
                return false;
        }
        return true;
    };

    // Summed per position rather than per vertex, so vertices that were split at one position, for
    // example at a texture seam, end up with the same tangent.
    std::vector<glm::vec3> sumT (numPositions, glm::vec3 (0.0f)), sumB (numPositions, glm::vec3 (0.0f));
    const auto* p = positions->getElements();
    const auto* uv = texCoords->getElements();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        std::uint32_t q[3];
        const auto* t = &triangles[i];
        if (! usable (t, q))
            continue;
        const auto e1 = p[t[1]] - p[t[0]], e2 = p[t[2]] - p[t[0]];
        const auto d1 = uv[t[1]] - uv[t[0]], d2 = uv[t[2]] - uv[t[0]];
        const float determinant = d1.x * d2.y - d2.x * d1.y;
        // A triangle without area in texture space has determinant 0; a factor of 1 then avoids
        // dividing by zero.
        const float r = determinant != 0.0f ? 1.0f / determinant : 1.0f;
        // Solves for the directions in which u and v grow. Edges (1,0,0) and (0,1,0) with texture
        // steps (1,0) and (0,1) have determinant 1 and give tangent (1,0,0) and bitangent (0,1,0).
        // The results are summed without normalising.
        const auto tangent = (d2.y * e1 - d1.y * e2) * r, bitangent = (d1.x * e2 - d2.x * e1) * r;
        for (int k = 0; k < 3; ++k)
        {
            sumT[q[k]] += tangent;
            sumB[q[k]] += bitangent;
        }
    }

    // Created only now that all checks have passed, so a refused call leaves no empty tangent
    // buffers to block the next one.
    auto& tangentBuffer = getTangentBuffer();
    auto& bitangentBuffer = getBitangentBuffer();
    tangentBuffer.resize (numPositionElements, false);
    bitangentBuffer.resize (numPositionElements, false);
    auto* outT = static_cast<glm::vec3*> (tangentBuffer.lockForWriting());
    auto* outB = static_cast<glm::vec3*> (bitangentBuffer.lockForWriting());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        std::uint32_t q[3];
        const auto* t = &triangles[i];
        if (! usable (t, q))
            continue;
        for (int k = 0; k < 3; ++k)
        {
            outT[t[k]] = sumT[q[k]];
            outB[t[k]] = sumB[q[k]];
        }
    }
    tangentBuffer.unlockForWriting (outT);
    bitangentBuffer.unlockForWriting (outB);
    // Only the two new buffers are signalled. invalidate() is not called: positions and indices
    // are unchanged, and it would throw away the mapping.
    tangentBuffer.changed();
    bitangentBuffer.changed();
    return true;
}

//==============================================================================
bool BufferArrayGeometry::load (qel::ObjectImporter& importer)
{
    if (! Geometry::load (importer))
        return false;
    // The slots may still refer to buffers from before the load, so they are emptied and then
    // bound again from the loaded bufferArray.
    for (auto* slot : std::initializer_list<qel::ObjectOwnedPointer*> { &positions, &texCoords, &colors, &normals, &tangents, &bitangents })
        slot->set (nullptr, false);
    auto bind = [] (auto& slot, qel::Buffer* buffer) {
        using Target = std::remove_pointer_t<decltype (slot.get())>;
        // A buffer with a known name but another element type is not bound, which leaves that slot
        // empty.
        if (auto* typed = dynamic_cast<Target*> (buffer))
            slot.set (typed, false);
    };
    for (int i = 0; i < bufferArray.size(); ++i)
    {
        auto* entry = bufferArray.get (i);
        const auto& name = entry->layout.getName();
        auto* buffer = entry->getBuffer();
        if (name == "position")
            bind (positions, buffer);
        else if (name == "normal")
            bind (normals, buffer);
        else if (name == "tangent")
            bind (tangents, buffer);
        else if (name == "bitangent")
            bind (bitangents, buffer);
        else if (name == "texCoord")
            bind (texCoords, buffer);
        else if (name == "color")
            bind (colors, buffer);
    }
    // The vertex count is not read from the importer but taken from the positions; without them
    // the geometry counts as empty.
    numVertices = positions.get() != nullptr ? (std::uint32_t) positions->getNumElements() : 0;
    invalidate();
    return true;
}

void BufferArrayGeometry::update (graphics::GraphicsContext&)
{
    if (samplingStale)
        updateSamplingTriangles();
}

// Fills a table of triangles in which each appears roughly in proportion to its area, so that
// picking a uniformly random entry samples the surface evenly.
void BufferArrayGeometry::updateSamplingTriangles()
{
    std::vector<std::uint32_t> triangles;
    if (positions.get() != nullptr)
        expandTriangles (triangles);
    const auto* p = positions.get() != nullptr ? positions->getElements() : nullptr;
    const auto available = positions.get() != nullptr ? positions->getNumElements() : 0;
    const auto numTriangles = triangles.size() / 3;
    std::vector<double> areas (numTriangles, 0.0);
    double total = 0.0;
    for (size_t t = 0; t < numTriangles; ++t)
    {
        const auto* i = &triangles[3 * t];
        // The cross product's length is twice the area, which is enough because only the ratios
        // matter. A triangle with an unusable index keeps area 0.
        if (i[0] < available && i[1] < available && i[2] < available)
            areas[t] = glm::length (glm::cross (p[i[1]] - p[i[0]], p[i[2]] - p[i[0]]));
        total += areas[t];
    }
    // Gives five entries per triangle on average, each made of three indices: 2 triangles make 30
    // indices or 10 entries.
    samplingTriangles.resize (5 * triangles.size(), false);
    const auto slots = samplingTriangles.getNumElements() / 3;
    auto* out = static_cast<std::uint32_t*> (samplingTriangles.lockForWriting());
    size_t cursor = 0;
    double accumulated = 0.0;
    for (std::uint64_t slot = 0; slot < slots; ++slot)
    {
        // Rounding can carry the cursor past the last triangle, so it is limited. With no
        // triangles there are no slots, and the subtraction from zero is never reached.
        const auto t = std::min (cursor, numTriangles - 1);
        std::copy (&triangles[3 * t], &triangles[3 * t] + 3, out + 3 * slot);
        // Each entry stands for an equal share of the area, and the cursor moves on once a
        // triangle's area is used up. Areas 1 and 3 over 10 entries advance by 0.4: the first
        // triangle gets 3 entries and the second 7.
        accumulated += total / (double) slots;
        while (cursor < numTriangles && accumulated > areas[cursor])
            accumulated -= areas[cursor++];
    }
    samplingTriangles.changed();
    samplingStale = false;
}

const GeometryPrimitive* BufferArrayGeometry::findPath() const
{
    // The first line primitive is the path; further ones are not sampled, and adjacency lists do
    // not count as lines.
    for (int i = 0; i < primitives.size(); ++i)
        if (isLineType (primitives.get (i)->getType()))
            return primitives.get (i);
    return nullptr;
}

void BufferArrayGeometry::updatePathLengths() const
{
    const auto* path = findPath();
    if (! pathStale || path == nullptr)
        return;
    const auto n = path->getNumIndices();
    const auto* indices = path->getIndices();
    // One entry per index, holding the length from the start of the path up to it. The values
    // never decrease, which the search in getSampleMatrix relies on.
    cumulativeLengths.assign (n, 0.0);
    pathLength = 0.0;
    pathStale = false;
    const auto available = positions.get() != nullptr ? positions->getNumElements() : 0;
    // A restart marker takes the position of the next real index, that is, the first point of the
    // following run.
    auto position = [&] (std::uint64_t from) {
        for (auto i = from; i < n; ++i)
            if (indices[i] != restartIndex)
                return indices[i] < available ? glm::dvec3 (positions->getElements()[indices[i]]) : glm::dvec3 (0.0);
        return glm::dvec3 (0.0);
    };
    if (n == 0)
        return;
    auto previous = position (0);
    for (std::uint64_t i = 0; i < n; ++i)
    {
        const auto current = position (i);
        // The jump between two runs adds no length: points at 0, 1, restart, 5, 7 give the lengths
        // 0, 1, 1, 1, 3.
        if (indices[i] == restartIndex)
            previous = current;
        pathLength += glm::length (current - previous);
        cumulativeLengths[i] = pathLength;
        previous = current;
    }
}

double BufferArrayGeometry::getSamplingMeasure() const
{
    updatePathLengths();
    return findPath() != nullptr ? pathLength : 0.0;
}

glm::mat4 BufferArrayGeometry::getSampleMatrix (double t) const
{
    const auto* path = findPath();
    if (path == nullptr || path->getNumIndices() == 0)
        return glm::mat4 (1.0f);
    updatePathLengths();
    const auto* indices = path->getIndices();
    const auto count = path->getNumIndices();
    const auto last = count - 1;
    t = t >= 0.0 ? std::min (t, 1.0) : 0.0; // also a NaN
    const double b = t * pathLength;
    // First guess, as if the points were evenly spaced: 5 indices and t = 0.5 start at 2. Evenly
    // spaced paths are then found at once or nearly so.
    auto d = (std::uint64_t) std::min<double> (std::max (0.0, std::floor ((double) count * t)), (double) last);
    std::uint64_t low = 0, high = last;
    // A binary search for the segment whose lengths enclose b. The test for last comes first so
    // that the entry after the end is not read.
    while (! (cumulativeLengths[d] <= b && (d == last || b <= cumulativeLengths[d + 1])))
    {
        if (cumulativeLengths[d] > b)
        {
            // d is unsigned, so going below zero would wrap around.
            if (d == 0)
                break;
            high = d - 1;
        }
        else
            low = d + 1;
        if (low > high)
            break;
        d = (low + high) / 2;
    }
    auto e = std::min (d + 1, last);
    const double span = cumulativeLengths[e] - cumulativeLengths[d];
    // With the lengths 0, 1, 1, 1, 3 and t = 0.5, b is 1.5: the segment from 5 to 7 is found, f is
    // (1.5 - 1) / 2 = 0.25 and the point is 5.5.
    const double f = span > 0.0 ? (b - cumulativeLengths[d]) / span : 0.0; // a zero-length segment gives its first point
    // The first pair of adjacent valid indices from d; the last valid pair at the end.
    while (e < last && (indices[d] == restartIndex || indices[e] == restartIndex))
    {
        ++d;
        e = std::min (d + 1, last);
    }
    while (d > 0 && (indices[d] == restartIndex || indices[e] == restartIndex))
    {
        --d;
        e = d + 1;
    }
    const auto available = positions.get() != nullptr ? positions->getNumElements() : 0;
    // An index beyond the positions counts as the origin, just as in updatePathLengths, so lengths
    // and points agree.
    auto at = [&] (std::uint64_t i) { return indices[i] < available ? glm::dvec3 (positions->getElements()[indices[i]]) : glm::dvec3 (0.0); };
    const auto point = at (d) + (at (e) - at (d)) * f;
    glm::mat4 matrix (1.0f);
    // Only the translation is filled in; the matrix does not turn towards the direction of the
    // path.
    matrix[3] = glm::vec4 (glm::vec3 (point), 1.0f);
    return matrix;
}

//==============================================================================
void OwnedBufferArrayGeometry::declareVariables (qel::DeclarationContext& c)
{
    // The base class holds these two members without declaring them. Declaring them here makes
    // them variables of the object, and BufferArrayGeometry::load binds its attribute slots from
    // the buffers in bufferArray.
    c.variable (&OwnedBufferArrayGeometry::bufferArray, "BufferArray", "bufferArray");
    c.variable (&OwnedBufferArrayGeometry::primitives, "OwnedVector(GeometryPrimitive)", "primitives");
}

} // namespace vimor
