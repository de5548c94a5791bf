// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Reporting/SuccessStatus.h"

#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"

namespace qel
{
// Holds an outcome as a level with a message, and converts an activation to and from on/off
// values. The constructors of SuccessStatus all lead to the one taking a level, and later changes,
// copies included, go through setState, which skips equal values. ActivationState has three values
// but a Boolean has two, so its conversions lose the middle one.
void SuccessState::addValues (EnumerationClass& cls)
{
    cls.addValue ("success", SuccessStatus::success);
    cls.addValue ("warning", SuccessStatus::warning);
    cls.addValue ("error", SuccessStatus::error);
}

//==============================================================================
SuccessStatus::SuccessStatus()
    : SuccessStatus (success, {}) {}

SuccessStatus::SuccessStatus (Level level, const juce::String& text)
    : Object (staticMetaClass), message (text)
{
    parentDeclaredMembers (*this);
    // The state member already starts at success, so only the other levels need setting.
    if (level != success)
        state.setValue (level);
}

// A failure stays an error even without a text: (false, "") gives error, (true, "slow") warning
// and (true, "") success.
SuccessStatus::SuccessStatus (bool succeeded, const juce::String& text)
    : SuccessStatus (! succeeded ? error : (text.isNotEmpty() ? warning : success), succeeded && text.isEmpty() ? juce::String() : text)
{
}

void SuccessStatus::declareVariables (DeclarationContext& c)
{
    c.variable (&SuccessStatus::state, "SuccessState", "state");
    c.variable (&SuccessStatus::message, "String", "message");
}

void SuccessStatus::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Object's errors and warnings\"");
}

void SuccessStatus::setState (Level level, const juce::String& text)
{
    // Repeating the same outcome returns before either member is touched, so it causes no
    // notification.
    if (getState() == level && getMessage() == text)
        return;
    // The level goes first: an observer of the message reads the new level, while one of the level
    // still reads the old message.
    state.setValue (level);
    message.setValue (text, true);
}

juce::String SuccessStatus::getLevelName (Level level)
{
    switch (level)
    {
        case success:
            return "success";
        case warning:
            return "warning";
        case error:
            return "error";
    }
    // Reached only for a number outside the enumeration, which getState's unchecked cast can pass
    // on: 7 gives "7".
    return juce::String ((int) level);
}

void SuccessStatus::copyTo (Object& target) const
{
    // Going through setState leaves a target that is already equal untouched.
    if (auto* status = dynamicCast<SuccessStatus> (&target))
        status->setState (getState(), getMessage());
    else
        Object::copyTo (target);
}

bool SuccessStatus::equals (const Object& other) const
{
    auto* status = dynamicCast<SuccessStatus> (&other);
    // The null test comes first, so an object of another class compares unequal without being
    // read.
    return status != nullptr && status->getState() == getState() && status->getMessage() == getMessage();
}

juce::String SuccessStatus::toString() const
{
    const auto name = getLevelName (getState());
    return getMessage().isEmpty() ? name : name + ": " + getMessage();
}

//==============================================================================
void ActivationState::addValues (EnumerationClass& cls)
{
    cls.addValue ("active", active);
    cls.addValue ("activationRequested", activationRequested);
    cls.addValue ("inactive", inactive);
}

void ActivationState::declareAttributes (DeclarationContext& c)
{
    c.attribute ("interpolationKey", "Boolean");
    c.attribute ("learnable", "True");
}

ActivationState::ActivationState()
    : ActivationState (active) {}

ActivationState::ActivationState (Value v)
    : Enumeration (staticMetaClass, v) {}

bool ActivationState::canConvertFrom (const Object& source) const
{
    // The enumeration's own rule is not asked here, unlike in canConvertTo, because convertFrom
    // handles just these two classes.
    return isKindOf<Boolean> (&source) || isKindOf<Integer> (&source);
}

void ActivationState::convertFrom (const Object& source)
{
    // The source is read as on or off, not as one of the enumeration's numbers, where active is 0:
    // Integer 0 gives inactive (2), while 1 or -1 gives active (0). No source gives
    // activationRequested.
    if (auto* boolean = dynamicCast<Boolean> (&source))
        setValue (boolean->getValue() ? active : inactive);
    else if (auto* integer = dynamicCast<Integer> (&source))
        setValue (integer->getValue() != 0 ? active : inactive);
}

bool ActivationState::canConvertTo (const Object& target) const
{
    return isKindOf<Boolean> (&target) || Enumeration::canConvertTo (target);
}

void ActivationState::convertTo (Object& target) const
{
    // A requested activation counts as off, so activationRequested becomes false, and converting
    // that back gives inactive.
    if (auto* boolean = dynamicCast<Boolean> (&target))
        boolean->setValue (getValue() == active, true);
    else
        Enumeration::convertTo (target);
}

} // namespace qel
