// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Number.h"

namespace qel
{
// Implements an on/off value that is compared, copied, saved and loaded as one bool, and that can
// also drive a bounded number. Writes go through setValue, which notifies only on a real change.
// canConvertTo and convertTo must test the same conditions, so that what one promises the other
// does.
void Boolean::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"On/off option\"");
    c.attribute ("learnable", "True");
}

juce::String Boolean::toString() const
{
    return value ? "True" : "False";
}

bool Boolean::equals (const Object& other) const
{
    const auto* boolean = dynamicCast<Boolean> (&other);
    return boolean != nullptr && boolean->value == value;
}

void Boolean::copyTo (Object& target) const
{
    // Done before the cast, which then sees the target as this step left it.
    detail::propagateStoredClass (*this, target);

    if (auto* boolean = dynamicCast<Boolean> (&target))
        boolean->setValue (value, true);
}

void Boolean::save (ObjectExporter& exporter) const
{
    exporter.writeBoolean (value);
}

bool Boolean::load (ObjectImporter& importer)
{
    bool read = false;
    // A failed read returns before the value is touched.
    if (! importer.readBoolean (read))
        return false;

    setValue (read, true);
    return true;
}

bool Boolean::canConvertTo (const Object& target) const
{
    // An unbounded number has no end values to stand for on and off, so it falls to the base
    // class's answer.
    if (target.getClass() != nullptr && isKindOf<Number> (&target) && static_cast<const Number&> (target).isBounded())
        return true;

    return Object::canConvertTo (target);
}

void Boolean::convertTo (Object& target) const
{
    if (target.getClass() != nullptr && isKindOf<Number> (&target))
    {
        auto& number = static_cast<Number&> (target);

        if (number.isBounded())
        {
            // For a number bounded to [-1, 1], true gives 1 and false gives -1, not 0.
            number.setRealValue (value ? number.getMaximum() : number.getMinimum());
            return;
        }
    }

    Object::convertTo (target);
}

} // namespace qel
