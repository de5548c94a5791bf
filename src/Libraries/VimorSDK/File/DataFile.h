// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/MemorySize.h"
#include "Libraries/VimorSDK/File/File.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

namespace vimor
{
/**
    A leaf file of the data root (neither a directory nor a document) whose content a file format
    loads while the file has users. It records the native file's size and a status saying whether
    the system can use the file.

    @code
    file.addUser (reference);                 // on the data thread: loads the content
    auto* picture = file.getContent();        // the content object, or null
    file.updateStatus();                      // "x.mp3": warning, "Only wav, aif and aiff ..."
    @endcode

    Threads: the data thread loads and unloads the content while the rendering thread may load the
    content of its mirrored copy; the content pointer is read and written under the content lock,
    and the conversion itself runs outside it.
*/
class DataFile : public File
{
    QEL_OBJECT (DataFile, File)

public:
    /** Declares size (read-only, shown in Kb) and status. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A data file without path. */
    DataFile();
    /** A data file for path. */
    explicit DataFile (const juce::File& path);
    /** Deletes the content with its pointer. */
    ~DataFile() override;

    //==============================================================================
    /** Builds the content with the first file format accepting the file (else the file's own
        conversion) unless content is held; false without a fileContent class or when the
        conversion fails. Opens the section "Opening " + native path on the calling thread's
        execution context while it reads the file. When the format's content copies whole
        (FileFormat::isContentCopyComplete) and another data file of the process (the other
        service's copy) holds the content of the same version of the native file, the content is
        a copy of that one and the file is not read. After a failed conversion, answers false
        without trying again (and without reporting) until the native file's modification time
        or size changes. */
    bool loadContent() override;
    /** Deinitialises and deletes the content; nothing when none is held. */
    void unloadContent() override;
    /** Whether content is held, read under the content lock. */
    bool isContentLoaded() const override;
    /** The native file's modification time, from a status query that reads its size too: the
        refresh of the modification check in progress takes that size (see
        refreshFileInformation). */
    juce::Time getLastModificationTime() const override;
    /** Sets size from the native file (0 when unreadable; within a modification check, the size
        read with the time it compared) and queues an automatic preview when one is due. */
    void refreshFileInformation (qel::ExecutionContext& context) override;
    /** The file's dependencies, then size and status. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The file's text, then "Size: " in Kb. */
    juce::AttributedString getInformationText() const override;
    /** Moves the native file and its ".bin" companion; reports "Could not move document " + name. */
    bool moveNativeFile (const juce::File& target, CompositeFile* destination, qel::ExecutionContext& context) override;
    /** Copies the native file and its ".bin" companion; reports "Could not clone file " + name. */
    bool cloneNativeFile (qel::ExecutionContext& context, const juce::File& target, qel::UidRemapper* remapping, CompositeFile* destination) override;

    //==============================================================================
    /** False with a message when the file's format is outside what is supported officially; true here. */
    virtual bool checkFormatSupport (juce::String& message);
    /** False with a message when a recommendation applies; true here. */
    virtual bool checkRecommendations (juce::String& message);
    /** False with a message when the descriptive variables show that reading failed; true here. */
    virtual bool checkReadable (juce::String& message);

    /** Recomputes status from size, the class and the three checks, in a volatile transaction. */
    void updateStatus();
    /** The loaded content, read under the content lock; null when none is loaded. */
    qel::Object* getContent() const;
    /** The first error the last failed conversion of loadContent reported; empty after a
        conversion that succeeded or reported nothing. Read it on the thread that loads. */
    const juce::String& getLoadError() const noexcept { return loadError; }
    /** The native file name's text after its last dot, lower-cased; empty without a dot. */
    juce::String getLowerCaseExtension() const;

    qel::MemorySize size;
    qel::SuccessStatus status;

private:
    void releaseContent (bool notify);

    mutable std::mutex contentLock;
    qel::ObjectOwnedPointer contentPointer;
    /** The native file's modification time (ms) and size. */
    using FileVersion = std::pair<juce::int64, juce::int64>;
    /** The version whose conversion failed last, if any. */
    std::optional<FileVersion> failedVersion;
    juce::String loadError;
    /** The size read with the modification time, and the check it was read for (0: none).
        Atomic, as other threads may ask for the time while the data thread checks. */
    mutable std::atomic<std::uint64_t> sizeReadWithTime { 0 };
    mutable std::atomic<std::uint32_t> sizeReadForCheck { 0 };
};

} // namespace vimor
