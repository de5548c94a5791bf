// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/GLSLSymbolNames.h"

#include "Libraries/ShaderLanguage/Grammar/GLSLParseTables.h"

namespace kglsl
{
std::string getGLSLSymbolName (int symbol)
{
    // The table answers unknown numbers with "", never null, so building the string is well
    // defined.
    return glslParseTables.getSymbolName (symbol);
}
} // namespace kglsl
