// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The control plugin's child library "Midi": the MIDI port device, its identifier and factory,
    the MIDI time code rates, the MIDI note link sources and the MIDI keyboard shape. */
class ControlMidiLibrary : public qel::Library
{
public:
    /** Declares the classes. */
    ControlMidiLibrary();
    /** "Midi". */
    juce::String getName() const override;
};

} // namespace vimor
