// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/JuceBasedLayerGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/JuceImageColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/Texture/AlphaInterpreter.h"

#include <juce_graphics/juce_graphics.h>

namespace vimor
{
// Keeps a CPU drawing and its GPU copy in step with the content. getRawTexture compares the size
// and the content hash with the cached ones and, on a difference, draws, uploads and records the
// new values. preload must run first for there to be a GPU texture, and reset empties the cache so
// that the next request draws again.
JuceBasedLayerGenerator::JuceBasedLayerGenerator()
{
    image.setParent (this);
}

JuceBasedLayerGenerator::~JuceBasedLayerGenerator()
{
    // gpuTexture is declared after sampler and so is destroyed before it. Detaching here keeps the
    // sampler from pointing at a released buffer.
    sampler.setPixelBuffer (nullptr);
}

bool JuceBasedLayerGenerator::hasAlpha()
{
    return true;
}

void JuceBasedLayerGenerator::reset()
{
    if (image.get() != nullptr)
        image.set (nullptr, true);
    cachedSize = glm::vec2 (0.0f);
    // A real hash may also be -1; it is the null image that guarantees a new drawing.
    cachedHash = -1;
}

void JuceBasedLayerGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    auto* base = qel::classOf<ConfigurableResolutionLayerGenerator>();
    // Indices below this count belong to the base class's variables, whose changes go to the base
    // handler.
    const int firstOwn = base != nullptr ? base->getNumVariableSignatures() : 0;
    for (int i = firstOwn; i < getNumVariables(); ++i)
        if (getVariable (i) == child && child != &image)
        {
            reset();
            return;
        }
    ConfigurableResolutionLayerGenerator::childChanged (child, origin);
}

bool JuceBasedLayerGenerator::preload()
{
    // The texture made below is empty. With a cache still valid, getRawTexture would return it
    // without uploading.
    reset();
    if (auto* context = getGraphicsContext())
    {
        gpuTexture = context->createColorPixel2dBuffer ({}, false);
        sampler.setPixelBuffer (gpuTexture.get());
    }
    return true;
}

void JuceBasedLayerGenerator::unload()
{
    ConfigurableResolutionLayerGenerator::unload();
    reset();
    sampler.setPixelBuffer (nullptr);
    gpuTexture.reset();
}

Texture* JuceBasedLayerGenerator::getRawTexture()
{
    const auto resolution = getResolution();
    const glm::vec2 size (resolution.x == 0.0f ? 1.0f : resolution.x, resolution.y == 0.0f ? 1.0f : resolution.y);
    const auto hash = computeContentHash();
    if (image.get() != nullptr && size == cachedSize && hash == cachedHash)
        return &sampler;

    // The fourth argument tells JUCE to clear the pixels. When hasAlpha returns false they start
    // undefined, so draw must then cover the whole image.
    juce::Image drawn (juce::Image::ARGB, (int) size.x, (int) size.y, hasAlpha(), juce::SoftwareImageType());
    {
        // The inner scope ends the Graphics object before the image is read.
        juce::Graphics g (drawn);
        draw (g, size);
    }
    auto* buffer = graphics::JuceImageColor2dBuffer::create (drawn);
    image.set (buffer, true);
    if (buffer != nullptr)
    {
        buffer->setName (getFriendlyName());
        if (gpuTexture != nullptr)
            if (auto* context = getGraphicsContext())
                context->updateColorPixel2dBuffer (*gpuTexture, { buffer });
        setAlphaInterpreterForPixelFormat (sampler.alphaInterpreter, buffer->getPixelFormat());
    }
    else if (gpuTexture != nullptr)
        if (auto* context = getGraphicsContext())
            context->updateColorPixel2dBuffer (*gpuTexture, {});
    // Recorded even when no buffer was created; image is then null, so the next call tries again.
    cachedSize = size;
    cachedHash = hash;
    return &sampler;
}

} // namespace vimor
