// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleAction.h"

namespace vimor
{
/**
    Bounces a particle off what the collision condition of its rule found in the step: at rest
    on a surface it loses its motion and its forces along the normal; on a crossing its normal
    velocity is reflected and scaled by the restitution, its tangential velocity slowed by the
    friction, the result turned within a cone of spread, and the particle put just short of the
    hit point. A particle passes through instead with the probability traversalChance. Every
    random draw depends on the particle's seed only. Without a collision in the step it changes
    nothing. Under any other condition than a collision one its status warns.
*/
class BounceParticleAction : public ParticleAction
{
    /** Declares restitution, restitutionRandom, friction, frictionRandom, spread and traversalChance. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BounceParticleAction, ParticleAction);
    /** A restitution of 0.7, nothing else. */
    BounceParticleAction();

    /** Warns "Bounce particle action can only work if used inside a Collision particle
        condition." when the event rule holding the action has another condition; else the
        element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The share of the normal velocity kept, reversed. */
    qel::Real restitution;
    /** Up to this much more restitution, drawn per particle. */
    qel::PositiveReal restitutionRandom;
    /** The share of the tangential velocity lost. */
    qel::Percentage friction;
    /** Up to this much more friction, drawn per particle. */
    qel::Percentage frictionRandom;
    /** The full opening of the cone the bounced velocity is turned within. */
    qel::SingleTurnAngle spread;
    /** The probability that a particle passes through every collider. */
    qel::Percentage traversalChance;
};

} // namespace vimor
