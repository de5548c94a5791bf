// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Mapping/_3dLayersMappingLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Mapping/MappingCameraClasses.h"
#include "Plugins/Standard/3dLayers/Mapping/ReferencedCubeMapLayerGenerator.h"
#include "Plugins/Standard/3dLayers/Mapping/Wrapping3dMappings.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the mapping classes, the cube map classes and the mapping cameras with one library,
// each under its name and base type, in the order of the calls, and offers a factory for that
// library.
_3dLayersMappingLibrary::_3dLayersMappingLibrary()
{
    // One row per class, in registration order.
    qel::declareClass<Cylindrical3dMapping> (*this, "Cylindrical3dMapping", "Mapping3d", with3dLayersShaderSource ("Mapping/Cylindrical3dMapping.kglsl"));
    qel::declareClass<Spherical3dMapping> (*this, "Spherical3dMapping", "Mapping3d", with3dLayersShaderSource ("Mapping/Spherical3dMapping.kglsl"));
    declareCubeMapUnwrapperClasses (*this);
    qel::declareClass<ReferencedCubeMapLayerGenerator> (*this, "ReferencedCubeMapLayerGenerator", "ExternalResolutionLayerGenerator", { .attributes = { { "friendlyName", "\"Cube Map File\"" } } });
    // The base type's string names ReferencedCubeMapLayerGenerator as the conversion's target,
    // which the row above has declared.
    qel::declareClass<CubeMapFileToReferencedCubeMapLayerGenerator> (*this, "CubeMapFileToReferencedCubeMapLayerGenerator",
                                                                     "Converter({source=CubeMapFile, target=OwnedPointer(ReferencedCubeMapLayerGenerator)})");
    declareMappingCameraClasses (*this);
}

juce::String _3dLayersMappingLibrary::getName() const
{
    return "Mapping";
}

qel::Library* create3dLayersMappingLibrary()
{
    // The nothrow form turns a failed allocation of the library object into null; an exception
    // thrown inside the constructor would still reach the caller.
    return new (std::nothrow) _3dLayersMappingLibrary();
}

} // namespace vimor
