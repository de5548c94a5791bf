// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

namespace qel
{
/** An event property: a counter that each firing increments, so that firing is a change every
    observer sees and a copy of the counter carries the event elsewhere. */
class Trigger : public Object
{
    QEL_OBJECT (Trigger, Object)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);

    /** Count 0. */
    Trigger() noexcept : Trigger (0) {}
    /** The given count. */
    explicit Trigger (std::uint64_t count) noexcept : Object (staticMetaClass), count (count) {}

    /** Fires: adds one to the count and notifies. */
    void trig();
    /** The number of firings. */
    std::uint64_t getCount() const noexcept { return count; }
    /** Stores the count when it differs; notifies when asked. */
    void setCount (std::uint64_t newCount, bool notify = true);

    juce::String toString() const override;
    bool equals (const Object& other) const override;
    /** The target takes this count when it differs, and notifies. */
    void copyTo (Object& target) const override;
    /** The count; nothing when the export leaves defaults out. */
    void save (ObjectExporter& exporter) const override;
    /** A void State leaves the trigger untouched. */
    bool load (ObjectImporter& importer) override;

private:
    std::uint64_t count;
};

/** The empty value: the class of variables that hold nothing, and the stand-in for a class
    name that does not resolve. */
class Void : public Object
{
    QEL_OBJECT (Void, Object)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** The void value. */
    Void() noexcept : Object (staticMetaClass) {}
};

} // namespace qel
