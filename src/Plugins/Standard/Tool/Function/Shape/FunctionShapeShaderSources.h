// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** Declares the class attributes shaderSourceCode (the text of the shape's file, fileName being
    "SinusFunctionShape.kglsl" for example) and shaderSourceCodeOrigin (the file's path in the
    source tree, extension included). Asserts when the file is unknown. */
void declareShapeShaderSource (qel::DeclarationContext& c, const char* fileName);
} // namespace vimor
