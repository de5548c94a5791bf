// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The constraint component "Constraint" of the calibration: the atomic and point constraint bases
    with their class generators (AtomicConstraint(X), Point3dConstraint(X), X the class of the
    errors), the group constraints and the concrete constraints. The calibration library creates it
    right after the constraint base and its generator. Everything is registered in order at
    construction and removed in the reverse order at destruction, which clears every class's static
    meta-class pointer.
*/
class SetupCalibrationConstraintLibrary : public qel::Library
{
public:
    /** Registers the classes and generators in order. */
    SetupCalibrationConstraintLibrary();

    /** "Constraint". */
    juce::String getName() const override;
};

} // namespace vimor
