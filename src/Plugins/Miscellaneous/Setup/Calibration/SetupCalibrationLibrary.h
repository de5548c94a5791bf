// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The calibration component "Calibration" of the set-up plugin: the locators, the calibration
    variables, the constraint base and its class generator, the logger and the optimiser base,
    then the child libraries "Constraint" and "Functor". Destruction removes the children, the
    classes, then the generator, each last first, which clears every class's static meta-class
    pointer.
*/
class SetupCalibrationLibrary : public qel::Library
{
public:
    /** Registers the classes, the generator and the children in order. */
    SetupCalibrationLibrary();

    /** "Calibration". */
    juce::String getName() const override;
};

} // namespace vimor
