// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/ImageLayerGenerator.h"

#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
// Puts a still image on the GPU and serves it to the layer through a single texture node. The
// preload goes through uploadImage, which creates the pixel buffer and hands it to the sampler;
// getExternalTexture then refreshes format, alpha and gamma on that node at each query. The
// sampler's pixel buffer, not gpuImage, tells whether an upload exists. The unload and the
// destructor both go through releaseGpuImage, which finds nothing left to do when called again.
ImageLayerGenerator::ImageLayerGenerator()
{
    texture.setParent (this);
    mipMapping.setParent (this);
}

ImageLayerGenerator::~ImageLayerGenerator()
{
    releaseGpuImage();
}

void ImageLayerGenerator::updateSourceResolution()
{
    if (auto* image = getImage())
        setExternalResolution (image->getWidth(), image->getHeight());
}

void ImageLayerGenerator::setSourceResolutionAndFormat (int width, int height, const graphics::PixelFormat& format)
{
    setExternalResolution (width, height);
    // On another thread only the resolution is taken; getExternalTexture adopts the format later
    // from the pixel buffer.
    if (isRenderingServiceThread())
        applyPixelFormat (format);
}

bool ImageLayerGenerator::isHeldWithoutGamma() const
{
    static const juce::String ignoreGammaName ("ignoreGamma");
    // Held through an owned pointer, the pointer is the declared property.
    const qel::Object* held = this;
    if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (getParent()))
        held = pointer;
    const auto* signature = held->getVariableSignatureInParent();
    // Without a signature the answer is false, so the gamma applies.
    return signature != nullptr && signature->getBoolean (ignoreGammaName, false);
}

bool ImageLayerGenerator::hasGpuImage() const
{
    return const_cast<qel::ObjectWeakPointer&> (texture.sampler.pixelBuffer).get() != nullptr;
}

void ImageLayerGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // Before the upload there is no buffer to tell; uploadImage reads the flag when it creates
    // one.
    if (child == &mipMapping)
        if (auto* buffer = dynamic_cast<graphics::Pixel2dBuffer*> (texture.sampler.pixelBuffer.get()))
            buffer->setMipmaps (mipMapping.getValue());
    ExternalImageLayerGenerator::childChanged (child, origin);
}

std::int64_t ImageLayerGenerator::computeContentVersion()
{
    const auto base = ExternalImageLayerGenerator::computeContentVersion();
    // Both another image object and an edit of the same one move the sum; without image a base of
    // 10 gives 1674.
    if (auto* image = getImage())
        return base + (std::int64_t) reinterpret_cast<std::uintptr_t> (image) + (std::int64_t) image->getNumChanges();
    return base + 1664;
}

bool ImageLayerGenerator::preload()
{
    if (! ExternalImageLayerGenerator::preload())
        return false;
    uploadImage();
    return true;
}

void ImageLayerGenerator::unload()
{
    releaseGpuImage();
    ExternalImageLayerGenerator::unload();
}

void ImageLayerGenerator::uploadImage()
{
    auto* image = getImage();
    if (image == nullptr)
        return;
    // Comes before the check for an existing buffer, so the resolution follows the image's size
    // even when nothing is uploaded.
    updateSourceResolution();
    if (hasGpuImage())
        return;
    auto* context = getGraphicsContext();
    if (context == nullptr)
        return;
    gpuImage = context->createColorPixel2dBuffer ({ image }, mipMapping.getValue());
    texture.setPixelBuffer (gpuImage.get());
}

void ImageLayerGenerator::releaseGpuImage()
{
    if (gpuImage != nullptr)
    {
        // The context gets the buffer back before the reset drops this reference; without a
        // context the reference is simply dropped.
        if (auto* context = getGraphicsContext())
            context->releasePixel2dBuffer (*gpuImage);
        gpuImage.reset();
    }
    if (hasGpuImage())
        texture.sampler.setPixelBuffer (nullptr);
}

Texture* ImageLayerGenerator::getExternalTexture()
{
    auto* buffer = texture.sampler.pixelBuffer.get();
    if (buffer == nullptr)
        return nullptr;
    if (auto* pixels = dynamic_cast<graphics::PixelBuffer*> (buffer))
        applyPixelFormat (pixels->getPixelFormat());
    // Without alphaLayer or a chosen interpreter, the node keeps the interpreter it has.
    if (alphaLayer.getValue())
        if (auto* chosen = dynamic_cast<qel::ObjectOwnedPointer*> (interpretAlpha.getValue()); chosen != nullptr && chosen->get() != nullptr)
            chosen->copyTo (texture.alphaInterpreter);
    if (auto* gamma = gammaValue.get())
        texture.gamma.setValue (gamma->getValue());
    texture.ignoreGamma.setValue (isHeldWithoutGamma());
    return &texture;
}

} // namespace vimor
