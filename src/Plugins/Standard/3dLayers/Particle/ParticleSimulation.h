// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Type/SlidingWindowStatistics.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesGeometry.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/DummyParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/UpdateParticlesGeometryShader.h"

#include <glm/mat4x4.hpp>

#include <cstdint>

namespace graphics
{
class GraphicsContext;
}

namespace qel
{
class ObjectImporter;
class ObjectSelection;
class SuccessStatus;
} // namespace qel

namespace vimor
{
class ConcreteGraphicsRenderer;
class Field;
class FrameInformation;
class HelpersHost;
class ParticleRule;
class ParticlesEmissionParameters;
class PositionSampler;
class StandalonePlayableCueTransport;

/**
    The runtime state of one GPU particle system: two particle buffers used in turn, the update
    shader whose variables each step fills, the simulation clock (pre-simulation, fixed rate with
    catch-up, emission remainder) and the computing-time messages. Held by value by the elements
    that are particle systems; they hand it, once per frame, what the system is made of.

    @code
    simulation.setTimeScale (transportSpeed);
    simulation.advanceSimulation ({ .context = context, .frame = &frame, .parameters = &emission,
                                    .positions = positions, .directions = directions, .fields = &fields,
                                    .rules = &rules, .worldMatrix = world, .activationTime = activated,
                                    .fixedRateEnabled = true, .fixedRate = 60.0 });
    Geometry* particles = simulation.getCurrentBuffer();   // null until the first step
    @endcode

    Runs on the rendering service's thread only; nothing is locked.
*/
class ParticleSimulation
{
public:
    /** What one advance works with. The pointers must stay valid for the call. */
    struct Inputs
    {
        /** The context the steps draw with; nothing is simulated without one. */
        graphics::GraphicsContext* context = nullptr;
        /** Time, duration and synchronous flag of the frame. */
        const FrameInformation* frame = nullptr;
        ParticlesEmissionParameters* parameters = nullptr;
        PositionSampler* positions = nullptr;
        /** The direction sampler (a DirectionSampler). */
        qel::Object* directions = nullptr;
        /** The active fields gathered for this frame (a Selection(Field)). */
        qel::ObjectSelection* fields = nullptr;
        qel::OwnedVector<ParticleRule>* rules = nullptr;
        /** Local space of the particles to world space. */
        glm::mat4 worldMatrix { 1.0f };
        /** Frame time at which the owner was activated. */
        double activationTime = 0.0;
        /** The fixed update rate, in hertz, and whether it applies. */
        bool fixedRateEnabled = true;
        double fixedRate = 60.0;
    };

    /** An empty system waiting for its pre-simulation. */
    ParticleSimulation();
    /** Releases the renderer it made. */
    ~ParticleSimulation();

    ParticleSimulation (const ParticleSimulation&) = delete;
    ParticleSimulation& operator= (const ParticleSimulation&) = delete;

    //==============================================================================
    /** Advances the system by one frame: checks the computing time (not for synchronous frames),
        runs the pre-simulation once, then steps at the fixed rate (at most 100 steps, the rest of
        the time carried over) or once with the frame's duration. Steps last their duration times
        the time scale. Nothing happens without a context, samplers or parameters, or after the
        particle buffer could not be allocated (until a reset or another maximum count). */
    void advanceSimulation (const Inputs& inputs);
    /** One update pass of duration dt at time (seconds since activation) into the next buffer. */
    void simulateStep (const Inputs& inputs, double dt, double time);
    /** Forgets the current buffer, the messages and the clock; the next advance pre-simulates. */
    void resetSimulation();
    /** Releases the GPU resources of both buffers once a step has run; this empties them. */
    void releaseParticleBuffers();

    //==============================================================================
    /** Publishes the messages into status: an allocation failure at once, as an error; the
        computing-time error, else warning, once it has stood for more than one second of frame
        time (deltaTime is this frame's duration); the dropped-particles warning at once. False
        while any message stands; true otherwise, status untouched. */
    bool checkMessages (qel::SuccessStatus& status, double deltaTime);
    /** Adds count particles to the next step (a manual emission). */
    void addManualEmission (std::uint64_t count) noexcept { emissionRemainder += (double) count; }
    /** Clears the computing-time error (a new fixed rate gets a new chance). */
    void clearErrorMessage() { errorMessage.clear(); }
    /** Sets the playing speed multiplying the step durations; a negative one counts as 0. */
    void setTimeScale (double speed) noexcept { timeScale = speed > 0.0 ? speed : 0.0; }

    //==============================================================================
    /** The buffer written by the last step; null until the first step after a reset. */
    ParticlesGeometry* getCurrentBuffer() const noexcept { return currentBuffer; }
    /** Steps since the last reset. */
    std::uint64_t getStepCount() const noexcept { return stepCount; }
    /** The fraction of a particle and the manual emissions waiting for the next step. */
    double getEmissionRemainder() const noexcept { return emissionRemainder; }
    /** Frame time not yet simulated at the fixed rate. */
    double getAccumulatedTime() const noexcept { return accumulatedTime; }
    /** The step duration multiplier. */
    double getTimeScale() const noexcept { return timeScale; }
    /** Whether the next advance runs the pre-simulation. */
    bool isPresimulationPending() const noexcept { return presimulationPending; }
    /** The computing-time warning; empty when none. */
    const juce::String& getWarningMessage() const noexcept { return warningMessage; }
    /** The computing-time error; empty when none. */
    const juce::String& getErrorMessage() const noexcept { return errorMessage; }
    /** The particle-buffer message (dropped particles, allocation failure); empty when none. */
    const juce::String& getBufferMessage() const noexcept { return bufferMessage; }
    /** The CPU durations of the last steps, in milliseconds. */
    const WindowedSum& getComputingTimes() const noexcept { return computingTimes; }
    /** The update shader the steps fill. */
    UpdateParticlesGeometryShader& getUpdateShader() noexcept { return updateShader; }
    /** The rule bound when no rule is active. */
    DummyParticleRule& getDefaultRule() noexcept { return defaultRule; }
    /** One of the two particle buffers. */
    ParticlesGeometry& getBuffer (int index) noexcept { return particleBuffers[index & 1]; }

    //==============================================================================
    /** The millisecond counter the steps are timed with. */
    using ClockSource = double (*)();
    /** Replaces the counter of every simulation (null restores JUCE's high-resolution counter). */
    static void setClockSource (ClockSource source) noexcept;
    /** The counter's current value in milliseconds. */
    static double readClock();

    //==============================================================================
    /** Loads an older file's "interactors" (the importer's current State, a list) into rules and
        fields: a "ParticleRule" becomes an "EventParticleRule"; a class deriving from Field is
        created as it is; a "ParticleCollision" becomes an event rule with a collision condition
        and a bounce action. Entries of other kinds, and those whose classes are not registered,
        are dropped. True unless the State is not a list. */
    static bool convertInteractors (qel::ObjectImporter& importer, qel::OwnedVector<ParticleRule>& rules, qel::OwnedVector<Field>& fields);

    /** Hands host the elements that the active fields and rules of an emitter use. */
    static void collectUsedElements (HelpersHost& host, qel::OwnedVector<Field>& fields, qel::OwnedVector<ParticleRule>& rules);

    /** An emitter's start, unnotified: its transport never ends and its player restarts at each
        activation; its fixed update rate is on at 60 Hz. */
    static void initialiseEmitterTiming (StandalonePlayableCueTransport& transport, qel::Option<qel::Frequency>& fixedUpdateRate);
    /** Unbinds the samplers, fields and rules from the update shader, before their emitter
        releases them. */
    void releaseUpdateShaderInputs();
    /** The time scale of the transport: its look-ahead's speed while that plays, else 0. */
    void followTransport (StandalonePlayableCueTransport& transport);
    /** A particle emitter's reactions to a change among its children that every emitter shares:
        a manual emission and a new fixed rate (both on the rendering thread only), and a seek of
        its transport, which fires the emission's reset without a history entry (off the data
        service thread, where the position mirrors the engine's). True when the change is the
        reset itself, which each emitter answers in its own way. */
    bool reactToEmitterChange (qel::Object* child, qel::Object* origin, ParticlesEmissionParameters& emission, const qel::Object& fixedUpdateRate,
                               StandalonePlayableCueTransport& transport, bool onRenderingThread);
    /** Appends to rules an event rule whose condition is a collision without collidables and
        whose action is a bounce; nothing while one of those classes is not registered. */
    static void addCollisionRule (qel::OwnedVector<ParticleRule>& rules);

    /** The most regular steps of one frame. */
    static constexpr int maximumStepsPerFrame = 100;
    /** The most pre-simulation steps. */
    static constexpr int maximumPresimulationSteps = 1000;
    /** The steps the computing time is averaged over. */
    static constexpr std::uint64_t computingTimeWindow = 200;

private:
    bool presimulationPending = true;
    double messageTime = 0.0;
    juce::String errorMessage, warningMessage, bufferMessage;
    bool bufferMessageIsError = false;
    WindowedSum computingTimes { computingTimeWindow };
    double timeScale = 1.0;
    std::uint64_t stepCount = 0;
    double emissionRemainder = 0.0;
    double accumulatedTime = 0.0;
    DummyParticleRule defaultRule;
    ParticlesGeometry particleBuffers[2];
    ParticlesGeometry* currentBuffer = nullptr;
    UpdateParticlesGeometryShader updateShader;
    ConcreteGraphicsRenderer* renderer = nullptr;
    // The maximum count whose buffer could not be allocated; the system stays stopped while it holds.
    std::int64_t failedMaximumCount = -1;

    void runPresimulation (const Inputs& inputs, double baseTime);
};

} // namespace vimor
