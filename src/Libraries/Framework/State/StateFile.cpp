// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/StateFile.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/Fnv1a.h"
#include "Libraries/Framework/State/Implementation/StateFileSaveSteps.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextReader.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/State/Utf8Text.h"
#include "Platform/FileLock.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace qel
{

namespace detail
{
namespace
{
std::atomic<SaveStepHook> saveStepHook { nullptr };
} // namespace

void setSaveStepHook (SaveStepHook hook) noexcept
{
    saveStepHook = hook;
}
} // namespace detail

namespace
{
using detail::SaveStep;
using LockResult = platform::FileLock::Result;

constexpr int streamBufferSize = 32768;

//==============================================================================
// The companion ends with a record of the text it was written with. Readers take buffer bytes
// by offset and size and never look past them, so older readers are not disturbed by it.
constexpr char pairingMagic[8] = { '\x89', 'q', 'e', 'l', 'p', 'a', 'i', 'r' };
constexpr juce::int64 pairingRecordSize = 24;

struct PairingRecord
{
    std::uint64_t textHash = 0;  // FNV-1a of the text file's bytes
    juce::int64 bufferBytes = 0; // the companion's bytes before the record
};

std::optional<PairingRecord> readPairingRecord (juce::InputStream& companion)
{
    const auto total = companion.getTotalLength();
    char magic[sizeof (pairingMagic)];
    if (total < pairingRecordSize || ! companion.setPosition (total - pairingRecordSize) || companion.read (magic, sizeof (magic)) != (int) sizeof (magic) || std::memcmp (magic, pairingMagic, sizeof (magic)) != 0)
        return std::nullopt;

    PairingRecord record;
    record.textHash = static_cast<std::uint64_t> (companion.readInt64());
    record.bufferBytes = companion.readInt64();
    if (record.bufferBytes != total - pairingRecordSize)
        return std::nullopt;
    return record;
}

bool writePairingRecord (juce::OutputStream& companion, std::uint64_t textHash)
{
    const auto bufferBytes = companion.getPosition();
    return companion.write (pairingMagic, sizeof (pairingMagic)) && companion.writeInt64 (static_cast<juce::int64> (textHash)) && companion.writeInt64 (bufferBytes);
}

/** Passes everything on to another stream and hashes it on the way. */
class HashingOutputStream : public juce::OutputStream
{
public:
    explicit HashingOutputStream (juce::OutputStream& target) : destination (target) {}

    std::uint64_t getHash() const noexcept { return hash; }

    bool write (const void* data, size_t count) override
    {
        hash = fnv1a (data, count, hash);
        return destination.write (data, count);
    }
    void flush() override { destination.flush(); }
    juce::int64 getPosition() override { return destination.getPosition(); }
    bool setPosition (juce::int64) override { return false; }

private:
    juce::OutputStream& destination;
    std::uint64_t hash = fnv1aStart;
};

//==============================================================================
// Saves and loads of one target take turns within the process. Between processes the locks on
// the temporaries tell a running save from one that was killed.
std::mutex& getTargetMutex (const juce::File& file)
{
    static std::array<std::mutex, 64> mutexes;
    return mutexes[static_cast<std::uint64_t> (file.getFullPathName().hashCode64()) % mutexes.size()];
}

/** A temporary of a save, locked while the save uses it. */
struct Temporary
{
    juce::File file;
    platform::FileLock lock;

    bool exists() const { return file != juce::File(); }
};

/** Whether fileName is "temp_" + 1 to 8 lowercase hexadecimal digits + "." + ending. */
bool isTemporaryName (const juce::String& fileName, const juce::String& ending)
{
    const juce::String prefix ("temp_");
    if (! fileName.startsWith (prefix) || ! fileName.endsWith ("." + ending))
        return false;
    const auto digits = fileName.length() - prefix.length() - ending.length() - 1;
    return digits >= 1 && digits <= 8 && fileName.substring (prefix.length(), prefix.length() + digits).containsOnly ("0123456789abcdef");
}

juce::File drawTemporaryName (const juce::File& folder, const juce::String& ending)
{
    const auto number = static_cast<juce::uint32> (juce::Random::getSystemRandom().nextInt());
    return folder.getChildFile ("temp_" + juce::String::toHexString (static_cast<juce::int64> (number)) + "." + ending);
}

/** Creates a new empty temporary exclusively and locks it. An existing name is drawn again, so
    the file is never one that someone else made; a file that a cleaner took for stale before it
    was locked is left to the cleaner. */
Temporary createTemporary (const juce::File& folder, const juce::String& ending)
{
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        const auto candidate = drawTemporaryName (folder, ending);
        if (auto* f = std::fopen (candidate.getFullPathName().toRawUTF8(), "wx"))
        {
            std::fclose (f);
            Temporary temporary { candidate, {} };
            const auto locked = temporary.lock.tryLock (candidate);
            // Without locks (a volume that has none) the save still goes ahead.
            if (locked == LockResult::locked || (locked == LockResult::unavailable && candidate.existsAsFile()))
                return temporary;
            continue;
        }
        if (! candidate.exists())
            break; // not a name clash: the folder is not writable
    }
    return {};
}

bool renameOver (const juce::File& from, const juce::File& to)
{
    std::error_code error;
    std::filesystem::rename (from.getFullPathName().toStdString(), to.getFullPathName().toStdString(), error);
    return ! error;
}

/** Keeps the old companion under a temporary name beside it, locked, while the new one replaces
    it: as a second name for the same bytes, or, on a volume without those, by moving it. */
Temporary setAsideCompanion (const juce::File& companionFile, const juce::String& ending)
{
    Temporary aside;
    if (aside.lock.tryLock (companionFile) == LockResult::heldElsewhere)
        return {}; // another process's save holds it

    const auto from = companionFile.getFullPathName().toStdString();
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        const auto candidate = drawTemporaryName (companionFile.getParentDirectory(), ending);
        std::error_code error;
        std::filesystem::create_hard_link (from, candidate.getFullPathName().toStdString(), error);
        if (! error)
        {
            aside.file = candidate;
            return aside;
        }
        if (candidate.exists())
            continue;
        if (renameOver (companionFile, candidate))
        {
            aside.file = candidate;
            return aside;
        }
        break;
    }
    return {};
}

/** The temporaries of target's saves in folder. */
struct Temporaries
{
    std::vector<juce::File> texts, companions;
};

Temporaries findTemporaries (const juce::File& target, const juce::File& folder)
{
    Temporaries found;
    const auto name = target.getFileName();
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "temp_*"))
    {
        if (isTemporaryName (file.getFileName(), name))
            found.texts.push_back (file);
        else if (isTemporaryName (file.getFileName(), name + ".bin"))
            found.companions.push_back (file);
    }
    return found;
}

/** Removes the temporaries that no running save holds. */
void removeStaleTemporaries (const Temporaries& temporaries)
{
    for (const auto* files : { &temporaries.texts, &temporaries.companions })
        for (const auto& file : *files)
        {
            platform::FileLock lock;
            if (lock.tryLock (file) == LockResult::locked)
                file.deleteFile();
        }
}

//==============================================================================
/** A state file's text and companion as they are on disk. */
struct PairOnDisk
{
    juce::MemoryBlock text;
    std::uint64_t textHash = 0;
    std::unique_ptr<juce::FileInputStream> companion;
    std::optional<PairingRecord> record;

    /** False when the companion carries the record of another text, or is missing. */
    bool isWhole() const { return companion != nullptr && (! record.has_value() || record->textHash == textHash); }
};

/** Reads the text and opens the companion; false with the error when one of them exists but
    cannot be read. */
bool openPair (const juce::File& file, PairOnDisk& pair, juce::String& error)
{
    pair = {};
    if (! file.loadFileAsData (pair.text))
    {
        error = "File " + file.getFileName() + " cannot be opened for reading";
        return false;
    }
    pair.textHash = fnv1a (pair.text.getData(), pair.text.getSize());

    // Only a file is a companion (a folder of that name would open but read nothing).
    const auto companionFile = getCompanionFile (file);
    if (! companionFile.existsAsFile())
        return true;

    pair.companion = std::make_unique<juce::FileInputStream> (companionFile);
    if (pair.companion->failedToOpen())
    {
        error = "File " + companionFile.getFileName() + " cannot be opened for reading";
        return false;
    }
    pair.record = readPairingRecord (*pair.companion);
    return true;
}

/** After a save was killed between replacing the companion and the text, puts a whole pair
    back from its temporaries beside the file: the new text that the companion was written with
    (the save is completed), or else the old companion that the text was written with. The
    warning for the context, empty when there was nothing to restore. */
juce::String restorePair (const juce::File& file, const PairOnDisk& pair)
{
    const auto found = findTemporaries (file, file.getParentDirectory());
    const auto prefix = "File " + file.getFileName() + " did not match its companion after an interrupted save: ";

    if (pair.record.has_value())
        for (const auto& candidate : found.texts)
        {
            platform::FileLock lock;
            juce::MemoryBlock text;
            if (lock.tryLock (candidate) == LockResult::locked && candidate.loadFileAsData (text) && fnv1a (text.getData(), text.getSize()) == pair.record->textHash && renameOver (candidate, file))
                return prefix + "the save was completed";
        }

    for (const auto& candidate : found.companions)
    {
        platform::FileLock lock;
        if (lock.tryLock (candidate) != LockResult::locked)
            continue;
        std::optional<PairingRecord> record;
        {
            juce::FileInputStream in (candidate);
            if (in.openedOk())
                record = readPairingRecord (in);
        }
        if (record.has_value() && record->textHash == pair.textHash && renameOver (candidate, getCompanionFile (file)))
            return prefix + "the previous companion was restored";
    }
    return {};
}

/** Restores a whole pair where an interrupted save left none (the warning saying so), then
    removes the target's stale temporaries beside it. False with the error when the pair could
    not be read. */
bool settleTarget (const juce::File& file, PairOnDisk& pair, juce::String& warning, juce::String& error)
{
    if (! openPair (file, pair, error))
        return false;
    if (! pair.isWhole())
    {
        warning = restorePair (file, pair);
        if (warning.isNotEmpty() && ! openPair (file, pair, error))
            return false;
    }
    removeStaleTemporaries (findTemporaries (file, file.getParentDirectory()));
    return true;
}

/** The text of a file: UTF-16 after its byte-order mark, else UTF-8 (a byte-order mark skipped)
    in which malformed sequences become replacement characters. */
juce::String textFromBytes (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();
    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data) || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
        return juce::String::createStringFromData (data, static_cast<int> (size));
    const std::size_t skip = size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data) ? 3 : 0;
    return stringFromUntrustedUtf8 (data + skip, size - skip);
}

/** Runs the step hook; true when the save is to stop here. */
bool stopsAfter (SaveStep step)
{
    const auto hook = detail::saveStepHook.load();
    return hook != nullptr && hook (step);
}
} // namespace

juce::File getCompanionFile (const juce::File& file)
{
    return file.getSiblingFile (file.getFileName() + ".bin");
}

std::shared_ptr<State> loadFromFile (ExecutionContext& context, const juce::File& file)
{
    if (file.isDirectory())
    {
        context.error ("File " + file.getFullPathName() + " is a directory");
        return nullptr;
    }
    if (! file.existsAsFile())
    {
        context.error ("File " + file.getFullPathName() + " does not exist");
        return nullptr;
    }

    const std::lock_guard<std::mutex> turn (getTargetMutex (file));
    PairOnDisk pair;
    juce::String warning, error;
    const bool opened = settleTarget (file, pair, warning, error);
    if (warning.isNotEmpty())
        context.warning (warning);
    if (! opened)
    {
        context.error (error);
        return nullptr;
    }

    const auto companionName = getCompanionFile (file).getFileName();
    const bool whole = pair.isWhole();
    std::unique_ptr<juce::InputStream> companion;
    if (pair.companion != nullptr)
    {
        pair.companion->setPosition (0);
        if (pair.record.has_value())
            companion = std::make_unique<juce::SubregionStream> (pair.companion.get(), 0, pair.record->bufferBytes, false);
        else
            companion = std::move (pair.companion);
    }

    const auto text = textFromBytes (pair.text);
    StateTextReader reader (text, file.getFullPathName(), context, companion.get(), companionName);
    auto state = reader.readValue (true);

    // A companion of another text that no temporary could replace: say so when the document took
    // bytes from it (the reader only moves in the companion to read buffer bytes).
    if (state != nullptr && companion != nullptr && ! whole && companion->getPosition() > 0)
        context.warning ("File " + companionName + " was not written with " + file.getFileName() + ": its buffers may belong to another version of the document");
    return state;
}

bool saveToFile (const State& state, ExecutionContext& context, const juce::File& file, const juce::File& temporaryFolder)
{
    const auto name = file.getFileName();
    if (file.isDirectory())
    {
        context.error (name + " is a directory.");
        return false;
    }

    const std::lock_guard<std::mutex> turn (getTargetMutex (file));
    const auto besideTarget = file.getParentDirectory();
    const auto folder = temporaryFolder != juce::File() ? temporaryFolder : besideTarget;
    const auto companionFile = getCompanionFile (file);

    // A save interrupted earlier may have left the only whole pair in its temporaries: the old
    // pair is looked at only when there are some. An old text that cannot be read is replaced
    // all the same.
    const auto left = findTemporaries (file, besideTarget);
    if (! left.texts.empty() || ! left.companions.empty())
    {
        PairOnDisk old;
        juce::String warning, unreadable;
        if (! file.existsAsFile() || ! settleTarget (file, old, warning, unreadable))
            removeStaleTemporaries (left);
        if (warning.isNotEmpty())
            context.warning (warning);
    }
    if (folder != besideTarget)
        removeStaleTemporaries (findTemporaries (file, folder));

    auto text = createTemporary (folder, name);
    auto companion = text.exists() ? createTemporary (folder, name + ".bin") : Temporary();

    auto removeTemporaries = [&] {
        if (text.exists())
            text.file.deleteFile();
        if (companion.exists())
            companion.file.deleteFile();
    };
    auto abandon = [&] {
        context.error ("The save of " + name + " was abandoned");
        return false;
    };

    bool written = false, hasCompanion = false;
    {
        std::unique_ptr<juce::FileOutputStream> textStream, companionStream;
        if (text.exists())
            textStream = std::make_unique<juce::FileOutputStream> (text.file, streamBufferSize);
        if (companion.exists())
            companionStream = std::make_unique<juce::FileOutputStream> (companion.file, streamBufferSize);

        const bool textFailed = textStream == nullptr || textStream->failedToOpen();
        const bool companionFailed = companionStream == nullptr || companionStream->failedToOpen();
        if (textFailed || companionFailed)
        {
            textStream.reset();
            companionStream.reset();
            removeTemporaries();
            context.error (juce::String ("Could not create ") + (companionFailed && ! textFailed ? "binary " : "") + " output stream for file " + name);
            return false;
        }
        if (stopsAfter (SaveStep::temporariesCreated))
            return abandon();

        HashingOutputStream hashedText (*textStream);
        written = writeText (state, hashedText, *companionStream);
        hasCompanion = companionStream->getPosition() > 0;
        if (hasCompanion)
            written = written && writePairingRecord (*companionStream, hashedText.getHash());

        // flush() also syncs the bytes to disk before the renames below.
        textStream->flush();
        companionStream->flush();
        written = written && textStream->getStatus().wasOk() && companionStream->getStatus().wasOk();
    }
    if (! written)
    {
        removeTemporaries();
        context.error ("Could not write file " + name);
        return false;
    }
    if (stopsAfter (SaveStep::temporariesWritten))
        return abandon();

    // The companion goes first: until the text is renamed the old text is still the document,
    // and the old companion stays beside it under a temporary name for a load after a kill.
    Temporary setAside;
    if (hasCompanion)
    {
        if (companionFile.existsAsFile())
        {
            setAside = setAsideCompanion (companionFile, name + ".bin");
            if (! setAside.exists())
            {
                removeTemporaries();
                context.error ("Could not overwrite binary file " + name + ".bin");
                return false;
            }
            if (stopsAfter (SaveStep::companionSetAside))
                return abandon();
        }
        if (! renameOver (companion.file, companionFile))
        {
            if (setAside.exists() && ! companionFile.existsAsFile())
                renameOver (setAside.file, companionFile);
            removeTemporaries();
            context.error ("Could not overwrite binary file " + name + ".bin");
            return false;
        }
        if (stopsAfter (SaveStep::companionReplaced))
            return abandon();
    }

    if (! renameOver (text.file, file))
    {
        // The old text keeps the companion it was written with.
        if (setAside.exists())
            renameOver (setAside.file, companionFile);
        else if (hasCompanion)
            companionFile.deleteFile();
        removeTemporaries();
        context.error ("Could not overwrite file " + name);
        return false;
    }
    if (stopsAfter (SaveStep::textReplaced))
        return abandon();

    if (setAside.exists())
        setAside.file.deleteFile();
    if (! hasCompanion)
    {
        companion.file.deleteFile();
        if (companionFile.exists() && ! companionFile.deleteFile())
            context.warning ("Could not delete file " + companionFile.getFullPathName());
    }
    if (stopsAfter (SaveStep::finished))
        return abandon();
    return true;
}

} // namespace qel
