// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/TriangulateGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GroupGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/IdentityRenderedGeometries.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// GLEW before the tessellator's header, which pulls in the platform's GL header.
#include <GL/glew.h>
#include <GL/glu.h>

namespace vimor
{
namespace tessellation
{
// Fills the outlines of a geometry with triangles through the GLU tessellator and appends the
// result to the target's own buffers. triangulate unwraps transform decorators and groups
// recursively, accumulating the matrix, until it reaches a buffer array, read on the CPU, or
// another geometry, whose lines are captured on the GPU and read back. Both paths append the
// transformed vertices first, then feed contours that refer to them by number. GLU answers through
// the callbacks of TessellationContext, which collect triangles and add vertices where contours
// cross. Messages and vertices accumulate across calls, so clearing them is up to the caller.
bool isIdentity (const glm::mat4& matrix)
{
    // The tolerance is finer than the spacing of floats near 1, so a diagonal entry has to be
    // exactly 1, while an off-diagonal 5e-10 still counts as 0.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (std::abs (matrix[column][row] - (column == row ? 1.0f : 0.0f)) > 1e-9f)
                return false;
    return true;
}

bool isFinite (const glm::vec3& v)
{
    return std::isfinite (v.x) && std::isfinite (v.y) && std::isfinite (v.z);
}

glm::vec3 normalizedOrZero (const glm::vec3& v)
{
    // A zero vector stays zero instead of becoming NaN. That matters for attributes the input
    // lacks, which are read as zero and still pass through the transform.
    const float length = glm::length (v);
    return length > 0.0f && std::isfinite (length) ? v / length : glm::vec3 (0.0f);
}

/** A matrix's action on points (divided by w) and on directions (w = 0; normals through the
    inverse transpose, all renormalised). */
struct VertexTransform
{
    explicit VertexTransform (const glm::mat4& m) : matrix (m), linear (m)
    {
        // The cofactor matrix is det · inverse transpose: it stays defined for singular matrices,
        // and the determinant's sign keeps mirrored normals on the mirrored side.
        normalMatrix = glm::mat3 (glm::cross (linear[1], linear[2]), glm::cross (linear[2], linear[0]), glm::cross (linear[0], linear[1]));
        // For a scale of (-1, 1, 1) the cross products give the diagonal (1, -1, -1) and the
        // determinant is -1; negated, the diagonal is (-1, 1, 1), so the normal (1, 0, 0) turns to
        // (-1, 0, 0).
        if (glm::determinant (linear) < 0.0f)
            normalMatrix = -normalMatrix;
    }

    glm::vec3 point (const glm::vec3& p) const
    {
        // A w of 0 gives infinite or NaN coordinates; the callers test for these after
        // transforming.
        const auto v = matrix * glm::vec4 (p, 1.0f);
        return glm::vec3 (v) / v.w;
    }
    glm::vec3 direction (const glm::vec3& d) const { return normalizedOrZero (linear * d); }
    glm::vec3 normal (const glm::vec3& n) const { return normalizedOrZero (normalMatrix * n); }

    glm::mat4 matrix;
    glm::mat3 linear;
    glm::mat3 normalMatrix;
};

/** The attribute buffer named name in geometry's buffer array, or null. */
template <class B>
const B* findAttribute (BufferArrayGeometry& geometry, const char* name)
{
    auto& array = geometry.getBufferArray();
    // The first entry with the name decides: if its buffer is of another type, the result is null
    // and the search does not go on.
    for (int i = 0; i < array.size(); ++i)
        if (auto* entry = array.get (i); entry != nullptr && entry->layout.getName() == name)
            return dynamic_cast<const B*> (entry->getBuffer());
    return nullptr;
}

/** A buffer's elements read without locking it for each one; fallback past its end. */
template <class V>
struct Elements
{
    template <class B>
    Elements (const B* buffer, V fallbackValue)
        : data (buffer != nullptr ? buffer->getElements() : nullptr), count (buffer != nullptr ? buffer->getNumElements() : 0), fallback (fallbackValue)
    {
    }
    // A null buffer has count 0, so each index yields the fallback and a missing attribute needs
    // no special case. The pointer was taken once at construction, so the buffer must not be
    // resized while this is in use.
    V operator[] (std::uint32_t index) const { return index < count ? data[index] : fallback; }

    const V* data;
    std::uint64_t count;
    V fallback;
};

template <class B, class V>
V readElement (const B* buffer, std::uint32_t index, V fallback)
{
    // Fetches the elements anew at each call, unlike Elements: combine reads the target's buffers,
    // to which it also adds vertices between reads.
    return buffer != nullptr && index < buffer->getNumElements() ? buffer->getElements()[index] : fallback;
}

juce::String errorString (GLenum code)
{
    // GLU returns null for a code it doesn't know, which becomes an empty string here.
    const auto* text = gluErrorString (code);
    return text != nullptr ? juce::String ((const char*) text) : juce::String();
}

void appendLine (juce::String& text, const juce::String& line)
{
    if (text.isNotEmpty())
        text << "\n";
    text << line;
}

void* vertexData (std::uint32_t number)
{
    // The number itself travels in the pointer, which is not to be dereferenced. Vertex 0
    // therefore looks like a null pointer, a case combine has to tell apart from an unused slot.
    return reinterpret_cast<void*> (static_cast<std::uintptr_t> (number));
}

std::uint32_t vertexNumber (void* data)
{
    return static_cast<std::uint32_t> (reinterpret_cast<std::uintptr_t> (data));
}
} // namespace tessellation

//==============================================================================
struct TriangulateGeometry::TessellationContext
{
    // One context serves all polygons of a run: its address is passed to gluTessBeginPolygon and
    // comes back as the last argument of every callback.
    TessellationContext (TriangulateGeometry& t, Geometry& i) : target (t), input (&i) {}

    TriangulateGeometry& target;
    Geometry* input = nullptr;
    GeometryPrimitive* triangles = nullptr;
    std::uint32_t vertices[3] {};
    // Corners of the unfinished triangle, 0 to 2 between callbacks; it indexes vertices, so it
    // must return to 0 at the third.
    int received = 0;
    /** The triangles received during the current polygon, appended to the primitive at its end. */
    std::vector<std::uint32_t> collected;

    /** Ends the polygon and appends its triangles to the target's primitive. */
    void endPolygon (GLUtesselator* tessellator)
    {
        // The tessellation happens inside this call, which runs the vertex and combine callbacks.
        // The triangles are gathered in collected meanwhile and added to the primitive in one
        // extension afterwards.
        gluTessEndPolygon (tessellator);
        if (collected.empty())
            return;
        if (auto* indices = triangles->extendIndices (collected.size()))
            std::copy (collected.begin(), collected.end(), indices);
        else
            error (GLU_OUT_OF_MEMORY, this);
        collected.clear();
    }

    // The primitive type can be ignored because registering an edge flag callback makes GLU emit
    // separate triangles, no fans or strips. The empty edgeFlag below is therefore required:
    // without it the grouping by three in vertex would be wrong.
    static void GLAPIENTRY begin (GLenum, void*) {}
    static void GLAPIENTRY end (void*) {}
    static void GLAPIENTRY edgeFlag (GLboolean, void*) {}

    static void GLAPIENTRY vertex (void* data, void* polygon)
    {
        auto& c = *static_cast<TessellationContext*> (polygon);
        c.vertices[c.received++] = tessellation::vertexNumber (data);
        if (c.received < 3)
            return;
        c.received = 0;
        c.collected.insert (c.collected.end(), { c.vertices[0], c.vertices[1], c.vertices[2] });
    }

    static void GLAPIENTRY vertexClockwise (void* data, void* polygon)
    {
        auto& c = *static_cast<TessellationContext*> (polygon);
        c.vertices[c.received++] = tessellation::vertexNumber (data);
        if (c.received < 3)
            return;
        c.received = 0;
        // Swapping the last two corners reverses the turn: 4, 5, 6 is stored as 4, 6, 5.
        c.collected.insert (c.collected.end(), { c.vertices[0], c.vertices[2], c.vertices[1] });
    }

    // Called where contours cross or vertices merge. The new vertex blends the attributes of up to
    // four sources by weight, and its number is handed back for use in later triangles. Sources
    // are numbers in the target, not in the input, so the attributes are read from the target and
    // the input's vertices must have been appended before.
    static void GLAPIENTRY combine (GLdouble coords[3], void* sources[4], GLfloat weights[4], void** result, void* polygon)
    {
        auto& c = *static_cast<TessellationContext*> (polygon);
        auto& t = c.target;
        const auto* normals = tessellation::findAttribute<graphics::Vector3Buffer> (t, "normal");
        const auto* tangents = t.findTangentBuffer();
        const auto* bitangents = t.findBitangentBuffer();
        const auto* texCoords = t.findTexCoordBuffer();
        glm::vec3 normal (0.0f), tangent (0.0f), bitangent (0.0f);
        glm::vec2 texCoord (0.0f);
        for (int i = 0; i < 4; ++i)
        {
            // Unused slots hold null with weight 0. Null with a weight is vertex 0 and must be
            // blended in, so the pointer alone can't decide.
            if (sources[i] == nullptr && weights[i] == 0.0f)
                continue;
            const auto n = tessellation::vertexNumber (sources[i]);
            normal += weights[i] * tessellation::readElement (normals, n, glm::vec3 (0.0f));
            tangent += weights[i] * tessellation::readElement (tangents, n, glm::vec3 (0.0f));
            bitangent += weights[i] * tessellation::readElement (bitangents, n, glm::vec3 (0.0f));
            texCoord += weights[i] * tessellation::readElement (texCoords, n, glm::vec2 (0.0f));
        }
        const glm::vec3 position ((float) coords[0], (float) coords[1], (float) coords[2]);
        *result = tessellation::vertexData (t.addVertexWithTangents (position, normal, texCoord, tangent, bitangent));
    }

    static void GLAPIENTRY error (GLenum code, void* polygon)
    {
        auto& c = *static_cast<TessellationContext*> (polygon);
        // Keeps the last code, while the messages of all errors are kept in the text. The
        // triangulating methods read the code at their end to decide on success.
        c.target.tessellatorError = (std::int32_t) code;
        const auto name = c.input != nullptr ? c.input->getClassName() : juce::String();
        c.target.appendError ("Can't triangulate geometry (" + name + "): " + tessellation::errorString (code));
    }
};

//==============================================================================
void TriangulateGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TriangulateGeometry::windingOrder, "WindingOrder", "windingOrder", { { "default", "\"clockwise\"" }, { "advanced", "True" } });
}

TriangulateGeometry::TriangulateGeometry() : BufferArrayGeometry (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void TriangulateGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    BufferArrayGeometry::childChanged (child, origin);
    // Triangles already stored keep their corner order: the property is read when a tessellator is
    // created, so a new order needs another triangulation.
    if (child == &windingOrder)
        invalidate();
}

// triangulate doesn't call this itself. Without it before a new run, old lines stay in the text,
// and a partly failed group would copy them into its warning.
void TriangulateGeometry::clearMessages()
{
    tessellatorError = 0;
    errorText.clear();
    warningText.clear();
}

void TriangulateGeometry::appendError (const juce::String& message)
{
    tessellation::appendLine (errorText, message);
}

void TriangulateGeometry::appendWarning (const juce::String& message)
{
    tessellation::appendLine (warningText, message);
}

bool TriangulateGeometry::triangulate (GraphicsRenderer& renderer, Geometry& geometry, const glm::mat4& matrix)
{
    // Decorators are peeled off one at a time, so nested ones multiply up. If the caller's matrix
    // moves x by 10 and the decorator doubles it, x = 3 is first 6, then 16.
    if (auto* transform = dynamic_cast<HomogeneousTransformGeometry*> (&geometry))
    {
        auto* decorated = transform->getTarget();
        if (decorated == nullptr)
        {
            appendError ("Can't triangulate " + geometry.getClassName() + ":No points or lines inside the geometry");
            return false;
        }
        // The decorator's matrix acts first, then the caller's: triangles land where the outline is drawn.
        return triangulate (renderer, *decorated, matrix * transform->localMatrix.getMatrix());
    }
    if (auto* buffers = dynamic_cast<BufferArrayGeometry*> (&geometry))
    {
        // A parametric geometry may not have filled its buffers yet; they have to exist before the
        // CPU path reads them.
        if (auto* parametric = dynamic_cast<ParametricGeometry*> (buffers))
            parametric->ensureGenerated();
        return triangulateOnCpu (*buffers, matrix);
    }
    auto* group = dynamic_cast<GroupGeometry*> (&geometry);
    if (group == nullptr)
        return triangulateOnGpu (renderer, geometry, matrix);

    const auto count = group->getNumGeometries();
    // An empty group fails without a message.
    if (count == 0)
        return false;
    int succeeded = 0, failed = 0;
    for (std::uint64_t i = 0; i < count; ++i)
    {
        auto* child = group->getGeometry (i);
        // Every child gets the same matrix and appends to the same target, so the results of a
        // group end up in one geometry. A null child counts as failed.
        if (child != nullptr && triangulate (renderer, *child, matrix))
            ++succeeded;
        else
            ++failed;
    }
    // One success is enough for the group: with two children filled and one refused, the result is
    // true and the errors so far are repeated as a warning. If all fail, they remain errors alone.
    if (succeeded != 0 && failed != 0)
        appendWarning (errorText);
    return succeeded != 0;
}

void* TriangulateGeometry::createTessellator()
{
    // Reset per tessellator, so an error of an earlier child in a group doesn't make the next one
    // fail.
    tessellatorError = 0;
    // The caller owns the tessellator and has to delete it on every path out, early returns
    // included.
    auto* tessellator = gluNewTess();
    if (tessellator == nullptr)
    {
        tessellatorError = GLU_OUT_OF_MEMORY;
        appendError ("Can't create GLUTesselator: " + tessellation::errorString (GLU_OUT_OF_MEMORY));
        return nullptr;
    }
    using Context = TessellationContext;
    const bool clockwise = windingOrder.get() == graphics::WindingOrder::clockwise;
    // The casts switch off type checking, so each callback's parameters must match by hand what
    // GLU passes for its _DATA variant, with the polygon's context last.
    gluTessCallback (tessellator, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr> (&Context::begin));
    gluTessCallback (tessellator, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr> (clockwise ? &Context::vertexClockwise : &Context::vertex));
    gluTessCallback (tessellator, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr> (&Context::edgeFlag));
    // Without this callback GLU reports an error as soon as contours cross, since it has no vertex
    // to put at the crossing.
    gluTessCallback (tessellator, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr> (&Context::combine));
    gluTessCallback (tessellator, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr> (&Context::end));
    gluTessCallback (tessellator, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr> (&Context::error));
    // Regions enclosed an odd number of times are filled, whichever way the contours turn. For a
    // square within a square the ring has winding 1 and is filled; the inner part has 2 or 0 and
    // stays a hole.
    gluTessProperty (tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    return tessellator;
}

bool TriangulateGeometry::triangulateOnCpu (BufferArrayGeometry& input, const glm::mat4& matrix)
{
    using graphics::PrimitiveType;
    const auto& primitives = input.getPrimitives();
    // Bare vertices count as points, so the error below needs an input with no vertices and no
    // point or line primitives.
    bool hasPoints = input.getNumVertices() != 0, hasLines = false;
    for (int p = 0; p < primitives.size(); ++p)
    {
        const auto type = primitives.get (p)->getType();
        hasPoints = hasPoints || type == PrimitiveType::points;
        hasLines = hasLines || type == PrimitiveType::lines || type == PrimitiveType::lineLoop || type == PrimitiveType::lineStrip;
    }
    const auto className = input.getClassName();
    if (! hasPoints && ! hasLines)
    {
        appendError ("Can't triangulate " + className + ":No points or lines inside the geometry");
        return false;
    }
    // Indices come from documents: none may point past the vertices the tessellator is given.
    if (juce::String message; ! input.checkIndices (message))
    {
        appendError ("Can't triangulate " + className + ":" + message);
        return false;
    }

    TessellationContext context (*this, input);
    auto* tessellator = static_cast<GLUtesselator*> (createTessellator());
    if (tessellator == nullptr)
        return false;

    // The input's vertex i becomes vertex base + i of the target: with 100 vertices already there,
    // index 5 turns into 105. All input vertices are appended, used or not, to keep this offset
    // constant.
    const auto base = getNumVertices();
    const auto count = input.getNumVertices();
    reserveVertices (base + count, true, true, true);
    // Starts without indices; endPolygon extends it after each polygon.
    context.triangles = addPrimitive ("", PrimitiveType::triangles, 0);

    // The input's attributes, transformed when the matrix is not the identity.
    std::vector<GLdouble> coordinates (3 * (std::size_t) count);
    // Kept per vertex, so a bad coordinate rules out just the primitives that use it.
    std::vector<bool> finite (count, true);
    if (count != 0)
    {
        const tessellation::Elements<glm::vec3> positions (input.findPositionBuffer(), glm::vec3 (0.0f));
        const tessellation::Elements<glm::vec3> normals (tessellation::findAttribute<graphics::Vector3Buffer> (input, "normal"), glm::vec3 (0.0f));
        const tessellation::Elements<glm::vec2> texCoords (input.findTexCoordBuffer(), glm::vec2 (0.0f));
        const tessellation::Elements<glm::vec3> tangents (input.findTangentBuffer(), glm::vec3 (0.0f));
        const tessellation::Elements<glm::vec3> bitangents (input.findBitangentBuffer(), glm::vec3 (0.0f));
        const bool transformed = ! tessellation::isIdentity (matrix);
        const tessellation::VertexTransform transform (matrix);
        // Done before any polygon begins: vertices made by combine then get numbers behind this
        // block and can't disturb base + index.
        auto range = appendVerticesWithTangents (count);
        if (range.positions == nullptr)
        {
            gluDeleteTess (tessellator);
            appendError ("Can't triangulate " + className + ":Out of memory");
            return false;
        }
        for (std::uint32_t i = 0; i < count; ++i)
        {
            auto position = positions[i];
            auto normal = normals[i];
            auto tangent = tangents[i];
            auto bitangent = bitangents[i];
            // Under the identity the attributes are copied unchanged; normals and tangents are not
            // renormalised.
            if (transformed)
            {
                position = transform.point (position);
                normal = transform.normal (normal);
                tangent = transform.direction (tangent);
                bitangent = transform.direction (bitangent);
            }
            // Tested after the transform, which can itself produce infinite values from finite
            // ones.
            finite[i] = tessellation::isFinite (position);
            coordinates[3 * i] = position.x;
            coordinates[3 * i + 1] = position.y;
            coordinates[3 * i + 2] = position.z;
            range.positions[i] = position;
            range.normals[i] = normal;
            range.texCoords[i] = texCoords[i];
            range.tangents[i] = tangent;
            range.bitangents[i] = bitangent;
        }
    }

    // The coordinates are looked up by the input's index, but the number handed to GLU is the
    // target's.
    auto give = [&] (std::uint32_t index) { gluTessVertex (tessellator, &coordinates[3 * (std::size_t) index], tessellation::vertexData (base + index)); };
    auto isValid = [&] (const GeometryPrimitive& primitive) {
        const auto* indices = primitive.getIndices();
        for (std::uint64_t k = 0, n = primitive.getNumIndices(); k < n; ++k)
            if (indices[k] != restartIndex && ! finite[indices[k]])
                return false;
        return true;
    };

    bool invalidCoordinates = false;
    for (int p = 0; p < primitives.size(); ++p)
    {
        const auto& primitive = *primitives.get (p);
        const auto type = primitive.getType();
        // Loops and strips are treated alike because GLU closes each contour itself. Points serve
        // as an outline, in index order, when the input has no line primitive at all; otherwise
        // they are skipped, as are filled primitives.
        const bool asStrip = type == PrimitiveType::lineLoop || type == PrimitiveType::lineStrip || (type == PrimitiveType::points && ! hasLines);
        if (! asStrip && type != PrimitiveType::lines)
            continue;
        // NaN and infinite coordinates would send the tessellator astray: the part is refused.
        if (! isValid (primitive))
        {
            invalidCoordinates = true;
            continue;
        }
        const auto* indices = primitive.getIndices();
        const auto n = primitive.getNumIndices();
        // Drops corners left over from an earlier polygon, which would otherwise shift the
        // grouping by three.
        context.received = 0;
        // Each primitive is a polygon of its own, so contours cut holes into one another within a
        // primitive but not across primitives.
        gluTessBeginPolygon (tessellator, &context);
        gluTessBeginContour (tessellator);
        if (asStrip)
        {
            for (std::uint64_t k = 0; k < n; ++k)
            {
                // A restart index splits the contour: with R as restart, 0 1 2 R 3 4 5 gives two
                // triangles' outlines in one polygon.
                if (indices[k] == restartIndex)
                {
                    gluTessEndContour (tessellator);
                    gluTessBeginContour (tessellator);
                }
                else
                    give (indices[k]);
            }
        }
        else
        {
            // The restart index stands for "no segment given yet"; the first segment then uses the
            // contour opened above instead of ending an empty one.
            std::uint32_t previousEnd = restartIndex;
            // Segments that continue from the previous end are chained: the pairs 0-1, 1-2, 2-0
            // give 0, 1, 2, 0, and a following 3-4 opens a new contour. The condition ignores an
            // unpaired last index.
            for (std::uint64_t k = 0; k + 1 < n; k += 2)
            {
                const auto start = indices[k], end = indices[k + 1];
                if (start == restartIndex || end == restartIndex)
                    continue;
                if (previousEnd == restartIndex)
                    give (start);
                else if (start != previousEnd)
                {
                    gluTessEndContour (tessellator);
                    gluTessBeginContour (tessellator);
                    give (start);
                }
                give (end);
                previousEnd = end;
            }
        }
        gluTessEndContour (tessellator);
        context.endPolygon (tessellator);
    }
    gluDeleteTess (tessellator);
    invalidate();

    if (invalidCoordinates)
        appendError ("Can't triangulate " + className + ":Invalid coordinates");
    // Refused parts make the result false even though the triangles of the other primitives stay
    // in the target.
    return tessellatorError == 0 && ! invalidCoordinates;
}

bool TriangulateGeometry::triangulateOnGpu (GraphicsRenderer& renderer, Geometry& input, const glm::mat4& matrix)
{
    tessellatorError = 0;
    const auto className = input.getClassName();
    const auto failure = "Can't triangulate geometry (" + className + "): ";
    auto* graphicsContext = renderer.getGraphicsContext();
    if (graphicsContext == nullptr)
    {
        appendError (failure + "no graphics context");
        return false;
    }

    // The input's lines copied into a feedback buffer, then read back.
    IdentityLinesRenderedGeometry lines;
    juce::String message;
    // Must be set before rendering: both the feedback call and the limit on the records below are
    // derived from it.
    lines.primitiveCount = input.getNumLines();
    std::vector<RenderedGeometry::Record> records;
    // The steps share message, and the download is skipped if rendering failed, so it holds the
    // text of the step that went wrong.
    const bool computed = lines.renderIntoFeedback (renderer, input, 1, 2 * lines.primitiveCount, lines.shader, message);
    const bool downloaded = computed && lines.downloadVertices (*graphicsContext, records, message);
    // Released before the result is checked, so the failing path frees the buffers too.
    lines.releaseGpuResources (*graphicsContext);
    if (! downloaded)
    {
        appendError (failure + message);
        return false;
    }
    // Two records per line at most: 4 lines keep no more than 8 records, whatever the download
    // returned.
    records.resize (std::min<std::size_t> (records.size(), 2 * (std::size_t) lines.primitiveCount));
    appendWarning ("Modifier is not optimized for GPU generated geometry (" + className + ") try to move this modifier as the first modifier");

    TessellationContext context (*this, input);
    auto* tessellator = static_cast<GLUtesselator*> (createTessellator());
    if (tessellator == nullptr)
        return false;

    const auto base = getNumVertices();
    const auto count = (std::uint32_t) records.size();
    reserveVertices (base + count, true, true, true);
    context.triangles = addPrimitive ("", graphics::PrimitiveType::triangles, 0);

    std::vector<GLdouble> coordinates (3 * (std::size_t) count);
    bool invalidCoordinates = false;
    if (count != 0)
    {
        const bool transformed = ! tessellation::isIdentity (matrix);
        const tessellation::VertexTransform transform (matrix);
        auto range = appendVerticesWithTangents (count);
        if (range.positions == nullptr)
        {
            gluDeleteTess (tessellator);
            appendError (failure + "Out of memory");
            return false;
        }
        for (std::uint32_t i = 0; i < count; ++i)
        {
            // A record is a flat row of floats: position at 0 to 2, texture coordinates at 3 and
            // 4, normal at 9 to 11, tangent at 12 to 14, bitangent at 15 to 17. These offsets have
            // to follow the layout the feedback shader writes.
            const auto& r = records[i];
            auto position = glm::vec3 (r[0], r[1], r[2]);
            auto normal = glm::vec3 (r[9], r[10], r[11]);
            auto tangent = glm::vec3 (r[12], r[13], r[14]);
            auto bitangent = glm::vec3 (r[15], r[16], r[17]);
            if (transformed)
            {
                position = transform.point (position);
                normal = transform.normal (normal);
                tangent = transform.direction (tangent);
                bitangent = transform.direction (bitangent);
            }
            // All segments go into a single polygon here, so one bad position refuses the whole
            // input, unlike the CPU path, which judges each primitive.
            invalidCoordinates = invalidCoordinates || ! tessellation::isFinite (position);
            coordinates[3 * i] = position.x;
            coordinates[3 * i + 1] = position.y;
            coordinates[3 * i + 2] = position.z;
            range.positions[i] = position;
            range.normals[i] = normal;
            range.texCoords[i] = glm::vec2 (r[3], r[4]);
            range.tangents[i] = tangent;
            range.bitangents[i] = bitangent;
        }
    }
    if (invalidCoordinates)
    {
        gluDeleteTess (tessellator);
        invalidate();
        appendError ("Can't triangulate " + className + ":Invalid coordinates");
        return false;
    }

    auto give = [&] (std::uint32_t index) { gluTessVertex (tessellator, &coordinates[3 * (std::size_t) index], tessellation::vertexData (base + index)); };
    gluTessBeginPolygon (tessellator, &context);
    gluTessBeginContour (tessellator);
    // Records 2s and 2s + 1 are the ends of segment s. With 5 records the loop handles segments 0
    // and 1 and leaves the fifth out.
    for (std::uint32_t segment = 0; 2 * segment + 1 < count; ++segment)
    {
        const auto start = 2 * segment, end = start + 1;
        // There are no indices to compare, so a segment continues the contour if its whole first
        // record equals the record before it. Ends at the same position but with another normal or
        // texture coordinate start a new contour.
        if (segment == 0)
            give (start);
        else if (records[start] != records[start - 1])
        {
            gluTessEndContour (tessellator);
            gluTessBeginContour (tessellator);
            give (start);
        }
        give (end);
    }
    gluTessEndContour (tessellator);
    // Must come before the tessellator is deleted: the triangles are produced here, and an error
    // raised here decides the return value.
    context.endPolygon (tessellator);
    gluDeleteTess (tessellator);
    invalidate();
    return tessellatorError == 0;
}

} // namespace vimor
