// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

namespace qel
{
/**
    A property naming a file of the host file system, saved as its full path text.

    Native absolute paths ("/data/show.compo") are normalised as the toolkit does and compared
    case-sensitively. Paths written on Windows (a drive letter or backslashes, "C:\Data\a.txt")
    are kept exactly as written, so documents survive a round trip, and compare ignoring case as
    Windows does.

    @code
    qel::NativeFile media;
    media.setPath ("/data/media/intro.png", true);
    media.getFile().existsAsFile();
    @endcode
*/
class NativeFile : public Object
{
    QEL_OBJECT (NativeFile, Object)

public:
    /** The empty path. */
    NativeFile() : Object (staticMetaClass) {}
    /** The file's full path. */
    explicit NativeFile (const juce::File& file) : Object (staticMetaClass), path (file.getFullPathName()), windowsForm (isWindowsPath (path)) {}

    /** Opens the operating system's dialog to choose an existing file; true when one was chosen
        (and set, notifying). */
    virtual bool browse();

    /** The path text as stored. */
    const juce::String& getPath() const noexcept { return path; }
    /** The file of a native absolute path; an empty juce::File for other paths. */
    juce::File getFile() const;
    /** Stores the file's full path when it is another path; notifies when asked. */
    bool setValue (const juce::File& file, bool notify = true);
    /** Stores a path text (normalised when it is a native absolute path) when it names another
        path; notifies when asked. */
    bool setPath (const juce::String& pathText, bool notify = true);

    /** True for paths in the Windows form: a drive letter or backslashes. */
    static bool isWindowsPath (const juce::String& pathText);
    /** Whether two path texts name the same path (Windows forms ignoring case). */
    static bool isSamePath (const juce::String& a, const juce::String& b);

    /** The full path text. */
    juce::String toString() const override;
    bool equals (const Object& other) const override;
    void copyTo (Object& target) const override;
    /** The path text as a string. */
    void save (ObjectExporter& exporter) const override;
    /** Reads the path from a string, notifying. */
    bool load (ObjectImporter& importer) override;

protected:
    /** A file value of the given class. */
    explicit NativeFile (Class* cls) : Object (cls) {}

    /** Runs the dialog titled title, for a directory or an existing file. */
    bool browseWithTitle (const juce::String& title, bool forDirectory);

private:
    juce::String path;
    /** isWindowsPath (path), kept with it: every read of the file asks. */
    bool windowsForm = false;
};

/** A property naming a directory of the host file system. */
class NativeDirectory : public NativeFile
{
    QEL_OBJECT (NativeDirectory, NativeFile)

public:
    /** The empty path. */
    NativeDirectory() : NativeFile (staticMetaClass) {}
    /** The directory's full path. */
    explicit NativeDirectory (const juce::File& directory) : NativeFile (staticMetaClass) { setValue (directory, false); }

    /** Opens the operating system's dialog to choose a directory. */
    bool browse() override;
};

/** Creates the directory, creating its missing parents first. Failures are ignored: callers
    test the result. */
void createDirectoryWithParents (const juce::File& directory);

/** True when the path is an existing file (not a directory) that can be opened for writing;
    the file is not modified. */
bool isFileWritable (const juce::File& file);

/** The whole content of the file as text, up to its first NUL byte; empty when it cannot be read. */
juce::String loadFileAsText (const juce::File& file);

/** The characters after the last '.' when that '.' follows the last '/' and '\'; else empty
    (archive.tar.gz gives gz, C:\old.dir\file gives nothing). */
juce::String getPathExtension (const juce::String& path);

/** getPathExtension of the file's full path. */
juce::String getFileExtension (const juce::File& file);

} // namespace qel
