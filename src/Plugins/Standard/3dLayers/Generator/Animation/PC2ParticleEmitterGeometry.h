// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifiedGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/PC2VertexModifier.h"

namespace vimor
{
/**
    The geometry a point-cache animation hands out: drawn through its decorated geometry and
    modifier, while particle emitters sample the surface of concreteGeometry at the positions
    concreteModifier gives its triangles' corners (their stored positions when the cache lacks
    one of them).
*/
class PC2ParticleEmitterGeometry : public VertexModifiedGeometry
{
    /** Declares concreteGeometry and concreteModifier, both internal. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PC2ParticleEmitterGeometry, VertexModifiedGeometry);
    /** Nothing decorated, no modifier. */
    PC2ParticleEmitterGeometry();
    /** Lets go of the pointed objects. */
    ~PC2ParticleEmitterGeometry() override;

    /** The unanimated input geometry. */
    qel::WeakPointer<BufferArrayGeometry> concreteGeometry;
    /** The modifier whose positions emitters follow. */
    qel::WeakPointer<PC2VertexModifier> concreteModifier;
};

} // namespace vimor
