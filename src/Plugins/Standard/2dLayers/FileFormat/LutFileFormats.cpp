// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/LutFileFormats.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Type/PixelFormat.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace vimor
{
namespace
{
constexpr int maximumSize = 256;

const graphics::PixelFormat& lutPixelFormat()
{
    static const graphics::PixelFormat format (graphics::PixelColorSpace::rgb, 0, graphics::PixelSubSampling::none, qel::BufferComponentType::float32,
                                               graphics::PixelCompression::none);
    return format;
}

LutReadResult failure (const juce::String& message)
{
    return { nullptr, message };
}

/** The line split at every space and tab; text between double quotes is not split. */
std::vector<std::string> tokensOf (const std::string& line)
{
    std::vector<std::string> tokens (1);
    bool quoted = false;
    for (const char c : line)
    {
        if (c == '"')
            quoted = ! quoted;
        if (! quoted && (c == ' ' || c == '\t'))
            tokens.emplace_back();
        else
            tokens.back() += c;
    }
    return tokens;
}

/** The whole token as a finite float, or false. */
bool parseFloat (const std::string& token, float& value)
{
    if (token.empty())
        return false;
    char* end = nullptr;
    const double parsed = std::strtod (token.c_str(), &end);
    if (end != token.c_str() + token.size() || ! std::isfinite (parsed) || std::abs (parsed) > 3.0e38)
        return false;
    value = (float) parsed;
    return true;
}

/** The integer at the start of token (as an integer value reads it), saturated to ±10^12. */
long long leadingInteger (const std::string& token)
{
    size_t i = 0;
    const bool negative = i < token.size() && token[i] == '-';
    if (i < token.size() && (token[i] == '-' || token[i] == '+'))
        ++i;
    long long value = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
        value = std::min (value * 10 + (token[i] - '0'), 1000000000000LL);
    return negative ? -value : value;
}

/** A table of n³ zero entries over the unit domain, or null when the bytes cannot be had. */
std::unique_ptr<LutColor3dBuffer> makeTable (int n)
{
    auto table = std::make_unique<LutColor3dBuffer>();
    if (! table->allocate (lutPixelFormat(), n, n, n))
        return nullptr;
    return table;
}
} // namespace

//==============================================================================
LutColor3dBuffer::LutColor3dBuffer()
{
    setClass (staticMetaClass);
}

void LutColor3dBuffer::copyTo (qel::Object& target) const
{
    OwnedColor3dBuffer::copyTo (target);
    if (auto* table = dynamic_cast<LutColor3dBuffer*> (&target))
    {
        table->domainMinimum = domainMinimum;
        table->domainMaximum = domainMaximum;
    }
}

//==============================================================================
juce::String decodeLutText (const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*> (data);
    if (size > (size_t) std::numeric_limits<int>::max())
        return {};
    // UTF-16 with its byte-order mark, as the stream reader decodes it.
    const bool utf16 = size >= 2 && ((bytes[0] == '\xfe' && bytes[1] == '\xff') || (bytes[0] == '\xff' && bytes[1] == '\xfe'));
    if (utf16)
        return size > 2 ? juce::String::createStringFromData (bytes, (int) size) : juce::String();
    // The UTF-8 mark is dropped here: JUCE reads past a text that holds nothing else.
    if (size >= 3 && bytes[0] == '\xef' && bytes[1] == '\xbb' && bytes[2] == '\xbf')
    {
        bytes += 3;
        size -= 3;
    }
    if (size == 0)
        return {};
    if (juce::CharPointer_UTF8::isValidString (bytes, (int) size))
        return juce::String::fromUTF8 (bytes, (int) size);
    juce::String text;
    text.preallocateBytes (size * 2);
    for (size_t i = 0; i < size; ++i)
        text += juce::String::charToString ((juce::juce_wchar) (unsigned char) bytes[i]);
    return text;
}

//==============================================================================
LutReadResult readCubeLut (const juce::String& text)
{
    // Lines on any line break; blank lines and comments dropped.
    std::vector<std::string> lines;
    {
        std::string line;
        const auto flush = [&] {
            const bool blank = line.find_first_not_of (" \t\f\v") == std::string::npos;
            if (! blank && line[0] != '#')
                lines.push_back (line);
            line.clear();
        };
        for (const char c : text.toStdString())
        {
            if (c == '\n' || c == '\r')
                flush();
            else
                line += c;
        }
        flush();
    }

    juce::String title;
    bool hasTitle = false, hasMinimum = false, hasMaximum = false;
    glm::vec3 minimum (0.0f), maximum (1.0f);
    int size = 0;
    size_t line = 0;
    for (; line < lines.size(); ++line)
    {
        const auto tokens = tokensOf (lines[line]);
        const auto& key = tokens[0];
        if (key > "+" && key < ":")
            break; // the first data line
        if (key == "TITLE")
        {
            if (hasTitle)
                return failure ("invalid file with multiple TITLE section");
            if (tokens.size() != 2)
                return failure ("invalid TITLE section");
            hasTitle = true;
            title = juce::String::fromUTF8 (tokens[1].data(), (int) tokens[1].size());
        }
        else if (key == "DOMAIN_MIN" || key == "DOMAIN_MAX")
        {
            const bool isMinimum = key == "DOMAIN_MIN";
            if (isMinimum ? hasMinimum : hasMaximum)
                return failure ("invalid file with multiple " + juce::String (key) + " section");
            if (tokens.size() != 4)
                return failure ("invalid DOMAIN section");
            auto& bound = isMinimum ? minimum : maximum;
            for (int c = 0; c < 3; ++c)
                if (! parseFloat (tokens[(size_t) c + 1], bound[c]))
                    return failure ("invalid DOMAIN section");
            (isMinimum ? hasMinimum : hasMaximum) = true;
        }
        else if (key == "LUT_1D_SIZE")
            return failure ("lookup table 1D are not supported yet for .cube file format");
        else if (key == "LUT_3D_SIZE")
        {
            if (size != 0)
                return failure ("invalid file with multiple LUT_3D_SIZE section");
            if (tokens.size() != 2)
                return failure ("invalid LUT_3D_SIZE section");
            const auto n = leadingInteger (tokens[1]);
            if (n < 2 || n > maximumSize)
                return failure ("invalid size (" + juce::String (n) + ") for LUT_3D_SIZE");
            size = (int) n;
        }
    }
    if (size == 0)
        return failure ("invalid file cannot determine if it a 1D or a 3D lookup table");
    // An empty domain would divide by zero when the table is sampled.
    for (int c = 0; c < 3; ++c)
        if (! (minimum[c] < maximum[c]))
            return failure ("invalid DOMAIN section");

    // The entries, parsed before the table is allocated; lines past the last entry are ignored.
    const size_t entries = (size_t) size * (size_t) size * (size_t) size;
    std::vector<float> values;
    for (; line < lines.size() && values.size() < entries * 3; ++line)
    {
        const auto tokens = tokensOf (lines[line]);
        if (tokens.size() != 3)
            return failure ("invalid color line should be 3 element got " + juce::String ((int) tokens.size()));
        for (const auto& token : tokens)
        {
            float v = 0.0f;
            if (! parseFloat (token, v))
                return failure ("invalid color value " + juce::String::fromUTF8 (token.data(), (int) token.size()));
            values.push_back (v);
        }
    }

    auto table = makeTable (size);
    if (table == nullptr)
        return failure ("invalid file size isn't consistent with the data");
    if (! values.empty())
    {
        auto* bytes = table->lockForWriting();
        std::memcpy (bytes, values.data(), values.size() * sizeof (float));
        table->unlockForWriting (bytes);
    }
    table->domainMinimum = minimum;
    table->domainMaximum = maximum;
    table->setName (title);
    return { std::move (table), {} };
}

//==============================================================================
LutReadResult readLookLut (const juce::String& text)
{
    // JUCE's XML parser never returns from a processing instruction followed by text inside an
    // element; a lookup table has none there, so such a text is refused before parsing.
    for (int i = text.indexOfChar ('<'); i >= 0; i = text.indexOfChar (i + 1, '<'))
        if (text[i + 1] != '?' && text[i + 1] != '!')
        {
            if (text.indexOf (i, "<?") >= 0)
                return failure ("not a valid xml file");
            break;
        }
    // Nor does it stop at the end of a text that ends inside a character reference ("&#X").
    if (text.lastIndexOfChar ('&') > text.lastIndexOfChar (';'))
        return failure ("not a valid xml file");
    const auto document = juce::parseXML (text);
    if (document == nullptr)
        return failure ("not a valid xml file");
    // Element names are compared exactly (the XML reader's own look-up ignores case).
    const auto childNamed = [] (const juce::XmlElement* parent, const char* name) -> const juce::XmlElement* {
        for (auto* child : parent->getChildIterator())
            if (child->getTagName() == name)
                return child;
        return nullptr;
    };
    if (document->getTagName() != "look")
        return failure ("not a look file");
    auto* lut = childNamed (document.get(), "LUT");
    if (lut == nullptr)
        return failure ("Lookup table section is missing from the file");

    // The text of element's single text child, without spaces, quotes and line breaks.
    const auto textOf = [] (const juce::XmlElement* element, juce::String& out) {
        if (element == nullptr || element->getNumChildElements() != 1 || ! element->getFirstChildElement()->isTextElement())
            return false;
        out = element->getFirstChildElement()->getText().removeCharacters (" \"'\r\n");
        return true;
    };
    juce::String sizeText, data;
    if (! textOf (childNamed (lut, "size"), sizeText))
        return failure ("could not find the size of the lookup table");
    const auto n = leadingInteger (sizeText.toStdString());
    if (n <= 0)
        return failure ("invalid size");
    if (n > maximumSize)
        return failure ("lookup table is too big");
    if (! textOf (childNamed (lut, "data"), data))
        return failure ("could not find the lookup table data");
    const size_t count = (size_t) n * (size_t) n * (size_t) n * 3;
    if ((size_t) data.length() != count * 8)
        return failure ("invalid lookup table data");

    std::vector<float> values (count);
    const auto* digits = data.toRawUTF8();
    for (size_t i = 0; i < count; ++i)
    {
        std::uint32_t bits = 0;
        for (size_t k = 0; k < 8; ++k)
        {
            const int digit = juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) digits[i * 8 + k]);
            if (digit < 0)
                return failure ("invalid lookup table data");
            bits = (bits << 4) | (std::uint32_t) digit;
        }
        std::memcpy (&values[i], &bits, sizeof (float));
        if (! std::isfinite (values[i]))
            return failure ("invalid lookup table data");
    }
    auto table = makeTable ((int) n);
    if (table == nullptr)
        return failure ("lookup table is too big");
    auto* bytes = table->lockForWriting();
    std::memcpy (bytes, values.data(), values.size() * sizeof (float));
    table->unlockForWriting (bytes);
    return { std::move (table), {} };
}

//==============================================================================
namespace
{
qel::Object* loadTable (FileLoadContext& context, LutReadResult (*read) (const juce::String&), bool nameAfterFile)
{
    auto* stream = context.getInputStream();
    juce::MemoryBlock bytes;
    if (stream != nullptr)
        stream->readIntoMemoryBlock (bytes);
    auto result = stream != nullptr ? read (decodeLutText (bytes.getData(), bytes.getSize())) : failure ("could not open the file");
    if (result.table == nullptr)
    {
        context.getExecutionContext().error (context.fileName + " loading error: " + result.error);
        return nullptr;
    }
    if (nameAfterFile)
        result.table->setName (context.nativeFile.getFileNameWithoutExtension());
    return result.table.release();
}
} // namespace

const char* const* CubeLutFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "cube", nullptr };
    return extensions;
}

bool CubeLutFileFormat::canLoad (FileLoadContext& context) const
{
    return context.nativeFile.existsAsFile();
}

qel::Object* CubeLutFileFormat::loadFileContent (FileLoadContext& context) const
{
    return loadTable (context, readCubeLut, false);
}

const char* const* LookLutFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "look", nullptr };
    return extensions;
}

bool LookLutFileFormat::canLoad (FileLoadContext& context) const
{
    return context.nativeFile.existsAsFile();
}

qel::Object* LookLutFileFormat::loadFileContent (FileLoadContext& context) const
{
    return loadTable (context, readLookLut, true);
}

} // namespace vimor
