// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Legacy/LegacyBlurShapes.h"

namespace vimor
{
/** The hexagonal blur's first pass: the ray along u into colour target 0, the mean of the rays
    along u and v into target 1. */
class FirstHexagonalBlurPassFragmentShader : public graphics::FragmentShader
{
    QEL_OBJECT (FirstHexagonalBlurPassFragmentShader, graphics::FragmentShader)

public:
    /** Declares inputTexture, size and kernel. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Members parented. */
    FirstHexagonalBlurPassFragmentShader();
    /** Clears the input link. */
    ~FirstHexagonalBlurPassFragmentShader() override;

    /** The texture blurred. */
    qel::WeakPointer<Texture> inputTexture;
    /** The step in texture coordinates. */
    graphics::Vector2d size;
    /** One weight per sample. */
    qel::Float32Buffer kernel;
};

/** The hexagonal blur's second pass: (C + 2 D) / 3 of the ray along v over the first target and
    the ray along w over the second. */
class SecondHexagonalStepBlurTexture : public StepBlurTexture
{
    QEL_OBJECT (SecondHexagonalStepBlurTexture, StepBlurTexture)

public:
    /** Declares inputTexture2. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No inputs. */
    SecondHexagonalStepBlurTexture();
    /** Clears the second link. */
    ~SecondHexagonalStepBlurTexture() override;

    /** The first pass's second target. */
    qel::WeakPointer<Texture> inputTexture2;
};

/** The average over a hexagon centred on each pixel, as three rhombi in two passes; uniform
    weights. */
class HexagonalBlurShape : public BlurShape2d
{
    QEL_OBJECT (HexagonalBlurShape, BlurShape2d)

public:
    /** The pass objects. */
    HexagonalBlurShape();
    /** Clears the pass objects' links. */
    ~HexagonalBlurShape() override;

    /** Every weight 1 / n; true. */
    bool computeWeights (qel::Float32Buffer& kernel) override;
    /** The first pass into two targets of the first renderer (created once with the pixel type of
        parameters' first target), then the second pass; null when the first pass does not give
        exactly two outputs or the second fails. */
    Sampler2dTexture* render (const graphics::FrameBufferParameters& parameters, Texture* input, qel::Float32Buffer& kernel, glm::vec2 step) override;

    /** The first pass. */
    FirstHexagonalBlurPassFragmentShader& getFirstPass() noexcept { return firstPass; }
    /** The second pass. */
    SecondHexagonalStepBlurTexture& getSecondPass() noexcept { return secondPass; }

private:
    FirstHexagonalBlurPassFragmentShader firstPass;
    SecondHexagonalStepBlurTexture secondPass;
};

} // namespace vimor
