// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesManualEmitter.h"

#include <cstdint>

namespace vimor
{
/**
    How a particle system creates particles: how many per second, with which speed and lifetime,
    how many may live at once, how the system is filled at start and how it is reset. The
    particle system reads the values at every step and writes particlesCount after it; firing
    reset or manualEmit's emitNow reaches the system as a change of this object.

    @code
    parameters.rate.setValue (250.0, true);
    parameters.lifeTime.setValue (std::numeric_limits<double>::max(), true); // "+oo": never die of age
    @endcode
*/
class ParticlesEmissionParameters : public qel::Object
{
    QEL_OBJECT (ParticlesEmissionParameters, qel::Object)

public:
    /** The longest number of particles one step may handle (the declared maximum of maximumCount). */
    static constexpr int largestMaximumCount = 10000000;

    /** Declares the variables in save order. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The declared defaults: 100 particles per second at 0.1, living 10 s, at most 1000000. */
    ParticlesEmissionParameters();
    /** Destructor. */
    ~ParticlesEmissionParameters() override;

    /** lifeTimeRandom is editable only while lifeTime is finite (not "+oo"); every other
        variable gets the base answer. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Whether lifeTime is "+oo" (the largest double). */
    bool hasInfiniteLifeTime() const noexcept;

    /** Part of every new particle's random seed. */
    qel::Seed seed;
    /** Written after every step: the particles carried from the previous step into it. */
    qel::PositiveInteger particlesCount;
    /** Firing it resets the particle system. */
    qel::Trigger reset;
    /** Pre-simulation length, as a fraction of the longest lifetime. */
    qel::Percentage initialCount { 0.0 };
    /** Pre-simulation step length: 2 s at 0 down to 0.01 s at 1. */
    qel::Percentage preSimulationQuality { 0.0 };
    /** Particles created per second of simulated time. */
    qel::PositiveReal rate { 100.0 };
    /** Initial speed of a new particle. */
    qel::Real speed { 0.1 };
    /** Above 0, the initial speed varies uniformly by up to this much either way. */
    qel::Real speedRandom { 0.0 };
    /** Spreads the particles created in one step over that step. */
    qel::Boolean interpolateBetweenFrames { true };
    /** Lifetime of a new particle; "+oo" for particles that never die of age. */
    qel::Seconds lifeTime { 10.0 };
    /** Above 0, the lifetime varies uniformly by up to this much either way, never below 0.01 s. */
    qel::Seconds lifeTimeRandom { 0.0 };
    /** Burst emission. */
    ParticlesManualEmitter manualEmit;
    /** Most particles handled by one step. */
    qel::PositiveInteger maximumCount { 1000000 };
};

} // namespace vimor
