// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Engine/Device/ControllerIdentifier.h"
#include "Libraries/VimorSDK/Type/VimorSDKEnumerations.h"

namespace vimor
{
/**
    A controller universe number, 0 to 65535, written in the engine's universe unit: Art-Net
    counts from 1 within networks of 256 ("[Network 2] 45" is 300), sACN writes the number, and
    no unit writes nothing for 0. Without an engine the unit is Art-Net.
*/
class ControllerUniverse : public qel::PositiveInteger
{
    QEL_OBJECT (ControllerUniverse, qel::PositiveInteger)

public:
    /** Declares maximum, allowedCharacters and numAllowedCharacters. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Universe 0. */
    ControllerUniverse() noexcept : qel::PositiveInteger (staticMetaClass, 0) {}

    /** The unit of the engine of this object (Art-Net without one). */
    UniverseUnit::Value getUniverseUnit() const;
    /** The universe as text in the unit. */
    juce::String toString() const override;
    /** Reads a text in the unit; stored without notification. */
    bool parseValue (const juce::String& text, juce::String& error, const qel::VariableSignature* signature = nullptr) override;

    /** The text of universe v in unit. */
    static juce::String formatUniverse (int v, UniverseUnit::Value unit);
    /** The universe a text gives in unit. */
    static int parseUniverse (const juce::String& text, UniverseUnit::Value unit);
};

/** A whole universe of a controller device, its values a byte buffer. */
class ControllerVectorIdentifier : public ControllerIdentifier
{
    QEL_OBJECT (ControllerVectorIdentifier, ControllerIdentifier)

public:
    /** Declares universe. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Universe 0. */
    ControllerVectorIdentifier();

    /** UInt8Buffer. */
    qel::Class* getValueClass() const override;
    /** The universe's text. */
    juce::String toString() const override;
    /** Older files' "network" or "subNet" n adds n × 256 to the universe. */
    bool load (qel::ObjectImporter& importer) override;

    /** The universe. */
    ControllerUniverse universe;
};

/** One DMX channel of a universe, its values bytes. */
class DmxControllerIdentifier : public ControllerIdentifier
{
    QEL_OBJECT (DmxControllerIdentifier, ControllerIdentifier)

public:
    /** Declares channel (one-based) and universe. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Channel 0 of universe 0. */
    DmxControllerIdentifier();

    /** PositiveInteger8Bits. */
    qel::Class* getValueClass() const override;
    /** The universe's text, "." when it is not empty, then the channel on three digits. */
    juce::String toString() const override;
    /** Older files' "network" or "subNet" n adds n × 256 to the universe. */
    bool load (qel::ObjectImporter& importer) override;

    /** The channel. */
    qel::PositiveInteger9Bits channel;
    /** The universe. */
    ControllerUniverse universe;
};

} // namespace vimor
