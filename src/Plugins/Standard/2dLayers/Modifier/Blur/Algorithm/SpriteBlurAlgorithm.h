// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/BlurAlgorithm.h"

#include <cstdint>

namespace vimor
{
/** The sprite blur's point grid: vertex i at (i, 0, 0), drawn as points; one row of input pixels
    is one instance of it. It only grows. */
class SpriteBlurGeneratorGeometry : public BufferArrayGeometry
{
    QEL_OBJECT (SpriteBlurGeneratorGeometry, BufferArrayGeometry)

public:
    /** The points a new grid holds. */
    static constexpr std::uint32_t initialPoints = 16384;

    /** A grid of initialPoints points. */
    SpriteBlurGeneratorGeometry();
    /** Appends the points missing below count; never removes any. */
    void ensurePoints (std::uint32_t count);
};

/** The vertex stage: the point's position, texture coordinate and colour, its group the instance
    index (the input row). */
class SpriteBlurVertexShader : public graphics::VertexShader
{
    QEL_OBJECT (SpriteBlurVertexShader, graphics::VertexShader)

public:
    /** An instance. */
    SpriteBlurVertexShader() : VertexShader (staticMetaClass) {}
};

/** The geometry stage: one quad per input pixel, as large as the pixel plus radius × mask in
    full-resolution pixels on each side, coloured by the pixel. */
class SpriteBlurGeometryShader : public graphics::GeometryShader
{
    QEL_OBJECT (SpriteBlurGeometryShader, graphics::GeometryShader)

public:
    /** Declares inputTexture, inputResolution, maskTexture, radius and targetResolution. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Members parented. */
    SpriteBlurGeometryShader();
    /** Clears the links. */
    ~SpriteBlurGeometryShader() override;

    /** The image whose pixels become sprites. */
    qel::WeakPointer<Texture> inputTexture;
    /** Its pixels (the working resolution). */
    qel::PixelSize inputResolution;
    /** Scales each sprite's radius by its red value. */
    qel::WeakPointer<Texture> maskTexture;
    /** The blur radius in full-resolution pixels. */
    qel::PositiveReal radius { 0.0 };
    /** The target's pixels (the full resolution). */
    qel::PixelSize targetResolution;
};

/** The fragment stage: the sprite image weighs the input pixel's colour through the aggregator;
    data1 goes to colour target 0 and data2 to target 1. */
class SpriteBlurFragmentShader : public graphics::FragmentShader
{
    QEL_OBJECT (SpriteBlurFragmentShader, graphics::FragmentShader)

public:
    /** Declares spriteTexture and aggregator. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Members parented. */
    SpriteBlurFragmentShader();
    /** Clears the links. */
    ~SpriteBlurFragmentShader() override;

    /** The sprite image: the weights. */
    qel::WeakPointer<Texture> spriteTexture;
    /** The request's aggregator. */
    qel::WeakPointer<ColorAggregator> aggregator;
};

/** The sprite blur's output: the two accumulated targets finalized by the aggregator. */
class SpriteBlurAlgorithmTexture : public Texture
{
    QEL_OBJECT (SpriteBlurAlgorithmTexture, Texture)

public:
    /** Declares inputTexture, data1Texture, data2Texture and aggregator. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Members parented. */
    SpriteBlurAlgorithmTexture();
    /** Clears the links. */
    ~SpriteBlurAlgorithmTexture() override;

    /** The blurred input: its colour stays where the aggregator works on alpha only. */
    qel::WeakPointer<Texture> inputTexture;
    /** The accumulators (target 0). */
    qel::WeakPointer<Texture> data1Texture;
    /** The weights (target 1). */
    qel::WeakPointer<Texture> data2Texture;
    /** The request's aggregator. */
    qel::WeakPointer<ColorAggregator> aggregator;
};

/**
    Blurs by scattering: every pixel of the working input draws one sprite centred on itself and
    as large as the radius (scaled by the mask), weighted by the sprite image. Blending adds (or,
    for the maximum kinds, keeps the largest of) the aggregator's two values in two float targets,
    which the output node divides. One draw of w points × h instances whatever the radius.

    Failure: blur gives null without sprite generator or sprite texture, without mask or
    aggregator in the request, or when the frame buffer publishes anything but two outputs. A
    program the driver refuses draws nothing: the cleared targets are still published.
*/
class SpriteBlurAlgorithm : public FrameBufferBasedBlurAlgorithm
{
    QEL_OBJECT (SpriteBlurAlgorithm, FrameBufferBasedBlurAlgorithm)

public:
    /** Declares blendingMode (linearDodge, native modes only; not read) and sprite (a referenced
        image of "Standard Pack/Texture/Particle/Dot White b.png"). */
    static void declareVariables (qel::DeclarationContext& c);
    /** The grid, the stages and the output node. */
    SpriteBlurAlgorithm();
    /** Clears the links of the stages and the output node. */
    ~SpriteBlurAlgorithm() override;

    /** Two RGBA32F targets of 1920 × 1080, one sample, no mipmaps; then the base's preload. */
    bool preload() override;
    /** 0: the budget plays no part. */
    std::uint64_t computePerfectBudget (const BlurRequest& request) override;
    /** (1, 1). */
    glm::vec2 getMaximumDownSampling() override;
    /** False: the output is at the full resolution. */
    bool supportsDownSampledOutput() override;
    /** Draws the sprites and returns the output node; null in the cases of the class comment. */
    Texture* blur (const BlurRequest& request, Texture* input) override;

    /** The point grid. */
    SpriteBlurGeneratorGeometry& getGrid() noexcept { return grid; }
    /** The geometry stage. */
    SpriteBlurGeometryShader& getGeometryShader() noexcept { return geometryShader; }
    /** The fragment stage. */
    SpriteBlurFragmentShader& getFragmentShader() noexcept { return fragmentShader; }
    /** The output node. */
    SpriteBlurAlgorithmTexture& getOutputTexture() noexcept { return outputTexture; }

    /** Stored with the algorithm; the accumulation blends as the aggregator says. */
    BlendingMode blendingMode { BlendingMode::linearDodge };
    /** The generator of the sprite image. */
    qel::OwnedPointer<LayerGenerator> sprite { nullptr };

private:
    void setUpFrameBuffer();

    SpriteBlurGeneratorGeometry grid;
    SpriteBlurVertexShader vertexShader;
    SpriteBlurGeometryShader geometryShader;
    SpriteBlurFragmentShader fragmentShader;
    SpriteBlurAlgorithmTexture outputTexture;
};

} // namespace vimor
