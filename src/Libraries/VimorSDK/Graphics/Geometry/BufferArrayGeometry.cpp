// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cstring>

namespace vimor
{
//==============================================================================
/** The Bullet objects through which rays are cast against the triangles, in local coordinates. */
struct BufferArrayGeometry::CollisionRecord
{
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
template <class T>
void appendElement (qel::VectorBuffer<T, (int) (sizeof (T) / sizeof (float)), qel::BufferComponentType::float32>& buffer, const T& value)
{
    std::memcpy (buffer.grow (sizeof (T)), &value, sizeof (T));
}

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

bool isLineType (Type::Value type)
{
    return type == Type::lines || type == Type::lineLoop || type == Type::lineStrip;
}
} // namespace

//==============================================================================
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
    for (qel::Object* member : std::initializer_list<qel::Object*> { &positions, &texCoords, &samplingTriangles, &vertexToPositionIndices, &positionToUvwMatrix,
                                                                     &bufferArray, &primitives, &colors, &normals, &tangents, &bitangents })
        member->setParent (this);
}

BufferArrayGeometry::~BufferArrayGeometry() = default;

//==============================================================================
template <class B>
B& BufferArrayGeometry::getOrCreate (qel::OwnedPointer<B>& slot, const char* name)
{
    if (slot.get() == nullptr)
    {
        auto* buffer = new B();
        slot.set (buffer, true);
        auto* entry = new qel::BufferWithLayout();
        buffer->getLayout().copyTo (entry->layout);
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
    numVertices = 0;
    primitives.clear (true);
    clearIfPresent (positions);
    clearIfPresent (texCoords);
    clearIfPresent (colors);
    clearIfPresent (normals);
    clearIfPresent (tangents);
    clearIfPresent (bitangents);
    invalidate();
}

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
    addIndex (index);
    return index;
}

std::uint32_t BufferArrayGeometry::addVertexWithTangents (const glm::vec3& position, const glm::vec3& normal, const glm::vec2& texCoord, const glm::vec3& tangent,
                                                          const glm::vec3& bitangent)
{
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

std::uint32_t BufferArrayGeometry::duplicateVertex (std::uint32_t index)
{
    auto copy = [index] (auto& slot) {
        if (auto* buffer = slot.get(); buffer != nullptr && index < buffer->getNumElements())
        {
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
    for (auto* buffer : std::initializer_list<qel::ResizableBuffer*> { colors.get(), tangents.get(), bitangents.get() })
        if (buffer != nullptr)
            buffer->reserve (count);
}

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
    auto* primitive = new GeometryPrimitive (type, {});
    primitive->setName (name);
    if (indexCount != 0)
        primitive->indexBuffer.reserve (indexCount);
    primitives.append (primitive, true);
    return primitive;
}

void BufferArrayGeometry::addIndex (std::uint32_t index)
{
    if (primitives.size() == 0)
        return;
    primitives.get (primitives.size() - 1)->appendIndex (index);
    invalidate();
}

void BufferArrayGeometry::restartPrimitive()
{
    if (primitives.size() == 0)
        return;
    auto* last = primitives.get (primitives.size() - 1);
    const auto n = last->getNumIndices();
    if (n == 0 || last->getIndices()[n - 1] == restartIndex)
        return;
    last->appendIndex (restartIndex);
    invalidate();
}

GeometryPrimitive* BufferArrayGeometry::findPrimitiveOfType (graphics::PrimitiveType::Value type) const
{
    for (int i = 0; i < primitives.size(); ++i)
        if (primitives.get (i)->getType() == type)
            return primitives.get (i);
    return nullptr;
}

void BufferArrayGeometry::setVertexToPositionIndices (const std::vector<std::uint32_t>& list, std::uint64_t newNumPositions)
{
    const auto bytes = list.size() * sizeof (std::uint32_t);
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
        if (primitive->getLargestIndex() >= (std::int64_t) numVertices)
        {
            message = "Primitive \"" + primitive->getName() + "\" uses vertex " + juce::String (primitive->getLargestIndex()) + " of a geometry of " + juce::String (numVertices) + " vertices";
            return false;
        }
    }
    return true;
}

void BufferArrayGeometry::invalidate()
{
    if (vertexToPositionIndices.getNumElements() != 0)
        vertexToPositionIndices.clear (true);
    numPositions = 0;
    pointsStale = linesStale = trianglesStale = true;
    boundsStale = true;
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
            return numVertices != 0 || hasType ([] (Type::Value t) { return t == Type::points; });
        case GeometryProperty::lines:
            return hasType (isLineType);
        case GeometryProperty::linesAdjacency:
            return hasType ([] (Type::Value t) { return t == Type::linesAdjacency || t == Type::lineStripAdjacency; });
        case GeometryProperty::triangles:
        case GeometryProperty::samplable:
            return hasType (isTriangleType);
        case GeometryProperty::texCoords:
            return texCoords.get() != nullptr;
        case GeometryProperty::collidable:
            return true;
        default:
            return false;
    }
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
    context.releaseBufferArray (&bufferArray);
}

const qel::UInt32Buffer* BufferArrayGeometry::getVertexToPositions (std::uint64_t& result) const
{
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
        if (numPoints == 0)
            numPoints = numVertices;
        pointsStale = false;
    }
    return numPoints;
}

std::uint64_t BufferArrayGeometry::getNumLines() const
{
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
    if (! boundsStale)
        return;
    boundingBox = BoundingBox3d();
    boundingSphere.makeEmpty();

    const auto* buffer = positions.get();
    const std::uint64_t available = buffer != nullptr ? buffer->getNumElements() : 0;
    const glm::vec3* points = available != 0 ? buffer->getElements() : nullptr;
    // Indices past the positions are skipped: they name no point.
    auto forEachChosen = [&] (auto&& visit) {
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
            const float scale = extent[axis] > 0.0f ? 1.0f / extent[axis] : 1.0f;
            toUvw[axis][axis] = scale;
            toUvw[3][axis] = -boundingBox.min[axis] * scale;
        }
    }
    const_cast<graphics::Matrix4d&> (positionToUvwMatrix).setMatrix (toUvw);

    if (count != 0)
    {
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
    auto& record = *collision;
    std::vector<std::uint32_t> triangles;
    expandTriangles (triangles);
    const auto* buffer = positions.get();
    if (buffer == nullptr || triangles.empty())
        return false;

    record.shape.reset();
    record.mesh = std::make_unique<btTriangleMesh> (true, true);
    const auto available = buffer->getNumElements();
    const auto* points = buffer->getElements();
    if (triangles.size() % 3 == 0)
    {
        // An index past the positions would read outside the buffer: such a mesh is refused.
        if (std::any_of (triangles.begin(), triangles.end(), [available] (std::uint32_t i) { return i >= available; }))
            return false;
        record.mesh->preallocateVertices ((int) triangles.size());
        for (size_t t = 0; t < triangles.size(); t += 3)
        {
            auto vertex = [&] (size_t k) {
                const auto& p = points[triangles[t + k]];
                return btVector3 (p.x, p.y, p.z);
            };
            record.mesh->addTriangle (vertex (0), vertex (1), vertex (2), false);
        }
    }
    if (record.mesh->getNumTriangles() == 0)
        return false;

    auto* context = qel::getExecutionContext();
    if (context != nullptr)
        context->beginSection ("Making collision shape for " + getFriendlyName() + " (" + juce::String (record.mesh->getNumTriangles()) + " triangles)");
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
    record.object->setCollisionShape (record.shape.get());
    record.world->addCollisionObject (record.object.get(), 1, -1);
    record.ready = true;
    if (context != nullptr)
        context->endSection();
    return true;
}

bool BufferArrayGeometry::intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const
{
    if (collision == nullptr)
        collision = std::make_unique<CollisionRecord>();
    if (! collision->ready && ! buildCollisionShape())
        return false;

    const auto offset = ray.target - ray.origin;
    const float length = glm::length (offset);
    if (! (length > 0.0f))
        return false;
    const auto direction = offset / length;
    const float reach = 100.0f * std::max (glm::length (ray.origin), 1.0f);
    const auto start = ray.origin - reach * direction, end = ray.origin + reach * direction;
    const btVector3 from (start.x, start.y, start.z), to (end.x, end.y, end.z);
    btCollisionWorld::ClosestRayResultCallback callback (from, to);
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
    if (tangents.get() != nullptr || bitangents.get() != nullptr)
        return message = "Geometry already have tangents / bitangents informations", false;
    if (positions.get() == nullptr || positions->getNumElements() == 0)
        return message = prefix + "no positions informations", false;
    if (texCoords.get() == nullptr || texCoords->getNumElements() == 0)
        return message = prefix + "no texcoords informations", false;
    if (vertexToPositionIndices.getNumElements() == 0 || numPositions == 0)
        return message = prefix + "no vertexToPositions informations", false;
    std::vector<std::uint32_t> triangles;
    expandTriangles (triangles);
    if (triangles.empty())
        return message = "Could not generate tangents and bitangents, no triangles primitives", false;

    const auto numMapped = vertexToPositionIndices.getNumElements();
    const auto* mapping = vertexToPositionIndices.getElements();
    const auto numPositionElements = positions->getNumElements(), numTexCoords = texCoords->getNumElements();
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
        const float r = determinant != 0.0f ? 1.0f / determinant : 1.0f;
        const auto tangent = (d2.y * e1 - d1.y * e2) * r, bitangent = (d1.x * e2 - d2.x * e1) * r;
        for (int k = 0; k < 3; ++k)
        {
            sumT[q[k]] += tangent;
            sumB[q[k]] += bitangent;
        }
    }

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
    tangentBuffer.changed();
    bitangentBuffer.changed();
    return true;
}

//==============================================================================
void OwnedBufferArrayGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OwnedBufferArrayGeometry::bufferArray, "BufferArray", "bufferArray");
    c.variable (&OwnedBufferArrayGeometry::primitives, "OwnedVector(GeometryPrimitive)", "primitives");
}

} // namespace vimor
