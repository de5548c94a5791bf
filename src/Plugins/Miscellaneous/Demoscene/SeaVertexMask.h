// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"

namespace vimor
{
/**
    A vertex weight read from a 2D layer laid flat over the world's horizontal plane: the red of
    the layer's texture at the vertex's world x and z times seaTextureScale, with its slopes along
    world x and z. Any 2D content can so drive, for instance, the height of waves.

    @code
    mask.seaLayerGenerator.set (noiseGenerator, true);
    mask.seaTextureScale.setValue (0.1, true);
    if (mask.prepare (&geometry))   // seaTexture now holds the generator's texture
        ...
    @endcode
*/
class SeaVertexMask : public VertexMask
{
    /** Declares the shader source.
        Declares seaTexture, seaLayerGenerator and seaTextureScale. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (SeaVertexMask, VertexMask);
    /** No texture, no generator until the declared default is applied, scale 0. */
    SeaVertexMask();
    /** Releases the texture and the generator. */
    ~SeaVertexMask() override;

    /** The requirement check, then seaTexture from the generator's texture; false when the
        generator gives none. Without a generator, seaTexture is cleared and the answer is false. */
    bool prepare (Geometry* geometry) override;
    /** "Missing sea layer generator" without a generator, else the mask's check. */
    bool checkValidity (qel::SuccessStatus& status) override;

    /** The generator's texture of the last prepare (internal). */
    qel::WeakPointer<Texture> seaTexture;
    /** What the texture shows. */
    qel::OwnedPointer<LayerGenerator> seaLayerGenerator;
    /** World units to texture coordinates. */
    qel::Real seaTextureScale;
};

} // namespace vimor
