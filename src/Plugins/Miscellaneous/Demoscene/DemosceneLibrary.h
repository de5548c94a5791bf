// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/PluginLibrary.h"

namespace vimor
{
/**
    The demo-content plugin's library "Demoscene": the plant geometry and the tree generator, the
    music classes (decoded music, the music file, its Ogg format, the music element and its
    converter, the music links), the selector generator, the music-driven interpolators and the sea
    mask, registered in that order and removed in reverse (each class's process-wide meta-class
    reference is cleared with it).
*/
class DemosceneLibrary : public PluginLibrary
{
public:
    /** Declares the classes, in order. */
    DemosceneLibrary();
    /** "Demoscene". */
    juce::String getName() const override;
    /** "Demoscene Plugin" in "us-en", empty otherwise. */
    juce::String getDescription (const juce::String& language) const;
    /** The us-en description. */
    juce::String getDescription() const override;
};

} // namespace vimor
