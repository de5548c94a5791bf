// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Generation/StageEntryGeneration.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructInstance.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Rewriting/ConstantValue.h"
#include "Libraries/ShaderLanguage/Rewriting/Rewriter.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

namespace kglsl
{
namespace stageEntryGenerationDetail
{
// Adds the generated entry code of a stage to a struct instance. generateStageMain declares the
// instance's struct as a uniform, then the stage's inputs and outputs through
// declareStageVariables, and ends with a main that calls the entry function and copies its result
// out. For geometry output, generateEmitVertex adds an emitVertex function and a counter of the
// vertices emitted. Both append to the instance's declarations and functions, and both rely on the
// same variable prefixes, so the names must stay in step between them and between stages.
const char* stageVariableName (ShaderStage stage)
{
    switch (stage)
    {
        case vertexStage: return "vertexShader";
        case geometryStage: return "geometryShader";
        case fragmentStage: return "fragmentShader";
    }

    return "";
}

// GLSL 3.30, 4.3.4 Inputs: "Fragment shader inputs that are signed or unsigned integers or
// integer vectors must be qualified with the interpolation qualifier flat"; the stages that
// feed them declare their outputs alike.
bool isIntegerType (const std::string& typeName)
{
    // Searching backwards from position 0 tests the prefix only: "ivec3" matches, while "bvec2"
    // and "float" do not.
    return typeName == "int" || typeName == "uint" || typeName.rfind ("ivec", 0) == 0 || typeName.rfind ("uvec", 0) == 0;
}

// A library struct used by generated code is named by a type-name token, so that program
// assembly declares it among the dependent structs.
GLSLTypeSpecifier* structType (const std::string& name)
{
    const StringGenericToken token (glslSymbols::typeName, name);
    return new GLSLTypeSpecifier (&token, nullptr, false, nullptr);
}

// A type written as a name (a struct's), not as a keyword.
const StringGenericToken* nameTokenOf (const Token* token)
{
    auto* name = token != nullptr ? token->as<StringGenericToken>() : nullptr;
    // Built-in types such as vec3, written as keywords, give null; generateStageMain uses this to
    // reject an entry parameter that is not of a struct type.
    return name != nullptr && (name->symbol == glslSymbols::identifier || name->symbol == glslSymbols::typeName) ? name : nullptr;
}

GLSLTypeSpecifier* keywordType (int symbol)
{
    const Token token (symbol);
    return new GLSLTypeSpecifier (&token, nullptr, false, nullptr);
}

// Both sides are passed as whole text, so a member read such as "res.uv" is given as one
// identifier instead of being built as a field access.
GLSLStatement* assignment (const std::string& target, const std::string& source)
{
    const Token assign (glslSymbols::equal);
    return new GLSLExpressionStatement (new GLSLAssignmentExpression (&assign, makeIdentifierExpression (target), makeIdentifierExpression (source)));
}

GLSLFunctionCall* namedCall (const std::string& name)
{
    const StringGenericToken token (glslSymbols::identifier, name);
    return new GLSLFunctionCall (&token);
}

// The function starts without parameters; generateEmitVertex adds its own to the prototype
// afterwards.
GLSLFunctionDefinition* voidFunction (const std::string& name, GLSLStatementList* body)
{
    const StringGenericToken nameToken (glslSymbols::identifier, name);
    return new GLSLFunctionDefinition (new GLSLFunctionPrototype (&nameToken, keywordType (glslSymbols::voidKeyword)), new GLSLCompoundStatement (body));
}
} // namespace stageEntryGenerationDetail

using namespace stageEntryGenerationDetail;

// The name goes into raw code as plain text, so the counter's declaration, its increment and its
// read agree only because all three use this constant.
const char* const emittedVerticesCounter = "kglslEmittedVertices";

std::string positionExpression (const std::string& typeName, const std::string& variable)
{
    // gl_Position is a vec4, so a three-component position gets w = 1.0: "vec3" and "res" give
    // "vec4(res.position.xyz, 1.0)". Other types are passed through as "res.position".
    if (typeName == "vec3")
        return "vec4(" + variable + ".position.xyz, 1.0)";

    return variable + ".position";
}

// Appends one global variable per struct member: a vec2 member uv with prefix "var_" as an output
// becomes "out vec2 var_uv". The model is returned so that callers can walk the same members in
// the same order when they build the code that uses these variables.
StructModel* declareStageVariables (StructInstance& instance, SourceLibrary& library, const std::string& structName, ShaderStage stage,
                                    bool isInput, const std::string& prefix, bool asArray)
{
    auto* model = library.findStruct (structName);

    if (model == nullptr)
    {
        library.reportError ("Could not find struct " + structName);
        return nullptr;
    }

    // Covers the variables that pass between stages. Vertex inputs and fragment outputs are left
    // out, as GLSL 3.30 does not allow interpolation qualifiers on them.
    const bool interpolated = stage == geometryStage || (stage == vertexStage && ! isInput) || (stage == fragmentStage && isInput);

    for (int i = 0; i < model->getNumVariables(); ++i)
    {
        const auto& [type, variable] = model->variables[(size_t) i];
        Rewriter plain;
        auto* declared = plain.rewriteAs (variable);

        if (declared != nullptr && ! prefix.empty())
        {
            // The rewriter's result is treated as a copy owned here, so renaming it must not touch
            // the model's own variable.
            delete declared->name;
            declared->name = new StringGenericToken (glslSymbols::identifier, prefix + model->getVariableName (i));
        }

        GLSLInterpolationQualifier* interpolation = nullptr;

        if (interpolated && isIntegerType (model->getVariableTypeName (i)))
        {
            const Token flat (glslSymbols::flatKeyword);
            interpolation = new GLSLInterpolationQualifier (&flat);
        }

        const Token direction (isInput ? glslSymbols::inKeyword : glslSymbols::outKeyword);
        auto* declaredType = plain.rewriteAs (type);

        if (declaredType == nullptr)
        {
            // Nothing has taken over these two nodes yet, so they are freed by hand before the
            // member is skipped; the remaining members are still declared.
            delete interpolation;
            delete declared;
            continue;
        }

        delete declaredType->qualifier;
        declaredType->qualifier = new GLSLTypeQualifier (new GLSLStorageQualifier (&direction), interpolation, nullptr, false);
        delete declaredType->arraySize;
        declaredType->arraySize = nullptr;
        // Geometry inputs become unsized arrays with one element per vertex of the input
        // primitive; GLSL takes their length from the input layout.
        declaredType->isArray = asArray;

        instance.declarations.push_back (new GLSLDeclarationList (declaredType, declared));
    }

    return model;
}

// Builds the function that geometry code calls for each vertex. For members position (vec4) and uv
// its body is: var_position = res.position; var_uv = res.uv; gl_Position = res.position;
// EmitVertex(); then the counter goes up by one.
void generateEmitVertex (StructInstance& instance, SourceLibrary& library, GLSLFunctionDefinition& entryPoint)
{
    const auto outputName = nodeToString (entryPoint.prototype != nullptr ? entryPoint.prototype->returnType : nullptr);
    auto* output = library.findStruct (outputName);

    if (output == nullptr)
    {
        library.reportError ("Could not find struct " + outputName);
        return;
    }

    const int position = output->findPositionMember();

    // Checked before anything is appended, so an output struct without a position leaves the
    // instance unchanged.
    if (position < 0)
        return;

    auto* body = new GLSLStatementList();

    // Every member is written on each call because GLSL leaves output values undefined after
    // EmitVertex(). The "var_" prefix must equal the one generateStageMain declares geometry
    // outputs with.
    for (int i = 0; i < output->getNumVariables(); ++i)
        body->addStatement (assignment ("var_" + output->getVariableName (i), "res." + output->getVariableName (i)));

    // The increment follows EmitVertex(), so after two calls of emitVertex the count is 2. This
    // code never sets the counter back, so it runs on across primitives.
    body->addStatement (new GLSLRawCodeStatement ("gl_Position = " + positionExpression (output->getVariableTypeName (position), "res") + "; EmitVertex(); " + emittedVerticesCounter + " += 1;"));

    auto* emitVertex = voidFunction ("emitVertex", body);
    // The parameter must be called "res", the name that the assignments and the position
    // expression above already use.
    emitVertex->prototype->addParameter (new GLSLParameter (structType (outputName), nullptr, true, new GLSLVariable ("res", 0)));
    instance.functions.push_back (emitVertex);

    // The counter starts at 0 in every invocation: GLSL 3.30, 4.3 Storage Qualifiers, "global
    // variables without storage qualifiers ... are initialized" per invocation of the stage.
    const StringGenericToken counterName (glslSymbols::identifier, emittedVerticesCounter);
    const ConstantToken zero (glslSymbols::intConstant, "0", ConstantToken::integerNumber, ConstantToken::decimal);
    instance.declarations.push_back (new GLSLDeclarationList (keywordType (glslSymbols::intKeyword),
                                                              new GLSLVariable (&counterName, false, nullptr, new GLSLPrimaryExpression (&zero), nullptr)));

    auto* countBody = new GLSLStatementList();
    countBody->addStatement (new GLSLRawCodeStatement (std::string ("return ") + emittedVerticesCounter + ";"));
    const StringGenericToken countName (glslSymbols::identifier, "getEmittedVertexCount");
    instance.functions.push_back (new GLSLFunctionDefinition (new GLSLFunctionPrototype (&countName, keywordType (glslSymbols::intKeyword)),
                                                              new GLSLCompoundStatement (countBody)));
}

// Builds main around the entry function. In a vertex or fragment stage it packs the inputs into
// the input struct, calls the entry once, and copies each member of the result to its output. On
// an early return the declarations already appended stay in the instance, but no main is added.
void generateStageMain (StructInstance& instance, SourceLibrary& library, GLSLFunctionDefinition& entryPoint, ShaderStage stage, bool vargs)
{
    const std::string stageName = stageVariableName (stage);
    const auto instanceName = instance.getStructName();

    auto* uniformType = new GLSLTypeSpecifier (instanceName);
    const Token uniform (glslSymbols::uniformKeyword);
    uniformType->qualifier = new GLSLTypeQualifier (new GLSLStorageQualifier (&uniform), nullptr, nullptr, false);
    // The variable is named after the stage because uniforms of one name in a linked program must
    // have the same type, while each stage has its own struct.
    instance.declarations.push_back (new GLSLDeclarationList (uniformType, new GLSLVariable (stageName, 0)));

    auto* parameter = entryPoint.prototype != nullptr && ! entryPoint.prototype->parameters.empty() ? entryPoint.prototype->parameters.front() : nullptr;
    auto* inputToken = parameter != nullptr && parameter->type != nullptr ? nameTokenOf (parameter->type->token) : nullptr;

    if (inputToken == nullptr)
    {
        library.reportError ("Could not find struct " + nodeToString (parameter));
        return;
    }

    // Stages are linked by variable name. Without a geometry stage, the vertex stage writes var_uv
    // and the fragment stage reads var_uv. With one, the vertex stage writes vargs_uv, and the
    // geometry stage reads that and writes var_uv, so the fragment stage's inputs are named alike
    // in both cases.
    const std::string inputPrefix = stage == vertexStage ? "" : (stage == geometryStage ? "vargs_" : "var_");
    auto* input = declareStageVariables (instance, library, inputToken->value, stage, true, inputPrefix, stage == geometryStage);

    if (input == nullptr)
        return;

    const auto outputName = nodeToString (entryPoint.prototype->returnType);
    // vargs matters to the vertex stage alone. Fragment outputs, like vertex inputs, keep the
    // plain member names.
    const std::string outputPrefix = stage == vertexStage ? (vargs ? "vargs_" : "var_") : (stage == geometryStage ? "var_" : "");
    auto* output = declareStageVariables (instance, library, outputName, stage, false, outputPrefix, false);

    if (output == nullptr)
        return;

    // A fragment stage writes no gl_Position, so its output struct needs no position member.
    const int position = stage != fragmentStage ? output->findPositionMember() : -1;

    if (stage != fragmentStage && position < 0)
        return;

    auto* entryCall = namedCall (instanceName + "_kglslMain");
    entryCall->addArgument (makeIdentifierExpression (stageName));
    auto* body = new GLSLStatementList();

    if (stage == geometryStage)
    {
        // The geometry entry receives only the stage uniform, and main copies no result: outputs
        // and gl_Position are written per vertex by emitVertex.
        body->addStatement (new GLSLExpressionStatement (entryCall));
    }
    else
    {
        // GLSL struct constructors take their arguments by position, so the inputs must follow the
        // member order of the struct.
        auto* inputValue = new GLSLFunctionCall (structType (input->name));

        for (int i = 0; i < input->getNumVariables(); ++i)
            inputValue->addArgument (makeIdentifierExpression (inputPrefix + input->getVariableName (i)));

        entryCall->addArgument (inputValue);

        const StringGenericToken resultName (glslSymbols::identifier, "res");
        // Holding the result in "res" lets each output read its member without running the entry
        // function again.
        body->addStatement (new GLSLDeclarationStatement (new GLSLDeclarationList (structType (outputName), new GLSLVariable (&resultName, false, nullptr, entryCall, nullptr))));

        for (int i = 0; i < output->getNumVariables(); ++i)
            body->addStatement (assignment (outputPrefix + output->getVariableName (i), "res." + output->getVariableName (i)));

        // The position index is at least 0 here, because a vertex stage without a position member
        // has already returned.
        if (stage == vertexStage)
            body->addStatement (new GLSLRawCodeStatement ("gl_Position = " + positionExpression (output->getVariableTypeName (position), "res") + ";\n"));
    }

    instance.functions.push_back (voidFunction ("main", body));
}
} // namespace kglsl
