// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Tool/LinkModifier.h"

namespace vimor
{
class ControlEventMessage;

/**
    Where a link's value comes from: a controller of a control device, a music analysis value,
    another parameter. The source's modifiers transform its value once for each target. A source
    that takes a new value flags its link host (flagLinkHost), and the link is evaluated in the
    next update of its bank.
*/
class LinkSource : public Element
{
    QEL_OBJECT (LinkSource, Element)

public:
    /** Declares modifiers. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No modifiers. */
    LinkSource();
    /** Deletes the modifiers. */
    ~LinkSource() override;

    /** The class of the values the source produces; null when it has no type. */
    virtual qel::Class* getValueClass() = 0;
    /** The current value, or null. */
    virtual const qel::Object* getValue (FrameInformation& frame) = 0;
    /** Sends value back to where the source reads from (a controller, a property). */
    virtual void sendValueToDevice (const qel::Object& value) = 0;
    /** Whether the message concerns this source; false here. */
    virtual bool matchesMessage (ControlEventMessage& message);
    /** Takes the message's value when it concerns this source; nothing here. */
    virtual void processMessage (ControlEventMessage& message);

    /** The class coming out of the modifiers for getValueClass; null when the chain fails. */
    qel::Class* getOutputClass();

    /** The legacy "actions" becomes modifiers; other names load as for an element. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The element's check; then "Source doesn't have a type" without a value class; otherwise
        the chain's check of the modifiers. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The source's modifiers, applied in order. */
    qel::OwnedVector<LinkModifier> modifiers;
    /** The active modifiers as the link last resolved them. Not saved. */
    ResolvedModifiers resolvedModifiers;
};

/** The base of sources that read a device. */
class DeviceLinkSource : public LinkSource
{
    QEL_OBJECT (DeviceLinkSource, LinkSource)

public:
    /** No modifiers. */
    DeviceLinkSource() = default;
};

/** Loads the legacy "actions" State of importer into modifiers when it is a list; anything else
    gets the unknown-variable warning under className. */
bool loadLegacyLinkActions (qel::ObjectImporter& importer, const juce::String& className, qel::ObjectOwnedVector& modifiers);

} // namespace vimor
