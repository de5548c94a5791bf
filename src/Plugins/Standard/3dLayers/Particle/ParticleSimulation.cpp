// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/ParticleSimulation.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Element/Implementation/NamedClasses.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Plugins/Standard/3dLayers/Particle/Field/ShaderField.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesEmissionParameters.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleRule.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <utility>

namespace vimor
{
namespace particleSimulation
{
// Advances a particle system frame by frame and loads older interactor lists into rules and
// fields. A frame enters through advanceSimulation, which chooses between the pre-simulation,
// fixed-rate steps and one step of the frame's length; each route ends in simulateStep. A step
// fills the shared update shader, reads one particle buffer and writes the other, so steps must
// run in order. Failures and slow timings are kept as messages that checkMessages later turns into
// a status. The clock source below is shared by all simulations, hence atomic.
std::atomic<ParticleSimulation::ClockSource> clockSource { nullptr };

const juce::String computingTimeError ("Particles update computing time is too high for your update rate, fixed update rate is disabled. Reduce the fixed update rate or disable it.");
const juce::String droppedWarning ("Particles were dropped: no room in the particle buffer");

/** The State an owned-pointer entry points to, or null. */
std::shared_ptr<qel::State> pointee (const std::shared_ptr<qel::State>& entry)
{
    // Both a missing entry and an entry of another type give null, so callers need a single test
    // before they read the class expression.
    return entry != nullptr && entry->getType() == qel::State::Type::ownedPointerType ? entry->getOwnedPointer() : nullptr;
}

/** A new object of the registered class of that name, or null. */
qel::Object* create (const char* className)
{
    auto* cls = qel::findClassByName (className);
    return cls != nullptr ? cls->createObject (nullptr) : nullptr;
}

/** Deletes an object nobody holds. */
void discard (qel::Object* object)
{
    if (object != nullptr)
    {
        // Taking a reference and dropping it again brings the count back to zero, which is what
        // triggers the deletion.
        object->addReference();
        object->releaseReference();
    }
}
} // namespace particleSimulation

ParticleSimulation::ParticleSimulation() = default;

ParticleSimulation::~ParticleSimulation()
{
    // The member is nulled before the reference is dropped, so nothing reached from that release
    // can find the old pointer here.
    if (renderer != nullptr)
        std::exchange (renderer, nullptr)->releaseReference();
}

void ParticleSimulation::setClockSource (ClockSource source) noexcept
{
    particleSimulation::clockSource.store (source);
}

double ParticleSimulation::readClock()
{
    // The pointer is loaded once and tested through that copy; a second load for the call could
    // return null if another thread restored the default in between.
    if (auto source = particleSimulation::clockSource.load())
        return source();
    return juce::Time::getMillisecondCounterHiRes();
}

//==============================================================================
void ParticleSimulation::advanceSimulation (const Inputs& inputs)
{
    // Fields and rules are missing from this test on purpose of use: simulateStep accepts null for
    // both, and then binds no field and the default rule.
    if (inputs.context == nullptr || inputs.frame == nullptr || inputs.parameters == nullptr || inputs.positions == nullptr || inputs.directions == nullptr)
        return;
    auto& parameters = *inputs.parameters;
    // -1 means that no allocation has failed. Otherwise the same maximum count returns at once,
    // which avoids retrying a hopeless allocation on every frame, while a different count clears
    // the failure and lets this frame try again.
    if (failedMaximumCount >= 0)
    {
        if (failedMaximumCount == (std::int64_t) parameters.maximumCount.getValue())
            return;
        failedMaximumCount = -1;
        bufferMessage.clear();
        bufferMessageIsError = false;
    }

    // The computing time decides whether the fixed rate can be kept; synchronous frames (rendered
    // at a forced time) always keep it.
    bool fixedRateAllowed = true;
    if (! inputs.frame->synchronous.getValue())
    {
        // The period is in milliseconds, like the clock. At 60 Hz it is about 16.7 ms: an average
        // step of 8.4 ms raises the warning, and one of 17 ms also raises the error and turns the
        // fixed rate off for this frame. A rate of zero or less gives an infinite period, which no
        // average reaches.
        const double period = inputs.fixedRate > 0.0 ? 1000.0 / inputs.fixedRate : std::numeric_limits<double>::infinity();
        const auto& samples = computingTimes.getSamples();
        // Until the window holds its 200 samples the average counts as 0, so a few slow first
        // steps cannot disable the fixed rate.
        const double average = samples.size() == computingTimeWindow ? computingTimes.getSum() / (double) samples.size() : 0.0;
        if (average >= period * 0.5)
            warningMessage = "Fixed update rate (" + qel::Frequency (inputs.fixedRate).toString() + ") is too high for the computing time required. Some jumps might occur between frames, please reduce it.";
        else
            warningMessage.clear();
        // The warning is judged afresh here, but the error stays once set, even if the average
        // recovers. It goes away on a reset, through clearErrorMessage, or below when the fixed
        // rate is disabled.
        fixedRateAllowed = period >= average;
        if (! fixedRateAllowed)
            errorMessage = particleSimulation::computingTimeError;
        if (! inputs.fixedRateEnabled)
        {
            warningMessage.clear();
            errorMessage.clear();
        }
    }

    const double frameDelta = inputs.frame->getDeltaTime();
    // Clamped so that a frame time earlier than the activation does not give the shader a negative
    // time.
    const double baseTime = std::max (0.0, inputs.frame->getTime() - inputs.activationTime);

    if (presimulationPending && parameters.initialCount.getValue() != 0.0)
    {
        // The pre-simulation takes the place of this frame's regular steps; the frame's own
        // duration is not simulated in addition.
        runPresimulation (inputs, baseTime);
        return;
    }

    if (fixedRateAllowed && inputs.fixedRateEnabled)
    {
        // The lower bound of 0.0001 s caps the effective rate at 10,000 Hz. A rate of zero or less
        // gives an infinite step, so time accumulates and no step runs.
        const double step = std::max (inputs.fixedRate > 0.0 ? 1.0 / inputs.fixedRate : std::numeric_limits<double>::infinity(), 0.0001);
        accumulatedTime += frameDelta;
        // At 60 Hz with nothing accumulated, a frame of 0.04 s runs two steps and leaves about
        // 0.0067 s for the next one. The loop also ends as soon as a step fails to get its buffer.
        for (int i = 0; accumulatedTime >= step && i < maximumStepsPerFrame && failedMaximumCount < 0; ++i)
        {
            // The time scale stretches what a step simulates, not what it takes from
            // accumulatedTime. Slow motion therefore keeps the same number of steps per second,
            // with shorter ones.
            simulateStep (inputs, step * timeScale, baseTime + i * step);
            accumulatedTime -= step;
        }
        // Returns even when no step was due: a frame shorter than the step keeps showing the
        // buffer of the last step.
        return;
    }
    simulateStep (inputs, frameDelta * timeScale, baseTime);
}

void ParticleSimulation::runPresimulation (const Inputs& inputs, double baseTime)
{
    auto& parameters = *inputs.parameters;
    // initialCount multiplies the longest lifetime: a lifetime of 4 s, a random part of 1 s and an
    // initial count of 1 give 5 s to simulate.
    const double duration = (parameters.lifeTime.getValue() + parameters.lifeTimeRandom.getValue()) * parameters.initialCount.getValue();
    accumulatedTime = duration;
    const double missing = 1.0 - parameters.preSimulationQuality.getValue();
    // Quality 1 gives steps of 0.01 s, 0.5 gives 0.5075 s and 0 gives 2 s. If 1000 such steps
    // cannot cover the duration, the step is lengthened: 30 s at quality 1 uses 0.03 s. For 5 s at
    // quality 0.5, ten steps run and overshoot by 0.075 s.
    double step = 0.01 + 1.99 * missing * missing;
    if (duration > step * maximumPresimulationSteps)
        step = duration / maximumPresimulationSteps;
    // An endless lifetime ("+oo") would make an endless pre-simulation: it is skipped.
    if (duration > 0.0 && std::isfinite (duration) && ! parameters.hasInfiniteLifeTime())
        for (int i = 0; i < maximumPresimulationSteps && failedMaximumCount < 0; ++i)
        {
            // The time scale is left out here, so a paused transport still gets its initial
            // particles.
            simulateStep (inputs, step, baseTime + i * step);
            accumulatedTime -= step;
            if (! (accumulatedTime > 0.0))
                break;
        }
    // The last step overshoots: what it simulated beyond the pre-simulation is not owed by the
    // frames that follow.
    accumulatedTime = 0.0;
    // Cleared even when the loop was skipped for an empty or endless duration; otherwise the
    // following frames would come back here instead of stepping.
    presimulationPending = false;
}

void ParticleSimulation::simulateStep (const Inputs& inputs, double dt, double time)
{
    const double started = readClock();
    auto& parameters = *inputs.parameters;

    // Even steps write buffer 0 and read buffer 1, odd steps the reverse, so the input is what the
    // previous step wrote. Both roles depend on the count rising by exactly one per step.
    const auto k = stepCount++;
    auto& output = particleBuffers[k % 2];
    auto& input = particleBuffers[(k + 1) % 2];
    currentBuffer = &output;

    // With dt 0.25 and a rate of 10, n is 2.5: two particles are emitted and 0.5 is carried, so
    // the next step reaches 3.0 and emits three. Manual emissions wait in the same remainder. A
    // negative n emits nothing and is carried as it is.
    const double n = dt * parameters.rate.getValue() + emissionRemainder;
    const auto emitCount = n > 0.0 ? (std::uint64_t) n : 0u;
    emissionRemainder = n - (double) emitCount;

    updateShader.seed.setValue (parameters.seed.getValue(), true);
    updateShader.time.setValue (time, true);
    updateShader.deltaTime.setValue (dt, true);
    updateShader.directions.set (inputs.directions, true);
    updateShader.interpolateBetweenFrames.setValue (parameters.interpolateBetweenFrames.getValue(), true);
    updateShader.speed.setValue (parameters.speed.getValue(), true);
    updateShader.speedRandom.setValue (parameters.speedRandom.getValue(), true);
    updateShader.lifeTime.setValue (parameters.lifeTime.getValue(), true);
    updateShader.lifeTimeRandom.setValue (parameters.lifeTimeRandom.getValue(), true);
    updateShader.worldMatrix.setMatrix (inputs.worldMatrix);
    updateShader.inverseWorldMatrix.setMatrix (glm::inverse (inputs.worldMatrix));
    // Saturates at the largest 32-bit signed value before the narrowing cast, which could
    // otherwise turn a huge count negative.
    updateShader.numParticlesToEmit.setValue ((std::int64_t) (std::int32_t) std::min<std::uint64_t> (emitCount, (std::uint64_t) std::numeric_limits<std::int32_t>::max()), true);
    inputs.positions->updateSampler();
    updateShader.positions.set (inputs.positions, true);

    // The bound fields are rebuilt on each step, so activation changes take effect at the next
    // one. Clearing and adding pass false and a single changed() follows, once the list is
    // complete.
    updateShader.fields.clear (false);
    if (inputs.fields != nullptr)
        for (int i = 0; i < inputs.fields->size(); ++i)
            // A field whose code the front end refuses shows why on its status; the others act.
            if (auto* field = qel::dynamicCast<Field> (inputs.fields->get (i)); field != nullptr && isActivationOn (*field) && canComposeField (*field))
                updateShader.fields.add (field, false, false);
    updateShader.fields.changed();

    updateShader.rules.clear (false);
    double emissionFactor = 0.0;
    if (inputs.rules != nullptr)
        for (int i = 0; i < inputs.rules->size(); ++i)
            if (auto* rule = inputs.rules->get (i); rule != nullptr && isActivationOn (*rule))
            {
                // Sums the emission counts of the active rules; multiplied below by the particles
                // kept, this gives the extra count passed to the update. For 1000 kept particles
                // and a sum of 2, that is 2000.
                emissionFactor += rule->getEmissionCount();
                updateShader.rules.add (rule, false, false);
            }
    // Keeps the shader's rule list from being empty. The default rule is a member declared before
    // the shader, so it outlives this binding.
    if (updateShader.rules.size() == 0)
        updateShader.rules.add (&defaultRule, false, false);
    updateShader.rules.changed();

    if (renderer == nullptr)
    {
        // Made from the context of the first step and reused afterwards; the reference taken here
        // is the one the destructor gives back.
        renderer = ConcreteGraphicsRenderer::create (inputs.context);
        if (renderer != nullptr)
            renderer->addReference();
    }
    // The previous pass is read back here anyway: its counts tell whether it dropped particles.
    const auto kept = input.getNumWrittenVertices (*inputs.context);
    // Describes the pass that wrote the input, so the dropped-particles warning comes one step
    // after the drop.
    const bool dropped = input.getNumDroppedParticles (*inputs.context) > 0;
    const auto extra = (std::uint64_t) std::max (0.0, (double) kept * emissionFactor);
    const auto maximumCount = (std::uint64_t) parameters.maximumCount.getValue();

    if (renderer != nullptr && ! output.updateParticles (*renderer, updateShader, &input, emitCount, maximumCount, extra, dt))
    {
        // The buffer could not be made: the system stops until it is reset or given another maximum.
        failedMaximumCount = (std::int64_t) maximumCount;
        bufferMessage = output.getLastError();
        bufferMessageIsError = true;
    }
    else
        bufferMessage = dropped ? particleSimulation::droppedWarning : juce::String();

    // Pre-simulation steps and those of synchronous frames enter this window too, although
    // synchronous frames never consult the average.
    computingTimes.add (readClock() - started);
    parameters.particlesCount.setValue ((std::int64_t) output.keptCount, true);
}

void ParticleSimulation::resetSimulation()
{
    // The time scale, the renderer, the contents of the buffers and the computing-time samples
    // survive a reset. Emptying the buffers is left to releaseParticleBuffers, and a full sample
    // window can raise the timing messages again on the next check.
    currentBuffer = nullptr;
    messageTime = 0.0;
    errorMessage.clear();
    warningMessage.clear();
    bufferMessage.clear();
    bufferMessageIsError = false;
    failedMaximumCount = -1;
    presimulationPending = true;
    stepCount = 0;
    emissionRemainder = 0.0;
    accumulatedTime = 0.0;
}

void ParticleSimulation::releaseParticleBuffers()
{
    // The buffers are filled through the renderer, so without one there is nothing to release. It
    // also supplies the context, which this method is not given.
    if (renderer == nullptr)
        return;
    if (auto* context = renderer->getGraphicsContext())
        for (auto& buffer : particleBuffers)
            buffer.releaseGpuResources (*context);
}

//==============================================================================
bool ParticleSimulation::checkMessages (qel::SuccessStatus& status, double deltaTime)
{
    // The timer is shared by the computing-time error and warning and restarts when neither
    // stands; buffer messages do not run it.
    const bool pending = errorMessage.isNotEmpty() || warningMessage.isNotEmpty();
    // The delay is tested on the time before this frame is added. With frames of 0.5 s, a message
    // is published on the fourth call, when the previous total is 1.5. Until then the result is
    // already false although its text is not in the status.
    const double previous = messageTime;
    messageTime = pending ? previous + deltaTime : 0.0;
    if (bufferMessageIsError && bufferMessage.isNotEmpty())
        status.setError (bufferMessage);
    else if (errorMessage.isNotEmpty() && previous > 1.0)
        status.setError (errorMessage);
    else if (warningMessage.isNotEmpty() && previous > 1.0)
        status.setWarning (warningMessage);
    else if (bufferMessage.isNotEmpty())
        status.setWarning (bufferMessage);
    return ! pending && bufferMessage.isEmpty();
}

//==============================================================================
void ParticleSimulation::collectUsedElements (HelpersHost& host, qel::OwnedVector<Field>& fields, qel::OwnedVector<ParticleRule>& rules)
{
    for (int i = 0; i < fields.size(); ++i)
        if (auto* field = fields.get (i); field != nullptr && isActivationOn (*field))
            field->collectUsedElements (host);
    for (int i = 0; i < rules.size(); ++i)
        if (auto* rule = rules.get (i); rule != nullptr && isActivationOn (*rule))
            rule->collectUsedElements (host);
}

void ParticleSimulation::initialiseEmitterTiming (StandalonePlayableCueTransport& transport, qel::Option<qel::Frequency>& fixedUpdateRate)
{
    // Sets up in code the start that declareEmitterTimingVariables describes as text defaults:
    // endless length, restart with activation, 60 Hz. A change to one needs the same change in the
    // other.
    transport.length.setValue (std::numeric_limits<double>::max(), false);
    auto* player = new StandalonePlayer();
    transport.player.set (player, false);
    player->parameters.launchMode.setValue (AnimationLaunchMode::restartWithActivation);
    fixedUpdateRate.enabled.setValue (true, false);
    fixedUpdateRate->setValue (60.0, false);
}

void ParticleSimulation::releaseUpdateShaderInputs()
{
    // The default rule is unbound along with the others. The next simulateStep binds everything
    // again, so the simulation can go on after this call.
    updateShader.positions.set (nullptr, false);
    updateShader.directions.set (nullptr, false);
    updateShader.fields.clear (false);
    updateShader.rules.clear (false);
}

void ParticleSimulation::followTransport (StandalonePlayableCueTransport& transport)
{
    auto* lookAhead = transport.getLookAhead();
    // A pause or backward play gives a scale of 0. Steps still run, with a duration of 0: the rate
    // adds no particles, but waiting manual emissions still go out.
    setTimeScale (lookAhead != nullptr && lookAhead->isPlaying() ? lookAhead->getSpeed() : 0.0);
}

bool ParticleSimulation::reactToEmitterChange (qel::Object* child, qel::Object* origin, ParticlesEmissionParameters& emission, const qel::Object& fixedUpdateRate,
                                               StandalonePlayableCueTransport& transport, bool onRenderingThread)
{
    // The count joins the emission remainder, so the next step emits it together with what the
    // rate yields.
    if (origin == &emission.manualEmit.emitNow && onRenderingThread)
        addManualEmission ((std::uint64_t) emission.manualEmit.count.getValue());
    else if (child == &fixedUpdateRate && onRenderingThread)
        clearErrorMessage();
    // The data side's position is the engine's, mirrored back each frame: only a position set
    // elsewhere is a seek. Resetting there would restart the running system every frame.
    else if (origin == &transport.position && ! transport.isUpdating() && ! namedClasses::isServiceThreadNamed ("data"))
    {
        // A seek restarts the simulation, which is no edit of the document.
        qel::VolatileTransactionBuilder unrecorded (emission);
        // Firing the reset leads to a change whose origin is emission.reset; for that one this
        // method returns true and the emitter restarts.
        emission.reset.trig();
    }
    else
        return origin == &emission.reset;
    return false;
}

bool ParticleSimulation::convertInteractors (qel::ObjectImporter& importer, qel::OwnedVector<ParticleRule>& rules, qel::OwnedVector<Field>& fields)
{
    auto list = importer.getCurrentStatePointer();
    if (list == nullptr || list->getType() != qel::State::Type::variablesType)
        return false;
    auto* fieldClass = qel::classOf<Field>();
    for (int i = 0; i < list->getNumVariables(); ++i)
    {
        auto entry = list->getVariable (i);
        auto pointed = particleSimulation::pointee (entry);
        // Entries that are not owned pointers, or whose State has no class expression, are skipped
        // without ending the import.
        auto* expression = pointed != nullptr ? pointed->getClassExpression() : nullptr;
        if (expression == nullptr)
            continue;
        const auto className = expression->getName();
        qel::ObjectOwnedVector* target = nullptr;
        if (className == "ParticleRule")
        {
            auto* eventRule = qel::findClassByName ("EventParticleRule");
            if (eventRule == nullptr)
                continue;
            // The class is replaced in the State itself, so readObject below creates an event rule
            // from the old entry's variables.
            pointed->setClass (eventRule);
            target = &rules;
        }
        else if (className == "ParticleCollision")
        {
            // Nothing of the old entry is read: the rule is built with default settings and
            // already appended, so the shared reading code below is skipped.
            addCollisionRule (rules);
            continue;
        }
        else if (auto* cls = qel::findClassByName (className); cls != nullptr && fieldClass != nullptr && cls->inheritsFrom (fieldClass))
            target = &fields;
        else
            continue;

        // The importer reads from its current State, so the entry is made current for this one
        // object. The pop comes before the result is tested, which keeps the stack balanced when
        // reading fails.
        importer.pushState (entry);
        qel::Object* created = nullptr;
        const bool read = importer.readObject (target, created, target == &fields ? fieldClass : qel::classOf<ParticleRule>());
        importer.popState();
        if (read && created != nullptr)
        {
            qel::VolatileTransactionBuilder unrecorded (*target);
            target->append (created, true);
        }
    }
    return true;
}

void ParticleSimulation::addCollisionRule (qel::OwnedVector<ParticleRule>& rules)
{
    // The three classes are checked before anything is created, so a missing one cannot leave a
    // rule without its condition or action.
    for (const char* name : { "EventParticleRule", "CollisionParticleCondition", "BounceParticleAction" })
        if (qel::findClassByName (name) == nullptr)
            return;
    auto* rule = particleSimulation::create ("EventParticleRule");
    auto* condition = rule != nullptr ? qel::dynamicCast<qel::ObjectOwnedPointer> (rule->findVariable ("condition")) : nullptr;
    auto* actions = rule != nullptr ? qel::dynamicCast<qel::ObjectOwnedVector> (rule->findVariable ("actions")) : nullptr;
    // The parts are looked up by variable name, so a class that lacks one or is no ParticleRule is
    // found out here. The new rule has no owner yet and must be discarded.
    if (qel::dynamicCast<ParticleRule> (rule) == nullptr || condition == nullptr || actions == nullptr)
    {
        particleSimulation::discard (rule);
        return;
    }
    // Condition and action are put in place before the rule is appended, so whoever reacts to the
    // append finds it complete.
    condition->set (particleSimulation::create ("CollisionParticleCondition"), false);
    actions->append (particleSimulation::create ("BounceParticleAction"), false);
    rules.append (static_cast<ParticleRule*> (rule), true);
}

} // namespace vimor
