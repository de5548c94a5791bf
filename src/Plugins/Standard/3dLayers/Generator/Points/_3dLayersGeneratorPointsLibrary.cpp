// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Points/_3dLayersGeneratorPointsLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Points/GridPointsGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Points/GridPointsNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Points/ParticlesNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Points/RandomPointsGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Points/RandomPointsNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesIdentityVertexShader.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Registers the point geometries, their node generators and the pass-through vertex shader with
// the class system, all from the constructor. Base classes are passed by name, and none of those
// names is registered here. The two geometries and the vertex shader carry a shader source path,
// while the random and particle generators carry a main geometry type instead.
_3dLayersGeneratorPointsLibrary::_3dLayersGeneratorPointsLibrary()
{
    qel::declareClass<GridPointsGeometry> (*this, "GridPointsGeometry", "ParametricGeometry", with3dLayersShaderSource ("Generator/Points/GridPointsGeometry.kglsl"));
    // Takes a class object built by its own function, where the other entries name the C++ type as
    // a template argument.
    qel::Library::declareClass (*this, "GridPointsNodeGenerator", createGridPointsNodeGeneratorClass());
    qel::declareClass<RandomPointsGeometry> (*this, "RandomPointsGeometry", "PointsRenderedGeometry", with3dLayersShaderSource ("Generator/Points/RandomPointsGeometry.kglsl"));
    // The attribute value includes its own quotation marks, so the stored text is a quoted string.
    qel::declareClass<RandomPointsNodeGenerator> (*this, "RandomPointsNodeGenerator", "NodeGenerator", { .attributes = { { "mainGeometryType", "\"points\"" } } });
    qel::declareClass<ParticlesIdentityVertexShader> (*this, "ParticlesIdentityVertexShader", "VertexShader", with3dLayersShaderSource ("Particle/ParticlesIdentityVertexShader.kglsl"));
    qel::declareClass<ParticlesNodeGenerator> (*this, "ParticlesNodeGenerator", "NodeGenerator", { .version = 1, .attributes = { { "mainGeometryType", "\"points\"" } } });
}

juce::String _3dLayersGeneratorPointsLibrary::getName() const
{
    return "Points";
}

// Returns a plain pointer from new; nothing here keeps or deletes the library.
qel::Library* create3dLayersGeneratorPointsLibrary()
{
    return new _3dLayersGeneratorPointsLibrary();
}

} // namespace vimor
