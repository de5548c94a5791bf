// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/GLSLParser.h"

#include "Libraries/ShaderLanguage/Grammar/GLSLParseTables.h"
#include "Libraries/ShaderLanguage/Grammar/GLSLParseTreeExpansion.h"
#include "Libraries/ShaderLanguage/Grammar/GLSLSymbolNames.h"
#include "Libraries/ShaderLanguage/Grammar/ParserAction.h"
#include "Libraries/ShaderLanguage/Grammar/Production.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLLexer.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"

#include <istream>

namespace kglsl
{

namespace
{
// The lexer copies the keyword table, so the process-wide terminal map serves every
// parser; building a terminal map per parser would only cost time.
Lexer* createLexer (const std::string& path, TypeNameMap* typeNames)
{
    return new GLSLLexer (path, getGLSLTerminals().getKeywordTokens(), typeNames);
}

Lexer* createLexer (std::istream& stream, TypeNameMap* typeNames)
{
    return new GLSLLexer (&stream, getGLSLTerminals().getKeywordTokens(), typeNames);
}
} // namespace

// The lexer is created in the initializer list because the base class needs it at construction;
// the header leaves its deletion to the destructor.
GLSLParser::GLSLParser (const std::string& path, TypeNameMap* typeNames)
    : Parser (createLexer (path, typeNames), true)
{
}

GLSLParser::GLSLParser (std::istream& stream, TypeNameMap* typeNames)
    : Parser (createLexer (stream, typeNames), true)
{
}

GLSLParser::~GLSLParser() = default;

ParserAction* GLSLParser::getAction (int state, int terminal)
{
    // The table has already decoded its cell here: 12 arrives as shift to state 12, -7 as reduce
    // by rule 7.
    const auto entry = glslParseTables.getAction (state, terminal);
    switch (entry.kind)
    {
        case ParseTables::Entry::shift:
            return new ParserActionTransition (entry.number);
        case ParseTables::Entry::reduce:
            return new ParserActionReduce (entry.number);
        case ParseTables::Entry::accept:
            return new ParserActionAccept();
        // Leaves the switch for the shared return below, so an error cell still yields an object
        // and not null.
        case ParseTables::Entry::error:
            break;
    }
    return new ParserActionError();
}

bool GLSLParser::expandParseTree (int productionId, const std::vector<SymbolEntry*>& poppedEntries)
{
    // On false the operands already taken are gone from the node stack, so the same reduction
    // cannot be tried again.
    if (expandGLSLParseTree (*this, productionId, poppedEntries))
        return true;

    log << expansionErrorMessage (productionId) << "\n";
    return false;
}

Production* GLSLParser::getProduction (int productionId)
{
    // The rule accessors below index their arrays unchecked, so only 0 to numRules - 1 may pass.
    if (! glslParseTables.hasRule (productionId))
        return nullptr;

    // The length is the distance between neighbouring body starts: starts 10 and 13 give three
    // symbols, equal starts an empty body.
    return new Production (glslParseTables.getRuleLhs (productionId), glslParseTables.getRuleBody (productionId),
                           glslParseTables.getRuleLength (productionId));
}

int GLSLParser::getGoto (int state, int symbol)
{
    return glslParseTables.getGoto (state, symbol);
}

std::string GLSLParser::getSymbolName (int symbol)
{
    return getGLSLSymbolName (symbol);
}

bool GLSLParser::isSymbolAlias (int bodySymbol, int stackSymbol)
{
    // A built-in type keyword keeps its own number on the stack, so plain equality with the body
    // symbol would fail.
    return isGLSLSymbolAlias (bodySymbol, stackSymbol);
}

} // namespace kglsl
