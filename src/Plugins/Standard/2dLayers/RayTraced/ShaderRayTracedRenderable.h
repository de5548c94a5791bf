// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/CustomShader/CustomShader.h"
#include "Libraries/VimorSDK/Layer/RayTracedRenderable.h"

namespace vimor
{
/** The node of a user's ray function: main (origin, direction, px, out intersectionPoint) gives
    the colour, and the projected depth of the point hit is written. */
class CustomShaderRayTracedTexture : public CustomShader<RayTracedTexture>
{
    /** Declares sourceCode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CustomShaderRayTracedTexture, RayTracedTexture);
    /** Identity matrices, empty text. */
    CustomShaderRayTracedTexture();
};

/**
    A ray-traced renderable whose pixels a user-written ray function computes (by default a
    ray-marched periodic surface shaded by its normal). The text is the property image; its
    uniforms become the renderable's dynamic variables.
*/
class ShaderRayTracedRenderable : public ShaderElement<RayTracedRenderable, CustomShaderRayTracedTexture>
{
    /** Declares image, dynamicVariables, depthTest, depthWrite and castReflections. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ShaderRayTracedRenderable, RayTracedRenderable);
    /** Depth test and write on, reflections cast. */
    ShaderRayTracedRenderable();

    /** The embedded node. */
    RayTracedTexture* getRayTracedTexture (GraphicsRenderer& renderer) override;
    /** (depthTest, depthWrite). */
    void getDepthUsage (bool& depthTest, bool& depthWrite) override;
    /** castReflections. */
    bool castsReflections() override;

    /** Whether the draw is depth tested. */
    qel::Boolean depthTest { true };
    /** Whether the draw writes the depth of the points hit. */
    qel::Boolean depthWrite { true };
    /** Whether reflections see it. */
    qel::Boolean castReflections { true };
};

} // namespace vimor
