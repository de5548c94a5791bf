// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/PixelEncoder/DoubleBufferedPixelEncoder.h"

#include "Libraries/Graphics/Context/GraphicsContext.h"

namespace vimor
{
// Keeps one encode in flight behind the caller: prepare builds encoders from the stored sources,
// and encode fills one while handing out the planes of the call before. The plane pointers wait in
// lastBuffers between calls, so whatever destroys an encoder also clears that list. Planes
// returned by an asynchronous call belong to the encoder the next call uses again, so they have to
// be read before it.
void DoubleBufferedPixelEncoder::setSources (qel::Object* newElement, graphics::GraphicsContext* context)
{
    element.set (newElement, true);
    graphicsContext.set (context, true);
    current = 0;
}

void DoubleBufferedPixelEncoder::reset()
{
    for (auto& encoder : encoders)
        encoder.reset();
    lastBuffers.clear();
}

void DoubleBufferedPixelEncoder::prepare (const graphics::PixelFormat& format, int width, int height, const graphics::GammaValue& gamma)
{
    bool rebuilt = false;
    for (auto& encoder : encoders)
    {
        // The null test comes first, so after reset both encoders are rebuilt.
        if (encoder != nullptr && encoder->getPixelFormat().equals (format) && encoder->getResolution() == std::pair<int, int> (width, height) && encoder->getGamma().getValue() == gamma.getValue())
            continue;
        encoder.reset();
        encoder = std::make_unique<PixelEncoder> (element.get(), dynamic_cast<graphics::GraphicsContext*> (graphicsContext.get()), format, width, height, gamma);
        rebuilt = true;
    }
    // One rebuilt encoder is enough, as the remembered planes may be its own; the next
    // asynchronous encode then returns nothing.
    if (rebuilt)
        lastBuffers.clear();
}

std::vector<graphics::Color2dBuffer*> DoubleBufferedPixelEncoder::encode (Texture* texture, const graphics::GammaValue& inputGamma, bool synchronous)
{
    jassert (encoders[(size_t) current] != nullptr); // prepare first
    // Copied before the new planes overwrite it.
    auto previous = lastBuffers;
    if (auto& encoder = encoders[(size_t) current])
        lastBuffers = encoder->encode (texture, inputGamma);
    else
        lastBuffers.clear();
    current = 1 - current;
    return synchronous ? lastBuffers : previous;
}

} // namespace vimor
