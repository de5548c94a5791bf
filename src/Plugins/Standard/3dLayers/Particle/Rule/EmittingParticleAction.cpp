// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/EmittingParticleAction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ChangeGroupParticleAction.h"

#include <glm/matrix.hpp>

namespace vimor
{
// Holds what emitting actions share: how many children to emit, the child actions, and the matrix
// that leads from world space back to the holding node's space. The matrix is refreshed on every
// post-update from the nearest Renderable above. The label sums up what the active group changes
// among the child actions amount to, and its dependencies reach into those actions. With the
// default single ChangeGroupParticleAction, which adds 1, the suffix is "[+1]".
void EmittingParticleAction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EmittingParticleAction::inverseWorldMatrix, "Matrix4d", "inverseWorldMatrix", { { "internal", "True" } });
    c.variable (&EmittingParticleAction::numParticles, "StrictlyPositiveInteger", "numParticles", { { "default", "1" } });
    c.variable (&EmittingParticleAction::actions, "OwnedVector(ParticleAction)", "actions", { { "default", "{=> 'ChangeGroupParticleAction void}" } });
}

EmittingParticleAction::EmittingParticleAction()
{
    qel::parentDeclaredMembers (*this);
}

EmittingParticleAction::~EmittingParticleAction()
{
    actions.clear (false);
}

double EmittingParticleAction::getEmissionCount()
{
    // Returned as a double, the type in which EmitParticleAction stores and compares the requested
    // emission.
    return (double) numParticles.getValue();
}

void EmittingParticleAction::postUpdate (FrameInformation& frame)
{
    // The particle buffers live in the holding node's space: children go back there.
    Renderable* holder = nullptr;
    // The search stops at the first Renderable, so a holder nested in another one uses its own
    // world matrix.
    for (auto* o = getParent(); o != nullptr && holder == nullptr; o = o->getParent())
        holder = qel::dynamicCast<Renderable> (o);
    // Without a holder the identity is used, which leaves positions as they are.
    const glm::mat4 inverse = holder != nullptr ? glm::inverse (holder->worldMatrix.getMatrix()) : glm::mat4 (1.0f);
    inverseWorldMatrix.setMatrix (inverse);
    // Runs last, so the base class's post-update already finds this frame's matrix.
    ParticleAction::postUpdate (frame);
}

juce::String EmittingParticleAction::getDefaultLabel() const
{
    // Folds the group changes in list order into an optional set value plus a running sum. Adding
    // 1, setting 3, then adding 2 gives setTo 3 and sum 2, shown as "[=5]"; adding 1 and 2 gives
    // "[+3]"; no active change gives "[+0]".
    std::int64_t sum = 0, setTo = 0;
    bool set = false;
    for (int i = 0; i < actions.size(); ++i)
    {
        auto* change = qel::dynamicCast<ChangeGroupParticleAction> (actions.get (i));
        // Other kinds of action and group changes that are not active do not count towards the
        // suffix.
        if (change == nullptr || change->activation.getValue() != qel::ActivationState::active)
            continue;
        if (change->incremental.getValue())
            sum += change->value.getValue();
        else
        {
            set = true;
            setTo = change->value.getValue();
            // A set overrides whatever was added before it, so only later increments may count.
            sum = 0;
        }
    }
    const auto suffix = set ? "[=" + juce::String (setTo + sum) + "]" : "[+" + juce::String (sum) + "]";
    return ParticleAction::getDefaultLabel() + " " + suffix;
}

void EmittingParticleAction::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&actions);
    // Depending on the list alone would not name the fields inside its elements. Inactive changes
    // are declared too, because activating one alters the label.
    for (int i = 0; i < actions.size(); ++i)
        if (auto* change = qel::dynamicCast<ChangeGroupParticleAction> (actions.get (i)))
        {
            declarator.declareDependency (&change->value);
            declarator.declareDependency (&change->incremental);
            declarator.declareDependency (&change->activation);
        }
    ParticleAction::declareVariableDependencies (declarator);
}

} // namespace vimor
