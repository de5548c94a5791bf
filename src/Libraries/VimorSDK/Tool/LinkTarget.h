// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Tool/LinkModifier.h"

namespace vimor
{
class ControlEventMessage;

/**
    Where a link's value goes: an element parameter, a device output. A target runs what it
    receives through its own modifiers, starting from its current value, converts the result to
    its class and applies it (receiveValue).
*/
class LinkTarget : public Element
{
    QEL_OBJECT (LinkTarget, Element)

public:
    /** Declares modifiers. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No modifiers. */
    LinkTarget();
    /** Deletes the modifiers and the held values. */
    ~LinkTarget() override;

    /** The class the target accepts; null when it cannot be computed. */
    virtual qel::Class* getValueClass() = 0;
    /** Whether the message concerns this target; false here. */
    virtual bool matchesMessage (ControlEventMessage& message);
    /** Takes the message's value when it concerns this target; nothing here. */
    virtual void processMessage (ControlEventMessage& message);
    /** The target's current value; null when the target is missing. */
    virtual qel::Object* getValue() = 0;
    /** Applies a value of the target's class. */
    virtual void setValue (const qel::Object& value) = 0;

    /** Runs value through the active modifiers (from the current value), converts the result to
        getValueClass and applies it with setValue; nothing when a step fails. */
    void receiveValue (const qel::Object& value);

    /** Opaque RGB 212, 64, 90. */
    std::uint32_t getDisplayColour() const override;
    /** The legacy "actions" becomes modifiers; other names load as for an element. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The element's check; then "Missing target" without a current value, or "Could not compute
        type" without a value class. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The target's modifiers, applied in order. */
    qel::OwnedVector<LinkModifier> modifiers;

    /** What receiveValue applies, of the target's class. Not saved. */
    qel::ObjectOwnedPointer valueHolder;
    /** The result of the target's own chain. Not saved. */
    qel::ObjectOwnedPointer chainHolder;
    /** The result of the source's chain for this target. Not saved. */
    qel::ObjectOwnedPointer sourceChainHolder;
    /** The active modifiers as receiveValue last resolved them. Not saved. */
    ResolvedModifiers resolvedModifiers;
    /** The conversion check of what receiveValue applies. Not saved. */
    ConversionMemo valueConversion;
};

/** The base of targets that drive a device. */
class DeviceLinkTarget : public LinkTarget
{
    QEL_OBJECT (DeviceLinkTarget, LinkTarget)

public:
    /** No modifiers. */
    DeviceLinkTarget() = default;
};

} // namespace vimor
