// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Graphics/Output/GraphicsOutput.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/DoubleBufferedPixelEncoder.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"

#include <mutex>

namespace juce
{
class Graphics;
class Image;
} // namespace juce

namespace vimor
{
/** A graphics output without a window: its frames are read by another party of the process.
    Only the size of bounds is used. */
class PipeGraphicsOutput : public graphics::GraphicsOutput
{
    QEL_OBJECT (PipeGraphicsOutput, graphics::GraphicsOutput)

public:
    /** Declares bounds and visible. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The width and height of bounds. */
    glm::ivec2 getSize() const override;
    /** The number of the frame a reader sees now; 0 before the first publications. Any thread. */
    virtual int getLatestFrameNumber() = 0;
    /** Draws the frame a reader sees now at (x, y); its number, 0 when nothing was drawn. Any thread. */
    virtual int drawLatestFrame (juce::Graphics& g, int x, int y) = 0;

    /** The rectangle; its size is the output's. */
    qel::PixelRectangle bounds;
    /** Carried only. */
    qel::Boolean visible;

protected:
    /** An output of the given class. */
    explicit PipeGraphicsOutput (qel::Class* cls);
};

/**
    A pipe output that renders its callback off screen each frame and reads it back as 8-bit
    premultiplied BGRA, bottom row first, through a double-buffered encoder: in steady state a
    frame is published one update after it was rendered.
*/
class RasterizedPipeGraphicsOutput : public PipeGraphicsOutput
{
    QEL_OBJECT (RasterizedPipeGraphicsOutput, PipeGraphicsOutput)

public:
    /** Releases the frame buffer and the encoders. */
    ~RasterizedPipeGraphicsOutput() override;

    /** Needs the engine among the owners and the rendering service's graphics context as the
        current service's; false otherwise. */
    bool open (qel::ExecutionContext& context) override;
    /** Releases the frame buffer and resets the encoder. */
    void close (qel::ExecutionContext& context) override;
    /** Renders the callback at the output's size, encodes and publishes; nothing for a zero size
        or an invisible callback. The first frame after the frame buffer is (re)made is encoded
        synchronously. */
    void update (graphics::GraphicsContext& context) override;
    /** Publishes one read-back frame; false when it cannot. */
    virtual bool publishFrame (graphics::Color2dBuffer& buffer, int frameNumber) = 0;
    /** Destroys both encoders. */
    virtual void resetEncoder();

    /** The pipe's pixel format: bgra, premultiplied, bottom to top, 8 bits. */
    static graphics::PixelFormat getPipePixelFormat();
    /** The second half of open: binds the frame buffer and the encoder to context; false
        without one. */
    bool attachGraphicsContext (graphics::GraphicsContext* context);

    /** The off-screen target. */
    FrameBufferRenderer frameBufferRenderer;
    /** The read-back. */
    DoubleBufferedPixelEncoder encoder;

protected:
    /** An output of the given class. */
    explicit RasterizedPipeGraphicsOutput (qel::Class* cls);
};

/**
    A pipe read inside the process: each publication goes into one of two shared images of a
    process-wide registry keyed by the output's object identifier, and readers see the other.

    Locks: the registry lock guards the map, an entry lock its readable index and slot pointers,
    and an image lock its image and frame number; no two are held at once.
*/
class LocalPipeGraphicsOutput : public RasterizedPipeGraphicsOutput
{
    QEL_OBJECT (LocalPipeGraphicsOutput, RasterizedPipeGraphicsOutput)

public:
    /** One published frame, shared with readers. */
    struct SharedImage
    {
        /** Guards image and frameNumber. */
        std::mutex lock;
        /** The frame; null before the first publication into the slot. */
        std::unique_ptr<juce::Image> image;
        /** The publication count when the image was stored. */
        int frameNumber = 0;
    };

    /** A closed output. */
    LocalPipeGraphicsOutput();
    /** Leaves the registry. */
    ~LocalPipeGraphicsOutput() override;

    /** The rasterized open, then a fresh registry entry with two empty slots. */
    bool open (qel::ExecutionContext& context) override;
    /** Leaves the registry, then the rasterized close. */
    void close (qel::ExecutionContext& context) override;
    /** Makes the slot of the previous publication readable and puts the frame, as a new shared
        image, into the other. */
    bool publishFrame (graphics::Color2dBuffer& buffer, int frameNumber) override;
    /** The readable slot's frame number, 0 without entry. */
    int getLatestFrameNumber() override;
    /** Draws the readable slot's image with its alpha; its frame number, 0 without entry. */
    int drawLatestFrame (juce::Graphics& g, int x, int y) override;

    /** The readable frame number of the pipe with this object identifier; 0 without one. */
    static int getLatestFrameNumber (std::uint64_t identifier);
    /** Makes the output's registry entry (two empty slots) as open does. */
    void registerPipe();

private:
    std::uint64_t getPipeIdentifier() const;
    int publishedFrames = 0;
};

} // namespace vimor
