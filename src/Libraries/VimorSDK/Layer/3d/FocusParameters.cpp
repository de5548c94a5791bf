// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/FocusParameters.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/ClippingDistanceInterval.h"

#include <algorithm>

namespace vimor
{
// Keeps a set of focus values up to date from one of two sources. With a placement holder set,
// observe attaches to the objects that determine the distance, and their change notices lead to
// takeDistance; with automatic on, updateFromCurrentCamera copies the values from the
// composition's current camera when called. Both write inside a volatile transaction. The observed
// pointers are plain and not owned, so they must be cleared when an observed object is deleted.
void FocusParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FocusParameters::automatic, "Boolean", "automatic", { { "default", "True" } });
    c.variable (&FocusParameters::overridePlacementDistance, "Boolean", "overridePlacementDistance", { { "default", "False" } });
    c.variable (&FocusParameters::distance, "PositiveMeters", "distance", { { "default", "3.0" }, { "minimum", "0.05" } });
    c.variable (&FocusParameters::focalRegion, "PositiveMeters", "focalRegion", { { "default", "6.0" }, { "advanced", "True" } });
    c.variable (&FocusParameters::nearTransition, "PositiveMeters", "nearTransition", { { "default", "3.0" }, { "advanced", "True" } });
    c.variable (&FocusParameters::farTransition, "PositiveMeters", "farTransition", { { "default", "3.0" }, { "advanced", "True" } });
    c.readOnlyVariable (&FocusParameters::targetPlacement, "WeakPointer(OwnedPointer(Placement3d))", "targetPlacement", { { "advanced", "True" } });
}

FocusParameters::FocusParameters()
{
    qel::parentDeclaredMembers (*this);
}

FocusParameters::~FocusParameters()
{
    // Detaches while the members still exist, so the observed objects are not left with a
    // destroyed view.
    stopObserving();
}

void FocusParameters::clampToClippingDistances (const ClippingDistanceInterval& interval)
{
    if (interval.automatic.getValue())
        return;
    // With near 1 and far 10, a distance of 0.5 becomes 1 and 20 becomes 10. Should near exceed
    // far the result is far, a case in which std::clamp would be undefined.
    distance.setValue (std::min (std::max (distance.getValue(), interval.getNear()), interval.getFar()));
}

void FocusParameters::updateFromCurrentCamera()
{
    if (! automatic.getValue())
        return;
    Compo* compo = nullptr;
    // Climbs to the nearest enclosing Compo; without one there is no current camera and the values
    // stay as they are.
    for (auto* o = getParent(); o != nullptr && compo == nullptr; o = o->getParent())
        compo = dynamic_cast<Compo*> (o);
    if (compo == nullptr)
        return;
    auto& source = compo->getCurrentCamera().focusParameters;
    // These may be the current camera's own parameters, in which case there is nothing to copy.
    if (&source == this)
        return;
    // Must be constructed before the setters and live until they are done, as it covers the
    // changes made during its lifetime.
    qel::VolatileTransactionBuilder unrecorded (*this);
    distance.setValue (source.distance.getValue());
    focalRegion.setValue (source.focalRegion.getValue());
    nearTransition.setValue (source.nearTransition.getValue());
    farTransition.setValue (source.farTransition.getValue());
}

void FocusParameters::setTargetPlacement (qel::Object* holder)
{
    targetPlacement.set (holder, false);
    observe();
}

// Rebuilds the observation from scratch. A "distance" variable of the placement is preferred;
// otherwise "position" and "target" are used, and only as a pair. A null target, or one that is
// not an owned pointer, leaves nothing observed and the distance unchanged.
void FocusParameters::observe()
{
    stopObserving();
    auto* holder = dynamic_cast<qel::ObjectOwnedPointer*> (targetPlacement.get());
    if (holder == nullptr)
        return;
    observedHolder = holder;
    attachTo (holder, false);
    // The placement itself is not attached to; its replacement is noticed through the holder, in
    // objectChanged.
    observedPlacement = holder->get();
    if (observedPlacement != nullptr)
    {
        observedDistance = observedPlacement->findVariable ("distance");
        if (observedDistance != nullptr)
            attachTo (observedDistance, false);
        else
        {
            observedPosition = observedPlacement->findVariable ("position");
            observedTarget = observedPlacement->findVariable ("target");
            if (observedPosition != nullptr && observedTarget != nullptr)
            {
                attachTo (observedPosition, false);
                attachTo (observedTarget, false);
            }
        }
    }
    takeDistance();
}

void FocusParameters::stopObserving()
{
    // Lists just the objects observe can attach to, which is why observedPlacement is missing here
    // but is cleared with the others below.
    for (auto* observed : { observedHolder, observedDistance, observedPosition, observedTarget })
        if (observed != nullptr)
            detachFrom (observed);
    observedHolder = observedPlacement = observedDistance = observedPosition = observedTarget = nullptr;
}

bool FocusParameters::placementGivesDistance() const
{
    return observedPlacement != nullptr && (observedDistance != nullptr || (observedPosition != nullptr && observedTarget != nullptr));
}

void FocusParameters::takeDistance()
{
    // The override wins over the placement; switching it off brings childChanged back here to
    // catch up.
    if (overridePlacementDistance.getValue() || ! placementGivesDistance())
        return;
    double value = 0.0;
    // The casts accept null, so an absent distance falls through to the two points. A position of
    // (0, 0, 0) and a target of (0, 3, 4) give 5; variables of other types leave the distance
    // alone.
    if (auto* real = dynamic_cast<qel::Real*> (observedDistance))
        value = real->getValue();
    else if (auto* p = dynamic_cast<graphics::Vector3d*> (observedPosition), *t = dynamic_cast<graphics::Vector3d*> (observedTarget); p != nullptr && t != nullptr)
        value = (double) glm::length (t->getVector() - p->getVector());
    else
        return;
    // An equal value ends here, so a notice that does not alter the distance opens no transaction
    // and sets nothing.
    if (value == distance.getValue())
        return;
    qel::VolatileTransactionBuilder unrecorded (*this);
    distance.setValue (value);
}

void FocusParameters::objectChanged (qel::Object* viewed, qel::Object*)
{
    if (viewed == nullptr)
        return;
    if (viewed == observedHolder)
    {
        // The holder may also report changes that leave the same placement in it; only a different
        // pointer calls for a new observation. The static_cast holds because observe stores
        // nothing but an ObjectOwnedPointer in observedHolder.
        if (static_cast<qel::ObjectOwnedPointer*> (observedHolder)->get() != observedPlacement)
            observe();
    }
    else if (viewed == observedDistance || viewed == observedPosition || viewed == observedTarget)
        takeDistance();
}

void FocusParameters::objectDeleted (qel::Object* object)
{
    // Compares addresses only and never reads through the pointers, since the object is on its way
    // out. The distance keeps its last value.
    if (object == observedHolder || object == observedPlacement || object == observedDistance || object == observedPosition || object == observedTarget)
    {
        // The whole observation goes: the rest belongs to the deleted object or its holder.
        observedHolder = observedPlacement = observedDistance = observedPosition = observedTarget = nullptr;
        detachFromAll();
    }
}

void FocusParameters::childChanged (qel::Object* child, qel::Object* origin)
{
    // Only switching the override off needs action. A new target is observed only if it differs
    // from the current holder, which avoids rebuilding an observation that already matches.
    if (child == &overridePlacementDistance && ! overridePlacementDistance.getValue())
        takeDistance();
    else if (child == &targetPlacement && targetPlacement.get() != observedHolder)
        observe();
    Object::childChanged (child, origin);
}

bool FocusParameters::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The flag automatic skips these rules, otherwise it could not be switched off again once on.
    if (variable != &automatic)
    {
        declarator.declareDependency (const_cast<qel::Boolean*> (&automatic));
        if (automatic.getValue())
            return false;
        if (variable == &distance)
        {
            declarator.declareDependency (const_cast<qel::Boolean*> (&overridePlacementDistance));
            // The distance is locked while the placement supplies it, unless overridden. The
            // override itself is locked when a placement is observed that gives no distance, as it
            // would have no effect there.
            if (placementGivesDistance() && ! overridePlacementDistance.getValue())
                return false;
        }
        else if (variable == &overridePlacementDistance && observedPlacement != nullptr && ! placementGivesDistance())
            return false;
    }
    return Object::isVariableEditable (variable, declarator);
}

bool FocusParameters::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    auto* owner = getParent();
    if (variable == &automatic && dynamic_cast<Camera*> (owner) != nullptr)
        return false;
    if (variable == &targetPlacement)
        return false;
    // The modifier is recognised by the text of its class name, so renaming that class would make
    // the transitions visible again. The null checks cover parameters without an owner or an owner
    // without a class.
    if ((variable == &nearTransition || variable == &farTransition) && owner != nullptr && owner->getClass() != nullptr && owner->getClass()->getName() == "BokehDepthOfFieldLayerModifier")
        return false;
    return Object::isVariableVisible (variable, declarator);
}

} // namespace vimor
