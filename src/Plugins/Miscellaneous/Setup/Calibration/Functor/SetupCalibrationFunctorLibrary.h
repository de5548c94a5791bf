// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The functor component "Functor" of the calibration: the cost-function wrappers of the elements
    that give and carry a constraint's point in a least-squares problem (point and pattern
    locators, plane sizes, placements, projector frustums). The calibration library creates it
    last. The classes are registered in order at construction and removed in the reverse order at
    destruction, which clears every class's static meta-class pointer.
*/
class SetupCalibrationFunctorLibrary : public qel::Library
{
public:
    /** Registers the six wrapper classes in order. */
    SetupCalibrationFunctorLibrary();

    /** "Functor". */
    juce::String getName() const override;
};

} // namespace vimor
