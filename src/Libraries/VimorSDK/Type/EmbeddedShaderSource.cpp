// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace vimor
{
// Attaches shader text and its origin to a class as string attributes. Everything ends in
// withShaderSourceAttributes: the declare functions pass its result on to
// declareClassOptionAttributes, and the embedded variants first look the name up in a table.
void declareShaderSourceAttributes (qel::DeclarationContext& c, const char* text, const char* origin)
{
    qel::declareClassOptionAttributes (c, withShaderSourceAttributes (text, origin));
}

qel::ClassOptions withShaderSourceAttributes (const char* text, const char* origin, qel::ClassOptions options)
{
    jassert (text != nullptr); // every declared file is compiled in
    // Where the assertion is compiled out, a null text still returns the options unchanged.
    if (text == nullptr)
        return options;
    // Stored as string values, not parsed as object text.
    options.strings.insert (options.strings.begin(), { { "shaderSourceCode", juce::String::fromUTF8 (text) }, { "shaderSourceCodeOrigin", juce::String::fromUTF8 (origin) } });
    return options;
}

// The match is exact and case-sensitive, and the first entry wins. Each entry needs a non-null
// name, since strcmp gets it unchecked.
const EmbeddedShaderSource* findEmbeddedShaderSource (const EmbeddedShaderSource* sources, int numSources, const char* name)
{
    for (int i = 0; i < numSources; ++i)
        if (std::strcmp (sources[i].name, name) == 0)
            return &sources[i];
    return nullptr;
}

void declareEmbeddedShaderSource (qel::DeclarationContext& c, const EmbeddedShaderSource* sources, int numSources, const char* name)
{
    qel::declareClassOptionAttributes (c, withEmbeddedShaderSource (sources, numSources, name));
}

qel::ClassOptions withEmbeddedShaderSource (const EmbeddedShaderSource* sources, int numSources, const char* name, qel::ClassOptions options)
{
    const auto* source = findEmbeddedShaderSource (sources, numSources, name);
    // A name not in the table becomes a null text, so it asserts and adds nothing.
    return withShaderSourceAttributes (source != nullptr ? source->text : nullptr, source != nullptr ? source->treePath : nullptr, std::move (options));
}
} // namespace vimor
