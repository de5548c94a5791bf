// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

#include <functional>
#include <vector>

namespace vimor
{
/**
    The modifier library "Modifier": declares the modifier bases, their shader nodes and class
    generators, and creates each child library ("Color", "Distort", "Stylize", "Blur", "Utility")
    after the classes its classes' bases name. A child whose component does not exist yet is an
    empty library of its name. The destructor removes everything in the exact reverse order.
*/
class _2dLayersModifierLibrary : public qel::Library
{
public:
    /** Declares the classes, generators and child libraries, in order. */
    _2dLayersModifierLibrary();
    /** Removes them, last first. */
    ~_2dLayersModifierLibrary() override;
    /** "Modifier". */
    juce::String getName() const override;

private:
    std::vector<std::function<void()>> removals;
};

/** A new modifier library; null when it cannot be allocated. */
qel::Library* create2dLayersModifierLibrary();

} // namespace vimor
