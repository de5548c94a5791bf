// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/VideoInputLayerGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Engine/Device/VideoInputDevice.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"

namespace vimor
{
namespace
{
/** Whether the generator's holder asks for raw colours: its declared property (or the owned
    pointer holding the generator) has the attribute ignoreGamma true. */
bool isHeldWithoutGamma (const qel::Object& generator)
{
    // As a function-local static, the name is built once, on the first call, and then reused by
    // each later lookup.
    static const juce::String ignoreGammaName ("ignoreGamma");
    const qel::Object* held = &generator;
    // A generator held through an owned pointer is not itself the declared property: the pointer
    // is. The attribute is then looked up on the pointer's signature.
    if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (generator.getParent()))
        held = pointer;
    // A generator without a signature in its parent counts as not asking for raw colours, the same
    // as one whose property leaves the attribute out.
    const auto* signature = held->getVariableSignatureInParent();
    return signature != nullptr && signature->getBoolean (ignoreGammaName, false);
}
} // namespace

void VideoInputLayerGeneratorBase::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoInputLayerGeneratorBase::rasterizeImage, "Boolean", "rasterizeImage", { { "default", "True" } });
    c.variable (&VideoInputLayerGeneratorBase::keepLastImage, "Boolean", "keepLastImage", { { "advanced", "True" } });
}

VideoInputLayerGeneratorBase::VideoInputLayerGeneratorBase()
{
    qel::parentDeclaredMembers (*this);
}

qel::Object* VideoInputLayerGeneratorBase::getVariableByName (const juce::String& name) const
{
    // The alias is answered before the base lookup, so both names lead to the same Boolean. The
    // const_cast is needed because this const method hands out a mutable object.
    if (name == "render")
        return const_cast<qel::Boolean*> (&rasterizeImage);
    return ExternalResolutionLayerGenerator::getVariableByName (name);
}

bool VideoInputLayerGeneratorBase::preload()
{
    renderer.initialize (getGraphicsContext(), this, "Video Input", false);
    auto& parameters = renderer.getParameters();
    // The target is added just when there is none yet, so a repeated preload does not pile up
    // targets. getDeviceTexture returns the first output alone.
    if (parameters.renderTargets.size() == 0)
        parameters.addRenderTargetForPixelFormat (graphics::RenderTargetType::pixel2dBuffer,
                                                  graphics::PixelFormat (graphics::PixelColorSpace::rgba, graphics::PixelFormat::bottomToTop,
                                                                         graphics::PixelSubSampling::none, qel::BufferComponentType::int8,
                                                                         graphics::PixelCompression::none),
                                                  graphics::CubeFace::positiveX);
    parameters.enableMipMapping.setValue (true);
    return ExternalResolutionLayerGenerator::preload();
}

// Undoes preload in reverse: the base generator goes first, then the frame buffer that was
// initialised before it.
void VideoInputLayerGeneratorBase::unload()
{
    ExternalResolutionLayerGenerator::unload();
    renderer.release();
}

void VideoInputLayerGeneratorBase::deactivate()
{
    renderer.release();
    ExternalResolutionLayerGenerator::deactivate();
}

Texture* VideoInputLayerGeneratorBase::getDeviceTexture (VideoInputDevice* inputDevice, glm::ivec2 inputResolution)
{
    if (inputDevice == nullptr)
        return nullptr;
    Texture* image = nullptr;
    // Without an image from here on, the device is muted with keepLastImage off, or it delivered
    // none. A muted device with keepLastImage on is still asked for its texture.
    if (! (inputDevice->mute.getValue() && ! keepLastImage.getValue()))
        image = inputDevice->getTexture (isHeldWithoutGamma (*this));
    if (! rasterizeImage.getValue())
        return image;

    // The size has to be set before the frame buffer is prepared, since it is prepared for that
    // size.
    renderer.setResolution (inputResolution.x, inputResolution.y);
    if (! renderer.prepareFrameBuffer())
        return image;
    if (image != nullptr)
    {
        renderer.beginRender ({ 0.0f, 0.0f, 0.0f, 0.0f }, false);
        renderer.getRenderer()->renderTexture (image, 1.0f);
    }
    else if (! keepLastImage.getValue())
        renderer.beginRender ({ 0.0f, 0.0f, 0.0f, 0.0f }, false);
    renderer.finishRender (-1);
    auto& outputs = renderer.getOutputs();
    // The caller gets a plain pointer to a texture the renderer's outputs hold, so it must not
    // delete it.
    return outputs.empty() ? nullptr : outputs.front().get();
}

//==============================================================================
void VideoInputLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoInputLayerGenerator::device, "VideoInputDeviceSelector", "device", { { "default", "{deviceName = \"Video Input\"}" } });
}

VideoInputLayerGenerator::VideoInputLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

// The cast gives null both for an empty selection and for a device of another type, so both cases
// yield (0, 0).
glm::ivec2 VideoInputLayerGenerator::getInputResolution()
{
    auto* selected = dynamic_cast<VideoInputDevice*> (device.getDevice());
    return selected != nullptr ? glm::ivec2 (selected->size.getWidth(), selected->size.getHeight()) : glm::ivec2 (0, 0);
}

// Each new frame and each mute change moves the sum. With a base version of 10, a frame count of
// 500 and 2 mute changes, the result is 10 + 1 + 500 + 2 = 513.
std::int64_t VideoInputLayerGenerator::computeContentVersion()
{
    auto version = VideoInputLayerGeneratorBase::computeContentVersion() + 1;
    if (auto* selected = dynamic_cast<VideoInputDevice*> (device.getDevice()))
        version += selected->frameCountAndRate.count.getValue() + (std::int64_t) selected->mute.getNumChanges();
    return version;
}

// The source resolution is set first so that the base's post-update already works with the
// device's current size.
void VideoInputLayerGenerator::postUpdate (FrameInformation& frame)
{
    const auto size = getInputResolution();
    setExternalResolution (size.x, size.y);
    VideoInputLayerGeneratorBase::postUpdate (frame);
}

bool VideoInputLayerGenerator::checkValidity (qel::SuccessStatus& result)
{
    const bool selected = device.checkDevice (getEngine(), result, true);
    // The base check is skipped when the selector's check fails, so the result then carries the
    // selector's report alone.
    return selected && VideoInputLayerGeneratorBase::checkValidity (result);
}

Texture* VideoInputLayerGenerator::getExternalTexture()
{
    // The size is read again here and used twice, so the external resolution and the frame buffer
    // agree even if the device changed size after postUpdate.
    const auto size = getInputResolution();
    setExternalResolution (size.x, size.y);
    return getDeviceTexture (dynamic_cast<VideoInputDevice*> (device.getDevice()), size);
}

} // namespace vimor
