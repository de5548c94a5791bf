// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/NativeFile.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/Utf8Text.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>

namespace qel
{
namespace NativeFileHelpers
{
bool isNativeAbsolutePath (const juce::String& pathText)
{
    return pathText.startsWithChar ('/') || pathText.startsWithChar ('~');
}

/** Whether the toolkit's parsing gives pathText back as it is: it starts at the root and has none
    of the forms that parsing rewrites ("./" or "../", a doubled separator, a separator at the end).
    File listings set thousands of paths already in that form, where parsing costs more than the
    rest of setting one. */
bool isInParsedForm (const juce::String& pathText)
{
    // No separator after a separator or a dot, and no separator at the end but the root's: two
    // substring searches, which run over whole words where a loop takes each byte in turn (every
    // file a listing makes sets its path).
    const char* c = pathText.toRawUTF8();
    if (*c != '/')
        return false;
    if (std::strstr (c, "//") != nullptr || std::strstr (c, "./") != nullptr)
        return false;
    return c[1] == 0 || c[std::strlen (c) - 1] != '/';
}

juce::String normalise (const juce::String& pathText)
{
    if (isNativeAbsolutePath (pathText) && ! NativeFile::isWindowsPath (pathText))
        return isInParsedForm (pathText) ? pathText : juce::File (pathText).getFullPathName();

    return pathText;
}
} // namespace NativeFileHelpers

bool NativeFile::isWindowsPath (const juce::String& pathText)
{
    // Byte tests: '\\', ':' and an ASCII first letter are single bytes in UTF-8 that no other
    // character contains, where the toolkit's search, length and index decode every character
    // (every read of a stored path asks this).
    const char* raw = pathText.toRawUTF8();
    if (std::strchr (raw, '\\') != nullptr)
        return true;
    if ((unsigned char) raw[0] < 0x80)
        return raw[0] != 0 && raw[1] == ':' && juce::CharacterFunctions::isLetter ((juce::juce_wchar) raw[0]);
    return pathText.length() >= 2 && pathText[1] == ':' && juce::CharacterFunctions::isLetter (pathText[0]);
}

bool NativeFile::isSamePath (const juce::String& a, const juce::String& b)
{
    if (isWindowsPath (a) && isWindowsPath (b))
        return a.equalsIgnoreCase (b);

    return a == b;
}

juce::File NativeFile::getFile() const
{
    // A native path is stored as the toolkit's full path of what was set, which the toolkit's
    // parsing leaves as it is: parsing it again on every read (file listings read each file's
    // path several times) would only cost.
    if (NativeFileHelpers::isNativeAbsolutePath (path) && ! windowsForm)
        return juce::File::createFileWithoutCheckingPath (path);

    return {};
}

bool NativeFile::setValue (const juce::File& file, bool notify)
{
    return setPath (file.getFullPathName(), notify);
}

bool NativeFile::setPath (const juce::String& pathText, bool notify)
{
    const auto normalised = NativeFileHelpers::normalise (pathText);
    const bool normalisedWindowsForm = isWindowsPath (normalised);

    // isSamePath (normalised, path), with the stored path's form as it was kept.
    if (normalisedWindowsForm && windowsForm ? normalised.equalsIgnoreCase (path) : normalised == path)
        return false;

    path = normalised;
    windowsForm = normalisedWindowsForm;

    if (notify)
        changed();

    return true;
}

juce::String NativeFile::toString() const
{
    return path;
}

bool NativeFile::equals (const Object& other) const
{
    const auto* file = dynamicCast<NativeFile> (&other);
    return file != nullptr && isSamePath (file->path, path);
}

void NativeFile::copyTo (Object& target) const
{
    if (auto* file = dynamicCast<NativeFile> (&target))
        file->setPath (path, true);
}

void NativeFile::save (ObjectExporter& exporter) const
{
    exporter.writeString (path);
}

bool NativeFile::load (ObjectImporter& importer)
{
    juce::String read;
    if (! importer.readString (read))
        return false;

    setPath (read, true);
    return true;
}

bool NativeFile::browse()
{
    return browseWithTitle ("Select a file", false);
}

bool NativeFile::browseWithTitle (const juce::String& title, bool forDirectory)
{
    juce::FileChooser chooser (title, getFile(), {}, true, false, nullptr);

    const bool chosen = forDirectory ? chooser.browseForDirectory() : chooser.browseForFileToOpen();
    if (! chosen)
        return false;

    setValue (chooser.getResult(), true);
    return true;
}

bool NativeDirectory::browse()
{
    return browseWithTitle ("Select a directory", true);
}

//==============================================================================
void createDirectoryWithParents (const juce::File& directory)
{
    if (directory.getFullPathName().isEmpty() || directory.exists())
        return;

    const auto parent = directory.getParentDirectory();
    if (parent != directory)
        createDirectoryWithParents (parent);

    directory.createDirectory();
}

bool isFileWritable (const juce::File& file)
{
    if (! file.existsAsFile() || ! file.hasWriteAccess())
        return false;

    // Opens in append position, so nothing is truncated.
    juce::FileOutputStream stream (file);
    return stream.openedOk();
}

juce::String loadFileAsText (const juce::File& file)
{
    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return {};

    const auto length = stream.getTotalLength();
    if (length <= 0)
        return {};

    juce::MemoryBlock block;
    if (stream.readIntoMemoryBlock (block, (ssize_t) length) == 0)
        return {};

    const auto* bytes = static_cast<const char*> (block.getData());
    size_t size = 0;
    while (size < block.getSize() && bytes[size] != 0)
        ++size;

    return stringFromUntrustedUtf8 (bytes, size);
}

juce::String getPathExtension (const juce::String& path)
{
    const int dot = path.lastIndexOfChar ('.');

    if (dot < 0 || dot < path.lastIndexOfChar ('/') || dot < path.lastIndexOfChar ('\\'))
        return {};

    return path.substring (dot + 1);
}

juce::String getFileExtension (const juce::File& file)
{
    return getPathExtension (file.getFullPathName());
}

} // namespace qel
