// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/ReferenceField.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void ReferenceField::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferenceField::referencer, "Referencer(Field)", "referencer");
    c.variable (&ReferenceField::targetField, "WeakPointer(Field)", "targetField", { { "internal", "True" } });
}

ReferenceField::ReferenceField()
{
    qel::parentDeclaredMembers (*this);
    dummy.setParent (this);
}

ReferenceField::~ReferenceField()
{
    targetField.set (nullptr, false);
}

Field* ReferenceField::updateTarget (bool prepareTarget)
{
    // A null answer may be a cycle: the outer acquisition stays, so nothing is released then.
    auto* acquired = referencer.acquireReferencedElement (referencer.shared.getValue());
    auto* referenced = dynamic_cast<Field*> (acquired);
    if (referenced == this)
        referenced = nullptr;
    if (referenced != nullptr && prepareTarget)
        referenced->prepare();
    if (acquired != nullptr)
        referencer.releaseReferencedElement();
    Field* target = referenced != nullptr ? referenced : &dummy;
    if (targetField.get() != target)
        targetField.set (target, true);
    return referenced;
}

void ReferenceField::postUpdate (FrameInformation& frame)
{
    updateTarget (false);
    ReferenceElement::postUpdate (frame);
}

void ReferenceField::prepare()
{
    // The target is followed here too, so that a step run before this frame's update binds the
    // field prepared now.
    updateTarget (true);
}

qel::Percentage* ReferenceField::getIntensityVariable() const
{
    return const_cast<qel::Percentage*> (&intensity);
}

} // namespace vimor
