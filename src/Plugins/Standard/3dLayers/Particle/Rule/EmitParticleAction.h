// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EmittingParticleAction.h"

namespace vimor
{
class DirectionSampler;

/**
    Emits numParticles children from the particle its rule fired for, at the parent's position:
    each gets a lifetime (lifetime, spread by lifetimeRandom, at least 0.01 s), a speed (speed,
    spread by speedRandom) along a direction its sampler draws around the parent's velocity, plus
    inheritParticleSpeed times the parent's velocity; then the child actions run on it and it is
    written before its parent when none removed it. The parent itself goes on. The action always
    has a direction sampler: an emptied one is replaced by a random one.

    One particle writes at most the update program's output room less one children per step
    (the parent is always written); the status warns when the rules ask for more.

    @code
    emit.numParticles.setValue (3, true);
    rule.actions.append (&emit, true); // every group-1 particle emits three group-2 children per step
    @endcode
*/
class EmitParticleAction : public EmittingParticleAction
{
    /** Declares speed, speedRandom, inheritParticleSpeed, lifetime, lifetimeRandom and directions. */
    VIMOR_OBJECT_DECLARING_VARIABLES (EmitParticleAction, EmittingParticleAction);
    /** An action with the defaults; its random direction sampler comes with the class's default. */
    EmitParticleAction();
    /** Destroys the sampler. */
    ~EmitParticleAction() override;

    /** Puts a random direction sampler back when directions becomes empty. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The emission-limit warning, when the update program cannot hold what the rules emit. */
    bool checkValidity (qel::SuccessStatus& status) override;

    /** The warning given when one particle's children in one step exceed the room limit. */
    static juce::String getTooManyParticlesMessage (double emitted, int limit);
    /** Sets the most children one particle may write per step (the program's room less one) and
        the number the rules ask for; the status warns while the second exceeds the first. */
    void setEmissionLimit (double requested, int limit);

    /** Speed of a child. */
    qel::Real speed { 0.1 };
    /** Random spread of the speed, both ways. */
    qel::Real speedRandom;
    /** Share of the parent's velocity a child starts with. */
    qel::UnboundedPercentage inheritParticleSpeed;
    /** Lifetime of a child. */
    qel::Seconds lifetime { 1.0 };
    /** Random spread of the lifetime, both ways. */
    qel::Seconds lifetimeRandom;
    /** Draws a child's direction around its parent's velocity. */
    qel::OwnedPointer<DirectionSampler> directions;

private:
    void keepSampler();
    bool keepingSampler = false;
    double requestedEmission = 0.0;
    int emissionLimit = -1;
};

} // namespace vimor
