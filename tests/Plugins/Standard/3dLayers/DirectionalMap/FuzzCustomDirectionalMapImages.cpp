// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary text as the image of a custom-shader directional map, with the 2D,
// 3D and function plugins loaded, and no GL. The text goes through the shader front-end check,
// then through the dynamic-variable extraction of its uniforms, then the generator answers its map
// and its validity as the rendering side asks for them. Nothing crashes, leaks or recurses, and a
// refused text never gives a map.
//
// Input: the whole input is the text (UTF-8), for example
// "uniform float k = 0.5;\nvec4 main(vec3 d, float s) { return vec4(d * k, 1.0); }".
#include "../FuzzObjectTextSupport.h"

#include "Libraries/Framework/Variable/DynamicVariableVector.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/CustomShaderDirectionalMap.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 16))
        return 0;
    fuzzObjectTextSupport::ensurePluginLibraries();
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);

    const auto refusal = vimor::CustomShaderDirectionalMapGenerator::checkImageSource (text);

    auto* generator = dynamic_cast<vimor::CustomShaderDirectionalMapGenerator*> (qel::findClassByName ("CustomShaderDirectionalMapGenerator")->createObject (nullptr));
    if (generator == nullptr)
        std::abort();
    generator->addReference();
    generator->shaderTexture.shaderSourceCode.setValue (text, false);
    {
        // The extraction reports on the calling thread's context: keep those reports quiet.
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        qel::updateDynamicVariables (generator->dynamicVariables);
    }
    auto* map = generator->getDirectionalMap();
    qel::SuccessStatus status;
    const bool valid = generator->checkValidity (status);
    if ((map == nullptr) != refusal.isNotEmpty() || (valid && refusal.isNotEmpty()))
        std::abort();
    (void) generator->computeContentVersion();
    generator->releaseReference();
    return 0;
}
