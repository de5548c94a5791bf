// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Pointer/NativeHandle.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"

namespace qel
{
namespace
{
// Wraps a 64-bit handle value as an object that can be copied, compared, displayed and stored as
// text. Saving writes hexadecimal digits and loading folds them back into the same number. Copying
// and loading both go through setHandle, which stays silent when the value does not change.
juce::String nativeHandleHex (std::uint64_t value)
{
    return juce::String::toHexString ((juce::int64) value);
}
} // namespace

void NativeHandle::setHandle (std::uint64_t newHandle, bool notify)
{
    if (newHandle == handle)
        return;
    handle = newHandle;
    if (notify)
        changed();
}

void NativeHandle::copyTo (Object& destination) const
{
    propagateClassTo (destination);
    if (auto* other = dynamicCast<NativeHandle> (&destination))
        other->setHandle (handle, true);
}

bool NativeHandle::equals (const Object& other) const
{
    auto* native = dynamicCast<NativeHandle> (&other);
    return native != nullptr && native->handle == handle;
}

juce::String NativeHandle::toString() const
{
    return handle != 0 ? "Native Handle (" + nativeHandleHex (handle) + ")" : juce::String ("null");
}

void NativeHandle::save (ObjectExporter& exporter) const
{
    exporter.writeString (nativeHandleHex (handle));
}

bool NativeHandle::load (ObjectImporter& importer)
{
    juce::String text;
    if (! importer.readString (text))
        return false;
    // Wrapping is harmless: the value is only ever displayed.
    std::uint64_t value = 0;
    for (auto c : text)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue (c);
        // Each digit moves the earlier ones up four bits: "1f" gives 1, then 16 | 15 = 31. A text
        // without hexadecimal digits leaves 0 and still counts as loaded.
        if (digit >= 0)
            value = (value << 4) | (std::uint64_t) digit;
    }
    setHandle (value, true);
    return true;
}

} // namespace qel
