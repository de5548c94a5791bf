// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The particle emission operator stepping on Mesa over a unit plane: manual emissions born on the
// input's surface and returned through the operator geometry, the modifier's own fields bound to
// the update pass, and a computing-time warning (reached through a replaced millisecond counter)
// that stays off the status for a second while the modifier is already invalid.
#include "../../../../../Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "../../Particle/ParticleEmitterGLTestSupport.h"
#include "../../Renderer/Points/PointsGLTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportLookAhead.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/EmitParticlesNodeModifier.h"

#include <cmath>

namespace emitParticlesModifierGLTest
{
using particleEmitterGLTestSupport::stepCost;
using particleEmitterGLTestSupport::steppedClock;

class EmitParticlesGLTest : public pointsGLTestSupport::PointsGLTest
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
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        beginTarget (false, 4, 4);
        renderer = vimor::ConcreteGraphicsRenderer::create (context.get());
        renderer->addReference();
        plane.precision.setPrecision (2, 2, true);
        emitter = std::make_unique<layer3dtest::Held<vimor::EmitParticlesNodeModifier>> ("EmitParticlesNodeModifier");
        ASSERT_NE (emitter->get(), nullptr);
        particles().emissionParameters.rate.setValue (0.0, true);
        particles().transport.setLookAhead (&lookAhead);
        lookAhead.running.setValue (true, false);
        frame.setFrame (0, 60.0);
        frame.synchronous.setValue (false, false);
        vimor::ParticleSimulation::setClockSource (&steppedClock);
        stepCost = 0.0;
    }

    void TearDown() override
    {
        vimor::ParticleSimulation::setClockSource (nullptr);
        if (emitter != nullptr && emitter->get() != nullptr)
        {
            particles().getOutputGeometry().geometry.set (nullptr, false);
            particles().deactivate();
            particles().transport.setLookAhead (nullptr);
        }
        emitter.reset();
        if (renderer != nullptr)
            std::exchange (renderer, nullptr)->releaseReference();
        program.reset();
        PointsGLTest::TearDown();
    }

    vimor::EmitParticlesNodeModifier& particles() { return *emitter->get(); }
    vimor::ParticleSimulation& simulation() { return particles().getSimulation(); }

    /** Plays one frame of duration dt: the element update, then the stack's call. The geometry. */
    vimor::Geometry* play (double dt)
    {
        frame.time.setValue (frame.getTime() + dt, false);
        frame.deltaTime.setValue (dt, false);
        frame.number.setValue (frame.getNumber() + 1, false);
        particles().postUpdate (frame);
        return particles().apply (*renderer, plane, nullptr);
    }

    particleEmitterGLTestSupport::RenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    vimor::ConcreteGraphicsRenderer* renderer = nullptr;
    std::unique_ptr<layer3dtest::Held<vimor::EmitParticlesNodeModifier>> emitter;
    vimor::SimpleCueTransportLookAhead lookAhead;
    vimor::FrameInformation frame;
    vimor::PlaneGeometry plane;
};

TEST_F (EmitParticlesGLTest, ManualEmissionsAreBornOnTheInputAndDrawnAsTheOperatorsPoints)
{
    auto* gravity = qel::findClassByName ("GravityField");
    ASSERT_NE (gravity, nullptr);
    particles().fields.append (static_cast<vimor::Field*> (gravity->createObject (nullptr)), true);

    auto& manual = particles().emissionParameters.manualEmit;
    manual.emitNow.trig();
    manual.emitNow.trig();
    EXPECT_EQ (simulation().getEmissionRemainder(), 2000.0);

    auto* output = play (1.0 / 60.0);
    ASSERT_EQ (output, &particles().getOutputGeometry());
    auto* buffer = simulation().getCurrentBuffer();
    ASSERT_NE (buffer, nullptr);
    EXPECT_EQ (particles().getOutputGeometry().getOperatorGeometry(), buffer);
    EXPECT_EQ (particles().getPositionSampler().geometry.get(), &plane);
    EXPECT_EQ (simulation().getUpdateShader().fields.size(), 1) << "the modifier's own field acts";
    EXPECT_EQ (simulation().getEmissionRemainder(), 0.0);

    std::vector<vimor::ParticlesGeometry::Particle> born;
    juce::String error;
    ASSERT_TRUE (buffer->downloadParticles (*context, born, error)) << error;
    ASSERT_EQ (born.size(), 2000u);
    for (const auto& p : born)
    {
        // Born on the unit square at y = 0; the first step moves them by less than a centimetre.
        ASSERT_NEAR (p[1], 0.0f, 1e-2f);
        ASSERT_LE (std::abs (p[0]), 0.5f + 1e-2f);
        ASSERT_LE (std::abs (p[2]), 0.5f + 1e-2f);
    }
    output->update (*context);
    EXPECT_EQ (output->getNumPoints(), 2000u) << "replace mode: the particles alone";
}

TEST_F (EmitParticlesGLTest, AWarningStaysOffTheStatusForOneSecondWhileTheModifierIsInvalid)
{
    const juce::String warning ("Fixed update rate (60) is too high for the computing time required. Some jumps might occur between frames, please reduce it.");
    stepCost = 10.0; // more than half of the 16.7 ms period
    // The computing time is averaged over 200 steps: the first 200 frames fill the window.
    for (int i = 0; i < 201; ++i)
        play (1.0 / 60.0);
    ASSERT_EQ (simulation().getWarningMessage(), warning);

    // Each frame's update checks the validity, adding the frame's duration to the message's time;
    // a check of our own every tenth frame adds less than the rest of the second.
    particles().status.setSuccess ({});
    for (int i = 0; i < 50; ++i)
    {
        if (i % 10 == 0)
        {
            qel::SuccessStatus status;
            EXPECT_FALSE (particles().checkValidity (status)) << "invalid at once, frame " << i;
            EXPECT_TRUE (status.isSuccess()) << "frame " << i;
        }
        play (1.0 / 60.0);
        EXPECT_TRUE (particles().status.isSuccess()) << "not yet published at frame " << i;
    }
    for (int i = 0; i < 20; ++i)
        play (1.0 / 60.0);
    EXPECT_EQ ((int) particles().status.getState(), (int) qel::SuccessStatus::warning);
    EXPECT_EQ (particles().status.getMessage(), warning);
}

} // namespace emitParticlesModifierGLTest
