// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ClassOptions.h"

namespace vimor
{
/** A shader text compiled in from its file: the build makes a table of them per component. */
struct EmbeddedShaderSource
{
    /** What the table is searched by: the file name, or the path under a plugin's folder
        ("Generator/GradientTexture.kglsl" for example). */
    const char* name;
    /** Its path in the source tree; null in a table that does not record it. */
    const char* treePath;
    /** The text. */
    const char* text;
};

/** Declares the class attributes shaderSourceCode (text) and shaderSourceCodeOrigin (origin, the
    text's path in the source tree) as string values. A null text means the file is not compiled
    in: it asserts and declares nothing. */
void declareShaderSourceAttributes (qel::DeclarationContext& c, const char* text, const char* origin);

/** options with shaderSourceCode (text) and shaderSourceCodeOrigin (origin) put first among its
    strings, for a class registration to declare. A null text asserts and adds neither. */
qel::ClassOptions withShaderSourceAttributes (const char* text, const char* origin, qel::ClassOptions options = {});

/** Finds name in a compiled-in shader table; null when it is not there. */
const EmbeddedShaderSource* findEmbeddedShaderSource (const EmbeddedShaderSource* sources, int numSources, const char* name);

/** Finds name in a compiled-in shader table and declares its text and tree path as the class's
    shader source attributes. */
void declareEmbeddedShaderSource (qel::DeclarationContext& c, const EmbeddedShaderSource* sources, int numSources, const char* name);

/** options with the shader source attributes declareEmbeddedShaderSource declares for name. */
qel::ClassOptions withEmbeddedShaderSource (const EmbeddedShaderSource* sources, int numSources, const char* name, qel::ClassOptions options = {});
} // namespace vimor
