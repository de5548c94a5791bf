// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/ReferenceParticleRule.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Stands in for another rule by keeping targetRule aimed at it, or at the embedded dummy. Both
// postUpdate and getEmissionCount aim through acquireTarget and must pair it with releaseTarget,
// handing back the flag it set.
void ReferenceParticleRule::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferenceParticleRule::referencer, "Referencer(ParticleRule)", "referencer");
    c.variable (&ReferenceParticleRule::targetRule, "WeakPointer(ParticleRule)", "targetRule", { { "internal", "True" } });
}

ReferenceParticleRule::ReferenceParticleRule()
{
    qel::parentDeclaredMembers (*this);
    dummy.setParent (this);
}

ReferenceParticleRule::~ReferenceParticleRule()
{
    // The dummy is destroyed before targetRule, being declared after it, so the pointer lets go
    // first.
    targetRule.set (nullptr, false);
}

ParticleRule* ReferenceParticleRule::acquireTarget (bool& acquired)
{
    // A null answer may be a cycle: the outer acquisition stays, so nothing is released then.
    auto* element = referencer.acquireReferencedElement (referencer.shared.getValue());
    // Taken from the element, not from the cast below: an element that is no rule falls back to
    // the dummy but must still be released.
    acquired = element != nullptr;
    auto* referenced = dynamic_cast<ParticleRule*> (element);
    // A reference to itself would have the rule call itself without end, so it counts as
    // unresolved.
    if (referenced == this)
        referenced = nullptr;
    ParticleRule* target = referenced != nullptr ? referenced : &dummy;
    // Set only when the target differs, so that a steady reference reports no change every frame.
    if (targetRule.get() != target)
        targetRule.set (target, true);
    return target;
}

void ReferenceParticleRule::releaseTarget (bool acquired)
{
    if (acquired)
        referencer.releaseReferencedElement();
}

void ReferenceParticleRule::postUpdate (FrameInformation& frame)
{
    bool acquired = false;
    acquireTarget (acquired);
    releaseTarget (acquired);
    ReferenceElement::postUpdate (frame);
}

double ReferenceParticleRule::getEmissionCount()
{
    // A target that reaches back here (through a group) counts this rule once.
    if (counting)
        return 0.0;
    counting = true;
    bool acquired = false;
    auto* target = acquireTarget (acquired);
    // If the target is a group holding a rule that emits 3 and this reference, the inner call
    // answers 0 and the result is 3.
    const double count = target != &dummy ? target->getEmissionCount() : 0.0;
    // Released only after the count is read, so the target stays acquired while in use.
    releaseTarget (acquired);
    counting = false;
    return count;
}

} // namespace vimor
