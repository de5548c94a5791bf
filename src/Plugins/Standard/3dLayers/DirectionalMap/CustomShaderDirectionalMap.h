// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/CustomShader/CustomShader.h"
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Plugins/Standard/3dLayers/UserShaderCodeCheck.h"

namespace vimor
{
/** The map of a user's text: compute (direction, scale) returns the text's main (direction,
    scale). Its variable sourceCode is the text; the text's uniforms live in the dynamic
    variables of the element that embeds it. */
class CustomShaderDirectionalMap : public CustomShader<DirectionalMap>
{
    /** Declares sourceCode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CustomShaderDirectionalMap, DirectionalMap);
    /** No rotation, empty text. */
    CustomShaderDirectionalMap();
};

/**
    A directional map written in the shader dialect: the property image holds a function

    @code
    uniform float k = 0.5;                                   // becomes the property "K"
    vec4 main (in vec3 direction, in float scale) { return vec4 (direction * k + 0.5, 1.0); }
    @endcode

    Image text comes from documents, so it goes through the shader front end (preprocessing,
    parsing, the types of its variables, a vec4 main (vec3, float)) whenever it changes. A refused
    text gives no map, so that no consumer's program is built with it, and the front end's
    message shows on the generator's status as an error. orientation is not applied.
*/
class CustomShaderDirectionalMapGenerator : public ShaderElement<DirectionalMapGenerator, CustomShaderDirectionalMap>
{
    /** Declares image (the map's text: the direction as a colour by default) and dynamicVariables. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CustomShaderDirectionalMapGenerator, DirectionalMapGenerator);
    /** The default text, checked when first asked. */
    CustomShaderDirectionalMapGenerator();

    /** The embedded map; null while its text is refused. */
    qel::Object* getDirectionalMap() override;
    /** The refusal of the text as an error; else the base's check. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** Why the current text cannot be the map's (checked again only when the text changed);
        empty when it is accepted. */
    const juce::String& getImageRefusal();

    /** Why text cannot be a map's image: the front end's error messages, one a line, or the
        missing or mistyped main; empty when it is accepted. Bounded by the parser's own limits;
        uses no GL and no engine. */
    static juce::String checkImageSource (const juce::String& text);

private:
    userShaderCode::CheckedCode checkedCode;
};

/** Declares CustomShaderDirectionalMap and CustomShaderDirectionalMapGenerator in library, in
    that order */
void declareCustomShaderDirectionalMapClasses (qel::Library& library);

} // namespace vimor
