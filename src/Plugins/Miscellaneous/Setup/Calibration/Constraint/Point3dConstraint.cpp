// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/Point3dConstraint.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/TextHelper.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"

namespace vimor
{
// Holds the point that a measurement is about and turns it into an ordered list of cost terms.
// buildCostTerms fixes the order of that list and calls two virtual methods, getCalibrationPoint
// and buildProjectorCostTerms, through which a subclass swaps the point or adds its own terms in
// the middle.
void Point3dConstraint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Point3dConstraint::surfacePoint, "WeakPointer(PointLocator)", "surfacePoint");
}

Point3dConstraint::Point3dConstraint()
{
    qel::parentDeclaredMembers (*this);
}

PointLocator* Point3dConstraint::getCalibrationPoint()
{
    return surfacePoint.get();
}

bool Point3dConstraint::buildProjectorCostTerms (CostTermList&, juce::String&)
{
    return true;
}

bool Point3dConstraint::isValid()
{
    // Tests surfacePoint itself, not getCalibrationPoint: a subclass that supplies another point
    // still needs surfacePoint set.
    return surfacePoint.get() != nullptr && AtomicConstraint::isValid();
}

bool Point3dConstraint::buildCostTerms (CostTermList& terms, juce::String& message)
{
    auto* point = getCalibrationPoint();
    if (point == nullptr)
    {
        message = "Could not find calibration point";
        return false;
    }
    // Made in place, options included: a term's option is a State, whose moves and deletions
    // are calls.
    terms.emplace_back (point);
    // Each search starts from the element just found, so an element without a placement adds no
    // term but does not end the walk.
    for (auto* placed = findPlacedElement (*point); placed != nullptr; placed = findPlacedElement (*placed))
        if (auto* placement = placed->getPlacement())
            terms.emplace_back (placement).option.setBoolean (false);
    if (! buildProjectorCostTerms (terms, message))
        return false;
    // The constraint closes the list, so whatever buildProjectorCostTerms appends must already be
    // there.
    terms.emplace_back (this);
    return true;
}

juce::String Point3dConstraint::getDefaultLabel() const
{
    if (auto* point = const_cast<qel::WeakPointer<PointLocator>&> (surfacePoint).get())
        return point->getFriendlyName();
    return AtomicConstraint::getDefaultLabel();
}

void Point3dConstraint::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    AtomicConstraint::declareVariableDependencies (declarator);
    declarator.declareDependency (&surfacePoint);
}

bool Point3dConstraint::preload()
{
    if (! AtomicConstraint::preload())
        return false;
    createTextHelper (labelHelper, getSpace(), getEngine(), 20);
    return true;
}

void Point3dConstraint::unload()
{
    // Undoes preload in reverse: the helper goes before the base class unloads.
    labelHelper.reset();
    AtomicConstraint::unload();
}

} // namespace vimor
