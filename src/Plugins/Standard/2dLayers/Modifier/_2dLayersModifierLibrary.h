// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The modifier library "Modifier": declares the modifier bases, their shader nodes and class
    generators, then creates the child libraries "Color", "Distort", "Stylize", "Blur" and
    "Utility", whose classes build on them. Destruction removes the children, the classes, then
    the generators, each last first.
*/
class _2dLayersModifierLibrary : public qel::Library
{
public:
    /** Declares the classes, generators and child libraries, in order. */
    _2dLayersModifierLibrary();
    /** "Modifier". */
    juce::String getName() const override;
};

/** A new modifier library; null when it cannot be allocated. */
qel::Library* create2dLayersModifierLibrary();

} // namespace vimor
