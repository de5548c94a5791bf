// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The constraint base through a constraint of a test class derived from
// CalibrationConstraint(PositivePixels): weight, validity, its errors and their class, and the
// invalid value -1 kept in a positive class.
#include "CalibrationTestSupport.h"

#include "Libraries/VimorSDK/Graphics/HelpersHost.h"

namespace calibrationConstraintTest
{
using calibrationTestSupport::CalibrationSuite;
using calibrationTestSupport::PixelTestConstraint;

/** Lists the objects handed to it as helpers. */
struct RecordingHost : vimor::HelpersHost
{
    // Keeps plain pointers without taking references, so the list is good only while the objects
    // live. Nested hosts are ignored, and getHelpers() gives the separate, empty records.
    void helper (qel::Object* object) override { helpers.push_back (object); }
    void helper (HelpersHost&) override {}
    void clearHelpers() override { helpers.clear(); }
    const HelpersVector& getHelpers() const override { return records; }
    std::vector<qel::Object*> helpers;
    HelpersVector records;
};

// The three errors exist from construction, as children of the constraint, and can be reached by
// variable name as well as by getter.
TEST_F (CalibrationSuite, ANewConstraintWeighsOneIsValidAndHoldsPixelErrors)
{
    vimortest::Held held (calibrationTestSupport::make<PixelTestConstraint> ("PixelTestConstraint"));
    auto& constraint = *held.as<PixelTestConstraint>();
    EXPECT_EQ (constraint.weight.getValue(), 1.0);
    EXPECT_TRUE (constraint.isValid());
    qel::SuccessStatus status;
    EXPECT_TRUE (constraint.checkValidity (status));
    for (auto* error : { constraint.getError(), constraint.getTestError(), constraint.getTrainError() })
    {
        ASSERT_NE (error, nullptr);
        EXPECT_EQ (error->getClassName(), "PositivePixels");
        EXPECT_EQ (error->getParent(), &constraint);
    }
    EXPECT_EQ (constraint.getVariableByName ("error"), constraint.getError());
    EXPECT_EQ (constraint.getVariableByName ("trainError"), constraint.getTrainError());

    EXPECT_TRUE (constraint.updateError());
    // 2.5 is the error the test constraint computes, and a float holds it exactly, so equality is
    // enough.
    EXPECT_EQ (constraint.getError()->getValue(), 2.5);

    // Setting the class again keeps the values there are.
    auto* error = constraint.getError();
    constraint.setClass (constraint.getClass());
    // The same object is expected and not just an equal one, so pointers to the error stay good
    // when the class is set again.
    EXPECT_EQ (constraint.getError(), error);
    EXPECT_EQ (error->getValue(), 2.5);

    EXPECT_FALSE (constraint.canShowOnProjector());
    EXPECT_FALSE (constraint.showOnProjector());
    RecordingHost host;
    constraint.addHelpers (host);
    // The constraint hands over itself and nothing else.
    EXPECT_EQ (host.helpers, std::vector<qel::Object*> ({ &constraint }));
}

// A constraint that doesn't count reports -1, a value outside the positive class's range, so it
// can't be mistaken for a perfect error of 0.
TEST_F (CalibrationSuite, AWeightOfZeroMakesTheConstraintInvalidWithMinusOneAsError)
{
    vimortest::Held held (calibrationTestSupport::make<PixelTestConstraint> ("PixelTestConstraint"));
    auto& constraint = *held.as<PixelTestConstraint>();
    constraint.label.setValue ("Corner");
    constraint.weight.setValue (0.0);
    EXPECT_FALSE (constraint.isValid());
    // False tells the caller that there is no usable error, but -1 is still written, replacing any
    // earlier result.
    EXPECT_FALSE (constraint.updateError());
    EXPECT_EQ (constraint.getError()->getValue(), -1.0) << "not raised to 0 by the positive class";

    qel::SuccessStatus status;
    EXPECT_FALSE (constraint.checkValidity (status));
    // Being switched off by its weight is a warning, not an error.
    EXPECT_TRUE (status.isWarning());
    EXPECT_EQ (status.getMessage(), "Constraint is not valid");

    // The marker text shows whether the message is written: it is replaced for an invalid
    // constraint and left alone for a valid one.
    juce::String message = "untouched";
    EXPECT_FALSE (constraint.reportInvalidConstraint (message));
    EXPECT_EQ (message, "Constraint Corner is not valid");

    constraint.weight.setValue (0.5);
    message = "untouched";
    EXPECT_TRUE (constraint.reportInvalidConstraint (message));
    EXPECT_EQ (message, "untouched");
    // Invalidity isn't lasting: with a weight above 0 the next update replaces the -1.
    EXPECT_TRUE (constraint.updateError());
    EXPECT_EQ (constraint.getError()->getValue(), 2.5);

    // The positive class's own setter would have raised it: the base writes around it.
    vimor::CalibrationConstraint::writeError (constraint.getTestError(), -1.0);
    EXPECT_EQ (constraint.getTestError()->getValue(), -1.0);
}

// Saves a constraint to text and builds a second object from it, so what is checked has passed
// through the text form.
TEST_F (CalibrationSuite, ConstraintErrorsSurviveTextAndStayInTheirClass)
{
    vimortest::Held held (calibrationTestSupport::make<PixelTestConstraint> ("PixelTestConstraint"));
    auto& constraint = *held.as<PixelTestConstraint>();
    // Differs from the default of 1, so a weight that was not loaded would show, and 0.25 is exact
    // in binary.
    constraint.weight.setValue (0.25);
    const auto text = qel::toText (*qel::saveObjectToState (constraint, false));
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    vimortest::Held copy (qel::createObjectFromState (context, qel::State::parse (context, text, "test"), 1, nullptr));
    // Asserted before the copy is used, and the messages gathered while loading are shown if there
    // is no object.
    ASSERT_NE (copy.object, nullptr) << reports;
    auto& loaded = *copy.as<PixelTestConstraint>();
    EXPECT_EQ (loaded.weight.getValue(), 0.25);
    ASSERT_NE (loaded.getError(), nullptr);
    // The loaded error has to be of the positive class again, not of a plain number class.
    EXPECT_EQ (loaded.getError()->getClassName(), "PositivePixels");
}
} // namespace calibrationConstraintTest
