// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/LinkModifier.h"

namespace vimor
{
/** Fires the destination trigger once per evaluation that reaches it, whatever the input. */
class TrigLinkModifier : public LinkModifier
{
    QEL_OBJECT (TrigLinkModifier, LinkModifier)

public:
    TrigLinkModifier() = default;
    /** Every class. */
    bool acceptsInputClass (qel::Class* cls) override;
    /** Trigger. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;
};

/** Flips the destination Boolean once per evaluation that reaches it, whatever the input. */
class ToggleLinkModifier : public LinkModifier
{
    QEL_OBJECT (ToggleLinkModifier, LinkModifier)

public:
    ToggleLinkModifier() = default;
    /** Every class. */
    bool acceptsInputClass (qel::Class* cls) override;
    /** Boolean. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;
};

/** Sets the destination Boolean to true, whatever the input. */
class EnableLinkModifier : public LinkModifier
{
    QEL_OBJECT (EnableLinkModifier, LinkModifier)

public:
    EnableLinkModifier() = default;
    /** Every class. */
    bool acceptsInputClass (qel::Class* cls) override;
    /** Boolean. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;
};

/** Sets the destination Boolean to false, whatever the input. */
class DisableLinkModifier : public LinkModifier
{
    QEL_OBJECT (DisableLinkModifier, LinkModifier)

public:
    DisableLinkModifier() = default;
    /** Every class. */
    bool acceptsInputClass (qel::Class* cls) override;
    /** Boolean. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;
};

/** The input's text form. */
class ToStringLinkModifier : public LinkModifier
{
    QEL_OBJECT (ToStringLinkModifier, LinkModifier)

public:
    ToStringLinkModifier() = default;
    /** Every class. */
    bool acceptsInputClass (qel::Class* cls) override;
    /** String. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;
};

/** Replaces the value by a stored constant, whatever the input; without one the modifier has no
    output class and the link's check reports the list as broken. */
class SetConstantLinkModifier : public LinkModifier
{
    /** Declares value. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SetConstantLinkModifier, LinkModifier);
    SetConstantLinkModifier();
    ~SetConstantLinkModifier() override;
    /** Every class. */
    bool acceptsInputClass (qel::Class* cls) override;
    /** The stored value's class; null without one. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;

    /** The constant, of any class. */
    qel::ObjectOwnedPointer value;
};

/** Appends string to the input text, or puts it before with appendBefore. A change of either
    re-evaluates the link. */
class AppendStringLinkModifier : public LinkModifier
{
    /** Declares string and appendBefore. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AppendStringLinkModifier, LinkModifier);
    AppendStringLinkModifier();
    /** String and its subclasses. */
    bool acceptsInputClass (qel::Class* cls) override;
    /** String. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;
    /** A change of string or appendBefore flags the link; then the element's rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The text added. */
    qel::StringObject string;
    /** Whether the text goes before the input. */
    qel::Boolean appendBefore;
};

} // namespace vimor
