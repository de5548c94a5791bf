// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/_3dLayersGeneratorMeshLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/AutoResolutionFrustum.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/AutoResolutionPlaneNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/CapsuleGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/CylinderGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/GeosphereGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshNodeGenerators.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshValueClasses.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/TorusGeometry.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Fills the library at construction with the mesh geometries, their node generators and a few
// shared value types, each under the text name by which it is registered. Types with declarations
// of their own go through the templated calls, which take the base class as text; most generators
// instead arrive as ready meta-classes from factory functions. In each geometry and generator pair
// the geometry is declared first, and the box's value types come ahead of both box classes. The
// creation function at the end hands out a new, filled library.
_3dLayersGeneratorMeshLibrary::_3dLayersGeneratorMeshLibrary()
{
    // Attribute values are expressions in text form, so a string value carries its own escaped
    // quotes inside the literal. Base names are text too: the compiler does not notice when a base
    // is renamed.
    qel::declareClass<AutoResolutionPlaneNodeGenerator> (*this, "AutoResolutionPlaneNodeGenerator", "ParametricNodeGenerator(PlaneGeometry)", { .attributes = { { "requiresAncestorOfClass", "\"CompoBasedLayerModifier\"" } } });
    qel::declareClass<AutoResolutionFrustum> (*this, "AutoResolutionFrustum", "Frustum", { .attributes = { { "requiresAncestorOfClass", "\"CompoBasedLayerModifier\"" } } });
    qel::Library::declareClass (*this, "SphereNodeGenerator", createSphereNodeGeneratorClass());
    // The last argument ties the class to its shader source by path, so moving or renaming the
    // kglsl file means changing this text as well.
    qel::declareClass<TorusGeometry> (*this, "TorusGeometry", "ParametricGeometry", with3dLayersShaderSource ("Generator/Mesh/TorusGeometry.kglsl"));
    qel::Library::declareClass (*this, "TorusNodeGenerator", createTorusNodeGeneratorClass());
    qel::declareEnumeration<AxisWireframe> (*this, "AxisWireframe");
    qel::declareClass<CubeFacesActivation> (*this, "CubeFacesActivation", "Object");
    qel::declareEnumeration<BoxUVMode> (*this, "BoxUVMode");
    qel::declareClass<BoxGeometry> (*this, "BoxGeometry", "ParametricGeometry", with3dLayersShaderSource ("Generator/Mesh/BoxGeometry.kglsl"));
    auto* boxGenerator = createBoxNodeGeneratorClass();
    // The static pointer and the library must refer to the same meta-class object, hence one
    // factory call whose result is kept in a local and used twice.
    BoxNodeGenerator::staticMetaClass = boxGenerator;
    qel::Library::declareClass (*this, "BoxNodeGenerator", boxGenerator);
    qel::declareClass<CylinderGeometry> (*this, "CylinderGeometry", "ParametricGeometry", with3dLayersShaderSource ("Generator/Mesh/CylinderGeometry.kglsl"));
    qel::Library::declareClass (*this, "CylinderNodeGenerator", createCylinderNodeGeneratorClass());
    // This geometry derives from the sphere base rather than directly from ParametricGeometry, and
    // is declared without a shader source of its own.
    qel::declareClass<GeosphereGeometry> (*this, "GeosphereGeometry", "BaseSphereGeometry");
    qel::Library::declareClass (*this, "GeosphereNodeGenerator", createGeosphereNodeGeneratorClass());
    qel::declareClass<CapsuleGeometry> (*this, "CapsuleGeometry", "ParametricGeometry", with3dLayersShaderSource ("Generator/Mesh/CapsuleGeometry.kglsl"));
    qel::Library::declareClass (*this, "CapsuleNodeGenerator", createCapsuleNodeGeneratorClass());
}

juce::String _3dLayersGeneratorMeshLibrary::getName() const
{
    return "Mesh";
}

qel::Library* create3dLayersGeneratorMeshLibrary()
{
    // Nothing here keeps the pointer, so the caller takes charge of the library.
    return new _3dLayersGeneratorMeshLibrary();
}

} // namespace vimor
