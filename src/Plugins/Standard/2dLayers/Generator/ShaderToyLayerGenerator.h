// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/CustomShader/CustomShader.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

#include <array>

namespace vimor
{
/** The node of a shader-toy program: the user's mainImage with the inputs it reads by name
    (resolution, time, time step, frame, mouse, four channels and their resolutions). */
class ShaderToyTexture : public CustomShader<Texture>
{
    /** Declares sourceCode, the fourteen inputs (internal) and alphaLayer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ShaderToyTexture, Texture);
    /** Zero inputs, no channel, alphaLayer off. */
    ShaderToyTexture();

    /** Width, height, 1. */
    graphics::Vector3d iResolution;
    /** The transport's position in seconds, never negative. */
    qel::PositiveReal iTime;
    /** The frame's duration in seconds. */
    qel::PositiveReal iTimeDelta;
    /** The frame number. */
    qel::PositiveInteger iFrame;
    /** The mouse in pixels from the bottom-left, twice; the second pair negated when the mouse is up. */
    graphics::Vector4d iMouse;
    /** The channels' pictures. */
    std::array<graphics::Sampler2d, 4> iChannels;
    /** The channels' resolutions: width, height, 1. */
    std::array<graphics::Vector3d, 4> iChannelResolutions;
    /** Keeps the text's alpha; off forces alpha 1. */
    qel::Boolean alphaLayer;
};

/**
    The layer generator of shader-toy programs: mainImage (out vec4 fragColor, in vec2 fragCoord)
    with the inputs iResolution, iTime, iTimeDelta, iFrame, iMouse, iChannel0 to iChannel3 and
    iChannelResolution0 to iChannelResolution3. Each channel is another generator drawn into its own
    mip-mapped frame buffer every frame. Yields nothing before its first preload or while a
    channel is empty.
*/
class ShaderToyLayerGenerator : public ShaderElement<ConfigurableResolutionLayerGenerator, ShaderToyTexture>
{
    /** Declares image, transport, mousePosition, mouseDown, channel0 to channel3, alphaLayer and dynamicVariables. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ShaderToyLayerGenerator, ConfigurableResolutionLayerGenerator);
    /** Mouse down, no channel, alpha forced. */
    ShaderToyLayerGenerator();

    /** The transport (the dynamic variables are not searched). */
    qel::Object* findCueTransport() override;
    /** The generator's preload, then the four channel renderers with one mip-mapped target each. */
    bool preload() override;
    /** Releases the channel renderers, in order. */
    void unload() override;
    /** The inputs of this frame set on the node; null before preload, or when a channel yields nothing. */
    Texture* getRawTexture() override;

    /** The program's time. */
    StandalonePlayableCueTransport transport;
    /** The mouse, as fractions from the top-left corner. */
    Canvas2dPosition mousePosition;
    /** Whether the mouse button is down. */
    qel::Boolean mouseDown { true };
    /** The generators read as iChannel0 to iChannel3. */
    std::array<qel::OwnedPointer<LayerGenerator>, 4> channels;
    /** Keeps the text's alpha. */
    qel::Boolean alphaLayer;
    /** The channels' frame buffers. */
    std::array<FrameBufferRenderer, 4> channelRenderers;

private:
    std::array<bool, 4> channelInitialized {};
};

} // namespace vimor
