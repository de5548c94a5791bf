// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstring>

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** Declares the class attributes shaderSourceCode (text) and shaderSourceCodeOrigin (origin, the
    text's path in the source tree) as string values. A null text means the file is not compiled
    in: it asserts and declares nothing. */
void declareShaderSourceAttributes (qel::DeclarationContext& c, const char* text, const char* origin);

/** The entry of a compiled-in shader table whose key member equals name, or null. */
template <typename Source>
const Source* findEmbeddedShaderSource (const Source* sources, int numSources, const char* Source::*key, const char* name)
{
    for (int i = 0; i < numSources; ++i)
        if (std::strcmp (sources[i].*key, name) == 0)
            return &sources[i];
    return nullptr;
}

/** Finds name in a compiled-in shader table by its key member and declares its text and origin
    member as the class's shader source attributes. */
template <typename Source>
void declareEmbeddedShaderSource (qel::DeclarationContext& c, const Source* sources, int numSources, const char* Source::*key, const char* Source::*origin, const char* name)
{
    const auto* source = findEmbeddedShaderSource (sources, numSources, key, name);
    declareShaderSourceAttributes (c, source != nullptr ? source->text : nullptr, source != nullptr ? source->*origin : nullptr);
}
} // namespace vimor
