// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/EmitParticlesNodeModifier.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Plugins/Standard/3dLayers/Particle/ParticleEmitterDeclarations.h"

namespace vimor
{
// Drives an owned particle simulation from the operator's input and returns its buffer as the
// result. Each applyOperator refreshes the input, gathers the fields, aims the position sampler,
// matches the clock to the transport and only then advances the simulation, which receives the
// addresses of this object's members. Activation resets the simulation and deactivation releases
// its buffers; a child's change can cause both in a row. Messages raised by the simulation surface
// later, through checkValidity.
void EmitParticlesNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    declareEmitterTimingVariables<EmitParticlesNodeModifier> (c);
    c.variable (&EmitParticlesNodeModifier::directions, "OwnedPointer(DirectionSampler)", "directions",
                { { "default", "=> 'NormalDirectionSampler void" }, { "displayInElementTree", "True" } });
    declareEmitterInteractionVariables<EmitParticlesNodeModifier> (c);
}

EmitParticlesNodeModifier::EmitParticlesNodeModifier()
{
    qel::parentDeclaredMembers (*this);
    ParticleSimulation::initialiseEmitterTiming (transport, fixedUpdateRate);
}

EmitParticlesNodeModifier::~EmitParticlesNodeModifier()
{
    // Comes first, while the members handed over by applyOperator are still alive and set.
    simulation.releaseUpdateShaderInputs();
    positions.geometry.set (nullptr, false);
    positions.mask.set (nullptr, false);
    directions.set (nullptr, false);
}

//==============================================================================
bool EmitParticlesNodeModifier::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "interactors")
        return ParticleSimulation::convertInteractors (importer, rules, fields);
    if (name == "simulationSpeed")
    {
        if (auto* player = transport.getPlayer())
            return player->parameters.loadVariable (importer, "speed");
        return false;
    }
    return OperatorNodeModifier::loadVariable (importer, name);
}

void EmitParticlesNodeModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    // The simulation handles the change even when the modifier is not active, because the
    // activation time is tested second; -1.0 means not activated, and then nothing is restarted.
    if (simulation.reactToEmitterChange (child, origin, emissionParameters, fixedUpdateRate, transport, isRenderingServiceThread()) && getActivationTime() != -1.0)
    {
        // The old buffers go before the state is reset, so the restart begins without particles of
        // the previous run.
        deactivate();
        activate();
    }
    OperatorNodeModifier::childChanged (child, origin);
}

bool EmitParticlesNodeModifier::checkValidity (qel::SuccessStatus& status)
{
    // A standing simulation message ends the check here, so it is not mixed with the base class's
    // findings.
    if (! simulation.checkMessages (status, frameInformation.getDeltaTime()))
        return false;
    return OperatorNodeModifier::checkValidity (status);
}

bool EmitParticlesNodeModifier::activate()
{
    simulation.resetSimulation();
    return true;
}

void EmitParticlesNodeModifier::deactivate()
{
    simulation.releaseParticleBuffers();
}

void EmitParticlesNodeModifier::collectUsedElements (HelpersHost& host)
{
    ParticleSimulation::collectUsedElements (host, fields, rules);
    OperatorNodeModifier::collectUsedElements (host);
}

//==============================================================================
glm::mat4 EmitParticlesNodeModifier::computeEmitterMatrix() const
{
    // The walk starts at the parent and stops at the first renderable, so with nested renderables
    // the innermost one counts.
    for (auto* owner = getParent(); owner != nullptr; owner = owner->getParent())
        if (auto* renderable = dynamic_cast<Renderable*> (owner))
            return renderable->worldMatrix.getMatrix();
    return glm::mat4 (1.0f);
}

Geometry* EmitParticlesNodeModifier::applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask)
{
    auto* sampler = directions.get();
    // Leaves before anything is touched: without a sampler the simulation keeps its state and does
    // not advance.
    if (sampler == nullptr)
        return nullptr;

    auto* context = renderer.getGraphicsContext();
    // The modifier's own context stands in when the renderer has none. If both are null, the input
    // is not updated and the simulation is handed a null context.
    if (context == nullptr)
        context = getGraphicsContext();
    if (context != nullptr)
        input.update (*context);

    qel::Selection<Field> gathered;
    collectFields (*this, gathered);

    // Aimed again on each call, since the input and the masks can differ from one frame to the
    // next; advanceSimulation reads them through the sampler.
    positions.geometry.set (&input, true);
    positions.mask.set (combineMasks (input, extraMask), true);

    // The simulation's clock follows the transport: paused or without a look-ahead, it stands.
    simulation.followTransport (transport);

    // The matrix is computed for each step, so births follow a moving owner. The rate is passed
    // even when switched off; fixedRateEnabled tells whether it applies.
    simulation.advanceSimulation ({ .context = context,
                                    .frame = &frameInformation,
                                    .parameters = &emissionParameters,
                                    .positions = &positions,
                                    .directions = sampler,
                                    .fields = &gathered,
                                    .rules = &rules,
                                    .worldMatrix = computeEmitterMatrix(),
                                    .activationTime = getActivationTime(),
                                    .fixedRateEnabled = fixedUpdateRate.isEnabled(),
                                    .fixedRate = fixedUpdateRate->getValue() });
    // The buffer stays with the simulation and deactivate releases it, so callers must not delete
    // it or keep it beyond that.
    return simulation.getCurrentBuffer();
}

} // namespace vimor
