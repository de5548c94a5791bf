// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace vimor
{
class File;

/** What a file format receives for one read of a file: built per call, destroyed after it. */
class FileLoadContext
{
public:
    /** A context on file; messages go to context, or to the calling thread's when null. */
    FileLoadContext (File& file, qel::ExecutionContext* context);
    /** Closes the stream when one was opened. */
    ~FileLoadContext();

    /** An input stream on the native file, opened on the first request when the file exists and
        kept until the context is destroyed; null when it cannot be opened. */
    juce::InputStream* getInputStream();
    /** Where messages go. */
    qel::ExecutionContext& getExecutionContext() const;

    /** A copy of the file's native path. */
    const juce::File nativeFile;
    /** The file being read. */
    File& file;
    /** The native file's name with extension. */
    const juce::String fileName;

private:
    qel::ExecutionContext* context;
    std::unique_ptr<juce::InputStream> stream;
    bool streamRequested = false;
};

/**
    Turns a file of the data root into the object it holds: a converter from a File to an owned
    pointer of the format's content class. A format accepts a file when the text after the last dot
    of its name, lower-cased, is one of getFileExtensions and canLoad passes.

    Concrete formats declare a FileFormat(X) class as their base, X being the content they produce:

    @code
    class PngReader : public vimor::PixelFileFormat { ... };
    qel::declareClass<PngReader> (library, "PngReader", "PixelFileFormat");  // FileFormat(Color2dBuffer)
    @endcode

    Threads: a format holds no state; the data and rendering threads may use it at once.
*/
class FileFormat : public qel::Converter<File, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (FileFormat, qel::ObjectConverter)

public:
    /** "Import " followed by the friendly name of the content class (the class attribute
        fileContent; Object without one). */
    juce::String toString() const override;
    /** Reads the file with loadFileContent and stores the object in target, notifying; false when
        nothing was read. */
    bool convertTyped (qel::ExecutionContext& context, const File& file, qel::ObjectOwnedPointer& target) const override;
    /** The extension test, then canLoad on a context without execution context. */
    bool canConvertTyped (const File& file) const override;

    /** The format's class name. */
    virtual juce::String getFormatName() const;
    /** The lower-case extensions without dot, ending with a null entry. */
    virtual const char* const* getFileExtensions() const = 0;
    /** The format's own acceptance test; false here. */
    virtual bool canLoad (FileLoadContext& context) const;
    /** Reads the file and returns a new content object, or null on failure. */
    virtual qel::Object* loadFileContent (FileLoadContext& context) const = 0;
    /** Whether a copy of this format's content (qel::Object::clone) holds all of it and the
        content never changes once loaded. Then a data file whose copy on another service already
        holds the content of the same version of the file takes a copy of that content (on its own
        thread) instead of reading the file again. False here. */
    virtual bool isContentCopyComplete() const { return false; }
};

/** The base of formats that never accept a file by themselves; it has no meta-class of its own. */
class DummyFileFormat : public FileFormat
{
public:
    /** False. */
    bool canLoad (FileLoadContext& context) const override;
};

/** Makes the abstract classes FileFormat(X): formats producing X, class attribute fileContent = X. */
class FileFormatClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class FileFormatClass;
    /** A new FileFormatClass. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** The parameter fileContent, of any class. */
    void declareParameters (qel::ExecutionContext& context) override;
};

} // namespace vimor
