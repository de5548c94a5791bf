// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/Graphics/Type/SamplingParameters.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Aggregator/ColorAggregators.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace vimor
{
/** What the blur modifier hands its algorithm every frame; the passes read it. */
struct BlurRequest
{
    /** The canvas resolution (1024 × 1024 for an empty one): the pixels radius is measured in. */
    glm::ivec2 resolution { 1024, 1024 };
    /** The resolution after down-sampling, at least 1 × 1. */
    glm::ivec2 workingResolution { 1024, 1024 };
    /** The blur radius in full-resolution pixels. */
    double radius = 0.0;
    /** Whether the passes may build mipmaps of their frame buffers. */
    bool mipMapping = true;
    /** The gamma the passes render in: the canvas's, so that samples are mixed where the layer's
        own colours live. */
    double renderingGamma = 2.2;
    /** Size, pixel type and render targets of every pass's frame buffer. */
    graphics::FrameBufferParameters frameBufferParameters { 1920, 1080, 1, false };
    /** Wrap modes and filtering of the rendered input a pass samples. */
    graphics::SamplingParameters* samplingParameters = nullptr;
    /** The aggregator every pass copies. */
    ColorAggregator* aggregator = nullptr;
    /** The modifier's mask, read per pixel as a radius multiplier. */
    Texture* maskTexture = nullptr;
    /** 0 fade, 1 radius, 2 radius and fade. */
    int maskInterpretation = 0;
    /** The texture the owner gives blur when it reads passThroughSource unchanged (the modifier's
        threshold node at threshold 0), or null. */
    Texture* passThrough = nullptr;
    /** What passThrough reads unchanged; a pass given passThrough may read it in place of a copy. */
    Texture* passThroughSource = nullptr;
};

/**
    Decides where a blur samples and in how many passes. The owner (the blur modifier or a
    composite) calls, every frame: setBudget, computePerfectBudget, blur, and then
    supportsDownSampledOutput when blur gave a texture.
*/
class BlurAlgorithm : public Element
{
    QEL_OBJECT (BlurAlgorithm, Element)

public:
    /** Declares radius and budget: advanced, dynamic and read-only. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Radius 0, budget 1. */
    BlurAlgorithm();

    //==============================================================================
    // Blur algorithm operations, in slot order

    /** Stores the look-up budget per output pixel and pass. */
    virtual void setBudget (int newBudget);
    /** The budget past which more look-ups change nothing; 0 when there is none. */
    virtual std::uint64_t computePerfectBudget (const BlurRequest& request) = 0;
    /** How much the input may be reduced per axis without changing the result; (1, 1) here. */
    virtual glm::vec2 getMaximumDownSampling();
    /** Whether the final image may stay at the working resolution; true here. */
    virtual bool supportsDownSampledOutput();
    /** The node of the blurred input, owned by the algorithm (or the input itself); null when it
        cannot render. Valid until the next blur. */
    virtual Texture* blur (const BlurRequest& request, Texture* input) = 0;
    /** Registers the algorithm with the helpers host. */
    virtual void collectUsedElements (HelpersHost& helpers);

    /** True for another blur algorithm; else the framework's answer. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Copies what the two classes share (see the class comment of the library). */
    void convertTo (qel::Object& target) const override;

    /** Whether the element's activation is active. */
    bool isActiveAlgorithm() const;

    /** The blur radius in full-resolution pixels, set by the owner every frame. */
    qel::PositiveReal radius { 0.0 };
    /** The look-up budget per output pixel and pass. */
    qel::StrictlyPositiveInteger budget { 1 };
};

/** An algorithm that renders its input through a frame buffer of its own. */
class FrameBufferBasedBlurAlgorithm : public BlurAlgorithm
{
    QEL_OBJECT (FrameBufferBasedBlurAlgorithm, BlurAlgorithm)

public:
    /** No frame buffer yet. */
    FrameBufferBasedBlurAlgorithm() = default;
    /** Releases the frame buffer. */
    ~FrameBufferBasedBlurAlgorithm() override;

    /** Initialises the renderer with the element's graphics context and name; true. */
    bool preload() override;
    /** Releases the renderer's frame buffer and outputs. */
    void unload() override;

    /** The renderer of the algorithm's input. */
    FrameBufferRenderer& getRenderer() noexcept { return renderer; }

protected:
    /** The renderer, initialised when it has no graphics context yet. */
    FrameBufferRenderer& getInitializedRenderer();

private:
    FrameBufferRenderer renderer;
    bool initialized = false;
};

class PassBlurAlgorithm;

/** The output node of a pass: the pass's blurred fragment, its radius scaled by the mask when the
    mask interpretation asks for it. */
class PassBlurAlgorithmTexture : public Texture
{
    QEL_OBJECT (PassBlurAlgorithmTexture, Texture)

public:
    /** Declares pass, maskTexture and maskInterpretation. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No pass. */
    PassBlurAlgorithmTexture();
    /** Clears the links. */
    ~PassBlurAlgorithmTexture() override;

    /** The pass whose shader runs. */
    qel::WeakPointer<qel::Object> pass;
    /** The modifier's mask. */
    qel::WeakPointer<Texture> maskTexture;
    /** 0 fade (the mask is ignored here), 1 radius, 2 radius and fade. */
    qel::Integer maskInterpretation { 0 };
};

/**
    One frame-buffer pass: the input is rendered at the working resolution, then the pass's shader
    samples that copy. Kinds say where the look-ups fall (aggregate in their shader) and how far
    apart they are (getSampleSpacing).
*/
class PassBlurAlgorithm : public FrameBufferBasedBlurAlgorithm
{
    QEL_OBJECT (PassBlurAlgorithm, FrameBufferBasedBlurAlgorithm)

public:
    /** Declares color, smoothedLookUps, fullResolution, aggregator, footprintReads and tinted. */
    static void declareVariables (qel::DeclarationContext& c);
    /** White, smoothed, no aggregator. */
    PassBlurAlgorithm();
    /** Releases the aggregator copy. */
    ~PassBlurAlgorithm() override;

    //==============================================================================
    // Pass operations, in slot order

    /** The smallest and largest distance in input pixels between neighbouring look-ups per axis:
        1 and 2 × radius here. */
    virtual void getSampleSpacing (double& minimumX, double& maximumX, double& minimumY, double& maximumY);
    /** Binds the shader values to the request and to the rendered input. */
    virtual void configurePassTexture (const BlurRequest& request, Texture* sampledInput);
    /** Whether every look-up of the pass weighs the colour channels alike: color is white. */
    virtual bool weighsChannelsAlike() const;

    /** The sample spacing's minima when smoothedLookUps, else (1, 1). */
    glm::vec2 getMaximumDownSampling() override;
    /** Renders the input, binds the pass and returns the pass texture; null when the frame buffer
        cannot render. The request's pass-through source is read in place of the copy when the
        copy would hold its very texels: same size, pixel format, row order and gamma, and no mip
        maps on either side. */
    Texture* blur (const BlurRequest& request, Texture* input) override;

    /** The pass's output node. */
    PassBlurAlgorithmTexture& getPassTexture() noexcept { return passTexture; }
    /** The pass's private copy of the request's aggregator. */
    ColorAggregator* getAggregator() const noexcept { return dynamic_cast<ColorAggregator*> (aggregator.get()); }

    /** The weight of every look-up: rgb per channel, alpha on the shape weight. */
    qel::ColorWithAlpha color { 1.0, 1.0, 1.0, 1.0 };
    /** Whether each look-up reads its whole footprint. */
    qel::Boolean smoothedLookUps { true };
    /** The request's resolution. */
    graphics::Vector2d fullResolution;
    /** The copy of the request's aggregator, reading the rendered input. */
    qel::ObjectOwnedPointer aggregator { nullptr };
    /** Whether look-ups read their footprint: only when it can change a read, with mip maps
        asked for or different minification and magnification filters. */
    qel::Boolean footprintReads { false };
    /** Whether color is other than white: a white pass's program leaves the tint out. */
    qel::Boolean tinted { false };

private:
    PassBlurAlgorithmTexture passTexture;
    UniformTexture noMask;          // white: what a request without mask reads
    Sampler2dTexture uncopiedInput; // the pass-through source, sampled as the pass samples a copy
};

/** The library "Algorithm": the blur algorithms. */
class _2dLayersModifierBlurAlgorithmLibrary : public qel::Library
{
public:
    /** Registers the classes. */
    _2dLayersModifierBlurAlgorithmLibrary();
    /** "Algorithm". */
    juce::String getName() const override;
};

} // namespace vimor
