// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Colorizer/_3dLayersColorizerLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Colorizer/Colorizers.h"

#include <new>

namespace vimor
{
_3dLayersColorizerLibrary::_3dLayersColorizerLibrary()
{
    // One row per class, in registration order.
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareEnumeration<VertexMaskPreset> (*this, "VertexMaskPreset"));
    declare (qel::declareClass<GradientColorizer> (*this, "GradientColorizer", "FragmentColorShader"));
    declare (qel::declareEnumeration<VertexMaskPairPreset> (*this, "VertexMaskPairPreset"));
    declare (qel::declareClass<LayerColorizer> (*this, "LayerColorizer", "FragmentColorShader"));
    declare (qel::declareClass<FileToLayerColorizer> (*this, "FileToLayerColorizer", "Converter({source=File, target=OwnedPointer(LayerColorizer)})"));
}

_3dLayersColorizerLibrary::~_3dLayersColorizerLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersColorizerLibrary::getName() const
{
    return "Colorizer";
}

qel::Library* create3dLayersColorizerLibrary()
{
    return new (std::nothrow) _3dLayersColorizerLibrary();
}

} // namespace vimor
