// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <vector>

namespace graphics
{
/**
    Mixin of the globals objects that compute some of their variables on demand (derived matrices,
    say). Before a program's uniforms are set from the globals, the globals are told which of their
    variables the program reads, so that they bring those, and only those, up to date.
*/
class ShaderGlobalsInterface
{
public:
    /** Destructor. */
    virtual ~ShaderGlobalsInterface() = default;
    /** Brings the variables at these indices up to date; every variable when allVariables is set. */
    virtual void prepareUsedVariables (const std::vector<int>& variableIndices, bool allVariables) = 0;
};

} // namespace graphics
