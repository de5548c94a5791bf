// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/StringObject.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace graphics
{
/**
    The name of the graphics card a window is to use, picked from the cards that have a usable
    output (a plugged output or one with a forced EDID); empty lets the system choose, and shows
    "OS default". Each operation enumerates the display environment afresh (AMD skipped) and
    keeps nothing between calls.

    @code
    graphics::GraphicsCardChoice card;
    card.selectDefaultGraphicsCard();                 // the largest dedicated memory, never Intel
    std::int32_t x, y; std::int64_t width, height;
    if (card.getFirstOutputArea (x, y, width, height))
        ...                                           // place a window there
    @endcode
*/
class GraphicsCardChoice : public qel::ConfigurableString
{
    QEL_OBJECT (GraphicsCardChoice, qel::ConfigurableString)

public:
    /** Declares editableText False and textWhenEmpty "OS default". */
    static void declareAttributes (qel::DeclarationContext& c);

    /** The empty choice. */
    GraphicsCardChoice() : GraphicsCardChoice (juce::String()) {}
    /** A card by name. */
    explicit GraphicsCardChoice (const juce::String& cardName) : ConfigurableString (staticMetaClass, cardName) {}

    /** Appends the name of every card with a usable output, in the environment's order. When the
        environment does not initialise, reports its error text as an error on the calling
        thread's execution context and appends nothing. */
    void getChoices (std::vector<juce::String>& choices) const override;
    /** An empty text for every choice. */
    juce::String getChoiceFriendlyName (const juce::String& choice) const override;

    /** The desktop position and size of the first usable output of the card named exactly like the
        value; false for an empty value (nothing enumerated), a failing environment, an unknown
        card or a card without usable output. */
    bool getFirstOutputArea (std::int32_t& x, std::int32_t& y, std::int64_t& width, std::int64_t& height) const;
    /** The index of the first card named exactly like the value; -1 for an empty value (nothing
        enumerated), a failing environment or no match. */
    std::int32_t getGraphicsCardIndex() const;
    /** Whether the named card has a usable output; false for an empty value, a failing
        environment or an unknown card. */
    bool hasActiveOutput() const;
    /** Sets the value (notifying) to the card chosen by chooseDefaultGraphicsCard among the
        environment's cards; unchanged when none qualifies. False only when the environment does
        not initialise. */
    bool selectDefaultGraphicsCard();

    /** The index of the card with the largest video memory among those whose name does not
        contain "intel" in any letter case, the earlier one winning a tie; -1 when none. */
    static int chooseDefaultGraphicsCard (const std::vector<std::pair<std::string, std::uint64_t>>& namesAndVideoMemory);
};

} // namespace graphics
