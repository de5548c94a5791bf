// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLTransformFeedback.h"

#include "Libraries/Graphics/GL/GLEnumerations.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"

namespace graphics
{
namespace
{
// Records the vertices a draw puts out into the buffers of a buffer array and counts its
// primitives with paired queries. initialize or rebind attaches the array, begin opens the queries
// and the recording, pause and resume split it into segments, end closes it, and getVertexCounts
// then sums the segments. With transform feedback objects the buffer bindings are stored in
// glName; without them begin binds the buffers anew and end unbinds them. needsRebind compares
// against the array and change counts stored at the last attachment.
int verticesPerPrimitive (PrimitiveType::Value type) noexcept
{
    switch (type)
    {
        case PrimitiveType::points: return 1;
        case PrimitiveType::lines: return 2;
        case PrimitiveType::triangles: return 3;
        default: return 0;
    }
}
} // namespace

GLTransformFeedback::GLTransformFeedback (GLGraphicsContext& c) : context (c) {}

GLTransformFeedback::~GLTransformFeedback()
{
    // A destructor is handed no functions, so the context is asked for them; when it has none, no
    // OpenGL call is made.
    if (bound)
        if (auto* functions = context.findFunctions())
            release (*functions);
}

// Takes the array's change count at this moment together with the caller's pointer version, so
// that needsRebind can detect later changes. A null array gives version 0 and singleBuffer false.
void GLTransformFeedback::setBufferArray (qel::BufferArray* array, std::uint64_t pointerVersion)
{
    bufferArray.set (array, true);
    singleBuffer = array != nullptr && array->sharesOneBuffer();
    boundPointerVersion = pointerVersion;
    boundArrayVersion = array != nullptr ? array->getNumChanges() : 0;
}

bool GLTransformFeedback::needsRebind (const qel::BufferArray* array, std::uint64_t pointerVersion)
{
    auto* current = bufferArray.get();
    // Comparing addresses alone would miss an array changed in place. Bound at pointer version 3
    // with 5 array changes, the same array needs no rebind until either number differs, say at 6
    // changes.
    return current != array || pointerVersion != boundPointerVersion || (array != nullptr && array->getNumChanges() != boundArrayVersion);
}

// Stops at the first entry that cannot be bound, so earlier binding points may already have
// changed when it answers false. An array without entries binds nothing and answers true.
bool GLTransformFeedback::bindBuffers (GLFunctions& functions)
{
    auto* array = bufferArray.get();
    if (array == nullptr)
        return false;
    for (int i = 0; i < array->size(); ++i)
    {
        auto* entry = array->get (i);
        // A missing entry, an entry without buffer and a buffer of another kind all end as a null
        // adapter and are refused alike.
        auto* adapter = dynamic_cast<GLBufferAdapter*> (entry != nullptr ? entry->getBuffer() : nullptr);
        if (adapter == nullptr || adapter->getBuffer() == nullptr)
            return false;
        const auto& buffer = *adapter->getBuffer();
        const auto size = buffer.getSizeInBytes();
        const auto offset = entry->layout.getOffset();
        if (size == 0 || size % 2 != 0 || offset % 2 != 0)
            return false;
        // Entries sharing one buffer need only binding point 0: the whole buffer goes there, and
        // the loop ends after the first entry.
        if (singleBuffer)
        {
            functions.gl.bindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffer.getGLName());
            functions.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, buffer.getGLName()); // the generic binding moved too
            return true;
        }
        // A range runs from the offset to the buffer's end: size 1024 and offset 256 give 768
        // bytes. The test comes first because glBindBufferRange demands a size above 0.
        if (offset >= size)
            functions.gl.bindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, (GLuint) i, buffer.getGLName());
        else
            functions.gl.bindBufferRange (GL_TRANSFORM_FEEDBACK_BUFFER, (GLuint) i, buffer.getGLName(), (GLintptr) offset, (GLsizeiptr) (size - offset));
        functions.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, buffer.getGLName());
    }
    return true;
}

void GLTransformFeedback::ensureQueryPairs (GLFunctions& functions, size_t count)
{
    // Both lists grow together, so one index names both queries of a segment. Pairs are kept for
    // later recordings; only release removes them.
    while (generatedQueries.size() < count)
    {
        GLuint names[2] = {};
        functions.gl.genQueries (2, names);
        generatedQueries.push_back (names[0]);
        writtenQueries.push_back (names[1]);
    }
}

bool GLTransformFeedback::initialize (GLFunctions& functions, qel::BufferArray* array, std::uint64_t pointerVersion)
{
    if (array == nullptr || glName != 0)
        return false;
    setBufferArray (array, pointerVersion);
    if (functions.hasTransformFeedbackObjects())
    {
        // The indexed buffer bindings belong to the bound transform feedback object, so it must be
        // bound before bindBuffers runs.
        functions.gl.genTransformFeedbacks (1, &glName);
        functions.bindTransformFeedback (glName);
        if (! bindBuffers (functions))
        {
            functions.bindTransformFeedback (0);
            functions.gl.deleteTransformFeedbacks (1, &glName);
            // With glName left set, a later initialize would be refused as already made.
            glName = 0;
            bufferArray.set (nullptr, true);
            return false;
        }
    }
    // Two pairs cover a recording with one pause without making queries in the middle of it.
    ensureQueryPairs (functions, 2);
    bound = true;
    return true;
}

bool GLTransformFeedback::rebind (GLFunctions& functions, qel::BufferArray* array, std::uint64_t pointerVersion)
{
    // OpenGL does not let the buffers change under an active recording. A paused one counts too,
    // as pause leaves recording set.
    if (recording || array == nullptr)
        return false;
    setBufferArray (array, pointerVersion);
    const bool objects = functions.hasTransformFeedbackObjects();
    if (objects)
        functions.bindTransformFeedback (glName);
    // The result is held back so that the object is unbound on failure as well.
    const bool result = bindBuffers (functions);
    if (objects)
        functions.bindTransformFeedback (0);
    return result;
}

bool GLTransformFeedback::begin (GLFunctions& functions, PrimitiveType::Value type, bool rasterize)
{
    if (bufferArray.get() == nullptr)
        return false;
    GLenum mode;
    switch (type)
    {
        case PrimitiveType::points: mode = GL_POINTS; break;
        case PrimitiveType::lines: mode = GL_LINES; break;
        case PrimitiveType::triangles: mode = GL_TRIANGLES; break;
        default: return false;
    }
    // Each recording starts again at the first pair, so its results replace those of the one
    // before.
    segmentIndex = 0;
    ensureQueryPairs (functions, 1);
    // The object already carries its buffer bindings; without one they are made here, before any
    // query starts, so a failure leaves no query open.
    if (functions.hasTransformFeedbackObjects())
        functions.bindTransformFeedback (glName);
    else if (! bindBuffers (functions))
        return false;

    // Remembered so that end can put back the caller's setting, whichever it was.
    rasterizationWasEnabled = functions.isRasterizationEnabled();
    functions.gl.beginQuery (GL_PRIMITIVES_GENERATED, generatedQueries[0]);
    functions.gl.beginQuery (GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, writtenQueries[0]);
    functions.gl.beginTransformFeedback (mode);
    // The OpenGL switch discards primitives, so it is the negation of rasterize; it is touched
    // only when the setting differs.
    if (rasterize != rasterizationWasEnabled)
        functions.setEnabled (GL_RASTERIZER_DISCARD, ! rasterize);

    recording = hasResults = true;
    // getVertexCounts needs the type to turn primitives into vertices.
    primitiveType = type;
    return true;
}

bool GLTransformFeedback::pause (GLFunctions& functions)
{
    if (! functions.hasTransformFeedbackObjects())
        return false;
    functions.gl.pauseTransformFeedback();
    functions.gl.endQuery (GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
    functions.gl.endQuery (GL_PRIMITIVES_GENERATED);
    // Beginning a query again would discard its count, so the next segment gets its own pair. The
    // first pause moves the index from 0 to 1 and needs two pairs, the second needs three.
    ++segmentIndex;
    ensureQueryPairs (functions, (size_t) segmentIndex + 1);
    return true;
}

bool GLTransformFeedback::resume (GLFunctions& functions)
{
    if (! functions.hasTransformFeedbackObjects())
        return false;
    // Counting starts before recording resumes, so no recorded primitive is missed. The object is
    // bound again because another may have been bound during the pause.
    functions.gl.beginQuery (GL_PRIMITIVES_GENERATED, generatedQueries[(size_t) segmentIndex]);
    functions.gl.beginQuery (GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, writtenQueries[(size_t) segmentIndex]);
    functions.bindTransformFeedback (glName);
    functions.gl.resumeTransformFeedback();
    return true;
}

bool GLTransformFeedback::end (GLFunctions& functions)
{
    if (bufferArray.get() == nullptr)
        return false;
    const bool objects = functions.hasTransformFeedbackObjects();
    // endTransformFeedback acts on the bound object, so this record's own must be current.
    if (objects && functions.getTransformFeedback() != glName)
        functions.bindTransformFeedback (glName);
    functions.gl.endTransformFeedback();
    functions.gl.endQuery (GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
    functions.gl.endQuery (GL_PRIMITIVES_GENERATED);
    if (objects)
    {
        functions.bindTransformFeedback (0);
    }
    else
    {
        // Clears every separate binding point up to the limit, however many begin used, so that
        // the buffers do not stay attached as outputs.
        const int points = functions.getMaxTransformFeedbackSeparateAttributes();
        for (int i = 0; i < points; ++i)
            functions.gl.bindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, (GLuint) i, 0);
        functions.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, 0);
    }
    if (functions.isRasterizationEnabled() != rasterizationWasEnabled)
        functions.setEnabled (GL_RASTERIZER_DISCARD, ! rasterizationWasEnabled);
    recording = false;
    return true;
}

bool GLTransformFeedback::draw (GLFunctions& functions, PrimitiveType::Value type)
{
    if (! functions.hasTransformFeedbackObjects())
        return false;
    // OpenGL takes the vertex count from the object itself, so no query is read back.
    functions.gl.drawTransformFeedback (toGLPrimitiveType (type), glName);
    return true;
}

bool GLTransformFeedback::drawInstanced (GLFunctions& functions, PrimitiveType::Value type, int instances)
{
    if (! functions.hasTransformFeedbackObjects() || ! functions.hasInstancedTransformFeedback())
        return false;
    functions.gl.drawTransformFeedbackInstanced (toGLPrimitiveType (type), glName, instances);
    return true;
}

bool GLTransformFeedback::getVertexCounts (GLFunctions& functions, std::int64_t& generated, std::int64_t& written)
{
    // On false the two outputs are left untouched; with an array but no recording yet they become
    // 0 and the answer is true.
    if (bufferArray.get() == nullptr || recording)
        return false;
    generated = written = 0;
    if (! hasResults)
        return true;
    const auto perPrimitive = verticesPerPrimitive (primitiveType);
    // Segments are numbered from 0 to segmentIndex inclusive. Triangles with 10 and 5 primitives
    // written in two segments give 30 + 15 = 45 vertices.
    for (int segment = 0; segment <= segmentIndex && (size_t) segment < generatedQueries.size(); ++segment)
    {
        GLuint generatedCount = 0, writtenCount = 0;
        functions.gl.getQueryObjectuiv (generatedQueries[(size_t) segment], GL_QUERY_RESULT, &generatedCount);
        functions.gl.getQueryObjectuiv (writtenQueries[(size_t) segment], GL_QUERY_RESULT, &writtenCount);
        // Widened before multiplying: 2,000,000,000 triangles make 6,000,000,000 vertices, too
        // many for 32 bits.
        generated += (std::int64_t) generatedCount * perPrimitive;
        written += (std::int64_t) writtenCount * perPrimitive;
    }
    return true;
}

bool GLTransformFeedback::release (GLFunctions& functions)
{
    if (! bound)
        return false;
    for (auto* queries : { &generatedQueries, &writtenQueries })
    {
        for (auto& query : *queries)
            if (query != 0)
                functions.gl.deleteQueries (1, &query);
        queries->clear();
    }
    segmentIndex = 0;
    if (functions.hasTransformFeedbackObjects() && glName != 0)
    {
        // Unbound first, so that getTransformFeedback does not go on naming a deleted object.
        if (functions.getTransformFeedback() == glName)
            functions.bindTransformFeedback (0);
        functions.gl.deleteTransformFeedbacks (1, &glName);
    }
    glName = 0;
    bufferArray.set (nullptr, true);
    recording = hasResults = bound = false;
    return true;
}

} // namespace graphics
