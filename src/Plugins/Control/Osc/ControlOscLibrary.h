// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The control plugin's child library "Osc": OscValueType, OscControllerIdentifier,
    JuceOscControlDevice and JuceOscControlDeviceFactory, removed in the reverse order. */
class ControlOscLibrary : public qel::Library
{
public:
    /** Declares the classes. */
    ControlOscLibrary();
    /** "Osc". */
    juce::String getName() const override;
};

} // namespace vimor
