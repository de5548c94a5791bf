// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleRule.h"

namespace vimor
{
/**
    A condition and a list of actions: for a particle of its group, the rule fires when the
    condition holds, and then runs its actions in list order until one removes the particle.
    The rule always has a condition: an emptied condition is replaced by a null condition, which
    always holds.

    @code
    rule.actions.append (killAction, true); // with the default condition: every group-1 particle dies
    @endcode
*/
class EventParticleRule : public ParticleRule
{
    /** Declares condition and actions. */
    VIMOR_OBJECT_DECLARING_VARIABLES (EventParticleRule, ParticleRule);
    /** A rule with no action; its null condition comes with the class's default. */
    EventParticleRule();
    /** Destroys the condition and the actions. */
    ~EventParticleRule() override;

    /** The actions' emission counts summed, times the condition's probability; 0 without condition. */
    double getEmissionCount() override;
    /** Hands the rule, then what its condition uses, to host. */
    void collectUsedElements (HelpersHost& host) override;
    /** The condition's name, with " [group]" while the group filter is enabled. */
    juce::String getDefaultLabel() const override;
    /** The label follows the condition and both parts of the group filter. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** Puts a null condition back when condition becomes empty. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** When the rule fires. */
    qel::OwnedPointer<ParticleCondition> condition;
    /** What the rule does, in order. */
    qel::OwnedVector<ParticleAction> actions;

private:
    void keepCondition();
    bool keepingCondition = false;
};

} // namespace vimor
