// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/VimorSDK/Function/FunctionShape.h"

#include <memory>

namespace graphics
{
class GraphicsContext;
}

namespace vimor
{
/**
    The optional smoothing of a buffer shape's samples: each non-zero sample spreads to its
    neighbours up to h = trunc((n − 1) · windowWidth + 1) samples away, weighted by the window
    shape from 1 at the sample towards 0 at distance h, and every result is divided by
    divisionFactor. Choosing a positive width with no shape installs a "QuadFunctionShape".
*/
class ConvolutionParameters : public qel::Object
{
    QEL_OBJECT (ConvolutionParameters, qel::Object)

public:
    /** Declares windowWidth, shape and divisionFactor. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Width 0: no convolution. */
    ConvolutionParameters();
    /** Destroys divisionFactor, then the shape, then windowWidth. */
    ~ConvolutionParameters() override;

    /** Installs the quadratic window when the width becomes positive without a shape. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** shape and divisionFactor are editable only while windowWidth is above 0. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Whether the samples are convolved: a positive width and a window shape. */
    bool isActive() const;
    /** Convolves samples in place. */
    void convolve (float* samples, int n) const;

    /** Half-width of the window as a fraction of the sample count. */
    qel::Percentage windowWidth;
    /** The window, an increasing shape. */
    qel::OwnedPointer<FunctionShape> shape;
    /** Every convolved sample is divided by this. */
    qel::PositiveReal divisionFactor;
};

/**
    A shape held as 1024 samples that the processor interpolates and shaders read from a
    one-dimensional float texture. Subclasses fill the samples and call invalidateSamples when a
    setting that shapes them changes; the samples are recomputed on the next evaluation or update
    and uploaded to the texture while the shape is preloaded.

    Processor and shader read the samples the same way: t = n · clamp(x, 0, 1), linear between
    samples trunc(t) and trunc(t) + 1, the last sample from n − 1 on.
*/
class BufferFunctionShape : public FunctionShape
{
    QEL_OBJECT (BufferFunctionShape, FunctionShape)

public:
    /** The number of samples. */
    static constexpr int numSamples = 1024;

    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares shapeSampler, samplingParameters and convolution. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Declares the class in library: its meta-class exposes the sampler's sampling parameters
        as the shape's variable samplingParameters. */
    static void declareClass (qel::Library& library);

    /** Dirty, no texture; the sampler wraps horizontally. */
    BufferFunctionShape();
    /** Drops the texture and destroys samples, sampler and convolution settings. */
    ~BufferFunctionShape() override;

    /** Writes the shape's values into samples, which holds 1024 floats. */
    virtual void fillBuffer (qel::Float32Buffer& samples) = 0;

    /** The interpolated sample at x; 0 without samples. */
    double evaluate (double x) override;
    /** The element's version plus the changes of the samples and the sampler. */
    std::int64_t computeContentVersion() override;
    /** The element's post-update, then updateSamples. */
    void postUpdate (FrameInformation& frame) override;
    /** Creates the texture from the current samples through the element's graphics context; true. */
    bool preload() override;
    /** Releases the texture. */
    void unload() override;

    /** Creates the texture from the current samples in context (releasing the previous one) and
        points the sampler at it. */
    void createTexture (graphics::GraphicsContext& context);

    /** Marks the samples for recomputation. */
    void invalidateSamples() noexcept { dirty = true; }
    /** Recomputes the samples when dirty: fill, convolve, notify, upload. */
    void updateSamples();
    /** The processor-side samples. */
    const qel::Float32Buffer& getSamples() const noexcept { return samples; }
    /** The texture, while preloaded. */
    graphics::Pixel1dBuffer* getTexture() const noexcept { return texture.get(); }

    /** The GPU sampler of the texture. */
    graphics::Sampler1d shapeSampler;
    /** The smoothing of the samples. */
    ConvolutionParameters convolution;

private:
    qel::Float32Buffer samples;
    std::shared_ptr<graphics::Pixel1dBuffer> texture;
    bool dirty = true;
};

} // namespace vimor
