// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/OpenGL/DeletedCallbackPostponer.h"

#include <map>
#include <memory>

namespace graphics
{
class GLFunctions;
class GLGraphicsContext;
class GLTransformFeedback;
class TransformFeedback;

/**
    The transform-feedback record of each TransformFeedback: made on first use, bound again when
    the buffer array it designates changed, dropped when it is deleted (on another thread: at the
    next frame). Used on the context's thread.
*/
class TransformFeedbackManager : public DeletedCallbackPostponer
{
public:
    /** An empty manager of the context. */
    explicit TransformFeedbackManager (GLGraphicsContext& context);
    /** Stops, then deletes every record. */
    ~TransformFeedbackManager() override;

    /** The record, bound again to the designated buffer array when that (or the pointer
        designating it) changed since; null when it cannot be made. */
    GLTransformFeedback* getUpToDate (GLFunctions& functions, TransformFeedback& transformFeedback);
    /** The record, or null. */
    GLTransformFeedback* find (const TransformFeedback& transformFeedback);
    /** The record, made for the designated buffer array when missing; null when the buffers
        cannot be bound (nothing is kept then). */
    GLTransformFeedback* getOrCreate (GLFunctions& functions, TransformFeedback& transformFeedback);
    /** Releases and deletes the record. */
    void onObjectDeleted (qel::Object* object) override;
    /** Deletes every record. */
    void releaseAll();

    /** The number of records. */
    size_t size() const noexcept { return records.size(); }

private:
    GLGraphicsContext& context;
    std::map<const qel::Object*, std::unique_ptr<GLTransformFeedback>> records;
};

} // namespace graphics
