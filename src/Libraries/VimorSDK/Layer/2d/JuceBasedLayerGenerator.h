// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"

#include <memory>

namespace juce
{
class Graphics;
}

namespace graphics
{
class Pixel2dBuffer;
}

namespace vimor
{
/**
    A generator that draws its image on the CPU with JUCE's software renderer, only when its
    content hash or its size changed, uploads it into a GPU texture it owns and hands over a
    sampler of that texture. Subclasses give the hash, whether the image has alpha, and the drawing.

    @code
    std::int64_t computeContentHash() override { return text.getValue().hashCode64(); }
    void draw (juce::Graphics& g, glm::vec2 size) override { g.drawText (...); }
    @endcode
*/
class JuceBasedLayerGenerator : public ConfigurableResolutionLayerGenerator
{
    QEL_OBJECT (JuceBasedLayerGenerator, ConfigurableResolutionLayerGenerator)

public:
    /** Nothing drawn, no GPU texture. */
    JuceBasedLayerGenerator();
    /** Releases the GPU texture. */
    ~JuceBasedLayerGenerator() override;

    /** A hash of everything the drawing depends on. */
    virtual std::int64_t computeContentHash() = 0;
    /** Whether the image has alpha (it is cleared to transparent first); true here. */
    virtual bool hasAlpha();
    /** Draws the content into g, of size pixels. */
    virtual void draw (juce::Graphics& g, glm::vec2 size) = 0;

    /** A change of a variable of the concrete class forces the next drawing. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Forgets the image and makes an empty GPU texture read by the sampler. */
    bool preload() override;
    /** Forgets the image and releases the GPU texture. */
    void unload() override;
    /** The sampler, drawn and uploaded again when the hash or the size changed. */
    Texture* getRawTexture() override;

    /** The last drawn image. */
    qel::ObjectOwnedPointer image;

protected:
    /** Reads the GPU texture. */
    Sampler2dTexture sampler;

private:
    std::shared_ptr<graphics::Pixel2dBuffer> gpuTexture;
    glm::vec2 cachedSize { 0.0f, 0.0f };
    std::int64_t cachedHash = -1;

    void reset();
};

} // namespace vimor
