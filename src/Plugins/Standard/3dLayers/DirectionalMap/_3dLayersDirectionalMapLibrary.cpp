// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/DirectionalMap/_3dLayersDirectionalMapLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/CubeDirectionalMapGenerator.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/CustomShaderDirectionalMap.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/LayerBasedDirectionalMapGenerators.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/ReferenceDirectionalMapGenerator.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/ReflectionProbe.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/SkyDirectionalMap.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/TextureBasedDirectionalMaps.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/UniformDirectionalMap.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/VertexMaskDirectionalMap.h"

#include <new>

namespace vimor
{
_3dLayersDirectionalMapLibrary::_3dLayersDirectionalMapLibrary()
{
    // One row per class, in registration order; the template follows its plain class.
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareClass<ReferenceDirectionalMapGenerator> (*this, "ReferenceDirectionalMapGenerator", "DirectionalMapGenerator"));
    declare (qel::declareClass<TextureBasedDirectionalMap> (*this, "TextureBasedDirectionalMap", "DirectionalMap"));
    declareLayerBasedDirectionalMapGenerator (*this, declared);
    declare (qel::declareClass<UniformDirectionalMap> (*this, "UniformDirectionalMap", "DirectionalMap"));
    declare (declareUniformDirectionalMapGenerator (*this));
    declare (qel::declareClass<EquirectangularDirectionalMap> (*this, "EquirectangularDirectionalMap", "TextureBasedDirectionalMap"));
    declare (declareEquirectangularDirectionalMapGenerator (*this));
    declare (qel::declareClass<SphereDirectionalMap> (*this, "SphereDirectionalMap", "TextureBasedDirectionalMap"));
    declare (declareSphereDirectionalMapGenerator (*this));
    declare (qel::declareClass<CubeDirectionalMapGenerator> (*this, "CubeDirectionalMapGenerator", "DirectionalMapGenerator"));
    declareVertexMaskDirectionalMapClasses (*this, declared);
    declareSkyDirectionalMapClasses (*this, declared);
    declare (qel::declareClass<SpotDirectionalMap> (*this, "SpotDirectionalMap", "TextureBasedDirectionalMap"));
    declare (qel::declareClass<ReflectionProbe> (*this, "ReflectionProbe", "Renderable"));
    declare (qel::declareClass<ReflectionProbeDirectionalMapGenerator> (*this, "ReflectionProbeDirectionalMapGenerator", "DirectionalMapGenerator"));
    declareCustomShaderDirectionalMapClasses (*this, declared);
}

_3dLayersDirectionalMapLibrary::~_3dLayersDirectionalMapLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
    {
        if ((*it)->getName() == "LayerBasedDirectionalMapGenerator")
            removeClassGenerator ("LayerBasedDirectionalMapGenerator");
        removeClass (*it);
    }
}

juce::String _3dLayersDirectionalMapLibrary::getName() const
{
    return "DirectionalMap";
}

qel::Library* create3dLayersDirectionalMapLibrary()
{
    return new (std::nothrow) _3dLayersDirectionalMapLibrary();
}

} // namespace vimor
