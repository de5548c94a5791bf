// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The "Color" library of the 2D layer modifiers: the colour shader classes, the layer modifiers
    hosting them and, for some, their fragment modifiers. Removes its classes in reverse.
*/
class _2dLayersModifierColorLibrary : public qel::Library
{
public:
    /** Declares the classes in order. */
    _2dLayersModifierColorLibrary();
    /** "Color". */
    juce::String getName() const override;
};

} // namespace vimor
