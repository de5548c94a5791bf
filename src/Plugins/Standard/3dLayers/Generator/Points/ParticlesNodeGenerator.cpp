// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Points/ParticlesNodeGenerator.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Plugins/Standard/3dLayers/Particle/ParticleEmitterDeclarations.h"

namespace vimor
{
// Runs a particle simulation as the geometry of a node, in two phases per frame. The update phase
// copies the frame's timing and marks a step as due; the first geometry request after it gathers
// the inputs, advances the simulation and clears the mark, so further requests in that frame
// return the same buffer. Activation and restarting changes reset the simulation, and deactivation
// releases its buffers and drops a step still due.
void ParticlesNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareEmitterTimingVariables<ParticlesNodeGenerator> (c);
    c.variable (&ParticlesNodeGenerator::positions, "OwnedPointer(PositionSampler)", "positions", { { "default", "=> 'PointPositionSampler void" }, { "displayInElementTree", "True" } });
    c.variable (&ParticlesNodeGenerator::directions, "OwnedPointer(DirectionSampler)", "directions", { { "default", "=> 'RandomDirectionSampler void" }, { "displayInElementTree", "True" } });
    declareEmitterInteractionVariables<ParticlesNodeGenerator> (c);
}

ParticlesNodeGenerator::ParticlesNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
    ParticleSimulation::initialiseEmitterTiming (transport, fixedUpdateRate);
}

ParticlesNodeGenerator::~ParticlesNodeGenerator()
{
    // The simulation is declared after the samplers, so it would be destroyed before them.
    // Releasing its shader inputs and emptying the samplers here does this while all the members
    // still exist.
    simulation.releaseUpdateShaderInputs();
    positions.set (nullptr, false);
    directions.set (nullptr, false);
}

//==============================================================================
bool ParticlesNodeGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "interactors")
        return ParticleSimulation::convertInteractors (importer, rules, fields);
    // Older files kept the manual emission's count beside the emission values.
    if (name == "manualEmitCount")
        return importer.importObject (emissionParameters.manualEmit.count);
    // These values moved into the emission parameters under unchanged names, so the importer is
    // simply passed on with the same name.
    for (const char* moved : { "initialCount", "rate", "speed", "speedRandom", "lifeTime", "lifeTimeRandom", "manualEmit" })
        if (name == moved)
            return emissionParameters.loadVariable (importer, name);
    if (name == "simulationSpeed")
    {
        if (auto* player = transport.getPlayer())
            return player->parameters.loadVariable (importer, "speed");
        // Without a player there is nowhere to put the speed; the variable still counts as handled
        // and its value is dropped.
        return true;
    }
    return NodeGenerator::loadVariable (importer, name);
}

void ParticlesNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // The reaction is evaluated first, so it takes effect even while the generator is inactive.
    // Only the restart depends on an activation time other than -1.0; otherwise activate does the
    // reset later.
    if (simulation.reactToEmitterChange (child, origin, emissionParameters, fixedUpdateRate, transport, isRenderingServiceThread()) && getActivationTime() != -1.0)
    {
        simulation.releaseParticleBuffers();
        simulation.resetSimulation();
    }
    NodeGenerator::childChanged (child, origin);
}

std::int64_t ParticlesNodeGenerator::computeContentVersion()
{
    // A number that changes with each frame keeps the content from being taken as unchanged.
    return getFrameNumber();
}

void ParticlesNodeGenerator::postUpdate (FrameInformation& frame)
{
    // Only what the simulation reads of the frame is kept.
    if (&frame != &frameInformation)
    {
        // The step runs later, in getGeometry, so the values are copied rather than the frame
        // being referred to. They are set without notification, and the copy is skipped when the
        // kept frame itself is passed in.
        frameInformation.time.setValue (frame.getTime(), false);
        frameInformation.deltaTime.setValue (frame.getDeltaTime(), false);
        frameInformation.number.setValue (frame.getNumber(), false);
        frameInformation.synchronous.setValue (frame.synchronous.getValue(), false);
    }
    updatePending = true;
    NodeGenerator::postUpdate (frame);
}

bool ParticlesNodeGenerator::checkValidity (qel::SuccessStatus& result)
{
    // The simulation's own messages come first: when it reports failure, the base check is not run
    // and its result stands.
    if (! simulation.checkMessages (result, frameInformation.getDeltaTime()))
        return false;
    return NodeGenerator::checkValidity (result);
}

bool ParticlesNodeGenerator::activate()
{
    simulation.resetSimulation();
    return true;
}

void ParticlesNodeGenerator::deactivate()
{
    simulation.releaseParticleBuffers();
    // Without this, a geometry request after deactivation could still advance the simulation whose
    // buffers were just released.
    updatePending = false;
}

void ParticlesNodeGenerator::collectUsedElements (HelpersHost& host)
{
    if (auto* sampler = positions.get())
        host.helper (sampler);
    ParticleSimulation::collectUsedElements (host, fields, rules);
    NodeGenerator::collectUsedElements (host);
}

glm::mat4 ParticlesNodeGenerator::computeWorldMatrix() const
{
    glm::mat4 world (1.0f);
    // The search stops at the nearest renderable, because its matrix already leads to world space;
    // multiplying in further owners would apply their transforms twice. With no renderable above,
    // the identity remains.
    for (auto* owner = getParent(); owner != nullptr; owner = owner->getParent())
        if (auto* renderable = dynamic_cast<Renderable*> (owner))
        {
            world = renderable->worldMatrix.getMatrix();
            break;
        }
    // The placement stands on the right, so it acts first, within the owner's space: an owner
    // moved by 10 along X and a placement moved by 2 put the local origin at 12.
    if (auto* local = placement.get())
        world = world * local->getMatrix();
    return world;
}

Geometry* ParticlesNodeGenerator::getGeometry (GraphicsRenderer& renderer)
{
    // If a sampler is missing the mark stays set, so the step is made once both are present, with
    // the timing of the latest update.
    if (positions.get() != nullptr && directions.get() != nullptr && updatePending)
    {
        qel::Selection<Field> gathered;
        collectFields (*this, gathered);

        // The transport is followed before the step, so that the step uses its current state.
        simulation.followTransport (transport);

        // The context of the renderer asking for the geometry is preferred; the generator's own is
        // the fallback.
        auto* context = renderer.getGraphicsContext();
        if (context == nullptr)
            context = getGraphicsContext();
        simulation.advanceSimulation ({ .context = context,
                                        .frame = &frameInformation,
                                        .parameters = &emissionParameters,
                                        .positions = positions.get(),
                                        .directions = directions.get(),
                                        .fields = &gathered,
                                        .rules = &rules,
                                        .worldMatrix = computeWorldMatrix(),
                                        .activationTime = getActivationTime(),
                                        .fixedRateEnabled = fixedUpdateRate.isEnabled(),
                                        .fixedRate = fixedUpdateRate->getValue() });
        updatePending = false;
    }
    // Also reached when no step was due, and then returns the particles of the last one.
    return simulation.getCurrentBuffer();
}

void ParticlesNodeGenerator::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    if (auto* sampler = positions.get())
        sampler->renderHelpers (renderer, active);
    renderVariableHelpers (renderer, active);
}

} // namespace vimor
