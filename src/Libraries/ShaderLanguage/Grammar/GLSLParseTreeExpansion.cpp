// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/GLSLParseTreeExpansion.h"

#include "Libraries/ShaderLanguage/Grammar/GLSLParseTables.h"
#include "Libraries/ShaderLanguage/Grammar/GLSLRules.h" // generated from Grammar/GLSLGrammar.txt
#include "Libraries/ShaderLanguage/Grammar/Parser.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <memory>

namespace kglsl
{

namespace
{
namespace sym = glslSymbols;

// Turns each reduction of the shader grammar into syntax tree nodes. The entry function checks the
// rule id and the number of popped symbols, then a short-lived Expansion reads keywords and names
// from the popped entries, takes finished child nodes off the parser's node stack, and pushes the
// node of the rule's left side. Children are reduced before their parent and lie in body order, so
// the rightmost one comes off first. Popped nodes are held in unique_ptrs until a parent takes
// them over, so a failed reduction frees what it popped and reports false. A separate function
// words the error message for a failed rule.
template <typename T>
using Owned = std::unique_ptr<T>;

/** One reduction: typed access to its body tokens and to the node stack. */
class Expansion
{
public:
    // Stores references, not copies: both the parser and the entries must outlive the object,
    // which holds because it is created and used within a single expression.
    Expansion (Parser& p, const std::vector<SymbolEntry*>& entries)
        : parser (p), popped (entries) {}

    bool expand (int production);

private:
    Parser& parser;
    // Entries in the order they left the parse stack, so the last body symbol is at index 0. For
    // `8 - 3` the entries are 3, `-`, 8; position 2 reads index 3 - 2 = 1, the operator, and
    // position 1 reads index 2. A position must lie between 1 and the body length, as nothing
    // checks it here.
    const std::vector<SymbolEntry*>& popped;

    /** The token of body position k (from 1); null for a nonterminal. */
    const Token* token (int k) const { return popped[popped.size() - (size_t) k]->token; }

    /** The token of body position k when it is a name token, else null. */
    const Token* name (int k) const
    {
        // Nonterminals and tokens of another class both give null, so callers can test a single
        // result before building a node from a name.
        const auto* t = token (k);
        return t != nullptr && t->as<StringGenericToken>() != nullptr ? t : nullptr;
    }

    /** The token of body position k when it is of class T, else null. */
    template <typename T>
    const Token* tokenOf (int k) const
    {
        // Used where the grammar position must hold a certain token class, such as a constant in a
        // layout value or an annotation, so that a later cast or read of that class is justified.
        const auto* t = token (k);
        return t != nullptr && t->as<T>() != nullptr ? t : nullptr;
    }

    // Takes ownership of the top node, which the caller must hand to a parent, push back or let
    // die. Callers treat null as a failed reduction. Calls must be made from the last body operand
    // to the first.
    template <typename T>
    Owned<T> pop() { return Owned<T> (parser.popNodeAs<T>()); }

    // Hands the node back to the parser's stack and yields true, so that a case can end with a
    // single return of the push.
    template <typename T>
    bool push (Owned<T> node)
    {
        parser.pushNode (node.release());
        return true;
    }

    // The same for a node just built with new, which nothing owns until this call; no step that
    // can fail may come between the two.
    template <typename T>
    bool push (T* node)
    {
        parser.pushNode (node);
        return true;
    }

    /** A variable named by the name token at body position k. */
    Owned<GLSLVariable> variable (int k, bool isArray, Owned<GLSLExpression> size = {}, Owned<GLSLExpression> initializer = {},
                                  const Token* semantic = nullptr)
    {
        // Without a name the result is null, and size and initializer, passed by value, are freed
        // on return. Callers therefore need no cleanup of their own.
        auto* nameToken = name (k);
        if (nameToken == nullptr)
            return {};
        // The constructor gets raw pointers while the unique_ptrs still own them, and they are
        // released only once the variable exists. If the allocation throws, the operands are still
        // freed. The other cases that build a node from several children follow the same order.
        auto v = std::make_unique<GLSLVariable> (nameToken, isArray, size.get(), initializer.get(), semantic);
        size.release();
        initializer.release();
        return v;
    }

    // Stands in where the grammar allows a declaration without a declarator, so that a declaration
    // list can still be built with a first variable. The token is a local of this function, so the
    // variable must not depend on its address after construction.
    static Owned<GLSLVariable> anonymousVariable()
    {
        const StringGenericToken anonym (sym::identifier, anonymousName);
        return std::make_unique<GLSLVariable> (&anonym, false, nullptr, nullptr, nullptr);
    }

    /** The declaration list of a type and its first variable. */
    bool pushDeclarationList (Owned<GLSLTypeSpecifier> type, Owned<GLSLVariable> first)
    {
        // Accepting null here lets callers pass the result of variable() straight in: a missing
        // name ends as a failed reduction, and whichever of the two arguments is present is freed.
        if (type == nullptr || first == nullptr)
            return false;
        auto list = std::make_unique<GLSLDeclarationList> (type.get(), first.get());
        type.release();
        first.release();
        return push (std::move (list));
    }

    bool interfaceBlock (int production);
    bool declarator (int production);
    bool singleDeclaration (int production);
    bool typeQualifier (bool hasStorage, bool hasInterpolation, bool hasLayout, bool isInvariant);
};

// Picks the action by rule id; rules that leave the same operands on the stack share a case. A
// false return means an operand was missing or of the wrong kind. Nodes popped by then are
// destroyed, not put back, so the stack can't be used to try the same reduction again.
bool Expansion::expand (int production)
{
    switch (production)
    {
        // Translation unit and function definitions.
        case glslRules::translationUnitFirst:
        {
            // The first declaration creates the translation node; the following ones are appended
            // to that same node, which goes back on the stack after each step.
            auto d = pop<GLSLExternalDeclaration>();
            if (d == nullptr)
                return false;
            auto t = std::make_unique<GLSLTranslation>();
            t->addDeclaration (d.release());
            return push (std::move (t));
        }
        case glslRules::translationUnitNext:
        {
            // The new declaration was pushed after the translation, so it is on top. Appending as
            // each one is reduced keeps the declarations in source order.
            auto d = pop<GLSLExternalDeclaration>();
            auto t = pop<GLSLTranslation>();
            if (d == nullptr || t == nullptr)
                return false;
            t->addDeclaration (d.release());
            return push (std::move (t));
        }
        case glslRules::functionDefinition:
        case glslRules::structMethodNoParameters:
        case glslRules::structMethod:
        {
            // A free function and a struct method leave the same two nodes, prototype below body,
            // so both become a GLSLFunctionDefinition. Whether parameters exist makes no
            // difference here, since they are already in the prototype.
            auto b = pop<GLSLCompoundStatement>();
            auto p = pop<GLSLFunctionPrototype>();
            if (b == nullptr || p == nullptr)
                return false;
            auto* definition = new GLSLFunctionDefinition (p.get(), b.get());
            p.release();
            b.release();
            return push (definition);
        }
        case glslRules::structMethodDeclarationNoParameters:
        case glslRules::structMethodDeclaration:
        {
            // A method declared in a struct without a body is still a GLSLFunctionDefinition, with
            // a null body. Code that walks struct members must therefore test the body before
            // using it. A prototype outside a struct takes another path and becomes a
            // GLSLFunctionDeclaration.
            auto p = pop<GLSLFunctionPrototype>();
            if (p == nullptr)
                return false;
            return push (new GLSLFunctionDefinition (p.release(), nullptr));
        }

        // Statements.
        case glslRules::compoundStatementEmpty:
        case glslRules::compoundStatementNoNewScopeEmpty:
            // Empty braces have a null statement list, not an empty one. The second argument is
            // true for the plain compound rule and false for the variant that opens no new scope;
            // the nonempty case below passes it the same way.
            return push (new GLSLCompoundStatement (nullptr, production == glslRules::compoundStatementEmpty));
        case glslRules::compoundStatement:
        case glslRules::compoundStatementNoNewScope:
        {
            auto l = pop<GLSLStatementList>();
            if (l == nullptr)
                return false;
            return push (new GLSLCompoundStatement (l.release(), production == glslRules::compoundStatement));
        }
        case glslRules::declarationStatement:
        case glslRules::declarationStatementEnhanced:
        {
            auto d = pop<GLSLDeclaration>();
            if (d == nullptr)
                return false;
            return push (new GLSLDeclarationStatement (d.release()));
        }
        case glslRules::statementListFirst:
        {
            auto s = pop<GLSLStatement>();
            if (s == nullptr)
                return false;
            return push (new GLSLStatementList (s.release()));
        }
        case glslRules::statementListNext:
        {
            // The statement lies above the list it extends. For three statements the first rule
            // builds the list and this one runs twice, each time pushing the same list back.
            auto s = pop<GLSLStatement>();
            auto l = pop<GLSLStatementList>();
            if (s == nullptr || l == nullptr)
                return false;
            l->addStatement (s.release());
            return push (std::move (l));
        }
        case glslRules::expressionStatementEmpty:
            // A lone semicolon keeps its place in the tree as a statement whose expression is
            // null.
            return push (new GLSLExpressionStatement (nullptr));
        case glslRules::expressionStatement:
        {
            auto e = pop<GLSLExpression>();
            if (e == nullptr)
                return false;
            return push (new GLSLExpressionStatement (e.release()));
        }
        case glslRules::selectionIf:
        {
            // The branch was reduced after the condition, so it comes off first. An absent else is
            // a null third argument.
            auto s = pop<GLSLStatement>();
            auto c = pop<GLSLExpression>();
            if (s == nullptr || c == nullptr)
                return false;
            auto* selection = new GLSLSelectionStatement (c.get(), s.get(), nullptr);
            c.release();
            s.release();
            return push (selection);
        }
        case glslRules::selectionIfElse:
        {
            // Three operands in reverse: else branch, then branch, condition. Swapping the first
            // two pops would pass the type checks, as both are statements, and silently exchange
            // the branches.
            auto s2 = pop<GLSLStatement>();
            auto s1 = pop<GLSLStatement>();
            auto c = pop<GLSLExpression>();
            if (s2 == nullptr || s1 == nullptr || c == nullptr)
                return false;
            auto* selection = new GLSLSelectionStatement (c.get(), s1.get(), s2.get());
            c.release();
            s1.release();
            s2.release();
            return push (selection);
        }
        case glslRules::conditionExpression:
        {
            auto e = pop<GLSLExpression>();
            if (e == nullptr)
                return false;
            // Wraps a plain expression so that while and for loops pop one node type,
            // GLSLCondition, whether the condition is an expression or a declaration.
            return push (new GLSLCondition (e.release()));
        }
        case glslRules::conditionDeclaration:
        {
            // For a condition such as `bool b = f()` the stack holds just the type and the
            // initializer. The name is a token, not a node, and is read from body position 2.
            auto i = pop<GLSLExpression>();
            auto t = pop<GLSLTypeSpecifier>();
            if (i == nullptr || t == nullptr || name (2) == nullptr)
                return false;
            auto* condition = new GLSLCondition (t.get(), name (2), i.get());
            t.release();
            i.release();
            return push (condition);
        }
        case glslRules::switchStatement:
        case glslRules::switchStatementEmpty:
        {
            // The empty form pushes no statement list, so popping one would take the selector
            // expression's place on the stack. The list then stays null and is passed on as such,
            // which is why the check below tests it for the nonempty rule alone.
            auto l = production == glslRules::switchStatement ? pop<GLSLStatementList>() : nullptr;
            auto e = pop<GLSLExpression>();
            if ((production == glslRules::switchStatement && l == nullptr) || e == nullptr)
                return false;
            auto* statement = new GLSLSwitchStatement (e.get(), l.get());
            e.release();
            l.release();
            return push (statement);
        }
        case glslRules::caseLabel:
        {
            auto e = pop<GLSLExpression>();
            if (e == nullptr)
                return false;
            return push (new GLSLCaseLabel (e.release()));
        }
        case glslRules::caseLabelDefault:
            // A null expression is what tells the default label from a case label.
            return push (new GLSLCaseLabel (nullptr));
        case glslRules::iterationWhile:
        {
            auto s = pop<GLSLStatement>();
            auto c = pop<GLSLCondition>();
            if (s == nullptr || c == nullptr)
                return false;
            auto* loop = new GLSLWhileStatement (c.get(), s.get());
            c.release();
            s.release();
            return push (loop);
        }
        case glslRules::iterationDoWhile:
        {
            // The operand order is the reverse of the while loop: the body is written first, so
            // the expression is on top. That operand is a plain expression, not a GLSLCondition.
            auto e = pop<GLSLExpression>();
            auto s = pop<GLSLStatement>();
            if (e == nullptr || s == nullptr)
                return false;
            auto* loop = new GLSLDoWhileStatement (s.get(), e.get());
            s.release();
            e.release();
            return push (loop);
        }
        case glslRules::iterationFor:
        {
            // The loop node already exists: the rule for the part after the initializer made it
            // with condition and increment. For `for (int i = 0; i < 4; ++i) s += i;` the stack
            // holds the initializer statement, that node and the body, and this case fills in the
            // two missing fields.
            auto s = pop<GLSLStatement>();
            auto f = pop<GLSLForStatement>();
            auto i = pop<GLSLSimpleStatement>();
            if (s == nullptr || f == nullptr || i == nullptr)
                return false;
            f->init = i.release();
            f->body = s.release();
            return push (std::move (f));
        }
        case glslRules::forRestEmpty:
            // Condition and increment are each null when left out, as in `for (;;)`. The init and
            // body fields are set later, when the whole loop is reduced.
            return push (new GLSLForStatement (nullptr, nullptr));
        case glslRules::forRestCondition:
        {
            auto c = pop<GLSLCondition>();
            if (c == nullptr)
                return false;
            return push (new GLSLForStatement (c.release(), nullptr));
        }
        case glslRules::forRestIncrement:
        {
            auto e = pop<GLSLExpression>();
            if (e == nullptr)
                return false;
            return push (new GLSLForStatement (nullptr, e.release()));
        }
        case glslRules::forRestConditionIncrement:
        {
            // The increment is written after the condition, so it is popped first.
            auto e = pop<GLSLExpression>();
            auto c = pop<GLSLCondition>();
            if (e == nullptr || c == nullptr)
                return false;
            auto* loop = new GLSLForStatement (c.get(), e.get());
            c.release();
            e.release();
            return push (loop);
        }
        case glslRules::jumpContinue:
        case glslRules::jumpBreak:
        case glslRules::jumpReturn:
        case glslRules::jumpDiscard:
            // These jumps carry no operand and are told apart by their keyword token, bare return
            // included.
            return push (new GLSLJumpStatement (token (1), nullptr));
        case glslRules::jumpReturnValue:
        {
            auto e = pop<GLSLExpression>();
            if (e == nullptr)
                return false;
            // A return with a value is the one jump built without a token; the expression alone
            // identifies it.
            return push (new GLSLJumpStatement (nullptr, e.release()));
        }

        // Expressions.
        case glslRules::primaryIdentifier:
        case glslRules::primaryIntConstant:
        case glslRules::primaryUintConstant:
        case glslRules::primaryFloatConstant:
        case glslRules::primaryFalse:
        case glslRules::primaryTrue:
            // Leaves of the expression tree: the single token carries the name or constant, and
            // nothing is popped.
            return push (new GLSLPrimaryExpression (token (1)));
        case glslRules::primaryParenthesized:
        {
            auto e = pop<GLSLExpression>();
            if (e == nullptr)
                return false;
            // Parentheses are kept as a node of their own, marked by a parenthesis token made here
            // and holding the inner expression. This also keeps a parenthesized comma list
            // separate from a list around it.
            const Token parenthesis (sym::leftParen);
            return push (new GLSLPrimaryExpression (&parenthesis, e.release()));
        }
        case glslRules::postfixIndex:
        {
            // The index is on top and the indexed expression below it. Both are expressions, so a
            // swapped order would not be caught by the null check and would turn `a[i]` into
            // `i[a]`.
            auto x = pop<GLSLExpression>();
            auto a = pop<GLSLExpression>();
            if (x == nullptr || a == nullptr)
                return false;
            auto* indexing = new GLSLPostfixExpression (a.get(), x.get());
            a.release();
            x.release();
            return push (indexing);
        }
        case glslRules::postfixFieldSelection:
        {
            auto a = pop<GLSLExpression>();
            if (a == nullptr || name (3) == nullptr)
                return false;
            // The field is a name token at position 3, after the object and the dot, so this
            // constructor takes an expression and a token where indexing takes two expressions.
            return push (new GLSLPostfixExpression (a.release(), name (3)));
        }
        case glslRules::postfixIncrement:
        case glslRules::postfixDecrement:
        {
            auto a = pop<GLSLExpression>();
            if (a == nullptr)
                return false;
            // The operator follows its operand, so it is at position 2; the prefix forms read
            // theirs from position 1.
            return push (new GLSLPostfixExpression (token (2), a.release()));
        }
        case glslRules::methodCall:
        {
            // For `o.f(x)` the finished call lies above the object. The object is attached to the
            // call, which stays the result, so a call whose object is set is a method call.
            auto c = pop<GLSLFunctionCall>();
            auto o = pop<GLSLExpression>();
            if (c == nullptr || o == nullptr)
                return false;
            c->object = o.release();
            return push (std::move (c));
        }
        case glslRules::functionCallFirstArgument:
        case glslRules::functionCallNextArgument:
        {
            // Arguments arrive one at a time, each above the call it belongs to. For `f(a, b)` the
            // header rule pushes the call, the first-argument rule adds a, and this case runs
            // again to add b, which keeps them in written order.
            auto a = pop<GLSLExpression>();
            auto c = pop<GLSLFunctionCall>();
            if (a == nullptr || c == nullptr)
                return false;
            c->addArgument (a.release());
            return push (std::move (c));
        }
        case glslRules::functionCallHeaderType:
        {
            // A call that starts with a type, such as `vec3(...)`, keeps the type specifier node
            // as its callee; a call by name below is built from the name token and pops nothing.
            auto t = pop<GLSLTypeSpecifier>();
            if (t == nullptr)
                return false;
            return push (new GLSLFunctionCall (t.release()));
        }
        case glslRules::functionCallHeaderIdentifier:
        case glslRules::functionCallHeaderFieldSelection:
            if (name (1) == nullptr)
                return false;
            return push (new GLSLFunctionCall (name (1)));
        case glslRules::unaryIncrement:
        case glslRules::unaryDecrement:
        case glslRules::unaryPlus:
        case glslRules::unaryMinus:
        case glslRules::unaryNot:
        case glslRules::unaryComplement:
        {
            auto a = pop<GLSLExpression>();
            if (a == nullptr)
                return false;
            // The operator token tells the six prefix forms apart, so they need just one node
            // class.
            return push (new GLSLUnaryExpression (token (1), a.release()));
        }
        case glslRules::multiply:
        case glslRules::divide:
        case glslRules::modulo:
        case glslRules::add:
        case glslRules::subtract:
        case glslRules::shiftLeft:
        case glslRules::shiftRight:
        case glslRules::lessThan:
        case glslRules::greaterThan:
        case glslRules::lessEqual:
        case glslRules::greaterEqual:
        case glslRules::equal:
        case glslRules::notEqual:
        case glslRules::bitwiseAnd:
        case glslRules::bitwiseXor:
        case glslRules::bitwiseOr:
        case glslRules::logicalAnd:
        case glslRules::logicalXor:
        case glslRules::logicalOr:
        {
            // The right operand is popped first. For `8 - 3` the stack holds 8 with 3 above it, so
            // r is 3 and l is 8; the reverse would build `3 - 8`. The operator at position 2
            // distinguishes the rules, and precedence is already settled by the order of
            // reductions.
            auto r = pop<GLSLExpression>();
            auto l = pop<GLSLExpression>();
            if (r == nullptr || l == nullptr)
                return false;
            auto* binary = new GLSLBinaryExpression (token (2), l.get(), r.get());
            l.release();
            r.release();
            return push (binary);
        }
        case glslRules::conditional:
        {
            // For `c ? t : f` the operands come off as f, t, c. All three are expressions, so a
            // wrong order would change the meaning without failing the check.
            auto f = pop<GLSLExpression>();
            auto t = pop<GLSLExpression>();
            auto c = pop<GLSLExpression>();
            if (f == nullptr || t == nullptr || c == nullptr)
                return false;
            auto* conditional = new GLSLConditionalExpression (c.get(), t.get(), f.get());
            c.release();
            t.release();
            f.release();
            return push (conditional);
        }
        case glslRules::assign:
        case glslRules::multiplyAssign:
        case glslRules::divideAssign:
        case glslRules::moduloAssign:
        case glslRules::addAssign:
        case glslRules::subtractAssign:
        case glslRules::shiftLeftAssign:
        case glslRules::shiftRightAssign:
        case glslRules::andAssign:
        case glslRules::xorAssign:
        case glslRules::orAssign:
        {
            // The assigned value lies above the target. Plain and compound assignments share the
            // node class and differ in the operator token.
            auto v = pop<GLSLExpression>();
            auto l = pop<GLSLExpression>();
            if (v == nullptr || l == nullptr)
                return false;
            auto* assignment = new GLSLAssignmentExpression (token (2), l.get(), v.get());
            l.release();
            v.release();
            return push (assignment);
        }
        case glslRules::expressionSequence:
        {
            auto r = pop<GLSLExpression>();
            auto l = pop<GLSLExpression>();
            if (r == nullptr || l == nullptr)
                return false;
            // Comma sequences are kept flat. `a, b, c` first gives a list of a and b; when c
            // arrives, l is that list and c is appended, giving three entries, not a list inside a
            // list. The pointer only borrows from l, which keeps ownership until the push.
            if (auto* list = l->as<GLSLExpressionList>())
            {
                list->addExpression (r.release());
                return push (std::move (l));
            }
            const Token comma (sym::comma);
            // The first comma creates the list and adds the left operand before the right, in
            // evaluation order.
            auto list = std::make_unique<GLSLExpressionList> (&comma);
            list->addExpression (l.release());
            list->addExpression (r.release());
            return push (std::move (list));
        }

        // Declarations.
        case glslRules::enhancedLeading:
        case glslRules::enhancedTrailing:
        case glslRules::enhancedLeadingTrailing:
        {
            auto d = pop<GLSLDeclaration>();
            // Annotations are tokens, so they are read by position and not popped. The leading one
            // is at 1. The trailing one is at 2 after the declaration alone, but at 3 when a
            // leading annotation shifts the body by one.
            const auto* leading = production == glslRules::enhancedTrailing ? nullptr : tokenOf<AnnotationToken> (1);
            const auto* trailing = production == glslRules::enhancedLeading ? nullptr : tokenOf<AnnotationToken> (production == glslRules::enhancedTrailing ? 2 : 3);
            if (d == nullptr || (production != glslRules::enhancedTrailing && leading == nullptr) || (production != glslRules::enhancedLeading && trailing == nullptr))
                return false;
            // The declaration gets its own clone, as the token belongs to a popped entry. The cast
            // down to AnnotationToken is justified because tokenOf has already checked the class.
            if (leading != nullptr)
                d->leadingAnnotation = static_cast<AnnotationToken*> (leading->clone());
            if (trailing != nullptr)
                d->trailingAnnotation = static_cast<AnnotationToken*> (trailing->clone());
            return push (std::move (d));
        }
        case glslRules::declarationPrototype:
        {
            auto p = pop<GLSLFunctionPrototype>();
            if (p == nullptr)
                return false;
            return push (new GLSLFunctionDeclaration (p.release()));
        }
        case glslRules::declarationPrecision:
        {
            // A default precision statement such as `precision highp float;` is stored as a
            // declaration list: the precision goes on the type, and an anonymous variable fills
            // the declarator's place.
            auto t = pop<GLSLTypeSpecifier>();
            auto q = pop<GLSLPrecisionQualifier>();
            if (t == nullptr || q == nullptr)
                return false;
            t->precision = q.release();
            return pushDeclarationList (std::move (t), anonymousVariable());
        }
        case glslRules::declarationInterfaceBlock:
        case glslRules::declarationInterfaceBlockInstance:
        case glslRules::declarationInterfaceBlockUnsizedArray:
        case glslRules::declarationInterfaceBlockArray:
            return interfaceBlock (production);
        case glslRules::declarationQualifier:
        {
            auto q = pop<GLSLTypeQualifier>();
            if (q == nullptr)
                return false;
            // A qualifier standing alone has no type to attach to, so a type specifier with the
            // symbol sym::start as its token carries it, again with an anonymous variable. Code
            // that reads declaration lists must expect this type.
            const Token noType (sym::start);
            auto t = std::make_unique<GLSLTypeSpecifier> (&noType, nullptr, false, nullptr);
            t->qualifier = q.release();
            return pushDeclarationList (std::move (t), anonymousVariable());
        }
        case glslRules::functionPrototypeNoParameters:
        case glslRules::functionPrototype:
        {
            // Leaves the stack as it was: the prototype is complete by now, and the pop just
            // confirms that the top node is one.
            auto p = pop<GLSLFunctionPrototype>();
            if (p == nullptr)
                return false;
            return push (std::move (p));
        }
        case glslRules::functionParametersFirst:
        case glslRules::functionParametersNext:
        case glslRules::structFunctionParametersFirst:
        case glslRules::structFunctionParametersNext:
        {
            // Each parameter is appended to the prototype below it, in written order, for free
            // functions and struct methods alike.
            auto a = pop<GLSLParameter>();
            auto p = pop<GLSLFunctionPrototype>();
            if (a == nullptr || p == nullptr)
                return false;
            p->addParameter (a.release());
            return push (std::move (p));
        }
        case glslRules::functionHeader:
        case glslRules::structFunctionHeader:
        {
            // Starts a prototype from the return type node and the name at position 2; parameters
            // are added by later reductions.
            auto r = pop<GLSLTypeSpecifier>();
            if (r == nullptr || name (2) == nullptr)
                return false;
            return push (new GLSLFunctionPrototype (name (2), r.release()));
        }
        case glslRules::parameterDeclarator:
        case glslRules::parameterDeclaratorArray:
        case glslRules::parameterDeclaratorUnsizedArray:
        {
            // The size expression exists only in the sized form and lies above the type. In the
            // unsized form n is null, yet the variable is still marked as an array, so array-ness
            // must be read from the flag and not from the size.
            auto n = production == glslRules::parameterDeclaratorArray ? pop<GLSLExpression>() : nullptr;
            auto t = pop<GLSLTypeSpecifier>();
            if ((production == glslRules::parameterDeclaratorArray && n == nullptr) || t == nullptr)
                return false;
            auto v = variable (2, production != glslRules::parameterDeclarator, std::move (n));
            if (v == nullptr)
                return false;
            // The qualifier starts as null and the const flag as false; the next case sets them on
            // this same node when the source has them.
            auto* parameter = new GLSLParameter (t.get(), nullptr, false, v.get());
            t.release();
            v.release();
            return push (parameter);
        }
        case glslRules::parameterConst:
        case glslRules::parameterConstQualified:
        case glslRules::parameterQualified:
        {
            auto a = pop<GLSLParameter>();
            // `const` alone leaves no qualifier node, so there is nothing to pop for it. For the
            // other two rules the qualifier lies below the parameter, because it is written first.
            auto q = production == glslRules::parameterConst ? nullptr : pop<GLSLParameterQualifier>();
            if (a == nullptr || (production != glslRules::parameterConst && q == nullptr))
                return false;
            if (q != nullptr)
                a->qualifier = q.release();
            if (production != glslRules::parameterQualified)
                a->isConst = true;
            return push (std::move (a));
        }
        case glslRules::parameterTypeConst:
        case glslRules::parameterTypeConstQualified:
        case glslRules::parameterType:
        case glslRules::parameterTypeQualified:
        {
            // Parameters without a name come here with their type directly on the stack, so
            // qualifier and type are joined in a single step and the variable stays null.
            // Consumers must not assume that a parameter has a variable.
            const bool hasQualifier = production == glslRules::parameterTypeConstQualified || production == glslRules::parameterTypeQualified;
            auto t = pop<GLSLTypeSpecifier>();
            auto q = hasQualifier ? pop<GLSLParameterQualifier>() : nullptr;
            if (t == nullptr || (hasQualifier && q == nullptr))
                return false;
            auto* parameter = new GLSLParameter (t.get(), q.get(), production <= 152, nullptr);
            t.release();
            q.release();
            return push (parameter);
        }
        case glslRules::parameterIn:
        case glslRules::parameterOut:
        case glslRules::parameterInout:
            return push (new GLSLParameterQualifier (token (1)));
        case glslRules::declaratorListNext:
        case glslRules::declaratorListNextUnsizedArray:
        case glslRules::declaratorListNextArray:
        case glslRules::declaratorListNextUnsizedArrayInitialized:
        case glslRules::declaratorListNextArrayInitialized:
        case glslRules::declaratorListNextInitialized:
            return declarator (production);
        case glslRules::singleDeclarationType:
        case glslRules::singleDeclaration:
        case glslRules::singleDeclarationUnsizedArray:
        case glslRules::singleDeclarationArray:
        case glslRules::singleDeclarationUnsizedArrayInitialized:
        case glslRules::singleDeclarationArrayInitialized:
        case glslRules::singleDeclarationInitialized:
            return singleDeclaration (production);
        case glslRules::fullySpecifiedTypeQualified:
        {
            // The type is written last and so is on top. The qualifier is stored in the type
            // specifier, which goes on as the node of the qualified type.
            auto t = pop<GLSLTypeSpecifier>();
            auto q = pop<GLSLTypeQualifier>();
            if (t == nullptr || q == nullptr)
                return false;
            t->qualifier = q.release();
            return push (std::move (t));
        }

        // Qualifiers.
        case glslRules::interpolationSmooth:
        case glslRules::interpolationFlat:
        case glslRules::interpolationNoPerspective:
            return push (new GLSLInterpolationQualifier (token (1)));
        case glslRules::layoutIdFirst:
            if (name (1) == nullptr)
                return false;
            return push (new GLSLLayoutQualifier (name (1)));
        case glslRules::layoutIdFirstValue:
            // For `location = 2` the name is at position 1 and the value at 3, which must be a
            // constant token. A layout id without a value takes the case above.
            if (name (1) == nullptr || tokenOf<ConstantToken> (3) == nullptr)
                return false;
            return push (new GLSLLayoutQualifier (name (1), token (3)));
        case glslRules::layoutIdNext:
        case glslRules::layoutIdNextValue:
        {
            auto q = pop<GLSLLayoutQualifier>();
            const bool hasValue = production == glslRules::layoutIdNextValue;
            // Here the existing list is position 1 and the comma 2, so the name is at 3 and the
            // value at 5. Without a value null is passed on, and position 5 must not be read, as
            // the body has only three symbols.
            if (q == nullptr || name (3) == nullptr || (hasValue && tokenOf<ConstantToken> (5) == nullptr))
                return false;
            q->addId (name (3), hasValue ? token (5) : nullptr);
            return push (std::move (q));
        }
        case glslRules::qualifierStorage:
            // The four flags state which parts the rule's body contains: storage, interpolation,
            // layout and invariant. They must match the grammar rule, since the first three decide
            // how many nodes typeQualifier pops.
            return typeQualifier (true, false, false, false);
        case glslRules::qualifierLayout:
            return typeQualifier (false, false, true, false);
        case glslRules::qualifierLayoutStorage:
            return typeQualifier (true, false, true, false);
        case glslRules::qualifierInterpolationStorage:
            return typeQualifier (true, true, false, false);
        case glslRules::qualifierInterpolation:
            return typeQualifier (false, true, false, false);
        case glslRules::qualifierInvariantStorage:
            return typeQualifier (true, false, false, true);
        case glslRules::qualifierInvariantInterpolationStorage:
            return typeQualifier (true, true, false, true);
        case glslRules::qualifierInvariant:
            return typeQualifier (false, false, false, true);
        case glslRules::storageConst:
        case glslRules::storageAttribute:
        case glslRules::storageVarying:
        case glslRules::storageCentroidVarying:
        case glslRules::storageIn:
        case glslRules::storageOut:
        case glslRules::storageCentroidIn:
        case glslRules::storageCentroidOut:
        case glslRules::storageUniform:
        {
            // The storage keyword is the last token of the body. For `uniform` the length is 1 and
            // position 1 is read; for `centroid in` it is 2, so position 2 gives `in` and position
            // 1 supplies the centroid flag.
            const auto length = popped.size();
            const bool centroid = length == 2 && token (1) != nullptr && token (1)->symbol == sym::centroidKeyword;
            return push (new GLSLStorageQualifier (token ((int) length), centroid));
        }
        case glslRules::typeSpecifierPrecision:
        {
            // The precision is written before the type and so lies below it. It is stored in the
            // type specifier, which remains the result.
            auto t = pop<GLSLTypeSpecifier>();
            auto p = pop<GLSLPrecisionQualifier>();
            if (t == nullptr || p == nullptr)
                return false;
            t->precision = p.release();
            return push (std::move (t));
        }
        case glslRules::precisionHigh:
        case glslRules::precisionMedium:
        case glslRules::precisionLow:
            return push (new GLSLPrecisionQualifier (token (1)));

        // Types and struct bodies.
        case glslRules::typeNoPrecisionUnsizedArray:
        case glslRules::typeNoPrecisionArray:
        {
            // Here the brackets belong to the type, as in `float[4]`, so the array flag and size
            // go on the specifier; brackets after a name go on the variable. An unsized array has
            // the flag set and a null size.
            auto n = production == glslRules::typeNoPrecisionArray ? pop<GLSLExpression>() : nullptr;
            auto t = pop<GLSLTypeSpecifier>();
            if ((production == glslRules::typeNoPrecisionArray && n == nullptr) || t == nullptr)
                return false;
            t->isArray = true;
            t->arraySize = n.release();
            return push (std::move (t));
        }
        case glslRules::typeVoid:
        case glslRules::typeNative:
        case glslRules::typeName:
            return push (new GLSLTypeSpecifier (token (1), nullptr, false, nullptr));
        case glslRules::structNamed:
        case glslRules::structAnonymous:
        case glslRules::structDerived:
        case glslRules::interfaceDerived:
        case glslRules::interfaceNamed:
        {
            auto m = pop<GLSLStructDeclarationList>();
            // An unnamed struct has no name token at position 2, so a local placeholder token is
            // passed for it. The placeholder lives until the end of this case, past the
            // constructor call.
            const StringGenericToken anonym (sym::identifier, anonymousName);
            const Token* structName = production == glslRules::structAnonymous ? &anonym : name (2);
            // In the derived forms the base name is at position 4, after the keyword, the name and
            // a separator. It stays null for the other forms, and the check below requires it just
            // for the derived ones.
            const Token* baseName = production == glslRules::structDerived || production == glslRules::interfaceDerived ? name (4) : nullptr;
            if (m == nullptr || structName == nullptr || ((production == glslRules::structDerived || production == glslRules::interfaceDerived) && baseName == nullptr))
                return false;
            // The keyword at position 1 is passed along, which lets one node class serve both
            // structs and interfaces.
            return push (new GLSLStructSpecifier (token (1), structName, m.release(), baseName));
        }
        case glslRules::structMembersFirst:
        {
            // Members are popped as external declarations, the same kind as at the top level, so
            // methods and data members share one list in written order.
            auto d = pop<GLSLExternalDeclaration>();
            if (d == nullptr)
                return false;
            return push (new GLSLStructDeclarationList (d.release()));
        }
        case glslRules::structMembersNext:
        {
            auto d = pop<GLSLExternalDeclaration>();
            auto m = pop<GLSLStructDeclarationList>();
            if (d == nullptr || m == nullptr)
                return false;
            m->addDeclaration (d.release());
            return push (std::move (m));
        }
        case glslRules::structMember:
        case glslRules::structMemberQualified:
        {
            // The type is joined to its declarators here. For `float a, b;` the list of a and b
            // was built first without a type and lies above the type node; with a qualifier, that
            // node is the lowest of the three.
            auto l = pop<GLSLDeclarationList>();
            auto t = pop<GLSLTypeSpecifier>();
            auto q = production == glslRules::structMemberQualified ? pop<GLSLTypeQualifier>() : nullptr;
            if (l == nullptr || t == nullptr || (production == glslRules::structMemberQualified && q == nullptr))
                return false;
            if (q != nullptr)
                t->qualifier = q.release();
            // The list owns its type, so an earlier one is freed before being replaced. Lists from
            // the struct declarator rules start with a null type, for which delete does nothing.
            delete l->type;
            l->type = t.release();
            return push (std::move (l));
        }
        case glslRules::structDeclaratorsFirst:
        {
            auto v = pop<GLSLVariable>();
            if (v == nullptr)
                return false;
            // The type is null for now, because the declarators are reduced before the rule that
            // joins them to their type. Until then the list must not be used as a complete
            // declaration.
            auto* list = new GLSLDeclarationList (nullptr, v.get());
            v.release();
            return push (list);
        }
        case glslRules::structDeclaratorsNext:
        {
            auto v = pop<GLSLVariable>();
            auto l = pop<GLSLDeclarationList>();
            if (v == nullptr || l == nullptr)
                return false;
            l->addVariable (v.release());
            return push (std::move (l));
        }
        case glslRules::structDeclarator:
        case glslRules::structDeclaratorUnsizedArray:
        {
            // Nothing is popped: the name is a token, and the unsized form differs only in the
            // array flag.
            auto v = variable (1, production == glslRules::structDeclaratorUnsizedArray);
            return v != nullptr && push (std::move (v));
        }
        case glslRules::structDeclaratorArray:
        {
            auto n = pop<GLSLExpression>();
            if (n == nullptr)
                return false;
            auto v = variable (1, true, std::move (n));
            return v != nullptr && push (std::move (v));
        }
        case glslRules::structDeclaratorSemantic:
        {
            if (name (3) == nullptr)
                return false;
            // In this form the name at position 1 is followed by a separator and the semantic, a
            // name token at position 3 that is stored with the variable.
            auto v = variable (1, false, {}, {}, name (3));
            return v != nullptr && push (std::move (v));
        }

        // Rules without a case of their own end here with the stack untouched. A new grammar rule
        // that combines several children needs its own case, or those children stay on the stack
        // and later pops meet the wrong nodes.
        default:
            // The rest pass their single child on as the node of the left side.
            return true;
    }
}

// Builds an interface block from its qualifier, name and member list. In a body like `uniform Name
// { members } inst[N];` the block name is at position 2 and the instance name at 6, while the
// operands come off as size, members, qualifier.
bool Expansion::interfaceBlock (int production)
{
    auto n = production == glslRules::declarationInterfaceBlockArray ? pop<GLSLExpression>() : nullptr;
    auto m = pop<GLSLStructDeclarationList>();
    auto q = pop<GLSLTypeQualifier>();
    if ((production == glslRules::declarationInterfaceBlockArray && n == nullptr) || m == nullptr || q == nullptr || name (2) == nullptr)
        return false;

    // Stays null for a block without an instance name, and the block then records that null.
    Owned<GLSLVariable> instance;
    if (production != glslRules::declarationInterfaceBlock)
    {
        // Both array forms set the flag; just the sized one has an expression in n. A missing
        // instance name fails the reduction, and the members and qualifier popped above are freed.
        instance = variable (6, production != glslRules::declarationInterfaceBlockInstance, std::move (n));
        if (instance == nullptr)
            return false;
    }

    auto block = std::make_unique<GLSLFieldDeclaration> (q.get(), name (2), m.get());
    q.release();
    m.release();
    block->instance = instance.release();
    return push (std::move (block));
}

// Adds a further variable to an existing declaration list. The list is position 1 and the comma 2,
// so the name is at 3. For `, x [ N ] = I`, rule 164, both flags are true and the pops are I, N,
// then the list. The initializer test compares rule numbers, so it holds only while the
// initialized forms are numbered from 163 up.
bool Expansion::declarator (int production)
{
    // 160: , x   161: , x [ ]   162: , x [ N ]   163: , x [ ] = I   164: , x [ N ] = I   165: , x = I
    const bool hasInitializer = production >= 163;
    const bool hasSize = production == glslRules::declaratorListNextArray || production == glslRules::declaratorListNextArrayInitialized;
    auto i = hasInitializer ? pop<GLSLExpression>() : nullptr;
    auto n = hasSize ? pop<GLSLExpression>() : nullptr;
    auto l = pop<GLSLDeclarationList>();
    if ((hasInitializer && i == nullptr) || (hasSize && n == nullptr) || l == nullptr)
        return false;

    // The array flag is set for all forms but the two without brackets, with or without a size.
    // Ownership of size and initializer moves into the call, which frees them if the name is
    // missing.
    auto v = variable (3, production != glslRules::declaratorListNext && production != glslRules::declaratorListNextInitialized, std::move (n), std::move (i));
    if (v == nullptr)
        return false;
    l->addVariable (v.release());
    return push (std::move (l));
}

bool Expansion::singleDeclaration (int production)
{
    // 166: T   167: T x   168: T x [ ]   169: T x [ N ]   170: T x [ ] = I   171: T x [ N ] = I   172: T x = I
    const bool hasInitializer = production >= 170;
    const bool hasSize = production == glslRules::singleDeclarationArray || production == glslRules::singleDeclarationArrayInitialized;
    auto i = hasInitializer ? pop<GLSLExpression>() : nullptr;
    auto n = hasSize ? pop<GLSLExpression>() : nullptr;
    auto t = pop<GLSLTypeSpecifier>();
    if ((hasInitializer && i == nullptr) || (hasSize && n == nullptr) || t == nullptr)
        return false;

    // A type on its own, such as a struct definition ended by a semicolon, still needs a first
    // variable for its list and gets the anonymous one. This return must come before the read of
    // position 2, which a body of one symbol does not have.
    if (production == glslRules::singleDeclarationType)
        return pushDeclarationList (std::move (t), anonymousVariable());
    return pushDeclarationList (std::move (t), variable (2, production != glslRules::singleDeclaration && production != glslRules::singleDeclarationInitialized, std::move (n), std::move (i)));
}

// Builds the qualifier node from the parts its flags announce. A flag for a part that the rule
// lacks would make the pop meet an unrelated node, so a missing announced part fails the
// reduction; parts not announced stay null.
bool Expansion::typeQualifier (bool hasStorage, bool hasInterpolation, bool hasLayout, bool isInvariant)
{
    // Operands lie on the stack in body order: the storage qualifier, written last, on top.
    auto s = hasStorage ? pop<GLSLStorageQualifier>() : nullptr;
    auto i = hasInterpolation ? pop<GLSLInterpolationQualifier>() : nullptr;
    auto l = hasLayout ? pop<GLSLLayoutQualifier>() : nullptr;
    if ((hasStorage && s == nullptr) || (hasInterpolation && i == nullptr) || (hasLayout && l == nullptr))
        return false;

    // Invariant has no node on the stack and is passed as a plain flag.
    auto* qualifier = new GLSLTypeQualifier (s.get(), i.get(), l.get(), isInvariant);
    s.release();
    i.release();
    l.release();
    return push (qualifier);
}

} // namespace

// Entry point for a reduction, to be called after the rule's symbols have left the parse stack,
// with the entries in the order they were popped. False means that the rule's nodes could not be
// built; expansionErrorMessage gives the text for it.
bool expandGLSLParseTree (Parser& parser, int productionId, const std::vector<SymbolEntry*>& poppedEntries)
{
    // A rule id below the first translation unit rule, an id unknown to the tables, or a count of
    // entries that differs from the rule's length counts as nothing to do: the stack is left alone
    // and the result is true. The length check also keeps the positions read by the cases within
    // the popped entries.
    if (productionId < glslRules::translationUnitFirst || ! glslParseTables.hasRule (productionId) || (int) poppedEntries.size() != glslParseTables.getRuleLength (productionId))
        return true;

    return Expansion (parser, poppedEntries).expand (productionId);
}

// Gives the message for a failed reduction. Rules grouped here share one text, so a failed
// compound statement yields "GLSLParser::expandParseTree(): error in case 18, 24!" for either
// variant, while an id of 40 outside the groups would yield "error in case 40!".
std::string expansionErrorMessage (int productionId)
{
    std::string cases;
    switch (productionId)
    {
        case glslRules::compoundStatement:
        case glslRules::compoundStatementNoNewScope:
            // These numbers are fixed text and are not computed from the rule constants, so they
            // don't change when the grammar is renumbered.
            cases = "18, 24";
            break;
        case glslRules::declarationStatement:
        case glslRules::declarationStatementEnhanced:
            cases = "19, 20";
            break;
        default:
            cases = std::to_string (productionId);
            break;
    }
    return "GLSLParser::expandParseTree(): error in case " + cases + "!";
}

} // namespace kglsl
