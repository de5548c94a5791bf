// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"

namespace qel
{
class Library;
}

namespace vimor
{
class LayerGenerator;
class TextureBasedDirectionalMap;

/**
    A directional map generator that reads a 2D layer generator's texture through a texture-based
    map of the class its template parameter shader names ("LayerBasedDirectionalMapGenerator
    (SphereDirectionalMap)" for example). The map is made on the first frame that has a texture
    and kept; orientation turns it.

    @code
    // "=> 'EquirectangularDirectionalMapGenerator {generator = => 'ReferencedImageLayerGenerator {file = ...}}"
    if (auto* map = generator->getDirectionalMap())
        shader.map.set (map, true);
    @endcode
*/
class LayerBasedDirectionalMapGenerator : public DirectionalMapGenerator
{
    /** Declares generator. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LayerBasedDirectionalMapGenerator, DirectionalMapGenerator);
    /** No layer generator until the declared default applies; no map. */
    LayerBasedDirectionalMapGenerator();
    /** Releases the map. */
    ~LayerBasedDirectionalMapGenerator() override;

    /** The map reading this frame's texture of generator, turned by orientation; null without a
        layer generator or a texture. */
    qel::Object* getDirectionalMap() override;
    /** The map, made with the generator as parent on first call (also before any texture, so
        that the map's properties shown on the generator can be loaded); null when the template
        parameter names no texture-based map. */
    TextureBasedDirectionalMap* getOrCreateMap();
    /** The layer generator. */
    Element* getMainSubElement() override;

    /** The 2D layer generator read. */
    qel::OwnedPointer<LayerGenerator> generator { nullptr };

private:
    TextureBasedDirectionalMap* map = nullptr;
};

/** Declares the plain class LayerBasedDirectionalMapGenerator (abstract), its template of the same
    name, then nothing else; the concrete generators follow through their own calls. */
void declareLayerBasedDirectionalMapGenerator (qel::Library& library);
/** Declares "SphereDirectionalMapGenerator" (base "LayerBasedDirectionalMapGenerator(SphereDirectionalMap)"). */
qel::Class* declareSphereDirectionalMapGenerator (qel::Library& library);
/** Declares "EquirectangularDirectionalMapGenerator": the panorama of the standard pack by default
    and, after the generator's own variables, the map's from mirror on. */
qel::Class* declareEquirectangularDirectionalMapGenerator (qel::Library& library);

} // namespace vimor
