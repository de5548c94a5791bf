// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLMultiContextBufferArrayManager.h"

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextBufferArray.h"

namespace graphics
{
// Keeps one GLMultiContextBufferArray per framework buffer array, keyed by the array's address,
// and drops it when that array is deleted or the manager goes away.
GLMultiContextBufferArrayManager::~GLMultiContextBufferArrayManager()
{
    stop();
    releaseAll();
}

std::shared_ptr<GLMultiContextBufferArray> GLMultiContextBufferArrayManager::find (const qel::BufferArray& array)
{
    // An address can be reused, so an entry left by a deleted array could be mistaken for that of
    // a new one; pending deletions are settled before the lookup.
    settlePendingDeletionOf (&array);
    auto entry = arrays.find (&array);
    return entry != arrays.end() ? entry->second : nullptr;
}

void GLMultiContextBufferArrayManager::insert (qel::BufferArray& array, std::shared_ptr<GLMultiContextBufferArray> bufferArray)
{
    settlePendingDeletionOf (&array);
    arrays[&array] = std::move (bufferArray);
    watch (array);
}

void GLMultiContextBufferArrayManager::onObjectDeleted (qel::Object* object)
{
    if (auto entry = arrays.find (object); entry != arrays.end())
    {
        // Moved out so that the map no longer has the entry when the last reference may run
        // destructors, at the end of this block.
        auto dropped = std::move (entry->second);
        arrays.erase (entry);
    }
}

void GLMultiContextBufferArrayManager::releaseAll()
{
    auto dropped = std::move (arrays);
    // A moved-from map has unspecified contents, so it is emptied explicitly before the buffer
    // arrays are released.
    arrays.clear();
    dropped.clear();
}

} // namespace graphics
