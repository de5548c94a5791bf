// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Optimizer.h"

namespace vimor
{
// Supplies defaults for optional optimiser steps: a subclass must override initialize to run at
// all, while the other three may stay as they are.
bool Optimizer::initialize (CalibrationVariable&, CalibrationConstraint&, CalibrationLogger&, juce::String&)
{
    return false;
}

void Optimizer::finish (CalibrationLogger&) {}

void Optimizer::applyBestSolution (CalibrationVariable&) {}

double Optimizer::computeMeanResidual()
{
    return 0.0;
}

} // namespace vimor
