// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsContextObject.h"
#include "Libraries/Graphics/OpenGL/GraphicsContextObjectUploadManager.h"
#include "Libraries/Graphics/OpenGL/UploadedTextureSources.h"

#include <memory>
#include <mutex>
#include <vector>

namespace graphics
{
/**
    A 2D texture whose level i mirrors the CPU image source i: it holds the sources weakly,
    follows their change counts and is uploaded by the context's upload manager when first used
    after a change (in place when size, format and level count stayed the same). Levels past the
    last source are generated when mipmaps are on.

    @code
    auto texture = std::make_shared<graphics::ColorGLPixel2dBuffer> (context, std::vector<graphics::Color2dBuffer*> { &image }, true);
    GLuint name = texture->getTextureIdFor (functions);   // uploads now
    image.changed();
    texture->setSources ({ &image });                      // out of date: uploaded at the next use
    @endcode

    Always held by a shared pointer (the upload manager keeps one while it has storage).
    setSources and the upload take the texture's own lock; OpenGL calls run on the thread of the
    native context passed in.
*/
class ColorGLPixel2dBuffer : public GLPixel2dBuffer, public GLUploadableObject, public GraphicsContextObject
{
public:
    /** A texture of the sources (level 0 first), with mipmaps or not; nothing uploaded yet. */
    ColorGLPixel2dBuffer (GLGraphicsContext& context, const std::vector<Color2dBuffer*>& sources, bool mipmaps);
    /** Forgets the sources; the upload manager has released the storage by then. */
    ~ColorGLPixel2dBuffer() override;

    /** Aims the levels at new sources and takes size, format and (when it has none) name from
        the first; without sources the size becomes 0 and the change count moves. */
    void setSources (const std::vector<Color2dBuffer*>& sources);
    /** The sum of the sources' change counts (51 for a source gone) and the pointers' own. */
    std::int64_t computeVersion();

    //==============================================================================
    /** The texture's name after the upload manager brought it up to date (0 when it has none). */
    GLuint getTextureIdFor (GLFunctions& functions) override;
    /** getTextureIdFor, then binds back the texture that was bound to the target on the active
        unit before, unless that was none: an upload does not replace another sampler's texture. */
    GLuint getTextureId (GLFunctions& functions) override;
    /** Switches mipmaps: on generates the missing levels, off empties the generated levels in place
        (level 0 is not uploaded again). */
    void setMipmaps (bool mipmaps) override;

    //==============================================================================
    std::shared_ptr<GraphicsContextObject> getSharedObject() override { return GraphicsContextObject::getSharedObject(); }
    /** Uploads every source as its level; see the error texts "Texture size is too big",
        "Memory is full" (the upload goes on) and "Texture allocation failure". */
    void upload (GLFunctions& functions, juce::String& error) override;
    /** Unbinds and deletes the texture. */
    void releaseTexture() override;
    bool isUpToDate() override { return upToDate; }
    /** The texture's bytes for its size, format and mipmaps. */
    std::uint64_t getMemorySize() override;
    /** Drops the sources (the storage goes at the next upload). */
    void releaseGraphicsResources() override;
    void describeMemoryUsage (qel::MemoryBlockDescription& block) override { GLPixel2dBuffer::describeMemoryUsage (block); }

    using GLPixel2dBuffer::getTextureId;
    unsigned int getTextureId() const override { return textureName; }

    /** The source of level, or null when gone. */
    Color2dBuffer* getSource (size_t level);

private:
    bool generateMissingLevels (GLFunctions& functions);

    std::recursive_mutex lock;
    UploadedTextureSources<Color2dBuffer> sources;
    std::int64_t uploadedVersion = -1;
    bool upToDate = false;
    bool sameShape = false;
};

} // namespace graphics
