// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Plugins/Standard/3dLayers/Particle/ParticleSimulation.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesEmissionParameters.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleRule.h"
#include "Plugins/Standard/3dLayers/Sampler/DirectionSamplers.h"

namespace vimor
{
/**
    A node generator that is a GPU particle system: particles are born where the position sampler
    says, start the way the direction sampler says, then age and move under the fields and rules,
    one transform-feedback pass per simulation step. Its geometry is the particle buffer of the
    last step, drawn as points.

    The simulation advances at the first geometry request after each frame's update, by the
    frame's duration times the transport's playing speed: at the fixed rate (with catch-up) or in
    one step, after a one-time pre-simulation. Seeking the transport or firing the emission
    parameters' reset restarts it; emitNow adds the manual emitter's count to the next step.

    @code
    generator.emissionParameters.rate.setValue (500.0, true);
    generator.postUpdate (frame);                       // once per frame (the element update)
    auto* particles = generator.getGeometry (renderer); // advances the simulation once
    @endcode

    Validity: a fixed rate the CPU cannot keep becomes a warning, then an error that disables the
    fixed rate, each published once it has stood for more than one second; dropped particles warn
    and a particle buffer that cannot be allocated is an error that stops the simulation.
*/
class ParticlesNodeGenerator : public NodeGenerator
{
    /** Declares transport, fixedUpdateRate, emissionParameters, positions, directions, fields and
        rules. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ParticlesNodeGenerator, NodeGenerator);
    /** A transport with a standalone player restarting with activation and an endless length;
        the fixed rate on at 60 Hz; no sampler (the declared defaults give them). */
    ParticlesNodeGenerator();
    /** Empties the owned parts before the simulation goes. */
    ~ParticlesNodeGenerator() override;

    //==============================================================================
    /** Converts "interactors", hands the legacy emission variables to emissionParameters and
        "simulationSpeed" to the player's speed. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** emitNow and fixedUpdateRate on the rendering thread, a seek of the transport and the reset
        trigger; then the node generator's reactions. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The frame number: the particles change every frame. */
    std::int64_t computeContentVersion() override;
    /** Keeps the frame, marks the simulation as due, then the element's update. */
    void postUpdate (FrameInformation& frame) override;
    /** The simulation's messages (see the class description), else the node generator's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Resets the simulation; true. */
    bool activate() override;
    /** Releases the particle buffers; the simulation is no longer due. */
    void deactivate() override;
    /** The position sampler, the active fields and rules, then the node generator's elements. */
    void collectUsedElements (HelpersHost& host) override;
    /** Advances the simulation when due; the buffer of the last step (null before the first). */
    Geometry* getGeometry (GraphicsRenderer& renderer) override;
    using NodeGenerator::getGeometry;
    /** The position sampler's helpers, then the variables' helpers. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    //==============================================================================
    /** The system's local space to world space: the nearest renderable owner's world matrix
        times the generator's placement. */
    glm::mat4 computeWorldMatrix() const;
    /** The simulation state. */
    ParticleSimulation& getSimulation() noexcept { return simulation; }
    /** Whether the next geometry request advances the simulation. */
    bool isUpdatePending() const noexcept { return updatePending; }

    /** The system's own clock and playing speed. */
    StandalonePlayableCueTransport transport;
    /** Steps per second; off: one step per frame. */
    qel::Option<qel::Frequency> fixedUpdateRate;
    /** How many particles are made, how fast, how long they live. */
    ParticlesEmissionParameters emissionParameters;
    /** Where particles are born. */
    qel::OwnedPointer<PositionSampler> positions;
    /** Which way they start. */
    qel::OwnedPointer<DirectionSampler> directions;
    /** Forces acting on the particles. */
    qel::OwnedVector<Field> fields;
    /** Conditions and actions applied to the particles. */
    qel::OwnedVector<ParticleRule> rules;

private:
    ParticleSimulation simulation;
    bool updatePending = false;
    FrameInformation frameInformation;
};

} // namespace vimor
