// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace vimor
{
void declareShaderSourceAttributes (qel::DeclarationContext& c, const char* text, const char* origin)
{
    jassert (text != nullptr); // every declared file is compiled in
    if (text == nullptr)
        return;
    // Stored as string values, not parsed as object text.
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String::fromUTF8 (text)));
    c.getClass().setState ("shaderSourceCodeOrigin", std::make_shared<qel::State> (juce::String::fromUTF8 (origin)));
}

const EmbeddedShaderSource* findEmbeddedShaderSource (const EmbeddedShaderSource* sources, int numSources, const char* name)
{
    for (int i = 0; i < numSources; ++i)
        if (std::strcmp (sources[i].name, name) == 0)
            return &sources[i];
    return nullptr;
}

void declareEmbeddedShaderSource (qel::DeclarationContext& c, const EmbeddedShaderSource* sources, int numSources, const char* name)
{
    const auto* source = findEmbeddedShaderSource (sources, numSources, name);
    declareShaderSourceAttributes (c, source != nullptr ? source->text : nullptr, source != nullptr ? source->treePath : nullptr);
}
} // namespace vimor
