// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Generation/DeadStoreRemoval.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Library/StructInstance.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Rewriting/Rewriter.h"
#include "Libraries/ShaderLanguage/Tree/DefaultVisitor.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <algorithm>
#include <cctype>

namespace kglsl
{
namespace deadStoreRemovalDetail
{
// Known types that are no struct: what arithmetic, literals, swizzles and built-in functions give.
const char* const plainValueType = "<plain>";

// Finds assignments in GLSL functions whose result nothing uses, and makes copies of the functions
// without them. The analysis first records struct members, globals and local names, then sweeps
// the function bodies for member reads, skipping stores that look dead so far, until a sweep finds
// nothing new. The collector, the side-effect finder and the remover share one State and ask the
// same isDeadStore question, so what was skipped while collecting is what gets dropped. Where a
// type cannot be determined it is the empty string, and that leads to keeping stores. The same
// read information also tells which fragment inputs are unused.
std::string declaredTypeName (const GLSLTypeSpecifier* type)
{
    return type != nullptr && type->token != nullptr ? tokenText (type->token) : std::string();
}

std::string definedName (const GLSLFunctionDefinition& function)
{
    return function.prototype != nullptr && function.prototype->name != nullptr ? function.prototype->name->value : std::string();
}

bool isWrittenParameter (const GLSLParameter& parameter)
{
    // A parameter's qualifier may sit on the parameter or on its type, so both texts are searched.
    // The substring test covers inout as well as out; other text containing these letters also
    // counts as written, which merely keeps more stores.
    const auto text = " " + nodeToString (parameter.qualifier) + " " + nodeToString (parameter.type != nullptr ? parameter.type->qualifier : nullptr) + " ";
    return text.find ("out") != std::string::npos;
}

// Built-in functions with effects beyond their value (GLSL 3.30, 8.10 Geometry Shader Functions,
// and the later stores and barriers, should a stage use an extension).
bool hasBuiltInEffect (const std::string& name)
{
    // Matching by prefix covers whole families: EmitVertex and EndPrimitive are caught by Emit and
    // End. A harmless function with such a prefix counts as an effect too, at the cost of a store
    // that stays.
    for (const char* prefix : { "Emit", "End", "atomic", "image", "barrier", "memoryBarrier", "groupMemoryBarrier" })
        if (name.rfind (prefix, 0) == 0)
            return true;

    return false;
}

std::vector<std::string> rawCodeWords (const std::string& text)
{
    std::vector<std::string> words;
    std::string word;

    // The appended space ends the last word, which would otherwise never be pushed. "a.b+c1" gives
    // a, b and c1. The cast to unsigned char is needed because isalnum is undefined for negative
    // char values.
    for (const char c : text + " ")
    {
        if (std::isalnum ((unsigned char) c) != 0 || c == '_')
        {
            word += c;
        }
        else if (! word.empty())
        {
            words.push_back (word);
            word.clear();
        }
    }

    return words;
}

// The declarations of a function body: name to type, "" where one name has two types.
class LocalDeclarationCollector : public DefaultVisitor
{
public:
    explicit LocalDeclarationCollector (std::map<std::string, std::string>& s) : symbols (s) {}

    void declare (const std::string& name, const std::string& type)
    {
        // The table has no scopes, so a name declared twice in one function shares one entry. Two
        // declarations as float keep "float"; one as float and one as vec3 leave "", and since ""
        // differs from any later type name the entry stays unknown.
        if (auto [found, added] = symbols.emplace (name, type); ! added && found->second != type)
            found->second.clear();
    }

    void visitDeclarationList (GLSLDeclarationList& node) override
    {
        for (auto* variable : node.variables)
            if (variable != nullptr && variable->name != nullptr)
                declare (variable->name->value, declaredTypeName (node.type));

        DefaultVisitor::visitDeclarationList (node);
    }

    void visitCondition (GLSLCondition& node) override
    {
        if (node.name != nullptr)
            declare (node.name->value, declaredTypeName (node.type));

        DefaultVisitor::visitCondition (node);
    }

    std::map<std::string, std::string>& symbols;
};
} // namespace deadStoreRemovalDetail

using namespace deadStoreRemovalDetail;

struct DeadStoreAnalysis::State
{
    // Members of the plain structs (the candidates) and of the instances' structs, with their types.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> plainStructs, instanceStructs;
    // Overloads share an entry. Calls are not resolved by argument types, so the users of this
    // table have to consider each overload.
    std::map<std::string, std::vector<GLSLFunctionDefinition*>> functionsByName;
    // Parameters and body declarations of each function, keyed by the original function pointer.
    // Lookups with the pointer of a rewritten copy would find nothing.
    std::map<const GLSLFunctionDefinition*, std::map<std::string, std::string>> locals;
    std::map<std::string, std::string> globals;
    // Cached verdicts of isPureFunction. They depend on function bodies and local names, not on
    // the growing read sets, so they stay valid from one sweep to the next.
    std::map<const GLSLFunctionDefinition*, bool> purity;
    std::vector<GLSLFunctionDefinition*> functions;
    std::set<std::string> deadOutputs;

    // Reads are kept per struct type and member, not per variable. Copying a whole struct to
    // another variable therefore needs no tracking: a read of color through either variable keeps
    // the stores to color in both.
    std::set<std::pair<std::string, std::string>> read;
    // readAnywhere holds members read through a value of unknown type and counts for each struct
    // with a member of that name. namedGlobals holds the leading names of identifiers met outside
    // main and the words of raw code; an output listed there keeps its stores.
    std::set<std::string> readAnywhere, namedGlobals;
    // Set when structs of unknown type are compared. From then on no member and no output counts
    // as unread.
    bool readsEverything = false;

    bool isPlain (const std::string& type) const { return plainStructs.count (type) != 0; }

    bool isRead (const std::string& type, const std::string& member) const
    {
        return readsEverything || readAnywhere.count (member) != 0 || read.count ({ type, member }) != 0;
    }

    void markAllRead (const std::string& type, int depth = 0)
    {
        auto found = plainStructs.find (type);

        // A type that is not a candidate struct has nothing to mark. The depth limit ends the
        // recursion should the struct table contain a cycle.
        if (found == plainStructs.end() || depth > 32)
            return;

        // Nested structs too, whether or not their member was read already (GLSL has no recursive struct).
        for (const auto& [member, memberType] : found->second)
        {
            read.insert ({ type, member });
            markAllRead (memberType, depth + 1);
        }
    }

    std::string symbolType (const GLSLFunctionDefinition* function, const std::string& name) const
    {
        // A local hides a global of the same name, even when the local's type is "". Falling
        // through to the global in that case would claim a type the name may not have.
        if (auto table = locals.find (function); table != locals.end())
            if (auto found = table->second.find (name); found != table->second.end())
                return found->second;

        auto found = globals.find (name);
        return found != globals.end() ? found->second : std::string();
    }

    // The type of a name that generated code may write with its members ("res.color"), counting
    // the members it names as read when read is not null.
    std::string dottedType (const std::string& name, const GLSLFunctionDefinition* function, DeadStoreAnalysis::State* reads) const
    {
        // For "res.color.x" with res of struct S and color a vec4, the walk starts with S, records
        // (S, color) when reads is given, moves on to vec4, records nothing for x and returns the
        // plain marker. A name without a dot skips the loop and gives its symbol type.
        auto dot = name.find ('.');
        auto type = symbolType (function, name.substr (0, dot));

        while (dot != std::string::npos)
        {
            const auto next = name.find ('.', dot + 1);
            const auto member = name.substr (dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);

            // Once the type is unknown, the rest of the path is unknown too, so each remaining
            // member name is recorded for all structs.
            if (reads != nullptr && type.empty())
                reads->readAnywhere.insert (member);
            else if (reads != nullptr && isPlain (type))
                reads->read.insert ({ type, member });

            type = type.empty() ? std::string() : memberType (type, member);
            dot = next;
        }

        return type;
    }

    std::string memberType (const std::string& type, const std::string& member) const
    {
        for (const auto* table : { &plainStructs, &instanceStructs })
            if (auto found = table->find (type); found != table->end())
            {
                for (const auto& [name, memberType] : found->second)
                    if (name == member)
                        return memberType;

                // A modelled struct without this member gives unknown, unlike an unmodelled type,
                // whose members are taken as plain values.
                return {};
            }

        return plainValueType; // a swizzle, or a member of a type the analysis does not model
    }

    // The type of an expression's value; "" when it cannot tell.
    std::string typeOf (const GLSLExpression* expression, const GLSLFunctionDefinition* function) const
    {
        if (expression == nullptr)
            return {};

        if (auto* primary = expression->as<GLSLPrimaryExpression>())
        {
            if (primary->expression != nullptr)
                return typeOf (primary->expression, function);

            if (primary->token != nullptr && primary->token->symbol == glslSymbols::identifier)
                return dottedType (tokenText (primary->token), function, nullptr);

            return plainValueType;
        }

        if (auto* postfix = expression->as<GLSLPostfixExpression>())
        {
            const auto base = typeOf (postfix->operand, function);

            if (postfix->field != nullptr)
            {
                if (base.empty())
                    return {};

                return memberType (base, postfix->field->value);
            }

            // Declared type names carry no array size, so an element of an array of S has the same
            // name as the array and S is kept. Indexing a vector or matrix gives a plain value
            // instead.
            if (postfix->index != nullptr)
                return base.empty() || plainStructs.count (base) != 0 || instanceStructs.count (base) != 0 ? base : plainValueType;

            return base;
        }

        if (auto* call = expression->as<GLSLFunctionCall>())
        {
            if (call->typeSpecifier != nullptr)
                return declaredTypeName (call->typeSpecifier);

            if (call->object != nullptr || call->name == nullptr)
                return plainValueType;

            if (auto found = functionsByName.find (call->name->value); found != functionsByName.end())
            {
                std::string type;

                for (auto* overload : found->second)
                {
                    const auto returned = declaredTypeName (overload->prototype != nullptr ? overload->prototype->returnType : nullptr);

                    // Overloads returning different types make the result unknown, because the
                    // arguments are not examined to choose between them.
                    if (! type.empty() && returned != type)
                        return {};

                    type = returned;
                }

                return type;
            }

            // A name that matches no defined function is a struct constructor when a struct has
            // that name, and gives that struct; the remaining names are taken for built-in
            // functions with plain results.
            return isPlain (call->name->value) || instanceStructs.count (call->name->value) != 0 ? call->name->value : plainValueType;
        }

        if (auto* assignment = expression->as<GLSLAssignmentExpression>())
            return typeOf (assignment->left, function);

        if (auto* conditional = expression->as<GLSLConditionalExpression>())
        {
            const auto type = typeOf (conditional->ifTrue, function);
            // Both branches of a conditional have the same type in valid GLSL, so the second is
            // consulted just when the first cannot be told.
            return type.empty() ? typeOf (conditional->ifFalse, function) : type;
        }

        if (auto* list = expression->as<GLSLExpressionList>())
            return list->expressions.empty() ? std::string() : typeOf (list->expressions.back(), function);

        // Unary and binary operators take no struct (GLSL 3.30, 5.7 Structure and Array Operations);
        // equality gives a bool.
        return plainValueType;
    }

    bool isPureFunction (const GLSLFunctionDefinition& function);
    bool isPure (GLSLNode* node, const GLSLFunctionDefinition* function, bool localWrites);

    // Whether a store's target lies in a member nothing reads, or is an output nothing reads.
    bool isDeadTarget (GLSLExpression* target, const GLSLFunctionDefinition* function) const
    {
        // The walk goes from the outermost access inwards, and one unread member on the path is
        // enough. For res.light.color.x, x belongs to a vector and decides nothing; if color of
        // the light's struct is unread, the store is dead although light itself may be read.
        while (target != nullptr)
        {
            if (auto* postfix = target->as<GLSLPostfixExpression>(); postfix != nullptr && (postfix->field != nullptr || postfix->index != nullptr))
            {
                if (postfix->field != nullptr)
                    if (const auto type = typeOf (postfix->operand, function); isPlain (type) && ! isRead (type, postfix->field->value))
                        return true;

                target = postfix->operand;
            }
            else if (auto* primary = target->as<GLSLPrimaryExpression>())
            {
                if (primary->expression != nullptr)
                {
                    target = primary->expression;
                    continue;
                }

                if (primary->token == nullptr || primary->token->symbol != glslSymbols::identifier)
                    return false;

                const auto name = tokenText (primary->token);
                const auto table = locals.find (function);
                // A local that shares its name with a dead output hides it, so the store belongs
                // to the local and is not judged by the output's rule.
                const bool local = table != locals.end() && table->second.count (name) != 0;
                return ! local && deadOutputs.count (name) != 0 && namedGlobals.count (name) == 0 && ! readsEverything;
            }
            else
            {
                return false;
            }
        }

        return false;
    }

    // Accepts null, which lets callers pass a missing else branch. A compound store such as res.a
    // += 1.0 qualifies as well: its own read of res.a disappears with it.
    bool isDeadStore (GLSLStatement* statement, const GLSLFunctionDefinition* function)
    {
        auto* expressionStatement = statement != nullptr ? statement->as<GLSLExpressionStatement>() : nullptr;
        auto* assignment = expressionStatement != nullptr && expressionStatement->expression != nullptr ? expressionStatement->expression->as<GLSLAssignmentExpression>() : nullptr;

        // Both sides must be free of effects, since the whole statement goes: res.a = i++ and
        // res.a[i++] = 1.0 stay even if a is unread. Local writes are not tolerated here, because
        // later statements of the same function can see them.
        return assignment != nullptr && isDeadTarget (assignment->left, function) && isPure (assignment->left, function, false) && isPure (assignment->right, function, false);
    }
};

namespace deadStoreRemovalDetail
{
// Finds what an expression or a body does beyond giving a value.
class SideEffectFinder : public DefaultVisitor
{
public:
    SideEffectFinder (DeadStoreAnalysis::State& s, const GLSLFunctionDefinition* f, bool l) : state (s), function (f), localWrites (l) {}

    // Strips members, indices and parentheses down to the variable being written. The write is
    // harmless just when localWrites is set and that variable is in the function's local table; a
    // target that is no simple name, or a name not in the table, counts as an effect.
    void written (GLSLExpression* target)
    {
        while (target != nullptr)
        {
            if (auto* postfix = target->as<GLSLPostfixExpression>(); postfix != nullptr && (postfix->field != nullptr || postfix->index != nullptr))
                target = postfix->operand;
            else if (auto* primary = target->as<GLSLPrimaryExpression>(); primary != nullptr && primary->expression != nullptr)
                target = primary->expression;
            else
                break;
        }

        auto* primary = target != nullptr ? target->as<GLSLPrimaryExpression>() : nullptr;
        const auto table = state.locals.find (function);

        if (! localWrites || primary == nullptr || primary->token == nullptr || table == state.locals.end() || table->second.count (tokenText (primary->token)) == 0)
            effect = true;
    }

    void visitAssignmentExpression (GLSLAssignmentExpression& node) override
    {
        written (node.left);
        DefaultVisitor::visitAssignmentExpression (node);
    }

    void visitUnaryExpression (GLSLUnaryExpression& node) override
    {
        if (node.token != nullptr && (node.token->symbol == glslSymbols::incOp || node.token->symbol == glslSymbols::decOp))
            written (node.operand);

        DefaultVisitor::visitUnaryExpression (node);
    }

    void visitPostfixExpression (GLSLPostfixExpression& node) override
    {
        // A postfix node with neither field nor index is an increment or decrement, so its operand
        // is written.
        if (node.field == nullptr && node.index == nullptr)
            written (node.operand);

        DefaultVisitor::visitPostfixExpression (node);
    }

    void visitFunctionCall (GLSLFunctionCall& node) override
    {
        if (node.name != nullptr && node.object == nullptr)
        {
            // Defined functions are looked up before the built-in prefixes, so one named
            // EndShading is judged by its body and not by its name. One impure overload makes the
            // call impure, whichever overload is meant.
            if (auto found = state.functionsByName.find (node.name->value); found != state.functionsByName.end())
            {
                for (auto* overload : found->second)
                    if (! state.isPureFunction (*overload))
                        effect = true;
            }
            else if (hasBuiltInEffect (node.name->value))
            {
                effect = true;
            }
        }

        DefaultVisitor::visitFunctionCall (node);
    }

    // Raw code is not parsed into a tree, so nothing can be proved about it and it counts as an
    // effect.
    void visitRawCodeStatement (GLSLRawCodeStatement&) override { effect = true; }

    DeadStoreAnalysis::State& state;
    const GLSLFunctionDefinition* function;
    bool localWrites;
    bool effect = false;
};
} // namespace deadStoreRemovalDetail

bool DeadStoreAnalysis::State::isPure (GLSLNode* node, const GLSLFunctionDefinition* function, bool localWrites)
{
    SideEffectFinder finder (*this, function, localWrites);
    finder.visitChild (node);
    return ! finder.effect;
}

bool DeadStoreAnalysis::State::isPureFunction (const GLSLFunctionDefinition& function)
{
    if (auto found = purity.find (&function); found != purity.end())
        return found->second;

    // Recursion, which GLSL rejects, counts as an effect.
    purity[&function] = false;
    bool pure = function.prototype != nullptr;

    if (pure)
        for (auto* parameter : function.prototype->parameters)
            if (parameter != nullptr && isWrittenParameter (*parameter))
                pure = false;

    // Writes to the function's own locals vanish when it returns, so they are allowed here.
    // Parameters are in the same table, which is why written parameters have to be ruled out
    // beforehand.
    pure = pure && isPure (function.body, &function, true);
    purity[&function] = pure;
    return pure;
}

namespace deadStoreRemovalDetail
{
// Collects the member reads of the statements that stay.
class MemberReadCollector : public DefaultVisitor
{
public:
    explicit MemberReadCollector (DeadStoreAnalysis::State& s) : state (s) {}

    // The dead-store test is repeated wherever a statement can stand, because a branch or loop
    // body without braces never passes through a statement list. A store skipped here must also be
    // dropped by the remover; otherwise the kept statement could read members whose own stores are
    // gone.
    void visitStatementList (GLSLStatementList& node) override
    {
        for (auto* statement : node.statements)
            if (! state.isDeadStore (statement, function))
                visitChild (statement);
    }

    void visitSelectionStatement (GLSLSelectionStatement& node) override
    {
        visitChild (node.condition);

        for (auto* branch : { node.thenStatement, node.elseStatement })
            if (! state.isDeadStore (branch, function))
                visitChild (branch);
    }

    void visitWhileStatement (GLSLWhileStatement& node) override
    {
        visitChild (node.condition);

        if (! state.isDeadStore (node.body, function))
            visitChild (node.body);
    }

    void visitDoWhileStatement (GLSLDoWhileStatement& node) override
    {
        if (! state.isDeadStore (node.body, function))
            visitChild (node.body);

        visitChild (node.condition);
    }

    void visitForStatement (GLSLForStatement& node) override
    {
        // The init part is read without the dead-store test, which matches the remover keeping it.
        visitChild (node.init);
        visitChild (node.condition);
        visitChild (node.increment);

        if (! state.isDeadStore (node.body, function))
            visitChild (node.body);
    }

    void visitAssignmentExpression (GLSLAssignmentExpression& node) override
    {
        if (node.token == nullptr || node.token->symbol != glslSymbols::equal)
        {
            // A compound assignment such as += reads its target before writing it, so both sides
            // are visited as ordinary reads.
            DefaultVisitor::visitAssignmentExpression (node);
            return;
        }

        // A plain store reads the indices of its target, not the members it writes.
        for (auto* target = node.left; target != nullptr;)
        {
            if (auto* postfix = target->as<GLSLPostfixExpression>(); postfix != nullptr && (postfix->field != nullptr || postfix->index != nullptr))
            {
                visitChild (postfix->index);
                target = postfix->operand;
            }
            else if (auto* primary = target->as<GLSLPrimaryExpression>(); primary != nullptr && primary->expression != nullptr)
            {
                target = primary->expression;
            }
            else
            {
                if (primary == nullptr)
                    visitChild (target);

                break;
            }
        }

        visitChild (node.right);
    }

    void visitPostfixExpression (GLSLPostfixExpression& node) override
    {
        if (node.field != nullptr)
        {
            const auto type = state.typeOf (node.operand, function);

            // Unknown owner: the member name counts for all structs. Swizzles and members of
            // instance structs fall through both cases, as they are no candidates for removal.
            if (type.empty())
                state.readAnywhere.insert (node.field->value);
            else if (state.isPlain (type))
                state.read.insert ({ type, node.field->value });
        }

        // Going on into the operand records the outer members too: reading a.b.c reads c and also
        // b.
        DefaultVisitor::visitPostfixExpression (node);
    }

    void visitBinaryExpression (GLSLBinaryExpression& node) override
    {
        // Equal structs have all their members equal (GLSL 3.30, 5.7).
        if (node.token != nullptr && (node.token->symbol == glslSymbols::eqOp || node.token->symbol == glslSymbols::neOp))
            for (auto* operand : { node.left, node.right })
            {
                const auto type = state.typeOf (operand, function);

                if (type.empty())
                    state.readsEverything = true;
                else
                    state.markAllRead (type);
            }

        DefaultVisitor::visitBinaryExpression (node);
    }

    void visitPrimaryExpression (GLSLPrimaryExpression& node) override
    {
        if (node.expression == nullptr && node.token != nullptr && node.token->symbol == glslSymbols::identifier)
        {
            const auto name = tokenText (node.token);
            // Passing the state as reads turns the type lookup into recording, which covers member
            // paths written inside a single identifier token.
            state.dottedType (name, function, &state);

            // Just the part before the first dot names a variable: "res.color" gives res. Names
            // met in main are not recorded, so a mention there does not keep an output's stores.
            if (! inMain)
                state.namedGlobals.insert (name.substr (0, name.find ('.')));
        }

        DefaultVisitor::visitPrimaryExpression (node);
    }

    void visitRawCodeStatement (GLSLRawCodeStatement& node) override
    {
        for (const auto& word : rawCodeWords (nodeToString (&node)))
        {
            // A word in raw code may be a member or a variable, so it is entered as both. This
            // keeps too much rather than too little.
            state.readAnywhere.insert (word);
            state.namedGlobals.insert (word);
        }
    }

    DeadStoreAnalysis::State& state;
    const GLSLFunctionDefinition* function = nullptr;
    bool inMain = false;
};

// Copies a function without its dead stores; one in a place that needs a statement becomes "{ }".
class DeadStoreRemover : public Rewriter
{
public:
    DeadStoreRemover (DeadStoreAnalysis::State& s, const GLSLFunctionDefinition* f) : state (s), function (f) {}

    void visitStatementList (GLSLStatementList& node) override
    {
        // Statements in a list can simply be left out. Dead stores that form a branch or loop body
        // reach visitExpressionStatement instead, where an empty block takes their place.
        auto* copy = new GLSLStatementList();

        for (auto* statement : node.statements)
        {
            if (state.isDeadStore (statement, function))
                changed = true;
            else
                copy->statements.push_back (rewriteAs (statement));
        }

        result = copy;
    }

    // A for loop's first statement stays: the collector reads it whole.
    void visitForStatement (GLSLForStatement& node) override
    {
        // Set before the base class rewrites the loop, so that visitExpressionStatement recognises
        // the init statement and copies it even if it would test as dead.
        kept = node.init;
        Rewriter::visitForStatement (node);
    }

    void visitExpressionStatement (GLSLExpressionStatement& node) override
    {
        if (&node == kept || ! state.isDeadStore (&node, function))
        {
            Rewriter::visitExpressionStatement (node);
            return;
        }

        changed = true;
        result = new GLSLCompoundStatement (new GLSLStatementList());
    }

    DeadStoreAnalysis::State& state;
    const GLSLFunctionDefinition* function;
    const GLSLNode* kept = nullptr;
    bool changed = false;
};
} // namespace deadStoreRemovalDetail

DeadStoreAnalysis::DeadStoreAnalysis (const std::vector<StructInstance*>& instances, const std::vector<GLSLFunctionDefinition*>& functions,
                                      const std::vector<StructModel*>& structs, const StructModel* globals, const std::set<std::string>& deadOutputs)
    : state (std::make_unique<State>())
{
    auto& s = *state;
    s.functions = functions;
    s.deadOutputs = deadOutputs;

    if (globals != nullptr)
    {
        auto& members = s.instanceStructs[globals->name];
        // The name globals resolves to this struct, whose members are stored with the instance
        // structs. They can then be typed along a path without becoming candidates for removal.
        s.globals["globals"] = globals->name;

        for (const auto& [type, variable] : globals->variables)
            if (variable != nullptr && variable->name != nullptr)
                members.emplace_back (variable->name->value, declaredTypeName (type));
    }

    // The globals model is left out because isPlain would otherwise make its members removable.
    for (auto* model : structs)
        if (model != nullptr && model != globals)
        {
            auto& members = s.plainStructs[model->name];

            for (const auto& [type, variable] : model->variables)
                if (variable != nullptr && variable->name != nullptr)
                    members.emplace_back (variable->name->value, declaredTypeName (type));
        }

    for (auto* instance : instances)
    {
        if (instance == nullptr)
            continue;

        // Members of instance structs are recorded for type lookup: a path through an instance to
        // a member of struct type still leads to the candidate struct it holds.
        auto& members = s.instanceStructs[instance->getStructName()];

        if (instance->structSpecifier != nullptr && instance->structSpecifier->declarations != nullptr)
            for (auto* member : instance->structSpecifier->declarations->declarations)
                if (auto* list = member != nullptr ? member->as<GLSLDeclarationList>() : nullptr)
                    for (auto* variable : list->variables)
                        if (variable != nullptr && variable->name != nullptr)
                            members.emplace_back (variable->name->value, declaredTypeName (list->type));
    }

    // A struct a global holds may be read by what the stage cannot see (the next stage, say).
    for (auto* instance : instances)
        if (instance != nullptr)
            for (auto* declaration : instance->declarations)
                if (auto* list = declaration != nullptr ? declaration->as<GLSLDeclarationList>() : nullptr)
                {
                    const auto type = declaredTypeName (list->type);
                    // Depends on plainStructs being complete, since markAllRead does nothing for a
                    // struct it cannot find there.
                    s.markAllRead (type);

                    for (auto* variable : list->variables)
                        if (variable != nullptr && variable->name != nullptr)
                            s.globals[variable->name->value] = type;
                }

    for (auto* function : functions)
    {
        if (function == nullptr)
            continue;

        s.functionsByName[definedName (*function)].push_back (function);
        auto& table = s.locals[function];
        // Parameters and body declarations go into one table, so a local that reuses a parameter's
        // name with another type makes that name unknown.
        LocalDeclarationCollector collector (table);

        if (function->prototype != nullptr)
            for (auto* parameter : function->prototype->parameters)
                if (parameter != nullptr && parameter->variable != nullptr && parameter->variable->name != nullptr)
                    collector.declare (parameter->variable->name->value, declaredTypeName (parameter->type));

        collector.visitChild (function->body);
    }

    // Reads only grow as stores come back into use: repeat until none is added.
    for (size_t before = (size_t) -1;;)
    {
        // The sets never shrink, so an equal total means an unchanged state. Take res.color =
        // s.albedo; c = res.color; with both structs as candidates. The first sweep skips the
        // store and records color; the second finds the store live and records albedo; the third
        // adds nothing, and the loop ends. The initial value of before cannot equal a real count,
        // so at least one sweep runs.
        const auto count = s.read.size() + s.readAnywhere.size() + s.namedGlobals.size() + (s.readsEverything ? 1 : 0);

        if (count == before)
            break;

        before = count;
        MemberReadCollector collector (s);

        for (auto* function : functions)
            if (function != nullptr)
            {
                collector.function = function;
                // Tells the collector whether identifiers count as named globals. It is set anew
                // for each function, since one collector serves the whole sweep.
                collector.inMain = definedName (*function) == "main";
                collector.visitChild (function->body);
            }
    }
}

// Defined here, where State is a complete type, as unique_ptr needs that to delete it.
DeadStoreAnalysis::~DeadStoreAnalysis() = default;

// Pairs are recorded for candidate structs. For another struct name the answer is true just when
// the member was read through an unknown type or everything counts as read.
bool DeadStoreAnalysis::isRead (const std::string& structName, const std::string& member) const
{
    return state->isRead (structName, member);
}

bool DeadStoreAnalysis::isGlobalNamed (const std::string& name) const
{
    return state->readsEverything || state->namedGlobals.count (name) != 0;
}

bool DeadStoreAnalysis::removeDeadStores (std::map<GLSLFunctionDefinition*, GLSLFunctionDefinition*>& replaced, std::vector<std::unique_ptr<GLSLFunctionDefinition>>& owned)
{
    bool changed = false;

    for (auto* function : state->functions)
    {
        if (function == nullptr)
            continue;

        auto found = replaced.find (function);
        // The remover gets the original function as key for the local table even when it rewrites
        // an earlier replacement, so removal builds on what previous passes produced.
        DeadStoreRemover remover (*state, function);
        std::unique_ptr<GLSLFunctionDefinition> copy (remover.rewriteAs (found != replaced.end() ? found->second : function));

        if (copy != nullptr && remover.changed)
        {
            // The map takes the raw pointer before ownership moves to owned; after the move copy
            // would be null. The map does not own its functions, so owned has to outlive its use.
            // An unchanged copy is dropped and leaves the map as it was.
            replaced[function] = copy.get();
            owned.push_back (std::move (copy));
            changed = true;
        }
    }

    return changed;
}

std::vector<std::string> findUnreadFragmentInputs (StructInstance& root, const std::vector<StructInstance*>& instances,
                                                   const std::vector<GLSLFunctionDefinition*>& functions, const std::vector<StructModel*>& structs,
                                                   const StructModel* globals)
{
    const auto entryName = root.getStructName() + "_kglslMain";
    auto entry = std::find_if (functions.begin(), functions.end(), [&] (auto* f) { return f != nullptr && definedName (*f) == entryName; });

    // A matching name implies that a prototype exists, because definedName gives "" without one.
    // The second parameter is expected to be the input struct; with fewer parameters there is
    // nothing to report.
    if (entry == functions.end() || (*entry)->prototype->parameters.size() < 2 || (*entry)->prototype->parameters[1] == nullptr)
        return {};

    const auto inputName = declaredTypeName ((*entry)->prototype->parameters[1]->type);
    auto input = std::find_if (structs.begin(), structs.end(), [&] (auto* model) { return model != nullptr && model->name == inputName; });

    // Member reads are recorded for structs in this list, so for any other type each input would
    // wrongly look unread.
    if (input == structs.end())
        return {};

    // No dead outputs are passed, so just stores to unread struct members are disregarded while
    // the reads are collected.
    const DeadStoreAnalysis analysis (instances, functions, structs, globals, {});
    std::vector<std::string> unread;

    for (int i = 0; i < (*input)->getNumVariables(); ++i)
        if (const auto member = (*input)->getVariableName (i); ! analysis.isRead (inputName, member) && ! analysis.isGlobalNamed ("var_" + member))
            unread.push_back (member);

    return unread;
}
} // namespace kglsl
