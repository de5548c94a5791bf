// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The utility modifier library "Utility": declares its 22 classes in their fixed order and
    removes them last first, which clears each class's meta-class slot. */
class _2dLayersModifierUtilityLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _2dLayersModifierUtilityLibrary();
    /** "Utility". */
    juce::String getName() const override;
};

} // namespace vimor
