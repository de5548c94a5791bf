// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Buffer/OwnedColor3dBuffer.h"
#include "Libraries/VimorSDK/File/FileFormat.h"

#include <glm/vec3.hpp>

#include <memory>

namespace vimor
{
/**
    A 3D colour lookup table as read from a file: N × N × N RGB float entries in file order (red
    fastest), with the input domain the file gives (0 to 1 unless it says otherwise). Entries are
    stored as written; a user of the table maps a colour c to (c − minimum) / (maximum − minimum).
*/
class LutColor3dBuffer : public graphics::OwnedColor3dBuffer
{
    QEL_OBJECT (LutColor3dBuffer, graphics::OwnedColor3dBuffer)

public:
    /** An empty table over the unit domain. */
    LutColor3dBuffer();
    /** Copies the variables and the domain. */
    void copyTo (qel::Object& target) const override;

    /** The input colour read at the first entry of each axis. */
    glm::vec3 domainMinimum { 0.0f };
    /** The input colour read at the last entry of each axis. */
    glm::vec3 domainMaximum { 1.0f };
};

/** The outcome of reading a table's text: the table, or null and the reason. */
struct LutReadResult
{
    std::unique_ptr<LutColor3dBuffer> table;
    juce::String error;
};

/** A table file's bytes as text: UTF-8 when they are valid UTF-8, else each byte as the Latin-1
    character of its value (the text parsers assume well-formed UTF-8). */
juce::String decodeLutText (const void* data, size_t size);

/** Reads ".cube" text (a 3D table; a 1D table is refused). Sizes outside 2..256, malformed lines
    and repeated sections are errors with the format's messages; so is a table with fewer or more
    entries than its size declares: name + " holds 10 of 16,777,216 entries", or name + " holds
    9 entries, more than the 8 declared". */
LutReadResult readCubeLut (const juce::String& text, const juce::String& name = "the table");

/** Reads ".cube" bytes from stream as readCubeLut reads their text (decodeLutText), line by line:
    the file is never held whole, and a whole table costs little more than its own size while it
    loads. Entries are stored only when the stream is long enough to hold them all. */
LutReadResult readCubeLut (juce::InputStream& stream, const juce::String& name);

/** Reads ".look" XML text: a "look" element with a "LUT" holding "size" (1..256) and "data", the
    entries as 8-digit hexadecimal float bit patterns. */
LutReadResult readLookLut (const juce::String& text);

/** The ".cube" lookup table format. Errors are reported as "<file name> loading error: <reason>". */
class CubeLutFileFormat : public FileFormat
{
    QEL_OBJECT (CubeLutFileFormat, FileFormat)

public:
    /** "cube". */
    const char* const* getFileExtensions() const override;
    /** Whether the file exists. */
    bool canLoad (FileLoadContext& context) const override;
    /** A new LutColor3dBuffer named after the TITLE, or null after reporting why. */
    qel::Object* loadFileContent (FileLoadContext& context) const override;
    /** True: a table is its variables and domain, and never changes once read. */
    bool isContentCopyComplete() const override;
};

/** The ".look" lookup table format. Errors are reported as "<file name> loading error: <reason>". */
class LookLutFileFormat : public FileFormat
{
    QEL_OBJECT (LookLutFileFormat, FileFormat)

public:
    /** "look". */
    const char* const* getFileExtensions() const override;
    /** Whether the file exists. */
    bool canLoad (FileLoadContext& context) const override;
    /** A new LutColor3dBuffer named after the file (without extension), or null after reporting why. */
    qel::Object* loadFileContent (FileLoadContext& context) const override;
    /** True: a table is its variables and domain, and never changes once read. */
    bool isContentCopyComplete() const override;
};

} // namespace vimor
