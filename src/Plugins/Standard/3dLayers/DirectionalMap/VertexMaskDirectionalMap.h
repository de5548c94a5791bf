// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"

namespace qel
{
class Library;
}

namespace vimor
{
/** A vertex mask evaluated at each direction (as position and normal) and coloured by a
    gradient; the seed comes from the direction, so the colour of a direction is stable. */
class VertexMaskDirectionalMap : public DirectionalMap
{
    /** Declares mask (a noise by default) and gradient (a tritone by default). */
    VIMOR_OBJECT_DECLARING_VARIABLES (VertexMaskDirectionalMap, DirectionalMap);
    /** No mask or gradient until the declared defaults apply. */
    VertexMaskDirectionalMap();
    /** Destroys the mask and the gradient. */
    ~VertexMaskDirectionalMap() override;

    /** The value read per direction. */
    qel::OwnedPointer<VertexMask> mask { nullptr };
    /** The colours of the values (a Function({input=Percentage,output=ColorWithAlpha})). */
    qel::ObjectOwnedPointer gradient;
};

/**
    The generator of a vertex-mask map. Its properties are orientation, then mask and gradient;
    orientation is not applied. The mask is prepared against a geometry offering points and
    texture coordinates only: a mask that needs more (ages, velocities) gives no map.
*/
class VertexMaskDirectionalMapGenerator : public ShaderDirectionalMapGenerator
{
    /** Declares the map's variables after the generator's. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VertexMaskDirectionalMapGenerator, ShaderDirectionalMapGenerator);
    /** A dummy geometry of points and texture coordinates. */
    VertexMaskDirectionalMapGenerator();
    /** Releases the geometry. */
    ~VertexMaskDirectionalMapGenerator() override;

    /** The map; null without mask or gradient, or when the mask cannot be prepared. */
    qel::Object* getDirectionalMap() override;

private:
    DummyGeometry* geometry = nullptr;
};

/** Declares VertexMaskDirectionalMap and VertexMaskDirectionalMapGenerator in library, in that
    order */
void declareVertexMaskDirectionalMapClasses (qel::Library& library);

} // namespace vimor
