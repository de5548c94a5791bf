// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

#include <GL/glew.h>

#include <cstdint>
#include <vector>

namespace graphics
{
class GLFunctions;
class GLGraphicsContext;

/**
    The OpenGL side of a TransformFeedback: the transform feedback object bound to the buffers of
    a buffer array, and the queries counting the primitives generated and written, one pair per
    recorded segment (a pause starts a new one).

    @code
    GLTransformFeedback record (context);
    record.initialize (functions, &outputBuffers);
    record.begin (functions, graphics::PrimitiveType::points, false);
    draw();
    record.end (functions);
    std::int64_t generated, written;
    record.getVertexCounts (functions, generated, written);
    @endcode

    Without GL_ARB_transform_feedback2 there is no object: recording binds the buffers to the
    binding points directly, and pause, resume and the draws answer false. Used on the thread
    where its native context is current.
*/
class GLTransformFeedback
{
public:
    /** No buffer array, no object; no OpenGL call. */
    explicit GLTransformFeedback (GLGraphicsContext& context);
    /** Releases the OpenGL objects when bound to a buffer array. */
    ~GLTransformFeedback();
    GLTransformFeedback (const GLTransformFeedback&) = delete;
    GLTransformFeedback& operator= (const GLTransformFeedback&) = delete;

    /** Binds the record to bufferArray (designated by a pointer of change count pointerVersion):
        makes the object and binds the buffers to it, then makes two query pairs. False for a null array, a record already made, or buffers that cannot be
        bound (no object is left then). */
    bool initialize (GLFunctions& functions, qel::BufferArray* bufferArray, std::uint64_t pointerVersion = 0);
    /** Binds the record to another buffer array (or the same, changed); false while recording, for
        a null array, or when the buffers cannot be bound. */
    bool rebind (GLFunctions& functions, qel::BufferArray* bufferArray, std::uint64_t pointerVersion = 0);
    /** Starts recording points, lines or triangles (false for another type or without buffer
        array); rasterization is switched as asked and put back by end. */
    bool begin (GLFunctions& functions, PrimitiveType::Value primitiveType, bool rasterize);
    /** Pauses recording and ends the segment's queries; false without transform feedback objects. */
    bool pause (GLFunctions& functions);
    /** Starts the next segment's queries and resumes recording; false without transform feedback
        objects. */
    bool resume (GLFunctions& functions);
    /** Ends recording and its queries; false without buffer array. */
    bool end (GLFunctions& functions);
    /** Draws what was recorded; false without transform feedback objects. */
    bool draw (GLFunctions& functions, PrimitiveType::Value primitiveType);
    /** Draws what was recorded, instances times; false without instanced transform feedback. */
    bool drawInstanced (GLFunctions& functions, PrimitiveType::Value primitiveType, int instances);
    /** The vertices generated and written by the last recording, every segment summed (waiting
        for the GPU); false without buffer array or while recording. */
    bool getVertexCounts (GLFunctions& functions, std::int64_t& generated, std::int64_t& written);
    /** Deletes the queries and the object and forgets the buffer array; false when there is no
        buffer array. */
    bool release (GLFunctions& functions);

    /** The buffer array the record is bound to, or null. */
    qel::BufferArray* getBufferArray() { return bufferArray.get(); }
    /** Whether the record was bound to a buffer array other than array, or array changed since,
        or the pointer designating it (of change count pointerVersion) moved since. */
    bool needsRebind (const qel::BufferArray* array, std::uint64_t pointerVersion);
    /** The transform feedback object; 0 without. */
    GLuint getGLName() const noexcept { return glName; }
    /** Whether recording is under way. */
    bool isRecording() const noexcept { return recording; }
    /** The number of query pairs. */
    size_t getNumQueryPairs() const noexcept { return generatedQueries.size(); }

private:
    bool bindBuffers (GLFunctions& functions);
    void ensureQueryPairs (GLFunctions& functions, size_t count);
    void setBufferArray (qel::BufferArray* array, std::uint64_t pointerVersion);

    GLGraphicsContext& context;
    qel::WeakPointer<qel::BufferArray> bufferArray;
    GLuint glName = 0;
    std::vector<GLuint> generatedQueries, writtenQueries;
    int segmentIndex = 0;
    bool rasterizationWasEnabled = true;
    bool singleBuffer = false;
    bool recording = false;
    bool hasResults = false;
    bool bound = false;
    std::uint64_t boundPointerVersion = 0, boundArrayVersion = 0;
    PrimitiveType::Value primitiveType = PrimitiveType::points;
};

} // namespace graphics
