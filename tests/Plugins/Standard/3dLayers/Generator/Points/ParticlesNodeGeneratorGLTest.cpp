// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The particle system generator stepping on Mesa: the frames the test plays decide how many
// update passes run and how long each lasts (fixed rate with catch-up, one step per frame, the
// transport's speed, the pre-simulation), manual emissions, the rule bound when none is active,
// resets, and the computing-time messages, reached deterministically through a replaced
// millisecond counter that makes every step cost what the case says. Last, a system drawn by the
// simple point renderer shows its particles where a step-by-step reference puts them.
#include "../../../../../Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "../../Particle/ParticleEmitterGLTestSupport.h"
#include "../../Renderer/Points/PointsGLTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportLookAhead.h"
#include "Plugins/Standard/3dLayers/Generator/Points/ParticlesNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/DummyParticleRule.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/SimplePointsNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Sampler/DirectionSamplers.h"

#include <cmath>
#include <limits>
#include <thread>
#include <utility>

namespace particlesNodeGeneratorGLTest
{
using particleEmitterGLTestSupport::stepCost;
using particleEmitterGLTestSupport::steppedClock;

// Each test drives one generator through play, which advances the frame by hand, and then reads
// the step count, the update shader's values or the particle buffer. Nothing depends on real time:
// durations come from the frame and computing costs from the stepped clock.
class ParticlesNodeGeneratorGLTest : public pointsGLTestSupport::PointsGLTest
{
protected:
    static void SetUpTestSuite()
    {
        serviceTestSupport::ensureServiceClasses();
        particleEmitterGLTestSupport::ensureStandInLibrary();
        PointsGLTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        PointsGLTest::SetUp();
        // The base may have skipped or failed, leaving no context to work with. TearDown still
        // runs in that case, so it has to cope with members that were never made.
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        // Makes the test's thread the rendering service's thread. Manual emission depends on it,
        // as the test with a second thread shows.
        rendering.recordThreadId();
        // The passes draw with the target bound, as they do inside a frame.
        beginTarget (false, 4, 4);
        renderer = vimor::ConcreteGraphicsRenderer::create (context.get());
        // Holds one reference for the test; TearDown gives it back.
        renderer->addReference();
        makeGenerator();
        ASSERT_NE (generator->get(), nullptr);
        // The transport plays by default here, so steps have a real duration unless a test pauses
        // it.
        lookAhead.running.setValue (true, false);
        frame.setFrame (0, 60.0);
        // Frames are not synchronous by default, because synchronous ones ignore the computing
        // time that several tests measure.
        frame.synchronous.setValue (false, false);
        // The clock source is static and so shared by all simulations; TearDown must put it back,
        // or later tests would run on the stepped clock.
        vimor::ParticleSimulation::setClockSource (&steppedClock);
        // The cost is shared state as well, so a value from an earlier test is cleared.
        stepCost = 0.0;
    }

    void TearDown() override
    {
        vimor::ParticleSimulation::setClockSource (nullptr);
        // The generator goes before the renderer and the service program, while the objects it was
        // used with still exist.
        dropGenerator();
        // The renderer is null when SetUp stopped early. The member is cleared before the
        // reference is released, so it never dangles.
        if (renderer != nullptr)
            std::exchange (renderer, nullptr)->releaseReference();
        program.reset();
        PointsGLTest::TearDown();
    }

    /** A new system emitting nothing of its own, on the test's look-ahead. */
    void makeGenerator()
    {
        // The old system is taken down first, so a test can call this again to begin with an empty
        // computing-time window.
        dropGenerator();
        generator = std::make_unique<layer3dtest::Held<vimor::ParticlesNodeGenerator>> ("ParticlesNodeGenerator");
        if (generator->get() == nullptr)
            return;
        // With no rate of its own, the system emits just what a test asks for, and the counts are
        // exact.
        particles().emissionParameters.rate.setValue (0.0, true);
        particles().transport.setLookAhead (&lookAhead);
    }

    // Deactivates the system and takes back the look-ahead pointer before destroying it. Calling
    // it without a generator does nothing, which the first makeGenerator and an early TearDown
    // rely on.
    void dropGenerator()
    {
        if (generator != nullptr && generator->get() != nullptr)
        {
            particles().deactivate();
            particles().transport.setLookAhead (nullptr);
        }
        generator.reset();
    }

    vimor::ParticlesNodeGenerator& particles() { return *generator->get(); }
    vimor::ParticleSimulation& simulation() { return particles().getSimulation(); }
    vimor::UpdateParticlesGeometryShader& shader() { return simulation().getUpdateShader(); }

    /** Plays one frame of duration dt: the element update, then the geometry request. The steps
        the frame ran. */
    std::uint64_t play (double dt)
    {
        // Time, duration and number move together, so the simulation sees a new frame each time
        // and not a second request within the same one.
        frame.time.setValue (frame.getTime() + dt, false);
        frame.deltaTime.setValue (dt, false);
        frame.number.setValue (frame.getNumber() + 1, false);
        // The difference covers steps run by the update as well as by the geometry request, so a
        // caller need not know which of them stepped.
        const auto before = simulation().getStepCount();
        particles().postUpdate (frame);
        particles().getGeometry (*renderer);
        return simulation().getStepCount() - before;
    }

    /** The points the current buffer holds. */
    std::uint64_t countParticles()
    {
        // A simulation without a current buffer counts as holding no particles.
        auto* buffer = simulation().getCurrentBuffer();
        if (buffer == nullptr)
            return 0;
        buffer->update (*context);
        return buffer->getNumPoints();
    }

    // Declared before the program that keeps a pointer to it, so it is destroyed later.
    particleEmitterGLTestSupport::RenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    // A counted reference, not owned by a smart pointer: SetUp adds it and TearDown releases it.
    vimor::ConcreteGraphicsRenderer* renderer = nullptr;
    std::unique_ptr<layer3dtest::Held<vimor::ParticlesNodeGenerator>> generator;
    // The transport holds a plain pointer to it. Members are destroyed in reverse order, which
    // would end it before the generator, so dropGenerator has to clear the pointer first.
    vimor::SimpleCueTransportLookAhead lookAhead;
    vimor::FrameInformation frame;
};

//==============================================================================
TEST_F (ParticlesNodeGeneratorGLTest, FramesRunTheStepsOfTheFixedRateOrOneStepOfTheirOwnDuration)
{
    struct Case
    {
        const char* name;
        bool fixedRate;
        double hertz, frameDuration;
        int frames;
        // A range for the total, because rounding may leave the last step just short of its time,
        // and the exact largest number of steps in a single frame.
        std::uint64_t minimumSteps, maximumSteps, mostPerFrame;
        double stepDuration;
    };
    // The first case plays one second, so 60 steps or 59 if rounding holds one back. In the third,
    // a frame lasts 2.5 periods of 0.125 s, so frames run 2, 3, 2 and 3 steps, 10 in all; these
    // values are exact in binary. In the last, 20 s would need 1200 steps and the limit cuts them
    // to 100.
    const Case cases[] = {
        // 60 steps a second over frames of 1/144 s: about two frames in five step once.
        { "144 Hz frames at 60 Hz", true, 60.0, 1.0 / 144.0, 144, 59, 60, 1, 1.0 / 60.0 },
        { "one step per frame without the fixed rate", false, 60.0, 1.0 / 144.0, 144, 144, 144, 1, 1.0 / 144.0 },
        { "catch-up of slow frames", true, 8.0, 0.3125, 4, 10, 10, 3, 0.125 },
        { "at most 100 steps in one frame", true, 60.0, 20.0, 1, 100, 100, 100, 1.0 / 60.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        particles().fixedUpdateRate.enabled.setValue (c.fixedRate, true);
        particles().fixedUpdateRate->setValue (c.hertz, true);
        // Each case begins at step zero, after its rate is set, so the totals below count its own
        // steps alone.
        simulation().resetSimulation();
        std::uint64_t total = 0, most = 0;
        ASSERT_EQ (simulation().getStepCount(), 0u);
        vimor::Geometry* previous = nullptr;
        for (int i = 0; i < c.frames; ++i)
        {
            const auto steps = play (c.frameDuration);
            // Asks for the geometry a second time in the same frame, which must return without
            // stepping.
            auto* geometry = particles().getGeometry (*renderer);
            EXPECT_EQ (simulation().getStepCount(), total + steps) << "a second request in a frame does not step";
            // The first frame has nothing to compare with, so the check waits until a geometry has
            // been seen.
            if (steps == 0 && previous != nullptr)
            {
                EXPECT_EQ (geometry, previous) << "a frame without a step shows the last buffer";
            }
            previous = geometry;
            total += steps;
            most = std::max (most, steps);
        }
        EXPECT_GE (total, c.minimumSteps);
        EXPECT_LE (total, c.maximumSteps);
        EXPECT_EQ (most, c.mostPerFrame);
        EXPECT_NEAR (shader().deltaTime.getValue(), c.stepDuration, 1e-12);
    }
    // Still the state of the last case: 100 steps of 1/60 s use up 1.67 s of the 20 s, and about
    // 18.33 s stay accumulated instead of being dropped.
    EXPECT_NEAR (simulation().getAccumulatedTime(), 20.0 - 100.0 / 60.0, 1e-9) << "the rest waits for the next frames";
}

TEST_F (ParticlesNodeGeneratorGLTest, StepsLastTheirDurationTimesTheTransportsPlayingSpeed)
{
    struct Case
    {
        const char* name;
        bool running;
        double speed, expected;
    };
    // Speed scales the duration of a step, not the number of steps: at speed 2 one step covers
    // 2/60 s. Pausing and negative speed both give a duration of zero, so particles never run
    // backwards.
    const Case cases[] = {
        { "playing", true, 1.0, 1.0 / 60.0 },
        { "playing twice as fast", true, 2.0, 2.0 / 60.0 },
        { "paused", false, 1.0, 0.0 },
        { "playing backwards", true, -1.0, 0.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        lookAhead.running.setValue (c.running, false);
        lookAhead.speed.setValue (c.speed, false);
        // The frame is exactly one period long, so each case runs one step and leaves no remainder
        // for the next.
        EXPECT_EQ (play (1.0 / 60.0), 1u) << "fixed-rate steps run even while the transport stands";
        EXPECT_NEAR (shader().deltaTime.getValue(), c.expected, 1e-12);
    }
    // Clearing the pointer on a running transport has the effect of a pause: the step gets a
    // duration of zero.
    particles().transport.setLookAhead (nullptr);
    play (1.0 / 60.0);
    EXPECT_EQ (shader().deltaTime.getValue(), 0.0) << "without a look-ahead the transport does not run";
}

TEST_F (ParticlesNodeGeneratorGLTest, ThePresimulationRunsOnceInAtMostAThousandSteps)
{
    struct Case
    {
        const char* name;
        double initialCount, lifeTime, lifeTimeRandom, quality;
        std::uint64_t steps;
        double stepDuration;
    };
    // The time to cover is 0.5 * 10 = 5 s in the first case and 1.0 * (60 + 40) = 100 s in the
    // second, where the limit of 1000 steps sets the duration to 0.1 s. In the third, two steps of
    // 0.5075 s pass the 1 s needed. Steps are never shortened to end exactly, hence the overshoot.
    const Case cases[] = {
        { "5 s in steps of 2 s: the third overshoots", 0.5, 10.0, 0.0, 0.0, 3, 2.0 },
        { "100 s at quality 1: 1000 steps of 0.1 s", 1.0, 60.0, 40.0, 1.0, 1000, 0.1 },
        { "half quality", 0.1, 10.0, 0.0, 0.5, 2, 0.5075 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& emission = particles().emissionParameters;
        emission.initialCount.setValue (c.initialCount, true);
        emission.lifeTime.setValue (c.lifeTime, true);
        emission.lifeTimeRandom.setValue (c.lifeTimeRandom, true);
        emission.preSimulationQuality.setValue (c.quality, true);
        // The reset makes the pre-simulation due again, now with this case's settings; without it
        // just the first case would run one.
        simulation().resetSimulation();
        // The count has to match exactly, so a regular step added in the same frame would show.
        EXPECT_EQ (play (1.0 / 60.0), c.steps) << "no regular step in the frame of the pre-simulation";
        EXPECT_NEAR (shader().deltaTime.getValue(), c.stepDuration, 1e-9);
        // Once run it is no longer pending, which is why the next frame returns to a single step.
        EXPECT_FALSE (simulation().isPresimulationPending());
        EXPECT_EQ (play (1.0 / 60.0), 1u) << "then the fixed rate";
    }
}

TEST_F (ParticlesNodeGeneratorGLTest, WithoutInitialCountOrWithEndlessLivesNoPresimulationRuns)
{
    auto& emission = particles().emissionParameters;
    emission.initialCount.setValue (0.0, true);
    // With an initial count of zero the frame is an ordinary one with a single step.
    EXPECT_EQ (play (1.0 / 60.0), 1u);
    EXPECT_TRUE (simulation().isPresimulationPending()) << "it waits for an initial count";
    emission.initialCount.setValue (0.5, true);
    emission.preSimulationQuality.setValue (0.0, true);
    // The pending pre-simulation starts in the first frame that finds a count, without a reset:
    // steps of 2 s reach 6 s, the first multiple past 5 s.
    EXPECT_EQ (play (1.0 / 60.0), 3u) << "5 s in 2 s steps, once the count is set";

    // An endless lifetime would ask for an endless pre-simulation.
    emission.lifeTime.setValue (std::numeric_limits<double>::max(), true);
    simulation().resetSimulation();
    // The request is given up, not postponed: the frame runs no step and nothing stays pending.
    EXPECT_EQ (play (1.0 / 60.0), 0u);
    EXPECT_FALSE (simulation().isPresimulationPending());
    // An infinite or undefined remainder would spoil each later frame, so the accumulated time
    // must stay finite. The next frame then runs one normal step.
    EXPECT_TRUE (std::isfinite (simulation().getAccumulatedTime()));
    EXPECT_EQ (play (1.0 / 60.0), 1u);
    EXPECT_NEAR (shader().deltaTime.getValue(), 1.0 / 60.0, 1e-12);
}

TEST_F (ParticlesNodeGeneratorGLTest, EmitNowWhilePausedEmitsTheCountAtTheNextStep)
{
    // Paused steps still run but last 0 s, so a rate of 100 per second yields no particles and the
    // manual count stands alone.
    lookAhead.running.setValue (false, false);
    particles().emissionParameters.rate.setValue (100.0, true);
    EXPECT_EQ (play (1.0 / 60.0), 1u);
    EXPECT_EQ (countParticles(), 0u) << "a paused system emits nothing of its rate";

    auto& manual = particles().emissionParameters.manualEmit;
    manual.count.setValue (1000, true);
    // A trigger from a thread that is not the rendering service's must leave the remainder
    // untouched. The join comes before the check, so the outcome does not depend on timing.
    std::thread elsewhere ([&] { manual.emitNow.trig(); });
    elsewhere.join();
    EXPECT_EQ (simulation().getEmissionRemainder(), 0.0) << "only the rendering side emits";

    manual.emitNow.trig();
    // The trigger just adds its count to the remainder; the particles appear with the next step,
    // which takes them from there.
    EXPECT_EQ (simulation().getEmissionRemainder(), 1000.0);
    EXPECT_EQ (play (1.0 / 60.0), 1u);
    EXPECT_EQ (shader().numParticlesToEmit.getValue(), 1000);
    EXPECT_EQ (countParticles(), 1000u);
    EXPECT_EQ (play (1.0 / 60.0), 1u);
    // The remainder was used up, so the following step emits nothing and the 1000 are not made
    // twice.
    EXPECT_EQ (shader().numParticlesToEmit.getValue(), 0);
    EXPECT_EQ (countParticles(), 1000u) << "they neither age nor move while paused";
    // The count shown to the user follows the buffer, even while paused.
    EXPECT_EQ (particles().emissionParameters.particlesCount.getValue(), 1000);
}

/** Counts the buffers and vertex arrays made through a context's function table while alive. */
class GLObjectCreations
{
public:
    // Swaps two entries of the function table for counting wrappers and keeps the real ones for
    // them to call. Two of these must not be alive at once: the second would store the first one's
    // wrapper as the real function, and that wrapper would then call itself.
    explicit GLObjectCreations (graphics::GLFunctions& f) : functions (f)
    {
        realGenBuffers = std::exchange (functions.gl.genBuffers, &countGenBuffers);
        realGenVertexArrays = std::exchange (functions.gl.genVertexArrays, &countGenVertexArrays);
        made = 0;
    }
    ~GLObjectCreations()
    {
        // Puts the real entries back, so the context works normally once the counter is gone.
        functions.gl.genBuffers = realGenBuffers;
        functions.gl.genVertexArrays = realGenVertexArrays;
    }
    int count() const noexcept { return made; }

private:
    static void countGenBuffers (GLsizei n, GLuint* names)
    {
        // Adds n, not 1, because one call can create several objects.
        made += n;
        realGenBuffers (n, names);
    }
    static void countGenVertexArrays (GLsizei n, GLuint* names)
    {
        made += n;
        realGenVertexArrays (n, names);
    }

    graphics::GLFunctions& functions;
    // Static because the table holds plain function pointers, which cannot carry an object along.
    // The constructor sets it to zero for each use.
    static inline int made = 0;
    static inline decltype (graphics::GLEntryPoints::genBuffers) realGenBuffers = nullptr;
    static inline decltype (graphics::GLEntryPoints::genVertexArrays) realGenVertexArrays = nullptr;
};

TEST_F (ParticlesNodeGeneratorGLTest, TheDataSidesMirrorOfTheRunningPositionKeepsTheSystemAndItsGLObjects)
{
    // The document's copy of the system, on the data service, gets the engine's transport
    // position every frame; the engine's copy gets the copy's reset count back.
    serviceTestSupport::TestService data ("data");
    // The old program is ended before one with both services is made, so two programs never exist
    // at the same time.
    program.reset();
    program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering, &data });
    // The thread is recorded again for the new program, so that the test goes on acting as the
    // rendering side.
    rendering.recordThreadId();
    layer3dtest::Held<vimor::ParticlesNodeGenerator> mirror ("ParticlesNodeGenerator");
    ASSERT_NE (mirror.get(), nullptr);
    // The mirror's reset count before anything moves. A position wrongly taken for a seek would
    // raise it.
    const auto resets = mirror.get()->emissionParameters.reset.getCount();

    auto& emission = particles().emissionParameters;
    // 120 a second is 2 particles per frame of 1/60 s, and a life of 0.1 s spans 6 frames, so
    // about 12 are alive at a time. The checks for at least 8 leave room for rounding at both
    // ends.
    emission.rate.setValue (120.0, true);
    emission.lifeTime.setValue (0.1, true);
    emission.lifeTimeRandom.setValue (0.0, true);
    ASSERT_TRUE (particles().activateRecursively());
    // One round trip between the two copies: the position goes to the mirror on the data thread,
    // then the mirror's reset count comes back to the engine's copy, then the frame is played. A
    // false seek would return as a reset in each frame and keep the system almost empty.
    const auto frameOfTheEngine = [&] {
        const double position = frame.getTime() + 1.0 / 60.0;
        // A short-lived thread stands for the data service and records itself as such. It is
        // joined at once, so the two sides never run at the same time.
        std::thread ([&] {
            data.recordThreadId();
            mirror.get()->transport.position.setValue (position, true);
        }).join();
        emission.reset.setCount (mirror.get()->emissionParameters.reset.getCount(), true);
        play (1.0 / 60.0);
    };
    for (int i = 0; i < 30; ++i)
        frameOfTheEngine();
    EXPECT_EQ (mirror.get()->emissionParameters.reset.getCount(), resets) << "the mirrored position is no seek";
    EXPECT_GE (countParticles(), 8u) << "particles live their 0.1 s over the frames";

    // Counting starts after 30 frames, when the buffers of the steady system have been made.
    GLObjectCreations created (context->getFunctions());
    for (int i = 0; i < 30; ++i)
        frameOfTheEngine();
    // A system restarted in each frame would build new buffers and vertex arrays, which shows here
    // even if the particle count looks right.
    EXPECT_EQ (created.count(), 0) << "the steady system refills the buffers it has";
    EXPECT_GE (countParticles(), 8u);

    // A seek the engine's copy gets still restarts it.
    particles().transport.position.setValue (particles().transport.position.getValue() + 5.0, true);
    EXPECT_EQ (countParticles(), 0u);
    particles().deactivateRecursively (false, true);
}

TEST_F (ParticlesNodeGeneratorGLTest, WithoutAnActiveRuleTheDummyRuleIsBound)
{
    auto* inactive = new vimor::DummyParticleRule();
    particles().rules.append (inactive, true);
    // The rule stays in the list but must not be bound, so the simulation falls back to its own
    // default and the shader still has one rule.
    inactive->activation.setValue (qel::ActivationState::inactive);
    play (1.0 / 60.0);
    ASSERT_EQ (shader().rules.size(), 1);
    // The addresses are compared, because the appended rule is of the same class and a check by
    // type could not tell them apart.
    EXPECT_EQ (shader().rules.get (0), &simulation().getDefaultRule());

    auto* active = new vimor::DummyParticleRule();
    particles().rules.append (active, true);
    // The bound rules are chosen again with each step, so the new one takes effect at the next
    // frame and replaces the default instead of joining it.
    play (1.0 / 60.0);
    ASSERT_EQ (shader().rules.size(), 1);
    EXPECT_EQ (shader().rules.get (0), active);
}

//==============================================================================
TEST_F (ParticlesNodeGeneratorGLTest, AComputingTimeMessageReachesTheStatusAfterStandingForMoreThanOneSecond)
{
    // Compared word for word with the published status, including the rate of 60 in the warning.
    const juce::String warning ("Fixed update rate (60) is too high for the computing time required. Some jumps might occur between frames, please reduce it.");
    const juce::String error ("Particles update computing time is too high for your update rate, fixed update rate is disabled. Reduce the fixed update rate or disable it.");
    struct Case
    {
        const char* name;
        double cost; // milliseconds per step; the period of 60 Hz is 16.7 ms
        juce::String message;
        qel::SuccessStatus::Level level;
        double stepDuration; // once the message stands
    };
    // At 60 Hz half the period is 8.3 ms: 10 ms lies between that and the whole 16.7 ms, and 20 ms
    // lies above both.
    const Case cases[] = {
        { "more than half the period: a warning", 10.0, warning, qel::SuccessStatus::warning, 1.0 / 60.0 },
        { "more than the period: an error, one step per frame", 20.0, error, qel::SuccessStatus::error, 1.0 / 50.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        stepCost = c.cost;
        // A new generator for each case, because the averages and messages of the previous one
        // would carry over.
        makeGenerator();
        particles().status.setSuccess ({});
        // The window averages 200 steps: the first 200 frames fill it.
        for (int i = 0; i < 200; ++i)
            play (1.0 / 60.0);
        // With the window just filled no message exists yet; it comes with the frame after.
        EXPECT_TRUE (particles().checkValidity (particles().status));
        // From here frames last 1/50 s, not 1/60 s, so the step duration at the end tells whether
        // the fixed rate still applies.
        play (1.0 / 50.0);
        double standing = 0.0;
        // The status must stay good for the whole second, the frame at exactly 1.0 s included.
        // Adding 1/50 fifty times may land a little above 1, so the bound has a small allowance.
        for (; standing <= 1.0 + 1e-9; standing += 1.0 / 50.0)
        {
            EXPECT_TRUE (particles().status.isSuccess()) << "not yet published at " << standing << " s";
            play (1.0 / 50.0);
        }
        // One more frame takes the message past the second, and it is published.
        play (1.0 / 50.0);
        EXPECT_EQ ((int) particles().status.getState(), (int) c.level);
        EXPECT_EQ (particles().status.getMessage(), c.message);
        // The warning leaves the fixed rate in force at 1/60 s; the error switches to one step as
        // long as the frame, 1/50 s.
        EXPECT_NEAR (shader().deltaTime.getValue(), c.stepDuration, 1e-12);
    }
}

TEST_F (ParticlesNodeGeneratorGLTest, AMessageThatLastsHalfASecondIsNeverPublishedButTheElementIsInvalidMeanwhile)
{
    stepCost = 10.0;
    particles().status.setSuccess ({});
    // 200 frames fill the averaging window and one more raises the warning, since 10 ms is over
    // half of 16.7 ms.
    for (int i = 0; i < 201; ++i)
        play (1.0 / 60.0);
    ASSERT_TRUE (simulation().getWarningMessage().isNotEmpty());
    // Half a second of frames; a check of our own every third frame adds less than the rest of
    // the second to the message's time.
    for (int i = 0; i < 30; ++i)
    {
        if (i % 3 == 0)
        {
            qel::SuccessStatus status;
            // The answer goes into a status of the test's own, so the element's published status
            // stays as it was. The element is already invalid while the message stands, although
            // nothing has been published.
            EXPECT_FALSE (particles().checkValidity (status));
        }
        play (1.0 / 60.0);
        EXPECT_TRUE (particles().status.isSuccess());
    }
    // Disabling the fixed rate clears both messages at the next frame.
    particles().fixedUpdateRate.enabled.setValue (false, true);
    // Two seconds of frames, twice the time a message needs to be published, so one that survived
    // the change would show up in the status.
    for (int i = 0; i < 120; ++i)
    {
        // Without the fixed rate each frame runs a single step, whatever the step costs.
        EXPECT_EQ (play (1.0 / 60.0), 1u);
        EXPECT_TRUE (particles().status.isSuccess());
    }
    EXPECT_TRUE (simulation().getWarningMessage().isEmpty());
    EXPECT_TRUE (simulation().getErrorMessage().isEmpty());
    qel::SuccessStatus status;
    EXPECT_TRUE (particles().checkValidity (status));
}

TEST_F (ParticlesNodeGeneratorGLTest, AChangedFixedRateClearsTheErrorAndARecoveredAverageAllowsItAgain)
{
    // 20 ms is more than the 16.7 ms period, so the filled window gives the error.
    stepCost = 20.0;
    for (int i = 0; i < 201; ++i)
        play (1.0 / 60.0);
    ASSERT_TRUE (simulation().getErrorMessage().isNotEmpty());
    // Setting the rate clears the error at once, before another frame is played. The new period is
    // 33.3 ms, and 20 ms is still over half of it, which is warning range, so the checks look at
    // the error alone.
    particles().fixedUpdateRate->setValue (30.0, true);
    EXPECT_TRUE (simulation().getErrorMessage().isEmpty()) << "a new rate gets a new chance";
    // 20 ms fits the 33 ms period of 30 Hz: the fixed rate applies again.
    EXPECT_EQ (play (1.0 / 30.0), 1u);
    EXPECT_TRUE (simulation().getErrorMessage().isEmpty());
    EXPECT_NEAR (shader().deltaTime.getValue(), 1.0 / 30.0, 1e-12);
}

TEST_F (ParticlesNodeGeneratorGLTest, SynchronousFramesKeepTheFixedRateWhateverTheComputingTime)
{
    // The same cost that turns the fixed rate off in ordinary frames. Synchronous frames may take
    // as long as they need, so computing time must not change the result.
    stepCost = 20.0;
    frame.synchronous.setValue (true, false);
    // 210 frames are more than the window of 200, so a message would have had time to appear.
    for (int i = 0; i < 210; ++i)
        EXPECT_EQ (play (1.0 / 60.0), 1u);
    EXPECT_TRUE (simulation().getErrorMessage().isEmpty());
    EXPECT_TRUE (simulation().getWarningMessage().isEmpty());
}

//==============================================================================
/*
    One particle a step, straight up at 1 m/s, in steps of 0.1 s: after step n the particle born
    at step k (its first step leaves it where it was sampled) is at y = 0.1 (n - k).

            y
        0.7 ┤ •   born at step 1
            ┆ ┆
        0.1 ┤ •   born at step 7
        0.0 ┼ •   born at step 8, the last
*/
TEST_F (ParticlesNodeGeneratorGLTest, APointRendererDrawsTheParticlesWhereTheReferencePutsThem)
{
    auto* up = new vimor::NormalDirectionSampler();
    // Without spread the sampled directions do not vary, so each particle goes straight up and its
    // path can be calculated.
    up->spread.setValue (0.0, true);
    particles().directions.set (up, true);
    // One step per frame of exactly 0.1 s, and at a rate of 10 per second that emits one particle
    // per step.
    particles().fixedUpdateRate.enabled.setValue (false, true);
    auto& emission = particles().emissionParameters;
    emission.rate.setValue (10.0, true);
    emission.speed.setValue (1.0, true);
    constexpr int steps = 8;
    for (int n = 0; n < steps; ++n)
        ASSERT_EQ (play (0.1), 1u);

    // Listed by birth, oldest first: k = 1 gives 0.1 * (8 - 1) = 0.7 and k = 8 gives 0. The buffer
    // is compared index by index, so it must keep the same order.
    std::vector<glm::dvec3> reference;
    for (int k = 1; k <= steps; ++k)
        reference.emplace_back (0.0, 0.1 * (steps - k), 0.0);

    auto* buffer = simulation().getCurrentBuffer();
    ASSERT_NE (buffer, nullptr);
    buffer->update (*context);
    std::vector<vimor::ParticlesGeometry::Particle> read;
    juce::String error;
    ASSERT_TRUE (buffer->downloadParticles (*context, read, error)) << error;
    // Checked before the loop, which uses one index for both lists.
    ASSERT_EQ (read.size(), reference.size());
    for (size_t i = 0; i < read.size(); ++i)
    {
        SCOPED_TRACE (i);
        // Elements 0 to 2 hold the position and element 4 the y component of the velocity. The
        // tolerance covers the float additions of up to seven steps.
        EXPECT_NEAR (read[i][0], reference[i].x, 1e-5);
        EXPECT_NEAR (read[i][1], reference[i].y, 1e-5);
        EXPECT_NEAR (read[i][2], reference[i].z, 1e-5);
        EXPECT_NEAR (read[i][4], 1.0, 1e-6) << "moving up at 1 m/s";
    }

    auto pointHeld = maskTestSupport3d::make ("SimplePointsNodeRenderer");
    auto* pointRenderer = pointHeld.as<vimor::SimplePointsNodeRenderer>();
    ASSERT_NE (pointRenderer, nullptr);
    pointRenderer->size.setValue (1.0);
    constexpr int size = 64;
    const auto camera = pointsGLTestSupport::orthoCamera (1.0f);
    // Draws the simulation's current buffer directly, so the picture shows the same particles that
    // were just read back.
    const auto image = draw (*pointRenderer, *buffer, camera, size, size);
    // At size 1 a point covers one pixel, and the particles lie far enough apart not to share one,
    // so the covered pixels equal the steps.
    EXPECT_EQ (image.covered(), steps) << "one pixel a particle";
    for (const auto& p : reference)
    {
        // Projects the reference position to pixels and searches the 3 by 3 pixels around it, as
        // rasterising may round to a neighbour. The range checks come first in the condition, so
        // image.at is never asked for a pixel outside the picture.
        const auto w = camera.project (p, size, size);
        bool found = false;
        for (int y = (int) w.y - 1; y <= (int) w.y + 1 && ! found; ++y)
            for (int x = (int) w.x - 1; x <= (int) w.x + 1 && ! found; ++x)
                found = x >= 0 && y >= 0 && x < size && y < size && image.at (x, y).a > 0.5f;
        EXPECT_TRUE (found) << "no particle drawn within one pixel of (" << w.x << ", " << w.y << ")";
    }
}

} // namespace particlesNodeGeneratorGLTest
