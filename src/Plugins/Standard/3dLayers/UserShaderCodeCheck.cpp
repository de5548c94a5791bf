// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/UserShaderCodeCheck.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

namespace vimor::userShaderCode
{
namespace
{
/** The errors of a report text ("Error: …" lines), without their prefix. */
juce::StringArray errorsOf (const juce::String& reports)
{
    // Lines with another beginning are dropped, so warnings do not count as errors. "Error:
    // unknown type" becomes "unknown type".
    juce::StringArray errors;
    for (auto& line : juce::StringArray::fromLines (reports))
        if (line.startsWith ("Error: "))
            errors.add (line.fromFirstOccurrenceOf ("Error: ", false, false));
    return errors;
}
} // namespace

bool isPlainType (const kglsl::GLSLTypeSpecifier* type, const char* name)
{
    return type != nullptr && ! type->isArray && kglsl::tokenText (type->token) == name;
}

bool isParameter (const kglsl::GLSLParameter* parameter, const char* type, const char* qualifier)
{
    // GLSL lets an array be written on the type or on the name, as in float[2] a and float a[2],
    // so both places are tested.
    if (parameter == nullptr || ! isPlainType (parameter->type, type) || (parameter->variable != nullptr && parameter->variable->isArray))
        return false;
    // A GLSL parameter without a qualifier is an in parameter: a plain vec3 p matches "in" but
    // neither "out" nor "inout".
    if (parameter->qualifier == nullptr)
        return juce::String (qualifier) == "in";
    return kglsl::tokenText (parameter->qualifier->token) == qualifier;
}

juce::String check (const juce::String& code, const char* fileName, const juce::StringArray& interfaceNames, const std::function<bool (kglsl::GLSLFunctionPrototype&)>& isMain,
                    const Refusals& refusals)
{
    // Declared before the context that later writes to it, so it is destroyed after it.
    juce::String reports;
    qel::ToStringExecutionContext context;
    kglsl::SourceLibrary library (context);

    // The includes and interfaces' own reports are not the code's: they come before the target is set.
    auto* resources = qel::findClassByName ("GraphicsStandardResources");
    for (const char* name : { "Common", "Random", "NoiseCommon", "HSL", "HSLBlending", "CreateReferential", "MatrixUtilities", "QuaternionUtilities", "PBRUtilities",
                              "SdfUtilities" })
        library.addSource (juce::String (name + juce::String (".kglsl")).toStdString(),
                           resources != nullptr ? resources->getString ("shaderInclude" + juce::String (name), {}).toStdString() : std::string());
    library.setCommonFile ("Common.kglsl");
    for (auto& name : interfaceNames)
        if (auto* cls = qel::findClassByName (name))
        {
            library.addSource ((name + ".kglsl").toStdString(), cls->getString ("shaderSourceCode", {}).toStdString());
            // Loading the interface now brings out its own reports before they are collected.
            library.getFile (name + ".kglsl");
        }

    context.setTarget (&reports);
    library.addSource (fileName, code.toStdString());
    auto* file = library.getFile (fileName);
    if (file != nullptr)
        for (int i = 0; i < file->getNumVariables(); ++i)
            file->getVariableTypeKind (i); // reports a type it cannot find
    auto errors = errorsOf (reports);
    if (file == nullptr || ! errors.isEmpty())
    {
        // A file can fail to load without an error line; the general refusal then keeps the result
        // from being empty, which would mean accepted.
        if (errors.isEmpty())
            errors.add (refusals.doesNotCompile);
        return errors.joinIntoString ("\n");
    }

    bool defined = false;
    for (auto* definition : file->getFunctionDefinitions())
        if (definition != nullptr && definition->prototype != nullptr && definition->prototype->name != nullptr && definition->prototype->name->value == "main")
        {
            // main can be overloaded, so one that fits is enough, wherever it stands among the
            // others.
            if (isMain (*definition->prototype))
                return {};
            defined = true;
        }
    // Tells a main with the wrong signature from no main at all.
    return defined ? refusals.wrongMain : refusals.noMain;
}

const juce::String& CheckedCode::getRefusal (const juce::String& code, juce::String (*check) (const juce::String&))
{
    // The flag is needed for the first call: empty code would otherwise equal the initial
    // checkedCode and never be checked. Only the last code is remembered, and the check function
    // is not part of the comparison, so one object goes with one check. The reference returned
    // shows the new result after a later call with other code.
    if (! checked || code != checkedCode)
    {
        checkedCode = code;
        refusal = check (code);
        checked = true;
    }
    return refusal;
}
} // namespace vimor::userShaderCode
