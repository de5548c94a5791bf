// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <vector>

namespace kglsl
{
/**
    One grammar rule as the production lookups of the generated tables return it: the
    left-hand symbol and the body symbols, leftmost first. The caller owns the record.
*/
class Production
{
public:
    /** A rule with the given left side and the first `count` symbols of `bodySymbols` (none when count <= 0). */
    Production (int leftHandSymbol, const int* bodySymbols, int count);

    /** The left-hand nonterminal. */
    int lhs;
    /** The body symbols in order, leftmost first. */
    std::vector<int> body;
};
} // namespace kglsl
