// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GraphicsContextObjectUploadManager.h"

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/OpenGL/GraphicsContextObject.h"

namespace graphics
{
// Keeps a list of the textures that hold storage, each with a shared reference and the size last
// measured, and a running total of those sizes. upload adds entries; release, a failed upload and
// the per-frame update remove them through erase, which keeps total and count in step with the
// list. An entry whose reference is the only one left marks a texture nobody else uses.
GraphicsContextObjectUploadManager::~GraphicsContextObjectUploadManager()
{
    releaseAllObjects();
}

std::list<GraphicsContextObjectUploadManager::Entry>::iterator GraphicsContextObjectUploadManager::find (const GLUploadableObject& object)
{
    return std::find_if (entries.begin(), entries.end(), [&object] (const Entry& entry) { return entry.object == &object; });
}

bool GraphicsContextObjectUploadManager::contains (const GLUploadableObject& object) const
{
    return std::any_of (entries.begin(), entries.end(), [&object] (const Entry& entry) { return entry.object == &object; });
}

void GraphicsContextObjectUploadManager::erase (std::list<Entry>::iterator entry)
{
    totalSize -= entry->size;
    --count;
    // The entry goes before its reference: dropping it may delete the object.
    auto shared = std::move (entry->shared);
    entries.erase (entry);
}

void GraphicsContextObjectUploadManager::upload (GLFunctions& functions, GLUploadableObject& object, juce::String& error)
{
    // Both conditions are needed: an object without storage is uploaded even if it reports itself
    // up to date.
    if (object.textureName != 0 && object.isUpToDate())
        return;
    object.upload (functions, error);
    auto entry = find (object);
    // The texture name, not the error text, decides whether the upload succeeded.
    if (object.textureName != 0)
    {
        if (entry == entries.end())
        {
            const auto size = object.getMemorySize();
            entries.push_front ({ &object, object.getSharedObject(), size });
            totalSize += size;
            ++count;
        }
    }
    else if (entry != entries.end())
    {
        erase (entry);
    }
}

void GraphicsContextObjectUploadManager::updateSize (GLUploadableObject& object)
{
    if (object.textureName == 0)
        return;
    if (auto entry = find (object); entry != entries.end())
    {
        // The old size leaves the total before it is overwritten: with a total of 500, an entry
        // growing from 100 to 133 gives 533.
        totalSize -= entry->size;
        entry->size = object.getMemorySize();
        totalSize += entry->size;
    }
}

void GraphicsContextObjectUploadManager::release (GLUploadableObject& object)
{
    // The storage goes first, because erasing the entry may drop the last reference to the object.
    object.releaseTexture();
    if (auto entry = find (object); entry != entries.end())
        erase (entry);
}

void GraphicsContextObjectUploadManager::reupload (GLFunctions& functions, GLUploadableObject& object, juce::String& error)
{
    if (object.textureName == 0)
        return;
    // This drops the manager's reference, so the caller must hold one of its own for the object to
    // last until the upload.
    release (object);
    upload (functions, object, error);
}

void GraphicsContextObjectUploadManager::releaseUnusedObjects()
{
    for (auto entry = entries.begin(); entry != entries.end();)
    {
        // A count of 1 is the entry's own reference, so no other holder is left.
        if (entry->shared.use_count() == 1)
        {
            if (entry->object->textureName != 0)
                entry->object->releaseTexture();
            // Taken before erase, which invalidates this iterator but leaves those to other list
            // elements valid.
            auto next = std::next (entry);
            erase (entry);
            entry = next;
        }
        else
        {
            ++entry;
        }
    }
}

void GraphicsContextObjectUploadManager::update (std::int64_t)
{
    releaseUnusedObjects();
}

void GraphicsContextObjectUploadManager::releaseAllObjects()
{
    for (auto& entry : entries)
        if (entry.object->textureName != 0)
            entry.object->releaseTexture();
    // Moved out first: dropping the references may delete objects that reach back here.
    auto dropped = std::move (entries);
    // A moved-from list has no guaranteed content, so it is cleared explicitly. List, total and
    // count are all empty before the first object can be deleted.
    entries.clear();
    totalSize = 0;
    count = 0;
    dropped.clear();
}

void GraphicsContextObjectUploadManager::describeMemoryUsage (qel::MemoryBlockDescription& parent)
{
    // The earlier value is restored at the end, so a caller that had already suspended tracking
    // keeps it suspended.
    const bool wasSuspended = usageTrackingSuspended;
    usageTrackingSuspended = true;
    for (auto& entry : entries)
    {
        auto* object = dynamic_cast<qel::Object*> (entry.object);
        auto* classBlock = parent.findOrAddSubBlock (object != nullptr ? object->getClassFriendlyName() : juce::String());
        auto* block = new qel::MemoryBlockDescription ({}, 0);
        entry.shared->describeMemoryUsage (*block);
        classBlock->addSubBlock (block);
    }
    // Class blocks take their sizes from their sub-blocks, so this waits until every object has
    // been added.
    for (int i = 0; i < parent.subBlocks.size(); ++i)
        parent.subBlocks[i]->updateSizeFromSubBlocks();
    usageTrackingSuspended = wasSuspended;
}

} // namespace graphics
