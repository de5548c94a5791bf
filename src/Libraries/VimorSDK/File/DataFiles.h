// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/AutoDeclaredSingletons.h"

#include <juce_core/juce_core.h>

namespace vimor
{
class File;

/**
    The data-file kinds added by components: one instance of every concrete class derived from
    DataFile, in the order their classes were initialised. A class claims extensions with its class
    attribute "extension" (without dot, ";" separated).

    Threads: created once per process under a lock; its set changes while libraries initialise, and
    any thread may look paths up between such changes.
*/
class DataFiles : public qel::AutoDeclaredSingletons
{
public:
    /** The set, created on first use; null for a re-entrant call made while it is being created. */
    static DataFiles* getInstance();
    /** The set when it exists, else null. */
    static DataFiles* getInstanceIfCreated() noexcept;
    /** Clears the process-wide pointer when it points here. */
    ~DataFiles() override;

    /** A new file of the first registered class whose extensions hold the path's (lower-cased),
        with nativeFile set to path; null when none matches or the path has no extension. */
    File* createFileForPath (const juce::File& path) const;
    /** createFileForPath with the path's extension given: lower-cased, without its dot. */
    File* createFileForPath (const juce::File& path, const juce::String& lowerCaseExtension) const;

    /** createFileForPath with the extension given as text (lower-cased, without its dot). */
    File* createFileForExtension (const juce::File& path, juce::CharPointer_UTF8 lowerCaseExtension) const;

private:
    DataFiles();
};

/** A new, unowned file object of the right kind for path, or null: documents by their extension
    (a directory needs a ".content" file), directories, cube maps, preset libraries, then the
    data-file kinds by extension and by the content the file formats would produce. A path that
    exists as a file of no known kind becomes a plain DataFile. Any thread. */
File* createFileForPath (const juce::File& path);

/** What a status query of a path (links followed) finds. */
enum class NativeFileKind
{
    missing,
    directory,
    other ///< anything else that exists: a file, a device, a pipe
};

/** createFileForPath for a path of the kind given, as a listing of its folder has just seen it:
    no status query is made. */
File* createFileForPath (const juce::File& path, NativeFileKind kind);

/** The content class the file formats would produce for path: the fileContent class attribute of
    the first converter accepting a data file on path; the class Object when none has one. */
qel::Class* findFileContentClass (const juce::File& path);

/** text.toLowerCase(), read from its bytes when they are all ASCII (only A to Z change then, in
    the C locale that the engine keeps): the toolkit decodes and maps each character, and a
    listing lowers every name. */
juce::String toLowerCaseText (const juce::String& text);

/** juce::String (juce::CharPointer_UTF8 (bytes)) for the length bytes at bytes (no zero among
    them): ASCII text is copied as it is, where the toolkit reads and writes it character by
    character; anything else is read as the toolkit reads it. */
juce::String textOfBytes (const char* bytes, size_t length);

/** first + second, their bytes copied at once into one allocation: the toolkit's concatenation
    steps through both texts to find their ends, and a listing joins a few texts per file. */
juce::String joinedText (const juce::String& first, const juce::String& second);

/** Makes a document without content class for a path (installed by the document classes). */
using PlainDocumentFactory = File* (*) (const juce::File& path);
/** Installs the maker of documents without content class; null removes it. */
void setPlainDocumentFactory (PlainDocumentFactory factory);

} // namespace vimor
