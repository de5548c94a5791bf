// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Generation/ProgramAssembler.h"

#include "Libraries/ShaderLanguage/Generation/DeadStoreRemoval.h"
#include "Libraries/ShaderLanguage/Generation/FlatUniformHandOver.h"
#include "Libraries/ShaderLanguage/Generation/ShaderSignature.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructInstance.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Rewriting/Rewriter.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>

namespace kglsl
{
namespace programAssemblerDetail
{
// The renderer's globals are bound by the renderer, never by a default instance.
const char* const rendererGlobalsStruct = "GraphicsRendererGlobals";

// Adds a function at its first place in the list and skips nulls. Pointers are compared, not
// names, so two overloads of one name both stay.
void appendOnce (std::vector<GLSLFunctionDefinition*>& list, GLSLFunctionDefinition* function)
{
    if (function != nullptr && std::find (list.begin(), list.end(), function) == list.end())
        list.push_back (function);
}

// GLSL structs hold data alone, so this tells whether a struct can be printed as it was declared.
// A struct without a declaration list counts as having no functions.
bool hasMemberFunctions (const GLSLStructSpecifier& structSpecifier)
{
    if (structSpecifier.declarations == nullptr)
        return false;

    const auto& members = structSpecifier.declarations->declarations;
    return std::any_of (members.begin(), members.end(), [] (auto* member) { return member != nullptr && member->template as<GLSLFunctionDefinition>() != nullptr; });
}

// A dependent struct as GLSL: as declared when it is plain data; a struct with member
// functions or a base becomes the plain struct of its members, inherited ones first.
void printDependentStruct (StructModel& model, std::ostream& output)
{
    if (model.baseStruct == nullptr && ! hasMemberFunctions (*model.declaration))
    {
        model.declaration->printGLSL (output);
    }
    else
    {
        // The plain struct is built from copies of the members, so the model's own tree is not
        // shared with this temporary specifier.
        Rewriter plain;
        auto* members = new GLSLStructDeclarationList (nullptr);

        // Each variable gets its own declaration, so members declared together as `float a, b;`
        // come out as two declarations. Functions are not in model.variables and so drop out.
        for (const auto& [type, variable] : model.variables)
            members->addDeclaration (new GLSLDeclarationList (plain.rewriteAs (type), plain.rewriteAs (variable)));

        const Token structKeyword (glslSymbols::structKeyword);
        GLSLStructSpecifier plainStruct (&structKeyword, model.declaration->name, members, nullptr);
        plainStruct.printGLSL (output);
    }

    output << ";" << std::endl;
}

// The max_vertices value of a layout declaration, 0 when it has none. When maximumVertices is
// above 0 and the layout has one, a copy of the declaration with that value instead (GLSL 3.30,
// 4.3.8.2: max_vertices takes an integer literal); null otherwise.
GLSLTypeSpecifier* withMaximumVertices (GLSLTypeSpecifier& layout, int maximumVertices, int& declared)
{
    auto* qualifier = layout.qualifier != nullptr ? layout.qualifier->layout : nullptr;
    const auto isMaximum = [] (const GLSLLayoutQualifier::Id& id) { return id.first != nullptr && id.first->value == "max_vertices" && id.second != nullptr; };

    // Returning here leaves declared untouched, so a layout without max_vertices, such as the
    // input primitive's, does not reset a number read from an earlier layout.
    if (qualifier == nullptr || std::none_of (qualifier->ids.begin(), qualifier->ids.end(), isMaximum))
        return nullptr;

    // No override: report the number the layout already has and let the caller print the original
    // declaration.
    if (maximumVertices <= 0)
    {
        for (const auto& id : qualifier->ids)
            if (isMaximum (id))
                declared = std::atoi (id.second->value.c_str());

        return nullptr;
    }

    // The layout belongs to the source file, so the new number goes into a copy. With a declared 4
    // and maximumVertices 12, the copy prints 12, declared becomes 12 and the file keeps 4.
    Rewriter plain;
    auto* copy = plain.rewriteAs (&layout);

    if (copy != nullptr && copy->qualifier != nullptr && copy->qualifier->layout != nullptr)
        for (auto& id : copy->qualifier->layout->ids)
            if (isMaximum (id))
                id.second->value = std::to_string (maximumVertices);

    declared = maximumVertices;
    return copy;
}

// type name() { code }
GLSLFunctionDefinition* typedFunction (int typeKeyword, const std::string& name, const std::string& code)
{
    // The code goes in as one raw statement without being parsed here. The caller owns the
    // returned definition.
    auto* body = new GLSLStatementList();
    body->addStatement (new GLSLRawCodeStatement (code));
    const StringGenericToken nameToken (glslSymbols::identifier, name);
    const Token typeToken (typeKeyword);
    return new GLSLFunctionDefinition (new GLSLFunctionPrototype (&nameToken, new GLSLTypeSpecifier (&typeToken, nullptr, false, nullptr)), new GLSLCompoundStatement (body));
}

GLSLFunctionDefinition* intFunction (const std::string& name, const std::string& code)
{
    return typedFunction (glslSymbols::intKeyword, name, code);
}

// vec2 name (vec2 position) { code }
GLSLFunctionDefinition* vec2Function (const std::string& name, const std::string& code)
{
    auto* function = typedFunction (glslSymbols::vec2Keyword, name, code);
    const Token typeToken (glslSymbols::vec2Keyword);
    // The parameter has to be called position, because the code passed in refers to it by that
    // name.
    function->prototype->addParameter (new GLSLParameter (new GLSLTypeSpecifier (&typeToken, nullptr, false, nullptr), nullptr, false, new GLSLVariable ("position", 0)));
    return function;
}

// Marks a model as being instantiated as a default instance for the time of one call.
class DefaultInstanceGuard
{
public:
    // The destructor pops on every way out of the scope, early returns included, so the stack
    // matches the calls still running.
    DefaultInstanceGuard (std::vector<StructModel*>& stackToUse, StructModel* model) : stack (stackToUse) { stack.push_back (model); }
    ~DefaultInstanceGuard() { stack.pop_back(); }

    DefaultInstanceGuard (const DefaultInstanceGuard&) = delete;
    DefaultInstanceGuard& operator= (const DefaultInstanceGuard&) = delete;

private:
    std::vector<StructModel*>& stack;
};
} // namespace programAssemblerDetail

using namespace programAssemblerDetail;

// Uses a fresh assembler for each stage, so no instances carry over between them. With a null
// handOver the stage is written without flat values. When this returns false, output may already
// hold part of the text, so the caller has to discard it.
bool writeProgram (SourceLibrary& library, const ShaderSignature& signature, ShaderStage stage, std::ostream& output, FlatUniformHandOver* handOver)
{
    ProgramAssembler assembler (library, stage, output);
    assembler.handOver = handOver;
    return assembler.assemble (signature);
}

//==============================================================================
StructInstance* ProgramAssembler::instantiate (SignatureNode& node, bool generateMain, const ShaderSignature& signature)
{
    // Works depth first: the structs bound to this node's members are instantiated before the node
    // itself. The result is appended after them, so instances lists a struct before those that
    // hold it, which is the order assemble prints them in and GLSL needs.
    auto* model = node.structModel;

    if (model == nullptr)
        return nullptr;

    if (model->isInterface())
    {
        library.reportError ("Cannot instantiate interface " + model->name + " in signature " + signature.toString());
        return nullptr;
    }

    // The key gathers what sets this instance apart from others of the same model: bound
    // instances, values as text, custom code and vargs.
    InstantiationKey key;
    key.vargs = signature.vargs;
    key.customSourceCode = node.customSourceCode;

    for (const auto& parameter : node.parameters)
    {
        if (parameter->kind == SignatureParameter::nodeKind || parameter->kind == SignatureParameter::nodeListKind)
        {
            // A single node and a list of nodes end up in the same form, a vector of instances,
            // with one element for a single node.
            std::vector<StructInstance*> bound;

            if (parameter->kind == SignatureParameter::nodeKind)
            {
                auto* instance = parameter->node != nullptr ? instantiate (*parameter->node, false, signature) : nullptr;

                // A child that fails abandons the whole tree: null passes up through each level,
                // and assemble returns false.
                if (instance == nullptr)
                    return nullptr;

                bound.push_back (instance);
            }

            for (const auto& element : parameter->nodes)
            {
                auto* instance = element != nullptr ? instantiate (*element, false, signature) : nullptr;

                if (instance == nullptr)
                    return nullptr;

                bound.push_back (instance);
            }

            key.typeInlines.emplace_back (parameter->name, std::move (bound));
            continue;
        }

        // Parameters that are not nodes enter the key as text, so equal text means an equal value.
        key.values.emplace_back (parameter->name, parameter->toString());
    }

    // Struct-typed members the node does not set get a default instance of their struct.
    for (int i = 0; i < model->getNumVariables(); ++i)
    {
        const auto member = model->getVariableName (i);

        // A parameter the node sets takes precedence over the default, whatever kind it is.
        if (node.findParameter (member) >= 0)
            continue;

        auto* memberModel = library.findStruct (model->getVariableTypeName (i));

        // A type the library does not know as a struct, such as float, needs no instance.
        if (memberModel == nullptr || memberModel->name == rendererGlobalsStruct)
            continue;

        // A struct that contains itself, directly or through others, has no instance.
        if (std::find (defaultsInProgress.begin(), defaultsInProgress.end(), memberModel) != defaultsInProgress.end() || memberModel == model)
        {
            library.reportError ("Struct " + memberModel->name + " contains itself in signature " + signature.toString());
            return nullptr;
        }

        // The struct that holds the member is pushed, not the member's struct. If A holds B and B
        // holds A, A is on the stack while B's default is built, so B's member of type A is found
        // there and reported instead of recursing without end.
        DefaultInstanceGuard guard (defaultsInProgress, model);
        // The default node has no parameters, so its own struct members get defaults in turn
        // through the same loop.
        SignatureNode defaultNode (memberModel);
        auto* instance = instantiate (defaultNode, false, signature);

        if (instance == nullptr)
            return nullptr;

        key.typeInlines.push_back ({ member, { instance } });
    }

    auto* result = model->instantiate (key, generateMain, stage, signature);

    // When the model hands back an instance that is already listed, it must not be added again, or
    // its struct would be printed twice.
    if (result != nullptr && std::find (instances.begin(), instances.end(), result) == instances.end())
        instances.push_back (result);

    return result;
}

std::vector<StructModel*> ProgramAssembler::enumerateDependentStructs (StructModel* globals, const std::vector<GLSLFunctionDefinition*>& functions)
{
    std::vector<StructModel*> list;
    EnumerateDependentStructsVisitor visitor (library, list);

    // The globals struct is added explicitly, since no instance or function has to mention it for
    // its uniform to be declared.
    if (globals != nullptr)
        visitor.addStruct (*globals);

    // Instance structs are printed separately from their instances. Marking their names as seen
    // keeps the visitor from looking them up in the library.
    for (auto* instance : instances)
        visitor.seen.insert (instance->getStructName());

    for (auto* instance : instances)
    {
        visitor.visitChild (instance->structSpecifier);

        for (auto* declaration : instance->declarations)
            visitor.visitChild (declaration);
    }

    // These are the functions reached from main, so a struct used just by a dropped function is
    // not listed.
    for (auto* function : functions)
        visitor.visitChild (function);

    return list;
}

// Builds the instance tree, then orders the functions reachable from main, then finds the structs
// these need, and prints in the order GLSL requires: layouts, structs, variables, functions. The
// hand-over sits between analysis and printing. In the fragment stage it is filled here, before
// the struct and variable sections are written; in the vertex stage it is read. The fragment stage
// therefore has to be assembled first with the same hand-over object.
bool ProgramAssembler::assemble (const ShaderSignature& signature)
{
    output << "#version 330 core" << std::endl
           << std::endl;

    auto* root = signature.root != nullptr ? instantiate (*signature.root, true, signature) : nullptr;

    if (root == nullptr)
        return false;

    // The geometry stage's room: the layout's max_vertices, or the signature's when it sets one.
    int outputVertices = 0;

    // Layouts are taken from the root's own source file, not from the files of the instances bound
    // to it.
    if (auto* file = root->model != nullptr ? root->model->sourceFile : nullptr; file != nullptr && ! file->getLayoutDeclarations().empty())
    {
        output << "/// Layouts ///" << std::endl;

        for (auto* layout : file->getLayoutDeclarations())
        {
            // Null means the layout stays as declared, and the original is printed instead. The
            // copy is freed at the end of each pass.
            std::unique_ptr<GLSLTypeSpecifier> resized (withMaximumVertices (*layout, signature.maximumOutputVertices, outputVertices));
            (resized != nullptr ? resized.get() : layout)->printGLSL (output);
            output << ";" << std::endl;
        }

        output << std::endl;
    }

    // The instances' own files give the free functions they may call.
    std::vector<GLSLFunctionDefinition*> input, functions;
    // Owns the generated function. The input and functions lists hold plain pointers, so this has
    // to live until the last function is printed.
    std::unique_ptr<GLSLFunctionDefinition> room;

    // The function exists just when a vertex count is known. It returns the number printed in the
    // layout, so loops in the shader and the declaration agree.
    if (stage == geometryStage && outputVertices > 0)
    {
        room.reset (intFunction ("getMaximumOutputVertices", "return " + std::to_string (outputVertices) + ";"));
        input.push_back (room.get());
    }

    // A literal, so that the driver drops the branch of code written for the other stages; left
    // out, as any function, where nothing calls it.
    const bool fragment = stage == fragmentStage;
    const std::unique_ptr<GLSLFunctionDefinition> stageTest (typedFunction (glslSymbols::boolKeyword, "isFragmentStage", fragment ? "return true;" : "return false;"));
    input.push_back (stageTest.get());
    // A position's change from one pixel to the next, which only the fragment stage has: none
    // elsewhere, so that one read through them takes the base level outside it.
    const std::unique_ptr<GLSLFunctionDefinition> derivativeX (vec2Function ("pixelDerivativeX", fragment ? "return dFdx (position);" : "return vec2 (0.0);"));
    const std::unique_ptr<GLSLFunctionDefinition> derivativeY (vec2Function ("pixelDerivativeY", fragment ? "return dFdy (position);" : "return vec2 (0.0);"));
    input.push_back (derivativeX.get());
    input.push_back (derivativeY.get());

    for (auto* instance : instances)
    {
        // Several instances can share a source file; appendOnce keeps its functions from being
        // listed once per instance.
        if (instance->model != nullptr && instance->model->sourceFile != nullptr)
            for (auto* function : instance->model->sourceFile->getFunctionDefinitions())
                appendOnce (input, function);

        for (auto* function : instance->functions)
            appendOnce (input, function);
    }

    ReorderFunctionsVisitor ordering;
    // From here on functions holds just what main reaches, callees first. The analyses below work
    // on this list, so unreachable code does not count as a reader.
    ordering.reorder (input, functions);

    const auto dependentStructs = enumerateDependentStructs (signature.globalsStruct, functions);

    if (! dependentStructs.empty())
    {
        output << "/// Dependent structs ///" << std::endl;

        for (auto* model : dependentStructs)
            printDependentStruct (*model, output);

        output << std::endl;
    }

    // The fragment stage's plain uniform reads become flat inputs; the vertex stage feeds them.
    std::map<GLSLFunctionDefinition*, GLSLFunctionDefinition*> replaced;
    std::vector<std::unique_ptr<GLSLFunctionDefinition>> owned;
    // True when an earlier fragment stage left values in the hand-over. It then switches on the
    // extra structs, uniforms, outputs and assignments together.
    const bool feeds = handOver != nullptr && stage == vertexStage && ! handOver->values.empty();

    // The outputs the fragment stage does not read go unwritten, with the stores only they read.
    if (handOver != nullptr && stage == vertexStage && ! signature.vargs && ! handOver->unreadInputs.empty())
    {
        std::set<std::string> unwritten;

        // The hand-over names struct members, while the vertex stage writes variables with a
        // prefix: the member uv stands for the output var_uv.
        for (const auto& input : handOver->unreadInputs)
            unwritten.insert ("var_" + input);

        DeadStoreAnalysis (instances, functions, dependentStructs, signature.globalsStruct, unwritten).removeDeadStores (replaced, owned);
    }

    if (handOver != nullptr && stage == fragmentStage)
    {
        // Runs on the original functions, before any of them has a rewritten copy in replaced.
        handOver->unreadInputs = findUnreadFragmentInputs (*root, instances, functions, dependentStructs, signature.globalsStruct);
        handOverUniformReads (instances, signature.globalsStruct, functions, *handOver, replaced, owned, *root);
        // Cleared first so that entries from an earlier program do not remain. Both lists stay
        // empty when no value is handed over.
        handOver->structs.clear();
        handOver->uniforms.clear();

        if (! handOver->values.empty())
        {
            // Dependent structs go in before instance structs, the same order this stage prints
            // them in, so each text follows the structs it uses.
            for (auto* model : dependentStructs)
            {
                std::ostringstream text;
                printDependentStruct (*model, text);
                handOver->structs.emplace_back (model->name, text.str());
            }

            for (auto* instance : instances)
            {
                std::ostringstream text;
                instance->printStructSpecifier (text);
                handOver->structs.emplace_back (instance->getStructName(), text.str());
            }

            // A uniform declared in both stages must have the same name and type to link as one,
            // so the text uses the struct name of this stage's root.
            handOver->uniforms.emplace_back ("fragmentShader", "uniform " + root->getStructName() + " fragmentShader;");

            if (signature.globalsStruct != nullptr)
                handOver->uniforms.emplace_back ("globals", "uniform " + signature.globalsStruct->name + " globals;");
        }
    }

    output << "/// Structs ///" << std::endl;

    for (auto* instance : instances)
        instance->printStructSpecifier (output);

    if (feeds)
    {
        // The fragment stage's structs this stage lacks: one name is one struct in a library.
        std::set<std::string> declared;

        // Collects the names this stage has already printed, from both sections, before any struct
        // of the fragment stage is added.
        for (auto* model : dependentStructs)
            declared.insert (model->name);

        for (auto* instance : instances)
            declared.insert (instance->getStructName());

        // The insert succeeds once per name. If both stages use a struct Light, it is already in
        // declared and is skipped, as GLSL rejects a second definition.
        for (const auto& [name, text] : handOver->structs)
            if (declared.insert (name).second)
                output << text;
    }

    output << std::endl
           << "/// Variables ///" << std::endl;

    for (auto* instance : instances)
        for (auto* declaration : instance->declarations)
            if (declaration != nullptr)
                declaration->printGLSL (output);

    const auto globalsDeclaration = signature.globalsStruct != nullptr ? "uniform " + signature.globalsStruct->name + " globals;" : std::string();

    if (signature.globalsStruct != nullptr)
        output << globalsDeclaration << std::endl;

    if (feeds)
    {
        for (const auto& [name, text] : handOver->uniforms)
        {
            // Both stages may need the globals uniform, but it can be declared once. If this stage
            // has already printed it, the fragment stage's text is compared and skipped; if this
            // stage has no globals, the text is printed below like any other uniform.
            if (name == "globals" && ! globalsDeclaration.empty())
            {
                if (text != globalsDeclaration)
                {
                    library.reportError ("The stages of signature " + signature.toString() + " have different globals");
                    return false;
                }

                continue;
            }

            output << text << std::endl;
        }

        // Type and name must match the `flat in` declarations of the fragment stage, which are
        // printed from the same values.
        for (const auto& value : handOver->values)
            output << "flat out " << value.type << " " << value.name << ";" << std::endl;
    }
    else if (stage == fragmentStage && handOver != nullptr)
    {
        // handOverUniformReads has already filled the values in this same call, and the rewritten
        // functions read these names.
        for (const auto& value : handOver->values)
            output << "flat in " << value.type << " " << value.name << ";" << std::endl;
    }

    output << std::endl
           << "/// Functions ///" << std::endl;

    bool fedMain = false;

    for (auto* function : functions)
    {
        const auto found = replaced.find (function);
        // The loop runs over the original list, so a rewritten copy is printed in its original's
        // place and the callee-first order holds.
        auto* written = found != replaced.end() ? found->second : function;

        if (feeds && function->prototype != nullptr && function->prototype->name != nullptr && function->prototype->name->value == "main")
        {
            // The assignments are appended to a copy of main, so they do not stay in the
            // definition it was made from.
            Rewriter copier;
            std::unique_ptr<GLSLFunctionDefinition> fed (copier.rewriteAs (written));

            if (fed == nullptr || fed->body == nullptr || fed->body->statements == nullptr)
            {
                library.reportError ("Cannot feed the flat outputs in signature " + signature.toString());
                return false;
            }

            // Temporaries go first and in list order, because the sources of the values may read
            // them. A temporary with type float, name t and source a * b becomes `float t = a *
            // b;`.
            for (const auto& temporary : handOver->temporaries)
                fed->body->statements->addStatement (new GLSLRawCodeStatement (temporary.type + " " + temporary.name + " = " + temporary.source + ";"));

            for (const auto& value : handOver->values)
                fed->body->statements->addStatement (new GLSLRawCodeStatement (value.name + " = " + value.source + ";"));

            fed->printGLSL (output);
            fedMain = true;
        }
        else
        {
            written->printGLSL (output);
        }
    }

    // Without a main, the flat outputs would be declared but not assigned, so the program is
    // refused.
    if (feeds && ! fedMain)
    {
        library.reportError ("Cannot feed the flat outputs in signature " + signature.toString());
        return false;
    }

    output << std::endl;
    return true;
}

//==============================================================================
void ReorderFunctionsVisitor::reorder (const std::vector<GLSLFunctionDefinition*>& input, std::vector<GLSLFunctionDefinition*>& ordered)
{
    pending.clear();
    inProgress.clear();

    // Definitions are grouped by name, in input order. One without a prototype or a name cannot be
    // called and is left out.
    for (auto* function : input)
        if (function != nullptr && function->prototype != nullptr && function->prototype->name != nullptr)
            pending[function->prototype->name->value].push_back (function);

    out = &ordered;
    // Starting from main is what drops unused functions: whatever it does not reach stays in
    // pending and is not written. out is set for the length of this call alone.
    emit ("main");
    out = nullptr;
}

// Writes the functions of one name after everything they call, since GLSL needs a declaration
// before a call. If main calls shade and shade calls noise, the order is noise, shade, main. The
// recursion runs through visitChild and visitFunctionCall back to here.
void ReorderFunctionsVisitor::emit (const std::string& name)
{
    auto found = pending.find (name);

    // Names not in pending are built-ins, constructors or functions already written. A name in
    // progress means a recursive call, which must end here or the walk would not stop.
    if (found == pending.end() || inProgress.count (name) != 0)
        return;

    inProgress.insert (name);
    const auto definitions = found->second;

    // A call carries a name but not which overload it picks, so all definitions of the name are
    // written.
    for (auto* definition : definitions)
    {
        visitChild (definition);
        out->push_back (definition);
    }

    inProgress.erase (name);
    // Removing the name makes any later call to it a no-op, so each definition is written once.
    pending.erase (name);
}

void ReorderFunctionsVisitor::visitFunctionCall (GLSLFunctionCall& node)
{
    if (node.name != nullptr)
        emit (node.name->value);

    // Goes on into the arguments: in f (g (x)), g has to be written before the calling function
    // too.
    DefaultVisitor::visitFunctionCall (node);
}

//==============================================================================
void EnumerateDependentStructsVisitor::addStruct (StructModel& model)
{
    // The name is marked before the members are visited, so a struct that leads back to itself
    // ends here instead of recursing.
    if (! seen.insert (model.name).second)
        return;

    // The structs its members use come first: GLSL needs a struct declared before its use.
    for (const auto& [type, variable] : model.variables)
        visitChild (type);

    list.push_back (&model);
}

void EnumerateDependentStructsVisitor::visitTypeSpecifier (GLSLTypeSpecifier& node)
{
    // Built-in types such as vec3 have their own keywords and need no struct declaration.
    if (node.token != nullptr && node.token->symbol == glslSymbols::typeName)
    {
        const auto name = tokenText (node.token);

        if (seen.count (name) == 0)
        {
            auto* model = library.findStruct (name);

            if (model == nullptr)
            {
                // Marking the name keeps the same missing struct from being reported at every use.
                // The walk goes on without it.
                seen.insert (name);
                library.reportError ("Could not find struct " + name);
            }
            else if (model->isInterface())
            {
                seen.insert (name);
                library.reportError ("Struct " + name + " is an interface");
            }
            else
            {
                // The name is not marked here, because addStruct does so itself and would return
                // at once if it were already in seen.
                addStruct (*model);
            }
        }
    }

    DefaultVisitor::visitTypeSpecifier (node);
}
} // namespace kglsl
