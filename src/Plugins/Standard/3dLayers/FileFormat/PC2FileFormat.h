// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Point caches (".pc2"): a vertex animation baked to disk, the position of every point of a mesh
// for every sample. The file is a 32-byte header, then the samples:
//
//   offset  0  "POINTCACHE2" and a zero byte      offset 24  sampleRate (float, must be 1.0)
//   offset 12  version (int32, must be 1)         offset 28  numSamples (int32, 0 to 10^6)
//   offset 16  numPoints (int32, 0 to 10^6)       offset 32  numSamples × numPoints × (x, y, z) floats
//   offset 20  startFrame (float, ignored)
//
// All numbers are little-endian; bytes after the samples are not read.
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/FileFormat.h"

#include <cstdint>

namespace vimor
{
/**
    The decoded point cache, bound to shaders as the struct PC2FileContent: coordinate k (0 x,
    1 y, 2 z) of point p in sample s is element (s × numVertices + p) × 3 + k of positions.

    @code
    juce::String message;
    if (! content.loadFromFile (file, message))
        context.error (message);      // "walk.pc2 is not a PC2 file, invalid magic"
    @endcode
*/
class PC2FileContent : public qel::Object
{
    /** Declares friendlyName ".pc2 Content" and the shader source.
        Declares positions, numSamples and numVertices. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (PC2FileContent, qel::Object);
    /** An empty cache. */
    PC2FileContent();

    /** The largest point count and sample count a file may declare. */
    static constexpr std::int32_t maximumCount = 1000000;

    /**
        Reads file into the content. False with the reason in message (the file name followed by
        " is not a PC2 file, file is too tiny", " is not a PC2 file, invalid magic", " this PC2
        file version is not supported (only support version 1)", or "Vimor doesn't support pc2
        with a sample rate different of 1.0"), the content untouched. A file holding less than
        half of the samples its header announces is refused with the file name followed by
        " has not the correct size, the file may be corrupted !" before anything is allocated; a
        smaller shortfall gives true with that text in message as a warning, the missing floats
        read as 0. Otherwise true with an empty message.
    */
    bool loadFromFile (const juce::File& file, juce::String& message);
    /** loadFromFile on a stream whose bytes are the file's; name is the file's name for messages. */
    bool loadFromStream (juce::InputStream& stream, const juce::String& name, juce::String& message);

    /** Every sample's floats in file order. */
    qel::Float32Buffer positions;
    /** The file's sample count. */
    qel::PositiveInteger numSamples;
    /** The file's point count. */
    qel::PositiveInteger numVertices;

private:
    void storePositions (const float* floats, std::uint64_t count);
};

/** A ".pc2" point-cache file of the data root. numVertices and numSamples describe the content
    that an animation last received (the file never reads the cache itself). */
class PC2File : public DataFile
{
    /** Declares numVertices and numSamples, read-only. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PC2File, DataFile);
    /** A file without path. */
    PC2File();
    /** A file for path. */
    explicit PC2File (const juce::File& path);

    /** The data file's dependencies, then numVertices and numSamples. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** numVertices as the second entry, numSamples as the third. */
    void collectSummaryVariables (FileSummary& summary) override;
    /** The data file's text, then "Num Vertices: " and "Num Samples: " lines, labels in bold. */
    juce::AttributedString getInformationText() const override;

    /** The point count of the last content received. */
    qel::PositiveInteger numVertices;
    /** The sample count of the last content received. */
    qel::PositiveInteger numSamples;
};

/** Reads ".pc2" files into PC2FileContent (see PC2FileContent::loadFromFile). */
class PC2FileFormat : public FileFormat
{
    QEL_OBJECT (PC2FileFormat, FileFormat)

public:
    /** "pc2". */
    const char* const* getFileExtensions() const override;
    /** Every file. */
    bool canLoad (FileLoadContext& context) const override;
    /** A new PC2FileContent (after reporting a short sample block as a warning), or null after
        reporting why the file was refused as an error. */
    qel::Object* loadFileContent (FileLoadContext& context) const override;
};

} // namespace vimor
