// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/VideoSignalMonitor.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"

#include <algorithm>

namespace vimor
{
// Chooses the picture a video output shows and can hold one picture in a frame buffer. On each
// output, getOutputTexture first binds the test pattern generator, then drops a stale capture, and
// then either passes on what selectSource gives or returns the frozen picture, capturing it if
// none is held. The flags frozen, releaseNeeded and testPatternBound carry the state between
// calls: childChanged only sets flags, and the next output acts on them. updateMonitor has no
// effect until an output has bound the generator, and deinitializeMonitor returns the monitor to
// its unbound, unfrozen state.
void VideoSignalMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("content", content);
    cls.addValue ("testPattern", testPattern);
    cls.addValue ("black", black);
    cls.addValue ("white", white);
}

//==============================================================================
void VideoSignalMonitor::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoSignalMonitor::signalMode, "VideoSignalMode", "signalMode");
    c.variable (&VideoSignalMonitor::freeze, "Boolean", "freeze");
    c.readOnlyVariable (&VideoSignalMonitor::testPattern, "ObjectOwnedPointer", "testPattern",
                        { { "default", "=> 'TestPatternLayerGenerator void" }, { "displayInElementTree", "True" } });
}

/** The nodes standing for black and white, the carrier of the chosen one, and the frame buffer
    that holds the frozen picture. */
struct VideoSignalMonitor::Pictures
{
    Pictures()
    {
        black.color.setRGBA (0.0, 0.0, 0.0, 1.0);
        white.color.setRGBA (1.0, 1.0, 1.0, 1.0);
    }

    UniformTexture black, white;
    HelpersTexture carrier;
    FrameBufferRenderer freezeBuffer;
    // Points at the output of freezeBuffer and is not owned, so it is set to null before each
    // release of that buffer.
    Sampler2dTexture* frozenPicture = nullptr;
};

VideoSignalMonitor::VideoSignalMonitor()
    : pictures (std::make_unique<Pictures>())
{
    qel::parentDeclaredMembers (*this);
}

// Covers a monitor destroyed while its generator is still bound; after deinitializeMonitor the
// flag is false and the generator is not deinitialised twice.
VideoSignalMonitor::~VideoSignalMonitor()
{
    if (testPatternBound)
        if (auto* generator = dynamic_cast<LayerGenerator*> (testPattern.get()))
            generator->deinitializeForRendering();
}

VideoSignalMonitor::Source VideoSignalMonitor::selectSourceKind (bool testPatternAvailable) const
{
    switch (signalMode.getValue())
    {
        case VideoSignalMode::testPattern:
            return testPatternAvailable ? Source::testPattern : Source::white;
        case VideoSignalMode::black:
            return Source::black;
        case VideoSignalMode::white:
            return Source::white;
        // Content mode and unlisted values both end here, so an unexpected value leaves the
        // picture unreplaced.
        default:
            return Source::content;
    }
}

Texture* VideoSignalMonitor::selectSource (Texture* content)
{
    Texture* source = nullptr;
    Texture* pattern = nullptr;
    // The generator is asked for its texture in testPattern mode only; in other modes pattern
    // stays null, which selectSourceKind then ignores.
    if (signalMode.getValue() == VideoSignalMode::testPattern)
        if (auto* generator = dynamic_cast<LayerGenerator*> (testPattern.get()))
            pattern = generator->getTexture();
    switch (selectSourceKind (pattern != nullptr))
    {
        case Source::content:
            return content;
        case Source::black:
            source = &pictures->black;
            break;
        case Source::testPattern:
            source = pattern;
            break;
        case Source::white:
            source = &pictures->white;
            break;
    }
    // One carrier serves all replacement pictures, so a node returned earlier changes its picture
    // when the mode does. The source is never null here, because the testPattern case is reached
    // only with a pattern.
    pictures->carrier.setTexture (source, false);
    if (content != nullptr)
        pictures->carrier.helper (*content);
    return &pictures->carrier;
}

void VideoSignalMonitor::bindTestPattern()
{
    auto* generator = dynamic_cast<LayerGenerator*> (testPattern.get());
    // Without a generator the flag stays false, so each output looks for one again.
    if (generator == nullptr || testPatternBound)
        return;
    auto* engine = findEngine (this);
    generator->initializeForRendering (engine, false);
    testPatternBound = true;
    // updateMonitor skips an unbound generator, so an active one gets its first update here,
    // before its texture is asked for.
    if (engine != nullptr && generator->isActive())
        generator->update (engine->renderingContext.frameInformation);
}

Texture* VideoSignalMonitor::getOutputTexture (graphics::GraphicsContext* context, Texture* content, std::pair<int, int> resolution)
{
    bindTestPattern();
    auto& buffer = pictures->freezeBuffer;
    // Switching freeze on, off and on again between two outputs still enters this branch through
    // releaseNeeded, so the old capture is dropped and a new one taken below.
    if (releaseNeeded || ! freeze.getValue())
    {
        // Released here rather than where freeze changes: frame buffers belong to the rendering thread.
        releaseNeeded = false;
        frozen = false;
        pictures->frozenPicture = nullptr;
        buffer.release();
        if (! freeze.getValue())
            return selectSource (content);
    }
    // Returning before setResolution and selectSource means that a new resolution or signal mode
    // does not alter a picture already held.
    if (frozen)
        return pictures->frozenPicture;

    if (buffer.getRenderer() == nullptr)
    {
        // The parameters may already hold their targets from an earlier capture; adding them again
        // would append a second pair.
        if (buffer.getParameters().renderTargets.size() == 0)
        {
            buffer.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                         graphics::PixelType::hdr16Bits, true, true, graphics::CubeFace::positiveX);
            buffer.getParameters().addDepthRenderTarget (graphics::RenderTargetType::buffer, graphics::DepthPixelType::clamped24Bits, true,
                                                         graphics::CubeFace::positiveX);
        }
        buffer.initialize (context, this, getFriendlyName(), false);
    }
    // Each side is at least 1: a resolution of 0 × 720 gives a 1 × 720 buffer.
    buffer.setResolution (std::max (resolution.first, 1), std::max (resolution.second, 1));

    auto* source = selectSource (content);
    // frozen is still false on this path, so the next output tries the capture again.
    if (source == nullptr || ! buffer.prepareFrameBuffer())
        return nullptr;
    buffer.beginRender ({ 0.0f, 0.0f, 0.0f, 1.0f }, true);
    auto* renderer = buffer.getRenderer();
    renderer->pushBlendingMode (BlendingMode::replace);
    renderer->renderTexture (source, 1.0f);
    renderer->popBlendingMode();
    pictures->frozenPicture = buffer.finishRenderAndGetOutput (-1);
    // Set only when the capture yielded a picture; otherwise the null is returned and the next
    // output starts over.
    frozen = pictures->frozenPicture != nullptr;
    return pictures->frozenPicture;
}

void VideoSignalMonitor::deinitializeMonitor()
{
    frozen = false;
    releaseNeeded = false;
    pictures->frozenPicture = nullptr;
    pictures->freezeBuffer.release();
    if (testPatternBound)
    {
        // Cleared so that a later getOutputTexture binds the generator anew.
        testPatternBound = false;
        if (auto* generator = dynamic_cast<LayerGenerator*> (testPattern.get()))
            generator->deinitializeForRendering();
    }
}

void VideoSignalMonitor::updateMonitor (FrameInformation& frame)
{
    if (testPatternBound)
        if (auto* generator = dynamic_cast<LayerGenerator*> (testPattern.get()))
            generator->update (frame);
}

void VideoSignalMonitor::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &freeze)
    {
        frozen = false;
        releaseNeeded = true;
    }
    qel::Object::childChanged (child, origin);
}

} // namespace vimor
