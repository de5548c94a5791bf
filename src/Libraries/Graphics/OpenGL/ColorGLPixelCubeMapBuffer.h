// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixelCubeMapBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsContextObject.h"
#include "Libraries/Graphics/OpenGL/GraphicsContextObjectUploadManager.h"

#include <array>

namespace graphics
{
/**
    A cube map whose six faces (in cube-face order) are CPU images, held weakly and uploaded by
    the context's upload manager at first use. Once uploaded it is not uploaded again until it
    is released: later changes of the images do not reach the GPU before that.

    @code
    auto cubeMap = std::make_shared<graphics::ColorGLPixelCubeMapBuffer> (context, faces, true);
    GLuint name = cubeMap->getTextureIdFor (functions);
    @endcode

    Always held by a shared pointer. Its faces and upload must not be used from two threads at once.
*/
class ColorGLPixelCubeMapBuffer : public GLPixelCubeMapBuffer, public GLUploadableObject, public GraphicsContextObject
{
public:
    /** A cube map of the six faces; its size is the width of the first face that has one, its
        format the first face's. Nothing uploaded yet. */
    ColorGLPixelCubeMapBuffer (GLGraphicsContext& context, const std::array<Color2dBuffer*, 6>& faces, bool mipmaps);
    /** The upload manager has released the storage by then. */
    ~ColorGLPixelCubeMapBuffer() override;

    /** The cube map's name after the upload manager gave it one (0 when it has none). */
    GLuint getTextureIdFor (GLFunctions& functions) override;
    /** Switches mipmaps: on generates every level from level 0, off samples level 0 only; the faces
        are not sent again either way. */
    void setMipmaps (bool mipmaps) override;
    bool isMipmapGenerationEnabled() const override { return false; }

    std::shared_ptr<GraphicsContextObject> getSharedObject() override { return GraphicsContextObject::getSharedObject(); }
    /** Specifies the six faces and fills them; the error texts are "Texture size is not set" (a
        face is missing), "Texture size is not square", "Texture size is too big", "Memory is
        full" (the upload goes on) and "CubeMap allocation failure". */
    void upload (GLFunctions& functions, juce::String& error) override;
    /** Unbinds and deletes the cube map. */
    void releaseTexture() override;
    /** True: the cube map follows no version. */
    bool isUpToDate() override { return true; }
    /** The sum over the faces of their own sizes. */
    std::uint64_t getMemorySize() override;
    /** Forgets the faces and releases the storage. */
    void releaseGraphicsResources() override;
    void describeMemoryUsage (qel::MemoryBlockDescription& block) override { GLPixelCubeMapBuffer::describeMemoryUsage (block); }

    using GLPixelCubeMapBuffer::getTextureId;
    unsigned int getTextureId() const override { return textureName; }

private:
    std::array<qel::WeakPointer<Color2dBuffer>, 6> faces;
};

} // namespace graphics
