// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace vimor
{
const FunctionShaderSource* findFunctionShaderSource (const char* fileName)
{
    for (int i = 0; i < numFunctionShaderSources; ++i)
        if (std::strcmp (functionShaderSources[i].fileName, fileName) == 0)
            return &functionShaderSources[i];
    return nullptr;
}

void declareFunctionShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    auto* source = findFunctionShaderSource (fileName);
    jassert (source != nullptr); // every declared file is compiled in
    if (source == nullptr)
        return;
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String::fromUTF8 (source->text)));
    c.getClass().setState ("shaderSourceCodeOrigin", std::make_shared<qel::State> (juce::String::fromUTF8 (source->path)));
}
} // namespace vimor
