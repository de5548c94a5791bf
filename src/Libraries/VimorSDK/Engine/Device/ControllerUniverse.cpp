// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/ControllerUniverse.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
void ControllerUniverse::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("maximum", "65535");
    c.attribute ("allowedCharacters", "\"()+-*/0123456789[Network] \"");
    c.attribute ("numAllowedCharacters", "17");
}

UniverseUnit::Value ControllerUniverse::getUniverseUnit() const
{
    auto* engine = findEngine (this);
    // The unit is looked up on each call, so the same stored number reads differently once the
    // engine's setting changes.
    return engine != nullptr ? (UniverseUnit::Value) engine->configuration.general.currentUniverseUnit.getValue() : UniverseUnit::artNet;
}

juce::String ControllerUniverse::formatUniverse (int v, UniverseUnit::Value unit)
{
    switch (unit)
    {
        case UniverseUnit::sAcn: return juce::String (v);
        // DmxControllerIdentifier::toString relies on this empty text to leave out its dot.
        case UniverseUnit::none: return v == 0 ? juce::String() : juce::String (v);
        case UniverseUnit::artNet:
        default:
        {
            // Both parts count from 1: 255 gives "256", 256 gives "[Network 2] 1", and 300 gives
            // 300 % 256 + 1 = 45 in network 300 / 256 + 1 = 2.
            const juce::String universe ((v % 256) + 1);
            return v > 255 ? "[Network " + juce::String (v / 256 + 1) + "] " + universe : universe;
        }
    }
}

int ControllerUniverse::parseUniverse (const juce::String& text, UniverseUnit::Value unit)
{
    // The empty text that formatUniverse writes for 0 without a unit reads back as 0 here.
    // Negative numbers pass through; parseValue limits them.
    if (unit != UniverseUnit::artNet)
        return text.getIntValue();
    if (text.startsWith ("[Network "))
    {
        // The prefix "[Network " is 9 characters long. "[Network 2] 45" gives n = 2 and u = 45, so
        // 1 * 256 + 44 = 300. Without "] " the universe part is empty and counts as 0, so
        // "[Network 2]" gives 256.
        const int n = text.substring (9).upToFirstOccurrenceOf ("] ", false, false).getIntValue();
        const int u = text.fromFirstOccurrenceOf ("] ", false, false).getIntValue();
        return juce::jmax (0, n - 1) * 256 + juce::jmax (0, u - 1);
    }
    // The floor makes "0" and text without a number universe 0 instead of -1.
    return juce::jmax (0, text.getIntValue() - 1);
}

juce::String ControllerUniverse::toString() const
{
    return formatUniverse (getValue(), getUniverseUnit());
}

bool ControllerUniverse::parseValue (const juce::String& text, juce::String&, const qel::VariableSignature*)
{
    // A large network can exceed the range: "[Network 300] 1" parses to 76544 and is stored as
    // 65535. No text is rejected, and the error string stays unset.
    setValue (juce::jlimit (0, 65535, parseUniverse (text, getUniverseUnit())), false);
    return true;
}

/** After a load, adds n × 256 from an older "network" or "subNet" entry of the current State. */
static void applyOlderNetwork (qel::ObjectImporter& importer, ControllerUniverse& universe)
{
    auto* state = importer.getCurrentState();
    if (state == nullptr)
        return;
    // Stays -1 when neither entry exists, which tells that case from a stored network of 0. If
    // several entries match, the last one counts.
    int network = -1;
    for (int i = 0; i < state->getNumVariables(); ++i)
        if (const auto& name = state->getVariableName (i); name == "network" || name == "subNet")
            network = (int) state->getVariable (i)->getInteger();
    // The older number counts from 0, unlike the displayed network: network 1 with universe 44
    // becomes 300.
    if (network >= 0)
        universe.setValue (network * 256 + universe.getValue(), true);
}

//==============================================================================
void ControllerVectorIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ControllerVectorIdentifier::universe, "ControllerUniverse", "universe");
}

ControllerVectorIdentifier::ControllerVectorIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

qel::Class* ControllerVectorIdentifier::getValueClass() const
{
    return qel::findClassByName ("UInt8Buffer");
}

juce::String ControllerVectorIdentifier::toString() const
{
    return universe.toString();
}

bool ControllerVectorIdentifier::load (qel::ObjectImporter& importer)
{
    // The base load has to come first, because the older network is added to the universe it has
    // just read. Its result is passed on but does not decide whether the network is applied.
    const bool loaded = ControllerIdentifier::load (importer);
    applyOlderNetwork (importer, universe);
    return loaded;
}

//==============================================================================
void DmxControllerIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DmxControllerIdentifier::channel, "PositiveInteger9Bits", "channel", { { "oneBased", "True" } });
    c.variable (&DmxControllerIdentifier::universe, "ControllerUniverse", "universe");
}

DmxControllerIdentifier::DmxControllerIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

qel::Class* DmxControllerIdentifier::getValueClass() const
{
    return qel::classOf<qel::PositiveInteger8Bits>();
}

juce::String DmxControllerIdentifier::toString() const
{
    auto text = universe.toString();
    if (text.isNotEmpty())
        text << ".";
    // Padding to three digits keeps channel texts equally long: universe 300 in Art-Net with
    // channel 7 gives "[Network 2] 45.007".
    const int c = channel.getValue();
    return text + (c < 10 ? "00" : c < 100 ? "0"
                                           : "") +
           juce::String (c);
}

bool DmxControllerIdentifier::load (qel::ObjectImporter& importer)
{
    // As in ControllerVectorIdentifier::load, the universe must be read before the older network
    // is added to it.
    const bool loaded = ControllerIdentifier::load (importer);
    applyOlderNetwork (importer, universe);
    return loaded;
}

} // namespace vimor
