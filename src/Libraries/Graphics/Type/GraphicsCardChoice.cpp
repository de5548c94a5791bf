// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/GraphicsCardChoice.h"

#include "Libraries/DisplayEnvironment/FrontEnd/GraphicsEnvironment.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"

#include <algorithm>
#include <cctype>

namespace graphics
{
namespace
{
/** A display environment for the length of one call; cards are those of the system's own
    environment, the vendor one being skipped. */
class ScopedEnvironment
{
public:
    // The outcome is kept so that the destructor undoes only an initialisation that succeeded.
    // Callers must test initialized before using the environment.
    ScopedEnvironment() { initialized = environment.initialize (error, true); }
    ~ScopedEnvironment()
    {
        if (initialized)
            environment.deinitialize();
    }

    kedid::GraphicsEnvironment environment;
    std::string error;
    bool initialized = false;
};

bool containsIntel (std::string name)
{
    // Lowercases the by-value copy, leaving the caller's string alone. The unsigned char parameter
    // matters: std::tolower is undefined for negative values other than EOF, which a plain char
    // may hold for non-ASCII bytes.
    std::transform (name.begin(), name.end(), name.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return name.find ("intel") != std::string::npos;
}
} // namespace

void GraphicsCardChoice::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("editableText", "False");
    c.attribute ("textWhenEmpty", "\"OS default\"");
}

void GraphicsCardChoice::getChoices (std::vector<juce::String>& choices) const
{
    ScopedEnvironment scoped;
    if (! scoped.initialized)
    {
        // Reports the failure and leaves choices as it was passed in.
        qel::getExecutionContext()->error (juce::String (scoped.error));
        return;
    }

    // Appends to choices without clearing it. Cards without a plugged or forced output are left
    // out, and names are copied into strings that outlive the scoped environment.
    for (std::uint64_t i = 0; i < scoped.environment.getNumGraphicsCards(); ++i)
        if (auto* card = scoped.environment.getGraphicsCard (i); card != nullptr && card->hasPluggedOrForcedOutput())
            choices.push_back (juce::String (card->getName()));
}

juce::String GraphicsCardChoice::getChoiceFriendlyName (const juce::String&) const
{
    return {};
}

bool GraphicsCardChoice::getFirstOutputArea (std::int32_t& x, std::int32_t& y, std::int64_t& width, std::int64_t& height) const
{
    // An empty value names no card, so the environment is not even started. This return and the
    // next leave the four output arguments untouched.
    if (getValue().isEmpty())
        return false;
    ScopedEnvironment scoped;
    if (! scoped.initialized)
        return false;
    // The card pointer comes from the scoped environment, so it is used only within this call.
    auto* card = scoped.environment.findGraphicsCard (getValue().toStdString(), false);
    return card != nullptr && card->getFirstOutputArea (x, y, width, height);
}

std::int32_t GraphicsCardChoice::getGraphicsCardIndex() const
{
    if (getValue().isEmpty())
        return -1;
    ScopedEnvironment scoped;
    // A failed initialisation gives the same -1 as an empty value.
    return scoped.initialized ? scoped.environment.findGraphicsCardIndex (getValue().toStdString()) : -1;
}

bool GraphicsCardChoice::hasActiveOutput() const
{
    if (getValue().isEmpty())
        return false;
    ScopedEnvironment scoped;
    if (! scoped.initialized)
        return false;
    auto* card = scoped.environment.findGraphicsCard (getValue().toStdString(), false);
    return card != nullptr && card->hasPluggedOrForcedOutput();
}

bool GraphicsCardChoice::selectDefaultGraphicsCard()
{
    ScopedEnvironment scoped;
    if (! scoped.initialized)
        return false;

    // Null cards are skipped, so positions in this list can differ from the environment's card
    // indices. The chosen index is therefore used only on this list.
    std::vector<std::pair<std::string, std::uint64_t>> cards;
    for (std::uint64_t i = 0; i < scoped.environment.getNumGraphicsCards(); ++i)
        if (auto* card = scoped.environment.getGraphicsCard (i))
            cards.emplace_back (card->getName(), card->getVideoMemory());

    // With no eligible card the current value stays as it is, and the method still returns true:
    // the result tells whether the environment could be read, not whether a card was picked.
    if (const int chosen = chooseDefaultGraphicsCard (cards); chosen >= 0)
        setValue (juce::String (cards[(size_t) chosen].first), true);
    return true;
}

int GraphicsCardChoice::chooseDefaultGraphicsCard (const std::vector<std::pair<std::string, std::uint64_t>>& namesAndVideoMemory)
{
    int chosen = -1;
    for (size_t i = 0; i < namesAndVideoMemory.size(); ++i)
    {
        const auto& [name, memory] = namesAndVideoMemory[i];
        if (containsIntel (name))
            continue;
        // The chosen < 0 test must come first, as it keeps -1 from being used as an index and lets
        // a card with zero memory win when it is alone. The strict comparison keeps the earlier
        // card on a tie: eligible cards with memory 4, 8 and 8 at positions 0 to 2 give 1.
        if (chosen < 0 || memory > namesAndVideoMemory[(size_t) chosen].second)
            chosen = (int) i;
    }
    return chosen;
}

} // namespace graphics
