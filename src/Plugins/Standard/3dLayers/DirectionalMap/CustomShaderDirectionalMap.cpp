// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/DirectionalMap/CustomShaderDirectionalMap.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"
#include "Plugins/Standard/3dLayers/UserShaderCodeCheck.h"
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

// Used only in the messages of checkImageSource. The test itself is isMapMain, so both have to
// change together.
const char* const expectedMain = "vec4 main(vec3 direction, float scale)";

bool isMapMain (kglsl::GLSLFunctionPrototype& prototype)
{
    using namespace userShaderCode;
    // The count is tested before the parameters are indexed. Their names are not compared, so main
    // may call them something other than direction and scale.
    return isPlainType (prototype.returnType, "vec4") && prototype.parameters.size() == 2 && isParameter (prototype.parameters[0], "vec3", "in") && isParameter (prototype.parameters[1], "float", "in");
}

/** Only for the interface names a user shader may use. */
struct InterfaceNames : graphics::CustomShaderInterface
{
    // These overrides return nothing because the struct is used just once, to call
    // getInterfaceNames.
    qel::DynamicVariableVector* getDynamicVariables() override { return nullptr; }
    int getNumShaderInputs() const override { return 0; }
    const qel::VariableSignature* getShaderInput (int) const override { return nullptr; }
    qel::Object* getShaderInputObject (int) const override { return nullptr; }
};

} // namespace customShaderDirectionalMap

void CustomShaderDirectionalMap::declareVariables (qel::DeclarationContext& c)
{
    // The cast is unchecked, so the object passed in has to be a CustomShaderDirectionalMap.
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<CustomShaderDirectionalMap&> (object).shaderSourceCode; }, "ShaderSourceCode",
                       "sourceCode");
}

CustomShaderDirectionalMap::CustomShaderDirectionalMap() : CustomShader<DirectionalMap> (staticMetaClass) {}

//==============================================================================
void CustomShaderDirectionalMapGenerator::declareVariables (qel::DeclarationContext& c)
{
    using G = CustomShaderDirectionalMapGenerator;
    // The text sits inside shaderTexture, where a pointer to a member of this class cannot reach,
    // hence the function. Editing image thus changes the very map that getDirectionalMap hands
    // out.
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<G&> (object).shaderTexture.shaderSourceCode; }, "ShaderSourceCode", "image",
                       { { "default", customShaderDirectionalMap::defaultImage } });
    c.variable (&G::dynamicVariables, "CustomShaderDynamicVariableVector", "dynamicVariables");
}

CustomShaderDirectionalMapGenerator::CustomShaderDirectionalMapGenerator()
{
    qel::parentDeclaredMembers (*this);
}

qel::Object* CustomShaderDirectionalMapGenerator::getDirectionalMap()
{
    // An empty refusal means the code is accepted. The result points to a member, so it must not
    // outlive the generator.
    return getImageRefusal().isEmpty() ? &shaderTexture : nullptr;
}

bool CustomShaderDirectionalMapGenerator::checkValidity (qel::SuccessStatus& result)
{
    // The image is checked first, and a refusal ends the check with its own message before
    // ShaderElement adds its tests.
    if (const auto& why = getImageRefusal(); why.isNotEmpty())
    {
        result.setError (why);
        return false;
    }
    return ShaderElement::checkValidity (result);
}

const juce::String& CustomShaderDirectionalMapGenerator::getImageRefusal()
{
    // getDirectionalMap and checkValidity both ask here, so a map is withheld for the same reason
    // that the user is shown.
    return checkedCode.getRefusal (shaderTexture.shaderSourceCode.getValue(), &checkImageSource);
}

juce::String CustomShaderDirectionalMapGenerator::checkImageSource (const juce::String& text)
{
    using namespace customShaderDirectionalMap;
    juce::StringArray interfaceNames;
    InterfaceNames().getInterfaceNames (interfaceNames);
    // The messages stand in the order: code that does not compile, a main of the wrong form, no
    // main at all. For example, a main returning vec3 fails the return type test in isMapMain and
    // is refused with the second one.
    return userShaderCode::check (text, "Image", interfaceNames, isMapMain,
                                  { "The image does not compile", juce::String ("The image's main is not ") + expectedMain,
                                    juce::String ("The image defines no function ") + expectedMain });
}

void declareCustomShaderDirectionalMapClasses (qel::Library& library)
{
    // The map carries the shader source. The generator only owns and checks a map, so it is
    // registered without one.
    qel::declareClass<CustomShaderDirectionalMap> (library, "CustomShaderDirectionalMap", "DirectionalMap", with3dLayersShaderSource ("DirectionalMap/CustomShaderDirectionalMap.kglsl"));
    qel::declareClass<CustomShaderDirectionalMapGenerator> (library, "CustomShaderDirectionalMapGenerator", "DirectionalMapGenerator");
}

} // namespace vimor
