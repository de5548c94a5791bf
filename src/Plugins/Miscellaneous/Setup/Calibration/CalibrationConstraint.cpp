// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationConstraint.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"

namespace vimor
{
namespace
{
// Gives constraints their weight, their validity rule and three error values whose class is known
// only once the constraint's own class is set. setClass looks up that class and createErrorValues
// fills the empty slots. The names here and the errors array share one order, on which
// declaration, lookup by index and the getters all depend. updateError then asks isValid and
// stores either computeError or -1 through writeError.
constexpr const char* errorNames[] = { "error", "testError", "trainError" };
}

void CalibrationConstraint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CalibrationConstraint::weight, "PositiveReal", "weight", { { "default", "1.0" } });
}

void CalibrationConstraint::declareGeneratedVariables (qel::DeclarationContext& c)
{
    for (const char* name : errorNames)
        c.getClass().declareVariable (c.getContext(), "real", name, true, {});
}

qel::Object* CalibrationConstraint::getGeneratedVariable (qel::Object& object, int ownIndex)
{
    auto* constraint = dynamic_cast<CalibrationConstraint*> (&object);
    // The bound 3 must match both errorNames and errors. A slot not yet filled gives null, as does
    // an object of another type.
    return constraint != nullptr && ownIndex >= 0 && ownIndex < 3 ? constraint->errors[ownIndex] : nullptr;
}

CalibrationConstraint::CalibrationConstraint()
{
    qel::parentDeclaredMembers (*this);
    weight.setValue (1.0, false);
}

CalibrationConstraint::~CalibrationConstraint()
{
    for (auto*& value : errors)
        destroyHeldObject (value);
}

void CalibrationConstraint::setClass (qel::Class* cls)
{
    // The base call comes first, because the class read back below is the one it has applied.
    Element::setClass (cls);
    auto* current = getClass();
    // A class without the attribute real leads to null here, and so to no error values.
    createErrorValues (current != nullptr ? current->getClassAttribute ("real", nullptr) : nullptr);
}

void CalibrationConstraint::createErrorValues (qel::Class* valueClass)
{
    if (valueClass == nullptr || valueClass->isAbstract())
        return;
    // Filled slots are skipped, so setting a class again keeps the existing values and whoever
    // points to them.
    for (auto*& value : errors)
        if (value == nullptr)
            if (auto* created = valueClass->createObject (this))
            {
                // Only reals can hold an error; another class argument leaves the value missing.
                if (qel::dynamicCast<qel::Real> (created) != nullptr)
                    holdObject (value, created);
                else
                    created->destroy();
            }
}

// createErrorValues holds reals only: the error values need no class test.
qel::Real* CalibrationConstraint::getError() const
{
    return static_cast<qel::Real*> (errors[0]);
}

qel::Real* CalibrationConstraint::getTestError() const
{
    return static_cast<qel::Real*> (errors[1]);
}

qel::Real* CalibrationConstraint::getTrainError() const
{
    return static_cast<qel::Real*> (errors[2]);
}

void CalibrationConstraint::writeError (qel::Real* errorValue, double value)
{
    // The plain setter: a positive class's own setter would raise the invalid -1 to 0.
    if (errorValue != nullptr)
        errorValue->qel::Real::setValue (value, true);
}

bool CalibrationConstraint::updateError()
{
    // isValid is asked once, so the stored error and the returned flag agree. With weight 0 the
    // error becomes -1, computeError is not called and the result is false.
    const bool valid = isValid();
    writeError (getError(), valid ? computeError() : -1.0);
    return valid;
}

void CalibrationConstraint::updateValidError()
{
    writeError (getError(), computeError());
}

bool CalibrationConstraint::isValid()
{
    // Derived constraints can override this; updateError, reportInvalidConstraint and
    // checkValidity then follow their rule.
    return weight.getValue() > 0.0;
}

void CalibrationConstraint::addHelpers (HelpersHost& host)
{
    host.helper (this);
}

bool CalibrationConstraint::canShowOnProjector()
{
    return false;
}

bool CalibrationConstraint::showOnProjector()
{
    return false;
}

void CalibrationConstraint::hideFromProjector() {}

bool CalibrationConstraint::reportInvalidConstraint (juce::String& message)
{
    const bool valid = isValid();
    // A valid constraint leaves message untouched, so text from an earlier call stays in it.
    if (! valid)
        message = "Constraint " + getFriendlyName() + " is not valid";
    return valid;
}

bool CalibrationConstraint::checkValidity (qel::SuccessStatus& result)
{
    if (! isValid())
    {
        // Reported as a warning, yet the check still returns false and the element's own check is
        // not run.
        result.setWarning ("Constraint is not valid");
        return false;
    }
    return Element::checkValidity (result);
}

} // namespace vimor
