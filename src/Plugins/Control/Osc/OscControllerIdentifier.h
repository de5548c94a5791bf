// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/ControllerIdentifier.h"

namespace vimor
{
/** The type of one OSC argument, or a message without arguments. */
class OscValueType : public qel::Enumeration
{
    QEL_OBJECT (OscValueType, qel::Enumeration)

public:
    /** The types, in order; the tag in the comment. */
    enum Value
    {
        oscVoid = 0, ///< no argument
        oscInteger,  ///< i
        oscString,   ///< s
        oscReal,     ///< f
        oscBlob,     ///< b
        oscColor     ///< r
    };
    /** Adds the values (no labels). */
    static void addValues (qel::EnumerationClass& cls);
    /** oscVoid. */
    OscValueType() noexcept : qel::Enumeration (staticMetaClass, 0) {}
};

/**
    One argument of the OSC messages sent to an address: path, the argument's type and its
    position. Its text is the type, a blank, the path and the index in brackets:
    "oscInteger /fader [0]".
*/
class OscControllerIdentifier : public ControllerIdentifier
{
    /** Declares path, type and argumentIndex. */
    VIMOR_OBJECT_DECLARING_VARIABLES (OscControllerIdentifier, ControllerIdentifier);

    /** An empty path, oscVoid, index 0. */
    OscControllerIdentifier();

    /** Void, Integer, String, Real, UInt8Buffer or ColorWithAlpha, after type. */
    qel::Class* getValueClass() const override;
    /** "<type> <path> [<argumentIndex>]". */
    juce::String toString() const override;
    /** Into an identifier of this very class, the three properties one by one (each notifying
        its change, as the general copy does); anything else through the general copy. */
    void copyTo (qel::Object& target) const override;

    /** The message's address, exactly as received. */
    qel::StringObject path;
    /** The argument's type. */
    OscValueType type;
    /** The argument's position, from 0. */
    qel::PositiveInteger argumentIndex;
};

} // namespace vimor
