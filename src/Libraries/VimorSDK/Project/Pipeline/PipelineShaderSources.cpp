// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/PipelineShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace vimor
{
void declarePipelineShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    const PipelineShaderSource* found = nullptr;
    for (int i = 0; i < numPipelineShaderSources && found == nullptr; ++i)
        if (std::strcmp (pipelineShaderSources[i].fileName, fileName) == 0)
            found = &pipelineShaderSources[i];
    jassert (found != nullptr); // every declared file is compiled in
    static const PipelineShaderSource missing { "", "", "" };
    const auto& source = found != nullptr ? *found : missing;
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String::fromUTF8 (source.text)));
    c.getClass().setState ("shaderSourceCodeOrigin", std::make_shared<qel::State> (juce::String::fromUTF8 (source.path)));
}
} // namespace vimor
