// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Lexer/PreprocessorTerminals.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorSymbolTable.h"
#include "Libraries/ShaderLanguage/Tree/ParseTreeVisitor.h"

#include <cstdint>
#include <utility>
#include <iosfwd>
#include <sstream>
#include <string>
#include <vector>

namespace kglsl
{
class ParseTreeNode;
class Expression;
class Macro;
class DefineDirective;
class UndefineDirective;
class IncludeDirective;
class ConditionalDirective;
class TextNode;

/**
    The preprocessor of the shader dialect: parses a source with the PreprocessorParser, walks
    its tree, executes the directives against a macro table and writes the preprocessed text
    to `output`; messages go to `log`.

    @code
    PreprocessorSymbolTable macros;
    PreprocessorVisitor preprocessor (&macros);
    std::istringstream source ("#define N 4\nfloat a[N];\n");
    std::string text = preprocessor.translate (source, {}).str();   // "\nfloat a[4];\n"
    @endcode

    Text between directives is copied with its macros substituted as text
    (TextMacroSubstitution); #if and #elif conditions are 32-bit integer expressions, constants
    read in their radix, macros re-parsed and evaluated. A second #define of a name the table
    already holds is ignored. Self-referring macros, deep nesting and include cycles end with
    an error in the log.

    Threads: a preprocessor and its macro table belong to one thread at a time.
*/
class PreprocessorVisitor : public ParseTreeVisitor
{
public:
    /** Deepest nesting of macros evaluated inside each other in a condition. */
    static constexpr int maxMacroDepth = 64;
    /** Macro evaluations and expanded tokens one condition may take. */
    static constexpr std::uint64_t maxConditionWork = 20000;
    /** Deepest nesting of condition expressions. */
    static constexpr int maxExpressionDepth = 1000;
    /** Deepest nesting of conditional directives. */
    static constexpr int maxConditionalDepth = 256;
    /** Deepest nesting of included files. */
    static constexpr int maxIncludeDepth = 32;

    /** A visitor on the caller's table, which must outlive it; adds __FILE__ (0), __LINE__ (0)
        and __VERSION__ (150) unless the table holds them already. */
    explicit PreprocessorVisitor (PreprocessorSymbolTable* symbols);
    ~PreprocessorVisitor() override;

    /** Preprocesses one source (after additionalShaderHeader, if any) and returns `output`.
        The parser's log, then the walk's messages, go to `log`; a failed parse leaves
        `output` empty. */
    std::ostringstream& translate (std::istream& input, const std::string& basePath);

    /** Executes one node; false for a null node, an unknown class or a failure (logged). */
    bool visitNode (ParseTreeNode& node) override;

    /** Includes a file: parses the file that resolveIncludePath names and walks it with this
        visitor. Names that leave the base path, include cycles and nesting beyond
        maxIncludeDepth are refused with an error. Subclasses replace it. */
    virtual bool visitIncludeDirective (IncludeDirective* directive);

    /** Sets the folder against which includes are resolved. */
    void setBasePath (const std::string& path) { basePath = path; }

    /** Empties `output` and walks the tree. */
    void run (ParseTreeNode* root);

    /** The path of an included file: the name (slashes or backslashes) below basePath. */
    std::string resolveIncludePath (const std::string& fileName) const;

    /** The value of a condition expression. Throws std::runtime_error for a class or operator
        it does not know and for nesting beyond the limits. */
    std::int32_t evaluate (const Expression* expression);

    /** 1 when the name is a macro whose defined flag is set, else 0. */
    std::int32_t isDefined (const std::string& name) const;

    /** The value of a macro used in a condition: its replacement, arguments put in, parsed as
        an expression and evaluated; 0 with an error for an undefined macro, a wrong argument
        count, a body that is no expression, or a macro met again inside its own evaluation. */
    std::int32_t evaluateMacro (const Macro* macro);

    /** Defines the macro unless the table has the name; writes a line break. */
    bool visitDefineDirective (DefineDirective* directive);
    /** Clears the defined flag of the macro. */
    bool visitUndefineDirective (UndefineDirective* directive);
    /** Evaluates the condition and walks the chosen branch. */
    void visitConditionalDirective (ConditionalDirective* directive);
    /** Writes the text with the macros substituted. */
    bool visitTextNode (TextNode* node);

    /** The preprocessed text. */
    std::ostringstream output;
    /** The macro table; the caller's. */
    PreprocessorSymbolTable* symbols;
    /** Prints replacement tokens that have no text. */
    PreprocessorTerminals terminals;
    /** Folder of included files; empty: the working directory. */
    std::string basePath;
    /** Preprocessor source walked ahead of every input; empty by default. */
    std::string additionalShaderHeader;

protected:
    /** Canonical paths of the files being included, outermost first. */
    std::vector<std::string> includeStack;

private:
    void visitBranch (ParseTreeNode* branch);
    std::int32_t evaluateBinary (const Expression& e);
    std::int32_t evaluateAt (const Expression* e);
    const PreprocessorSymbolView& getView();

    std::vector<const PreprocessorSymbol*> evaluating;
    std::uint64_t conditionWork = 0;
    int conditionalDepth = 0;
    int expressionDepth = 0;
    PreprocessorSymbolView view;
    std::pair<size_t, size_t> viewSignature { SIZE_MAX, SIZE_MAX };
};
} // namespace kglsl
