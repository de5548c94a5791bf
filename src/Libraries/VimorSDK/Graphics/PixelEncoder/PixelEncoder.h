// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"

#include <array>
#include <memory>
#include <vector>

namespace graphics
{
class Color2dBuffer;
class Pixel2dBuffer;
} // namespace graphics

namespace vimor
{
class EncoderFragmentShader;
class Texture;

/**
    Turns a node of the texture graph into CPU-readable planes of a pixel format: one encoder
    shader drawn over a frame buffer of the output resolution, subsampled chroma planes halved by
    a filtered blit, every plane read back into GPU-side download buffers (the CPU sees them when
    it locks a buffer, normally one frame later). Lives on the thread of its graphics context.

    @code
    vimor::PixelEncoder encoder (element, context, format, 1920, 1080, graphics::GammaValue (2.2));
    for (auto* plane : encoder.encode (texture, renderingGamma))
        ...
    @endcode
*/
class PixelEncoder
{
public:
    /** Sets up the frame buffers, download buffers and shader for format at width × height. The
        element is the object the frame buffers are made for. */
    PixelEncoder (qel::Object* element, graphics::GraphicsContext* context, const graphics::PixelFormat& format, int width, int height,
                  const graphics::GammaValue& gamma);
    /** Gives both frame buffers back to the context. */
    ~PixelEncoder();
    PixelEncoder (const PixelEncoder&) = delete;
    PixelEncoder& operator= (const PixelEncoder&) = delete;

    /** Encodes texture, produced at inputGamma; the filled download buffers in plane order, or
        an empty list without shader or frame buffer. The buffers belong to the encoder. */
    std::vector<graphics::Color2dBuffer*> encode (Texture* texture, const graphics::GammaValue& inputGamma);

    /** The output format. */
    const graphics::PixelFormat& getPixelFormat() const noexcept { return pixelFormat; }
    /** The encoder gamma. */
    const graphics::GammaValue& getGamma() const noexcept { return gamma; }
    /** The output resolution (width, height). */
    std::pair<int, int> getResolution() const { return mainRenderer.getResolution(); }
    /** The encoder shader, or null for a planar format of neither three nor four components. */
    EncoderFragmentShader* getShader() const noexcept { return shader.get(); }
    /** The download buffers, one per plane (null beyond the planes). */
    const std::array<std::unique_ptr<graphics::Color2dBuffer>, 4>& getDownloadBuffers() const noexcept { return downloadBuffers; }
    /** The renderer of the subsampled chroma planes. */
    const FrameBufferRenderer& getChromaRenderer() const noexcept { return chromaRenderer; }

private:
    bool download (graphics::FrameBuffer& source, int attachment, graphics::Color2dBuffer& target);

    graphics::GraphicsContext* graphicsContext;
    FrameBufferRenderer mainRenderer;
    FrameBufferRenderer chromaRenderer;
    graphics::PixelFormat pixelFormat;
    graphics::GammaValue gamma;
    std::unique_ptr<EncoderFragmentShader> shader;
    std::array<std::unique_ptr<graphics::Color2dBuffer>, 4> downloadBuffers;
    std::unique_ptr<graphics::Pixel2dBuffer> compressionTexture;
    bool swapBytes = false;
};

} // namespace vimor
