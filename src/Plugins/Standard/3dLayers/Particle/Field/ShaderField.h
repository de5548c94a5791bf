// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/CustomShader/CustomShader.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Plugins/Standard/3dLayers/UserShaderCodeCheck.h"

namespace vimor
{
/**
    A field the user writes in the shader dialect: its property sourceCode holds a function

    @code
    uniform float strength = 0.1;                      // becomes the property "Strength"
    void main (inout ParticleAttributes attributes, inout vec3 forces, float intensity, float deltaTime)
    {
        forces += intensity * vec3 (0.0, -strength, 0.0);
    }
    @endcode

    called for every particle at every step with the particle in world space, the force gathered
    so far, the field's intensity times its masks and the step length. The text comes from
    documents, so it goes through the shader front end whenever it changes: a text that does not
    compile, or lacks that main, shows the front end's message as an error on the field's status,
    and the particle system leaves the field out of its update program (canComposeField).
*/
class ShaderField : public CustomShaderAndElement<Field>
{
    /** Declares sourceCode (an empty main by default) and dynamicVariables. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ShaderField, Field);
    /** The shader owner is the field's own dynamicVariables. */
    ShaderField();

    /** The field itself. */
    graphics::CustomShaderInterface* getCustomShaderInterface() override;
    /** "ParticleAttributes", then the base's names. */
    void getInterfaceNames (juce::StringArray& names) const override;
    /** The refusal of the text as an error; else the base's check. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** Why the current text cannot join an update program (checked again only when the text
        changed); empty when it is accepted. */
    const juce::String& getSourceCodeRefusal();

    /** Why text cannot be a field's code: the front end's error messages, one a line, or the
        missing or mistyped main; empty when it is accepted. Bounded by the parser's own limits;
        uses no GL and no engine. */
    static juce::String checkSourceCode (const juce::String& text);

private:
    userShaderCode::CheckedCode checkedCode;
};

/** Whether field can join an update program: false for a ShaderField whose code is refused, and
    for a group or a reference that would bring one in. */
bool canComposeField (Field& field);

} // namespace vimor
