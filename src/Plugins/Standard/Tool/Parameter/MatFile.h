// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Engine/FileLoaderElement.h"
#include "Libraries/VimorSDK/File/FileFormat.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"
#include "Libraries/VimorSDK/Tool/LinkModifier.h"
#include "Libraries/VimorSDK/Tool/LinkTarget.h"

#include <vector>

namespace vimor
{
/** The samples of a ".mat" curve file: sample i comes from line i. Not saved. */
class MatFileContent : public qel::Object
{
    QEL_OBJECT (MatFileContent, qel::Object)

public:
    /** No samples. */
    MatFileContent() = default;

    /** The samples, one per line. */
    std::vector<float> samples;
};

/** The samples of ".mat" text: one per line (split at LF, CR LF or CR; the empty line after a
    final line break counts), each the line's leading decimal number, 0 when the line does not
    begin with one. */
std::vector<float> parseMatText (const juce::String& text);

/** The sample a position (seconds) picks at frameRate: index position × frameRate, truncated
    toward zero (0 at a frame rate of 0); 0 for an index outside the samples. */
float matSampleAt (const std::vector<float>& samples, double position, double frameRate);

/** A ".mat" curve file of the data root. */
class MatFile : public DataFile
{
    QEL_OBJECT (MatFile, DataFile)

public:
    /** A file without path. */
    MatFile() = default;
    /** A file for path. */
    explicit MatFile (const juce::File& path) : DataFile (path) {}
};

/** Reads ".mat" files: plain text, UTF-8, or UTF-16 with a byte-order mark; at most 1 GiB. */
class MatFileFormat : public FileFormat
{
    QEL_OBJECT (MatFileFormat, FileFormat)

public:
    /** The largest file read, in bytes. */
    static constexpr std::int64_t maximumFileSize = 1073741824;

    /** "mat". */
    const char* const* getFileExtensions() const override;
    /** Every file. */
    bool canLoad (FileLoadContext& context) const override;
    /** A new MatFileContent; null after reporting "file is empty or not a text file", or the
        file name + " file is too big: 1GO Max". */
    qel::Object* loadFileContent (FileLoadContext& context) const override;
};

/**
    Plays a ".mat" curve on its own transport: each change of the transport's position (a frame
    of playing, a seek) pushes the sample at that position, as a Real, through the modifiers to
    the targets. The transport's length follows the curve: one sample per frame of the time base
    (50 frames per second without one).

    @code
    player->file.setPath ("curves/speed.mat");
    player->transport.position.setValue (1.0, true);   // pushes sample 50 at 50 frames per second
    @endcode
*/
class ReferencedMatFileParameter : public FileLoaderElement<Tool, MatFileContent>, public LinkHost
{
    /** Declares transport, modifiers, targets and file. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferencedMatFileParameter, Tool);

    /** No file, a new transport. */
    ReferencedMatFileParameter();
    /** Deletes the modifiers and targets. */
    ~ReferencedMatFileParameter() override;

    /** A move of the transport's position flags the parameter; then the file loader's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Flags the parameter and sets the transport's length from the new content. */
    void onContentChanged() override;
    /** The content update and the tool's post-update, then the push when flagged. */
    void postUpdate (FrameInformation& frame) override;
    /** The file checks, the element's, then the modifiers for Real values and the targets. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The transport. */
    qel::Object* findCueTransport() override { return &transport; }

    /** The frame rate of the transport's time base, brought up to date from the context first. */
    double getFrameRate();
    /** The sample at the transport's position; 0 outside the curve or without content. */
    float getSampleAtPosition();

    /** Plays the curve. */
    StandalonePlayableCueTransport transport;
    /** Applied to each sample. */
    qel::OwnedVector<LinkModifier> modifiers;
    /** Where the samples go. */
    qel::OwnedVector<LinkTarget> targets;

private:
    ResolvedModifiers resolvedModifiers;
};

/** "Reference Matlab Curve": a ".mat" file becomes a parameter that plays it. */
class MatFileToReferencedMatFileParameter : public qel::Converter<MatFile, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (MatFileToReferencedMatFileParameter, qel::ObjectConverter)

public:
    /** "Reference Matlab Curve". */
    juce::String toString() const override;
    /** Whether the file can give MatFileContent. */
    bool canConvertTyped (const MatFile& file) const override;
    /** A new ReferencedMatFileParameter referencing file, stored in target; true. */
    bool convertTyped (qel::ExecutionContext& context, const MatFile& file, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
