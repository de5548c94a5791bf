// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"

#include <glm/vec2.hpp>

namespace vimor
{
/**
    The shadow settings of a shadowing light and of its shader: the depth map's resolution, how
    dark the shadow is (intensity), the depth bias, the falloff and the soft-shadow disc (radius in
    thousandths of the map, number of samples). The shader struct ShadowParameters takes the same
    fields, the resolution as a vec2.
*/
class ShadowParameters : public qel::Object
{
    /** Declares resolution, intensity, bias, falloffExponent, falloffDistance, softRadius and
        softNumSamples. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ShadowParameters, qel::Object);
    /** 1024 × 1024, intensity 0.8, bias 0.1, falloff 10 over 1000, soft radius 1 with 10 samples. */
    ShadowParameters();

    /** The object rule, then a side below minimumSide is raised to it. */
    bool load (qel::ObjectImporter& importer) override;
    /** The size of the depth map: the current resolution, each side at least minimumSide. */
    glm::ivec2 getDepthMapSize() const noexcept;

    /** The smallest side of a depth map. */
    static constexpr int minimumSide = 8;

    /** The depth map's size in pixels. */
    InheritableImageResolution resolution;
    /** How much light a shadowed point loses. */
    qel::Percentage intensity { 0.8 };
    /** The depth difference below which a point counts as seen by the light. */
    qel::PositiveReal bias { 0.1 };
    /** The exponent of the shadow's falloff. */
    qel::Real falloffExponent { 10.0 };
    /** The distance of the shadow's falloff. */
    qel::Real falloffDistance { 1000.0 };
    /** The radius of the soft-shadow disc, in thousandths of the depth map. */
    qel::PositiveReal softRadius { 1.0 };
    /** How many depth samples a soft shadow takes. */
    qel::StrictlyPositiveInteger softNumSamples { 10 };
};

} // namespace vimor
