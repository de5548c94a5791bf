// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The library "Animation" of the tool plugin: the cues a timeline plays (waiting, repeat,
    reference, instantaneous and atomic cues, function and ramp cues, simultaneous and sequence
    cues) with their look-aheads and generators, then the standard MIDI file classes. Removes them
    last first, generators by name. */
class ToolAnimationLibrary : public qel::Library
{
public:
    /** Declares the classes and generators, in order. */
    ToolAnimationLibrary();
    /** "Animation". */
    juce::String getName() const override;
};

} // namespace vimor
