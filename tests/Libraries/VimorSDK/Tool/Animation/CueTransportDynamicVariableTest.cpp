// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

#include "Libraries/VimorSDK/Tool/Animation/CueTransportDynamicVariable.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"

namespace cueTransportDynamicVariableTest
{
using State = vimor::AnimationState;

// Adds a dynamic variable to the cue fixture. The tests either bind it to the cue's transport or
// hand it that transport to clone.
class CueTransportDynamicVariables : public animationTestSupport::CueFixture
{
protected:
    void SetUp() override
    {
        // The base set-up creates the cue that setLength needs, so it comes first.
        CueFixture::SetUp();
        setLength (8.0);
        // The cast gives null if the value has another class, which the first test checks before
        // using it.
        value = dynamic_cast<vimor::StandalonePlayableCueTransport*> (variable->getValue());
    }

    vimortest::Made<vimor::CueTransportDynamicVariable> variable { "CueTransportDynamicVariable" };
    vimor::StandalonePlayableCueTransport* value = nullptr;
};

TEST_F (CueTransportDynamicVariables, TheValueMirrorsTheBoundTransportAndSynchronisesIt)
{
    ASSERT_NE (value, nullptr);
    variable->setTarget (&cue->transport, false);
    cue->transport.position.setValue (2.0, true);
    EXPECT_EQ (value->getPosition(), 2.0);
    EXPECT_EQ (value->getLength(), 8.0);

    // Now the other direction: a write to the value moves the bound transport to 5 and gives it
    // the variable's default look-ahead, which holds the same position, speed 1 and is not
    // running.
    value->position.setValue (5.0, true);
    auto& bound = cue->transport;
    EXPECT_EQ (bound.getPosition(), 5.0);
    EXPECT_EQ (bound.getLookAhead(), &variable->defaultLookAhead);
    EXPECT_EQ (variable->defaultLookAhead.position.getValue(), 5.0);
    EXPECT_EQ (variable->defaultLookAhead.speed.getValue(), 1.0);
    EXPECT_FALSE (variable->defaultLookAhead.running.getValue());
    EXPECT_EQ (bound.getSynchronizedFrame(), 0); // no element above the variable

    // The value's own predictor, when it has one, is handed on.
    value->ensurePlayer();
    value->setLookAhead (&value->getPlayer()->lookAhead);
    value->position.setValue (6.0, true);
    EXPECT_EQ (bound.getLookAhead(), &value->getPlayer()->lookAhead);
    EXPECT_EQ (bound.getPosition(), 6.0);
}

TEST_F (CueTransportDynamicVariables, APlayerSetInsideAnElementsVariableRunsWithThatElementsEngine)
{
    // The player finds its engine through the parent chain, so the parent must be set before
    // ensurePlayer.
    variable->setParent (cue); // as if the cue held it among its dynamic variables
    value->ensurePlayer();
    auto* player = value->getPlayer();
    EXPECT_EQ (player->getTargetTransport(), value);
    EXPECT_EQ (player->getEngine(), engine);
    EXPECT_TRUE (player->isPreloaded());

    variable->setTarget (&cue->transport, false);
    step (0.5);
    // With a cue above the variable, the write marks the bound transport with the cue's current
    // frame number, not with 0 as in the test without a parent.
    value->position.setValue (1.0, true);
    EXPECT_EQ (cue->transport.getSynchronizedFrame(), cue->getFrameNumber());
    // The player is released while the variable still sits under the cue. The parent is then
    // cleared, because TearDown clears the cue's space before the variable member is destroyed.
    player->deinitializeForRendering();
    variable->setParent (nullptr);
}

TEST_F (CueTransportDynamicVariables, AClonedValueIsAStandalonePlayableCopy)
{
    cue->transport.position.setValue (3.0, true);
    // No target is bound here: the position 3 and length 8 come from the transport passed in.
    vimortest::Held clone (variable->cloneValue (cue->transport));
    auto* copy = clone.as<vimor::StandalonePlayableCueTransport>();
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->getPosition(), 3.0);
    EXPECT_EQ (copy->getLength(), 8.0);
}

} // namespace cueTransportDynamicVariableTest
