// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: a state file whose companion was written independently of its text (buffer
// offsets and sizes pointing anywhere, a pairing record of this text, of another or none, stale
// temporaries beside them) loads or is refused, never crashes; what loads saves and loads again,
// and no temporary is left behind.
//
// Input: the text, then a zero byte, a mode byte and the companion's bytes (no zero byte: no
// companion). Mode bit 0: append the pairing record of this text; bit 1: the record of another
// text; bit 2: also leave the text and the companion as temporaries of an interrupted save.
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/Fnv1a.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateFile.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <cstdlib>
#include <cstring>

namespace
{
const juce::File& getFolder()
{
    static const juce::File folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-fuzz-state-file", "");
        f.createDirectory();
        return f;
    }();
    return folder;
}

void appendPairingRecord (juce::MemoryOutputStream& companion, std::uint64_t textHash)
{
    const char magic[8] = { '\x89', 'q', 'e', 'l', 'p', 'a', 'i', 'r' };
    const auto bufferBytes = static_cast<juce::int64> (companion.getDataSize());
    companion.write (magic, sizeof (magic));
    companion.writeInt64 (static_cast<juce::int64> (textHash));
    companion.writeInt64 (bufferBytes);
}

bool hasTemporaries (const juce::File& folder)
{
    return ! folder.findChildFiles (juce::File::findFiles, false, "temp_*").isEmpty();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 20))
        return 0;

    const auto& folder = getFolder();
    folder.deleteRecursively();
    folder.createDirectory();
    const auto file = folder.getChildFile ("demo.compo");
    const auto companionFile = qel::getCompanionFile (file);

    const auto* bytes = reinterpret_cast<const char*> (data);
    const auto* zero = static_cast<const char*> (std::memchr (bytes, 0, size));
    const auto textSize = zero != nullptr ? static_cast<std::size_t> (zero - bytes) : size;
    file.replaceWithData (bytes, textSize);

    if (zero != nullptr)
    {
        const std::size_t rest = size - textSize - 1;
        const int mode = rest > 0 ? static_cast<std::uint8_t> (zero[1]) : 0;
        juce::MemoryOutputStream companion;
        if (rest > 1)
            companion.write (zero + 2, rest - 1);
        if ((mode & 1) != 0)
            appendPairingRecord (companion, qel::fnv1a (bytes, textSize));
        else if ((mode & 2) != 0)
            appendPairingRecord (companion, qel::fnv1a (bytes, textSize) ^ 1);
        companionFile.replaceWithData (companion.getData(), companion.getDataSize());
        if ((mode & 4) != 0)
        {
            file.copyFileTo (folder.getChildFile ("temp_1.demo.compo"));
            companionFile.copyFileTo (folder.getChildFile ("temp_2.demo.compo.bin"));
            file.replaceWithText ("{}");
        }
    }

    juce::String messages;
    qel::ToStringExecutionContext context (&messages);
    auto state = qel::loadFromFile (context, file);
    if (hasTemporaries (folder))
        std::abort(); // the load removes every stale temporary of its file
    if (state == nullptr)
        return 0;

    (void) qel::toText (*state);
    if (! qel::saveToFile (*state, context, file) || hasTemporaries (folder))
        std::abort();
    (void) qel::loadFromFile (context, file);
    return 0;
}
