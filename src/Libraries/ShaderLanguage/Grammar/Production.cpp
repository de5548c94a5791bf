// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/Production.h"

namespace kglsl
{
// Copies a grammar rule's body symbols; a null array or non-positive count leaves the body empty.
Production::Production (int leftHandSymbol, const int* bodySymbols, int count)
    : lhs (leftHandSymbol)
{
    if (count > 0 && bodySymbols != nullptr)
        body.assign (bodySymbols, bodySymbols + count);
}
} // namespace kglsl
