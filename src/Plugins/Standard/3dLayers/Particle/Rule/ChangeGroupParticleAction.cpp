// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/ChangeGroupParticleAction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"

namespace vimor
{
// Registers the action's two settings with their defaults and composes its label from them. The
// text is picked at each call, so value 3 reads "Increase group by 3" with incremental on and "Set
// group to 3" with it off.
void ChangeGroupParticleAction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ChangeGroupParticleAction::value, "StrictlyPositiveInteger", "value", { { "default", "1" } });
    c.variable (&ChangeGroupParticleAction::incremental, "Boolean", "incremental", { { "default", "True" } });
}

ChangeGroupParticleAction::ChangeGroupParticleAction()
{
    qel::parentDeclaredMembers (*this);
}

juce::String ChangeGroupParticleAction::getDefaultLabel() const
{
    return (incremental.getValue() ? "Increase group by " : "Set group to ") + juce::String (value.getValue());
}

void ChangeGroupParticleAction::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // Both fields are read by getDefaultLabel; a field added to the label has to be declared here
    // too.
    declarator.declareDependency (&value);
    declarator.declareDependency (&incremental);
    ParticleAction::declareVariableDependencies (declarator);
}

} // namespace vimor
