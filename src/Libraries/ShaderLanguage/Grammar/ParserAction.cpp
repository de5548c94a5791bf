// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/ParserAction.h"

#include <utility>

namespace kglsl
{
// Defines the actions that an LR table lookup can return, with their readable and source-code text
// forms. Each subclass constructor fixes the kind, and the parser casts by that kind, so kind and
// class have to agree. toString() of a shift or reduction extends the base's kind name, while
// errors and accepts use the base text as it is. The pure virtual base destructor still needs this
// body, because derived destructors call it.
ParserAction::~ParserAction() = default;

std::string ParserAction::toString() const
{
    switch (kind)
    {
        case transition: return "transition";
        case reduce: return "reduce";
        case error: return "error";
        case accept: return "accept";
        default: return {};
    }
}

ParserActionTransition::ParserActionTransition (int stateToUse) noexcept
    : ParserAction (transition), state (stateToUse)
{
}

ParserActionTransition::~ParserActionTransition() = default;

std::string ParserActionTransition::toCode() const
{
    return "ParserActionTransition(" + std::to_string (state) + ");";
}

std::string ParserActionTransition::toString() const
{
    return ParserAction::toString() + " -> " + std::to_string (state);
}

ParserActionReduce::ParserActionReduce (int productionId) noexcept
    : ParserAction (reduce), pid (productionId)
{
}

ParserActionReduce::~ParserActionReduce() = default;

std::string ParserActionReduce::toCode() const
{
    return "ParserActionReduce(" + std::to_string (pid) + ");";
}

std::string ParserActionReduce::toString() const
{
    return ParserAction::toString() + ": pid = " + std::to_string (pid);
}

ParserActionError::ParserActionError()
    : ParserAction (error)
{
}

ParserActionError::ParserActionError (std::string messageToUse)
    : ParserAction (error), message (std::move (messageToUse))
{
}

ParserActionError::~ParserActionError() = default;

std::string ParserActionError::toCode() const
{
    // Message, line and position are left out, so an action created from this text starts empty.
    return "ParserActionError();";
}

std::string ParserActionError::getMessage() const
{
    if (line > 0 && position > 0)
        return "Error in line " + std::to_string (line) + " near position " + std::to_string (position) + ":\n" + message;

    return message;
}

ParserActionAccept::ParserActionAccept() noexcept
    : ParserAction (accept)
{
}

ParserActionAccept::~ParserActionAccept() = default;

std::string ParserActionAccept::toCode() const
{
    return "ParserActionAccept();";
}
} // namespace kglsl
