// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Function/NoiseFunction.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Layer/RayTracedRenderable.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Type/Interval.h"

namespace vimor
{
/** The node of volumetric light: the ray colours of the lights that trace rays, summed along
    each camera ray up to the scene's depth, scaled by brightness. */
class VolumetricLightTexture : public RayTracedTexture
{
    /** Declares lights, brightness, maxSamplesPerLight and depthMap. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VolumetricLightTexture, RayTracedTexture);
    /** No light, brightness 1, 10 samples, no depth map. */
    VolumetricLightTexture();

    /** The lights whose shaders compute ray colours. */
    qel::ObjectSelection lights;
    /** The factor of the sum. */
    qel::PositiveReal brightness { 1.0 };
    /** Samples per light along each ray. */
    qel::StrictlyPositiveInteger maxSamplesPerLight { 10 };
    /** Where rays end; the empty map lets them run to the far distance. */
    qel::ObjectWeakPointer depthMap;
};

/** Light shafts: the light the scene's lights scatter along each ray, over the scene, reading its
    depth (rays are in camera space). Neither tests nor writes depth. */
class VolumetricLightRenderable : public DepthReadRayTracedRenderable
{
    /** Declares brightness, quality and enableDepthTest. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VolumetricLightRenderable, DepthReadRayTracedRenderable);
    /** Brightness 1, quality 10, depth test on. */
    VolumetricLightRenderable();

    /** The node with this frame's lights (the default light when the scene has none), brightness,
        samples and depth map. */
    RayTracedTexture* getRayTracedTexture (GraphicsRenderer& renderer) override;

    /** The factor of the scattered light. */
    qel::PositiveReal brightness { 1.0 };
    /** Samples per light along each ray. */
    qel::StrictlyPositiveInteger quality { 10 };
    /** Whether rays stop at the scene's depth. */
    qel::Boolean enableDepthTest { true };
    /** The node. */
    VolumetricLightTexture texture;
};

/** The node of volumetric noise (see VolumetricNoiseRenderable). */
class VolumetricNoiseTexture : public RayTracedTexture
{
    /** Declares mask, logDistanceRange, steps, the three colours, transport and noise. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VolumetricNoiseTexture, RayTracedTexture);
    /** No mask, no noise, 30 steps. */
    VolumetricNoiseTexture();
    /** Empties noise and mask. */
    ~VolumetricNoiseTexture() override;

    /** The combined mask. */
    qel::ObjectWeakPointer mask;
    /** The natural logarithms of the two march distances. */
    graphics::Vector2d logDistanceRange;
    /** Samples along each ray. */
    qel::StrictlyPositiveInteger steps { 30 };
    /** The colour behind, which far samples fade to. */
    qel::ColorWithAlpha backgroundColor;
    /** The colour of density 0. */
    qel::ColorWithAlpha lowDensityColor;
    /** The colour of density 1. */
    qel::ColorWithAlpha highDensityColor;
    /** Its time is the noise's fourth coordinate. */
    StandalonePlayableCueTransport transport;
    /** The density. */
    qel::OwnedPointer<NoiseFunction> noise { nullptr };
};

/** Fog, smoke and clouds: a 4D noise density marched along each ray between two distances,
    weighted by the masks (the full mask when none is usable), composited front to back. Neither
    tests nor writes depth. */
class VolumetricNoiseRenderable : public RayTracedRenderable
{
    /** Declares distanceRange, masks, then the node's steps, colours, transport and noise. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VolumetricNoiseRenderable, RayTracedRenderable);
    /** Default range 0 to 30 m, no mask. */
    VolumetricNoiseRenderable();

    /** The node with this frame's distances and combined mask. */
    RayTracedTexture* getRayTracedTexture (GraphicsRenderer& renderer) override;
    /** Off and off. */
    void getDepthUsage (bool& depthTest, bool& depthWrite) override;

    /** The march's near and far distances. */
    Interval distanceRange;
    /** The masks of the density. */
    qel::OwnedVector<VertexMask> masks;
    /** The node. */
    VolumetricNoiseTexture texture;

private:
    DummyGeometry geometry;
    VertexMaskCombiner combiner;
};

} // namespace vimor
