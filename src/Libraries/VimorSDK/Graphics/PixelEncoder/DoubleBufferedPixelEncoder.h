// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/PixelEncoder.h"

namespace vimor
{
/**
    Two pixel encoders used alternately, so that an output never waits for the GPU: an
    asynchronous encode returns the planes the other encoder filled one call earlier, whose
    transfers had a whole frame to complete. Embedded by value in its users; used on the thread of
    its graphics context.

    @code
    encoder.setSources (element, context);
    encoder.prepare (format, 1920, 1080, gamma);
    auto planes = encoder.encode (texture, renderingGamma, false); // empty at the first call
    @endcode
*/
class DoubleBufferedPixelEncoder
{
public:
    /** No encoders, no sources. */
    DoubleBufferedPixelEncoder() = default;
    DoubleBufferedPixelEncoder (const DoubleBufferedPixelEncoder&) = delete;
    DoubleBufferedPixelEncoder& operator= (const DoubleBufferedPixelEncoder&) = delete;

    /** The element and context new encoders are made for; the next encode uses encoder 0. */
    void setSources (qel::Object* element, graphics::GraphicsContext* context);
    /** Destroys both encoders and forgets the last buffers. */
    void reset();
    /** Rebuilds the encoders whose format, resolution or gamma differ from the request; forgets
        the last buffers when one was rebuilt. */
    void prepare (const graphics::PixelFormat& format, int width, int height, const graphics::GammaValue& gamma);
    /** Encodes with the current encoder and switches to the other: the new planes when
        synchronous, else those of the previous call. prepare must come first. */
    std::vector<graphics::Color2dBuffer*> encode (Texture* texture, const graphics::GammaValue& inputGamma, bool synchronous);

    /** The index of the encoder the next encode uses. */
    int getCurrentIndex() const noexcept { return current; }
    /** Encoder 0 or 1, or null. */
    PixelEncoder* getEncoder (int index) const noexcept { return encoders[(size_t) (index & 1)].get(); }

private:
    std::array<std::unique_ptr<PixelEncoder>, 2> encoders;
    int current = 0;
    std::vector<graphics::Color2dBuffer*> lastBuffers;
    qel::ObjectWeakPointer element;
    qel::ObjectWeakPointer graphicsContext;
};

} // namespace vimor
