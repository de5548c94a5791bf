// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** A shader text of the graphics area, as compiled in from its file. */
struct GraphicsShaderSource
{
    /** The file name, "Common.kglsl" for example. */
    const char* fileName;
    /** Its path in the source tree, "src/Libraries/VimorSDK/Graphics/Common.kglsl" for example. */
    const char* path;
    /** The text. */
    const char* text;
};

/** The compiled-in texts, sorted by path. */
extern const GraphicsShaderSource graphicsShaderSources[];
/** Their number. */
extern const int numGraphicsShaderSources;

/** The source of that file name, or null when there is none. */
const GraphicsShaderSource* findGraphicsShaderSource (const char* fileName);

/** Declares the class attributes shaderSourceCode (the text of fileName) and shaderSourceCodeOrigin
    (its path in the source tree). Asserts when the file is unknown. */
void declareGraphicsShaderSource (qel::DeclarationContext& c, const char* fileName);

/** Declares the shared include fileName as the class attribute "shaderInclude" followed by its base
    name, and its path as the same name followed by "Origin". */
void declareGraphicsShaderInclude (qel::DeclarationContext& c, const char* fileName);
} // namespace vimor
