// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Lexer/Lexer.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Lexer/TypeNameMap.h"

#include <iosfwd>
#include <string>

namespace kglsl
{
/**
    Cuts the source text of the shader dialect into tokens numbered by its terminals.

    Operators take the longest match; words become keywords, type names or identifiers (an
    identifier right after "." is a field selection); numbers become integer, unsigned or
    floating constants; comments and annotation comments (a comment opened by "//$" or by
    slash, star, "$") give no token; any
    other character is a token of the unnamed terminal (glslSymbols::unnamed). A name declared after "struct" or
    "interface" is entered into the type-name map and is a type name from its next
    occurrence on, also for later lexers given the same map.

    Every token carries the line and column of its first character.

    @code
    GLSLTerminals terminals;
    TypeNameMap typeNames;
    std::istringstream source ("struct Light { vec3 c; }; Light l;");
    GLSLLexer lexer (&source, terminals.getKeywordTokens(), &typeNames);

    while (std::unique_ptr<Token> token { lexer.nextToken() })
        std::cout << token->toString() << "\n";
    @endcode

    The end of the input ends the token stream. A last character that could begin a
    two-character operator is still delivered as its one-character operator. A block comment
    or annotation that the input ends inside gives one last token of the unnamed terminal
    with the text "unterminated comment", placed at the comment's opening, so that the parser
    reports it.
*/
class GLSLLexer : public Lexer
{
public:
    /**
        A lexer over the named file, which it opens and owns. The keyword table is copied;
        typeNames must outlive the lexer, which adds to it (null: the lexer keeps a map of its
        own). Throws SourceFileError when the file cannot be opened.
    */
    GLSLLexer (const std::string& path, const KeywordTable& keywordPrototypes, TypeNameMap* typeNames);

    /**
        A lexer over the caller's stream, which must outlive the lexer. The keyword table is
        copied; typeNames must outlive the lexer, which adds to it (null: the lexer keeps a map
        of its own).
    */
    GLSLLexer (std::istream* stream, const KeywordTable& keywordPrototypes, TypeNameMap* typeNames);

    /** Leaves the type-name map to its owner. */
    ~GLSLLexer() override;

    /** The next token, a new object owned by the caller, or null when the input is exhausted. */
    Token* nextToken() override;

    /** The text of the token made for an unterminated block comment or annotation. */
    static constexpr const char* unterminatedCommentText = "unterminated comment";

private:
    enum CommentMode
    {
        noComment = 0,
        annotationBlock = 1,
        annotationLine = 2,
        blockComment = 3,
        lineComment = 4
    };

    Token* scanToken();
    Token* scanAfterBlanks();
    Token* scanOperator();
    Token* scanWord();
    Token* makeNumberToken();
    Token* makeAnnotationToken (const std::string& text, bool leading);
    Token* deliver (Token* token);
    Token* makeUnterminatedCommentToken();
    bool readNextIf (char expected);
    void addBuiltinTypeNames();

    TypeNameMap ownTypeNames;
    TypeNameMap* typeNames;
    int commentMode = noComment;
    int previousKind = -1;

    // Where the current token or comment starts.
    int tokenLine = 0;
    int tokenColumn = 0;
    int commentLine = 0;
    int commentColumn = 0;
};
} // namespace kglsl
