// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Generation/ExtractMemberFunctionRewriter.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructInstance.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Rewriting/ConstantValue.h"
#include "Libraries/ShaderLanguage/Rewriting/InlineRewriter.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <charconv>

namespace kglsl
{
namespace extractMemberFunctionDetail
{
// Gives the symbol of the type's storage keyword, or 0 when any link down to the token is missing,
// so callers can compare the result with a keyword without testing for null first.
int storageOf (const GLSLTypeSpecifier* type) noexcept
{
    if (type == nullptr || type->qualifier == nullptr || type->qualifier->storage == nullptr || type->qualifier->storage->token == nullptr)
        return 0;

    return type->qualifier->storage->token->symbol;
}

// A name token of the identifier kind, as a use of a variable holds it.
const StringGenericToken* identifierOf (const GLSLNode* expression)
{
    auto* primary = expression != nullptr ? expression->as<GLSLPrimaryExpression>() : nullptr;

    // A parenthesised name such as (x) has an inner expression and gives null, so it never counts
    // as a plain use of a variable.
    if (primary == nullptr || primary->expression != nullptr || primary->token == nullptr || primary->token->symbol != glslSymbols::identifier)
        return nullptr;

    return primary->token->as<StringGenericToken>();
}

// Null counts as no literal, which lets visitPostfixExpression pass node.index untested for field
// accesses, where there is no index.
bool isIntegerLiteral (const GLSLNode* expression)
{
    auto* primary = expression != nullptr ? expression->as<GLSLPrimaryExpression>() : nullptr;
    return primary != nullptr && primary->expression == nullptr && primary->symbol == glslSymbols::intConstant;
}

GLSLPrimaryExpression* intConstant (std::int64_t value)
{
    const ConstantToken token (glslSymbols::intConstant, std::to_string (value), ConstantToken::integerNumber, ConstantToken::decimal);
    return new GLSLPrimaryExpression (&token);
}

// Keeps an operand's grouping when it is placed inside a new expression: the tree is later read as
// text, where precedence decides again.
GLSLPrimaryExpression* parenthesised (GLSLExpression* inner)
{
    const Token leftParenthesis (glslSymbols::leftParen);
    return new GLSLPrimaryExpression (&leftParenthesis, inner);
}

GLSLPostfixExpression* memberOfThis (const std::string& member)
{
    const StringGenericToken field (glslSymbols::fieldSelection, member);
    return new GLSLPostfixExpression (makeThisExpression(), &field);
}

GLSLFunctionCall* callNamed (const std::string& name)
{
    const StringGenericToken token (glslSymbols::identifier, name);
    return new GLSLFunctionCall (&token);
}

// A type whose name is no built-in type: a struct, an interface or an instance of one.
bool isStructTypeName (const std::string& typeName)
{
    // An empty or undetermined type name must not become the prefix of a function name, so a
    // method call on such an object is copied as written instead.
    if (typeName.empty() || typeName == "<unknown>")
        return false;

    // Relies on the symbols of the built-in types lying in one unbroken range from voidKeyword to
    // lastBuiltinType; a type symbol added outside that range would be taken for a struct.
    const int symbol = getGLSLTerminals().getSymbol (typeName);
    return symbol < glslSymbols::voidKeyword || symbol > glslSymbols::lastBuiltinType;
}
} // namespace extractMemberFunctionDetail

using namespace extractMemberFunctionDetail;

// Fills the outermost scope that all later visits look names up in. The declaration pointer of an
// entry is its tag: instance.structSpecifier means the name must be redirected to the instance,
// model.declaration means its value may come from the key. The sections run in order and later
// ones overwrite entries of earlier ones. Construction also changes the instance, by adding the
// custom variables' globals to its declarations.
ExtractMemberFunctionRewriter::ExtractMemberFunctionRewriter (StructModel& modelToUse, StructInstance& instanceToUse, const InstantiationKey& keyToUse,
                                                              ShaderStage stageToUse, StructModel* globalsStruct)
    : model (modelToUse), instance (instanceToUse), key (keyToUse), stage (stageToUse), types (*modelToUse.library),
      structName (instanceToUse.getStructName())
{
    scopes.clear();
    pushScope();
    auto& scope = getScope();

    if (instance.structSpecifier != nullptr)
        declareMembers (*instance.structSpecifier, scope);

    // Custom variables become globals named after the instance; varyings keep their names.
    for (const auto& [type, variable] : model.customVariables.variables)
    {
        if (type == nullptr || variable == nullptr || variable->name == nullptr)
            continue;

        // The two storage kinds decide everything below. In a struct named S, a varying uv stays
        // uv, while a const or plain variable k becomes S_k. Only a const keeps its initializer on
        // the global itself.
        const bool isConst = storageOf (type) == glslSymbols::constKeyword;
        const bool isVarying = storageOf (type) == glslSymbols::varyingKeyword;
        const auto& name = variable->name->value;

        auto& entry = scope[name];
        entry.declaration = instance.structSpecifier;
        entry.access = isVarying ? VariableInfo::stageVariableAccess : VariableInfo::structVariableAccess;
        entry.setFromDeclaration (type, variable);

        const auto globalName = isVarying ? name : structName + "_" + name;
        const StringGenericToken nameToken (variable->name->symbol, globalName);
        // The base rewriter copies type and array size without renaming. A const initializer goes
        // through this rewriter instead, so names in it that already have a scope entry are
        // redirected.
        Rewriter plain;
        auto* global = new GLSLVariable (&nameToken, variable->isArray, plain.rewriteAs (variable->arraySize),
                                         isConst ? rewriteAs (variable->initializer) : nullptr, nullptr);

        // A global that is not const is declared without its value; visitStatementList assigns it
        // at the start of the entry point. The initializer is kept unrewritten until then, when
        // the scope is complete.
        if (variable->initializer != nullptr && ! isConst)
            pendingInitializers.emplace_back (globalName, variable->initializer);

        auto* globalType = plain.rewriteAs (type);

        // A varying is an input of the fragment stage and an output of any other stage. The
        // qualifier deleted here belongs to the copy made just above, so the model's own type
        // keeps its varying keyword.
        if (isVarying && globalType != nullptr && globalType->qualifier != nullptr && globalType->qualifier->storage != nullptr)
        {
            const Token direction (stage == fragmentStage ? glslSymbols::inKeyword : glslSymbols::outKeyword);
            delete globalType->qualifier->storage;
            globalType->qualifier->storage = new GLSLStorageQualifier (&direction);
        }

        instance.declarations.push_back (new GLSLDeclarationList (globalType, global));
    }

    // The entry is reset before its type name is set, so nothing remains from a member or custom
    // variable that was also called globals.
    if (globalsStruct != nullptr)
    {
        auto& globals = scope["globals"];
        globals = VariableInfo();
        globals.typeName = globalsStruct->name;
    }

    // Bound interface arrays have a known size: their loops unroll, their elements are numbered members.
    for (const auto& [member, bound] : key.typeInlines)
    {
        const int index = model.findVariable (member);

        // Only arrays get a known size; a bound member that is a single value, or one the model
        // does not list, keeps the entry it has.
        if (index < 0 || model.variables[(size_t) index].second == nullptr || ! model.variables[(size_t) index].second->isArray)
            continue;

        auto& entry = scope[member];
        entry.declaration = model.declaration;
        entry.setFromDeclaration (model.variables[(size_t) index].first, model.variables[(size_t) index].second);
        entry.hasKnownSize = true;
        entry.isArray = true;
        // The size is the number of types bound to the member. With three types bound to a,
        // a.length becomes 3 and the elements are the members a_0, a_1 and a_2.
        entry.arraySize = (std::int64_t) bound.size();
    }

    // Must come last: it replaces the tag of an entry already made for the name, and creates the
    // entry when there is none, so that visitPrimaryExpression looks in the key and not in the
    // instance.
    for (const auto& value : key.values)
        scope[value.first].declaration = model.declaration;
}

// The answer depends on the scope at the moment of the call, so pass nodes of the source tree,
// whose names the scope knows, and not rewritten ones. Null means that no type was found.
const VariableInfo* ExtractMemberFunctionRewriter::typeOf (GLSLNode* expression)
{
    return types.computeExpressionType (getScope(), expression);
}

bool ExtractMemberFunctionRewriter::isBoundArray (GLSLNode* expression)
{
    const auto* type = typeOf (expression);
    return type != nullptr && type->hasKnownSize && type->isArray;
}

//==============================================================================
void ExtractMemberFunctionRewriter::visitFunctionDefinition (GLSLFunctionDefinition& node)
{
    auto* prototype = node.prototype;

    // The first parameter of the geometry entry point is the array of input vertices. Its name has
    // to be known before the body is visited, because visitPostfixExpression replaces v[i] only
    // while vertexArrayName is set.
    if (stage == geometryStage && prototype != nullptr && prototype->name != nullptr && prototype->name->value == "kglslMain" && ! prototype->parameters.empty() && prototype->parameters.front() != nullptr)
    {
        auto* parameter = prototype->parameters.front();

        if (parameter->variable != nullptr && parameter->variable->name != nullptr)
        {
            vertexArrayName = parameter->variable->name->value;
            auto* typeToken = parameter->type != nullptr && parameter->type->token != nullptr ? parameter->type->token->as<StringGenericToken>() : nullptr;
            const bool isName = typeToken != nullptr && (typeToken->symbol == glslSymbols::identifier || typeToken->symbol == glslSymbols::typeName);
            // A first parameter of a built-in type leaves this empty. The name is needed only to
            // build a whole vertex from v[i]; v[i].m does without it.
            vertexArrayType = isName ? typeToken->value : std::string();

            auto& entry = getScope()[vertexArrayName];
            entry.declaration = prototype;
            entry.setFromDeclaration (parameter->type, parameter->variable);
        }
    }

    ScopeAwareRewriter::visitFunctionDefinition (node);
    // Cleared so that an array of the same name in a function visited later is not turned into
    // vargs_ inputs.
    vertexArrayName.clear();
}

// Turns a method into a free function: a method f of struct S becomes S_f with _this_ as its first
// parameter. visitFunctionCall builds the same name and argument order, so the two must change
// together. It also sets insideEntryPoint for the body, which therefore has to be visited after
// its prototype.
void ExtractMemberFunctionRewriter::visitFunctionPrototype (GLSLFunctionPrototype& node)
{
    const bool isEntryPoint = node.name != nullptr && node.name->value == "kglslMain";
    insideEntryPoint = isEntryPoint;

    GLSLTypeSpecifier* returnType = nullptr;

    if (stage == geometryStage && isEntryPoint)
    {
        // The geometry entry point returns void whatever return type the source gives it.
        const Token voidKeyword (glslSymbols::voidKeyword);
        returnType = new GLSLTypeSpecifier (&voidKeyword, nullptr, false, nullptr);
    }
    else
    {
        returnType = rewriteAs (node.returnType);
    }

    const StringGenericToken name (glslSymbols::identifier, structName + "_" + (node.name != nullptr ? node.name->value : std::string()));
    auto* function = new GLSLFunctionPrototype (&name, returnType);

    // A lone `void` stands for no parameters.
    if (! (node.parameters.size() == 1 && nodeToString (node.parameters.front()) == "void "))
        rewriteAll (function->parameters, node.parameters);

    // The geometry entry point reads its input array from the "vargs_" inputs instead.
    if (stage == geometryStage && isEntryPoint && ! function->parameters.empty() && function->parameters.front() != nullptr && function->parameters.front()->variable != nullptr && function->parameters.front()->variable->isArray)
    {
        // Removes the rewritten copy only; the source prototype keeps its parameter. This has to
        // happen before _this_ is inserted, since the test looks at the front of the list.
        delete function->parameters.front();
        function->parameters.erase (function->parameters.begin());
    }

    auto* self = new GLSLParameter (new GLSLTypeSpecifier (structName), nullptr, true, new GLSLVariable ("_this_", 0));
    function->parameters.insert (function->parameters.begin(), self);
    result = function;
}

void ExtractMemberFunctionRewriter::visitStatementList (GLSLStatementList& node)
{
    auto* list = new GLSLStatementList();

    // The entry point's body starts by giving the custom variables their initial values.
    if (insideEntryPoint)
    {
        for (const auto& [name, initializer] : pendingInitializers)
        {
            const Token assign (glslSymbols::equal);
            // The name is already the global's final one and is used directly, while the
            // initializer is still source text and needs rewriting. Assignments follow the order
            // of declaration, so an initializer can read a custom variable assigned before it.
            list->statements.push_back (new GLSLExpressionStatement (new GLSLAssignmentExpression (&assign, makeIdentifierExpression (name), rewriteAs (initializer))));
        }

        pendingInitializers.clear();
        // Reset before the statements are rewritten, because nested blocks come back through this
        // method and must not count as the start of the entry point.
        insideEntryPoint = false;
    }

    for (auto* statement : node.statements)
        list->statements.push_back (rewriteAs (statement));

    result = list;
}

// Redirects a variable by the tag of its scope entry. Names without a type, and entries tagged
// with some other declaration, such as the geometry input array, are copied unchanged.
void ExtractMemberFunctionRewriter::visitPrimaryExpression (GLSLPrimaryExpression& node)
{
    const auto* name = identifierOf (&node);
    const auto* type = name != nullptr ? typeOf (&node) : nullptr;

    if (type == nullptr)
    {
        Rewriter::visitPrimaryExpression (node);
        return;
    }

    if (type->declaration != nullptr && type->declaration == model.declaration)
    {
        const auto value = key.findValue (name->value);

        // An empty text means the key holds no value for the name. In that case, or when the text
        // gives no literal, the name itself is kept.
        if (! value.empty())
            if ((result = literalFromText (value)) != nullptr)
                return;

        Rewriter::visitPrimaryExpression (node);
        return;
    }

    if (type->declaration != nullptr && type->declaration == instance.structSpecifier)
    {
        // For a name x in struct S, a member becomes _this_.x, a varying stays x, and any other
        // custom variable becomes S_x, matching the globals declared in the constructor.
        switch (type->access)
        {
            case VariableInfo::memberAccess: result = memberOfThis (name->value); return;
            case VariableInfo::stageVariableAccess: result = makeIdentifierExpression (name->value); return;
            default: result = makeIdentifierExpression (structName + "_" + name->value); return;
        }
    }

    Rewriter::visitPrimaryExpression (node);
}

// Calls are tried in a fixed order: a method on a struct value, a method of this model, then mul,
// then a plain copy. A model with a method called mul therefore uses its own.
void ExtractMemberFunctionRewriter::visitFunctionCall (GLSLFunctionCall& node)
{
    if (node.name == nullptr)
    {
        Rewriter::visitFunctionCall (node);
        return;
    }

    const auto& function = node.name->value;

    if (node.object != nullptr)
    {
        // A method of a struct value: the free function of its instance. A method of a
        // built-in type (`a.length()`) stays as written.
        const auto* type = typeOf (node.object);

        if (type != nullptr && isStructTypeName (type->typeName))
        {
            // The object becomes the first argument: b.f (x), with b of type T, gives T_f (b, x).
            auto* call = callNamed (type->typeName + "_" + function);
            call->addArgument (rewriteAs (node.object));

            for (auto* argument : node.arguments)
                call->arguments.push_back (rewriteAs (argument));

            result = call;
            return;
        }
    }
    else if (model.findFunction (function) >= 0)
    {
        // A call without an object that names a method of the model passes on the current _this_.
        // The match is by name alone, whatever the arguments.
        auto* call = callNamed (structName + "_" + function);
        call->addArgument (makeThisExpression());

        for (auto* argument : node.arguments)
            call->arguments.push_back (rewriteAs (argument));

        result = call;
        return;
    }

    // The dialect's mul (a, b) multiplies as HLSL does: b * a in GLSL.
    if (function == "mul" && node.arguments.size() == 2)
    {
        auto* left = rewriteAs (node.arguments[0]);
        auto* right = rewriteAs (node.arguments[1]);
        const Token times (glslSymbols::star);
        // Both operands are wrapped because they may be sums: mul (v, m + n) becomes ((m + n) *
        // (v)). The outer pair keeps the product together inside a larger expression.
        result = parenthesised (new GLSLBinaryExpression (&times, parenthesised (right), parenthesised (left)));
        return;
    }

    Rewriter::visitFunctionCall (node);
}

// Takes the index as it stands in the source and rewrites it on each call, so every element built
// owns a separate copy of the index.
GLSLExpression* ExtractMemberFunctionRewriter::vertexArrayElement (const std::string& memberName, GLSLExpression* index)
{
    return new GLSLPostfixExpression (makeIdentifierExpression ("vargs_" + memberName), rewriteAs (index));
}

void ExtractMemberFunctionRewriter::visitPostfixExpression (GLSLPostfixExpression& node)
{
    if (node.field != nullptr && node.field->value == "length" && isBoundArray (node.operand))
    {
        // Also covers uses of length outside loops; the size comes from the key through the entry
        // set in the constructor.
        result = intConstant (typeOf (node.operand)->arraySize);
        return;
    }

    if (! vertexArrayName.empty())
    {
        // v[i].m: one member of one input vertex is vargs_m[i].
        auto* element = node.operand != nullptr ? node.operand->as<GLSLPostfixExpression>() : nullptr;

        if (node.field != nullptr && element != nullptr && element->index != nullptr && identifierOf (element->operand) != nullptr && identifierOf (element->operand)->value == vertexArrayName)
        {
            result = vertexArrayElement (node.field->value, element->index);
            return;
        }

        // v[i]: a whole input vertex is built from the vargs_ inputs.
        if (node.index != nullptr && identifierOf (node.operand) != nullptr && identifierOf (node.operand)->value == vertexArrayName)
        {
            auto* vertexModel = model.library->findStruct (vertexArrayType);

            if (vertexModel == nullptr)
            {
                // Reports the error and sets failed, but still copies the expression so that the
                // tree stays complete.
                model.library->reportError ("Could not find struct " + vertexArrayType);
                failed = true;
                Rewriter::visitPostfixExpression (node);
                return;
            }

            const StringGenericToken typeName (glslSymbols::typeName, vertexArrayType);
            auto* vertex = new GLSLFunctionCall (new GLSLTypeSpecifier (&typeName, nullptr, false, nullptr));

            // Constructor arguments are matched by position, so they follow the struct's own order
            // of variables. With members p and uv, v[i] of type V becomes V (vargs_p[i],
            // vargs_uv[i]).
            for (int i = 0; i < vertexModel->getNumVariables(); ++i)
                vertex->addArgument (vertexArrayElement (vertexModel->getVariableName (i), node.index));

            result = vertex;
            return;
        }
    }

    // a[2] of a bound interface array is the numbered member a_2.
    if (isIntegerLiteral (node.index) && isBoundArray (node.operand))
    {
        // The member name is made from the source text of operand and index, giving _this_.a_2 for
        // a[2]. Rewriting the operand first would put _this_ into the name itself. An index that
        // is not a literal goes to the plain rewriting below.
        result = memberOfThis (nodeToString (node.operand) + "_" + nodeToString (node.index));
        return;
    }

    Rewriter::visitPostfixExpression (node);
}

//==============================================================================
GLSLNode* ExtractMemberFunctionRewriter::unrolledLoop (GLSLForStatement& node)
{
    // for (int i = start; i < a.length; ++i) over a bound interface array.
    auto* init = node.init != nullptr ? node.init->as<GLSLDeclarationStatement>() : nullptr;
    auto* declaration = init != nullptr && init->declaration != nullptr ? init->declaration->as<GLSLDeclarationList>() : nullptr;

    // Returns null, which leaves the loop as a loop, unless every part has the exact shape
    // expected. Here that is a single variable whose type prints as just int.
    if (declaration == nullptr || nodeToString (declaration->type) != "int" || declaration->variables.size() != 1)
        return nullptr;

    auto* variable = declaration->variables.front();
    auto* initial = variable != nullptr ? variable->initializer : nullptr;
    auto* initialLiteral = initial != nullptr ? initial->as<GLSLPrimaryExpression>() : nullptr;
    auto* startToken = initialLiteral != nullptr && initialLiteral->expression == nullptr && initialLiteral->token != nullptr
                           ? initialLiteral->token->as<ConstantToken>()
                           : nullptr;

    if (variable->name == nullptr || startToken == nullptr)
        return nullptr;

    std::int64_t start = 0;
    const auto& startText = startToken->value;

    // The whole text must parse as a decimal number that fits 64 bits. For 0x10 the parse stops at
    // the x, and for 2u at the u, so both keep the loop.
    if (auto [end, error] = std::from_chars (startText.data(), startText.data() + startText.size(), start); error != std::errc() || end != startText.data() + startText.size())
        return nullptr;

    const auto& name = variable->name->value;
    auto* comparison = node.condition != nullptr && node.condition->expression != nullptr ? node.condition->expression->as<GLSLBinaryExpression>() : nullptr;

    // Only a strict less-than with the loop variable on the left is accepted.
    if (comparison == nullptr || comparison->token == nullptr || comparison->token->symbol != glslSymbols::leftAngle || nodeToString (comparison->left) != name)
        return nullptr;

    auto* bound = comparison->right != nullptr ? comparison->right->as<GLSLPostfixExpression>() : nullptr;

    if (bound == nullptr || bound->field == nullptr || bound->field->value != "length" || bound->operand == nullptr || bound->operand->as<GLSLPrimaryExpression>() == nullptr || ! isBoundArray (bound->operand))
        return nullptr;

    const auto end = typeOf (bound->operand)->arraySize;

    // Only the prefix form matches; a loop written with i++ is not unrolled.
    if (node.increment == nullptr || nodeToString (node.increment) != "++" + name)
        return nullptr;

    // One copy of the body per element, the loop variable replaced by the element's number.
    auto* bodies = new GLSLStatementList();

    // A start of 1 and a size of 3 give bodies for 1 and 2. A start at or past the size gives an
    // empty block.
    for (auto i = start; i < end; ++i)
    {
        InlineRewriter inliner;
        // Replacing the variable by a literal turns a[i] into a[1], the form
        // visitPostfixExpression needs to find the numbered member.
        inliner.substitutions[name].reset (intConstant (i));
        bodies->statements.push_back (inliner.rewriteAs (node.body));
    }

    // The block still uses the source's names and belongs to the caller, which has to rewrite it.
    return new GLSLCompoundStatement (bodies, true);
}

void ExtractMemberFunctionRewriter::visitForStatement (GLSLForStatement& node)
{
    // The unrolled block is temporary. Visiting it does the renaming and also reaches loops nested
    // in the copied bodies; the block is freed once the rewritten result exists.
    if (std::unique_ptr<GLSLNode> unrolled { unrolledLoop (node) })
    {
        Rewriter::visitCompoundStatement (*unrolled->as<GLSLCompoundStatement>());
        return;
    }

    Rewriter::visitForStatement (node);
}
} // namespace kglsl
