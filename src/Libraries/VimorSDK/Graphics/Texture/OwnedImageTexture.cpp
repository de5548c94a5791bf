// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/OwnedImageTexture.h"

#include "Libraries/Graphics/Buffer/JuceImageColor2dBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"

namespace vimor
{
// Keeps an image and the GPU texture made from it alive while the inherited sampler refers to
// them. setImage builds that chain, and releaseImage, which the destructor also runs, takes it
// down in reverse.
OwnedImageTexture::OwnedImageTexture() : Sampler2dTexture (Sampler2dTexture::staticMetaClass)
{
}

OwnedImageTexture::~OwnedImageTexture()
{
    releaseImage();
}

void OwnedImageTexture::setImage (graphics::GraphicsContext& context, const juce::Image& newImage)
{
    jassert (image == nullptr); // release the previous image first
    image.reset (newImage.isValid() ? graphics::JuceImageColor2dBuffer::create (newImage) : nullptr);
    std::vector<graphics::Color2dBuffer*> buffers;
    if (image != nullptr)
        buffers.push_back (image.get());
    texture = context.createColorPixel2dBuffer (buffers, true);
    setPixelBuffer (texture.get());
}

void OwnedImageTexture::releaseImage()
{
    // The sampler lets go before the texture is reset. A null buffer leaves resolution at its last
    // value, while getImageSize falls back to (0, 0).
    setPixelBuffer (nullptr);
    texture.reset();
    image.reset();
}

glm::ivec2 OwnedImageTexture::getImageSize() const
{
    return image != nullptr ? glm::ivec2 (image->getWidth(), image->getHeight()) : glm::ivec2 (0);
}

} // namespace vimor
