// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Generation/FlatUniformHandOver.h"

#include "Libraries/ShaderLanguage/Generation/UniformExpressionAnalysis.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Library/StructInstance.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Rewriting/ConstantValue.h"
#include "Libraries/ShaderLanguage/Rewriting/Rewriter.h"
#include "Libraries/ShaderLanguage/Tree/DefaultVisitor.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace kglsl
{
namespace flatUniformHandOverDetail
{
const char* const thisName = "_this_";
const char* const globalsName = "globals";
const char* const stageUniformName = "fragmentShader";

// GLSL 3.30, 4.3.4 Inputs: fragment inputs are floating-point or integer scalars, vectors or
// matrices (no bool); integer ones must be flat. Matrices would take a slot a column: left alone.
bool isHandedType (const std::string& type)
{
    static const std::set<std::string> types { "float", "vec2", "vec3", "vec4", "int", "ivec2", "ivec3", "ivec4", "uint", "uvec2", "uvec3", "uvec4" };
    return types.count (type) != 0;
}

// The columns of a square matrix type, 0 for any other type.
int squareMatrixColumns (const std::string& type)
{
    if (type == "mat2" || type == "mat2x2")
        return 2;
    if (type == "mat3" || type == "mat3x3")
        return 3;
    if (type == "mat4" || type == "mat4x4")
        return 4;
    return 0;
}

bool isSingleMember (const GLSLTypeSpecifier* type, const GLSLVariable* variable)
{
    return type != nullptr && variable != nullptr && ! type->isArray && ! variable->isArray && type->arraySize == nullptr && variable->arraySize == nullptr && type->token != nullptr;
}

bool isPlainMember (const GLSLTypeSpecifier* type, const GLSLVariable* variable)
{
    return isSingleMember (type, variable) && isHandedType (tokenText (type->token));
}

// A square matrix member: its inverse can be handed over column by column.
bool isSquareMatrixMember (const GLSLTypeSpecifier* type, const GLSLVariable* variable)
{
    return isSingleMember (type, variable) && squareMatrixColumns (tokenText (type->token)) != 0;
}

using glslCodeQueries::identifierOf;
using glslCodeQueries::isOutParameter;
using glslCodeQueries::thisTypeOf;

// A read key: the struct the member belongs to ("" for the globals) and the member.
using Key = std::pair<std::string, std::string>;

struct Candidates
{
    // Per instance struct name with one place in the uniform's tree: its path and plain members' types.
    std::map<std::string, std::pair<std::string, std::map<std::string, std::string>>> instances;
    std::map<std::string, std::string> globals;
    // The square matrix members of the same instances and of the globals, whose inverses are handed.
    std::map<std::string, std::map<std::string, std::string>> instanceMatrices;
    std::map<std::string, std::string> globalMatrices;
};

void walkInstance (const std::map<std::string, StructInstance*>& byName, StructInstance& instance, const std::string& path,
                   std::map<std::string, std::vector<std::string>>& paths, int depth)
{
    const auto name = instance.getStructName();
    paths[name].push_back (path);

    if (depth > 64 || instance.structSpecifier == nullptr || instance.structSpecifier->declarations == nullptr)
        return;

    for (auto* member : instance.structSpecifier->declarations->declarations)
        if (auto* list = member != nullptr ? member->as<GLSLDeclarationList>() : nullptr; list != nullptr && list->type != nullptr)
            if (auto found = byName.find (tokenText (list->type->token)); found != byName.end())
                for (auto* variable : list->variables)
                    if (variable != nullptr && variable->name != nullptr)
                    {
                        // A struct reached through an array has no single place.
                        const auto memberPath = path + "." + variable->name->value;
                        walkInstance (byName, *found->second, memberPath, paths, depth + 1);

                        if (variable->isArray || list->type->isArray)
                            paths[found->first].push_back (memberPath + "[]");
                    }
}

// Collects, in order, the candidate members a function reads and those it may write.
class ReadCollector : public DefaultVisitor
{
public:
    ReadCollector (const Candidates& c, const std::map<std::string, std::vector<GLSLFunctionDefinition*>>& f) : candidates (c), functionsByName (f) {}

    // The key of `_this_.m` or `globals.m` when m is one of thisMembers (the members of `_this_`'s
    // type, null when none) or of globalMembers; null otherwise.
    const Key* keyAmong (const GLSLPostfixExpression& node, const std::map<std::string, std::string>* thisMembers, const std::map<std::string, std::string>& globalMembers)
    {
        if (node.field == nullptr || node.index != nullptr)
            return nullptr;

        const auto base = identifierOf (node.operand);

        if (base == thisName && ! thisType.empty())
        {
            if (thisMembers != nullptr && thisMembers->count (node.field->value) != 0)
                return &*keys.emplace (thisType, node.field->value).first;
        }
        else if (base == globalsName && globalMembers.count (node.field->value) != 0)
        {
            return &*keys.emplace (std::string(), node.field->value).first;
        }

        return nullptr;
    }

    // The key of `_this_.m` or `globals.m` when m is a candidate; null otherwise.
    const Key* keyOf (const GLSLPostfixExpression& node)
    {
        auto found = candidates.instances.find (thisType);
        return keyAmong (node, found != candidates.instances.end() ? &found->second.second : nullptr, candidates.globals);
    }

    // The key of `_this_.m` or `globals.m` when m is a square matrix candidate; null otherwise.
    const Key* matrixKeyOf (const GLSLPostfixExpression& node)
    {
        auto found = candidates.instanceMatrices.find (thisType);
        return keyAmong (node, found != candidates.instanceMatrices.end() ? &found->second : nullptr, candidates.globalMatrices);
    }

    void markWritten (GLSLExpression* expression)
    {
        while (expression != nullptr)
        {
            if (auto* postfix = expression->as<GLSLPostfixExpression>())
            {
                auto* key = keyOf (*postfix);

                if (key == nullptr)
                    key = matrixKeyOf (*postfix);

                if (key != nullptr)
                {
                    written.insert (*key);
                    return;
                }

                expression = postfix->operand;
            }
            else if (auto* primary = expression->as<GLSLPrimaryExpression>(); primary != nullptr && primary->expression != nullptr)
            {
                expression = primary->expression;
            }
            else
            {
                // The whole `_this_` assigned: none of its members is the uniform's any more.
                if (identifierOf (expression) == thisName)
                    wholeThisWritten.insert (thisType);
                return;
            }
        }
    }

    void visitAssignmentExpression (GLSLAssignmentExpression& node) override
    {
        markWritten (node.left);
        DefaultVisitor::visitAssignmentExpression (node);
    }

    // Whether the node is a handed uniform expression, whose reads are the vertex stage's.
    bool skips (const GLSLNode& node) const { return skipped != nullptr && skipped->count (&node) != 0; }

    void visitPrimaryExpression (GLSLPrimaryExpression& node) override
    {
        if (skips (node))
            return;

        if (const auto name = identifierOf (&node); ! name.empty())
            ++named[{ function, name }];

        DefaultVisitor::visitPrimaryExpression (node);
    }

    void visitUnaryExpression (GLSLUnaryExpression& node) override
    {
        if (skips (node))
            return;

        const auto op = tokenText (node.token);

        if (op == "++" || op == "--")
            markWritten (node.operand);

        DefaultVisitor::visitUnaryExpression (node);
    }

    void visitConditionalExpression (GLSLConditionalExpression& node) override
    {
        if (! skips (node))
            DefaultVisitor::visitConditionalExpression (node);
    }

    void visitPostfixExpression (GLSLPostfixExpression& node) override
    {
        if (skips (node))
            return;

        if (node.field == nullptr && node.index == nullptr)
            markWritten (node.operand);
        else if (auto* key = keyOf (node))
            if (std::find (reads.begin(), reads.end(), *key) == reads.end())
                reads.push_back (*key);

        DefaultVisitor::visitPostfixExpression (node);
    }

    void visitFunctionCall (GLSLFunctionCall& node) override
    {
        if (skips (node) || collectMatrixExpression (node))
            return;

        // `_this_` of a callee must be the uniform's own value at the callee's place: the stage
        // uniform, the caller's `_this_`, or a member of it.
        if (node.name != nullptr && ! node.arguments.empty())
            if (auto found = functionsByName.find (node.name->value); found != functionsByName.end() && ! found->second.empty())
                if (const auto callee = thisTypeOf (*found->second.front()); ! callee.empty())
                {
                    auto* argument = node.arguments.front();
                    auto* postfix = argument != nullptr ? argument->as<GLSLPostfixExpression>() : nullptr;
                    const auto base = identifierOf (argument);

                    if (base == stageUniformName || (base == thisName && callee == thisType))
                        ;
                    else if (postfix != nullptr && postfix->field != nullptr && postfix->index == nullptr && identifierOf (postfix->operand) == thisName)
                        calls.emplace (thisType, callee);
                    else
                        wholeThisWritten.insert (callee);
                }

        // An argument of an out or inout parameter of any overload of that arity is written.
        if (node.name != nullptr)
            if (auto found = functionsByName.find (node.name->value); found != functionsByName.end())
                for (auto* function : found->second)
                    if (function->prototype != nullptr && function->prototype->parameters.size() == node.arguments.size())
                        for (size_t i = 0; i < node.arguments.size(); ++i)
                            if (auto* parameter = function->prototype->parameters[i]; parameter != nullptr && isOutParameter (*parameter))
                                markWritten (node.arguments[i]);

        DefaultVisitor::visitFunctionCall (node);
    }

    void visitRawCodeStatement (GLSLRawCodeStatement& node) override
    {
        if (nodeToString (&node).find (thisName) != std::string::npos)
            wholeThisWritten.insert (thisType);

        DefaultVisitor::visitRawCodeStatement (node);
    }

    const Candidates& candidates;
    const std::map<std::string, std::vector<GLSLFunctionDefinition*>>& functionsByName;
    std::string thisType;
    std::set<Key> keys, written;
    std::set<std::string> wholeThisWritten;
    std::set<std::pair<std::string, std::string>> calls;
    std::vector<Key> reads;
    // The nodes not to enter (null: none).
    const std::map<const GLSLNode*, std::string>* skipped = nullptr;
    // How often each function names each identifier outside them.
    const GLSLFunctionDefinition* function = nullptr;
    std::map<std::pair<const GLSLFunctionDefinition*, std::string>, int> named;

    void visitBinaryExpression (GLSLBinaryExpression& node) override
    {
        if (! skips (node) && ! collectMatrixExpression (node))
            DefaultVisitor::visitBinaryExpression (node);
    }

    // Whether the expression is made of reads of square uniform matrices of one type, inverse()
    // and products; its type, whether it computes anything, and the matrices it reads.
    bool isUniformMatrixExpression (GLSLExpression* expression, std::string& type, bool& computes, std::vector<Key>& used, int depth = 0)
    {
        if (expression == nullptr || depth > 32)
            return false;

        if (auto* primary = expression->as<GLSLPrimaryExpression>())
            return primary->expression != nullptr && isUniformMatrixExpression (primary->expression, type, computes, used, depth + 1);

        if (auto* postfix = expression->as<GLSLPostfixExpression>())
        {
            auto* key = matrixKeyOf (*postfix);

            if (key == nullptr)
                return false;

            type = key->first.empty() ? candidates.globalMatrices.at (key->second) : candidates.instanceMatrices.at (key->first).at (key->second);
            used.push_back (*key);
            return true;
        }

        if (auto* call = expression->as<GLSLFunctionCall>())
        {
            if (call->name == nullptr || call->name->value != "inverse" || call->object != nullptr || call->arguments.size() != 1)
                return false;

            computes = true;
            return isUniformMatrixExpression (call->arguments.front(), type, computes, used, depth + 1);
        }

        if (auto* binary = expression->as<GLSLBinaryExpression>())
        {
            std::string right;

            if (tokenText (binary->token) != "*" || ! isUniformMatrixExpression (binary->left, type, computes, used, depth + 1) || ! isUniformMatrixExpression (binary->right, right, computes, used, depth + 1) || right != type)
                return false;

            computes = true;
            return true;
        }

        return false;
    }

    // Notes a uniform matrix expression that computes something, which is the same for the whole
    // draw; true when the node is one.
    bool collectMatrixExpression (GLSLExpression& node)
    {
        MatrixExpression found;
        bool computes = false;

        if (! isUniformMatrixExpression (&node, found.type, computes, found.used) || ! computes)
            return false;

        found.key = { thisType, nodeToString (&node) };

        if (std::none_of (matrixExpressions.begin(), matrixExpressions.end(), [&] (const MatrixExpression& e) { return e.key == found.key; }))
            matrixExpressions.push_back (std::move (found));

        return true;
    }

    /** A uniform matrix expression: the `_this_` type and its text, its type, the matrices it reads. */
    struct MatrixExpression
    {
        Key key;
        std::string type;
        std::vector<Key> used;
    };

    // The uniform matrix expressions, in order.
    std::vector<MatrixExpression> matrixExpressions;
};

// The values a function computes into names: its locals' initializers, and the arguments of
// its calls of the stage's functions with the callee's parameter names. One whose name nothing
// reads but handed expressions is dropped by the driver; if it writes something, the reads it
// keeps are the uniform's, as they are written.
class NamedValues : public DefaultVisitor
{
public:
    explicit NamedValues (const std::map<std::string, std::vector<GLSLFunctionDefinition*>>& f) : functionsByName (f) {}

    void visitDeclarationList (GLSLDeclarationList& node) override
    {
        for (auto* variable : node.variables)
            if (variable != nullptr && variable->name != nullptr && variable->initializer != nullptr)
                values.push_back ({ function, variable->name->value, variable->initializer });

        DefaultVisitor::visitDeclarationList (node);
    }

    void visitFunctionCall (GLSLFunctionCall& node) override
    {
        if (node.name != nullptr && node.typeSpecifier == nullptr && node.object == nullptr)
            if (auto found = functionsByName.find (node.name->value); found != functionsByName.end() && found->second.size() == 1)
                if (auto* callee = found->second.front(); callee->prototype != nullptr && callee->prototype->parameters.size() == node.arguments.size())
                    for (size_t i = 0; i < node.arguments.size(); ++i)
                        if (auto* parameter = callee->prototype->parameters[i]; parameter != nullptr && parameter->variable != nullptr && parameter->variable->name != nullptr && node.arguments[i] != nullptr)
                            values.push_back ({ callee, parameter->variable->name->value, node.arguments[i] });

        DefaultVisitor::visitFunctionCall (node);
    }

    struct Named
    {
        const GLSLFunctionDefinition* function;
        std::string name;
        GLSLExpression* value;
    };

    const std::map<std::string, std::vector<GLSLFunctionDefinition*>>& functionsByName;
    const GLSLFunctionDefinition* function = nullptr;
    std::vector<Named> values;
};

// Copies a function with each handed read replaced by its flat variable, and each handed matrix
// expression by the matrix of its flat columns.
class ReadReplacer : public Rewriter
{
public:
    ReadReplacer (const std::map<Key, std::string>& n, const std::map<Key, std::string>& m, const std::map<const GLSLNode*, std::string>& e)
        : names (n), matrixNames (m), expressionNames (e)
    {
    }

    // A handed uniform expression becomes the text that reads its flat input.
    bool replaceExpression (GLSLExpression& node)
    {
        auto found = expressionNames.find (&node);

        if (found == expressionNames.end())
            return false;

        result = makeIdentifierExpression (found->second);
        changed = true;
        return true;
    }

    void visitPrimaryExpression (GLSLPrimaryExpression& node) override
    {
        if (! replaceExpression (node))
            Rewriter::visitPrimaryExpression (node);
    }

    void visitUnaryExpression (GLSLUnaryExpression& node) override
    {
        if (! replaceExpression (node))
            Rewriter::visitUnaryExpression (node);
    }

    void visitConditionalExpression (GLSLConditionalExpression& node) override
    {
        if (! replaceExpression (node))
            Rewriter::visitConditionalExpression (node);
    }

    bool replaceMatrixExpression (GLSLExpression& node)
    {
        if (matrixNames.empty())
            return false;

        auto found = matrixNames.find ({ thisType, nodeToString (&node) });

        if (found == matrixNames.end())
            return false;

        result = makeIdentifierExpression (found->second);
        changed = true;
        return true;
    }

    void visitFunctionCall (GLSLFunctionCall& node) override
    {
        if (replaceExpression (node))
            return;

        if (! (node.name != nullptr && node.name->value == "inverse" && replaceMatrixExpression (node)))
            Rewriter::visitFunctionCall (node);
    }

    void visitBinaryExpression (GLSLBinaryExpression& node) override
    {
        if (replaceExpression (node))
            return;

        if (! (tokenText (node.token) == "*" && replaceMatrixExpression (node)))
            Rewriter::visitBinaryExpression (node);
    }

    void visitPostfixExpression (GLSLPostfixExpression& node) override
    {
        if (replaceExpression (node))
            return;

        if (node.field != nullptr && node.index == nullptr)
        {
            const auto base = identifierOf (node.operand);
            const Key key { base == thisName ? thisType : std::string(), node.field->value };

            if (base == thisName || base == globalsName)
                if (auto found = names.find (key); found != names.end() && (base == globalsName) == key.first.empty())
                {
                    result = makeIdentifierExpression (found->second);
                    changed = true;
                    return;
                }
        }

        Rewriter::visitPostfixExpression (node);
    }

    const std::map<Key, std::string>& names;
    const std::map<Key, std::string>& matrixNames;
    const std::map<const GLSLNode*, std::string>& expressionNames;
    std::string thisType;
    bool changed = false;
};
} // namespace flatUniformHandOverDetail

using namespace flatUniformHandOverDetail;

std::string FlatUniformHandOver::toString() const
{
    std::string text;

    for (const auto& temporary : temporaries)
        text += temporary.type + " " + temporary.name + " = " + temporary.source + ";\n";

    for (const auto& value : values)
        text += "flat " + value.type + " " + value.name + " = " + value.source + ";\n";

    if (! values.empty())
    {
        for (const auto& declared : structs)
            text += declared.second + "\n";

        for (const auto& uniform : uniforms)
            text += uniform.second + "\n";
    }

    for (const auto& input : unreadInputs)
        text += "unread " + input + ";\n";

    return text;
}

void handOverUniformReads (const std::vector<StructInstance*>& instances, StructModel* globals, const std::vector<GLSLFunctionDefinition*>& functions,
                           FlatUniformHandOver& handOver, std::map<GLSLFunctionDefinition*, GLSLFunctionDefinition*>& replaced,
                           std::vector<std::unique_ptr<GLSLFunctionDefinition>>& owned, StructInstance& root)
{
    handOver.values.clear();
    handOver.temporaries.clear();

    // The stage's own inputs first: a matrix takes a slot a column, anything else one.
    int room = handOver.maximumInputs;

    for (auto* declaration : root.declarations)
        if (auto* list = declaration != nullptr ? declaration->as<GLSLDeclarationList>() : nullptr; list != nullptr && list->type != nullptr)
            if ((" " + nodeToString (list->type->qualifier) + " ").find (" in ") != std::string::npos)
                room -= (int) list->variables.size() * (tokenText (list->type->token).rfind ("mat", 0) == 0 ? 4 : 1);

    if (room <= 0)
        return;

    std::map<std::string, StructInstance*> byName;

    for (auto* instance : instances)
        if (instance != nullptr)
            byName.emplace (instance->getStructName(), instance);

    std::map<std::string, std::vector<std::string>> paths;
    walkInstance (byName, root, stageUniformName, paths, 0);

    Candidates candidates;

    for (const auto& [name, places] : paths)
    {
        auto* instance = byName[name];

        if (places.size() != 1 || instance->structSpecifier == nullptr || instance->structSpecifier->declarations == nullptr)
            continue;

        auto& entry = candidates.instances[name];
        entry.first = places.front();

        for (auto* member : instance->structSpecifier->declarations->declarations)
            if (auto* list = member != nullptr ? member->as<GLSLDeclarationList>() : nullptr)
                for (auto* variable : list->variables)
                    if (variable != nullptr && variable->name != nullptr)
                    {
                        if (isPlainMember (list->type, variable))
                            entry.second[variable->name->value] = tokenText (list->type->token);
                        else if (isSquareMatrixMember (list->type, variable))
                            candidates.instanceMatrices[name][variable->name->value] = tokenText (list->type->token);
                    }
    }

    if (globals != nullptr)
        for (const auto& [type, variable] : globals->variables)
            if (variable != nullptr && variable->name != nullptr)
            {
                if (isPlainMember (type, variable))
                    candidates.globals[variable->name->value] = tokenText (type->token);
                else if (isSquareMatrixMember (type, variable))
                    candidates.globalMatrices[variable->name->value] = tokenText (type->token);
            }

    std::map<std::string, std::vector<GLSLFunctionDefinition*>> functionsByName;

    for (auto* function : functions)
        if (function != nullptr && function->prototype != nullptr && function->prototype->name != nullptr)
            functionsByName[function->prototype->name->value].push_back (function);

    ReadCollector collector (candidates, functionsByName);

    for (auto* function : functions)
    {
        if (function == nullptr)
            continue;

        collector.thisType = thisTypeOf (*function);
        collector.visitChild (function);
    }

    // A callee reached from a caller whose `_this_` is not the uniform's is not either.
    for (bool grew = true; grew;)
    {
        grew = false;

        for (const auto& [caller, callee] : collector.calls)
            if ((collector.wholeThisWritten.count (caller) != 0 || candidates.instances.count (caller) == 0) && collector.wholeThisWritten.insert (callee).second)
                grew = true;
    }

    // Expressions computed from uniforms alone first: each flat input spares the fragment stage
    // its operations as well as its reads.
    const auto isUniformMember = [&] (const Key& key) { return collector.written.count (key) == 0 && (key.first.empty() || collector.wholeThisWritten.count (key.first) == 0); };
    // The members of every instance struct the analysis may read: plain values, square matrices
    // and the instances its functions' `_this_` may be.
    std::map<std::string, std::map<std::string, std::string>> memberTypes;

    for (const auto& [name, instance] : byName)
        if (instance->structSpecifier != nullptr && instance->structSpecifier->declarations != nullptr)
            for (auto* member : instance->structSpecifier->declarations->declarations)
                if (auto* list = member != nullptr ? member->as<GLSLDeclarationList>() : nullptr)
                    for (auto* variable : list->variables)
                        if (variable != nullptr && variable->name != nullptr && (isPlainMember (list->type, variable) || isSquareMatrixMember (list->type, variable) || (isSingleMember (list->type, variable) && byName.count (tokenText (list->type->token)) != 0)))
                            memberTypes[name][variable->name->value] = tokenText (list->type->token);

    const auto resolveRead = [&] (const std::string& thisType, const std::string& place, const std::string& base, const std::string& member, std::string& source, std::string& type) {
        if (base == globalsName)
        {
            // Plain members, and square matrices whose elements are read.
            auto found = candidates.globals.find (member);

            if (found == candidates.globals.end() && (found = candidates.globalMatrices.find (member)) == candidates.globalMatrices.end())
                return false;

            if (! isUniformMember ({ std::string(), member }))
                return false;

            source = std::string (globalsName) + "." + member;
            type = found->second;
            return true;
        }

        // `_this_` is at the place its call passed, or at its struct's one place.
        auto instance = candidates.instances.find (thisType);
        auto members = memberTypes.find (thisType);

        if (thisType.empty() || (place.empty() && instance == candidates.instances.end()) || members == memberTypes.end())
            return false;

        auto found = members->second.find (member);

        if (found == members->second.end() || ! isUniformMember ({ thisType, member }))
            return false;

        source = (place.empty() ? instance->second.first : place) + "." + member;
        type = found->second;
        return true;
    };

    std::map<const GLSLNode*, std::string> expressionNames;
    const auto uniform = findUniformExpressions (functions, resolveRead);
    // One flat input for one source.
    std::map<std::string, std::string> nameBySource;

    for (const auto& expression : uniform.expressions)
    {
        if (auto same = nameBySource.find (expression.type + " " + expression.source); same != nameBySource.end())
        {
            expressionNames[expression.expression] = same->second;
            continue;
        }

        if ((int) handOver.values.size() >= room)
            break;

        FlatUniformHandOver::Value value;
        value.name = "kglslFlat" + std::to_string (handOver.values.size());

        // A flat input cannot be a bool (GLSL 3.30, 4.3.4): an int that the code compares.
        if (expression.type == "bool")
        {
            value.type = "int";
            value.source = "int(" + expression.source + ")";
            expressionNames[expression.expression] = "(" + value.name + " != 0)";
        }
        else
        {
            value.type = expression.type;
            value.source = expression.source;
            expressionNames[expression.expression] = value.name;
        }

        nameBySource[expression.type + " " + expression.source] = expressionNames[expression.expression];
        handOver.values.push_back (std::move (value));
    }

    // The temporaries the handed sources read, directly or through later temporaries.
    const auto reads = [] (const std::string& text, const std::string& name) {
        for (auto at = text.find (name); at != std::string::npos; at = text.find (name, at + 1))
            if (at + name.size() == text.size() || ! (std::isalnum ((unsigned char) text[at + name.size()]) || text[at + name.size()] == '_'))
                return true;
        return false;
    };
    std::vector<bool> needed (uniform.temporaries.size(), false);

    for (size_t i = uniform.temporaries.size(); i-- > 0;)
    {
        const auto& name = uniform.temporaries[i].name;
        needed[i] = std::any_of (handOver.values.begin(), handOver.values.end(), [&] (const FlatUniformHandOver::Value& v) { return reads (v.source, name); });

        for (size_t j = i + 1; j < uniform.temporaries.size() && ! needed[i]; ++j)
            needed[i] = needed[j] && reads (uniform.temporaries[j].source, name);
    }

    for (size_t i = 0; i < uniform.temporaries.size(); ++i)
        if (needed[i])
            handOver.temporaries.push_back ({ uniform.temporaries[i].type, uniform.temporaries[i].name, uniform.temporaries[i].source });

    // The reads and matrix expressions left outside the handed expressions and the values of the
    // locals and parameters that only handed expressions read, until no more go unread.
    std::map<const GLSLNode*, std::string> skipped = expressionNames;
    NamedValues named (functionsByName);

    if (! expressionNames.empty())
        for (auto* function : functions)
            if (function != nullptr)
            {
                named.function = function;
                named.visitChild (function);
            }

    std::unique_ptr<ReadCollector> remaining; // made by the loop whenever an expression is handed

    for (bool dropped = ! expressionNames.empty(); dropped;)
    {
        remaining = std::make_unique<ReadCollector> (candidates, functionsByName);
        remaining->skipped = &skipped;

        for (auto* function : functions)
            if (function != nullptr)
            {
                remaining->thisType = thisTypeOf (*function);
                remaining->function = function;
                remaining->visitChild (function);
            }

        dropped = false;

        for (const auto& value : named.values)
            if (remaining->named.count ({ value.function, value.name }) == 0 && skipped.emplace (value.value, std::string()).second)
                dropped = true;
    }

    const auto& remainingReads = expressionNames.empty() ? collector.reads : remaining->reads;
    const auto& matrixExpressions = expressionNames.empty() ? collector.matrixExpressions : remaining->matrixExpressions;

    std::map<Key, std::string> names;

    for (const auto& key : remainingReads)
    {
        if ((int) handOver.values.size() >= room)
            break;

        if (collector.written.count (key) != 0 || (! key.first.empty() && collector.wholeThisWritten.count (key.first) != 0))
            continue;

        FlatUniformHandOver::Value value;

        if (key.first.empty())
        {
            value.type = candidates.globals.at (key.second);
            value.source = std::string (globalsName) + "." + key.second;
        }
        else
        {
            const auto& entry = candidates.instances.at (key.first);
            value.type = entry.second.at (key.second);
            value.source = entry.first + "." + key.second;
        }

        value.name = "kglslFlat" + std::to_string (handOver.values.size());
        names[key] = value.name;
        handOver.values.push_back (std::move (value));
    }

    // Products and inverses of uniform matrices, after the plain values: a column a slot, computed
    // by the vertex stage with the same operations, so that a software rasteriser computes them
    // once a vertex instead of once a pixel.
    std::map<Key, std::string> matrixNames;

    for (const auto& expression : matrixExpressions)
    {
        const auto& thisType = expression.key.first;

        if (! thisType.empty() && (collector.wholeThisWritten.count (thisType) != 0 || candidates.instances.count (thisType) == 0))
            continue;

        if (std::any_of (expression.used.begin(), expression.used.end(), [&] (const Key& key) { return collector.written.count (key) != 0 || (! key.first.empty() && collector.wholeThisWritten.count (key.first) != 0); }))
            continue;

        const int columns = squareMatrixColumns (expression.type);

        if (columns == 0 || (int) handOver.values.size() + columns > room)
            continue;

        // The text reads `_this_.m` and `globals.m` only: `_this_` is the instance's place.
        auto source = expression.key.second;

        if (! thisType.empty())
        {
            const auto place = candidates.instances.at (thisType).first + ".";
            const std::string thisPrefix = std::string (thisName) + ".";

            for (auto at = source.find (thisPrefix); at != std::string::npos; at = source.find (thisPrefix, at + place.size()))
                source.replace (at, thisPrefix.size(), place);
        }

        std::string constructed = "mat" + std::to_string (columns) + "(";

        for (int column = 0; column < columns; ++column)
        {
            FlatUniformHandOver::Value value;
            value.type = "vec" + std::to_string (columns);
            value.name = "kglslFlat" + std::to_string (handOver.values.size());
            value.source = "(" + source + ")[" + std::to_string (column) + "]";
            constructed += (column > 0 ? ", " : "") + value.name;
            handOver.values.push_back (std::move (value));
        }

        matrixNames[expression.key] = constructed + ")";
    }

    if (handOver.values.empty())
        return;

    for (auto* function : functions)
    {
        if (function == nullptr)
            continue;

        ReadReplacer replacer (names, matrixNames, expressionNames);
        replacer.thisType = thisTypeOf (*function);
        std::unique_ptr<GLSLFunctionDefinition> copy (replacer.rewriteAs (function));

        if (copy != nullptr && replacer.changed)
        {
            replaced[function] = copy.get();
            owned.push_back (std::move (copy));
        }
    }
}
} // namespace kglsl
