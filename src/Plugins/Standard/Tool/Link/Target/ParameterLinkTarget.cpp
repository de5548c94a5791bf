// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/ElementNames.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"

namespace vimor
{
// Forwards link values to whatever object the weak pointer target refers to. The pointer is
// resolved anew in each call and may yield null, so the methods handle a missing target
// themselves. getValue hands out the target object itself, not a copy, which means that setValue
// can be given the very object it is to write. Subclasses reuse target and add their own rules for
// the value.
void ParameterLinkTarget::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ParameterLinkTarget::target, "ObjectWeakPointer", "target");
}

ParameterLinkTarget::ParameterLinkTarget()
{
    qel::parentDeclaredMembers (*this);
}

qel::Class* ParameterLinkTarget::getValueClass()
{
    auto* object = currentTargetOf (target);
    return object != nullptr ? knownClassOf (*object) : nullptr;
}

qel::Object* ParameterLinkTarget::getValue()
{
    return currentTargetOf (target);
}

void ParameterLinkTarget::setValue (const qel::Object& value)
{
    auto* object = currentTargetOf (target);
    if (object == nullptr)
        return;
    // Opened before the choice of path, so the direct write of a number, the copy and the bare
    // notification all run inside the volatile transaction.
    qel::VolatileTransactionBuilder transaction (*object);
    // A Real into a Real (both of class Real itself): what equals and copyTo do, on the numbers.
    if (auto* real = qel::classOf<qel::Real>(); &value != object && knownClassOf (value) == real && object->getStoredClass() == real)
    {
        // Both sides are exactly of class Real here, which makes the static casts valid; a
        // subclass on either side takes the general path with equals and copyTo.
        auto* written = static_cast<qel::Real*> (object);
        // When writeReal returns false, the change is notified here, as the general path does for
        // an equal value.
        if (! writeReal (*written, static_cast<const qel::Real&> (value).getValue()))
            written->changed();
        return;
    }
    // The identity test comes first, so an object passed to itself is neither compared nor copied
    // onto itself.
    if (&value == object || value.equals (*object))
        object->changed();
    else
        value.copyTo (*object);
}

bool ParameterLinkTarget::checkValidity (qel::SuccessStatus& result)
{
    if (! LinkTarget::checkValidity (result))
        return false;
    // The base check has already passed at this point, so its own message, if it fails, takes
    // precedence over this one.
    if (currentTargetOf (target) == nullptr)
    {
        result.setError ("Link target doesn't have a target");
        return false;
    }
    return true;
}

juce::String ParameterLinkTarget::getDefaultLabel() const
{
    auto* object = const_cast<qel::ObjectWeakPointer&> (target).get();
    return object != nullptr ? getTargetDisplayName (object) : juce::String ("<Disconnected>");
}

void ParameterLinkTarget::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // The walk starts at the target itself, so a target that is an element counts as its own
    // owner. It ends at the nearest element; when that is this object, nothing is declared for it,
    // which prevents endless recursion.
    if (auto* object = target.get())
    {
        // The label names the element owning the target, so it follows that element's own dependencies.
        for (auto* owner = object; owner != nullptr; owner = owner->getParent())
            if (auto* element = qel::dynamicCast<Element> (owner))
            {
                if (element != this)
                    element->declareVariableDependencies (declarator);
                break;
            }
    }
    declarator.declareDependency (&target);
    LinkTarget::declareVariableDependencies (declarator);
}

} // namespace vimor
