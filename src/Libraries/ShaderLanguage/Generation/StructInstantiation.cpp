// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// StructModel's instantiation: it drives the generators of this folder, so it lives with them.

#include "Libraries/ShaderLanguage/Generation/ExtractMemberFunctionRewriter.h"
#include "Libraries/ShaderLanguage/Generation/MergeCustomSourceCodeRewriter.h"
#include "Libraries/ShaderLanguage/Generation/ShaderSignature.h"
#include "Libraries/ShaderLanguage/Generation/StageEntryGeneration.h"
#include "Libraries/ShaderLanguage/Generation/StructRewriter.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructInstance.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Rewriting/ConstantFoldingRewriter.h"
#include "Libraries/ShaderLanguage/Rewriting/ConstantValue.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"

#include <algorithm>

namespace kglsl
{
namespace structInstantiationDetail
{
// Opens an execution-context section and closes it on every way out.
class ContextSection
{
public:
    // The title is passed with its length in bytes, so it need not end in a null character.
    ContextSection (qel::ExecutionContext& contextToUse, const std::string& title) : context (contextToUse)
    {
        context.beginSection (juce::String::fromUTF8 (title.data(), (int) title.size()));
    }

    ~ContextSection() { context.endSection(); }

    // A copy would end the same section a second time when it is destroyed.
    ContextSection (const ContextSection&) = delete;
    ContextSection& operator= (const ContextSection&) = delete;

private:
    qel::ExecutionContext& context;
};

// Every value text must make a literal: the value replaces the member in the code.
bool checkValues (const StructModel& model, const InstantiationKey& key)
{
    for (const auto& [member, value] : key.values)
    {
        // An empty text passes without a check, because buildInstanceMembers treats it as no value
        // and keeps the member. The node built for the test is owned by the temporary and is freed
        // at once.
        if (value.empty() || std::unique_ptr<GLSLPrimaryExpression> (literalFromText (value)) != nullptr)
            continue;

        model.reportError ("Invalid value '" + value + "' for variable '" + model.name + "::" + member + "'");
        return false;
    }

    return true;
}

// A struct is never empty in GLSL.
void addDummyMember (GLSLStructSpecifier& structSpecifier)
{
    if (structSpecifier.declarations == nullptr)
        structSpecifier.declarations = new GLSLStructDeclarationList (nullptr);

    const Token floatKeyword (glslSymbols::floatKeyword);
    structSpecifier.declarations->addDeclaration (new GLSLDeclarationList (new GLSLTypeSpecifier (&floatKeyword, nullptr, false, nullptr),
                                                                           new GLSLVariable ("_dummy_", 0)));
}

bool hasMembers (const GLSLStructSpecifier& structSpecifier)
{
    if (structSpecifier.declarations == nullptr)
        return false;

    const auto& members = structSpecifier.declarations->declarations;
    // The list may hold null entries, so a list that is not empty can still give a struct without
    // members.
    return std::any_of (members.begin(), members.end(), [] (auto* member) { return member != nullptr; });
}
} // namespace structInstantiationDetail

using namespace structInstantiationDetail;

// Returns the cached instance for the key, stage and entry flag, or builds one: the struct first,
// then the functions, then the stage's entry code. The cache owns the result. A failed extraction
// or a missing main function is cached as null, so asking again returns null without repeating the
// work. A failure before that point, in the custom code or the key's checks, is not cached and is
// reported again on the next call.
StructInstance* StructModel::instantiate (const InstantiationKey& key, bool generateEntry, ShaderStage stage, const ShaderSignature& signature)
{
    const InstanceCacheKey cacheKey { key, stage, generateEntry };

    if (auto cached = instances.find (cacheKey); cached != instances.end())
        return cached->second.get();

    if (library == nullptr || declaration == nullptr)
        return nullptr;

    // Opened after the cache lookup, so a cached instance adds no section to the report.
    ContextSection section (library->getExecutionContext(), "Instantiate " + name);
    std::unique_ptr<StructModel> merged;
    StructModel* model = this;

    if (! key.customSourceCode.empty())
    {
        merged = mergeCustomSourceCode (name + " code", key.customSourceCode);

        if (merged == nullptr)
            return nullptr;

        // From here the rewriters work on the merged model, while the cache, the numbering and the
        // instance's owner stay with this one.
        model = merged.get();
    }

    if (! model->checkTypeInlines (key) || ! checkValues (*model, key))
        return nullptr;

    // Instances are numbered by this model's cache, also those with custom code: two custom
    // codes merged into one struct make two instances, which must not share a name.
    StructRewriter structRewriter (*model, key, (int) instances.size());
    std::unique_ptr<GLSLStructSpecifier> structSpecifier (structRewriter.rewriteAs (model->declaration));

    // Members with values are left out of the struct, so a key that gives a value for each member
    // leaves none.
    if (structSpecifier != nullptr && ! hasMembers (*structSpecifier))
        addDummyMember (*structSpecifier);

    // The instance refers to this model and not to the merged one, which is destroyed before the
    // function returns.
    auto instance = std::make_unique<StructInstance> (this, structSpecifier.release());
    ExtractMemberFunctionRewriter extractor (*model, *instance, key, stage, signature.globalsStruct);

    for (auto* function : model->functions)
    {
        // Abstract functions have no GLSL form.
        if (function == nullptr || function->body == nullptr)
            continue;

        std::unique_ptr<GLSLFunctionDefinition> extracted (extractor.rewriteAs (function));

        if (extracted != nullptr && signature.foldConstants)
        {
            ConstantFoldingRewriter folder;
            // The folded tree is complete before reset deletes the tree it was made from.
            extracted.reset (folder.rewriteAs (extracted.get()));
        }

        if (extracted != nullptr)
            instance->functions.push_back (extracted.release());
    }

    // The loop runs to its end even after a failure, and the flag then discards the instance as a
    // whole, since a stage with some of its functions missing is of no use.
    if (extractor.failed)
    {
        instance.reset();
    }
    else if (generateEntry)
    {
        if (auto* entryPoint = findMainFunction())
        {
            if (stage == geometryStage)
                generateEmitVertex (*instance, *library, *entryPoint);

            generateStageMain (*instance, *library, *entryPoint, stage, signature.vargs);
        }
        else
        {
            instance.reset();
        }
    }

    // The rewriters above still hold references to the merged model, so nothing may use them after
    // this line.
    merged.reset();
    auto* result = instance.get();
    // A null entry also counts towards the size that numbers the next instance. With two entries
    // in the cache, the next instance of `Light` is `Light_2`, even if one of the two failed.
    instances.emplace (cacheKey, std::move (instance));
    return result;
}

// Tells whether buildInstanceMembers can type each member under this key, and stops at the first
// that it can't. A member without a binding passes unless its type is an interface. An empty
// binding passes for an array, which then gives no members, but not for a single member.
bool StructModel::checkTypeInlines (const InstantiationKey& key)
{
    for (int i = 0; i < getNumVariables(); ++i)
    {
        const auto& [type, variable] = variables[(size_t) i];
        const auto member = getVariableName (i);
        const auto* bound = key.findTypeInline (member);
        auto* typeToken = type != nullptr && type->token != nullptr ? type->token->as<StringGenericToken>() : nullptr;
        auto* typeModel = typeToken != nullptr && library != nullptr ? library->findStruct (typeToken->value) : nullptr;

        // An interface needs a binding; a member that is no array needs one instance.
        const bool unbound = bound == nullptr ? typeModel != nullptr && typeModel->isInterface()
                                              : bound->empty() && ! (variable != nullptr && variable->isArray);

        if (unbound)
        {
            reportError ("Missing type inline for variable '" + name + "::" + member + "'");
            return false;
        }
    }

    return true;
}

// Builds a temporary model of this struct with the custom code merged in, for instantiate to use
// in place of this one. The code is compiled against the library first; null comes back when that
// or the merge fails.
std::unique_ptr<StructModel> StructModel::mergeCustomSourceCode (const std::string& unitName, const std::string& sourceText)
{
    if (declaration == nullptr || library == nullptr)
        return nullptr;

    auto unit = std::make_unique<SourceFile> (unitName, sourceText);

    if (! unit->compile (*library, false))
        return nullptr;

    auto merged = std::make_unique<StructModel> (library);
    MergeCustomSourceCodeRewriter merger (*unit, merged->customVariables, merged->ownedNodes);
    merged->declaration = merger.rewriteAs (declaration);
    merged->ownsDeclaration = true;
    merged->baseStruct = baseStruct;
    merged->name = name;

    // The structs the code declared stay registered and point into its tree.
    library->keepFile (std::move (unit));

    // The base's variables and functions go in first, so that the struct's own declarations are
    // added after them.
    if (baseStruct != nullptr)
    {
        merged->variables = baseStruct->variables;
        merged->functions = baseStruct->functions;
    }

    if (merged->declaration == nullptr || ! merged->addDeclarations (merged->declaration->declarations))
        return nullptr;

    return merged;
}

// Builds the list from the model's variables and not from the nodes of its declaration. The caller
// owns the result.
GLSLStructDeclarationList* StructModel::buildInstanceMembers (Rewriter& rewriter, const InstantiationKey& key)
{
    auto* members = new GLSLStructDeclarationList (nullptr);

    for (int i = 0; i < getNumVariables(); ++i)
    {
        const auto& [type, variable] = variables[(size_t) i];
        const auto member = getVariableName (i);

        if (const auto* bound = key.findTypeInline (member))
        {
            if (variable != nullptr && variable->isArray)
            {
                // An array `lights` bound to instances named `Sun_0` and `Lamp_3` becomes `Sun_0
                // lights_0` and `Lamp_3 lights_1`.
                for (size_t j = 0; j < bound->size(); ++j)
                    members->addDeclaration (new GLSLDeclarationList (new GLSLTypeSpecifier ((*bound)[j]->getStructName()),
                                                                      new GLSLVariable (member + "_" + std::to_string (j), 0)));
            }
            else if (! bound->empty())
            {
                members->addDeclaration (new GLSLDeclarationList (new GLSLTypeSpecifier (bound->front()->getStructName()), rewriter.rewriteAs (variable)));
            }
            else
            {
                break; // checkTypeInlines refuses such a key
            }
        }
        else if (key.findValue (member).empty())
        {
            // Reached for a member with neither a binding nor a value. One with a value matches no
            // branch and so gets no declaration.
            members->addDeclaration (new GLSLDeclarationList (rewriter.rewriteAs (type), rewriter.rewriteAs (variable)));
        }
    }

    return members;
}
} // namespace kglsl
