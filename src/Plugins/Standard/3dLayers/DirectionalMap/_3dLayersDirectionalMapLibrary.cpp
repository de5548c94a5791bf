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
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the classes of the directional map component in one fixed sequence, run by the
// constructor. Some rows declare a class directly with its parent's name and, where it has one,
// its shader source; others call a helper that declares one or more classes itself. A class comes
// after the classes of this library it names as parent or argument, so a new row belongs below
// those it refers to.
_3dLayersDirectionalMapLibrary::_3dLayersDirectionalMapLibrary()
{
    // One row per class, in registration order; the template follows its plain class.
    qel::declareClass<ReferenceDirectionalMapGenerator> (*this, "ReferenceDirectionalMapGenerator", "DirectionalMapGenerator", { .attributes = { { "creatableInteractively", "False" }, { "canShareReferences", "True" } } });
    // Has no shader source of its own; the panorama, sphere and spot rows below name it as their
    // parent and bring theirs.
    qel::declareClass<TextureBasedDirectionalMap> (*this, "TextureBasedDirectionalMap", "DirectionalMap");
    declareLayerBasedDirectionalMapGenerator (*this);
    qel::declareClass<UniformDirectionalMap> (*this, "UniformDirectionalMap", "DirectionalMap", with3dLayersShaderSource ("DirectionalMap/UniformDirectionalMap.kglsl"));
    // Goes through its own helper because this generator needs a custom meta-class, which forwards
    // variable access to the map declared just above.
    declareUniformDirectionalMapGenerator (*this);
    qel::declareClass<EquirectangularDirectionalMap> (*this, "EquirectangularDirectionalMap", "TextureBasedDirectionalMap", with3dLayersShaderSource ("DirectionalMap/EquirectangularDirectionalMap.kglsl"));
    declareEquirectangularDirectionalMapGenerator (*this);
    qel::declareClass<SphereDirectionalMap> (*this, "SphereDirectionalMap", "TextureBasedDirectionalMap", with3dLayersShaderSource ("DirectionalMap/SphereDirectionalMap.kglsl"));
    declareSphereDirectionalMapGenerator (*this);
    qel::declareClass<CubeDirectionalMapGenerator> (*this, "CubeDirectionalMapGenerator", "DirectionalMapGenerator");
    declareVertexMaskDirectionalMapClasses (*this);
    // Declares four classes: the abstract component, the sun glare, the sky map and its generator.
    declareSkyDirectionalMapClasses (*this);
    // Also derives from the texture-based map, but unlike the panorama and the sphere it has no
    // generator helper called next to it.
    qel::declareClass<SpotDirectionalMap> (*this, "SpotDirectionalMap", "TextureBasedDirectionalMap", with3dLayersShaderSource ("DirectionalMap/SpotDirectionalMap.kglsl"));
    qel::declareClass<ReflectionProbe> (*this, "ReflectionProbe", "Renderable", { .attributes = { { "secret", "True" } } });
    qel::declareClass<ReflectionProbeDirectionalMapGenerator> (*this, "ReflectionProbeDirectionalMapGenerator", "DirectionalMapGenerator");
    declareCustomShaderDirectionalMapClasses (*this);
}

juce::String _3dLayersDirectionalMapLibrary::getName() const
{
    return "DirectionalMap";
}

qel::Library* create3dLayersDirectionalMapLibrary()
{
    // With nothrow, a failed allocation of the library object itself gives null. An exception
    // thrown inside the constructor, while classes are being declared, would still reach the
    // caller. The caller receives a plain pointer to the new object.
    return new (std::nothrow) _3dLayersDirectionalMapLibrary();
}

} // namespace vimor
