// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Type/Canvas2dSize.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"
#include "Plugins/Standard/2dLayers/Modifier/ShaderHost.h"

#include <glm/vec2.hpp>

namespace vimor
{
class Sampler2dTexture;

/** The base of every step texture: a node that reads inputTexture several times along a pattern
    of its kind, with one kernel weight per sample and size as the step. */
class StepBlurTexture : public Texture
{
    QEL_OBJECT (StepBlurTexture, Texture)

public:
    /** Declares inputTexture, size, kernel, numSamples and footprintReads. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No input, no kernel. */
    StepBlurTexture();
    /** Clears the input link. */
    ~StepBlurTexture() override;

    /** Reads costPerLookup (0.1 when absent), then the base collection. */
    void collectLookups() override;
    /** n × costPerLookup + n × the input's cost + baseLookupCost, n the kernel's length. */
    double getLookupCost() override;

    /** How many variables the base declares: a shape shows its step texture's variables after them. */
    static constexpr int numBaseVariables = 5;

    /** The texture that is sampled. */
    qel::WeakPointer<Texture> inputTexture;
    /** The step in texture coordinates. */
    graphics::Vector2d size;
    /** One weight per sample. */
    qel::Float32Buffer kernel;
    /** The kernel's length, set with it. */
    qel::Integer numSamples { 0 };
    /** Whether reads take the pixel's footprint: only when it can change them (mip maps, or two
        different filters). */
    qel::Boolean footprintReads { true };

protected:
    /** A step texture of a kind. */
    explicit StepBlurTexture (qel::Class* cls);

private:
    double costPerLookup = 0.1;
};

/** Weighted samples along a straight line centred on the pixel. */
class Kernel1dStepBlurTexture : public StepBlurTexture
{
    QEL_OBJECT (Kernel1dStepBlurTexture, StepBlurTexture)

public:
    /** No input. */
    Kernel1dStepBlurTexture();
};

/**
    A kernel shape of the legacy blur modifier: fills a weight vector and blurs an input with it
    into frame buffers of its own.

    @code
    shape->computeWeights (weights);                                   // weights sized by the caller
    auto* blurred = shape->render (parameters, input, weights, step);  // null when a pass fails
    @endcode
*/
class LegacyBlurShape : public Element
{
    QEL_OBJECT (LegacyBlurShape, Element)

public:
    /** Nothing to render. */
    LegacyBlurShape() = default;

    /** Fills every entry of kernel with the Gaussian weights over ±1.5 deviations (1 for a single
        entry), summing to 1; true. */
    virtual bool computeWeights (qel::Float32Buffer& kernel);
    /** Blurs input with kernel and step (canvas-relative) into frame buffers of parameters; the
        first output of the last pass, or null. Null here. */
    virtual Sampler2dTexture* render (const graphics::FrameBufferParameters& parameters, Texture* input, qel::Float32Buffer& kernel, glm::vec2 step);

    /** The gamma the passes render in (the layer's); 2.2 until set. */
    void setRenderingGamma (double gamma) noexcept { renderingGamma = gamma; }

    /** The Gaussian weights every shape uses, into kernel. */
    static void fillGaussianWeights (qel::Float32Buffer& kernel);
    /** Every weight 1 / n. */
    static void fillUniformWeights (qel::Float32Buffer& kernel);
    /** Copies weights into target's kernel when they are different buffers (notifying only a
        change), sets its size and points its input at input. */
    static void configureStepTexture (qel::WeakPointer<Texture>& inputTexture, graphics::Vector2d& size, qel::Float32Buffer& targetKernel, Texture* input,
                                      const qel::Float32Buffer& weights, glm::vec2 step);
    /** The same for a step texture, with its sample count, and footprint reads where the input
        is an image whose footprint can change a read. */
    static void configureStepTexture (StepBlurTexture& texture, Texture* input, const qel::Float32Buffer& weights, glm::vec2 step);

protected:
    /** Copies parameters into renderer (unless they are its own) and sets the gamma. */
    void prepareRenderer (FrameBufferRenderer& renderer, const graphics::FrameBufferParameters& parameters);

    double renderingGamma = 2.2;
};

/** A one-pass shape drawn by the step texture of the class attribute "shader", which also holds
    the shape's parameters. */
class BlurShape1d : public ShaderHost<LegacyBlurShape, StepBlurTexture>
{
    QEL_OBJECT (BlurShape1d, LegacyBlurShape)

public:
    /** No step texture yet. */
    BlurShape1d() = default;
    /** Releases the renderer. */
    ~BlurShape1d() override;

    /** Renders the step texture configured with input, kernel and computeStepSize; null without
        step texture or when the frame buffer cannot be prepared. */
    Sampler2dTexture* render (const graphics::FrameBufferParameters& parameters, Texture* input, qel::Float32Buffer& kernel, glm::vec2 step) override;
    /** The size handed to the step texture: distance here. */
    virtual glm::vec2 computeStepSize (const qel::Float32Buffer& kernel, glm::vec2 distance);

    /** The step texture, made on first use; null when the class names no step-texture class. */
    StepBlurTexture* getStepTexture() { return dynamic_cast<StepBlurTexture*> (getShader()); }
    /** The pass's renderer. */
    FrameBufferRenderer& getRenderer() noexcept { return renderer; }

    /** Initialises the renderer; true. */
    bool preload() override;
    /** Releases the renderer. */
    void unload() override;

private:
    FrameBufferRenderer renderer;
};

/** Makes the classes BlurShape1d(X): one-dimensional shapes drawn by a step texture X. */
class BlurShape1dClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    using BlurShape1dClass = HostGeneratedClass<BlurShape1d>;
    /** A new generated class. */
    qel::TemplateGeneratedClass* createGeneratedClass() override { return new BlurShape1dClass ("BlurShape1d"); }
    /** Declares shader, of class Object. */
    void declareParameters (qel::ExecutionContext&) override { declareParameter ("shader", "Object"); }
};

/** A two-pass shape with its two renderers, named " Blur-X" and " Blur-Y" after the shape. */
class BlurShape2d : public LegacyBlurShape
{
    QEL_OBJECT (BlurShape2d, LegacyBlurShape)

public:
    /** No renderer initialised. */
    BlurShape2d() = default;
    /** Releases both renderers. */
    ~BlurShape2d() override;

    /** Initialises both renderers; true. */
    bool preload() override;
    /** Releases both renderers. */
    void unload() override;

    /** Renderer 0 (first pass) or 1 (second pass). */
    FrameBufferRenderer& getRenderer (int i) noexcept { return renderers[i & 1]; }

protected:
    FrameBufferRenderer renderers[2];
};

/** A separable shape: the kernel along x, then along y. */
class NormalBlurShape2d : public BlurShape2d
{
    QEL_OBJECT (NormalBlurShape2d, BlurShape2d)

public:
    /** The two pass textures. */
    NormalBlurShape2d();
    /** Clears the pass textures' links. */
    ~NormalBlurShape2d() override;

    /** Horizontal pass into the first renderer, vertical pass of its output into the second;
        null as soon as one fails. */
    Sampler2dTexture* render (const graphics::FrameBufferParameters& parameters, Texture* input, qel::Float32Buffer& kernel, glm::vec2 step) override;

    /** Pass texture 0 (horizontal) or 1 (vertical). */
    Kernel1dStepBlurTexture& getPassTexture (int i) noexcept { return passes[i & 1]; }

private:
    Kernel1dStepBlurTexture passes[2];
};

/** Uniform weights, separable. */
class BoxBlurShape : public NormalBlurShape2d
{
    QEL_OBJECT (BoxBlurShape, NormalBlurShape2d)

public:
    BoxBlurShape() = default;
    /** Every weight 1 / n; true. */
    bool computeWeights (qel::Float32Buffer& kernel) override;
};

/** Gaussian weights, separable. */
class GaussianBlurShape : public NormalBlurShape2d
{
    QEL_OBJECT (GaussianBlurShape, NormalBlurShape2d)

public:
    GaussianBlurShape() = default;
};

/** The legacy blur's output: the brightened blur, with the input added back at sourceLevel,
    mixed with the input by the mask's red. */
class FinalBlurTexture : public Texture
{
    QEL_OBJECT (FinalBlurTexture, Texture)

public:
    /** Declares inputTexture, blurredTexture, maskTexture, sourceLevel, additionalBrightness and
        wholeLayer. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No inputs. */
    FinalBlurTexture();
    /** Clears the links. */
    ~FinalBlurTexture() override;

    /** The unblurred input. */
    qel::WeakPointer<Texture> inputTexture;
    /** The shape's output. */
    qel::WeakPointer<Texture> blurredTexture;
    /** The mask; its red is the blend amount. */
    qel::WeakPointer<Texture> maskTexture;
    /** How much of the input is added back. */
    qel::Percentage sourceLevel;
    /** The factor on the blurred colour. */
    qel::PositiveReal additionalBrightness { 1.0 };
    /** Whether the mask is 1 everywhere: the program then leaves out the mix with the input. */
    qel::Boolean wholeLayer { false };
};

/** The number, spacing and down-sampling of the legacy blur's samples. */
class BlurSamplesParameters : public qel::Object
{
    QEL_OBJECT (BlurSamplesParameters, qel::Object)

public:
    /** Declares number, distance and downSampling. */
    static void declareVariables (qel::DeclarationContext& c);
    /** 15 samples 4 pixels apart, a quarter of the resolution. */
    BlurSamplesParameters();

    /** Older names: "size" is number, "baseSize" distance. */
    qel::Object* getVariableByName (const juce::String& name) const override;

    /** The kernel has number + 1 entries. */
    qel::PositiveInteger number { 15 };
    /** The spacing of the samples. */
    Canvas2dSize distance;
    /** The reduction of the rasterised input. */
    DownSamplingFactors downSampling;
};

/** The library "Legacy": the legacy blur shapes and their textures. */
class _2dLayersModifierBlurLegacyLibrary : public qel::Library
{
public:
    /** Registers the classes in order. */
    _2dLayersModifierBlurLegacyLibrary();
    /** "Legacy". */
    juce::String getName() const override;
};

} // namespace vimor
