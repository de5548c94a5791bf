// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleAction.h"

namespace vimor
{
/**
    Moves the particle to another group: increases its group by value when incremental, else sets
    it to value. Rules filter particles by group, so this is how a rule hands particles over to
    another rule.

    @code
    action.incremental.setValue (false, true);
    action.value.setValue (3, true); // label "Set group to 3"
    @endcode
*/
class ChangeGroupParticleAction : public ParticleAction
{
    /** Declares value and incremental. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ChangeGroupParticleAction, ParticleAction);
    /** Increase by 1. */
    ChangeGroupParticleAction();

    /** "Increase group by N" or "Set group to N". */
    juce::String getDefaultLabel() const override;
    /** The label follows value and incremental. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

    /** The group set, or added when incremental. */
    qel::StrictlyPositiveInteger value;
    /** Whether value is added to the group rather than set. */
    qel::Boolean incremental { true };
};

} // namespace vimor
