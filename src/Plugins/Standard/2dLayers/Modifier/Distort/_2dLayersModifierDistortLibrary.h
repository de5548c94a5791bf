// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The distortion modifier library "Distort": declares its classes in their fixed order and
    removes them last first, which clears each class's meta-class slot. */
class _2dLayersModifierDistortLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _2dLayersModifierDistortLibrary();
    /** "Distort". */
    juce::String getName() const override;
};

} // namespace vimor
