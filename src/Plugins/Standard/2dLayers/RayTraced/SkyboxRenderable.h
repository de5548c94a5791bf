// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Layer/RayTracedRenderable.h"

namespace vimor
{
/** The node of a skybox: the directional map's rotated colour for each ray direction. */
class SkyboxTexture : public RayTracedTexture
{
    /** Declares map. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SkyboxTexture, RayTracedTexture);
    /** No map. */
    SkyboxTexture();

    /** The map looked up, held weakly (its generator owns it). */
    qel::ObjectWeakPointer map;
};

/** An environment drawn behind the scene: the directional map of its generator looked up by
    ray direction, depth tested, writing no depth. Nothing without a generator. */
class SkyboxRenderable : public RayTracedRenderable
{
    /** Declares map. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SkyboxRenderable, RayTracedRenderable);
    /** No generator. */
    SkyboxRenderable();
    /** Empties map. */
    ~SkyboxRenderable() override;

    /** The node pointed at the generator's map; null without generator or map. */
    RayTracedTexture* getRayTracedTexture (GraphicsRenderer& renderer) override;
    /** Test on, write off. */
    void getDepthUsage (bool& depthTest, bool& depthWrite) override;
    /** False. */
    bool castsReflections() override;
    /** "Skybox " and the generator's friendly name; without generator the renderable's default. */
    juce::String getDefaultLabel() const override;
    /** The generator, then the renderable's own. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

    /** The generator of the environment. */
    qel::OwnedPointer<DirectionalMapGenerator> map { nullptr };
    /** The node, re-pointed every frame. */
    SkyboxTexture texture;
};

} // namespace vimor
