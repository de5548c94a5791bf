// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/TransformFeedbackManager.h"

#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLTransformFeedback.h"

namespace graphics
{
// Maps each transform feedback, by address, to its OpenGL record. find settles a postponed
// deletion first, so a new object at a reused address does not get the old record; getOrCreate and
// getUpToDate both go through it.
TransformFeedbackManager::TransformFeedbackManager (GLGraphicsContext& c) : context (c) {}

TransformFeedbackManager::~TransformFeedbackManager()
{
    // Must precede releaseAll and the end of this class, since the deletion callback works on
    // records.
    stop();
    releaseAll();
}

GLTransformFeedback* TransformFeedbackManager::find (const TransformFeedback& transformFeedback)
{
    settlePendingDeletionOf (&transformFeedback);
    auto entry = records.find (&transformFeedback);
    return entry != records.end() ? entry->second.get() : nullptr;
}

GLTransformFeedback* TransformFeedbackManager::getOrCreate (GLFunctions& functions, TransformFeedback& transformFeedback)
{
    if (auto* record = find (transformFeedback))
        return record;
    auto record = std::make_unique<GLTransformFeedback> (context);
    // On failure nothing is stored or watched, so the next call tries again from the start.
    if (! record->initialize (functions, transformFeedback.getBufferArray(), transformFeedback.bufferArray.getNumChanges()))
        return nullptr;
    // Taken before the move below, which leaves the local pointer null.
    auto* result = record.get();
    records[&transformFeedback] = std::move (record);
    watch (transformFeedback);
    return result;
}

GLTransformFeedback* TransformFeedbackManager::getUpToDate (GLFunctions& functions, TransformFeedback& transformFeedback)
{
    const bool existed = find (transformFeedback) != nullptr;
    auto* record = getOrCreate (functions, transformFeedback);
    // A record made by this call was initialised with the current array and change count, so only
    // an earlier one can need rebinding.
    if (existed && record != nullptr)
    {
        auto* array = transformFeedback.getBufferArray();
        const auto pointerVersion = transformFeedback.bufferArray.getNumChanges();
        if (record->needsRebind (array, pointerVersion))
            record->rebind (functions, array, pointerVersion);
    }
    return record;
}

void TransformFeedbackManager::onObjectDeleted (qel::Object* object)
{
    auto entry = records.find (object);
    if (entry == records.end())
        return;
    auto record = std::move (entry->second);
    records.erase (entry);
    // The record has already left the map. Without current functions the explicit release is
    // skipped and the record is just destroyed.
    if (auto* functions = context.findFunctions())
        record->release (*functions);
}

void TransformFeedbackManager::releaseAll()
{
    auto dropped = std::move (records);
    // The map is emptied before the records are destroyed, so a lookup during their destruction
    // finds none.
    records.clear();
    dropped.clear();
}

} // namespace graphics
