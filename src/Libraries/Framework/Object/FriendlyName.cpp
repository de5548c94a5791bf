// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/FriendlyName.h"

#include <locale>

namespace qel
{
namespace
{
/** Unicode letter classes and case mappings, whatever locale the process runs in. */
const std::ctype<wchar_t>& characterClasses()
{
    // Built once, on first use, and kept for the life of the process: the facet returned below
    // belongs to this locale, so a local one would leave callers with a dangling reference.
    static const std::locale locale = [] {
        try
        {
            return std::locale ("C.UTF-8");
        }
        catch (const std::runtime_error&)
        {
            // The constructor throws when the system has no locale of that name; the classic
            // locale always exists.
            return std::locale::classic();
        }
    }();
    return std::use_facet<std::ctype<wchar_t>> (locale);
}

bool isLowerCaseLetter (juce::juce_wchar c) { return characterClasses().is (std::ctype_base::lower, (wchar_t) c); }
bool isUpperCaseLetter (juce::juce_wchar c) { return characterClasses().is (std::ctype_base::upper, (wchar_t) c); }
bool isDecimalDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }
} // namespace

// Only the step from a lower-case letter cuts, so a digit followed by a capital does not:
// channel12Name gives channel, 12Name.
juce::StringArray splitIdentifierIntoWords (const juce::String& identifier)
{
    juce::StringArray words;
    const int length = identifier.length();
    int start = 0;
    // Starts at 1 because each step looks back one character; an empty identifier skips the loop
    // and the tail below, giving no words.
    for (int i = 1; i < length; ++i)
    {
        const auto previous = identifier[i - 1];
        const auto current = identifier[i];
        if (isLowerCaseLetter (previous) && (isUpperCaseLetter (current) || isDecimalDigit (current)))
        {
            words.add (identifier.substring (start, i));
            start = i;
        }
    }
    if (start < length)
        words.add (identifier.substring (start));
    return words;
}

juce::String capitalizeFirstLetter (const juce::String& text)
{
    if (text.isEmpty() || ! isLowerCaseLetter (text[0]))
        return text;
    return juce::String::charToString ((juce::juce_wchar) characterClasses().toupper ((wchar_t) text[0])) + text.substring (1);
}

juce::String decapitalizeFirstLetter (const juce::String& text)
{
    if (text.isEmpty() || ! isUpperCaseLetter (text[0]))
        return text;
    return juce::String::charToString ((juce::juce_wchar) characterClasses().tolower ((wchar_t) text[0])) + text.substring (1);
}

juce::String makeFriendlyName (const juce::String& identifier, bool capitalise)
{
    auto words = splitIdentifierIntoWords (identifier);
    // By reference, so the words are rewritten in place before joining.
    for (auto& word : words)
    {
        // Only first letters change, so RGBColor becomes rGBColor here. When capitalising, "in"
        // and "of" stay small even as the first word (inPoint gives "in Point"), but a lone "in"
        // becomes "In".
        if (! capitalise)
            word = decapitalizeFirstLetter (word);
        else if (words.size() > 1 && (word.equalsIgnoreCase ("in") || word.equalsIgnoreCase ("of")))
            word = decapitalizeFirstLetter (word);
        else
            word = capitalizeFirstLetter (word);
    }
    return words.joinIntoString (" ");
}

} // namespace qel
