// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The audio plugin's library "Audio": the null audio device and its factory, then the JUCE
    audio identifier, device and factory, registered in that order and removed in reverse.
*/
class AudioLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    AudioLibrary();
    /** "Audio". */
    juce::String getName() const override;
    /** "Audio device plugin". */
    juce::String getDescription() const override;
};

} // namespace vimor
