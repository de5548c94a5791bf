// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The control plugin's root library "Control": registers the network device identifiers
    (LocalNetworkAddressDeviceIdentifier, then SocketDeviceIdentifier) and adds the child
    libraries "Keyboard", "Midi", "Osc", "PJLink", "Clock" and "VideoOutput", in that order. Destruction removes the children by
    name, last first, then the two classes.
*/
class ControlLibrary : public qel::Library
{
public:
    /** Declares the classes and adds the child libraries. */
    ControlLibrary();
    /** "Control". */
    juce::String getName() const override;
    /** "Control devices". */
    juce::String getDescription() const override;
    /** "Control devices" for the language key "us-en", else the empty text. */
    static juce::String getDescriptionFor (const juce::String& languageKey);
};

} // namespace vimor
