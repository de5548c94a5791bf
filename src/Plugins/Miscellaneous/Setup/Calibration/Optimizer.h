// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
class CalibrationConstraint;
class CalibrationLogger;
class CalibrationVariable;

/**
    The base of every algorithm that searches values for the leaves of a calibration variable tree
    so that the errors of a constraint tree become small. The calibrator owns one and drives it:

    @code
    juce::String message;
    if (optimizer.initialize (rootVariable, rootConstraint, logger, message))
    {
        while (! stopped)
            optimizer.step (rootVariable, rootConstraint, logger);   // one per frame
        optimizer.applyBestSolution (rootVariable);
        optimizer.finish (logger);
    }
    @endcode

    Every call comes from the calibrator on the rendering service's thread.
*/
class Optimizer : public Element
{
    QEL_OBJECT (Optimizer, Element)

public:
    /** No state. */
    Optimizer() = default;

    //==============================================================================
    // Optimizer operations, in slot order

    /** Prepares a run from the trees; false (message untouched) here, so a class that does not
        override it never starts a run. On false, message says why. */
    virtual bool initialize (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger, juce::String& message);
    /** Ends the run: logs the optimiser's report and releases its working state; nothing here. */
    virtual void finish (CalibrationLogger& logger);
    /** One iteration. */
    virtual void step (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger) = 0;
    /** Writes the best values found into the targets; nothing here. */
    virtual void applyBestSolution (CalibrationVariable& rootVariable);
    /** The optimiser's own stop test: true with the reason in message. */
    virtual bool checkConvergence (juce::String& message) = 0;
    /** Evaluates the constraints at the current values and logs the result. */
    virtual void evaluateConstraints (CalibrationConstraint& rootConstraint, CalibrationLogger& logger) = 0;
    /** The mean residual of the current problem; 0 here. */
    virtual double computeMeanResidual();
};

} // namespace vimor
