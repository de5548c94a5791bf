// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/Legacy/HexagonalBlurShape.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/RenderTargetParameters.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"

namespace vimor
{
// Blurs an image over a hexagon in two passes that share one kernel and one step. The first pass
// renders the input into two colour targets of renderers[0] at once; the second reads both targets
// and writes the final image through renderers[1]. The pass objects live in the shape and are
// reconfigured on each render, so their links point at textures owned elsewhere. The renderers
// come from the 2D base class and are initialised on first use if preload has not run.
void FirstHexagonalBlurPassFragmentShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FirstHexagonalBlurPassFragmentShader::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&FirstHexagonalBlurPassFragmentShader::size, "Vector2d", "size");
    c.variable (&FirstHexagonalBlurPassFragmentShader::kernel, "Float32Buffer", "kernel");
}

FirstHexagonalBlurPassFragmentShader::FirstHexagonalBlurPassFragmentShader() : FragmentShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

FirstHexagonalBlurPassFragmentShader::~FirstHexagonalBlurPassFragmentShader()
{
    inputTexture.set (nullptr, false);
}

//==============================================================================
void SecondHexagonalStepBlurTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SecondHexagonalStepBlurTexture::inputTexture2, "WeakPointer(Texture)", "inputTexture2");
}

SecondHexagonalStepBlurTexture::SecondHexagonalStepBlurTexture() : StepBlurTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

SecondHexagonalStepBlurTexture::~SecondHexagonalStepBlurTexture()
{
    inputTexture2.set (nullptr, false);
}

//==============================================================================
HexagonalBlurShape::HexagonalBlurShape()
{
    firstPass.setParent (this);
    secondPass.setParent (this);
}

HexagonalBlurShape::~HexagonalBlurShape()
{
    // This body runs before the base destructor releases the renderers, so the second pass no
    // longer points at the first renderer's outputs when they go.
    firstPass.inputTexture.set (nullptr, false);
    secondPass.inputTexture.set (nullptr, false);
    secondPass.inputTexture2.set (nullptr, false);
}

bool HexagonalBlurShape::computeWeights (qel::Float32Buffer& kernel)
{
    fillUniformWeights (kernel);
    return true;
}

Sampler2dTexture* HexagonalBlurShape::render (const graphics::FrameBufferParameters& parameters, Texture* input, qel::Float32Buffer& kernel, glm::vec2 step)
{
    if (renderers[0].getGraphicsContext() == nullptr || renderers[1].getGraphicsContext() == nullptr)
        preload();
    auto& first = renderers[0];
    auto& firstParameters = first.getParameters();
    // Only the resolution is taken from the caller's parameters here, not the whole set as for the
    // second renderer, because this renderer needs its own list of two targets.
    if (firstParameters.width.getValue() != parameters.width.getValue() || firstParameters.height.getValue() != parameters.height.getValue())
        first.setResolution (parameters.width.getValue(), parameters.height.getValue());
    // Both targets keep the pixel type they were created with.
    auto* colour = parameters.renderTargets.size() > 0 ? dynamic_cast<graphics::ColorRenderTargetParameters*> (parameters.renderTargets[0]) : nullptr;
    const auto pixelType = colour != nullptr ? colour->type.get() : graphics::PixelType::clamped8Bits;
    // Adds two targets on the first call and none afterwards. Without a colour target in the
    // caller's parameters they are 8-bit.
    while (firstParameters.renderTargets.size() < 2)
        firstParameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, pixelType, false, true,
                                              graphics::CubeFace::positiveX);
    if (first.getGamma().getValue() != renderingGamma)
        first.setGamma (graphics::GammaValue (renderingGamma));

    // The first pass is a fragment shader, not a StepBlurTexture, so it uses the overload that
    // takes the link, size and kernel one by one.
    configureStepTexture (firstPass.inputTexture, firstPass.size, firstPass.kernel, input, kernel, step);
    auto& outputs = first.renderShader (firstPass);
    // The second pass needs both images, so a partial result counts as a failure.
    if (outputs.size() != 2 || outputs[0] == nullptr || outputs[1] == nullptr)
        return nullptr;

    configureStepTexture (secondPass, outputs[0].get(), kernel, step);
    // The shared overload only knows the first input; the second target is linked here, before the
    // pass is rendered.
    secondPass.inputTexture2.set (outputs[1].get(), true);
    prepareRenderer (renderers[1], parameters);
    return renderers[1].renderWith (secondPass);
}

} // namespace vimor
