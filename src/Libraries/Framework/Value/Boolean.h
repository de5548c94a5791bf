// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectCast.h"

namespace qel
{
/** An on/off property, shown "True" or "False". Converts into a bounded number as its maximum
    (true) or minimum (false). */
class Boolean : public Object
{
    QEL_OBJECT (Boolean, Object)
    QEL_ANCESTRAL_CLASS (Boolean, ancestralBoolean)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);

    /** False. */
    Boolean() noexcept : Boolean (false) {}
    /** The given value. */
    explicit Boolean (bool value) noexcept : Object (staticMetaClass), value (value) {}

    /** The value. */
    bool getValue() const noexcept { return value; }
    /** Stores the value when it differs; notifies when asked. False when unchanged. */
    bool setValue (bool newValue, bool notify = true) { return storeValue (value, newValue, notify); }

    juce::String toString() const override;
    bool equals (const Object& other) const override;
    void copyTo (Object& target) const override;
    bool canConvertTo (const Object& target) const override;
    void convertTo (Object& target) const override;
    void save (ObjectExporter& exporter) const override;
    bool load (ObjectImporter& importer) override;

private:
    bool value;
};

} // namespace qel
