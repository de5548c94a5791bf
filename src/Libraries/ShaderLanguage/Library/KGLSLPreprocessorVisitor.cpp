// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Library/KGLSLPreprocessorVisitor.h"

#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorTree.h"

#include <juce_core/juce_core.h>

namespace kglsl
{
// Library and file are kept as references and have to outlive the visitor.
KGLSLPreprocessorVisitor::KGLSLPreprocessorVisitor (PreprocessorSymbolTable* table, SourceLibrary& libraryToUse, SourceFile& fileToUse)
    : PreprocessorVisitor (table), library (libraryToUse), file (fileToUse)
{
}

bool KGLSLPreprocessorVisitor::visitIncludeDirective (IncludeDirective* directive)
{
    if (directive == nullptr)
        return false;

    // Written before the lookup, so that a failed include keeps the line count too.
    output << "\n";
    auto* included = library.getFile (juce::String::fromUTF8 (directive->fileName.data(), (int) directive->fileName.size()));

    if (included == nullptr)
        return false;

    // Importing during the translation makes the included macros available to the text after the
    // directive.
    file.importFile (*included);
    return true;
}
} // namespace kglsl
