// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/StringObject.h"

namespace qel
{
/** The outcome level of an operation or an issue: success, warning or error. */
class SuccessState : public Enumeration
{
    QEL_OBJECT (SuccessState, Enumeration)

public:
    /** Adds success, warning and error to the enumeration's meta-class, in order. */
    static void addValues (EnumerationClass& cls);

    /** success. */
    SuccessState() noexcept : Enumeration (staticMetaClass, 0) {}
};

/**
    The outcome of an operation, a task, a service or an issue: a level (success, warning
    or error) and a message. A framework object: saved, compared, copied and observed.

    @code
    qel::SuccessStatus status;
    status.setError ("Could not open file");
    status.toString();   // "error: Could not open file"
    @endcode
*/
class SuccessStatus : public Object
{
    QEL_OBJECT (SuccessStatus, Object)

public:
    /** The levels, as the enumeration SuccessState numbers them. */
    enum Level
    {
        success = 0,
        warning = 1,
        error = 2
    };

    /** Success with an empty message. */
    SuccessStatus();
    /** The given level and message. */
    SuccessStatus (Level level, const juce::String& message);
    /** Error with the message when not succeeded; else warning with a message, success without. */
    SuccessStatus (bool succeeded, const juce::String& message);

    /** Declares state and message. */
    static void declareVariables (DeclarationContext& c);
    /** Declares the friendly name. */
    static void declareAttributes (DeclarationContext& c);

    /** Sets the level, then the message, each notifying when it changes; nothing when both are equal. */
    void setState (Level level, const juce::String& message);
    /** setState (success, message). */
    void setSuccess (const juce::String& message) { setState (success, message); }
    /** setState (warning, message). */
    void setWarning (const juce::String& message) { setState (warning, message); }
    /** setState (error, message). */
    void setError (const juce::String& message) { setState (error, message); }

    /** The level. */
    Level getState() const noexcept { return (Level) state.getValue(); }
    /** The message. */
    const juce::String& getMessage() const noexcept { return message.getValue(); }
    bool isSuccess() const noexcept { return getState() == success; }
    bool isWarning() const noexcept { return getState() == warning; }
    bool isError() const noexcept { return getState() == error; }

    /** The identifier of a level: "success", "warning" or "error". */
    static juce::String getLevelName (Level level);

    void copyTo (Object& target) const override;
    bool equals (const Object& other) const override;
    /** "success", or "<level>: <message>" when there is a message. */
    juce::String toString() const override;

private:
    SuccessState state;
    StringObject message;
};

/**
    An element's activation: active, activation requested or inactive. Converts to and
    from booleans and integers, so links and animations drive it like an on/off value.
*/
class ActivationState : public Enumeration
{
    QEL_OBJECT (ActivationState, Enumeration)

public:
    /** The values of the enumeration. */
    enum Value
    {
        active = 0,
        activationRequested = 1,
        inactive = 2
    };

    /** Adds the values to the enumeration's meta-class, in order. */
    static void addValues (EnumerationClass& cls);
    /** Declares interpolationKey (class Boolean) and learnable. */
    static void declareAttributes (DeclarationContext& c);

    /** Active. */
    ActivationState();
    /** The given value. */
    explicit ActivationState (Value value);

    /** True for a Boolean or an Integer source. */
    bool canConvertFrom (const Object& source) const override;
    /** A true Boolean or non-zero Integer gives active, else inactive; other sources change nothing. */
    void convertFrom (const Object& source) override;
    /** True for a Boolean target, else the enumeration's rule. */
    bool canConvertTo (const Object& target) const override;
    /** To a Boolean: true exactly when active; else the enumeration's conversion. */
    void convertTo (Object& target) const override;
};

} // namespace qel
