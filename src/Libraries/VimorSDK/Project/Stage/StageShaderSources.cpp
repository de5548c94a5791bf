// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/StageShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace vimor
{
void declareStageShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    const StageShaderSource* found = nullptr;
    for (int i = 0; i < numStageShaderSources && found == nullptr; ++i)
        if (std::strcmp (stageShaderSources[i].fileName, fileName) == 0)
            found = &stageShaderSources[i];
    jassert (found != nullptr); // every declared file is compiled in
    static const StageShaderSource missing { "", "", "" };
    const auto& source = found != nullptr ? *found : missing;
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String::fromUTF8 (source.text)));
    c.getClass().setState ("shaderSourceCodeOrigin", std::make_shared<qel::State> (juce::String::fromUTF8 (source.path)));
}
} // namespace vimor
