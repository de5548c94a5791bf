// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The audio library with what its analysis classes build on: link sources (tool), buffer shapes
// (functions) and renderables (layers), declared before it so that every base class resolves.
#pragma once

#include "../../Libraries/VimorSDK/Function/FunctionTestSupport.h"
#include "../../Libraries/VimorSDK/Layer/LayerTestSupport.h"
#include "../../Libraries/VimorSDK/Tool/LinkTestSupport.h"

#include "Plugins/Audio/AudioLibrary.h"

namespace audioAnalysisTestSupport
{
/** Declares the link, function and layer classes, then (again, when it came first) the audio
    library. */
inline void ensureAudioAnalysisClasses()
{
    linkTestSupport::ensureLinkClasses();
    functionTestSupport::ensureFunctionLibrary();
    layertest::ensureLayerLibrary();
    auto& top = qel::getTopLevelLibrary();
    auto* tone = qel::findClassByName ("OscillatorSoundTrack");
    if (top.findChildLibrary ("Audio") != nullptr && (tone == nullptr || tone->getInitializedBaseClass() == nullptr))
        top.removeChildLibrary ("Audio");
    if (top.findChildLibrary ("Audio") == nullptr)
        top.addChildLibrary (new vimor::AudioLibrary());
}
} // namespace audioAnalysisTestSupport
