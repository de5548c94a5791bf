// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The control plugin's child library "VideoOutput": the standard video output's identifier,
    monitor choice, device and factory and the requested frame rate switcher, registered in that order and removed in reverse. */
class ControlVideoOutputLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    ControlVideoOutputLibrary();
    /** "VideoOutput". */
    juce::String getName() const override;
};

} // namespace vimor
