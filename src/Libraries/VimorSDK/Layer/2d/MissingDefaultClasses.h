// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace qel
{
class Object;
}

namespace vimor
{
/** When owner's variable is an empty owned pointer whose declared default names a class that is
    not registered (a class of a plugin not loaded), warns once per owner class and variable:
    "The default of <class>::<variable> names the class <name>, which is not registered". Returns
    whether the default's class is missing. Any thread. */
bool reportMissingDefaultClass (const qel::Object& owner, const juce::String& variableName);

} // namespace vimor
