// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/OperatorNodeModifier.h"
#include "Plugins/Standard/3dLayers/Particle/ParticleSimulation.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesEmissionParameters.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleRule.h"
#include "Plugins/Standard/3dLayers/Sampler/DirectionSamplers.h"
#include "Plugins/Standard/3dLayers/Sampler/PositionSamplers.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
/**
    The operator that turns its input into a source of GPU particles: they are born at random
    places of the input's surface (weighted by the masks), leave along the direction sampler's
    directions and move under the fields and rules. The result is the particle buffer of the
    last step, drawn as points.

    Every applyOperator advances the simulation by one frame (the frame kept by the last
    postUpdate), with the transport's playing speed. Seeking the transport fires the emission
    parameters' reset without an undo step; reset restarts the simulation once the modifier has
    been activated. The manual emitter's count is added to the next step.

    Validity: the simulation's messages are published once they have stood for more than one
    second; the modifier is invalid as long as one stands.
*/
class EmitParticlesNodeModifier : public OperatorNodeModifier
{
    /** Declares transport, fixedUpdateRate, emissionParameters, directions, fields and rules. */
    VIMOR_OBJECT_DECLARING_VARIABLES (EmitParticlesNodeModifier, OperatorNodeModifier);
    /** A transport with a standalone player restarting with activation and an endless length;
        the fixed rate on at 60 Hz. */
    EmitParticlesNodeModifier();
    /** Lets the simulation and the sampler go of the owned parts first. */
    ~EmitParticlesNodeModifier() override;

    //==============================================================================
    /** Converts "interactors" into rules and fields, and "simulationSpeed" into the player's
        speed (false without a player). */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The manual emitter and fixedUpdateRate on the rendering thread, a seek of the transport,
        the reset trigger; then the element's reactions. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The simulation's messages (see the class description), then the node modifier's check. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** Resets the simulation; true. */
    bool activate() override;
    /** Releases the particle buffers. */
    void deactivate() override;
    /** The active fields and rules, then the node modifier's elements. */
    void collectUsedElements (HelpersHost& host) override;
    /** Advances the simulation one frame over input; the particle buffer (null without a
        direction sampler, or before the first step). */
    Geometry* applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask) override;

    //==============================================================================
    /** The world matrix of the nearest renderable owner; the identity without one. */
    glm::mat4 computeEmitterMatrix() const;
    /** The simulation state. */
    ParticleSimulation& getSimulation() noexcept { return simulation; }
    /** The sampler placing the births on the input. */
    GeometryPositionSampler& getPositionSampler() noexcept { return positions; }

    /** The emission's own clock and playing speed. */
    StandalonePlayableCueTransport transport;
    /** Steps per second; off: one step per frame. */
    qel::Option<qel::Frequency> fixedUpdateRate;
    /** How many particles are made, how fast, how long they live. */
    ParticlesEmissionParameters emissionParameters;
    /** Which way they start. */
    qel::OwnedPointer<DirectionSampler> directions;
    /** Forces acting on the particles. */
    qel::OwnedVector<Field> fields;
    /** Conditions and actions applied to the particles. */
    qel::OwnedVector<ParticleRule> rules;

private:
    GeometryPositionSampler positions;
    ParticleSimulation simulation;
};

} // namespace vimor
