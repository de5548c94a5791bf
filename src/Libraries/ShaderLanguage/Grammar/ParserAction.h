// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <string>

namespace kglsl
{
/**
    What a parse table says to do in a state for a lookahead symbol. The tables hand out a
    new action on every lookup; the LR driver executes it by `kind` and deletes it.

    @code
    std::unique_ptr<ParserAction> action (getAction (state, symbol));
    if (action->kind == ParserAction::reduce)
        reduceBy (static_cast<ParserActionReduce&> (*action).pid);
    @endcode
*/
class ParserAction
{
public:
    /** Values of kind. */
    enum Kind : int
    {
        transition = 0,
        reduce = 1,
        error = 2,
        accept = 3
    };

    virtual ~ParserAction() = 0;

    /** The expression that creates this action in a generated table, e.g. "ParserActionReduce(7);". */
    virtual std::string toCode() const = 0;

    /** The kind name ("transition", "reduce", "error", "accept"), or "" for another kind. */
    virtual std::string toString() const;

    /** transition, reduce, error or accept. */
    int kind;

protected:
    explicit ParserAction (int kindToUse) noexcept : kind (kindToUse) {}
    ParserAction (const ParserAction&) = default;
    ParserAction& operator= (const ParserAction&) = default;
};

/** Shift the lookahead and go to `state`. */
class ParserActionTransition : public ParserAction
{
public:
    /** A shift to the given state. */
    explicit ParserActionTransition (int stateToUse) noexcept;
    ~ParserActionTransition() override;

    /** "ParserActionTransition(N);" */
    std::string toCode() const override;
    /** "transition -> N" */
    std::string toString() const override;

    /** The state to go to. */
    int state;
};

/** Reduce by production `pid`. */
class ParserActionReduce : public ParserAction
{
public:
    /** A reduction by the given production number. */
    explicit ParserActionReduce (int productionId) noexcept;
    ~ParserActionReduce() override;

    /** "ParserActionReduce(N);" */
    std::string toCode() const override;
    /** "reduce: pid = N" */
    std::string toString() const override;

    /** The production number. */
    int pid;
};

/**
    A syntax error. The tables create it empty; the driver fills in the message and the
    lookahead token's line and position before asking for getMessage().
*/
class ParserActionError : public ParserAction
{
public:
    /** An error with line 0, position 0 and an empty message. */
    ParserActionError();
    /** An error with the given message, line 0 and position 0. */
    explicit ParserActionError (std::string messageToUse);
    ~ParserActionError() override;

    /** "ParserActionError();" */
    std::string toCode() const override;

    /**
        The error text: "Error in line L near position P:\n" followed by the message when
        line and position are both above 0, else the message alone.
    */
    std::string getMessage() const;

    /** Line of the token at which the error was found; 0 when unknown. */
    int line = 0;
    /** The lexer's column counter for that token; 0 when unknown. */
    int position = 0;
    /** What went wrong, e.g. "unexpected symbol ';' following symbol '='". */
    std::string message;
};

/** The input is accepted. */
class ParserActionAccept : public ParserAction
{
public:
    ParserActionAccept() noexcept;
    ~ParserActionAccept() override;

    /** "ParserActionAccept();" */
    std::string toCode() const override;
};
} // namespace kglsl
