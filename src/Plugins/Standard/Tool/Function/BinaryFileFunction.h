// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/BufferLayout.h"
#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/FileLoaderElement.h"
#include "Libraries/VimorSDK/File/FileFormat.h"
#include "Libraries/VimorSDK/Function/BufferScalarFunction.h"

#include <cstdint>
#include <vector>

namespace vimor
{
/** How raw bytes are read as samples. */
struct BinaryDecoding
{
    std::uint64_t offset = 0;
    std::uint64_t gap = 0;
    int type = qel::BufferComponentType::int8;
    bool bigEndian = false;
    float scale = 1.0f;
    float valueOffset = 0.0f;
};

/** The most samples a binary-file function decodes. */
constexpr std::uint64_t maximumBinarySamples = 268435456;

/** The number of samples the bytes give: (n − offset) / (gap + component size), rounded down;
    0 when the offset is at or past the end. */
std::uint64_t countBinarySamples (std::uint64_t numBytes, const BinaryDecoding& decoding);

/** The byte size of a component type (1 for an unknown one). */
int getComponentByteSize (int type);

/** Decodes count samples of bytes into samples (scale × value + offset, in single precision);
    count must not exceed countBinarySamples. Packed types read 0; floats are little-endian. */
void decodeBinarySamples (const std::uint8_t* bytes, const BinaryDecoding& decoding, float* samples, std::uint64_t count);

/** A raw binary file; its content is a UInt8Buffer. */
class BinaryFile : public DataFile
{
    QEL_OBJECT (BinaryFile, DataFile)

public:
    /** A file without path. */
    BinaryFile() = default;
    /** A file for path. */
    explicit BinaryFile (const juce::File& path) : DataFile (path) {}
};

/** Reads ".bin" files whole into byte buffers, at most 1 GiB. */
class BinaryFileFormat : public FileFormat
{
    QEL_OBJECT (BinaryFileFormat, FileFormat)

public:
    /** The largest file read, in bytes. */
    static constexpr std::int64_t maximumFileSize = 1073741824;

    /** "bin". */
    const char* const* getFileExtensions() const override;
    /** Whether the file exists. */
    bool canLoad (FileLoadContext& context) const override;
    /** A new UInt8Buffer holding the bytes; null after reporting the file name + " file is too
        big: 1GO Max" or + " loading error: unable to read file content". */
    qel::Object* loadFileContent (FileLoadContext& context) const override;
};

/**
    A function of time read from a binary file: the bytes are decoded into samples (component
    type, offset, gap, byte order), scaled and offset, and spread over [begin, end], which by
    default follows the length of the enclosing timeline cue.

    The generated classes BinaryFileFunction({target=T}) are buffer scalar functions from Seconds
    to T.
*/
class BinaryFileFunction : public FileLoaderElement<BufferScalarFunction, qel::UInt8Buffer>
{
    QEL_OBJECT (BinaryFileFunction, BufferScalarFunction)

public:
    /** friendlyName "Binary File" (generated classes). */
    static void declareGeneratedAttributes (qel::DeclarationContext& c);
    /** Declares the buffer function's variables, then values, autoLength, file, fileOffset,
        componentType, componentGap, bigEndian, valuesScale and valuesOffset. */
    static void declareGeneratedVariables (qel::DeclarationContext& c);

    /** No file; automatic length. */
    BinaryFileFunction();

    /** Decodes the content into values. */
    void onContentChanged() override;
    /** A change of a decoding setting decodes again (once preloaded); then the file loader's. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The automatic length, then the function's evaluation. */
    bool evaluate (double x, qel::Object& output) override;
    /** The whole Seconds range: the function is defined at every time; true. */
    bool getDefinitionBounds (double& min, double& max) override;
    /** The file loader's check, then the decoding problem as an error. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The automatic length, then the file loader's preload. */
    bool preload() override;
    /** begin and end are editable only without automatic length. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** begin := 0 and end := the enclosing timeline cue's length, when autoLength is set and
        there is such a cue. */
    void applyAutomaticLength();
    /** Decodes the content into values (empty without content); a content above
        maximumBinarySamples samples leaves values empty with an error status. */
    void decode();
    /** The text of the last decoding problem; empty when there was none. */
    const juce::String& getDecodingError() const noexcept { return decodingError; }

    /** Keep [begin, end] at [0, the enclosing timeline cue's length]. */
    qel::Boolean autoLength { true };
    /** Bytes skipped at the start. */
    qel::PositiveInteger fileOffset;
    /** The type of each sample. */
    qel::BufferComponentType componentType;
    /** Bytes skipped after each sample. */
    qel::PositiveInteger componentGap;
    /** Byte order of integer samples. */
    qel::Boolean bigEndian;
    /** Factor applied to each sample. */
    qel::Real valuesScale { 1.0 };
    /** Added to each scaled sample. */
    qel::Real valuesOffset;

private:
    juce::String decodingError;
};

} // namespace vimor
