// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/VectorBuffers.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"

#include <memory>

namespace vimor
{
/**
    The mesh geometry: vertex attributes in main-memory buffers registered in a buffer array, and
    named index primitives. Counts, bounds and the collision shape for ray queries are computed
    lazily and dropped by invalidate(), which every builder operation calls.

    @code
    geometry.addPrimitive ("faces", graphics::PrimitiveType::triangles, 3);
    geometry.addIndexedVertex ({ 0, 0, 0 }, { 0, 0, 1 }, { 0, 0 });
    geometry.addIndexedVertex ({ 1, 0, 0 }, { 0, 0, 1 }, { 1, 0 });
    geometry.addIndexedVertex ({ 0, 1, 0 }, { 0, 0, 1 }, { 0, 1 });
    @endcode
*/
class BufferArrayGeometry : public Geometry
{
    QEL_OBJECT (BufferArrayGeometry, Geometry)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares positions, texCoords, samplingTriangles, vertexToPositionIndices and
        positionToUvwMatrix, read-only and internal. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Deletes the collision record. */
    ~BufferArrayGeometry() override;

    //==============================================================================
    /** Zeroes the number of vertices, removes the primitives and empties every present attribute
        buffer (the buffers stay). Inside beginPrimitiveRewrite … endPrimitiveRewrite the primitives
        are kept for the rewrite instead, which starts again from the first. */
    void clear();
    /** Appends a vertex with position, normal and texture coordinate; returns its index. */
    std::uint32_t addVertex (const glm::vec3& position, const glm::vec3& normal, const glm::vec2& texCoord);
    /** addVertex, then addIndex of the new index. */
    std::uint32_t addIndexedVertex (const glm::vec3& position, const glm::vec3& normal, const glm::vec2& texCoord);
    /** As addVertex, also appending tangent and bitangent. */
    std::uint32_t addVertexWithTangents (const glm::vec3& position, const glm::vec3& normal, const glm::vec2& texCoord, const glm::vec3& tangent,
                                         const glm::vec3& bitangent);
    /** addVertexWithTangents, then addIndex. */
    std::uint32_t addIndexedVertexWithTangents (const glm::vec3& position, const glm::vec3& normal, const glm::vec2& texCoord, const glm::vec3& tangent,
                                                const glm::vec3& bitangent);
    /** As addVertexWithTangents, also appending the colour. */
    std::uint32_t addVertexWithAllAttributes (const glm::vec3& position, const glm::vec3& normal, const glm::vec2& texCoord, const glm::vec3& tangent,
                                              const glm::vec3& bitangent, const glm::vec4& color);
    /** Where appendVerticesWithTangents puts its vertices: the first new index and, for each
        attribute, the first new element. */
    struct VertexRange
    {
        std::uint32_t first = 0;
        glm::vec3* positions = nullptr;
        glm::vec3* normals = nullptr;
        glm::vec2* texCoords = nullptr;
        glm::vec3* tangents = nullptr;
        glm::vec3* bitangents = nullptr;
    };
    /** Appends count vertices at once, as count calls of addVertexWithTangents would, leaving their
        five attributes for the caller to write through the returned pointers (valid until the next
        builder operation). Invalidates once. When a buffer cannot grow, nothing is appended and
        the pointers are null. */
    VertexRange appendVerticesWithTangents (std::uint32_t count);
    /** As appendVerticesWithTangents, as count calls of addVertex would: positions, normals and
        texture coordinates only (tangents and bitangents stay null). */
    VertexRange appendVertices (std::uint32_t count);
    /** Appends a copy of vertex index (each attribute present for it); returns the new index. */
    std::uint32_t duplicateVertex (std::uint32_t index);
    /** Reserves count elements in the requested buffers (creating them) and in every present
        colour, tangent and bitangent buffer. */
    void reserveVertices (std::uint32_t count, bool positions, bool normals, bool texCoords);
    /** Reserves count elements in each requested buffer, creating it. */
    void reserveVertexAttributes (std::uint32_t count, bool positions, bool normals, bool texCoords, bool tangents, bool bitangents, bool colors);
    /** The number of vertices added since the last clear. */
    std::uint32_t getNumVertices() const noexcept { return numVertices; }

    /** Appends a new primitive of that name and type, reserving indexCount indices when not 0.
        During a primitive rewrite, the next kept primitive is emptied and handed back instead when
        it has that name and type and nothing else holds it. */
    GeometryPrimitive* addPrimitive (const juce::String& name, graphics::PrimitiveType::Value type, std::uint32_t indexCount);
    /** Appends index to the last primitive; nothing when there is no primitive. */
    void addIndex (std::uint32_t index);
    /** Appends count indices at once to the last primitive, left for the caller to write, and
        returns the first; invalidates once. Null when there is no primitive, a line strip is open
        (use addIndexSequence) or the buffer cannot grow. */
    std::uint32_t* appendIndices (std::uint64_t count);
    /** Appends the indices first, first + stride ... (count of them) as addIndex would, the open
        line strip included; invalidates once. */
    void addIndexSequence (std::uint32_t first, std::uint32_t count, std::uint32_t stride);
    /** Ends the current sub-primitive: appends restartIndex to the last primitive unless it is
        empty or already ends with it. */
    void restartPrimitive();
    /** Opens a line strip: a lineStripAdjacency primitive (reserving n + 2 indices), then a
        lineStrip primitive (reserving n), both named name; addIndex feeds both. */
    void beginLineStrip (const juce::String& name, std::uint32_t n);
    /** Closes the open strip: the adjacency primitive gets its end vertices (a line loop wraps
        around instead). */
    void endLineStrip();
    /** Closes an open strip whose last vertex repeats its first: the adjacency wraps around; a
        sub-strip of fewer than 3 vertices leaves the adjacency primitive. */
    void endClosedLineStrip();
    /** Closes the open sub-strip as endClosedLineStrip does and starts another in the same strip. */
    void restartLineLoop();
    /** Appends other's vertices, transformed by matrix, and its primitives with shifted indices. */
    void appendTransformedGeometry (const BufferArrayGeometry& other, const glm::mat4& matrix);

    /** The first primitive of that type, empty or not; null when there is none. */
    GeometryPrimitive* findPrimitiveOfType (graphics::PrimitiveType::Value type) const;
    /** The primitives, in order. */
    const qel::OwnedVector<GeometryPrimitive>& getPrimitives() const noexcept { return primitives; }
    /** The buffer array holding the attribute buffers, one entry per attribute. */
    qel::BufferArray& getBufferArray() noexcept { return bufferArray; }

    /** Copies list into vertexToPositionIndices (notifying only when the content changed) and
        stores the number of positions. */
    void setVertexToPositionIndices (const std::vector<std::uint32_t>& list, std::uint64_t numPositions);

    /** The position buffer, created when missing. */
    graphics::Vector3Buffer& getPositionBuffer();
    /** The texture-coordinate buffer, created when missing. */
    graphics::Vector2Buffer& getTexCoordBuffer();
    /** The colour buffer, created when missing. */
    graphics::Vector4Buffer& getColorBuffer();
    /** The normal buffer, created when missing. */
    graphics::Vector3Buffer& getNormalBuffer();
    /** The tangent buffer, created when missing. */
    graphics::Vector3Buffer& getTangentBuffer();
    /** The bitangent buffer, created when missing. */
    graphics::Vector3Buffer& getBitangentBuffer();
    /** The position buffer, or null while there is none. */
    const graphics::Vector3Buffer* findPositionBuffer() const noexcept { return positions.get(); }
    /** The texture-coordinate buffer, or null while there is none. */
    const graphics::Vector2Buffer* findTexCoordBuffer() const noexcept { return texCoords.get(); }
    /** The tangent buffer, or null while there is none. */
    const graphics::Vector3Buffer* findTangentBuffer() const noexcept { return tangents.get(); }
    /** The bitangent buffer, or null while there is none. */
    const graphics::Vector3Buffer* findBitangentBuffer() const noexcept { return bitangents.get(); }

    /** Appends the plain triangle list of every triangles, triangleStrip and triangleFan primitive. */
    void expandTriangles (std::vector<std::uint32_t>& plain) const;
    /** Whether every index of every primitive is below the number of vertices (restartIndex
        aside); otherwise message names the first primitive that points past them. */
    bool checkIndices (juce::String& message) const;
    /** Fills the tangent and bitangent buffers from positions, texture coordinates and the
        vertex-to-position mapping; on failure writes the reason into message and returns false. */
    bool generateTangents (juce::String& message);

    /** The triangles of every non-empty triangle primitive as one list, as GL draws them
        (GeometryPrimitive::appendDrawnTriangles), made again when a primitive or its indices
        changed since the last call. */
    qel::UInt32Buffer& getInstancedTriangleList();

    /** Empties vertexToPositionIndices and marks the counts, bounds and the collision shape stale. */
    virtual void invalidate();

    //==============================================================================
    /** Rebinds the attribute slots to the loaded buffer-array entries by name and counts the
        vertices from the positions. */
    bool load (qel::ObjectImporter& importer) override;
    bool hasProperty (GeometryProperty::Value property) const override;
    /** Draws the non-empty primitives that draw property, each as a primitive group; without any,
        the vertices themselves as points or consecutive pairs as lines. False without vertices or
        for another property. Drawn instanced (an instance is then the group vertex masks read),
        triangles made of more than one primitive, or of strips or fans, draw as one list made
        from them (getInstancedTriangleList). */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** Rebuilds the sampling table when it is stale. */
    void update (graphics::GraphicsContext& context) override;
    /** Rebuilds samplingTriangles: slots of three vertex indices, each triangle getting a number
        of slots proportional to its area. */
    void updateSamplingTriangles();
    /** The length of the first line primitive, for sampling along it. */
    double getSamplingMeasure() const override;
    /** The translation to the point at fraction t of the length of the first line primitive. */
    glm::mat4 getSampleMatrix (double t) const override;
    /** Brings the bounds up to date; true. */
    bool updateBounds (graphics::GraphicsContext& context) override;
    /** Releases the index buffer of every primitive, every attribute buffer and the buffer array. */
    void releaseGpuResources (graphics::GraphicsContext& context) override;
    const qel::UInt32Buffer* getVertexToPositions (std::uint64_t& numPositions) const override;
    /** The indices of the points primitives, or the number of vertices when that is 0. */
    std::uint64_t getNumPoints() const override;
    std::uint64_t getNumLines() const override;
    std::uint64_t getNumTriangles() const override;
    /** The box of the chosen points: the indices of the points primitives, else every position. */
    BoundingBox3d getBoundingBox() const override;
    /** Centred on the mean of the chosen points, reaching the farthest of them. */
    BoundingSphere getBoundingSphere() const override;
    /** Casts the line through the ray's origin and target, from far behind the origin, against the
        triangles; the first surface met is the hit. */
    bool intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const override;

    /** The position attribute buffer. */
    qel::OwnedPointer<graphics::Vector3Buffer> positions;
    /** The texture-coordinate attribute buffer. */
    qel::OwnedPointer<graphics::Vector2Buffer> texCoords;
    /** The area-weighted triangle table for sampling the surface. */
    qel::UInt32Buffer samplingTriangles;
    /** For each vertex, the index of its shared position. */
    qel::UInt32Buffer vertexToPositionIndices;
    /** Maps the bounding box onto the unit cube. */
    graphics::Matrix4d positionToUvwMatrix;

protected:
    /** An empty geometry of the given class. */
    explicit BufferArrayGeometry (qel::Class* cls);

    /** The attribute buffers and their layouts. */
    qel::BufferArray bufferArray;
    /** The primitives. */
    qel::OwnedVector<GeometryPrimitive> primitives;

    /**
        Starts rebuilding the primitives in place: they stay, and addPrimitive rewrites them one by
        one while the new ones have the same names and types (a rebuild of the same topology then
        creates and deletes no object; each rewritten index buffer notifies its change). The first
        primitive that differs and every one after it are deleted and made anew.
        endPrimitiveRewrite deletes the kept primitives that were not rewritten.
    */
    void beginPrimitiveRewrite() noexcept { rewrittenPrimitives = 0; }
    /** Ends the rewrite begun by beginPrimitiveRewrite: primitives not rewritten are deleted. */
    void endPrimitiveRewrite();

private:
    struct CollisionRecord;

    template <class B>
    B& getOrCreate (qel::OwnedPointer<B>& slot, const char* name);
    void updateBoundsIfStale() const;
    VertexRange appendVertexRange (std::uint32_t count, bool withTangents);
    bool buildCollisionShape() const;
    GeometryPrimitive* lastPrimitive() const noexcept;
    void startSubStrip();
    void finishSubStrip();
    void makeEndVertices (std::uint64_t start, std::uint64_t last, std::uint64_t count, std::uint32_t& front, std::uint32_t& back);
    void appendToStrip (std::uint32_t index);
    void closeStrip();
    void updatePathLengths() const;
    const GeometryPrimitive* findPath() const;

    std::uint32_t numVertices = 0;
    mutable std::uint64_t numPoints = 0, numLines = 0, numTriangles = 0;
    mutable bool pointsStale = true, linesStale = true, trianglesStale = true;
    qel::OwnedPointer<graphics::Vector4Buffer> colors;
    qel::OwnedPointer<graphics::Vector3Buffer> normals, tangents, bitangents;
    std::uint64_t numPositions = 0;
    mutable std::unique_ptr<CollisionRecord> collision;
    mutable BoundingBox3d boundingBox;
    mutable BoundingSphere boundingSphere;
    mutable bool boundsStale = true;
    GeometryPrimitive* openStrip = nullptr;
    GeometryPrimitive* openAdjacency = nullptr;
    std::int64_t subStripStart = -1;
    int rewrittenPrimitives = -1; // the primitives rewritten so far; -1 outside a rewrite
    bool samplingStale = true;
    mutable bool pathStale = true;
    mutable double pathLength = 0.0;
    mutable std::vector<double> cumulativeLengths;
    /** What the instanced triangle list was made from: each primitive, its type and its index
        buffer's change count. */
    struct ListedPrimitive
    {
        const GeometryPrimitive* primitive;
        int type;
        std::uint64_t changes;
        bool operator== (const ListedPrimitive&) const = default;
    };
    qel::UInt32Buffer instancedTriangles;
    std::vector<ListedPrimitive> instancedTrianglesSources;
    bool instancedTrianglesStale = true;
};

/** The concrete, saveable buffer-array geometry: its buffer array and primitives are declared
    variables, so that saving and loading keep them. */
class OwnedBufferArrayGeometry : public BufferArrayGeometry
{
    QEL_OBJECT (OwnedBufferArrayGeometry, BufferArrayGeometry)

public:
    /** Declares bufferArray and primitives. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty geometry. */
    OwnedBufferArrayGeometry() : BufferArrayGeometry (staticMetaClass) {}
};

} // namespace vimor
