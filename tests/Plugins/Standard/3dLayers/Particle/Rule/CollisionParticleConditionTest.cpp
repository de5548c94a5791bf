// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The collision condition and the bounce action without a GPU: the colliders rebuilt from the
// selected nodes every post-update, the validity texts of a selection and of two collision
// conditions in one list of rules, and the bounce action's warning outside a collision condition.
#include "CollisionTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/NullParticleCondition.h"

namespace collisionParticleConditionTest
{
using namespace collisiontest;
using _3dLayersTestSupport::PluginSuite;
using layer3dtest::Held;

/** The state and message of a check. */
std::pair<qel::SuccessStatus::Level, juce::String> check (vimor::Element& element)
{
    // Besides handing back level and text, each call asserts that the returned flag agrees with
    // the status, so the tests below need only compare the pair.
    qel::SuccessStatus status;
    const bool valid = element.checkValidity (status);
    EXPECT_EQ (valid, status.isSuccess()) << status.getMessage();
    return { status.getState(), status.getMessage() };
}

// Takes one condition through three selections: four nodes of which two are usable, then one moved
// plane, then that plane made inactive. The collider counts go 2, 1, 0, which shows that a
// post-update replaces the earlier colliders instead of adding to them.
TEST_F (PluginSuite, CollisionConditionBuildsOneColliderPerUsableNodeEveryPostUpdate)
{
    CollisionScene scene;
    const glm::mat4 moved = glm::translate (glm::mat4 (1.0f), { 1.0f, 2.0f, 3.0f });
    auto& plane = scene.addPlane (moved, { 4.0f, 2.0f });
    auto& sphere = scene.addSphere (glm::scale (glm::mat4 (1.0f), { 2.0f, 1.0f, 1.0f }));
    auto& off = scene.addSphere (glm::mat4 (1.0f));
    off.activation.setValue (qel::ActivationState::inactive);
    Held<vimor::Group3d> group ("Group3d");
    Held<vimor::CollisionParticleCondition> condition ("CollisionParticleCondition");
    ASSERT_NE (condition.get(), nullptr);

    // The two unusable nodes sit between the usable ones. Plane and sphere are entries 0 and 3
    // here but colliders 0 and 1 below, so selection order is kept and skipped nodes leave no gap.
    condition->collidables.set ({ &plane, group.get(), &off, &sphere }, true);
    vimor::FrameInformation frame;
    condition->postUpdate (frame);
    ASSERT_EQ (condition->colliders.size(), 2) << "the group and the inactive node are skipped";
    // The pointer comparisons check identity: the active collider is the condition's own composite
    // member, and the composite refers to the very objects in the condition's list, not to copies.
    EXPECT_EQ (condition->collider.get(), &condition->compositeCollider);
    ASSERT_EQ (condition->compositeCollider.colliders.size(), 2);
    auto* first = condition->colliders.get (0);
    EXPECT_EQ (condition->compositeCollider.colliders.get (0), first);
    EXPECT_EQ (condition->compositeCollider.colliders.get (1), condition->colliders.get (1));
    EXPECT_EQ (first->geometry.get(), plane.getGenerator()->getGeometry());
    EXPECT_EQ (first->worldMatrix.getMatrix(), moved);
    // The world matrix must match exactly, but the inverse is computed in floating point, so it
    // gets a small tolerance.
    EXPECT_LT (layer3dtest::maxDifference (first->inverseWorldMatrix.getMatrix(), glm::inverse (moved)), 1e-6f);
    EXPECT_EQ (condition->colliders.get (1)->geometry.get(), sphere.getGenerator()->getGeometry());

    // The node moves and the other leaves the selection: the colliders follow at the next post-update.
    const glm::mat4 again = glm::translate (glm::mat4 (1.0f), { -1.0f, 0.0f, 0.0f });
    // Both the matrix and the selection change before a single post-update, which has to pick up
    // the two together.
    plane.worldMatrix.setMatrix (again);
    condition->collidables.set ({ &plane }, true);
    condition->postUpdate (frame);
    ASSERT_EQ (condition->colliders.size(), 1);
    EXPECT_EQ (condition->colliders.get (0)->worldMatrix.getMatrix(), again);
    EXPECT_EQ (condition->compositeCollider.colliders.size(), 1);

    // Nothing usable: the null collider, and the composite emptied.
    plane.activation.setValue (qel::ActivationState::inactive);
    // The plane is still selected at this point; only its activation changed. With no usable node
    // left, the collider pointer falls back to the null collider rather than to an empty
    // composite.
    condition->postUpdate (frame);
    EXPECT_EQ (condition->colliders.size(), 0);
    EXPECT_EQ (condition->collider.get(), &condition->nullCollider);
    EXPECT_EQ (condition->compositeCollider.colliders.size(), 0);
}

TEST_F (PluginSuite, CollisionConditionReportsUnusableSelections)
{
    CollisionScene scene;
    auto& plane = scene.addPlane (glm::mat4 (1.0f));
    plane.label.setValue ("Floor");
    auto* bare = vimor::createNode (nullptr, nullptr);
    // No Held wrapper owns this node, so the test takes a reference by hand and gives it back at
    // the end.
    bare->addReference();
    bare->label.setValue ("Bare");
    Held<vimor::Group3d> group ("Group3d");
    group->label.setValue ("Crowd");
    Held<vimor::CollisionParticleCondition> condition ("CollisionParticleCondition");
    using Level = qel::SuccessStatus::Level;
    // One selection with the level and exact text it must yield. The texts start with the label of
    // the offending node, which is why the nodes are named above.
    struct Case
    {
        std::vector<qel::Object*> selected;
        Level level;
        juce::String message;
    };
    // The usable plane does not hide a bad neighbour: a group beside it is still an error, and a
    // node without a generator still a warning.
    const Case cases[] = {
        { {}, qel::SuccessStatus::error, "No selected collidable objects" },
        { { &plane, group.get() }, qel::SuccessStatus::error, "Crowd is not a 3D layer." },
        { { bare, &plane }, qel::SuccessStatus::warning, "Bare has no generator, it is not collidable." },
        { { &plane }, qel::SuccessStatus::success, "" },
    };
    for (const auto& c : cases)
    {
        // All cases share one condition, so each selection must fully replace the one before.
        condition->collidables.set (c.selected, true);
        const auto [level, message] = check (*condition);
        EXPECT_EQ ((int) level, (int) c.level) << c.message;
        EXPECT_EQ (message, c.message);
    }
    // An inactive collidable passes the check.
    plane.activation.setValue (qel::ActivationState::inactive);
    // The last case left only the plane selected. Inactivity is thus no validity problem, although
    // a post-update would build no collider for it.
    EXPECT_EQ (check (*condition).second, "");
    condition->collidables.set ({}, false);
    bare->releaseReference();
}

// The list holds null, collision, null, collision. Index 1 passes and index 3 warns, so a
// collision condition is measured against those before it, and a null condition in between makes
// no difference.
TEST_F (PluginSuite, OnlyTheLaterOfTwoCollisionConditionsInOneListWarns)
{
    CollisionScene scene;
    auto& plane = scene.addPlane (glm::mat4 (1.0f));
    Held<vimor::ParticlesNodeGenerator> system ("ParticlesNodeGenerator");
    ASSERT_NE (system.get(), nullptr);
    std::vector<vimor::EventParticleRule*> rules;
    for (const char* condition : { "NullParticleCondition", "CollisionParticleCondition", "NullParticleCondition", "CollisionParticleCondition" })
    {
        auto* rule = layertest::make<vimor::EventParticleRule> ("EventParticleRule");
        rule->condition.set (layertest::make<vimor::ParticleCondition> (condition), true);
        // The cast gives null for the null conditions, so only the collision ones get a selection.
        // Without it they would report the empty selection instead of the result tested here.
        if (auto* collision = dynamic_cast<vimor::CollisionParticleCondition*> (rule->condition.get()))
            collision->collidables.set ({ &plane }, true);
        system->rules.append (rule, true);
        rules.push_back (rule);
    }
    const juce::String warning = "Two different collision conditions cannot be used on a single particle system. Collisions won't work as expected.";
    EXPECT_EQ (check (*rules[1]->condition.get()).second, "");
    const auto [level, message] = check (*rules[3]->condition.get());
    EXPECT_EQ ((int) level, (int) qel::SuccessStatus::warning);
    EXPECT_EQ (message, warning);

    // A condition outside any list of rules has nothing to compare with.
    Held<vimor::CollisionParticleCondition> alone ("CollisionParticleCondition");
    // The plane is selected so that the empty-selection error cannot mask the result.
    alone->collidables.set ({ &plane }, true);
    EXPECT_EQ (check (*alone).second, "");
}

TEST_F (PluginSuite, BounceWarnsUnderAnyConditionButACollisionOne)
{
    const juce::String warning = "Bounce particle action can only work if used inside a Collision particle condition.";
    CollisionScene scene;
    scene.addPlane (glm::mat4 (1.0f));
    auto* rule = scene.makeRule ("{restitution = 0.5}");
    ASSERT_NE (rule, nullptr);
    auto* action = rule->actions.get (0);
    EXPECT_EQ (check (*action).second, "") << "under a collision condition";
    // Only the condition is swapped; the same action stays in the same rule, so the changed result
    // comes from the condition now above it.
    rule->condition.set (layertest::make<vimor::ParticleCondition> ("NullParticleCondition"), true);
    const auto [level, message] = check (*action);
    EXPECT_EQ ((int) level, (int) qel::SuccessStatus::warning);
    EXPECT_EQ (message, warning);

    Held<vimor::BounceParticleAction> alone ("BounceParticleAction");
    EXPECT_EQ (check (*alone).second, "") << "no rule above";
    // The default is compared exactly with a double literal, which a value stored in single
    // precision would not equal.
    EXPECT_EQ (alone->restitution.getValue(), 0.7);
    EXPECT_EQ (alone->traversalChance.getValue(), 0.0);
}

} // namespace collisionParticleConditionTest
