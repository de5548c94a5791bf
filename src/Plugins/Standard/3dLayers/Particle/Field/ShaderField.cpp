// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/ShaderField.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Plugins/Standard/3dLayers/Particle/Field/GroupField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/ReferenceField.h"
#include "Plugins/Standard/3dLayers/UserShaderCodeCheck.h"

namespace vimor
{
namespace shaderField
{
/** An empty main: a new field changes nothing. */
const char* const defaultSourceCode = "\"void main(inout ParticleAttributes attributes, inout vec3 forces, float intensity, float deltaTime) {}\"";

// Used only as text in the refusal messages. The real test is isFieldMain, so a change to the
// signature has to be made in both, and in the default source code.
const char* const expectedMain = "void main(inout ParticleAttributes attributes, inout vec3 forces, float intensity, float deltaTime)";

// Accepts a main by return type, parameter count, types and qualifiers; parameter names are not
// compared. The size test stands before the indexing, so a main with three parameters is refused
// without p[3] being read.
bool isFieldMain (kglsl::GLSLFunctionPrototype& prototype)
{
    const auto& p = prototype.parameters;
    using namespace userShaderCode;
    return isPlainType (prototype.returnType, "void") && p.size() == 4 && isParameter (p[0], "ParticleAttributes", "inout") && isParameter (p[1], "vec3", "inout") && isParameter (p[2], "float", "in") && isParameter (p[3], "float", "in");
}

/** Only for the interface names a field's code may use. */
struct InterfaceNames : graphics::CustomShaderInterface
{
    qel::DynamicVariableVector* getDynamicVariables() override { return nullptr; }
    int getNumShaderInputs() const override { return 0; }
    const qel::VariableSignature* getShaderInput (int) const override { return nullptr; }
    qel::Object* getShaderInputObject (int) const override { return nullptr; }
    void getInterfaceNames (juce::StringArray& names) const override
    {
        // ShaderField::getInterfaceNames adds the same name. A name added only there would stay
        // unknown to checkSourceCode, which takes its list from here.
        names.add ("ParticleAttributes");
        CustomShaderInterface::getInterfaceNames (names);
    }
};

} // namespace shaderField

void ShaderField::declareVariables (qel::DeclarationContext& c)
{
    // The source code object is not declared in ShaderField itself but inherited, so it is reached
    // through a function instead of a member pointer. The cast relies on the object being a
    // ShaderField.
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<ShaderField&> (object).shaderSourceCode; }, "ShaderSourceCode", "sourceCode",
                       { { "default", shaderField::defaultSourceCode } });
    c.variable (&ShaderField::dynamicVariables, "CustomShaderDynamicVariableVector", "dynamicVariables");
}

ShaderField::ShaderField()
{
    qel::parentDeclaredMembers (*this);
    shaderOwner.set (&dynamicVariables, false);
}

graphics::CustomShaderInterface* ShaderField::getCustomShaderInterface()
{
    return this;
}

void ShaderField::getInterfaceNames (juce::StringArray& names) const
{
    names.add ("ParticleAttributes");
    CustomShaderAndElement::getInterfaceNames (names);
}

bool ShaderField::checkValidity (qel::SuccessStatus& result)
{
    if (const auto& why = getSourceCodeRefusal(); why.isNotEmpty())
    {
        // A refused text ends the check here, so the front end's message is what the status keeps
        // and the base's check does not run.
        result.setError (why);
        return false;
    }
    return CustomShaderAndElement::checkValidity (result);
}

const juce::String& ShaderField::getSourceCodeRefusal()
{
    // The verdict can be kept per text because checkSourceCode is static and depends on nothing in
    // the field but the text it is given.
    return checkedCode.getRefusal (shaderSourceCode.getValue(), &checkSourceCode);
}

juce::String ShaderField::checkSourceCode (const juce::String& text)
{
    using namespace shaderField;
    juce::StringArray interfaceNames;
    InterfaceNames().getInterfaceNames (interfaceNames);
    // The three messages go by position: the text does not compile, a main exists with another
    // signature, no main is defined at all.
    return userShaderCode::check (text, "Code", interfaceNames, isFieldMain,
                                  { "The field's code does not compile", juce::String ("The field's main is not ") + expectedMain,
                                    juce::String ("The field's code defines no function ") + expectedMain });
}

namespace shaderField
{
/** canComposeField, at most 64 groups and references deep: references that lead back to
    themselves make no program either. */
bool canCompose (Field& field, int depth)
{
    // The field asked about has depth 0, so a chain passes down to depth 64 and is refused at 65.
    // A group that contains itself therefore ends in false instead of endless recursion.
    if (depth > 64)
        return false;
    if (auto* shader = dynamic_cast<ShaderField*> (&field))
        return shader->getSourceCodeRefusal().isEmpty();
    if (auto* group = dynamic_cast<GroupField*> (&field))
    {
        // Null members and members switched off are skipped, so a refused shader that is off does
        // not block its group. An empty group passes. The activation of the outermost field is not
        // looked at here.
        for (int i = 0; i < group->fields.size(); ++i)
            if (auto* member = group->fields.get (i); member != nullptr && isActivationOn (*member) && ! canCompose (*member, depth + 1))
                return false;
        return true;
    }
    // This follows targetField, not the referencer, so the answer holds for the target set by the
    // last prepare or postUpdate. With no target set yet, the reference passes.
    if (auto* reference = dynamic_cast<ReferenceField*> (&field))
        if (auto* target = reference->targetField.get())
            return canCompose (*target, depth + 1);
    return true;
}
} // namespace shaderField

bool canComposeField (Field& field)
{
    return shaderField::canCompose (field, 0);
}

} // namespace vimor
