// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/ShaderField.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Plugins/Standard/3dLayers/Particle/Field/GroupField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/ReferenceField.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
namespace shaderField
{
/** An empty main: a new field changes nothing. */
const char* const defaultSourceCode = "\"void main(inout ParticleAttributes attributes, inout vec3 forces, float intensity, float deltaTime) {}\"";

const char* const expectedMain = "void main(inout ParticleAttributes attributes, inout vec3 forces, float intensity, float deltaTime)";

/** Whether the type is the one named, without brackets. */
bool isPlainType (const kglsl::GLSLTypeSpecifier* type, const char* name)
{
    return type != nullptr && ! type->isArray && kglsl::tokenText (type->token) == name;
}

/** Whether the parameter is of the type named, no array, with the qualifier wanted ("in" also
    accepts no qualifier). */
bool isParameter (const kglsl::GLSLParameter* parameter, const char* type, const char* qualifier)
{
    if (parameter == nullptr || ! isPlainType (parameter->type, type) || (parameter->variable != nullptr && parameter->variable->isArray))
        return false;
    if (parameter->qualifier == nullptr)
        return juce::String (qualifier) == "in";
    return kglsl::tokenText (parameter->qualifier->token) == qualifier;
}

bool isFieldMain (kglsl::GLSLFunctionPrototype& prototype)
{
    const auto& p = prototype.parameters;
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
        names.add ("ParticleAttributes");
        CustomShaderInterface::getInterfaceNames (names);
    }
};

/** The errors of a report text ("Error: …" lines), without their prefix. */
juce::StringArray errorsOf (const juce::String& reports)
{
    juce::StringArray errors;
    for (auto& line : juce::StringArray::fromLines (reports))
        if (line.startsWith ("Error: "))
            errors.add (line.fromFirstOccurrenceOf ("Error: ", false, false));
    return errors;
}
} // namespace shaderField

void ShaderField::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Particle/Field/ShaderField.kglsl");
}

void ShaderField::declareVariables (qel::DeclarationContext& c)
{
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<ShaderField&> (object).shaderSourceCode; }, "ShaderSourceCode", "sourceCode",
                       { { "default", shaderField::defaultSourceCode } });
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<ShaderField&> (object).dynamicVariables; }, "CustomShaderDynamicVariableVector",
                       "dynamicVariables");
}

ShaderField::ShaderField()
{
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
        result.setError (why);
        return false;
    }
    return CustomShaderAndElement::checkValidity (result);
}

const juce::String& ShaderField::getSourceCodeRefusal()
{
    // Texts that arrive with a loaded or mirrored state bring no change notice: compare instead.
    const auto& text = shaderSourceCode.getValue();
    if (! checked || text != checkedText)
    {
        checkedText = text;
        refusal = checkSourceCode (text);
        checked = true;
    }
    return refusal;
}

juce::String ShaderField::checkSourceCode (const juce::String& text)
{
    using namespace shaderField;
    juce::String reports;
    qel::ToStringExecutionContext context;
    kglsl::SourceLibrary library (context);

    // What the update program offers the code: the standard includes and the interfaces it may
    // name. Their own reports are not the code's.
    auto* resources = qel::findClassByName ("GraphicsStandardResources");
    for (const char* name : { "Common", "Random", "NoiseCommon", "HSL", "HSLBlending", "CreateReferential", "MatrixUtilities", "QuaternionUtilities", "PBRUtilities",
                              "SdfUtilities" })
        library.addSource (juce::String (name + juce::String (".kglsl")).toStdString(),
                           resources != nullptr ? resources->getString ("shaderInclude" + juce::String (name), {}).toStdString() : std::string());
    library.setCommonFile ("Common.kglsl");
    juce::StringArray interfaceNames;
    InterfaceNames().getInterfaceNames (interfaceNames);
    for (auto& name : interfaceNames)
        if (auto* cls = qel::findClassByName (name))
        {
            library.addSource ((name + ".kglsl").toStdString(), cls->getString ("shaderSourceCode", {}).toStdString());
            library.getFile (name + ".kglsl");
        }

    context.setTarget (&reports);
    library.addSource ("Code", text.toStdString());
    auto* file = library.getFile ("Code");
    if (file != nullptr)
        for (int i = 0; i < file->getNumVariables(); ++i)
            file->getVariableTypeKind (i); // reports a type it cannot find
    auto errors = errorsOf (reports);
    if (file == nullptr || ! errors.isEmpty())
    {
        if (errors.isEmpty())
            errors.add ("The field's code does not compile");
        return errors.joinIntoString ("\n");
    }

    bool defined = false;
    for (auto* definition : file->getFunctionDefinitions())
        if (definition != nullptr && definition->prototype != nullptr && definition->prototype->name != nullptr && definition->prototype->name->value == "main")
        {
            if (isFieldMain (*definition->prototype))
                return {};
            defined = true;
        }
    return defined ? juce::String ("The field's main is not ") + expectedMain : juce::String ("The field's code defines no function ") + expectedMain;
}

namespace shaderField
{
/** canComposeField, at most 64 groups and references deep: references that lead back to
    themselves make no program either. */
bool canCompose (Field& field, int depth)
{
    if (depth > 64)
        return false;
    if (auto* shader = dynamic_cast<ShaderField*> (&field))
        return shader->getSourceCodeRefusal().isEmpty();
    if (auto* group = dynamic_cast<GroupField*> (&field))
    {
        for (int i = 0; i < group->fields.size(); ++i)
            if (auto* member = group->fields.get (i); member != nullptr && isActivationOn (*member) && ! canCompose (*member, depth + 1))
                return false;
        return true;
    }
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
