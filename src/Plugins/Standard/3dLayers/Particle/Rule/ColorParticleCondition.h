// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleCondition.h"

namespace vimor
{
/**
    Holds while a particle's colour lies near color: the Euclidean distance over red, green, blue
    and alpha is at most tolerance × 2, 2 being the largest distance between two colours whose
    components lie in 0..1. Tolerance 0 asks for an exact match, 1 accepts every such colour.
*/
class ColorParticleCondition : public ParticleCondition
{
    /** Declares tolerance and color. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ColorParticleCondition, ParticleCondition);
    /** Opaque white, tolerance 0.1. */
    ColorParticleCondition();

    /** How far from color a particle's colour may be, as a fraction of the largest distance. */
    qel::Percentage tolerance { 0.1 };
    /** The colour looked for. */
    qel::ColorWithAlpha color;
};

} // namespace vimor
