// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** A shader text of the pipeline component, as compiled in from its file. */
struct PipelineShaderSource
{
    /** The file name, "PixelizedTexture.kglsl" for example. */
    const char* fileName;
    /** Its path in the source tree. */
    const char* path;
    /** The text. */
    const char* text;
};

/** The compiled-in texts, sorted by path. */
extern const PipelineShaderSource pipelineShaderSources[];
/** Their number. */
extern const int numPipelineShaderSources;

/** Declares the class attributes shaderSourceCode (the text of fileName) and shaderSourceCodeOrigin
    (its path in the source tree). Asserts when the file is unknown. */
void declarePipelineShaderSource (qel::DeclarationContext& c, const char* fileName);
} // namespace vimor
