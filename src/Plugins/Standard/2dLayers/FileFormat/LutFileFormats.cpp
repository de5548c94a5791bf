// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/LutFileFormats.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/File/ToolkitParserInput.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vimor
{
namespace
{
constexpr int maximumSize = 256;
constexpr int maximumLookDepth = 64;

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
bool parseFloat (std::string_view token, float& value)
{
    if (token.empty())
        return false;
    // strtod needs a terminated text; tokens of a table are short.
    char buffer[64];
    std::string longToken;
    const char* text = buffer;
    if (token.size() < sizeof (buffer))
    {
        std::memcpy (buffer, token.data(), token.size());
        buffer[token.size()] = 0;
    }
    else
    {
        longToken.assign (token);
        text = longToken.c_str();
    }
    char* end = nullptr;
    const double parsed = std::strtod (text, &end);
    if (end != text + token.size() || ! std::isfinite (parsed) || std::abs (parsed) > 3.0e38)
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
namespace
{
/** The bytes as text: UTF-8 when they are valid UTF-8, else each byte as the Latin-1 character
    of its value. */
juce::String textOfBytes (std::string_view bytes, bool latin1)
{
    if (! latin1 && juce::CharPointer_UTF8::isValidString (bytes.data(), (int) bytes.size()))
        return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
    juce::String text;
    for (const char c : bytes)
        text += juce::String::charToString ((juce::juce_wchar) (unsigned char) c);
    return text;
}

/** The line split as tokensOf splits it, the first three tokens in tokens; the token count. */
size_t splitDataLine (std::string_view line, std::string_view (&tokens)[3])
{
    size_t count = 0, start = 0;
    bool quoted = false;
    for (size_t i = 0; i <= line.size(); ++i)
    {
        if (i < line.size() && line[i] == '"')
            quoted = ! quoted;
        if (i == line.size() || (! quoted && (line[i] == ' ' || line[i] == '\t')))
        {
            if (count < 3)
                tokens[count] = line.substr (start, i - start);
            ++count;
            start = i + 1;
        }
    }
    return count;
}

/**
    Reads ".cube" lines one at a time, so that a file is never held whole: the entries go straight
    into the table when the text is long enough to hold them all, and are only counted otherwise
    (such a table is refused at the end).
*/
class CubeLutParser
{
public:
    /** byteCount: the size of the whole text, or negative when unknown. */
    CubeLutParser (const juce::String& tableName, std::int64_t byteCount) : name (tableName), textBytes (byteCount) {}

    /** Reads one line, without its line break; false once the text is refused. */
    bool addLine (std::string_view line)
    {
        if (line.find_first_not_of (" \t\f\v") == std::string_view::npos || line[0] == '#')
            return true;
        if (! inData)
        {
            const auto tokens = tokensOf (std::string (line));
            const auto& key = tokens[0];
            if (! (key > "+" && key < ":"))
                return readHeaderLine (tokens);
            inData = true;
            if (! startData())
                return false;
        }
        if (entries == expected)
        {
            ++extra;
            return true;
        }
        std::string_view tokens[3];
        const auto count = splitDataLine (line, tokens);
        if (count != 3)
            return fail ("invalid color line should be 3 element got " + juce::String ((int) count));
        float entry[3];
        for (int c = 0; c < 3; ++c)
            if (! parseFloat (tokens[c], entry[c]))
                return fail ("invalid color value " + textOfBytes (tokens[c], latin1));
        if (direct != nullptr)
            std::memcpy (direct + entries * 3, entry, sizeof (entry));
        else if (collect)
            pending.insert (pending.end(), entry, entry + 3);
        ++entries;
        return true;
    }

    /** Marks the text as Latin-1 (it is not valid UTF-8): the title is read that way. */
    void setLatin1() { latin1 = true; }

    /** The table after the last line, or the reason it is refused. */
    LutReadResult finish()
    {
        if (error.isNotEmpty())
            return failure (error);
        if (! inData && ! startData())
            return failure (error);
        if (entries + extra != expected)
        {
            const auto declared = ToolkitParserInput::formatCount ((std::int64_t) expected);
            const auto held = ToolkitParserInput::formatCount ((std::int64_t) (entries + extra));
            return failure (extra > 0 ? name + " holds " + held + " entries, more than the " + declared + " declared"
                                      : name + " holds " + held + " of " + declared + " entries");
        }
        if (table == nullptr)
        {
            table = makeTable (size);
            if (table == nullptr)
                return failure ("invalid file size isn't consistent with the data");
            auto* bytes = table->lockForWriting();
            std::memcpy (bytes, pending.data(), pending.size() * sizeof (float));
            table->unlockForWriting (bytes);
        }
        else
        {
            table->unlockForWriting (direct);
        }
        table->domainMinimum = minimum;
        table->domainMaximum = maximum;
        table->setName (textOfBytes (title, latin1));
        return { std::move (table), {} };
    }

private:
    bool fail (const juce::String& message)
    {
        error = message;
        return false;
    }

    bool readHeaderLine (const std::vector<std::string>& tokens)
    {
        const auto& key = tokens[0];
        if (key == "TITLE")
        {
            if (hasTitle)
                return fail ("invalid file with multiple TITLE section");
            if (tokens.size() != 2)
                return fail ("invalid TITLE section");
            hasTitle = true;
            title = tokens[1];
        }
        else if (key == "DOMAIN_MIN" || key == "DOMAIN_MAX")
        {
            const bool isMinimum = key == "DOMAIN_MIN";
            if (isMinimum ? hasMinimum : hasMaximum)
                return fail ("invalid file with multiple " + juce::String (key) + " section");
            if (tokens.size() != 4)
                return fail ("invalid DOMAIN section");
            auto& bound = isMinimum ? minimum : maximum;
            for (int c = 0; c < 3; ++c)
                if (! parseFloat (tokens[(size_t) c + 1], bound[c]))
                    return fail ("invalid DOMAIN section");
            (isMinimum ? hasMinimum : hasMaximum) = true;
        }
        else if (key == "LUT_1D_SIZE")
            return fail ("lookup table 1D are not supported yet for .cube file format");
        else if (key == "LUT_3D_SIZE")
        {
            if (size != 0)
                return fail ("invalid file with multiple LUT_3D_SIZE section");
            if (tokens.size() != 2)
                return fail ("invalid LUT_3D_SIZE section");
            const auto n = leadingInteger (tokens[1]);
            if (n < 2 || n > maximumSize)
                return fail ("invalid size (" + juce::String (n) + ") for LUT_3D_SIZE");
            size = (int) n;
        }
        return true;
    }

    /** Checks the header once it has ended and prepares the storage of the entries. */
    bool startData()
    {
        if (size == 0)
            return fail ("invalid file cannot determine if it a 1D or a 3D lookup table");
        // An empty domain would divide by zero when the table is sampled.
        for (int c = 0; c < 3; ++c)
            if (! (minimum[c] < maximum[c]))
                return fail ("invalid DOMAIN section");
        expected = (size_t) size * (size_t) size * (size_t) size;
        // Each entry takes at least "0 0 0" and a line break.
        const bool canBeWhole = textBytes < 0 || (std::uint64_t) textBytes + 1 >= expected * 6;
        if (canBeWhole && textBytes >= 0)
        {
            table = makeTable (size);
            if (table == nullptr)
                return fail ("invalid file size isn't consistent with the data");
            direct = static_cast<float*> (table->lockForWriting());
        }
        collect = canBeWhole && direct == nullptr;
        return true;
    }

    const juce::String name;
    const std::int64_t textBytes;
    juce::String error;
    bool latin1 = false, inData = false;

    std::string title;
    bool hasTitle = false, hasMinimum = false, hasMaximum = false;
    glm::vec3 minimum { 0.0f }, maximum { 1.0f };
    int size = 0;

    size_t expected = 0, entries = 0, extra = 0;
    std::unique_ptr<LutColor3dBuffer> table;
    float* direct = nullptr;
    bool collect = false;
    std::vector<float> pending;
};

/** Feeds bytes to a parser line by line (any line break ends a line) up to the first zero byte,
    as the text reader stops there. */
class CubeLineSplitter
{
public:
    explicit CubeLineSplitter (CubeLutParser& target) : parser (target) {}

    /** False once the parser refused the text or a zero byte ended it. */
    bool add (const char* bytes, size_t size)
    {
        size_t start = 0;
        for (size_t i = 0; i < size; ++i)
        {
            const char c = bytes[i];
            if (c != '\n' && c != '\r' && c != 0)
                continue;
            if (! line (bytes + start, i - start) || c == 0)
                return false;
            start = i + 1;
        }
        carried.append (bytes + start, size - start);
        return true;
    }

    /** Reads the last line. */
    void finish()
    {
        if (! carried.empty())
            line (nullptr, 0);
    }

    bool isValidUtf8 = true;

private:
    bool line (const char* bytes, size_t size)
    {
        std::string_view text (bytes, size);
        if (! carried.empty())
        {
            carried.append (bytes, size);
            text = carried;
        }
        isValidUtf8 = isValidUtf8 && juce::CharPointer_UTF8::isValidString (text.data(), (int) text.size());
        const bool accepted = parser.addLine (text);
        carried.clear();
        return accepted;
    }

    CubeLutParser& parser;
    std::string carried;
};
} // namespace

LutReadResult readCubeLut (const juce::String& text, const juce::String& name)
{
    const auto* bytes = text.toRawUTF8();
    const auto size = text.getNumBytesAsUTF8();
    CubeLutParser parser (name, (std::int64_t) size);
    CubeLineSplitter lines (parser);
    if (lines.add (bytes, size))
        lines.finish();
    return parser.finish();
}

LutReadResult readCubeLut (juce::InputStream& stream, const juce::String& name)
{
    const auto total = stream.getTotalLength();
    char mark[3] = {};
    const auto marked = stream.read (mark, 3);
    // UTF-16 is read whole and decoded, as the text reader takes it.
    if (marked >= 2 && ((mark[0] == '\xfe' && mark[1] == '\xff') || (mark[0] == '\xff' && mark[1] == '\xfe')))
    {
        juce::MemoryBlock bytes (mark, (size_t) marked);
        stream.readIntoMemoryBlock (bytes);
        return readCubeLut (decodeLutText (bytes.getData(), bytes.getSize()), name);
    }
    const bool utf8Mark = marked == 3 && mark[0] == '\xef' && mark[1] == '\xbb' && mark[2] == '\xbf';
    CubeLutParser parser (name, total < 0 ? -1 : total - (utf8Mark ? 3 : 0));
    CubeLineSplitter lines (parser);
    bool reading = utf8Mark || marked <= 0 || lines.add (mark, (size_t) marked);
    std::vector<char> chunk (1 << 16);
    while (reading)
    {
        const auto got = stream.read (chunk.data(), (int) chunk.size());
        if (got <= 0)
        {
            lines.finish();
            break;
        }
        reading = lines.add (chunk.data(), (size_t) got);
    }
    if (! lines.isValidUtf8)
        parser.setLatin1();
    return parser.finish();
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
    // It reads past the text on some malformed references, and recurses once per level of
    // elements: a look file needs three.
    if (const auto found = ToolkitParserInput::checkXml (text, maximumLookDepth); ! found.isSafe())
        return failure (found.tooDeep ? found.reason : juce::String ("not a valid xml file"));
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
qel::Object* loadTable (FileLoadContext& context, bool cube)
{
    auto* stream = context.getInputStream();
    LutReadResult result;
    if (stream == nullptr)
        result = failure ("could not open the file");
    else if (cube)
        result = readCubeLut (*stream, context.fileName);
    else
    {
        juce::MemoryBlock bytes;
        stream->readIntoMemoryBlock (bytes);
        result = readLookLut (decodeLutText (bytes.getData(), bytes.getSize()));
    }
    if (result.table == nullptr)
    {
        context.getExecutionContext().error (context.fileName + " loading error: " + result.error);
        return nullptr;
    }
    if (! cube)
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
    return loadTable (context, true);
}

bool CubeLutFileFormat::isContentCopyComplete() const
{
    return true;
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
    return loadTable (context, false);
}

bool LookLutFileFormat::isContentCopyComplete() const
{
    return true;
}

} // namespace vimor
