// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/FileFormat.h"

namespace vimor
{
class SvgContent;

/**
    Reads an ".svg" file with the toolkit's SVG support into a SvgContent holding its outlines.
    The document is parsed from the file's text alone, so no other file it names (an external DTD
    or entity, a linked image) is ever read.
*/
class SvgFileFormat : public FileFormat
{
    QEL_OBJECT (SvgFileFormat, FileFormat)

public:
    /** "Juce Svg loader". */
    juce::String getFormatName() const override;
    /** "svg". */
    const char* const* getFileExtensions() const override;
    /** Whether the path exists, as a file or a directory. */
    bool canLoad (FileLoadContext& context) const override;
    /** The outlines, or null after reporting why (readSvgText's error) after the file's name and
        ": ". */
    qel::Object* loadFileContent (FileLoadContext& context) const override;

    /** The outlines of the SVG document text; null with error set when it is not XML (the XML
        parser's error), not a drawing ("xml data cannot be converted to SVG"), or refused before
        parsing (see ToolkitParserInput::checkXml: a malformed reference, entities referring to
        other entities, elements nested deeper than maximumElementDepth). Takes the toolkit lock
        while the drawing exists. */
    static SvgContent* readSvgText (const juce::String& text, juce::String& error);

    /** The deepest nesting of elements read. */
    static constexpr int maximumElementDepth = 512;
};

} // namespace vimor
