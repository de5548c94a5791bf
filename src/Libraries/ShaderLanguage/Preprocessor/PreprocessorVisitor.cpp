// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorVisitor.h"

#include "Libraries/ShaderLanguage/Lexer/Lexer.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Preprocessor/MacroSubstitution.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorLexer.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorParser.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorTree.h"

#include <algorithm>
#include <filesystem>
#include <istream>
#include <limits>
#include <memory>
#include <stdexcept>

namespace kglsl
{
namespace
{
// Builds an object-like macro (the `false` argument) whose body is a single decimal integer token.
// The raw token goes straight to the list through `appendOwned`, so nothing here deletes it.
std::unique_ptr<PreprocessorSymbol> predefinedMacro (const char* name, const char* value)
{
    auto replacement = std::make_unique<TokenList>();
    replacement->appendOwned (new ConstantToken (ppsym::intConstant, value, ConstantToken::integerNumber, ConstantToken::decimal));
    return std::make_unique<PreprocessorSymbol> (name, false, std::move (replacement));
}

/** Whether `path` lies inside `folder`; both are canonical. */
bool isInside (const std::filesystem::path& path, const std::filesystem::path& folder)
{
    auto p = path.begin();

    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
    {
        // Iterating `/a/b/` yields an empty last component after `b`. Without this test it would
        // be compared with a real component of `path`, and every file in the folder would be
        // rejected.
        if (f->empty() && std::next (f) == folder.end())
            break; // a trailing separator

        if (p == path.end() || *p != *f)
            return false;
    }

    return true;
}

// A lexer used only to split directive text into tokens.
const PreprocessorLexer& directiveLineReader()
{
    // Declared before `reader`, which is built on its address: function statics are destroyed in
    // reverse order, so the stream outlives the lexer.
    static std::istringstream noInput;
    static const PreprocessorLexer reader (&noInput, sharedPreprocessorTerminals().getKeywordTokens());
    return reader;
}

// Reduces a 64-bit result to its low 32 bits, which gives two's complement wrap-around. For
// example, 2147483647 + 1 arrives as 2147483648 and comes back as -2147483648. The detour through
// unsigned types drops the high bits without signed overflow.
std::int32_t wrap (std::int64_t value) noexcept
{
    return (std::int32_t) (std::uint32_t) (std::uint64_t) value;
}
} // namespace

//==============================================================================
PreprocessorVisitor::PreprocessorVisitor (PreprocessorSymbolTable* table) : symbols (table)
{
    // A null table is accepted. Text is then copied through unchanged, `#define` and `#undef` do
    // nothing and return false, and `defined` yields 0.
    if (symbols != nullptr)
    {
        symbols->add (predefinedMacro ("__FILE__", "0"));
        symbols->add (predefinedMacro ("__LINE__", "0"));
        // The three values are fixed when the visitor is built. A `#version` or `#line` directive
        // does not update them, so `__VERSION__` is 150 and `__LINE__` is 0 unless the source
        // redefines them.
        symbols->add (predefinedMacro ("__VERSION__", "150"));
    }
}

PreprocessorVisitor::~PreprocessorVisitor() = default;

// Parses the optional header and then the main input, joins them into one tree and visits it in a
// single run. The returned reference is the visitor's own stream, which the next run overwrites,
// so copy the text before translating again. The symbol table is not cleared here, so macros from
// an earlier call stay known.
std::ostringstream& PreprocessorVisitor::translate (std::istream& input, const std::string& path)
{
    // No table can have these sizes, so the first text node is certain to rebuild the macro view
    // instead of using one left from an earlier call.
    viewSignature = { SIZE_MAX, SIZE_MAX };
    std::unique_ptr<ParseTreeNode> header;

    if (! additionalShaderHeader.empty())
    {
        std::istringstream headerStream (additionalShaderHeader);

        // A header that cannot be parsed is logged and leaves `header` null; translation then goes
        // on with the main input alone.
        try
        {
            PreprocessorParser headerParser (headerStream);
            header.reset (headerParser.parse());
            log << "parsing of additional shader header:\n\n"
                << headerParser.getLog() << "\n";
        }
        catch (const std::exception&)
        {
            log << "  Exception: PreprocessorVisitor::translate(): failed to created parser for shader header!\n";
        }
    }

    // Must be set before the tree is visited, because include directives are resolved against it
    // during the run.
    basePath = path;
    std::unique_ptr<ParseTreeNode> main;

    try
    {
        PreprocessorParser parser (input);
        main.reset (parser.parse());

        if (header == nullptr || main == nullptr)
            log << parser.getLog() << "\n";
    }
    catch (const std::exception&)
    {
        log << "  Exception: PreprocessorVisitor::translate(): failed to created preprocessor parser!\n";
        return output;
    }

    if (header != nullptr && main != nullptr)
    {
        // The main tree becomes a child of the header tree, so both share one run, one output and
        // one symbol table. `release` hands the node over; keeping it in `main` as well would
        // delete it twice.
        header->addChild (main.release());
        run (header.get());
    }
    else
    {
        run (main != nullptr ? main.get() : header.get());
    }

    return output;
}

// Emptying the text and resetting the stream state are separate steps: `str` replaces the buffer
// but leaves error flags set, and `clear` resets only the flags.
void PreprocessorVisitor::run (ParseTreeNode* root)
{
    output.str ({});
    output.clear();
    visitTree (root);
}

//==============================================================================
bool PreprocessorVisitor::visitNode (ParseTreeNode& node)
{
    try
    {
        switch (node.getNodeType())
        {
            case expressionNode:
            case arithmeticExpressionNode:
            case binaryExpressionNode:
            case logicalBinaryExpressionNode:
            case parenthesisExpressionNode:
            case unaryExpressionNode:
            case logicalExpressionNode:
                // The value is dropped; evaluating a free-standing expression matters only for the
                // messages it may log.
                evaluate (static_cast<Expression*> (&node));
                return true;

            case definedOperatorNode:
            case intConstantNode:
                return true;

            case expressionListNode:
                throw std::runtime_error ("PreprocessorVisitor::visitNode for class ExpressionList is unimplemented!");

            case macroNode:
                evaluateMacro (static_cast<Macro*> (&node));
                return true;

            case statementNode:
                throw std::runtime_error ("PreprocessorVisitor::visitNode() for class Statement is umplemented!");

            case defineDirectiveNode:
                return visitDefineDirective (static_cast<DefineDirective*> (&node));

            case errorDirectiveNode:
            case extensionDirectiveNode:
            case pragmaDirectiveNode:
            case lineDirectiveNode:
            case versionDirectiveNode:
                // #line and #version only keep their line; the numbers change nothing.
                output << "\n";
                return true;

            case identifierListNode:
                throw std::runtime_error ("PreprocessorVisitor::visitNode() for class IdentifierList is umplemented!");

            case includeDirectiveNode:
                visitIncludeDirective (static_cast<IncludeDirective*> (&node));
                return true;

            case undefineDirectiveNode:
                return visitUndefineDirective (static_cast<UndefineDirective*> (&node));

            case conditionalDirectiveNode:
            case ifDirectiveNode:
            case ifdefDirectiveNode:
            case ifndefDirectiveNode:
                visitConditionalDirective (static_cast<ConditionalDirective*> (&node));
                return true;

            case textNode:
                return visitTextNode (static_cast<TextNode*> (&node));

            case tokenListNode:
                throw std::runtime_error ("PreprocessorVisitor::visitNode() for class TokenList is umplemented!");

            default:
                break;
        }
    }
    catch (const std::runtime_error& e)
    {
        log << "  Exception: " << e.what() << "\n";
        return false;
    }

    log << "visit() called for ParseTreeNode...\n";
    return false;
}

//==============================================================================
bool PreprocessorVisitor::visitDefineDirective (DefineDirective* directive)
{
    if (directive == nullptr || symbols == nullptr)
        return false;

    // The replacement list moves out of the directive into the symbol, so the macro stays usable
    // after the parse tree is gone. That matters for included files, whose trees are destroyed as
    // soon as they have been visited.
    auto symbol = std::make_unique<PreprocessorSymbol> (directive->name, directive->isFunctionLike, directive->releaseReplacement());

    if (directive->formals != nullptr)
        symbol->formals = directive->formals->names;

    const bool added = symbols->add (std::move (symbol));
    output << "\n";
    return added;
}

bool PreprocessorVisitor::visitUndefineDirective (UndefineDirective* directive)
{
    if (directive == nullptr || symbols == nullptr)
        return false;

    auto* symbol = symbols->find (directive->name);

    if (symbol == nullptr || ! symbol->defined)
        return false;

    // The symbol stays in the table and is only marked, so a lookup can still find it; `isDefined`
    // therefore tests the flag as well as the pointer.
    symbol->defined = false;
    return true;
}

// Tests the conditions in order and visits the first branch whose condition is non-zero, or the
// `#else` part if there is none. One newline is written for each condition tested: `#if 0`
// followed by `#elif 1` gives two before the chosen body.
void PreprocessorVisitor::visitConditionalDirective (ConditionalDirective* directive)
{
    // An #elif chain is followed in a loop, so a long chain costs no stack.
    for (auto* current = directive; current != nullptr;)
    {
        std::int32_t value = 0;

        if (current == directive)
        {
            // An error in the first condition is left to `visitNode`, which logs it and returns
            // false. Errors in later `#elif` conditions are caught below, logged in the same form,
            // and end the chain with no branch visited.
            value = evaluate (current->condition.get());
        }
        else
        {
            try
            {
                value = evaluate (current->condition.get());
            }
            catch (const std::runtime_error& e)
            {
                log << "  Exception: " << e.what() << "\n";
                return;
            }
        }

        auto* chosen = value != 0 ? current->body.get() : current->elsePart.get();

        if (current->body == nullptr)
            log << "warning: empty if statement!\n";

        output << "\n";

        if (chosen == nullptr)
            return;

        // An #elif is an IfDirective without children in the else part; walking it is this loop.
        if (value == 0 && chosen->getNodeType() == ifDirectiveNode && chosen->children.empty())
        {
            current = static_cast<ConditionalDirective*> (chosen);
            continue;
        }

        visitBranch (chosen);
        return;
    }
}

// A branch is its first node, with the nodes that follow stored as that node's children, so the
// node itself is visited before them. The limit is tested before the counter is raised, so a
// refused branch leaves the count balanced.
void PreprocessorVisitor::visitBranch (ParseTreeNode* branch)
{
    if (conditionalDepth >= maxConditionalDepth)
        throw std::runtime_error ("error: conditional directives nested more than " + std::to_string (maxConditionalDepth) + " levels deep!");

    ++conditionalDepth;
    visitNode (*branch);

    for (auto* child : branch->children)
    {
        if (child == nullptr)
            break;

        visitNode (*child);
    }

    --conditionalDepth;
}

//==============================================================================
const PreprocessorSymbolView& PreprocessorVisitor::getView()
{
    const std::pair<size_t, size_t> signature { symbols->getSymbols().size(), symbols->getLinked().size() };

    if (signature != viewSignature)
    {
        view.clear();
        symbols->mergeInto (view);
        viewSignature = signature;
    }

    return view;
}

bool PreprocessorVisitor::visitTextNode (TextNode* node)
{
    if (node == nullptr)
        return false;

    if (symbols == nullptr)
    {
        output << node->text;
        return true;
    }

    // Substitution edits the string in place, so it works on a copy and the tree keeps the
    // original text.
    std::string text = node->text;
    TextMacroSubstitution substitution (getView(), terminals);

    // A failed substitution is logged but not fatal: whatever `text` holds afterwards is still
    // written to the output.
    if (! substitution.substitute (text))
        log << substitution.getError() << "\n";

    for (auto& name : substitution.getSelfReferences())
        log << "error: macro '" << name << "' refers to itself!\n";

    output << text;
    return true;
}

//==============================================================================
std::string PreprocessorVisitor::resolveIncludePath (const std::string& fileName) const
{
    std::string relative = fileName;
    std::replace (relative.begin(), relative.end(), '\\', '/');

    if (basePath.empty())
        return relative;

    return basePath + (basePath.back() == '/' || basePath.back() == '\\' ? "" : "/") + relative;
}

// Checks run from path to content: the file must lie inside the base folder, must not already be
// open in the current chain, and must fit the depth limit. Only then is it parsed and visited,
// writing to the same output and symbol table. Each refusal is logged and returns false.
bool PreprocessorVisitor::visitIncludeDirective (IncludeDirective* directive)
{
    if (directive == nullptr)
        return false;

    const auto& name = directive->fileName;
    namespace fs = std::filesystem;
    std::string canonical;

    try
    {
        const fs::path base = fs::weakly_canonical (basePath.empty() ? fs::current_path() : fs::path (basePath));
        // `weakly_canonical` resolves `..` and symbolic links in the part that exists and accepts
        // a missing file, so a wrong name gets as far as the open step and is reported there.
        const fs::path file = fs::weakly_canonical (fs::path (resolveIncludePath (name)));

        // The separate test for absolute names is needed because joining hides them: base
        // `shaders` and name `/x.glsl` give `shaders//x.glsl`, which would pass as inside.
        if (fs::path (name).is_absolute() || ! isInside (file, base))
        {
            log << "error: include file '" << name << "' lies outside the base path!\n";
            return false;
        }

        canonical = file.string();
    }
    catch (const fs::filesystem_error&)
    {
        log << "failed to open file '" << name << "' for inclusion!\n";
        return false;
    }

    // Comparing canonical paths lets `a.glsl` and `./a.glsl` count as the same file. Only included
    // files are on this stack; the main input arrives as a stream and has no entry.
    if (std::find (includeStack.begin(), includeStack.end(), canonical) != includeStack.end())
    {
        log << "error: include cycle: '" << name << "' is already being included!\n";
        return false;
    }

    if ((int) includeStack.size() >= maxIncludeDepth)
    {
        log << "error: includes nested more than " << maxIncludeDepth << " levels deep at '" << name << "'!\n";
        return false;
    }

    std::unique_ptr<PreprocessorParser> parser;

    try
    {
        parser = std::make_unique<PreprocessorParser> (canonical);
    }
    catch (const std::exception&)
    {
        log << "failed to open file '" << name << "' for inclusion!\n";
        return false;
    }

    log << "parsing included file '" << name << "'...\n";
    std::unique_ptr<ParseTreeNode> tree (parser->parse());

    if (tree == nullptr)
    {
        log << "failed to parse include directive '" << name << "':\n"
            << parser->getLog() << "\n";
        return false;
    }

    // The entry lasts only while the file's tree is visited, so including the same file twice in a
    // row is allowed, and only a file that reaches itself again is refused.
    includeStack.push_back (canonical);
    visitTree (tree.get());
    includeStack.pop_back();
    return true;
}

//==============================================================================
std::int32_t PreprocessorVisitor::isDefined (const std::string& name) const
{
    auto* symbol = symbols != nullptr ? symbols->find (name) : nullptr;
    return symbol != nullptr && symbol->defined ? 1 : 0;
}

// Entry point for a whole condition. The work counter restarts only when no macro is being
// evaluated, so all macros reached from one condition share one budget.
std::int32_t PreprocessorVisitor::evaluate (const Expression* expression)
{
    if (evaluating.empty())
        conditionWork = 0;

    return evaluateAt (expression);
}

std::int32_t PreprocessorVisitor::evaluateAt (const Expression* e)
{
    // Counted across macro evaluations too: the C++ stack is what the limit protects.
    struct Level
    {
        // The destructor lowers the counter on every way out, including the throw just below, so a
        // condition that was too deep does not reduce the depth left for the next one.
        int& depth;
        explicit Level (int& d) : depth (++d) {}
        ~Level() { --depth; }
    } level { expressionDepth };

    if (expressionDepth > maxExpressionDepth)
        throw std::runtime_error ("error: condition nested more than " + std::to_string (maxExpressionDepth) + " levels deep!");

    if (e == nullptr)
        throw std::runtime_error ("error: unknown expression class!");

    switch (e->getNodeType())
    {
        case intConstantNode:
            return static_cast<const IntConstant*> (e)->value;

        case parenthesisExpressionNode:
            return evaluateAt (static_cast<const ParenthesisExpression*> (e)->inner.get());

        case unaryExpressionNode:
        {
            // Widened to 64 bits so that negating -2147483648 is well defined: the result
            // 2147483648 then wraps back to -2147483648.
            const auto operand = (std::int64_t) evaluateAt (static_cast<const UnaryExpression*> (e)->operand.get());

            switch (e->symbol)
            {
                case ppsym::plus: return (std::int32_t) operand;
                case ppsym::minus: return wrap (-operand);
                case ppsym::tilde: return (std::int32_t) ~(std::int32_t) operand;
                case ppsym::bang: return operand == 0 ? 1 : 0;
                default: throw std::runtime_error ("unknown unary operator!");
            }
        }

        case binaryExpressionNode:
        case logicalBinaryExpressionNode:
            return evaluateBinary (*e);

        case definedOperatorNode:
            return isDefined (static_cast<const DefinedOperator*> (e)->name);

        case macroNode:
            return evaluateMacro (static_cast<const Macro*> (e));

        case arithmeticExpressionNode:
            throw std::runtime_error ("error: unknown arithmetic expression class!");

        default:
            if (e->as<LogicalExpression>() != nullptr)
                throw std::runtime_error ("unknown logical expression class!");

            throw std::runtime_error ("error: unknown expression class!");
    }
}

// `&&` and `||` return early and evaluate the right side only when it can change the result. All
// other operators need both values and fall through to the shared code below.
std::int32_t PreprocessorVisitor::evaluateBinary (const Expression& e)
{
    const Expression* leftNode = nullptr;
    const Expression* rightNode = nullptr;
    const bool logical = e.getNodeType() == logicalBinaryExpressionNode;

    if (logical)
    {
        auto& b = static_cast<const LogicalBinaryExpression&> (e);
        leftNode = b.left.get();
        rightNode = b.right.get();

        // In `defined(N) && 10 / N`, an undefined `N` makes the left side 0, so the division is
        // never evaluated and logs nothing.
        if (e.symbol == ppsym::logicalAnd)
            return evaluateAt (leftNode) == 0 ? 0 : (evaluateAt (rightNode) != 0 ? 1 : 0);

        if (e.symbol == ppsym::logicalOr)
            return evaluateAt (leftNode) != 0 ? 1 : (evaluateAt (rightNode) != 0 ? 1 : 0);
    }
    else
    {
        auto& b = static_cast<const BinaryExpression&> (e);
        leftNode = b.left.get();
        rightNode = b.right.get();
    }

    // The right operand is evaluated first.
    const std::int32_t right = evaluateAt (rightNode);
    // With both sides faulty, the messages of the right operand come first in the log, and a throw
    // there means the left one is not evaluated at all.
    const std::int32_t left = evaluateAt (leftNode);

    if (logical)
    {
        switch (e.symbol)
        {
            case ppsym::less: return left < right ? 1 : 0;
            case ppsym::lessEqual: return left <= right ? 1 : 0;
            case ppsym::greaterEqual: return left >= right ? 1 : 0;
            case ppsym::greater: return left > right ? 1 : 0;
            case ppsym::equal: return left == right ? 1 : 0;
            case ppsym::notEqual: return left != right ? 1 : 0;
            default: throw std::runtime_error ("error: unknown binary logical operator!");
        }
    }

    // Sums, differences and products of two 32-bit values all fit in 64 bits, so the arithmetic is
    // exact until `wrap` reduces it.
    const auto l = (std::int64_t) left, r = (std::int64_t) right;

    switch (e.symbol)
    {
        case ppsym::plus: return wrap (l + r);
        case ppsym::minus: return wrap (l - r);
        case ppsym::star: return wrap (l * r);

        case ppsym::slash:
        case ppsym::percent:
            // Division by zero is undefined in C++, so it is logged and counts as 0: `#if 1 / 0`
            // takes the else part.
            if (right == 0)
            {
                log << "error: " << (e.symbol == ppsym::slash ? "division" : "remainder") << " by zero in a condition!\n";
                return 0;
            }

            // The quotient would be 2147483648, one more than the type can hold. The remainder is
            // caught too, since C++ leaves it undefined whenever the quotient does not fit.
            if (left == std::numeric_limits<std::int32_t>::min() && right == -1)
            {
                log << "error: integer overflow in a " << (e.symbol == ppsym::slash ? "division" : "remainder") << " in a condition!\n";
                return 0;
            }

            return e.symbol == ppsym::slash ? left / right : left % right;

        // Masking keeps the count within 0 to 31, as larger or negative counts are undefined in
        // C++: `1 << 33` shifts by 1 and gives 2. The left shift runs on an unsigned value so that
        // bits may reach the sign position.
        case ppsym::shiftLeft: return (std::int32_t) ((std::uint32_t) left << (right & 31));
        case ppsym::shiftRight: return left >> (right & 31);
        case ppsym::bitAnd: return left & right;
        case ppsym::bitXor: return left ^ right;
        case ppsym::bitOr: return left | right;
        default: throw std::runtime_error ("unknown binary operator!");
    }
}

// Expands the macro into tokens, parses them as an expression of their own and evaluates the
// result. An unknown name, a self-reference, a wrong argument count or an unparsable body is
// logged and counts as 0, while exceeding a limit throws and abandons the condition.
std::int32_t PreprocessorVisitor::evaluateMacro (const Macro* macro)
{
    if (macro == nullptr)
        return 0;

    auto* symbol = symbols != nullptr ? symbols->find (macro->name) : nullptr;

    if (symbol == nullptr)
    {
        log << "error: call to undefined macro '" << macro->name << "'!\n";
        return 0;
    }

    // `evaluating` holds the macros whose bodies are being worked on now. With `#define A B` and
    // `#define B A`, evaluating `A` pushes A, then B, and finds A again here, which yields 0
    // instead of endless recursion.
    if (std::find (evaluating.begin(), evaluating.end(), symbol) != evaluating.end())
    {
        log << "error: macro '" << macro->name << "' refers to itself!\n";
        return 0;
    }

    if ((int) evaluating.size() >= maxMacroDepth)
        throw std::runtime_error ("error: macros in a condition nested more than " + std::to_string (maxMacroDepth) + " levels deep!");

    std::unique_ptr<TokenList> tokens;

    // A function-like macro named without parentheses skips argument matching, and its body is
    // used as it stands.
    if (symbol->isFunctionLike && macro->hasParentheses)
    {
        if (macro->getNumArguments() != (int) symbol->formals.size())
        {
            log << "error: number of formal parameters does not match the number of actual parameters!\n";
            return 0;
        }

        tokens = macro->expand (symbol);
    }
    else
    {
        // Cloned because the tokens are moved into the parser input below; taking them from the
        // symbol itself would leave the macro empty for its next use.
        tokens = symbol->replacement->cloneTokens();
    }

    // The depth limit alone does not bound the work: if each macro names the previous one twice,
    // the evaluations double per level, so 20 levels make about a million. The added 1 makes empty
    // bodies count as well.
    conditionWork += 1 + tokens->tokens.size();

    if (conditionWork > maxConditionWork)
        throw std::runtime_error ("error: condition needs more than " + std::to_string (maxConditionWork) + " steps of macro evaluation!");

    std::deque<std::unique_ptr<Token>> input;
    // The `pirate` token goes ahead of the macro's own tokens, and the tree parsed from this
    // stream is expected to be an `Expression`; anything else is reported as a failed body.
    input.emplace_back (new Token (ppsym::pirate));

    for (auto& t : tokens->tokens)
    {
        // A parenthesised body such as `#define N (4)` is kept as text tokens; read them as the condition's tokens.
        if (t != nullptr && t->symbol == ppsym::text)
        {
            for (auto& retokenized : directiveLineReader().tokenizeDirectiveLine (PreprocessorLexer::directiveTokenText (*t)))
                input.push_back (std::move (retokenized));

            continue;
        }

        input.push_back (std::move (t));
    }

    PreprocessorParser parser (std::move (input));
    std::unique_ptr<ParseTreeNode> root (parser.parse());
    auto* expression = root != nullptr ? root->as<Expression>() : nullptr;

    if (expression == nullptr)
    {
        log << "failed to parse macro body:\n"
            << parser.getLog() << "\n";
        return 0;
    }

    // Pushed only after the body has parsed, so the early returns above need no matching pop. From
    // here `Pop` removes the entry even if evaluation throws; a leftover entry would make later
    // uses look self-referring and stop `evaluate` from resetting the work counter.
    evaluating.push_back (symbol);

    struct Pop
    {
        std::vector<const PreprocessorSymbol*>& stack;
        ~Pop() { stack.pop_back(); }
    } pop { evaluating };

    return evaluateAt (expression);
}
} // namespace kglsl
