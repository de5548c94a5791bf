// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace qel
{
/** Splits an identifier where a lower-case letter is followed by an upper-case letter or a digit:
    displayInElementTree gives display, In, Element, Tree; RGBColor stays one word. */
juce::StringArray splitIdentifierIntoWords (const juce::String& identifier);

/** Identifier to display text: numberOfSamples gives "Number of Samples" (capitalise) or
    "number of samples". */
juce::String makeFriendlyName (const juce::String& identifier, bool capitalise = true);

/** The text with its first character upper-cased when it is a lower-case letter. */
juce::String capitalizeFirstLetter (const juce::String& text);

/** The text with its first character lower-cased when it is an upper-case letter. */
juce::String decapitalizeFirstLetter (const juce::String& text);

} // namespace qel
