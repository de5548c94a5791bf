// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/CollisionParticleCondition.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryProperty.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EventParticleRule.h"

#include <glm/glm.hpp>

namespace vimor
{
// Turns the selected nodes into colliders and reports a selection that cannot work. On each
// post-update the usable nodes are written into colliders, compositeCollider is given that list,
// and collider is pointed at the composite or at nullCollider. The validity check takes no part in
// this: it reads collidables directly, so it can name the node that the rebuild passes over
// silently.
void CollisionParticleCondition::declareVariables (qel::DeclarationContext& c)
{
    using C = CollisionParticleCondition;
    c.variable (&C::collidables, "Selection(Node)", "collidables");
    c.variable (&C::nullCollider, "NullCollider", "nullCollider", { { "internal", "True" } });
    c.variable (&C::colliders, "OwnedVector(GeometryCollider)", "colliders", { { "internal", "True" } });
    c.variable (&C::compositeCollider, "CompositeCollider", "compositeCollider", { { "internal", "True" } });
    c.variable (&C::collider, "WeakPointer(Collider)", "collider", { { "internal", "True" } });
}

CollisionParticleCondition::CollisionParticleCondition()
{
    qel::parentDeclaredMembers (*this);
}

CollisionParticleCondition::~CollisionParticleCondition()
{
    // References go before what they refer to: collider may point at compositeCollider, whose list
    // names the objects that colliders owns and destroys.
    collider.set (nullptr, false);
    compositeCollider.colliders.set ({}, false);
    colliders.clear (false);
    collidables.set ({}, false);
}

Geometry* CollisionParticleCondition::findCollidableGeometry (Node& node)
{
    // A missing generator, a missing geometry and a geometry without the collidable property all
    // end in null, since the rebuild treats them alike. checkValidity walks the same steps one by
    // one to give each its own message.
    auto* generator = node.getGenerator();
    auto* geometry = generator != nullptr ? generator->getGeometry() : nullptr;
    return geometry != nullptr && geometry->hasProperty (GeometryProperty::collidable) ? geometry : nullptr;
}

void CollisionParticleCondition::rebuildColliders()
{
    // The colliders are updated in place: the same objects while the usable collidables keep
    // their number, so that a moving node only changes the matrices' values.
    int count = 0;
    const int numSelected = collidables.size();
    for (int i = 0; i < numSelected; ++i)
    {
        // An item that is no Node, or is not active, takes no slot. Indices in colliders can
        // therefore be lower than those in collidables.
        auto* node = qel::dynamicCast<Node> (static_cast<qel::ObjectSelection&> (collidables).get (i));
        if (node == nullptr || ! isActivationOn (*node))
            continue;
        auto* geometry = findCollidableGeometry (*node);
        if (geometry == nullptr)
            continue;
        // Here count is the next slot to fill, and a collider is created only when no old one is
        // left for it. With one collider kept from the last update and the selection floor,
        // inactive node, ball, the floor reuses slot 0, the ball gets a new slot 1, and count ends
        // at 2.
        if (count == colliders.size())
            colliders.append (new GeometryCollider(), true);
        auto* target = colliders.get (count++);
        // Both matrices are derived from this one copy, so the stored inverse belongs to the
        // stored world matrix.
        const glm::mat4 world = node->worldMatrix.getMatrix();
        target->geometry.set (geometry, true);
        target->worldMatrix.setMatrix (world);
        target->inverseWorldMatrix.setMatrix (glm::inverse (world));
    }
    // The surplus is taken from the back, which leaves slots 0 to count - 1, just filled, in
    // place. Going from three usable nodes to one removes index 2, then index 1.
    while (colliders.size() > count)
        colliders.removeAt (colliders.size() - 1, true);

    if (count == 0)
    {
        // Both writes are guarded, so further updates without a usable node set nothing again.
        if (compositeCollider.colliders.size() != 0)
            compositeCollider.colliders.set ({}, true);
        if (collider.get() != &nullCollider)
            collider.set (&nullCollider, true);
        return;
    }
    std::vector<qel::Object*> selected;
    for (int i = 0; i < count; ++i)
        selected.push_back (colliders.get (i));
    // The list is handed over on every rebuild that finds a usable node, while the pointer below
    // is set only when it does not already point at the composite.
    compositeCollider.colliders.set (selected, true);
    if (collider.get() != &compositeCollider)
        collider.set (&compositeCollider, true);
}

void CollisionParticleCondition::postUpdate (FrameInformation& frame)
{
    // This has to come before the base class's post-update, so that whatever runs there finds the
    // colliders at this frame's matrices.
    rebuildColliders();
    ParticleCondition::postUpdate (frame);
}

bool CollisionParticleCondition::checkEarlierCollisionConditions (qel::SuccessStatus& result)
{
    // The nearest list of rules above: the particle system's rules or a group rule's.
    qel::ObjectOwnedVector* rules = nullptr;
    // Climbs from parent to parent and stops at the first owned vector, so rules in an outer list
    // are not compared with those of an inner one.
    for (auto* owner = getParent(); owner != nullptr && rules == nullptr; owner = owner->getParent())
        rules = qel::dynamicCast<qel::ObjectOwnedVector> (owner);
    // A condition that sits in no list has nothing to clash with.
    if (rules == nullptr)
        return true;
    for (int i = 0; i < rules->size(); ++i)
    {
        auto* rule = qel::dynamicCast<EventParticleRule> (rules->getElement (i));
        if (rule == nullptr)
            continue;
        auto* condition = rule->condition.get();
        // Reaching the condition itself ends the scan, so of two clashing rules the later one
        // warns. With collision conditions directly in rules 0 and 1, the first stops at index 0
        // and passes; the second meets the first at index 0 and fails.
        if (condition == this)
            break;
        if (qel::dynamicCast<CollisionParticleCondition> (condition) != nullptr)
        {
            result.setWarning ("Two different collision conditions cannot be used on a single particle system. Collisions won't work as expected.");
            return false;
        }
    }
    return true;
}

bool CollisionParticleCondition::checkValidity (qel::SuccessStatus& result)
{
    // The checks run in a fixed order and the first failure returns, so result holds one message
    // from here at most. The base class's check is reached only when all of these pass.
    if (! checkEarlierCollisionConditions (result))
        return false;
    auto& selection = static_cast<qel::ObjectSelection&> (collidables);
    if (selection.size() == 0)
    {
        result.setError ("No selected collidable objects");
        return false;
    }
    // Activation is not looked at, so an inactive node is checked as well, although the rebuild
    // skips it. One failing item does not stop the others from colliding, because rebuildColliders
    // drops unusable nodes one at a time.
    for (int i = 0; i < selection.size(); ++i)
    {
        auto* item = selection.get (i);
        // An empty entry is passed over, not reported.
        if (item == nullptr)
            continue;
        const auto name = item->getFriendlyName();
        auto* node = qel::dynamicCast<Node> (item);
        if (node == nullptr)
        {
            result.setError (name + " is not a 3D layer.");
            return false;
        }
        auto* generator = node->getGenerator();
        if (generator == nullptr)
        {
            result.setWarning (name + " has no generator, it is not collidable.");
            return false;
        }
        auto* geometry = generator->getGeometry();
        if (geometry == nullptr)
        {
            result.setWarning (name + " could not produce a geometry, it is not collidable.");
            return false;
        }
        if (! geometry->hasProperty (GeometryProperty::collidable))
        {
            result.setWarning (name + " is not a collidable geometry.");
            return false;
        }
    }
    return ParticleCondition::checkValidity (result);
}

} // namespace vimor
