// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The clock devices of the control plugin, "Clock": the transport and override layers, the
    current-time clock, the manual clock with its factory and trigger tool, the stream clock. */
class ControlClockLibrary : public qel::Library
{
public:
    /** Registers the classes. */
    ControlClockLibrary();
    /** "Clock". */
    juce::String getName() const override;
};

} // namespace vimor
