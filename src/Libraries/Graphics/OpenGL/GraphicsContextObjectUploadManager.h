// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/OpenGL/GraphicsContextObjectManager.h"

#include <GL/glew.h>

#include <juce_core/juce_core.h>

#include <list>
#include <memory>

namespace graphics
{
class GLFunctions;
class GraphicsContextObject;

/**
    A texture whose OpenGL storage is made from sources of its own (CPU images, float buffers)
    and which the upload manager accounts for while it holds storage.
*/
class GLUploadableObject
{
public:
    //==============================================================================
    // Uploadable operations, in slot order

    virtual ~GLUploadableObject() = default;
    /** A shared reference to the object's managed part. */
    virtual std::shared_ptr<GraphicsContextObject> getSharedObject() = 0;
    /** (Re)creates the OpenGL storage and fills it; a message goes into error on failure. */
    virtual void upload (GLFunctions& functions, juce::String& error) = 0;
    /** Deletes the OpenGL storage; textureName becomes 0. */
    virtual void releaseTexture() = 0;
    /** Whether the storage matches the sources. */
    virtual bool isUpToDate() = 0;
    /** The video memory of the storage. */
    virtual std::uint64_t getMemorySize() = 0;

    //==============================================================================
    /** The OpenGL texture; not 0 while the object holds storage. */
    GLuint textureName = 0;
};

/**
    The uploaded textures of the context, with their sizes: a texture enters the list when its
    upload gives it storage, and leaves it when released through the manager, when an upload
    fails, or at the first update after every other holder dropped it. Uploads are never freed
    for memory.

    @code
    juce::String error;
    uploadManager.upload (functions, texture, error);   // nothing when up to date
    @endcode
*/
class GraphicsContextObjectUploadManager : public GraphicsContextObjectManager
{
public:
    using GraphicsContextObjectManager::GraphicsContextObjectManager;
    /** Releases every texture. */
    ~GraphicsContextObjectUploadManager() override;

    /** Uploads object unless it holds storage that is up to date; enters it at the front of the
        list when it got storage, removes it when it has none. */
    void upload (GLFunctions& functions, GLUploadableObject& object, juce::String& error);
    /** Measures the object's storage again (after its mipmaps were generated, say). */
    void updateSize (GLUploadableObject& object);
    /** Releases the object's storage and removes its entry. */
    void release (GLUploadableObject& object);
    /** Releases and uploads again an object that holds storage; nothing for one without. */
    void reupload (GLFunctions& functions, GLUploadableObject& object, juce::String& error);

    /** Drops the objects only the manager still holds, releasing their storage. */
    void releaseUnusedObjects() override;
    /** Releases every object's storage and empties the list. */
    void releaseAllObjects() override;
    /** One block per class of object (its friendly name), holding the objects' blocks; does not
        count as a use of them. */
    void describeMemoryUsage (qel::MemoryBlockDescription& parent) override;
    /** 0: uploads are not freed for memory. */
    std::int64_t releaseOldestUnusedObject() override { return 0; }
    /** -1. */
    std::int64_t getOldestUnusedObjectFrame() override { return -1; }
    /** The sum of the entries' sizes. */
    std::int64_t getMemorySize() override { return (std::int64_t) totalSize; }
    /** Drops the objects only the manager still holds. */
    void update (std::int64_t frameNumber) override;

    /** The number of entries. */
    size_t getCount() const noexcept { return count; }
    /** Whether the object has an entry. */
    bool contains (const GLUploadableObject& object) const;

private:
    struct Entry
    {
        GLUploadableObject* object;
        std::shared_ptr<GraphicsContextObject> shared;
        std::uint64_t size;
    };

    std::list<Entry>::iterator find (const GLUploadableObject& object);
    void erase (std::list<Entry>::iterator entry);

    std::list<Entry> entries;
    std::uint64_t totalSize = 0;
    size_t count = 0;
};

} // namespace graphics
