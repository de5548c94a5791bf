// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"

namespace graphics
{
/**
    Where a shader pass writes its vertices: a weak pointer to the buffer array whose buffers
    receive them. Made and owned by the geometries that capture vertices; the graphics context
    keeps one transform-feedback record per object, bound again when the pointer changes.

    @code
    graphics::TransformFeedback feedback;
    feedback.bufferArray.set (&capturedVertices, true);
    @endcode
*/
class TransformFeedback : public qel::Object
{
public:
    /** No buffer array. */
    TransformFeedback() = default;

    /** The buffer array designated now, or null. */
    qel::BufferArray* getBufferArray() { return bufferArray.get(); }

    /** The buffer array that receives the vertices; its own change count moves with each change
        of target. */
    qel::WeakPointer<qel::BufferArray> bufferArray;
};

} // namespace graphics
