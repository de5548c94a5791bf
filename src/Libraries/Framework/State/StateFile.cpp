// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/StateFile.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextReader.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <cstdio>
#include <filesystem>

namespace qel
{

namespace
{
constexpr int streamBufferSize = 32768;

/** Creates a new empty file "temp_<random hex>.<ending>" in folder; an existing name is drawn
    again, so the file is never one that someone else made. */
juce::File createExclusiveTemporary (const juce::File& folder, const juce::String& ending)
{
    auto& random = juce::Random::getSystemRandom();
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        const auto name = "temp_" + juce::String::toHexString (static_cast<juce::int64> (static_cast<juce::uint32> (random.nextInt()))) + "." + ending;
        const auto candidate = folder.getChildFile (name);
        if (auto* f = std::fopen (candidate.getFullPathName().toRawUTF8(), "wx"))
        {
            std::fclose (f);
            return candidate;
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

    const auto companionFile = getCompanionFile (file);
    std::unique_ptr<juce::FileInputStream> text (file.createInputStream());
    // Only a file is a companion (a folder of that name would open but read nothing).
    std::unique_ptr<juce::FileInputStream> companion (companionFile.existsAsFile() ? companionFile.createInputStream() : nullptr);

    if (text == nullptr)
    {
        context.error ("File " + file.getFileName() + " cannot be opened for reading");
        return nullptr;
    }
    if (companion == nullptr && companionFile.existsAsFile())
    {
        context.error ("File " + companionFile.getFileName() + " cannot be opened for reading");
        return nullptr;
    }

    StateTextReader reader (text->readEntireStreamAsString(), file.getFullPathName(), context, companion.get());
    return reader.readValue (true);
}

bool saveToFile (const State& state, ExecutionContext& context, const juce::File& file, const juce::File& temporaryFolder)
{
    const auto name = file.getFileName();
    if (file.isDirectory())
    {
        context.error (name + " is a directory.");
        return false;
    }

    const auto folder = temporaryFolder != juce::File() ? temporaryFolder : file.getParentDirectory();
    const auto companionFile = getCompanionFile (file);
    const auto temporaryText = createExclusiveTemporary (folder, name);
    const auto temporaryCompanion = temporaryText == juce::File() ? juce::File() : createExclusiveTemporary (folder, name + ".bin");

    auto removeTemporaries = [&] {
        if (temporaryText != juce::File())
            temporaryText.deleteFile();
        if (temporaryCompanion != juce::File())
            temporaryCompanion.deleteFile();
    };

    bool written = false;
    {
        std::unique_ptr<juce::FileOutputStream> text, companion;
        if (temporaryText != juce::File())
            text = std::make_unique<juce::FileOutputStream> (temporaryText, streamBufferSize);
        if (temporaryCompanion != juce::File())
            companion = std::make_unique<juce::FileOutputStream> (temporaryCompanion, streamBufferSize);

        const bool textFailed = text == nullptr || text->failedToOpen();
        const bool companionFailed = companion == nullptr || companion->failedToOpen();
        if (textFailed || companionFailed)
        {
            text.reset();
            companion.reset();
            removeTemporaries();
            context.error (juce::String ("Could not create ") + (companionFailed && ! textFailed ? "binary " : "") + " output stream for file " + name);
            return false;
        }

        // flush() also syncs the bytes to disk before the renames below.
        written = writeText (state, *text, *companion);
        text->flush();
        companion->flush();
        written = written && text->getStatus().wasOk() && companion->getStatus().wasOk();
    }
    if (! written)
    {
        removeTemporaries();
        context.error ("Could not write file " + name);
        return false;
    }

    // The companion goes first: until the text is renamed the old text is still the document.
    const bool hasCompanion = temporaryCompanion.getSize() > 0;
    if (hasCompanion && ! renameOver (temporaryCompanion, companionFile))
    {
        removeTemporaries();
        context.error ("Could not overwrite binary file " + name + ".bin");
        return false;
    }
    if (! renameOver (temporaryText, file))
    {
        removeTemporaries();
        context.error ("Could not overwrite file " + name);
        return false;
    }

    if (! hasCompanion)
    {
        temporaryCompanion.deleteFile();
        if (companionFile.exists() && ! companionFile.deleteFile())
            context.warning ("Could not delete file " + companionFile.getFullPathName());
    }
    return true;
}

} // namespace qel
