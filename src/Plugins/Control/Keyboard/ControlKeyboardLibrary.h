// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The control plugin's child library "Keyboard": the keyboard and mouse devices, their
    identifiers and factories, removed in the reverse order. */
class ControlKeyboardLibrary : public qel::Library
{
public:
    /** Declares the nine classes. */
    ControlKeyboardLibrary();
    /** "Keyboard". */
    juce::String getName() const override;
};

} // namespace vimor
