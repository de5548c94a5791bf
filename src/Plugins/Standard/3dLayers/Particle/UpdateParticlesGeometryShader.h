// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"

namespace graphics
{
class GraphicsContext;
}

namespace vimor
{
class ParticleRule;

/**
    The geometry stage of the particle update pass (points in, points out). Per input point it
    either ages and moves a live particle or, for an emitter slot, creates a particle from the
    position and direction samplers; then it simulates one step in world space (fields first,
    then every rule evaluated, then the rules that fired executed) and emits the survivor, back
    in the node's local space. The particle system sets the variables before every step; those
    not dynamic are compiled into the program.

    @code
    shader.positions.set (sampler, true);
    shader.rules.set ({ &dummyRule }, true); // never empty
    particles.updateParticles (renderer, shader, &previous, emitted, maximum, extra, dt);
    @endcode
*/
class UpdateParticlesGeometryShader : public graphics::GeometryShader
{
    /** Declares the variables, in order; none has a default. */
    VIMOR_OBJECT_DECLARING_VARIABLES (UpdateParticlesGeometryShader, graphics::GeometryShader);
    /** Zeroes, false, identity matrices and empty selections. */
    UpdateParticlesGeometryShader();
    /** Empties the selections. */
    ~UpdateParticlesGeometryShader() override;

    /** The most points one input point may emit: itself and the particles the rules can emit
        from it (emissionPerParticle, rounded up), within the context's output limits of
        maxOutputVertices points and maxTotalComponents floats (14 per particle); at least 1. */
    static int computeMaximumOutputParticles (double emissionPerParticle, int maxOutputVertices, int maxTotalComponents);
    /** The sum of the rules' emission counts per particle and step. */
    double getRulesEmissionCount();
    /** Gives the program the room the rules' emission needs (computeMaximumOutputParticles
        within context's limits) and tells every emit action of the rules how many children one
        particle may write per step (the room less the parent's place) against how many the rules
        ask for. Call after the rules are set, before the pass. */
    void updateOutputRoom (graphics::GraphicsContext& context);

    /** The emission seed. */
    qel::Integer seed;
    /** Time since activation, for random draws only. */
    qel::Seconds time;
    /** The step duration. */
    qel::Seconds deltaTime;
    /** Particles to create this step. */
    qel::Integer numParticlesToEmit;
    /** Lifetime of a new particle. */
    qel::Seconds lifeTime;
    /** Random spread of the lifetime. */
    qel::Seconds lifeTimeRandom;
    /** Spreads the new particles over the step. */
    qel::Boolean interpolateBetweenFrames { false };
    /** Normalised age at which particles die; set by the pass. */
    qel::Percentage ageThreshold;
    /** Where new particles are born. */
    qel::WeakPointer<PositionSampler> positions;
    /** Which way they start (class WeakPointer(DirectionSampler), the sampler component's). */
    qel::ObjectWeakPointer directions;
    /** Initial speed. */
    qel::Real speed;
    /** Random spread of the speed. */
    qel::Real speedRandom;
    /** The node's world matrix. */
    graphics::Matrix4d worldMatrix;
    /** Its inverse. */
    graphics::Matrix4d inverseWorldMatrix;
    /** The active fields. */
    qel::Selection<Field> fields;
    /** The active rules; never empty. */
    qel::Selection<ParticleRule> rules;

private:
    // The context's output limits, asked once per context.
    graphics::GraphicsContext* limitsContext = nullptr;
    int maxOutputVertices = 1, maxTotalComponents = 14;
};

} // namespace vimor
