// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"

#include <vector>

namespace ceres
{
class CostFunction;
}

namespace vimor
{
class CeresProblemBuilder;
class HelpersHost;

/**
    The base of every calibration constraint: a measured fact about the stage that the calibrated
    values should satisfy. It carries a weight (0 makes it invalid) and, in the classes generated
    as CalibrationConstraint(X), three error values of class X (pixels for projection errors, a
    plain positive real for groups); an error of -1 means the constraint was invalid when last
    evaluated.

    Concrete constraints derive from a generated class and compute their error:

    @code
    qel::declareClass<PointConstraint> (library, "PointConstraint", "CalibrationConstraint(PositivePixels)");
    if (! constraint->updateError())
        ;   // constraint->getError() now holds -1
    @endcode
*/
class CalibrationConstraint : public Element
{
    /** Declares weight. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CalibrationConstraint, Element);
    /** Declares error, testError and trainError, of the class parameter real (generated classes). */
    static void declareGeneratedVariables (qel::DeclarationContext& c);
    /** The generated classes' own variable at index: error, testError, trainError. */
    static qel::Object* getGeneratedVariable (qel::Object& object, int ownIndex);

    /** Weight 1, no error values until the class is set. */
    CalibrationConstraint();
    /** Destroys the error values. */
    ~CalibrationConstraint() override;

    //==============================================================================
    // Constraint operations, in slot order

    /** Writes computeError into error when valid, else -1 (notified); returns the validity. */
    virtual bool updateError();
    /** updateError of an atomic constraint its caller has just found valid: computeError written
        into error (notified), without asking isValid again. */
    void updateValidError();
    /** Whether weight is above 0. */
    virtual bool isValid();
    /** Appends the cost functions of this constraint's measurements for the least-squares
        optimiser; false with the reason in message. */
    virtual bool addCostFunctions (CeresProblemBuilder& builder, std::vector<ceres::CostFunction*>& costFunctions, juce::String& message) = 0;
    /** Hands the constraint to host's helper, so that it is drawn among the helpers. */
    virtual void addHelpers (HelpersHost& host);
    /** Whether the constraint can be shown on a projector; false here. */
    virtual bool canShowOnProjector();
    /** Shows the constraint on its projector; false (nothing shown) here. */
    virtual bool showOnProjector();
    /** Hides what showOnProjector showed; nothing here. */
    virtual void hideFromProjector();
    /** The error at the current values, in the unit of the error class. */
    virtual double computeError() = 0;

    //==============================================================================
    /** isValid; when false, message becomes "Constraint " + the friendly name + " is not valid". */
    bool reportInvalidConstraint (juce::String& message);

    /** The current error; null for the plain class. */
    qel::Real* getError() const;
    /** The error on held-out data; null for the plain class. */
    qel::Real* getTestError() const;
    /** The error on training data; null for the plain class. */
    qel::Real* getTrainError() const;
    /** Writes value into an error value through the plain real setter, with notification: no
        clamping, so -1 survives in positive classes. Nothing for a null value. */
    static void writeError (qel::Real* errorValue, double value);

    /** Applies the class, then creates the error values still missing, of the class attribute real. */
    void setClass (qel::Class* cls) override;
    /** "Constraint is not valid" when isValid is false; otherwise the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** Relative importance. */
    qel::PositiveReal weight;

protected:
    /** Creates the error values still missing, of valueClass (a real class; nothing otherwise). */
    void createErrorValues (qel::Class* valueClass);

private:
    qel::Object* errors[3] = { nullptr, nullptr, nullptr };
};

} // namespace vimor
