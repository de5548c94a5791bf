// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

#include <utility>
#include <vector>

namespace vimor
{
/** The library "Animation": the cues a timeline plays and the standard MIDI files. Removes its
    classes last first. */
class ToolAnimationLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    ToolAnimationLibrary();
    /** Removes them, last first. */
    ~ToolAnimationLibrary() override;
    /** "Animation". */
    juce::String getName() const override;

private:
    void declare (qel::Class* cls);

    // In declaration order: a class, or null and a generator's name.
    std::vector<std::pair<qel::Class*, juce::String>> registrations;
};

} // namespace vimor
