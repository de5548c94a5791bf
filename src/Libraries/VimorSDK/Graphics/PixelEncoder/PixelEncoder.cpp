// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/PixelEncoder/PixelEncoder.h"

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/EncoderFragmentShader.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

#include <glm/glm.hpp>

namespace vimor
{
namespace
{
// Draws a texture through one encoder shader into targets laid out for a pixel format, then reads
// the targets back into download buffers. The constructor settles everything that depends on
// format and size: render targets, buffers, shader class and most shader variables. That leaves
// encode() to set only the gamma values and the input texture. Planar formats with subsampling use
// a second renderer, whose half-size targets are filled by blits from the main one.
constexpr const char* encoderName = "Pixel Encoder";
// The encoders read flag "P" as separate planes and flag "S" as byte-swapped components.
constexpr int planarFlag = graphics::PixelFormat::packedWithThreeComponents;
constexpr int swapBytesFlag = graphics::PixelFormat::encoderSpecific;

void setPixelSize (qel::PixelSize& size, int width, int height)
{
    // PixelSize has no setter: its two declared variables are set in place.
    if (auto* w = dynamic_cast<qel::Integer*> (size.getVariableByName ("width")))
        w->setValue (width, true);
    if (auto* h = dynamic_cast<qel::Integer*> (size.getVariableByName ("height")))
        h->setValue (height, true);
}
} // namespace

// Without a context no download buffers are made, and encode() then returns an empty list. A
// planar format of two components gets targets but no shader, which also makes encode() return
// early.
PixelEncoder::PixelEncoder (qel::Object* element, graphics::GraphicsContext* context, const graphics::PixelFormat& format, int width, int height,
                            const graphics::GammaValue& encoderGamma)
    : graphicsContext (context), pixelFormat (format), gamma (encoderGamma.getValue())
{
    swapBytes = format.hasFlag (swapBytesFlag);
    mainRenderer.setResolution (width, height);
    mainRenderer.initialize (context, element, encoderName, false);

    const auto subSampling = format.getSubSampling();
    const bool sub = subSampling == graphics::PixelSubSampling::yuv420 || subSampling == graphics::PixelSubSampling::yuyv422 || subSampling == graphics::PixelSubSampling::uyvy422;
    const bool vsub = subSampling == graphics::PixelSubSampling::yuv420;
    const int components = (int) format.getNumPixelComponents();

    if (format.hasFlag (planarFlag) && components > 1)
    {
        graphics::PixelFormat planeFormat (format);
        planeFormat.colorSpace.setValue (graphics::PixelColorSpace::grayScale);
        // The copy describes one plane alone: a single grey component, no longer marked as planar.
        planeFormat.setFlags (planarFlag, false);
        const int numPlanes = std::min (components, 4);
        for (int i = 0; i < numPlanes; ++i)
        {
            // Plane 0 always keeps the full size. At 1920 × 1080 with yuv420, planes 1 and 2 get
            // buffers of 960 × 540; with the two 4:2:2 layouts f is 2 and m is 1, giving 960 ×
            // 1080.
            const bool subsampled = i > 0 && sub;
            // The full-size target of a subsampled plane serves as the source of a blit, while
            // plane 0 and planes without subsampling are textures that download() reads directly.
            mainRenderer.getParameters().addRenderTargetForPixelFormat (subsampled ? graphics::RenderTargetType::buffer : graphics::RenderTargetType::pixel2dBuffer,
                                                                        planeFormat, graphics::CubeFace::positiveX);
            const int f = subsampled ? 2 : 1;
            const int m = i > 0 && vsub ? 2 : 1;
            if (context != nullptr)
                downloadBuffers[(size_t) i] = context->createColor2dBuffer (planeFormat, width / f, height / m,
                                                                            (int) ((std::uint64_t) width * planeFormat.getPixelSize()) / f, false,
                                                                            graphics::BufferUsage::dynamicRead);
        }
        if (sub)
        {
            // This renderer is initialised for subsampled formats only; encode() tests its
            // getRenderer() to choose between the two ways of reading back.
            chromaRenderer.setResolution (width / 2, vsub ? height / 2 : height);
            // Every subsampled plane is halved, the alpha plane of four-component formats included.
            for (int i = 1; i < numPlanes; ++i)
                chromaRenderer.getParameters().addRenderTargetForPixelFormat (graphics::RenderTargetType::pixel2dBuffer, planeFormat, graphics::CubeFace::positiveX);
            chromaRenderer.initialize (context, element, encoderName, false);
        }
        if (components == 3)
            shader = std::make_unique<TextureToPlanar3dFragmentShader>();
        else if (components == 4)
            shader = std::make_unique<TextureToPlanar4dFragmentShader>();
    }
    else
    {
        mainRenderer.getParameters().addRenderTargetForPixelFormat (graphics::RenderTargetType::pixel2dBuffer, format, graphics::CubeFace::positiveX);
        if (context != nullptr)
            downloadBuffers[0] = context->createColor2dBuffer (format, width, height, (int) ((std::uint64_t) width * format.getPixelSize()), false,
                                                               graphics::BufferUsage::dynamicRead);
        if (format.getColorSpace() == graphics::PixelColorSpace::yCoCg)
            shader = std::make_unique<TextureToMuxedYCoCgFragmentShader>();
        else if (subSampling == graphics::PixelSubSampling::uyvy422)
            shader = std::make_unique<TextureToMuxedUYVY422FragmentShader>();
        else
            shader = std::make_unique<TextureToMuxedFragmentShader>();
        // Compressed output cannot be rendered to directly here: download() first copies the frame
        // buffer into this texture and reads the compressed data from it.
        if (format.isCompressed() && context != nullptr)
            compressionTexture = context->createOwnedPixel2dBuffer ("Pixel encoder", format, width, height, false);
    }

    if (shader != nullptr)
    {
        shader->verticalFlip.setValue (! format.hasFlag (graphics::PixelFormat::bottomToTop), false);
        shader->premultiplyAlpha.setValue (format.hasFlag (graphics::PixelFormat::premultipliedAlpha), false);
        // A format without alpha cannot carry transparency, so the picture is composed onto black
        // before it is lost.
        shader->blackOpaqueBackGround.setValue (! format.hasAlpha(), false);
        // The shader goes from RGB to the format's components, hence the inverse of the format's
        // own matrix.
        shader->colorSpace.setMatrix (glm::inverse (format.getColorConversionMatrix()));
        shader->alphaScaleFactor.setValue (1.0 / format.getAlphaScale(), false);
        setPixelSize (shader->outputResolution, width, height);
    }
}

// Frees the renderers before the textures and buffers. Left to the members' own destruction, the
// order would be the reverse of their declaration, with the renderers last.
PixelEncoder::~PixelEncoder()
{
    mainRenderer.release();
    chromaRenderer.release();
    compressionTexture.reset();
    for (auto& buffer : downloadBuffers)
        buffer.reset();
    shader.reset();
}

// Reads one attachment into target and returns false when there is no texture to read from. The
// caller then leaves that plane out of its result.
bool PixelEncoder::download (graphics::FrameBuffer& source, int attachment, graphics::Color2dBuffer& target)
{
    if (target.getPixelFormat().isCompressed())
    {
        if (compressionTexture == nullptr)
            return false;
        source.copyToPixel2dBuffer (attachment, *compressionTexture, 0);
        return compressionTexture->download (target, 0);
    }
    auto* texture = source.getRenderTargetPixel2dBuffer (attachment);
    return texture != nullptr && texture->download (target, 0);
}

// Runs in a fixed order: draw at full size, halve the chroma planes, then read back. Planes that
// fail to download are skipped, so positions in the result match plane numbers only when all
// succeed.
std::vector<graphics::Color2dBuffer*> PixelEncoder::encode (Texture* texture, const graphics::GammaValue& inputGamma)
{
    std::vector<graphics::Color2dBuffer*> result;
    if (shader == nullptr || graphicsContext == nullptr)
        return result;
    graphicsContext->disableBlending();
    // For an input gamma of 1.0 and an encoder gamma of 2.2 the factor is about 0.4545. Equal
    // gammas would give 1, and ignoreGamma then spares the shader the step.
    shader->gammaCorrectionFactor.setValue (inputGamma.getValue() / gamma.getValue(), false);
    shader->ignoreGamma.setValue (inputGamma.getValue() == gamma.getValue(), false);

    mainRenderer.setGamma (inputGamma);
    if (! mainRenderer.prepareFrameBuffer())
        return result;
    mainRenderer.beginRender ({ 0.0f, 0.0f, 0.0f, 0.0f }, false);
    shader->inputTexture.set (texture, false);
    mainRenderer.getRenderer()->renderFragmentShaderPass (shader.get());
    mainRenderer.finishRender (-1);
    // The input is attached for the duration of the pass only, so the shader does not refer to the
    // caller's texture between calls.
    shader->inputTexture.set (nullptr, false);

    auto* frameBuffer = mainRenderer.getFrameBuffer();
    if (frameBuffer == nullptr)
        return result;

    // Byte swapping is state of the shared context. It is saved here, after the last early return,
    // and put back once all the planes are read.
    const bool savedSwapBytes = graphicsContext->getPixelStoreSwapBytes (true);
    graphicsContext->setPixelStoreSwapBytes (true, swapBytes);
    if (chromaRenderer.getRenderer() != nullptr && chromaRenderer.prepareFrameBuffer())
    {
        chromaRenderer.finishRender (-1);
        auto* chroma = chromaRenderer.getFrameBuffer();
        const int numChroma = chroma->getNumRenderTargets();
        // Attachment 0 of the main buffer is the full-size plane, so chroma target i takes its
        // pixels from attachment i + 1. The same shift picks the download buffer below.
        for (int i = 0; i < numChroma; ++i)
            frameBuffer->blitColor (i + 1, *chroma, i, true);
        if (downloadBuffers[0] != nullptr && download (*frameBuffer, 0, *downloadBuffers[0]))
            result.push_back (downloadBuffers[0].get());
        for (int i = 0; i < numChroma; ++i)
            if (auto& buffer = downloadBuffers[(size_t) i + 1]; buffer != nullptr && download (*chroma, i, *buffer))
                result.push_back (buffer.get());
    }
    else
    {
        // Bounded by the four download buffers, whatever number of targets the frame buffer has.
        const int numTargets = std::min (frameBuffer->getNumRenderTargets(), (int) downloadBuffers.size());
        for (int i = 0; i < numTargets; ++i)
            if (auto& buffer = downloadBuffers[(size_t) i]; buffer != nullptr && download (*frameBuffer, i, *buffer))
                result.push_back (buffer.get());
    }
    graphicsContext->setPixelStoreSwapBytes (true, savedSwapBytes);
    return result;
}

} // namespace vimor
