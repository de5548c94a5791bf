// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/WrapMode/CoordinateWrapModes.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"

namespace vimor
{
// Keeps two wrap modes equal while linked is true. An edit of one end arrives in childChanged,
// which writes the same mode to the other end. The propagating flag marks writes made by the class
// itself, so that the notification of a copy does not start another copy.
void CoordinateWrapModes::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CoordinateWrapModes::linked, "Boolean", "linked", { { "default", "True" } });
    c.variable (&CoordinateWrapModes::negative, "FrameWrapMode", "negative", { { "default", "\"repeat\"" } });
    c.variable (&CoordinateWrapModes::positive, "FrameWrapMode", "positive", { { "default", "\"repeat\"" } });
}

CoordinateWrapModes::CoordinateWrapModes() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void CoordinateWrapModes::setBoth (FrameWrapMode::Value mode)
{
    // The former value is put back at the end instead of false, so a call made while propagation
    // is already suppressed leaves it suppressed.
    const auto wasPropagating = std::exchange (propagating, true);
    negative.setValue (mode);
    positive.setValue (mode);
    propagating = wasPropagating;
}

bool CoordinateWrapModes::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::IVector2d*> (&target) != nullptr || Object::canConvertTo (target);
}

void CoordinateWrapModes::convertTo (qel::Object& target) const
{
    // With edge below 0 and black above 1, the vector becomes (5, 1).
    if (auto* vector = dynamic_cast<graphics::IVector2d*> (&target))
        vector->setValue ((int) negative.getValue(), (int) positive.getValue(), true);
    else
        Object::convertTo (target);
}

void CoordinateWrapModes::childChanged (qel::Object* child, qel::Object* origin)
{
    // Runs before the propagating test, so the base class is told of copied changes too.
    Object::childChanged (child, origin);
    if (propagating)
        return;
    propagating = true;
    if (child == &negative && linked.getValue())
        positive.setValue (negative.getValue());
    else if (child == &positive && linked.getValue())
        negative.setValue (positive.getValue());
    propagating = false;
}

} // namespace vimor
