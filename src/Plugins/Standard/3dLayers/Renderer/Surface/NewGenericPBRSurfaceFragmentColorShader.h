// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/LightedPBRSurfaceFragmentColorShader.h"

namespace vimor
{
/**
    A physically based surface whose material comes from six colour shaders (colorizers): albedo
    (rgba), a tangent-space normal map scaled by normalLevel, metallic and roughness (red, times
    their factors), emissive (rgb) and occlusion (red).
*/
class NewGenericPBRSurfaceFragmentColorShader : public LightedPBRSurfaceFragmentColorShader
{
    /** Declares the factors, normalLevel, the six inputs and flatNormal. */
    VIMOR_OBJECT_DECLARING_VARIABLES (NewGenericPBRSurfaceFragmentColorShader, LightedPBRSurfaceFragmentColorShader);
    /** Factors and normal level 1, no input. */
    NewGenericPBRSurfaceFragmentColorShader();
    /** Destructor. */
    ~NewGenericPBRSurfaceFragmentColorShader() override;

    /** The factor on the metallic input. */
    qel::Percentage metallicFactor { 1.0 };
    /** The factor on the roughness input. */
    qel::Percentage roughnessFactor { 1.0 };
    /** How strongly the normal map tilts the normal; 0 keeps the geometry's, negative inverts. */
    qel::UnboundedPercentage normalLevel;
    /** The material's inputs. */
    qel::OwnedPointer<FragmentColorShader> albedo, metallic, roughness, normal, emissive, occlusion;
    /** Set by the owner where the normal input tilts nothing (a uniform pixel of red and green
        0.5, or normalLevel 0): the program then takes the geometry's normal without the map's
        sum, whose tilt terms are exact zeros there. False by default. */
    qel::Boolean flatNormal;
};

} // namespace vimor
