// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorParser.h"

#include "Libraries/ShaderLanguage/Grammar/ParserAction.h"
#include "Libraries/ShaderLanguage/Grammar/Production.h"
#include "Libraries/ShaderLanguage/Lexer/PreprocessorTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorLexer.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorParseTables.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorRules.h" // generated from Preprocessor/PreprocessorGrammar.txt
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorTree.h"

#include <cstdint>
#include <istream>
#include <sstream>

namespace kglsl
{
namespace
{
constexpr int wildcard = ppsym::token;
// Must stay different from the type of every real tree node, because isNodeless() recognises the
// marker by this number alone.
constexpr int nodelessType = -1;

/** Stands on the node stack for a particle, or a particle list, that has no node
    (a bare line end, a null directive); the rules that take lists drop it. */
class NodelessParticle : public ParseTreeNode
{
public:
    // The base class wants a symbol, so newline is passed; nothing here identifies the marker by
    // it.
    NodelessParticle() : ParseTreeNode (ppsym::newline) {}
    int getNodeType() const override { return nodelessType; }
};

// A null pointer does not count as nodeless: null means that a node is missing, while the marker
// means that a particle was there and produced nothing.
bool isNodeless (const ParseTreeNode* node) noexcept
{
    return node != nullptr && node->getNodeType() == nodelessType;
}

/** A list node taken off the stack: null for a nodeless list (the marker is destroyed). */
std::unique_ptr<ParseTreeNode> listNode (ParseTreeNode* node)
{
    if (isNodeless (node))
    {
        // The marker carries no data, so it ends here and the directive simply gets a null body or
        // else part.
        delete node;
        return nullptr;
    }

    return std::unique_ptr<ParseTreeNode> (node);
}

// Takes ownership of the node in either case. The type number is compared before the static_cast,
// so T must be the class of nodes with that number or a base of it; withBody() passes
// ConditionalDirective for the #if, #ifdef and #ifndef types. On a mismatch the node is destroyed
// and null is returned.
template <typename T>
std::unique_ptr<T> nodeOfType (ParseTreeNode* node, int type)
{
    if (node != nullptr && node->getNodeType() == type)
        return std::unique_ptr<T> (static_cast<T*> (node));

    // Also reached with a null node, for which delete does nothing.
    delete node;
    return nullptr;
}

/** The value of an integer constant: decimal as standard extraction reads it (the largest
    int on overflow), octal and hexadecimal in their radix, wrapped to 32 bits. */
std::int32_t constantValue (const ConstantToken& constant)
{
    if (constant.radix == ConstantToken::decimal)
    {
        // Extraction stops at the first character that is no digit, so a suffix is ignored. A
        // number too large for int stores the largest int: "4294967295" gives 2147483647, whereas
        // hexadecimal "0xFFFFFFFF" takes the wrapping path below and gives -1.
        std::istringstream in (constant.value);
        int value = 0;
        in >> value;
        return value;
    }

    // Unsigned on purpose of the arithmetic: overflow wraps modulo 2^32, where a signed
    // accumulator would have undefined behaviour.
    std::uint32_t value = 0;
    const bool hex = constant.radix == ConstantToken::hexadecimal;
    const auto& text = constant.value;

    // Skips the prefix, "0x" for hexadecimal and the leading "0" for octal. "0x1F" starts at '1'
    // and yields 1 * 16 + 15 = 31; octal "017" yields 1 * 8 + 7 = 15. An octal text of just "0"
    // never enters the loop and stays 0.
    for (size_t i = hex ? 2 : 1; i < text.size(); ++i)
    {
        const char c = text[i];
        std::uint32_t digit = 0;

        if (c >= '0' && c <= '9')
            digit = (std::uint32_t) (c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = (std::uint32_t) (c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = (std::uint32_t) (c - 'A' + 10);
        else
            break;

        // Digits beyond 32 bits push the high ones out: "0x100000001" ends as 1.
        value = value * (hex ? 16u : 8u) + digit;
    }

    // Reinterprets the upper half of the unsigned range as negative numbers, so 0x80000000 becomes
    // the smallest int.
    return (std::int32_t) value;
}
} // namespace

//==============================================================================
PreprocessorParser::PreprocessorParser (const std::string& path)
    : Parser (new PreprocessorLexer (path, sharedPreprocessorTerminals().getKeywordTokens()), true)
{
}

// The lexer reads from the caller's stream while parsing goes on, so the stream has to outlive the
// parser.
PreprocessorParser::PreprocessorParser (std::istream& stream)
    : Parser (new PreprocessorLexer (&stream, sharedPreprocessorTerminals().getKeywordTokens()), true)
{
}

// Parses tokens that were cut beforehand. The null lexer is what makes readToken() draw from
// pendingTokens instead.
PreprocessorParser::PreprocessorParser (std::deque<std::unique_ptr<Token>> tokens)
    : Parser (nullptr, false), pendingTokens (std::move (tokens))
{
}

PreprocessorParser::~PreprocessorParser() = default;

//==============================================================================
ParserAction* PreprocessorParser::getAction (int state, int terminal)
{
    // The terminal's own entry comes first, so the wildcard only takes effect in states where the
    // grammar has no specific use for that terminal.
    auto entry = preprocessorParseTables.getAction (state, terminal);

    if (entry.kind == ParseTables::Entry::error && terminal != wildcard)
    {
        // A shift of the wildcard at the end of input would shift nothing, for ever.
        const auto any = preprocessorParseTables.getAction (state, wildcard);

        // A terminal of -1 is the end of input. A reduce is still allowed there because it
        // consumes nothing and lets the parser finish rules that are already complete.
        if (any.kind == ParseTables::Entry::reduce || (any.kind == ParseTables::Entry::shift && terminal != -1))
            entry = any;
    }

    // The result is a newly allocated action and never null: an error entry leaves the switch and
    // becomes a ParserActionError.
    switch (entry.kind)
    {
        case ParseTables::Entry::shift: return new ParserActionTransition (entry.number);
        case ParseTables::Entry::reduce: return new ParserActionReduce (entry.number);
        case ParseTables::Entry::accept: return new ParserActionAccept();
        case ParseTables::Entry::error: break;
    }

    return new ParserActionError();
}

// Builds the production from the table's left side and body on each call; an id the tables do not
// know gives null.
Production* PreprocessorParser::getProduction (int productionId)
{
    if (! preprocessorParseTables.hasRule (productionId))
        return nullptr;

    const auto length = preprocessorParseTables.getRuleLength (productionId);
    const auto* body = preprocessorParseTables.getRuleBody (productionId);
    // This copy lives only until the return, so the pointer passed to Production is valid just for
    // the duration of its constructor.
    std::vector<int> symbols (body, body + length);
    return new Production (preprocessorParseTables.getRuleLhs (productionId), symbols.data(), length);
}

int PreprocessorParser::getGoto (int state, int symbol)
{
    return preprocessorParseTables.getGoto (state, symbol);
}

// Numbers outside 0 to 93, among them the -1 of the end of input, give an empty name instead of
// indexing the table. The upper bound is written out here, so it has to move along when the
// grammar gains symbols.
std::string PreprocessorParser::getSymbolName (int symbol)
{
    if (symbol < 0 || symbol > 93)
        return {};

    return preprocessorParseTables.getSymbolName (symbol);
}

// Complements the fallback in getAction(): a token shifted through the wildcard's entry keeps its
// own symbol, which then differs from the "token" in the rule body. Only the body symbol matters;
// the actual one is ignored.
bool PreprocessorParser::isSymbolAlias (int bodySymbol, int)
{
    return bodySymbol == wildcard;
}

// Reads one token straight from the source, either the lexer or the prepared tokens, without
// looking at the tokens held in queued. nextToken() relies on this to look ahead. The caller owns
// the result; null means the input is exhausted.
Token* PreprocessorParser::readToken()
{
    if (lexer != nullptr)
        return Parser::nextToken();

    if (pendingTokens.empty())
        return nullptr;

    // Ownership is released before pop_front(), which would otherwise destroy the token along with
    // its slot.
    auto* token = pendingTokens.front().release();
    pendingTokens.pop_front();
    return token;
}

Token* PreprocessorParser::nextToken()
{
    Token* token = nullptr;

    if (! queued.empty())
    {
        token = queued.front().release();
        queued.pop_front();
    }
    else
    {
        token = readToken();
    }

    if (token == nullptr)
        return nullptr;

    const bool wasAtLineStart = atLineStart;
    atLineStart = token->symbol == ppsym::newline || (atLineStart && token->symbol == ppsym::text);

    if (wasAtLineStart && token->symbol == ppsym::pragma && queued.empty())
    {
        // "#pragma" with nothing after it: the grammar wants a token list, and the wildcard
        // would take the line end (and then the next line) for one. It gets an empty list.
        std::unique_ptr<Token> next (readToken());

        if (next != nullptr && next->symbol == ppsym::newline)
            queued.emplace_back (new Token (wildcard));

        // The token looked at is put back whatever it was, and the next call delivers it. At the
        // end of input there is nothing to put back.
        if (next != nullptr)
            queued.push_back (std::move (next));
    }

    return token;
}

//==============================================================================
bool PreprocessorParser::expandParseTree (int productionId, const std::vector<SymbolEntry*>& poppedEntries)
{
    if (expand (productionId, poppedEntries))
        return true;

    // Most failures inside expand() return false silently, so this message is what names the rule;
    // a constant of the wrong kind has already logged its own line.
    log << "PreprocessorParser::expandParseTree(): error in rule " << productionId << "!\n";
    return false;
}

// Carries out the action of one reduced rule. Terminals are read from the popped entries, while
// the results of nonterminals wait on the node stack with the rightmost on top, so cases pop
// operands from right to left and push the node of the left side. Popped nodes are held in smart
// pointers, so a case that returns false destroys what it took.
bool PreprocessorParser::expand (int rule, const std::vector<SymbolEntry*>& items)
{
    // The length check also protects tokenAt: its index is subtracted from an unsigned size, and a
    // rule with too few entries would wrap around to a huge index.
    if (! preprocessorParseTables.hasRule (rule) || (int) items.size() != preprocessorParseTables.getRuleLength (rule))
        return false;

    // The token of body symbol `index` (0: the leftmost).
    auto tokenAt = [&] (size_t index) -> Token* { return items[items.size() - 1 - index]->token; };
    // Checks the symbol before casting, so a token of another kind yields null and makes the rule
    // fail instead of being read as a name.
    auto identifierAt = [&] (size_t index) -> StringGenericToken* {
        auto* t = tokenAt (index);
        return t != nullptr && t->symbol == ppsym::identifier ? t->as<StringGenericToken>() : nullptr;
    };
    // With integerOnly, a number of another kind is reported and refused; #if expressions and
    // #line ask for this, #version does not.
    auto constantAt = [&] (size_t index, bool integerOnly) -> ConstantToken* {
        auto* t = tokenAt (index);
        auto* constant = t != nullptr ? t->as<ConstantToken>() : nullptr;

        if (constant != nullptr && integerOnly && constant->numberKind != ConstantToken::integerNumber)
        {
            log << "error: '" << constant->value << "' is no integer constant!\n";
            return nullptr;
        }

        return constant;
    };
    // Returns true so that a case can end in "condition && push (new ...)": the node is only
    // created when its parts are present.
    auto push = [&] (ParseTreeNode* node) { pushNode (node); return true; };

    // The body was reduced last and lies above the formals, so it has to be popped first. A
    // definition without a body gets an empty token list, not null, while absent formals stay
    // null. The functionLike flag therefore tells "#define F() 1" from "#define F 1", as neither
    // has formals.
    auto defineDirective = [&] (size_t nameIndex, bool functionLike, bool withFormals, bool withBody) {
        std::unique_ptr<TokenList> body (withBody ? popNodeAs<TokenList>() : new TokenList());
        std::unique_ptr<IdentifierList> formals (withFormals ? popNodeAs<IdentifierList>() : nullptr);
        auto* name = identifierAt (nameIndex);

        if (body == nullptr || (withFormals && formals == nullptr) || name == nullptr)
            return false;

        return push (new DefineDirective (name->value, formals.release(), body.release(), functionLike));
    };

    // Builds a node for "left operator right". For "7 - 2" the stack has 2 on top of 7, so the
    // right operand comes off first; swapping the pops would compute 2 - 7. The operator is body
    // symbol 1.
    auto binary = [&] (bool logical) {
        std::unique_ptr<Expression> right (popNodeAs<Expression>());
        std::unique_ptr<Expression> left (popNodeAs<Expression>());
        auto* op = tokenAt (1);

        if (left == nullptr || right == nullptr || op == nullptr)
            return false;

        if (logical)
            return push (new LogicalBinaryExpression (*op, left.release(), right.release()));

        return push (new BinaryExpression (*op, left.release(), right.release()));
    };

    // [if-part] and [elif-part]: the directive gets the branch's particle list as its body.
    auto withBody = [&] (int directiveType) {
        // The particle list follows the directive in the source and so lies above it. A branch
        // with only line ends has a null body.
        auto body = listNode (popNode());
        auto directive = nodeOfType<ConditionalDirective> (popNode(), directiveType);

        if (directive == nullptr)
            return false;

        directive->body = std::move (body);
        return push (directive.release());
    };

    switch (rule)
    {
        case preprocessorRules::programParticles:
            // A source of nothing but line ends and null directives has no tree.
            if (isNodeless (getTopNode()))
                delete popNode();
            return true;

        // These rules need no new node: where the right side has one, it is already on top of the
        // stack and serves the left side as it is.
        case preprocessorRules::start:
        case preprocessorRules::programExpression:
        case preprocessorRules::expressionParsing:
        case preprocessorRules::particleListFirst:
        case preprocessorRules::particleDirective:
        case preprocessorRules::directiveDefine:
        case preprocessorRules::directiveUndef:
        case preprocessorRules::directiveError:
        case preprocessorRules::directiveExtension:
        case preprocessorRules::directiveInclude:
        case preprocessorRules::directiveLine:
        case preprocessorRules::directiveNull:
        case preprocessorRules::directivePragma:
        case preprocessorRules::directiveVersion:
        case preprocessorRules::directiveConditional:
        case preprocessorRules::conditionalIf:
        case preprocessorRules::conditionalIfElse:
        case preprocessorRules::constantExpression:
        case preprocessorRules::logicalOrAnd:
        case preprocessorRules::logicalAndInclusiveOr:
        case preprocessorRules::inclusiveOrExclusiveOr:
        case preprocessorRules::exclusiveOrAnd:
        case preprocessorRules::andEquality:
        case preprocessorRules::equalityRelational:
        case preprocessorRules::relationalShift:
        case preprocessorRules::shiftAdditive:
        case preprocessorRules::additiveMultiplicative:
        case preprocessorRules::multiplicativeUnary:
        case preprocessorRules::unaryPrimary:
        case preprocessorRules::primaryDefined:
        case preprocessorRules::primaryMacro:
        // #else and #endif must leave nothing on the node stack, since the else rules expect the
        // branch's list directly above the preceding conditional.
        case preprocessorRules::elseDirective:
        case preprocessorRules::endifDirective:
            return true;

        // Starts a chain by recording its first #elif as the tail, leaving the node on the stack.
        // The tails form a stack of their own because the body of a later #elif may hold a nested
        // conditional with a chain of its own, which is opened and closed before the outer one
        // goes on.
        case preprocessorRules::elifPartsFirst:
            if (auto* first = getTopNode() != nullptr ? getTopNode()->as<IfDirective>() : nullptr)
                chainTails.push_back (first);
            else
                return false;
            return true;

        // Pushes a marker so that every particle accounts for exactly one stack entry;
        // particleListNext always pops two.
        case preprocessorRules::particleNewline:
        case preprocessorRules::nullDirective:
            return push (new NodelessParticle());

        case preprocessorRules::particleListNext:
        {
            // The newer particle is on top, the list so far beneath it.
            std::unique_ptr<ParseTreeNode> particle (popNode());
            std::unique_ptr<ParseTreeNode> list (popNode());

            if (particle == nullptr || list == nullptr)
                return false;

            // When both are markers, the list's marker survives and the list remains nodeless.
            if (isNodeless (particle.get()))
                return push (list.release());

            // There is no separate list node: the first particle with a node stands for the whole
            // list and later ones are added to it. For a line end, a text and a #define, the text
            // replaces the marker and then receives the #define through addChild().
            if (isNodeless (list.get()))
                return push (particle.release());

            list->addChild (particle.release());
            return push (list.release());
        }

        case preprocessorRules::particleText:
        {
            auto* t = tokenAt (0);
            auto* text = t != nullptr ? t->as<GenericToken<std::string>>() : nullptr;
            return text != nullptr && push (new TextNode (text->symbol, text->value));
        }

        // The arguments are the name's position, then whether the macro is function-like, has
        // formals and has a body. The name directly follows the directive token, hence index 1 in
        // all six forms.
        case preprocessorRules::defineEmpty: return defineDirective (1, false, false, false);
        case preprocessorRules::defineObject: return defineDirective (1, false, false, true);
        case preprocessorRules::defineFunctionEmptyNoParameters: return defineDirective (1, true, false, false);
        case preprocessorRules::defineFunctionNoParameters: return defineDirective (1, true, false, true);
        case preprocessorRules::defineFunctionEmpty: return defineDirective (1, true, true, false);
        case preprocessorRules::defineFunction: return defineDirective (1, true, true, true);

        case preprocessorRules::tokenListFirst:
        {
            auto list = std::make_unique<TokenList>();
            list->append (tokenAt (0));
            return push (list.release());
        }

        // Body symbol 0 is the list built so far, whose node is on the stack; the token to append
        // is symbol 1.
        case preprocessorRules::tokenListNext:
        {
            std::unique_ptr<TokenList> list (popNodeAs<TokenList>());

            if (list == nullptr)
                return false;

            list->append (tokenAt (1));
            return push (list.release());
        }

        case preprocessorRules::formalsFirst:
        {
            auto* name = identifierAt (0);

            if (name == nullptr)
                return false;

            auto list = std::make_unique<IdentifierList>();
            list->add (name->value);
            return push (list.release());
        }

        // The list is body symbol 0 and the new name symbol 2. Names are added from left to right,
        // so "a, b" keeps its parameter order.
        case preprocessorRules::formalsNext:
        {
            std::unique_ptr<IdentifierList> list (popNodeAs<IdentifierList>());
            auto* name = identifierAt (2);

            if (list == nullptr || name == nullptr)
                return false;

            list->add (name->value);
            return push (list.release());
        }

        case preprocessorRules::errorDirectiveEmpty: return push (new ErrorDirective (nullptr));
        case preprocessorRules::extensionDirectiveEmpty: return push (new ExtensionDirective (nullptr));

        case preprocessorRules::errorDirective:
        case preprocessorRules::extensionDirective:
        case preprocessorRules::pragmaDirective:
        {
            std::unique_ptr<TokenList> list (popNodeAs<TokenList>());

            if (list == nullptr)
                return false;

            if (rule == preprocessorRules::errorDirective)
                return push (new ErrorDirective (list.release()));

            if (rule == preprocessorRules::extensionDirective)
                return push (new ExtensionDirective (list.release()));

            // The placeholder of an empty #pragma is no token of the source.
            std::erase_if (list->tokens, [] (const std::unique_ptr<Token>& t) { return t->symbol == wildcard; });
            return push (new PragmaDirective (list.release()));
        }

        case preprocessorRules::includeDirective:
        {
            auto* t = tokenAt (2);
            auto* name = t != nullptr ? t->as<StringGenericToken>() : nullptr;
            return name != nullptr && push (new IncludeDirective (name->value));
        }

        // Both forms share the number at index 1; only the longer one has a file name. A missing
        // name is an error just for that form, which is why the check below looks at the rule too.
        case preprocessorRules::lineDirective:
        case preprocessorRules::lineDirectiveFile:
        {
            auto* number = constantAt (1, true);
            auto* t = rule == preprocessorRules::lineDirectiveFile ? tokenAt (3) : nullptr;
            auto* name = t != nullptr ? t->as<StringGenericToken>() : nullptr;

            if (number == nullptr || (rule == preprocessorRules::lineDirectiveFile && name == nullptr))
                return false;

            // Without a file name the directive gets an empty string token, so its constructor
            // always receives a token.
            return push (new LineDirective (*number, name != nullptr ? *name : StringGenericToken (ppsym::string, {})));
        }

        case preprocessorRules::undefDirective:
        {
            auto* name = identifierAt (1);
            return name != nullptr && push (new UndefineDirective (name->value));
        }

        // The number is accepted whatever its kind. The profile is required only by the longer
        // form; the shorter one passes an empty identifier token.
        case preprocessorRules::versionDirective:
        case preprocessorRules::versionDirectiveProfile:
        {
            auto* number = constantAt (1, false);
            auto* profile = rule == preprocessorRules::versionDirectiveProfile ? identifierAt (2) : nullptr;

            if (number == nullptr || (rule == preprocessorRules::versionDirectiveProfile && profile == nullptr))
                return false;

            return push (new VersionDirective (*number, profile != nullptr ? *profile : StringGenericToken (ppsym::identifier, {})));
        }

        // #elif shares the type with #if because elifDirective also creates an IfDirective.
        case preprocessorRules::ifPartIf:
        case preprocessorRules::elifPart: return withBody (ifDirectiveNode);
        case preprocessorRules::ifPartIfdef: return withBody (ifdefDirectiveNode);
        case preprocessorRules::ifPartIfndef: return withBody (ifndefDirectiveNode);

        case preprocessorRules::elifPartsNext:
        {
            std::unique_ptr<IfDirective> next (popNodeAs<IfDirective>());
            std::unique_ptr<IfDirective> first (popNodeAs<IfDirective>());

            if (next == nullptr || first == nullptr)
                return false;

            // The chain's tail is remembered, so a long #elif chain is built in linear time.
            ConditionalDirective* tail = chainTails.empty() ? &first->getLastOfChain() : chainTails.back();
            // Taken before the move, after which next is null and could no longer provide the new
            // tail.
            auto* nextRaw = next.get();
            tail->elsePart = std::move (next);

            // Replaces the entry instead of pushing another, so each chain keeps exactly one. For
            // #elif A, #elif B, #elif C the tail goes from A to B to C, while A stays on the node
            // stack as the head and owns the rest through elsePart.
            if (! chainTails.empty())
                chainTails.back() = nextRaw;

            return push (first.release());
        }

        case preprocessorRules::elsePartElifs:
        case preprocessorRules::elsePartElifsElse:
        {
            // From the top down the stack holds the #else list, if the rule has one, then the head
            // of the #elif chain, then the opening conditional.
            auto elseList = rule == preprocessorRules::elsePartElifsElse ? listNode (popNode()) : nullptr;
            std::unique_ptr<ConditionalDirective> chain (popNodeAs<ConditionalDirective>());
            std::unique_ptr<ConditionalDirective> opening (popNodeAs<ConditionalDirective>());
            ConditionalDirective* tail = nullptr;

            // The entry is removed before the nodes are checked, so a failure here does not leave
            // a finished chain's tail to be mistaken for that of an enclosing one.
            if (! chainTails.empty())
            {
                tail = chainTails.back();
                chainTails.pop_back();
            }

            if (chain == nullptr || opening == nullptr)
                return false;

            // A final #else belongs to the last #elif, not to the opening directive. For "#if A,
            // #elif B, #else" the list becomes the else part of B, and B in turn that of A. An
            // #else with only line ends sets null.
            if (rule == preprocessorRules::elsePartElifsElse)
                (tail != nullptr ? *tail : chain->getLastOfChain()).elsePart = std::move (elseList);

            opening->elsePart = std::move (chain);
            return push (opening.release());
        }

        // Without any #elif, the list hangs directly on the opening conditional, and chainTails is
        // not touched because no chain was started.
        case preprocessorRules::elsePartElse:
        {
            auto elseList = listNode (popNode());
            std::unique_ptr<ConditionalDirective> opening (popNodeAs<ConditionalDirective>());

            if (opening == nullptr)
                return false;

            opening->elsePart = std::move (elseList);
            return push (opening.release());
        }

        // Both become an IfDirective; an #elif differs only in its place, as the else part of the
        // conditional before it.
        case preprocessorRules::ifDirective:
        case preprocessorRules::elifDirective:
        {
            std::unique_ptr<Expression> condition (popNodeAs<Expression>());
            return condition != nullptr && push (new IfDirective (condition.release()));
        }

        case preprocessorRules::ifdefDirective:
        case preprocessorRules::ifndefDirective:
        {
            auto* name = identifierAt (1);

            if (name == nullptr)
                return false;

            if (rule == preprocessorRules::ifdefDirective)
                return push (new IfdefDirective (new DefinedOperator (*name)));

            // "#ifndef X" is stored as the condition !defined X. The source has no '!' here, so a
            // bang token is made up for the operator.
            return push (new IfndefDirective (new UnaryExpression (Token (ppsym::bang), new DefinedOperator (*name))));
        }

        // The flag separates "F()" from plain "F"; the argument list is null in both.
        case preprocessorRules::macroEvaluationObject:
        case preprocessorRules::macroEvaluationEmptyCall:
        {
            auto* name = identifierAt (0);
            return name != nullptr && push (new Macro (*name, rule == preprocessorRules::macroEvaluationEmptyCall, nullptr));
        }

        // The arguments come from the node stack, the macro's name from the first body symbol.
        case preprocessorRules::macroEvaluationCall:
        {
            std::unique_ptr<ExpressionList> arguments (popNodeAs<ExpressionList>());
            auto* name = identifierAt (0);

            if (arguments == nullptr || name == nullptr)
                return false;

            return push (new Macro (*name, true, arguments.release()));
        }

        case preprocessorRules::parameterListFirst:
        {
            std::unique_ptr<Expression> e (popNodeAs<Expression>());

            if (e == nullptr)
                return false;

            auto list = std::make_unique<ExpressionList>();
            list->push (e.release());
            return push (list.release());
        }

        // The new argument was reduced after the list and is popped first; pushing it at the end
        // keeps the arguments in source order.
        case preprocessorRules::parameterListNext:
        {
            std::unique_ptr<Expression> e (popNodeAs<Expression>());
            std::unique_ptr<ExpressionList> list (popNodeAs<ExpressionList>());

            if (e == nullptr || list == nullptr)
                return false;

            list->push (e.release());
            return push (list.release());
        }

        // In "defined (X)" the opening parenthesis is symbol 1 and the name symbol 2; in "defined
        // X" the name is symbol 1.
        case preprocessorRules::definedParenthesized:
        case preprocessorRules::definedBare:
        {
            auto* name = identifierAt (rule == preprocessorRules::definedParenthesized ? 2 : 1);
            return name != nullptr && push (new DefinedOperator (*name));
        }

        // Comparisons are built as LogicalBinaryExpression, just like || and &&; the operators in
        // the next group become BinaryExpression.
        case preprocessorRules::logicalOr:
        case preprocessorRules::logicalAnd:
        case preprocessorRules::equal:
        case preprocessorRules::notEqual:
        case preprocessorRules::lessThan:
        case preprocessorRules::greaterThan:
        case preprocessorRules::lessEqual:
        case preprocessorRules::greaterEqual:
            return binary (true);

        case preprocessorRules::bitwiseOr:
        case preprocessorRules::bitwiseXor:
        case preprocessorRules::bitwiseAnd:
        case preprocessorRules::shiftLeft:
        case preprocessorRules::shiftRight:
        case preprocessorRules::add:
        case preprocessorRules::subtract:
        case preprocessorRules::multiply:
        case preprocessorRules::divide:
        case preprocessorRules::modulo:
            return binary (false);

        // The operator comes first in the body, so it is symbol 0, and its single operand is on
        // the node stack.
        case preprocessorRules::unaryPlus:
        case preprocessorRules::unaryMinus:
        case preprocessorRules::unaryNot:
        case preprocessorRules::unaryComplement:
        {
            std::unique_ptr<Expression> operand (popNodeAs<Expression>());
            auto* op = tokenAt (0);
            return operand != nullptr && op != nullptr && push (new UnaryExpression (*op, operand.release()));
        }

        // Refuses floating-point and malformed numbers, so constantValue() only sees integers. The
        // node receives the token as well as the value computed from it.
        case preprocessorRules::primaryIntConstant:
        {
            auto* constant = constantAt (0, true);
            return constant != nullptr && push (new IntConstant (*constant, constantValue (*constant)));
        }

        // Parentheses get a node of their own around the inner expression instead of being dropped
        // once the grouping is settled.
        case preprocessorRules::primaryParenthesized:
        {
            std::unique_ptr<Expression> inner (popNodeAs<Expression>());
            auto* open = tokenAt (0);
            return inner != nullptr && open != nullptr && push (new ParenthesisExpression (*open, inner.release()));
        }

        // A rule that is in the tables but has no case above fails the reduction, so each rule
        // added to the grammar needs a case here, even when it builds nothing.
        default:
            return false;
    }
}
} // namespace kglsl
