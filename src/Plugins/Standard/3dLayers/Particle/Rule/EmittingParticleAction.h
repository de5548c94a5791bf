// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleAction.h"

namespace vimor
{
/**
    What every action that gives birth to particles holds on the CPU: how many children it emits
    each time it runs, the actions each child goes through before it is written, and the matrix
    that brings a position from world space back into the particle system's own space (the
    nearest renderable above the action, refreshed on every post-update).

    @code
    emit.numParticles.setValue (3, true);  // getEmissionCount() == 3
    emit.getDefaultLabel();                 // "<friendly name> [+1]" with the default child action
    @endcode
*/
class EmittingParticleAction : public ParticleAction
{
    /** Declares inverseWorldMatrix, numParticles and actions. */
    VIMOR_OBJECT_DECLARING_VARIABLES (EmittingParticleAction, ParticleAction);
    /** Destroys the child actions. */
    ~EmittingParticleAction() override;

    /** numParticles. */
    double getEmissionCount() override;
    /** Takes the inverse world matrix of the nearest renderable above (identity without one),
        then the element's own post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** The element's default label with the children's group change: " [+s]", or " [=v]" once a
        change-group action sets the group. */
    juce::String getDefaultLabel() const override;
    /** The label follows actions and the value and mode of the change-group actions in it. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

    /** World space to the particle system's space; not edited by the user. */
    graphics::Matrix4d inverseWorldMatrix;
    /** Children per parent each time the action runs. */
    qel::StrictlyPositiveInteger numParticles;
    /** Run on each child in order; a child is written only when none removes it. */
    qel::OwnedVector<ParticleAction> actions;

protected:
    EmittingParticleAction();
};

} // namespace vimor
