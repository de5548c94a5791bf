// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The stylize modifier library "Stylize": declares its classes in their fixed order and removes
    them last first. */
class _2dLayersModifierStylizeLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _2dLayersModifierStylizeLibrary();
    /** "Stylize". */
    juce::String getName() const override;
};

} // namespace vimor
