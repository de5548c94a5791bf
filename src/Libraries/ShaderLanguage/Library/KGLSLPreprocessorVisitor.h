// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorVisitor.h"

namespace kglsl
{
class SourceFile;
class SourceLibrary;

/**
    The preprocessor of a source library's files: an include names a file of the library,
    which is compiled once on its own and then imported (its macros linked, its functions
    listed); its text is never pasted. The directive's line stays an empty line, so line
    numbers keep matching the source.
*/
class KGLSLPreprocessorVisitor : public PreprocessorVisitor
{
public:
    /** A visitor on the file's macro table, resolving includes through the library. */
    KGLSLPreprocessorVisitor (PreprocessorSymbolTable* symbols, SourceLibrary& library, SourceFile& file);

    /** Writes a line break, then imports the library's file of that name; false when it has none (the library reports why). */
    bool visitIncludeDirective (IncludeDirective* directive) override;

    /** The library includes are resolved against. */
    SourceLibrary& library;
    /** The file being preprocessed. */
    SourceFile& file;
};
} // namespace kglsl
