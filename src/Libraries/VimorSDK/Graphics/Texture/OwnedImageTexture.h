// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"

#include <glm/vec2.hpp>

#include <memory>

namespace juce
{
class Image;
}

namespace graphics
{
class GraphicsContext;
class JuceImageColor2dBuffer;
} // namespace graphics

namespace vimor
{
/**
    A Sampler2dTexture that owns the image it shows and the mipmapped GPU texture made from it.
    It has no meta-class of its own: it declares, saves and composes as a Sampler2dTexture.

    @code
    vimor::OwnedImageTexture logo;
    logo.setImage (context, image);
    const auto size = logo.getImageSize();
    @endcode
*/
class OwnedImageTexture : public Sampler2dTexture
{
    QEL_OBJECT (OwnedImageTexture, Sampler2dTexture)

public:
    /** No image. */
    OwnedImageTexture();
    /** Releases the image and its texture. */
    ~OwnedImageTexture() override;

    /** Wraps image (a null image gives no buffer) and makes the mipmapped texture from it with
        context, then reads it (setPixelBuffer). Called on a node that holds no image. */
    void setImage (graphics::GraphicsContext& context, const juce::Image& image);
    /** Empties the sampler and releases the texture and the image. */
    void releaseImage();
    /** The image's width and height; (0, 0) without image. */
    glm::ivec2 getImageSize() const;

private:
    std::unique_ptr<graphics::JuceImageColor2dBuffer> image;
    std::shared_ptr<graphics::Pixel2dBuffer> texture;
};

} // namespace vimor
