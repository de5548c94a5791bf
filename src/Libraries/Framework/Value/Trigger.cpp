// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
// Represents an event as a counter, so that a firing travels like an ordinary change of value.
// Firing raises the count and always notifies, while copying and loading go through setCount,
// which stays silent when the count is already the same.
void Trigger::declareAttributes (DeclarationContext& c)
{
    c.attribute ("learnable", "True");
}

void Trigger::trig()
{
    ++count;
    changed();
}

void Trigger::setCount (std::uint64_t newCount, bool notify)
{
    if (newCount == count)
        return;

    count = newCount;

    if (notify)
        changed();
}

juce::String Trigger::toString() const
{
    return juce::String (count);
}

bool Trigger::equals (const Object& other) const
{
    const auto* trigger = dynamicCast<Trigger> (&other);
    return trigger != nullptr && trigger->count == count;
}

void Trigger::copyTo (Object& target) const
{
    // Several firings between two copies arrive as one notification: a target at 1 that receives 4
    // changes once.
    if (auto* trigger = dynamicCast<Trigger> (&target))
        trigger->setCount (count, true);
}

void Trigger::save (ObjectExporter& exporter) const
{
    if (! exporter.hasFlag (ObjectExporter::skipDefaults))
        exporter.writeInteger ((std::int64_t) count);
}

bool Trigger::load (ObjectImporter& importer)
{
    // Tested before the integer is read, so that an empty State counts as success and not as a
    // failed read.
    if (importer.getCurrentKind() == State::Type::voidType)
        return true;

    std::int64_t read = 0;
    if (! importer.readInteger (read))
        return false;

    // This cast reverses the one in save, so a count above the signed maximum, written as a
    // negative number, comes back unchanged.
    setCount ((std::uint64_t) read, true);
    return true;
}

void Void::declareAttributes (DeclarationContext& c)
{
    c.attribute ("animatable", "False");
}

} // namespace qel
