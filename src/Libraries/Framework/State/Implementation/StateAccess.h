// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the State readers reach inside a State to build it without copies.
#pragma once

#include "Libraries/Framework/State/State.h"

#include <memory>
#include <variant>
#include <vector>

namespace qel::detail
{
struct StateAccess
{
    /** Makes the State a variables State (keeping its list) and gives the list. */
    static std::vector<State::Variable>& variables (State& state)
    {
        return state.editableVariables();
    }

    /** Makes the State a variables State whose entries are the packed ones. */
    static void setPacked (State& state, std::shared_ptr<PackedScalars> packed)
    {
        state.setType (State::Type::variablesType);
        state.value = std::move (packed);
    }

    /** The packed array of a variables State while it still serves the list (its entry States
        not made yet, so none was changed in place); null otherwise. */
    static const PackedScalars* servingArray (const State& state) noexcept;

    /** Makes the State a string State holding text (moved in). */
    static void setString (State& state, juce::String&& text)
    {
        state.setType (State::Type::stringType);
        std::get<juce::String> (state.value) = std::move (text);
    }
};

} // namespace qel::detail
