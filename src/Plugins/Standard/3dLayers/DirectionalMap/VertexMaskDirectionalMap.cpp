// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/DirectionalMap/VertexMaskDirectionalMap.h"

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/ShaderDirectionalMapGeneratorClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Defines a map that colours the values of a vertex mask through a gradient, and the generator
// that supplies it. The map owns mask and gradient, whose defaults come from the declared text.
// The generator owns one reference to a stand-alone geometry and prepares the mask against it
// before each hand-out, so a caller gets either a map with a prepared mask or null.
void VertexMaskDirectionalMap::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VertexMaskDirectionalMap::mask, "OwnedPointer(VertexMask)", "mask", { { "default", "=> 'NoiseVertexMask void" }, { "displayInElementTree", "True" } });
    c.variable (&VertexMaskDirectionalMap::gradient, "OwnedPointer(Function({input=Percentage,output=ColorWithAlpha}))", "gradient",
                { { "default", "=> 'TritoneColorFunction void" }, { "displayInElementTree", "True" } });
}

VertexMaskDirectionalMap::VertexMaskDirectionalMap() : DirectionalMap (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

VertexMaskDirectionalMap::~VertexMaskDirectionalMap()
{
    mask.set (nullptr, false);
    gradient.set (nullptr, false);
}

//==============================================================================
void VertexMaskDirectionalMapGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareMapVariablesOf (c, "VertexMaskDirectionalMap");
}

VertexMaskDirectionalMapGenerator::VertexMaskDirectionalMapGenerator() : geometry (new DummyGeometry())
{
    // This list is what a mask may draw on during prepare; adding a property here widens the set
    // of masks that can work.
    geometry->properties = { GeometryProperty::points, GeometryProperty::texCoords };
    // The member is a raw pointer, so this reference keeps the geometry alive until the destructor
    // gives it back. The two calls must stay paired.
    geometry->addReference();
}

VertexMaskDirectionalMapGenerator::~VertexMaskDirectionalMapGenerator()
{
    geometry->releaseReference();
}

qel::Object* VertexMaskDirectionalMapGenerator::getDirectionalMap()
{
    auto* map = dynamic_cast<VertexMaskDirectionalMap*> (ShaderDirectionalMapGenerator::getDirectionalMap());
    // The order of the tests matters: the map is checked before its members are read, and both
    // members before the mask is used.
    if (map == nullptr || map->mask.get() == nullptr || map->gradient.get() == nullptr)
        return nullptr;
    // Preparing on every call, not just once, means that a mask replaced since the last call is
    // prepared too before the map goes out.
    if (! map->mask.get()->prepare (geometry))
        return nullptr;
    return map;
}

void declareVertexMaskDirectionalMapClasses (qel::Library& library)
{
    // The map is declared first because the generator's parent class, named in the next call,
    // takes it as its argument.
    qel::declareClass<VertexMaskDirectionalMap> (library, "VertexMaskDirectionalMap", "DirectionalMap", with3dLayersShaderSource ("DirectionalMap/VertexMaskDirectionalMap.kglsl"));
    declareShaderDirectionalMapGenerator<VertexMaskDirectionalMapGenerator> (library, "VertexMaskDirectionalMapGenerator",
                                                                             "ShaderDirectionalMapGenerator(VertexMaskDirectionalMap)");
}

} // namespace vimor
