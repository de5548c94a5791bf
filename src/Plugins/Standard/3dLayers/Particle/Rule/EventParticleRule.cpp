// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/EventParticleRule.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

namespace vimor
{
// Pairs one condition with a list of actions and gives the CPU side of that pair: emission
// estimate, label and the elements to hand to the host. The estimate and the label both read the
// condition and allow for it being empty. When the condition is emptied, childChanged has
// keepCondition create a replacement, and the keepingCondition flag stops that refill from
// triggering itself or running during destruction.
void EventParticleRule::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EventParticleRule::condition, "OwnedPointer(ParticleCondition)", "condition", { { "default", "=> 'NullParticleCondition void" } });
    c.variable (&EventParticleRule::actions, "OwnedVector(ParticleAction)", "actions");
}

EventParticleRule::EventParticleRule()
{
    qel::parentDeclaredMembers (*this);
}

EventParticleRule::~EventParticleRule()
{
    // Set before the condition is emptied, so that a change reaching childChanged from here does
    // not create a new condition in a dying rule.
    keepingCondition = true;
    actions.clear (false);
    condition.set (nullptr, false);
}

double EventParticleRule::getEmissionCount()
{
    auto* event = condition.get();
    if (event == nullptr)
        return 0.0;
    // Actions emitting 3 and 2 with a probability of 1.0 give 5.0; the group filter does not enter
    // the estimate.
    return sumEmissionCounts (actions) * event->getProbability();
}

void EventParticleRule::collectUsedElements (HelpersHost& host)
{
    ParticleRule::collectUsedElements (host);
    if (auto* event = condition.get())
        event->collectUsedElements (host);
}

juce::String EventParticleRule::getDefaultLabel() const
{
    auto* event = condition.get();
    if (event == nullptr)
        return ParticleRule::getDefaultLabel();
    auto label = event->getFriendlyName();
    if (auto* group = groupFilter.get(); group != nullptr && groupFilter.isEnabled())
        label << " [" << juce::String (group->getValue()) << "]";
    return label;
}

void EventParticleRule::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&condition);
    declarator.declareDependency (&groupFilter.enabled);
    // The group value is a dependency of its own, since the label prints it: changing group 1 to 2
    // turns "[1]" into "[2]".
    if (auto* group = groupFilter.get())
        declarator.declareDependency (group);
    ParticleRule::declareVariableDependencies (declarator);
}

void EventParticleRule::childChanged (qel::Object* child, qel::Object* origin)
{
    // Refills before the base class handles the change, so that handling already finds a condition
    // in place.
    if (child == &condition && condition.get() == nullptr && ! keepingCondition)
        keepCondition();
    ParticleRule::childChanged (child, origin);
}

void EventParticleRule::keepCondition()
{
    // If the class is not found or yields no condition, the rule stays without one, which is why
    // the other methods test for null.
    auto* cls = qel::findClassByName ("NullParticleCondition");
    auto* created = cls != nullptr ? qel::dynamicCast<ParticleCondition> (cls->createObject (nullptr)) : nullptr;
    if (created == nullptr)
        return;
    keepingCondition = true;
    {
        // The inner block ends this unrecorded transaction before the flag is lowered again.
        qel::VolatileTransactionBuilder unrecorded (condition);
        condition.set (created, true);
    }
    keepingCondition = false;
}

} // namespace vimor
