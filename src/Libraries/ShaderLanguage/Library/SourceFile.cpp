// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Library/SourceFile.h"

#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLLexer.h"
#include "Libraries/ShaderLanguage/Grammar/GLSLParser.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/PreprocessorTerminals.h"
#include "Libraries/ShaderLanguage/Library/KGLSLPreprocessorVisitor.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorLexer.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorTree.h"
#include "Libraries/ShaderLanguage/Rewriting/Rewriter.h"
#include "Libraries/ShaderLanguage/Tree/DiagnosticText.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"
#include "Libraries/ShaderLanguage/Tree/TreePrettyPrinterVisitor.h"

#include <algorithm>
#include <sstream>

namespace kglsl
{
namespace sourceFileDetail
{
// The first line of every preprocessed text: the preprocessor needs a line before the source's own.
const std::string prefixLine = "// - \n";

bool beginsWith (const std::string& text, const std::string& start)
{
    // A text shorter than start compares as unequal, so no length test is needed.
    return text.compare (0, start.size(), start) == 0;
}

// Diagnostic files go to the program's own data folder, never to a shared one.
std::string diagnosticFolder()
{
    // Without a program object there is no data folder, and the path is empty.
    if (auto* program = qel::getProgram())
        return program->getUserDataDirectory ("diagnostics").getFullPathName().toStdString();

    return {};
}

std::string toStdString (const juce::String& text)
{
    return text.toStdString();
}

// A declaration without declarator: the grammar names its sole variable "anonym".
bool isAnonymousDeclaration (const GLSLDeclarationList& list)
{
    return ! list.variables.empty() && list.variables.front() != nullptr && list.variables.front()->name != nullptr && list.variables.front()->name->value == "anonym";
}
// Whether the text holds anything but blanks and comments.
bool hasTokens (const std::string& text)
{
    std::istringstream stream (text);
    // No type-name map is passed, so this trial run cannot add names to the library's map.
    GLSLLexer lexer (&stream, getGLSLTerminals().getKeywordTokens(), nullptr);
    // The first token settles the question; the unique_ptr frees it, and null means the text ended
    // without one.
    return std::unique_ptr<Token> (lexer.nextToken()) != nullptr;
}
} // namespace sourceFileDetail

using namespace sourceFileDetail;

SourceFile::SourceFile (std::string nameToUse, std::string textToUse) : name (std::move (nameToUse)), text (std::move (textToUse))
{
}

SourceFile::~SourceFile() = default;

void SourceFile::reportInformation (const std::string& message) const
{
    // The library is known only once compile has begun; messages before that are dropped.
    if (library != nullptr)
        library->reportInformation (message);
}

//==============================================================================
bool SourceFile::compile (SourceLibrary& libraryToUse, bool importCommon)
{
    // A compiled file is not compiled again. After a failed parse the tree is still null, so
    // another call repeats all the steps.
    if (syntaxTree != nullptr)
        return true;

    library = &libraryToUse;
    // A failed attempt may have left functions imported by its includes, so a repeated one starts
    // with empty lists.
    functionDefinitions.clear();
    variables.clear();
    layoutDeclarations.clear();

    if (showInput)
    {
        reportInformation ("Input ===>\n" + text);

        if (writeFiles)
            writeDiagnosticFile (text, "input.txt", diagnosticFolder());
    }

    if (showPreprocessorTokens)
    {
        // The listing reads its own stream with its own lexer, so the real preprocessing below is
        // not affected.
        std::istringstream stream (prefixLine + text);
        const PreprocessorTerminals terminals;
        PreprocessorLexer lexer (&stream, terminals.getKeywordTokens());
        reportInformation ("Preprocessor Tokens ===>\n" + toStdString (dumpTokens (lexer, terminals)));
    }

    // Has to come before lexing: includes are compiled during this step, and the type names they
    // declare must be in the library's map when this text is read.
    const auto preprocessed = preprocess (libraryToUse, text, importCommon);

    if (showTokens)
    {
        std::istringstream stream (preprocessed);
        auto typeNames = libraryToUse.getTypeNames(); // a copy: the listing must not declare names
        const GLSLTerminals terminals;
        GLSLLexer lexer (&stream, terminals.getKeywordTokens(), &typeNames);
        reportInformation ("Tokenizer ===>\n" + toStdString (dumpTokens (lexer, terminals)));
    }

    // parse hands over a tree the caller owns; null means it has already reported the error.
    syntaxTree.reset (parse (libraryToUse, preprocessed));

    if (syntaxTree == nullptr)
        return false;

    if (showPrettyPrint)
        reportInformation ("Pretty Printer ==>\n" + nodeToString (syntaxTree.get()));

    // The lists filled here hold plain pointers into the tree, so they are valid only as long as
    // syntaxTree keeps it.
    declareExternals (libraryToUse, *syntaxTree);

    // The outcome is reported but does not decide whether the file compiles.
    if (checkRewriter)
        checkIdentityRewrite (libraryToUse, *syntaxTree);

    return true;
}

std::string SourceFile::preprocess (SourceLibrary& libraryToUse, const std::string& source, bool importCommon)
{
    // Macros of an earlier run must not be visible to this one.
    symbols.clear();

    // The common file is imported before the text is translated, so its macros apply from the
    // first line on. The last test keeps it from importing itself when it is the file being
    // compiled.
    if (auto* common = libraryToUse.getCommonFile(); importCommon && common != nullptr && common != this)
        importFile (*common);

    std::istringstream input (prefixLine + source);
    KGLSLPreprocessorVisitor preprocessor (&symbols, libraryToUse, *this);
    preprocessor.translate (input, {});

    const auto out = preprocessor.output.str();
    const auto log = preprocessor.log.str();
    const auto result = out.size() >= prefixLine.size() ? out.substr (prefixLine.size()) : std::string();

    if (showPreprocessor)
    {
        reportInformation ("Preprocessor Log ===> " + log);
        reportInformation ("Preprocessor Res ===>\n" + result);

        PreprocessorSymbolView visible;
        symbols.mergeInto (visible);
        const PreprocessorTerminals terminals;
        std::string listing = "Preprocessor Symbols ==>\n";

        for (const auto& [symbolName, symbol] : visible)
        {
            listing += "PP Symbol " + symbolName + " => ";
            listing += symbol->replacement != nullptr ? symbol->replacement->toString (terminals) : std::string ("<no-tokens");
            listing += "\n";
        }

        reportInformation (listing);

        if (writeFiles)
            writeDiagnosticFile (result, "preprocessed.txt", diagnosticFolder());
    }
    else if (! beginsWith (log, "  accepted."))
    {
        // The error does not stop the work: whatever text was produced is still returned and
        // parsed.
        libraryToUse.reportError ("Preprocessing " + name + ": " + log);
    }

    return result;
}

GLSLTranslation* SourceFile::parse (SourceLibrary& libraryToUse, const std::string& preprocessed)
{
    // The grammar needs one declaration; a file of only macros and comments is an empty translation.
    if (! hasTokens (preprocessed))
        return new GLSLTranslation();

    std::istringstream stream (preprocessed);
    // The parser works on the library's own map, not a copy, so type names declared here remain
    // for the files that follow.
    GLSLParser parser (stream, &libraryToUse.getTypeNames());
    // Holds the tree until the end, so the early returns below free it.
    std::unique_ptr<ParseTreeNode> root (parser.parse());
    const auto log = parser.getLog();
    // An empty log counts as success as well.
    const bool clean = log.empty() || beginsWith (log, "  accepted.");

    if (root == nullptr)
    {
        libraryToUse.reportError ("Parsing " + name + ": " + log);
        return nullptr;
    }

    // A tree that comes with complaints is still used, so this is a warning; only a missing tree
    // or one of the wrong type fails the file.
    if (! clean)
        libraryToUse.reportWarning ("Parsing " + name + ": " + log);

    auto* translation = root->as<GLSLTranslation>();

    if (translation == nullptr)
    {
        libraryToUse.reportError ("Parse node is not a glsl translation");
        return nullptr;
    }

    if (showParser)
    {
        reportInformation ("Parser Log ===>\n" + log);
        std::ostringstream listing;
        TreePrettyPrinterVisitor printer (&listing);
        translation->accept (printer);
        reportInformation ("Parser Print ===>\n" + listing.str());
    }

    // Gives up ownership to the caller; without it the tree would be deleted on return and
    // translation would dangle.
    root.release();
    return translation;
}

void SourceFile::declareExternals (SourceLibrary& libraryToUse, GLSLTranslation& translation)
{
    // Sorts the top-level declarations into the file's lists. Null entries and declarations that
    // are neither a list nor a function are passed over.
    for (auto* declaration : translation.declarations)
    {
        if (declaration == nullptr)
            continue;

        if (auto* list = declaration->as<GLSLDeclarationList>())
        {
            // Tests for a layout qualifier without a declarator, as in "layout(triangles) in;".
            // Such a declaration names no variable, so its type node is what gets recorded.
            if (isAnonymousDeclaration (*list) && list->type != nullptr && list->type->qualifier != nullptr && list->type->qualifier->layout != nullptr)
            {
                layoutDeclarations.push_back (list->type);
            }
            else if (auto* structSpecifier = list->type != nullptr ? list->type->as<GLSLStructSpecifier>() : nullptr)
            {
                // The return value is not used: a struct that is refused has been reported, and
                // the loop goes on with the next declaration.
                declareStruct (libraryToUse, structSpecifier);
            }
            else if (! isAnonymousDeclaration (*list))
            {
                // A declaration without declarator (a precision statement) declares no variable.
                addDeclarationList (list);
            }
        }
        else if (auto* function = declaration->as<GLSLFunctionDefinition>())
        {
            functionDefinitions.push_back (function);
        }
    }
}

bool SourceFile::declareStruct (SourceLibrary& libraryToUse, GLSLStructSpecifier* specifier)
{
    if (specifier == nullptr || specifier->name == nullptr)
    {
        libraryToUse.reportError ("No struct name");
        return false;
    }

    const auto structName = specifier->name->value;

    // Checked before the library's declareStruct is called, so a second struct of the same name
    // leaves the first one untouched.
    if (libraryToUse.hasStruct (structName))
    {
        libraryToUse.reportError ("Struct " + structName + " is already declared");
        return false;
    }

    // The model is given this file and the specifier node, which belongs to the file's syntax
    // tree.
    return libraryToUse.declareStruct (structName).initialize (&libraryToUse, this, structName, specifier, false);
}

void SourceFile::importFile (SourceFile& other)
{
    symbols.link (&other.symbols);

    // The other file's list already includes what it imported itself, so one pass brings in
    // indirect imports too. The search keeps a function single when it arrives by two routes: if A
    // includes B and C, and B includes C, the functions of C are listed once.
    for (auto* function : other.functionDefinitions)
        if (std::find (functionDefinitions.begin(), functionDefinitions.end(), function) == functionDefinitions.end())
            functionDefinitions.push_back (function);
}

bool SourceFile::checkIdentityRewrite (SourceLibrary& libraryToUse, GLSLNode& tree)
{
    // Printed before the rewriter runs, so that a change it made to its input would show up as a
    // difference.
    const auto printed = nodeToString (&tree);
    Rewriter copier;
    // The copy serves the comparison alone and is freed on return; the file keeps its original
    // tree.
    std::unique_ptr<GLSLNode> copy (copier.rewrite (&tree));
    const auto copyPrinted = nodeToString (copy.get());

    // Only the printed texts are compared, so a difference that printing does not show goes
    // unnoticed.
    if (printed == copyPrinted)
        return true;

    libraryToUse.reportError (" == Rewriter error == ");
    libraryToUse.reportInformation ("Translation: " + printed);
    libraryToUse.reportInformation ("Translation Copy: " + copyPrinted);
    return false;
}
} // namespace kglsl
