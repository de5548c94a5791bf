// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the State readers reach inside a State to build it without copies.
#pragma once

#include "Libraries/Framework/State/State.h"

#include <variant>
#include <vector>

namespace qel::detail
{
struct StateAccess
{
    /** Makes the State a variables State (keeping its list) and gives the list. */
    static std::vector<State::Variable>& variables (State& state)
    {
        state.setType (State::Type::variablesType);
        return std::get<std::vector<State::Variable>> (state.value);
    }

    /** Makes the State a string State holding text (moved in). */
    static void setString (State& state, juce::String&& text)
    {
        state.setType (State::Type::stringType);
        std::get<juce::String> (state.value) = std::move (text);
    }
};

} // namespace qel::detail
