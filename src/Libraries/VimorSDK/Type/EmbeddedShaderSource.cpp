// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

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
} // namespace vimor
