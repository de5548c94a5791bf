// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/DirectionalMap/CustomShaderDirectionalMap.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
namespace customShaderDirectionalMap
{
/** The direction as a colour. */
const char* const defaultImage = "\"\n"
                                 "vec4 main(in vec3 direction, in float scale)\n"
                                 "{\n"
                                 "  return vec4(direction * 0.5 + 0.5, 1.0);\n"
                                 "}\n\"";

const char* const expectedMain = "vec4 main(vec3 direction, float scale)";

/** Whether the type is the built-in named, without brackets. */
bool isPlainType (const kglsl::GLSLTypeSpecifier* type, const char* name)
{
    return type != nullptr && ! type->isArray && kglsl::tokenText (type->token) == name;
}

/** Whether the parameter is an input of the built-in type named (no out or inout). */
bool isInput (const kglsl::GLSLParameter* parameter, const char* type)
{
    if (parameter == nullptr || ! isPlainType (parameter->type, type) || (parameter->variable != nullptr && parameter->variable->isArray))
        return false;
    return parameter->qualifier == nullptr || kglsl::tokenText (parameter->qualifier->token) == "in";
}

bool isMapMain (kglsl::GLSLFunctionPrototype& prototype)
{
    return isPlainType (prototype.returnType, "vec4") && prototype.parameters.size() == 2 && isInput (prototype.parameters[0], "vec3") && isInput (prototype.parameters[1], "float");
}

/** Only for the interface names a user shader may use. */
struct InterfaceNames : graphics::CustomShaderInterface
{
    qel::DynamicVariableVector* getDynamicVariables() override { return nullptr; }
    int getNumShaderInputs() const override { return 0; }
    const qel::VariableSignature* getShaderInput (int) const override { return nullptr; }
    qel::Object* getShaderInputObject (int) const override { return nullptr; }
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
} // namespace customShaderDirectionalMap

void CustomShaderDirectionalMap::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "DirectionalMap/CustomShaderDirectionalMap.kglsl");
}

void CustomShaderDirectionalMap::declareVariables (qel::DeclarationContext& c)
{
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<CustomShaderDirectionalMap&> (object).shaderSourceCode; }, "ShaderSourceCode",
                       "sourceCode");
}

CustomShaderDirectionalMap::CustomShaderDirectionalMap() : CustomShader<DirectionalMap> (staticMetaClass) {}

//==============================================================================
void CustomShaderDirectionalMapGenerator::declareVariables (qel::DeclarationContext& c)
{
    using G = CustomShaderDirectionalMapGenerator;
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<G&> (object).shaderTexture.shaderSourceCode; }, "ShaderSourceCode", "image",
                       { { "default", customShaderDirectionalMap::defaultImage } });
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<G&> (object).dynamicVariables; }, "CustomShaderDynamicVariableVector",
                       "dynamicVariables");
}

qel::Object* CustomShaderDirectionalMapGenerator::getDirectionalMap()
{
    return getImageRefusal().isEmpty() ? &shaderTexture : nullptr;
}

bool CustomShaderDirectionalMapGenerator::checkValidity (qel::SuccessStatus& result)
{
    if (const auto& why = getImageRefusal(); why.isNotEmpty())
    {
        result.setError (why);
        return false;
    }
    return ShaderElement::checkValidity (result);
}

const juce::String& CustomShaderDirectionalMapGenerator::getImageRefusal()
{
    // Texts that arrive with a loaded or mirrored state bring no change notice: compare instead.
    const auto& text = shaderTexture.shaderSourceCode.getValue();
    if (! checked || text != checkedText)
    {
        checkedText = text;
        refusal = checkImageSource (text);
        checked = true;
    }
    return refusal;
}

juce::String CustomShaderDirectionalMapGenerator::checkImageSource (const juce::String& text)
{
    using namespace customShaderDirectionalMap;
    juce::String reports;
    qel::ToStringExecutionContext context;
    kglsl::SourceLibrary library (context);

    // What the map's program offers the text: the standard includes and the interfaces a user
    // shader may name. Their own reports are not the text's.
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
    library.addSource ("Image", text.toStdString());
    auto* file = library.getFile ("Image");
    if (file != nullptr)
        for (int i = 0; i < file->getNumVariables(); ++i)
            file->getVariableTypeKind (i); // reports a type it cannot find
    auto errors = errorsOf (reports);
    if (file == nullptr || ! errors.isEmpty())
    {
        if (errors.isEmpty())
            errors.add ("The image does not compile");
        return errors.joinIntoString ("\n");
    }

    bool defined = false;
    for (auto* definition : file->getFunctionDefinitions())
        if (definition != nullptr && definition->prototype != nullptr && definition->prototype->name != nullptr && definition->prototype->name->value == "main")
        {
            if (isMapMain (*definition->prototype))
                return {};
            defined = true;
        }
    return defined ? juce::String ("The image's main is not ") + expectedMain : juce::String ("The image defines no function ") + expectedMain;
}

void declareCustomShaderDirectionalMapClasses (qel::Library& library, std::vector<qel::Class*>& declared)
{
    declared.push_back (qel::declareClass<CustomShaderDirectionalMap> (library, "CustomShaderDirectionalMap", "DirectionalMap"));
    declared.push_back (qel::declareClass<CustomShaderDirectionalMapGenerator> (library, "CustomShaderDirectionalMapGenerator", "DirectionalMapGenerator"));
}

} // namespace vimor
