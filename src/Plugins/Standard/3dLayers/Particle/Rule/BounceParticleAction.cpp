// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/BounceParticleAction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/CollisionParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EventParticleRule.h"

namespace vimor
{
// Declares the bounce settings and warns when the action sits in a rule whose condition is not a
// collision. The check climbs at most two parents to find that rule, and leaves the remaining
// cases to the base class.
void BounceParticleAction::declareVariables (qel::DeclarationContext& c)
{
    using B = BounceParticleAction;
    c.variable (&B::restitution, "Real", "restitution", { { "default", "0.7" } });
    c.variable (&B::restitutionRandom, "PositiveReal", "restitutionRandom");
    c.variable (&B::friction, "Percentage", "friction");
    c.variable (&B::frictionRandom, "Percentage", "frictionRandom");
    c.variable (&B::spread, "SingleTurnAngle", "spread");
    c.variable (&B::traversalChance, "Percentage", "traversalChance");
}

// The same 0.7 is declared as the default of restitution above; the two have to agree.
BounceParticleAction::BounceParticleAction() : restitution (0.7)
{
    qel::parentDeclaredMembers (*this);
}

bool BounceParticleAction::checkValidity (qel::SuccessStatus& result)
{
    // The rule close above: the owner, or the owner's owner for an action in a rule's list.
    // An action in an emitting action's list has none, and is left alone.
    auto* owner = getParent();
    auto* rule = owner != nullptr ? qel::dynamicCast<EventParticleRule> (owner) : nullptr;
    if (rule == nullptr && owner != nullptr && owner->getParent() != nullptr)
        rule = qel::dynamicCast<EventParticleRule> (owner->getParent());
    // A rule that has no condition yet gives no warning. One with another kind, such as an
    // AgeParticleCondition, does.
    if (rule != nullptr)
        if (auto* condition = rule->condition.get(); condition != nullptr && qel::dynamicCast<CollisionParticleCondition> (condition) == nullptr)
        {
            result.setWarning ("Bounce particle action can only work if used inside a Collision particle condition.");
            // Returns before the base check, which therefore runs only when the placement raised
            // no warning.
            return false;
        }
    return ParticleAction::checkValidity (result);
}

} // namespace vimor
