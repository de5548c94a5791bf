// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The player's own library "VimorDemoPlayer": the embedded image generator and the player
    program's class. */
class VimorDemoPlayerLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    VimorDemoPlayerLibrary();
    /** Removes them in reverse order. */
    ~VimorDemoPlayerLibrary() override;
    /** "VimorDemoPlayer". */
    juce::String getName() const override;
    /** Empty. */
    juce::String getDescription() const override;
};

} // namespace vimor
