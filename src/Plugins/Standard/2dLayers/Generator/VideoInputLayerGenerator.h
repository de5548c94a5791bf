// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/ExternalResolutionLayerGenerator.h"

namespace vimor
{
class VideoInputDevice;

/** The base of the video-input generators: optionally copies the device's image into a frame
    buffer of its own ("rasterizeImage", once named "render"), which keeps the last image while
    the device is muted or silent when keepLastImage is on. */
class VideoInputLayerGeneratorBase : public ExternalResolutionLayerGenerator
{
    /** Declares rasterizeImage (default True) and keepLastImage (advanced). */
    VIMOR_OBJECT_DECLARING_VARIABLES (VideoInputLayerGeneratorBase, ExternalResolutionLayerGenerator);
    /** Rasterized, keeping the last image. */
    VideoInputLayerGeneratorBase();

    /** "render" is rasterizeImage; the other names as declared. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** Initialises the frame buffer "Video Input" (one mip-mapped RGBA int8 bottom-up target),
        then the generator's preload. */
    bool preload() override;
    /** The generator's unload, then releases the frame buffer. */
    void unload() override;
    /** Releases the frame buffer. */
    void deactivate() override;

    /** The frame buffer. */
    FrameBufferRenderer& getRenderer() noexcept { return renderer; }

    /** The device's image for an input of that size: none without device; nothing taken from a
        muted device unless keepLastImage; with rasterizeImage, drawn into the frame buffer (cleared
        to transparent when no image comes and keepLastImage is off, left as it was when it is on),
        whose output is returned, or the image itself when the frame buffer cannot be prepared. */
    Texture* getDeviceTexture (VideoInputDevice* device, glm::ivec2 inputResolution);

    /** Whether the image is copied into the generator's own frame buffer. */
    qel::Boolean rasterizeImage { true };
    /** Whether the frame buffer keeps the last image while no image comes. */
    qel::Boolean keepLastImage { true };

protected:
    /** The frame buffer. */
    FrameBufferRenderer renderer;
};

/** Shows the current image of the selected video input device. */
class VideoInputLayerGenerator : public VideoInputLayerGeneratorBase
{
    /** Declares device (the device named "Video Input"). */
    VIMOR_OBJECT_DECLARING_VARIABLES (VideoInputLayerGenerator, VideoInputLayerGeneratorBase);
    /** No selection until the declared default is applied. */
    VideoInputLayerGenerator();

    /** The base's version + 1, plus the device's frame count and mute changes. */
    std::int64_t computeContentVersion() override;
    /** Takes the device's size as source resolution, then the generator's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** The selector's check (an empty selection reported), then the generator's. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The device's image (see VideoInputLayerGeneratorBase); null without device. */
    Texture* getExternalTexture() override;

    /** The device's size; (0, 0) without device. */
    glm::ivec2 getInputResolution();

    /** The selected device. */
    VideoInputDeviceSelector device;
};

} // namespace vimor
