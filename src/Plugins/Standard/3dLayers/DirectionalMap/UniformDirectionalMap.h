// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"

namespace vimor
{
/** A directional map of one colour, whatever the direction. */
class UniformDirectionalMap : public DirectionalMap
{
    /** Declares color (opaque black by default). */
    VIMOR_OBJECT_DECLARING_VARIABLES (UniformDirectionalMap, DirectionalMap);
    /** An opaque black map. */
    UniformDirectionalMap();

    /** The colour of every direction. */
    qel::ColorWithAlpha color;
};

/**
    The generator of a uniform map. Its properties are orientation, then the map's own properties
    but rotationMatrix (so color edits the map directly); orientation is not applied to the map.

    @code
    // "=> 'UniformDirectionalMapGenerator {color={red=1.0, green=1.0, blue=1.0, alpha=1.0}}"
    auto* map = dynamic_cast<UniformDirectionalMap*> (generator->getDirectionalMap());
    @endcode
*/
class UniformDirectionalMapGenerator : public ShaderDirectionalMapGenerator
{
    /** Declares the map's variables after the generator's. */
    VIMOR_OBJECT_DECLARING_VARIABLES (UniformDirectionalMapGenerator, ShaderDirectionalMapGenerator);
    /** No map until first asked. */
    UniformDirectionalMapGenerator() = default;
};

/** Creates the generator's meta-class (its variables past orientation are its map's), stores it
    for qel::classOf and declares it in library. */
qel::Class* declareUniformDirectionalMapGenerator (qel::Library& library);

} // namespace vimor
