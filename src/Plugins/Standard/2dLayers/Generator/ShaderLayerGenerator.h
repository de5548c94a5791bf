// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/CustomShader/CustomShader.h"
#include "Libraries/VimorSDK/Graphics/Texture/LeafTexture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"

namespace vimor
{
/** The node of a user's main (uv, dx, dy): a leaf of the texture graph whose shader calls the
    text's main with the pixel's texture coordinate and its changes along x and y. */
class CustomShaderTexture : public CustomShader<LeafTexture>
{
    /** Declares sourceCode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CustomShaderTexture, LeafTexture);
    /** Resolution 0 by 0, empty text. */
    CustomShaderTexture();
};

/**
    The layer generator whose picture is a function the user writes:

    @code
    uniform float gain = 0.5;          // becomes the property "Gain"
    vec4 main (vec2 uv, vec2 dx, vec2 dy) { return vec4 (uv * gain, 1.0, 1.0); }
    @endcode

    The text is the property texture; its uniforms are the generator's dynamic variables.
*/
class ShaderLayerGenerator : public ShaderElement<ConfigurableResolutionLayerGenerator, CustomShaderTexture>
{
    /** Declares texture (the node's text, the default ramp) and dynamicVariables. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ShaderLayerGenerator, ConfigurableResolutionLayerGenerator);

    /** Parents its declared members. */
    ShaderLayerGenerator();

    /** The node, its resolution refreshed (truncated) from the generator's; never null. */
    Texture* getRawTexture() override;
};

} // namespace vimor
