// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** A shader text of the stage component, as compiled in from its file. */
struct StageShaderSource
{
    /** The file name, "PixelLocator.kglsl" for example. */
    const char* fileName;
    /** Its path in the source tree. */
    const char* path;
    /** The text. */
    const char* text;
};

/** The compiled-in texts, sorted by path. */
extern const StageShaderSource stageShaderSources[];
/** Their number. */
extern const int numStageShaderSources;

/** Declares the class attributes shaderSourceCode (the text of fileName) and shaderSourceCodeOrigin
    (its path in the source tree). Asserts when the file is unknown. */
void declareStageShaderSource (qel::DeclarationContext& c, const char* fileName);
} // namespace vimor
