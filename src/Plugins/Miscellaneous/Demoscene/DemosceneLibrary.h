// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/PluginLibrary.h"

namespace vimor
{
/**
    The demo-content plugin's library "Demoscene": the music classes (decoded music, the music
    file, its Ogg format, the music element and its converter) and the selector generator,
    registered in that order and removed in reverse.
*/
class DemosceneLibrary : public PluginLibrary
{
public:
    /** Declares the classes, in order. */
    DemosceneLibrary();
    /** Removes them in reverse order. */
    ~DemosceneLibrary() override;
    /** "Demoscene". */
    juce::String getName() const override;
    /** "Demoscene Plugin" in "us-en", empty otherwise. */
    juce::String getDescription (const juce::String& language) const;
    /** The us-en description. */
    juce::String getDescription() const override;
};

} // namespace vimor
