// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Library/VariableTable.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorSymbolTable.h"

#include <memory>
#include <string>
#include <vector>

namespace kglsl
{
class GLSLFunctionDefinition;
class GLSLNode;
class GLSLStructSpecifier;
class GLSLTranslation;
class GLSLTypeSpecifier;

/**
    One named kglsl source and what its compilation produced: the syntax tree, the function
    definitions it can call (those of imported files first), its macros with links to the
    imported files' macros, its file-level layout declarations and, as a VariableTable, its
    global variables. Its structs are registered in the library.

    Files usually belong to a SourceLibrary, which compiles them on demand; a caller may also
    compile a stand-alone file against a library:
    @code
    SourceFile custom ("Custom code", text);
    if (custom.compile (library, true))
        for (int i = 0; i < custom.getNumVariables(); ++i)
            ...
    @endcode
*/
class SourceFile : public VariableTable
{
public:
    /** An uncompiled file. */
    SourceFile (std::string name, std::string text);
    /** Destroys the syntax tree and the macro table. */
    ~SourceFile() override;

    SourceFile (const SourceFile&) = delete;
    SourceFile& operator= (const SourceFile&) = delete;

    /**
        Preprocesses, parses and declares the file's externals against the library, reporting
        on its context. False, leaving the file uncompiled, only when no syntax tree results.
        A file that is already compiled stays as it is (true). With importCommon the
        library's common file is imported first (unless it is this file).
    */
    bool compile (SourceLibrary& library, bool importCommon);

    /** The preprocessed text (without the prefix line); errors are reported, the text is returned regardless. */
    std::string preprocess (SourceLibrary& library, const std::string& source, bool importCommon);

    /** The syntax tree of a preprocessed text (owned by the caller), or null with an error. */
    GLSLTranslation* parse (SourceLibrary& library, const std::string& preprocessed);

    /** Registers the structs, global variables, layout declarations and functions of the tree. */
    void declareExternals (SourceLibrary& library, GLSLTranslation& translation);

    /** Registers and initialises the struct model of a specifier; false with an error when it has no name or the name is taken. */
    bool declareStruct (SourceLibrary& library, GLSLStructSpecifier* specifier);

    /**
        The rewriter check: prints the tree and its identity rewrite; when the texts differ,
        reports the error " == Rewriter error == " and the two texts as information
        ("Translation: ", "Translation Copy: ") and returns false.
    */
    static bool checkIdentityRewrite (SourceLibrary& library, GLSLNode& tree);

    /** Links the other file's macros and appends its function definitions that are not yet listed. */
    void importFile (SourceFile& other);

    /** The file name, such as "Common.kglsl". */
    const std::string& getName() const noexcept { return name; }
    /** The source text. */
    const std::string& getText() const noexcept { return text; }
    /** Imported files' function definitions in import order, then the file's own in source order; not owned. */
    const std::vector<GLSLFunctionDefinition*>& getFunctionDefinitions() const noexcept { return functionDefinitions; }
    /** The file's macros, with links to the tables of the imported files. */
    PreprocessorSymbolTable& getSymbolTable() noexcept { return symbols; }
    /** The syntax tree; null until a compilation succeeds. */
    GLSLTranslation* getSyntaxTree() const noexcept { return syntaxTree.get(); }
    /** Type specifiers of file-level declarations with a layout and no declarator, e.g. `layout (triangles) in;`. */
    const std::vector<GLSLTypeSpecifier*>& getLayoutDeclarations() const noexcept { return layoutDeclarations; }

    //==============================================================================
    // Diagnostic switches, all off; each prints a stage of compile as information.

    /** "Input ===>" and the text before preprocessing. */
    bool showInput = false;
    /** "Preprocessor Tokens ===>" and the preprocessor's token listing. */
    bool showPreprocessorTokens = false;
    /** The preprocessor's log, result and symbols (and no preprocessing error). */
    bool showPreprocessor = false;
    /** "Tokenizer ===>" and the GLSL token listing of the preprocessed text. */
    bool showTokens = false;
    /** The parser's log and the tree listing. */
    bool showParser = false;
    /** "Pretty Printer ==>" and the tree printed as GLSL. */
    bool showPrettyPrint = false;
    /** Checks that the identity rewrite of the tree prints the same text. */
    bool checkRewriter = false;
    /** With showInput and showPreprocessor, also writes "input.txt" and "preprocessed.txt" to the program's diagnostics folder. */
    bool writeFiles = false;

private:
    void reportInformation (const std::string& text) const;

    std::string name;
    std::string text;
    std::vector<GLSLFunctionDefinition*> functionDefinitions;
    PreprocessorSymbolTable symbols;
    std::unique_ptr<GLSLTranslation> syntaxTree;
    std::vector<GLSLTypeSpecifier*> layoutDeclarations;
};
} // namespace kglsl
