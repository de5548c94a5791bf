// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Layer/2d/ExternalImageLayerGenerator.h"

#include <memory>

namespace graphics
{
class Color2dBuffer;
class Pixel2dBuffer;
} // namespace graphics

namespace vimor
{
/**
    A generator that shows a still image: the image (getImage) is uploaded once to the GPU as a 2D
    pixel buffer at preload, and the layer's texture samples it with the image's gamma and alpha.
    The source resolution is the image's size. Abstract: the subclasses say where the image comes
    from (an owned image, a referenced file).

    Threads: upload, release and texture queries run on the rendering service's thread.
*/
class ImageLayerGenerator : public ExternalImageLayerGenerator
{
    QEL_OBJECT (ImageLayerGenerator, ExternalImageLayerGenerator)

public:
    /** No GPU image; mip-mapping on. */
    ImageLayerGenerator();
    /** Hands the GPU image back. */
    ~ImageLayerGenerator() override;

    //==============================================================================
    /** The image to show, or null. */
    virtual graphics::Color2dBuffer* getImage() = 0;
    /** The source resolution from the image's size; nothing without image. */
    virtual void updateSourceResolution();

    //==============================================================================
    /** A change of the mip-mapping flag is passed to the existing pixel buffer; then the base. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The base's version plus the image's identity and change count; plus 1664 without image. */
    std::int64_t computeContentVersion() override;
    /** The generator's preload, then the upload; false when the preload refuses. */
    bool preload() override;
    /** Releases the GPU image, then the base's unload. */
    void unload() override;
    /** The texture node over the uploaded image, with the image's alpha and gamma; null without
        pixel buffer. */
    Texture* getExternalTexture() override;

    //==============================================================================
    /** Uploads the image unless the sampler already has a pixel buffer; a failed creation leaves
        the sampler empty. */
    void uploadImage();
    /** Hands the GPU image back to the graphics context and empties the sampler. */
    void releaseGpuImage();
    /** Sets the source resolution and, on the rendering service's thread, adopts the format. */
    void setSourceResolutionAndFormat (int width, int height, const graphics::PixelFormat& format);
    /** Whether the property holding the generator (or the owned pointer holding it) declares the
        attribute ignoreGamma true, as the map of a normal-map field does. */
    bool isHeldWithoutGamma() const;
    /** Whether the sampler has a pixel buffer. */
    bool hasGpuImage() const;

    /** The texture node returned to the layer. */
    Sampler2dTexture texture;
    /** Whether the uploaded pixel buffer has mip-maps (shown as enableMipMapping). */
    qel::Boolean mipMapping { true };

private:
    std::shared_ptr<graphics::Pixel2dBuffer> gpuImage;
};

} // namespace vimor
