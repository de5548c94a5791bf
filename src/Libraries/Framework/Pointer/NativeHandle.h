// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectCast.h"

#include <cstdint>

namespace qel
{
/** Holds an opaque operating-system handle (a window or a device).

    A handle only means something in the process that made it: one read back from a State is a
    number to display, never a live handle.
*/
class NativeHandle : public Object
{
    QEL_OBJECT (NativeHandle, Object)

public:
    /** A null handle. */
    NativeHandle()
        : Object (staticMetaClass) {}

    /** The handle (0 for none). */
    std::uint64_t getHandle() const noexcept { return handle; }
    /** Stores the handle when it differs; notifies when asked. */
    void setHandle (std::uint64_t newHandle, bool notify);

    /** Gives the destination this class when it has none, then the handle. */
    void copyTo (Object& destination) const override;
    /** Compares the handle values. */
    bool equals (const Object& other) const override;
    /** "Native Handle (" + hexadecimal + ")", or "null". */
    juce::String toString() const override;
    /** The handle as lowercase hexadecimal without prefix ("0" for none). */
    void save (ObjectExporter& exporter) const override;
    /** Reads a string's hexadecimal digits (other characters skipped); false for other States. */
    bool load (ObjectImporter& importer) override;

private:
    std::uint64_t handle = 0;
};

} // namespace qel
