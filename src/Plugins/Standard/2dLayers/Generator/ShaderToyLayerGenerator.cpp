// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/ShaderToyLayerGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"

#include <algorithm>

namespace vimor
{
namespace
{
// Runs a shader-toy program as a layer generator by filling in the inputs its source reads by
// name. The first two helpers build accessors for members and array items, which the declarations
// use to bind properties. After preload has set up one frame buffer per channel, getRawTexture
// copies time, frame, mouse and resolution into the node, draws each channel's generator into its
// buffer and binds the result to the matching sampler. A missing channel picture makes the whole
// result null.
template <class T, class M>
qel::VariableAccessor memberOf (M T::*member)
{
    return [member] (qel::Object& object) -> qel::Object* { return &(static_cast<T&> (object).*member); };
}

// The index is captured by value, so each accessor keeps its own item after the declaring loop has
// moved on.
template <class T, class M>
qel::VariableAccessor arrayItemOf (M T::*member, size_t index)
{
    return [member, index] (qel::Object& object) -> qel::Object* { return &(static_cast<T&> (object).*member)[index]; };
}
} // namespace

void ShaderToyTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<ShaderToyTexture&> (object).shaderSourceCode; }, "ShaderSourceCode",
                       "sourceCode");
    c.variable (&ShaderToyTexture::iResolution, "Vector3d", "iResolution", { { "internal", "True" } });
    c.variable (&ShaderToyTexture::iTime, "PositiveReal", "iTime", { { "internal", "True" } });
    c.variable (&ShaderToyTexture::iTimeDelta, "PositiveReal", "iTimeDelta", { { "internal", "True" } });
    c.variable (&ShaderToyTexture::iFrame, "PositiveInteger", "iFrame", { { "internal", "True" } });
    c.variable (&ShaderToyTexture::iMouse, "Vector4d", "iMouse", { { "internal", "True" } });
    for (size_t i = 0; i < 4; ++i)
        c.variableThrough (arrayItemOf (&ShaderToyTexture::iChannels, i), "Sampler2d", "iChannel" + juce::String ((int) i), { { "internal", "True" } });
    for (size_t i = 0; i < 4; ++i)
        c.variableThrough (arrayItemOf (&ShaderToyTexture::iChannelResolutions, i), "Vector3d", "iChannelResolution" + juce::String ((int) i),
                           { { "internal", "True" } });
    c.variable (&ShaderToyTexture::alphaLayer, "Boolean", "alphaLayer");
}

ShaderToyTexture::ShaderToyTexture() : CustomShader<Texture> (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // The array items are declared through accessors one at a time, so they get their parent here
    // by hand.
    for (auto& channel : iChannels)
        channel.setParent (this);
    for (auto& resolution : iChannelResolutions)
        resolution.setParent (this);
}

//==============================================================================
void ShaderToyLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    using G = ShaderToyLayerGenerator;
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<G&> (object).shaderTexture.shaderSourceCode; }, "ShaderSourceCode", "image",
                       { { "default", "\"void mainImage( out vec4 fragColor, in vec2 fragCoord )\n{\n  vec2 uv = fragCoord.xy / iResolution.xy;\n"
                                      "  fragColor = vec4(uv,0.5+0.5*sin(iTime),1.0);\n}\n\"\n" } });
    c.variableThrough (memberOf (&G::transport), "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" }, { "excludeFromPresets", "True" } });
    c.variableThrough (memberOf (&G::mousePosition), "Canvas2dPosition", "mousePosition", { { "default", "{x=0.5, y=0.5}" } });
    c.variableThrough (memberOf (&G::mouseDown), "Boolean", "mouseDown", { { "default", "True" } });
    // The default is an opaque black picture and not an empty pointer, because one empty channel
    // is enough for getRawTexture to return null, even if the program never reads that channel.
    for (size_t i = 0; i < 4; ++i)
        c.variableThrough (arrayItemOf (&G::channels, i), "OwnedPointer(LayerGenerator)", "channel" + juce::String ((int) i),
                           { { "default", "=> 'UniformLayerGenerator {color = {red = 0.0, green = 0.0, blue = 0.0, alpha = 1.0}}" }, { "displayInElementTree", "True" } });
    c.variableThrough (memberOf (&G::alphaLayer), "Boolean", "alphaLayer", { { "advanced", "True" } });
    c.variable (&G::dynamicVariables, "CustomShaderDynamicVariableVector", "dynamicVariables");
}

ShaderToyLayerGenerator::ShaderToyLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
    // These members are declared through accessors and are parented one by one; a member added in
    // that way needs a place in this list too.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &transport, &mousePosition, &mouseDown, &alphaLayer })
        member->setParent (this);
    for (auto& channel : channels)
        channel.setParent (this);
}

qel::Object* ShaderToyLayerGenerator::findCueTransport()
{
    return &transport;
}

bool ShaderToyLayerGenerator::preload()
{
    // When the base cannot preload, no renderer is touched and the channels stay unmarked.
    if (! ConfigurableResolutionLayerGenerator::preload())
        return false;
    for (size_t i = 0; i < channelRenderers.size(); ++i)
    {
        auto& renderer = channelRenderers[i];
        renderer.initialize (getGraphicsContext(), this, "ShaderToy Channel " + juce::String ((int) i), false);
        auto& parameters = renderer.getParameters();
        // The target is added only while the renderer has none, so a second preload does not stack
        // up another one.
        if (parameters.renderTargets.size() == 0)
            parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::clamped8Bits,
                                             true, true, graphics::CubeFace::positiveX);
        parameters.enableMipMapping.setValue (true, true);
        // getRawTexture returns null until this mark is set, which keeps it from drawing with a
        // renderer that was never initialised.
        channelInitialized[i] = true;
    }
    return true;
}

void ShaderToyLayerGenerator::unload()
{
    // The channel buffers go first, the base's own resources after them.
    for (auto& renderer : channelRenderers)
        renderer.release();
    ConfigurableResolutionLayerGenerator::unload();
}

Texture* ShaderToyLayerGenerator::getRawTexture()
{
    auto& node = shaderTexture;
    const auto size = getResolution();
    // Truncated to whole pixels before being stored as doubles; the mouse below is scaled by these
    // same values, so it agrees with iResolution.
    const double width = (int) size.x, height = (int) size.y;
    node.iResolution.setValue (width, height, 1.0, true);

    // A transport standing before its start, say at -2 seconds, gives the program time 0. The time
    // step and frame number are held at zero or above in the same way, and the step is 0 without
    // frame information.
    node.iTime.setValue (std::max (0.0, transport.getPosition()), true);
    auto* frame = getFrameInformation();
    node.iTimeDelta.setValue (frame != nullptr ? std::max (0.0, frame->getDeltaTime()) : 0.0, true);
    node.iFrame.setValue (std::max (0, getFrameNumber()), true);

    const auto mouse = mousePosition.getVector();
    // The vertical axis is flipped, as mousePosition counts from the top and the program from the
    // bottom. At 640 by 360 a position of (0.25, 0.25) becomes x = 160 and y = 0.75 * 360 = 270.
    const double mx = mouse.x * width, my = (1.0 - mouse.y) * height;
    const double sign = mouseDown.getValue() ? 1.0 : -1.0;
    // The sign of the second pair tells the program about the button: in that example it receives
    // (160, 270, 160, 270) while pressed and (160, 270, -160, -270) when released.
    node.iMouse.setValue (mx, my, sign * mx, sign * my, true);

    for (size_t i = 0; i < channels.size(); ++i)
    {
        auto* generator = channels[i].get();
        if (generator == nullptr || ! channelInitialized[i])
            return nullptr;
        auto* texture = generator->getTexture();
        if (texture == nullptr)
            return nullptr;
        const auto channelSize = generator->getResolution();
        auto& renderer = channelRenderers[i];
        // The buffer takes the channel generator's own size, not this generator's, and has to have
        // it before the draw below.
        renderer.setResolution ((int) channelSize.x, (int) channelSize.y);
        auto* output = renderer.renderWith (*texture);
        if (output == nullptr)
            return nullptr;
        auto& sampler = node.iChannels[i];
        // The sampler reads the buffer just drawn, so this follows renderWith; the filters and
        // wrap modes are set again on each pass.
        sampler.setPixelBuffer (output->sampler.getPixelBuffer(), true);
        sampler.samplingParameters.setFilters (true, true);
        sampler.samplingParameters.setWrapModes (graphics::TextureWrapMode::repeat, graphics::TextureWrapMode::repeat);
        node.iChannelResolutions[i].setValue ((double) (int) channelSize.x, (double) (int) channelSize.y, 1.0, true);
    }

    node.alphaLayer.setValue (alphaLayer.getValue(), true);
    return &node;
}

} // namespace vimor
