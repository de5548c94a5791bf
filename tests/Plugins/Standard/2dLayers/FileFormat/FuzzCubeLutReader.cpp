// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes through the .cube lookup table reader. Nothing crashes, an
// error comes with a message, and a returned table holds N × N × N entries with N in range.
// Read from a stream (of known or unknown length), the bytes give the table their text gives.
#include "ImageFileTestSupport.h"
#include "Plugins/Standard/2dLayers/FileFormat/LutFileFormats.h"

#include <cstdlib>
#include <cstring>

namespace
{
/** A stream over bytes that does not tell its length. */
class UnsizedStream : public juce::InputStream
{
public:
    UnsizedStream (const void* data, size_t size) : bytes (data, size, false) {}
    juce::int64 getTotalLength() override { return -1; }
    bool isExhausted() override { return bytes.isExhausted(); }
    int read (void* destination, int count) override { return bytes.read (destination, count); }
    juce::int64 getPosition() override { return bytes.getPosition(); }
    bool setPosition (juce::int64 position) override { return bytes.setPosition (position); }

private:
    juce::MemoryInputStream bytes;
};

/** Whether two readings gave the same table, or both none. */
bool sameOutcome (const vimor::LutReadResult& a, const vimor::LutReadResult& b)
{
    if ((a.table == nullptr) != (b.table == nullptr))
        return false;
    if (a.table == nullptr)
        return true;
    const auto bytes = a.table->getSizeInBytes();
    if (bytes != b.table->getSizeInBytes() || a.table->getName() != b.table->getName())
        return false;
    const auto* x = a.table->lockForReading();
    const auto* y = b.table->lockForReading();
    const bool same = std::memcmp (x, y, (size_t) bytes) == 0;
    a.table->unlockForReading (x);
    b.table->unlockForReading (y);
    return same;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        imageFileTestSupport::ensureReaderClasses();
        return true;
    }();
    (void) ready;
    const auto result = vimor::readCubeLut (vimor::decodeLutText (data, size));
    juce::MemoryInputStream sized (data, size, false);
    UnsizedStream unsized (data, size);
    if (! sameOutcome (result, vimor::readCubeLut (sized, "the table")) || ! sameOutcome (result, vimor::readCubeLut (unsized, "the table")))
        std::abort();
    if (result.table == nullptr)
    {
        if (result.error.isEmpty())
            std::abort();
        return 0;
    }
    const int n = result.table->getWidth();
    if (n < 1 || n > 256 || result.table->getHeight() != n || result.table->getDepth() != n)
        std::abort();
    return 0;
}
