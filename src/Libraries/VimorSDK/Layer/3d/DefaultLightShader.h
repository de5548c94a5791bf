// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Layer/3d/LightShader.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

namespace vimor
{
/**
    A directional light: a lit point gets min (1, 0.05 + clamp (dot (-direction, n), 0, 1) + s)
    times its diffuse colour, n being its world normal and s the Blinn specular term in view space
    (0 without shininess). For physically based shading it casts one ray, towards -direction,
    of radiance clamp (dot (-direction, n), 0, 1). Renderers and stages use it when a lit draw has
    no light of its own.
*/
class DefaultLightShader : public LightShader
{
    QEL_OBJECT (DefaultLightShader, LightShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares direction (default (0, 0, -1)). */
    static void declareVariables (qel::DeclarationContext& c);

    /** Pointing along (0, 0, -1). */
    DefaultLightShader();
    /** Destructor. */
    ~DefaultLightShader() override;

    /** The direction the light travels in, in world space (normalised by its users). */
    Position3d direction;
};

} // namespace vimor
