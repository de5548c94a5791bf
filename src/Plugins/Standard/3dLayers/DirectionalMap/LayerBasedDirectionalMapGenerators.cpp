// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/DirectionalMap/LayerBasedDirectionalMapGenerators.h"

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dClassGenerator.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/TextureBasedDirectionalMaps.h"

#include <utility>

namespace vimor
{
// Presents the texture of a 2D layer as a directional map, through one map object that is made on
// demand and then kept until the generator is destroyed. getDirectionalMap writes the layer's
// texture and the orientation into that same object, so callers share it and get no copy. The
// panorama variant also exposes the map's variables as its own: declareVariables adds their
// signatures and the meta-class's getVariable finds the objects, and both must use the same
// offset.
void LayerBasedDirectionalMapGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LayerBasedDirectionalMapGenerator::generator, "OwnedPointer(LayerGenerator)", "generator",
                { { "default", "=> 'ReferencedImageLayerGenerator void" }, { "displayInElementTree", "True" } });
}

LayerBasedDirectionalMapGenerator::LayerBasedDirectionalMapGenerator()
{
    qel::parentDeclaredMembers (*this);
}

LayerBasedDirectionalMapGenerator::~LayerBasedDirectionalMapGenerator()
{
    // The member is cleared before the reference taken in getOrCreateMap is given back, so nothing
    // that runs during the release can reach the map through it.
    if (map != nullptr)
        std::exchange (map, nullptr)->releaseReference();
    generator.set (nullptr, false);
}

qel::Object* LayerBasedDirectionalMapGenerator::getDirectionalMap()
{
    auto* layer = generator.get();
    if (layer == nullptr)
        return nullptr;
    auto* texture = layer->getTexture();
    if (texture == nullptr)
        return nullptr;
    // Comes after the layer and texture tests, so a call that has nothing to show creates no map.
    if (getOrCreateMap() == nullptr)
        return nullptr;
    map->rotationMatrix.setMatrix (glm::mat3 (orientation.getRotationMatrix()));
    // The map outlives the frame, so its texture is replaced only when the layer hands out a
    // different pointer; the matrix is written on each call that gets this far.
    if (map->texture.get() != texture)
        map->texture.set (texture, true);
    return map;
}

TextureBasedDirectionalMap* LayerBasedDirectionalMapGenerator::getOrCreateMap()
{
    // A failed creation leaves map null, so the next call tries again; a successful one is
    // returned from then on.
    if (map == nullptr)
    {
        auto* cls = getClass() != nullptr ? getClass()->getClassAttribute ("shader", nullptr) : nullptr;
        auto* made = cls != nullptr ? cls->createObject (this) : nullptr;
        // The reference added below is the one the destructor releases.
        map = dynamic_cast<TextureBasedDirectionalMap*> (made);
        if (map != nullptr)
            map->addReference();
        else if (made != nullptr)
        {
            // Not a texture-based map: counted once so that releasing destroys it.
            made->addReference();
            made->releaseReference();
        }
    }
    return map;
}

Element* LayerBasedDirectionalMapGenerator::getMainSubElement()
{
    return generator.get();
}

//==============================================================================
namespace layerBasedDirectionalMap
{
/** The sphere image's generator: no variable of its own. */
class SphereDirectionalMapGenerator : public LayerBasedDirectionalMapGenerator
{
    QEL_OBJECT (SphereDirectionalMapGenerator, LayerBasedDirectionalMapGenerator)

public:
    SphereDirectionalMapGenerator() = default;
};

/** The panorama's generator: the standard pack's panorama by default, then the map's variables
    from mirror on. */
class EquirectangularDirectionalMapGenerator : public LayerBasedDirectionalMapGenerator
{
    QEL_OBJECT (EquirectangularDirectionalMapGenerator, LayerBasedDirectionalMapGenerator)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variableAttribute ("generator", "default", "=> 'ReferencedImageLayerGenerator {file = {path = \"Standard Pack/Texture/EnvMaps/cape_hill_2k.hdr\"}}");
        // A pass that only records members stops here: the variables below belong to the map
        // object, not to a member of this class.
        if (c.recordsMembersOnly())
            return;
        if (auto* mapClass = qel::findClassByName ("EquirectangularDirectionalMap"); mapClass != nullptr && ! mapClass->isClassInitialized())
            mapClass->initialize();
        // Starting at the map's variable 2 has to match the + 2 in getVariable below.
        c.getClass().declareVariablesOf ("EquirectangularDirectionalMap", 2, -1);
    }
    EquirectangularDirectionalMapGenerator() = default;
};

/** A variable past the generator's own is its map's, two further on (past rotationMatrix and
    texture); the map is made when first needed. */
class EquirectangularGeneratorClass : public qel::TypedClass<EquirectangularDirectionalMapGenerator>
{
public:
    EquirectangularGeneratorClass() : TypedClass ("LayerBasedDirectionalMapGenerator(EquirectangularDirectionalMap)", {}) {}

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        const int first = getFirstOwnVariable();
        if (index < first)
            return getVariableFromBase (object, index);
        auto* generator = dynamic_cast<LayerBasedDirectionalMapGenerator*> (object);
        // Uses getOrCreateMap and not getDirectionalMap, so that the map's variables can be
        // reached even while the layer has no texture.
        auto* map = generator != nullptr ? generator->getOrCreateMap() : nullptr;
        // If first were 5, index 5 would give the map's variable 2 and index 6 its variable 3.
        // Variables 0 and 1 are not exposed: getDirectionalMap fills them from orientation and the
        // layer.
        const int mapIndex = index - first + 2;
        if (map == nullptr || map->getClass() == nullptr || mapIndex >= map->getClass()->getNumVariableSignatures())
            return nullptr;
        return map->getVariable (mapIndex);
    }
};
} // namespace layerBasedDirectionalMap

void declareLayerBasedDirectionalMapGenerator (qel::Library& library)
{
    qel::declareClass<LayerBasedDirectionalMapGenerator> (library, "LayerBasedDirectionalMapGenerator", "DirectionalMapGenerator", { .isAbstract = true });
    qel::Library::declareClassGenerator (library, "LayerBasedDirectionalMapGenerator",
                                         new Layer3dClassGenerator<LayerBasedDirectionalMapGenerator> ("LayerBasedDirectionalMapGenerator", "shader"));
}

qel::Class* declareSphereDirectionalMapGenerator (qel::Library& library)
{
    return qel::declareClass<layerBasedDirectionalMap::SphereDirectionalMapGenerator> (library, "SphereDirectionalMapGenerator",
                                                                                       "LayerBasedDirectionalMapGenerator(SphereDirectionalMap)");
}

qel::Class* declareEquirectangularDirectionalMapGenerator (qel::Library& library)
{
    using layerBasedDirectionalMap::EquirectangularDirectionalMapGenerator;
    // Built by hand because the getVariable override lives in this meta-class; the static pointer
    // is set before the class is declared in the library.
    auto* cls = new layerBasedDirectionalMap::EquirectangularGeneratorClass();
    EquirectangularDirectionalMapGenerator::staticMetaClass = cls;
    qel::Library::declareClass (library, "EquirectangularDirectionalMapGenerator", cls);
    return cls;
}

} // namespace vimor
