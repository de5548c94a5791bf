// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Font.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/ToolkitLock.h"

#include <juce_graphics/juce_graphics.h>

#include <iterator>

namespace vimor
{
namespace
{
// Describes a font as editable values and turns it into a toolkit font on request. createJuceFont
// asks getTypefaceName for the family, which may swap in a metric-compatible one, and adds the
// style flags, kerning and height. The list of installed families is fetched once, on first use,
// and shared by the name choices and that swap. Calls into the toolkit's font code are made under
// ToolkitLock. The two functions at the end map justification values to toolkit flag words and
// back through one table.
const juce::StringArray& getInstalledTypefaceNames()
{
    // Asking the system is slow; the installed fonts do not change while the program runs.
    static const juce::StringArray names = [] {
        const ToolkitLock lock;
        auto found = juce::Font::findAllTypefaceNames();
        found.sort (true);
        return found;
    }();
    return names;
}

const char* const metricCompatibleArial = "Liberation Sans";
} // namespace

// Copies the shared list, so a caller may alter its choices without touching the cache.
void FontName::getChoices (std::vector<juce::String>& choices) const
{
    const auto& names = getInstalledTypefaceNames();
    choices.assign (names.begin(), names.end());
}

juce::String FontName::getChoiceFriendlyName (const juce::String&) const
{
    return {};
}

//==============================================================================
void FontOptions::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FontOptions::bold, "Boolean", "bold");
    c.variable (&FontOptions::italic, "Boolean", "italic");
    c.variable (&FontOptions::underlined, "Boolean", "underlined");
}

FontOptions::FontOptions() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void Font::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Font::name, "FontName", "name", { { "default", "\"Arial\"" } });
    c.variable (&Font::size, "PositiveInteger", "size", { { "default", "100" } });
    c.variable (&Font::extraKerning, "Real", "extraKerning");
    c.variable (&Font::options, "FontOptions", "options");
}

// A font built in code starts at size 12, although the declared default is 100.
Font::Font() : Object (staticMetaClass), size (12)
{
    qel::parentDeclaredMembers (*this);
    name.setValue ("Arial", true);
}

// The switches combine as bits: bold and underlined give 1 | 4 = 5.
int Font::getStyleFlags() const noexcept
{
    return (options.bold.getValue() ? juce::Font::bold : 0) | (options.italic.getValue() ? juce::Font::italic : 0) | (options.underlined.getValue() ? juce::Font::underlined : 0);
}

// Swaps the family only for the exact name "Arial", and only if the replacement is installed;
// otherwise the name goes through unchanged. The stored name is not modified.
juce::String Font::getTypefaceName() const
{
    const auto& family = name.getValue();
    if (family == "Arial")
    {
        const auto& installed = getInstalledTypefaceNames();
        if (! installed.contains (family) && installed.contains (metricCompatibleArial))
            return metricCompatibleArial;
    }
    return family;
}

juce::Font Font::createJuceFont (bool sizeInPoints) const
{
    // getTypefaceName may fetch the installed names and so take the lock a second time within this
    // scope; ToolkitLock therefore has to allow nesting on one thread.
    const ToolkitLock lock;
    // The height of 20 is provisional; the return statement replaces it in pixels or points.
    juce::Font font (getTypefaceName(), 20.0f, getStyleFlags());
    font.setExtraKerningFactor ((float) extraKerning.getValue());
    const auto height = (float) size.getValue();
    return sizeInPoints ? font.withPointHeight (height) : font.withHeight (height);
}

} // namespace vimor

namespace qel
{
namespace
{
// The toolkit flag words of centred, centredLeft, centredRight, topLeft, centredTop, topRight,
// bottomLeft, centredBottom and bottomRight.
constexpr int justificationFlags[9] = { 36, 33, 34, 9, 12, 10, 17, 20, 18 };
} // namespace

// The range check comes before the table access, so a negative value or one above 8 gives centred.
juce::Justification toJuceJustification (int value)
{
    return juce::Justification (value >= 0 && value < (int) std::size (justificationFlags) ? justificationFlags[value] : justificationFlags[0]);
}

// Compares the whole word, not single bits: 9 is found at index 3, and toJuceJustification (3)
// gives 9 again.
int fromJuceJustification (int flags) noexcept
{
    for (int value = 0; value < (int) std::size (justificationFlags); ++value)
        if (justificationFlags[value] == flags)
            return value;
    return 0;
}

} // namespace qel
