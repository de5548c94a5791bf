// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/FileFormat/PC2FileFormat.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace vimor
{
namespace
{
// Decodes a point cache into a PC2FileContent and presents the file kind to the plugin.
// loadFileContent creates the content, loadFromFile opens the file, and loadFromStream reads
// strictly forward: signature, header fields, then floats. The header is checked in full before
// positions is touched. The returned bool and the message together give three outcomes: false is
// an error, true with text is a warning, and true with empty text is a complete load.
constexpr int headerSize = 32;

/** Reads exactly byteCount bytes unless the stream ends first (juce reads at most 2 GiB at once);
    the number of bytes read. */
std::uint64_t readBytes (juce::InputStream& stream, void* destination, std::uint64_t byteCount)
{
    // 2^30 bytes per read keeps each request within the int that the stream's read takes, whatever
    // the total.
    constexpr std::uint64_t chunk = std::uint64_t (1) << 30;
    auto* bytes = static_cast<char*> (destination);
    std::uint64_t done = 0;
    while (done < byteCount)
    {
        const auto wanted = (int) std::min (chunk, byteCount - done);
        const int got = stream.read (bytes + done, wanted);
        // Zero at the end of the stream and a negative result on failure both stop the loop; the
        // caller sees either as a count below byteCount.
        if (got <= 0)
            break;
        done += (std::uint64_t) got;
    }
    return done;
}

// Assembles the value from its bytes, so the result is the same on any host byte order: 40 42 0F
// 00 gives 0x000F4240, which is 1000000. On a short read value keeps what it held.
bool readInt32 (juce::InputStream& stream, std::int32_t& value)
{
    char bytes[4];
    if (stream.read (bytes, 4) != 4)
        return false;
    value = (std::int32_t) juce::ByteOrder::littleEndianInt (bytes);
    return true;
}

bool readFloat32 (juce::InputStream& stream, float& value)
{
    std::int32_t bits = 0;
    if (! readInt32 (stream, bits))
        return false;
    // Copies the bit pattern rather than converting the number: bits 0x3F800000 become 1.0f, where
    // a cast would give 1065353216.0f.
    std::memcpy (&value, &bits, sizeof (value));
    return true;
}
} // namespace

//==============================================================================
void PC2FileContent::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\".pc2 Content\"");
    declare3dLayersShaderSource (c, "FileFormat/PC2FileContent.kglsl");
}

void PC2FileContent::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PC2FileContent::positions, "Float32Buffer", "positions");
    c.variable (&PC2FileContent::numSamples, "PositiveInteger", "numSamples");
    c.variable (&PC2FileContent::numVertices, "PositiveInteger", "numVertices");
}

PC2FileContent::PC2FileContent()
{
    qel::parentDeclaredMembers (*this);
}

bool PC2FileContent::loadFromFile (const juce::File& file, juce::String& message)
{
    message = {};
    const auto name = file.getFileName();
    juce::FileInputStream stream (file);
    if (! stream.openedOk())
    {
        message = name + " is not a PC2 file, file is too tiny";
        return false;
    }
    return loadFromStream (stream, name, message);
}

bool PC2FileContent::loadFromStream (juce::InputStream& stream, const juce::String& name, juce::String& message)
{
    message = {};
    const juce::String tooTiny (" is not a PC2 file, file is too tiny");
    char signature[12] = {};
    if (stream.read (signature, 12) != 12)
    {
        message = name + tooTiny;
        return false;
    }
    // The last byte is tested first, so strcmp is sure to meet a terminator inside the 12 bytes.
    if (signature[11] != 0 || std::strcmp (signature, "POINTCACHE2") != 0)
    {
        message = name + " is not a PC2 file, invalid magic";
        return false;
    }
    std::int32_t version = 0, numPoints = 0, sampleCount = 0;
    float startFrame = 0.0f, sampleRate = 0.0f;
    // The || chain reads the fields in file order, 20 bytes from offset 12 to 31, and stops at the
    // first short one. startFrame is read only to move the stream on to sampleRate.
    if (! readInt32 (stream, version) || ! readInt32 (stream, numPoints) || ! readFloat32 (stream, startFrame) || ! readFloat32 (stream, sampleRate) || ! readInt32 (stream, sampleCount))
    {
        message = name + tooTiny;
        return false;
    }
    const juce::String unsupportedVersion (" this PC2 file version is not supported (only support version 1)");
    if (version != 1)
    {
        message = name + unsupportedVersion;
        return false;
    }
    // Written as a negated equality, which also turns away a NaN rate.
    if (! (sampleRate == 1.0f))
    {
        message = "Vimor doesn't support pc2 with a sample rate different of 1.0";
        return false;
    }
    // With both counts known to be non-negative, the unsigned casts below cannot wrap, and the
    // upper limit bounds their product.
    if (numPoints < 0 || sampleCount < 0 || numPoints > maximumCount || sampleCount > maximumCount)
    {
        message = name + unsupportedVersion;
        return false;
    }

    // Up to 3·10^12 floats: the counts are multiplied in 64 bits, and a header announcing far more
    // than the file holds is refused before anything is allocated.
    const auto floatCount = (std::uint64_t) numPoints * (std::uint64_t) sampleCount * 3;
    const auto byteCount = floatCount * sizeof (float);
    const juce::String wrongSize (" has not the correct size, the file may be corrupted !");
    const auto total = stream.getTotalLength();
    // A stream shorter than the header counts as holding no samples; subtracting first and casting
    // would turn the negative difference into a huge unsigned number.
    const auto available = total >= headerSize ? (std::uint64_t) (total - headerSize) : std::uint64_t (0);
    // For 100 points and 10 samples, byteCount is 100 × 10 × 3 × 4 = 12000: fewer than 6000
    // available bytes are refused, while 6000 to 11999 go on and end in the warning. A stream of
    // unknown length (negative total) is refused unless no floats are announced.
    if (byteCount > 0 && (total < 0 || available * 2 < byteCount))
    {
        message = name + wrongSize;
        return false;
    }

    const juce::String tooBig (" is too big to be loaded in memory");
    std::uint64_t got = 0;
    if (positions.getNumElements() == 0)
    {
        // A fresh content: the floats are read in place, in one read, into the final buffer.
        if (! positions.resize (floatCount, false))
        {
            message = name + tooBig;
            return false;
        }
        if (byteCount > 0)
        {
            got = readBytes (stream, positions.lockForReadWrite(), byteCount);
            positions.changed();
        }
    }
    else
    {
        // The trailing parentheses zero the array, so floats the stream fails to deliver stay 0.
        // At least one element is requested even for an empty cache, which leaves null to mean
        // only that the allocation failed.
        std::unique_ptr<float[]> floats (new (std::nothrow) float[floatCount > 0 ? floatCount : 1]());
        if (floats == nullptr)
        {
            message = name + tooBig;
            return false;
        }
        got = readBytes (stream, floats.get(), byteCount);
        // Goes through a temporary copy so that the new floats can be compared with the old ones
        // before anything is replaced.
        storePositions (floats.get(), floatCount);
    }
    if (got < byteCount)
        message = name + wrongSize;
    numVertices.setValue (numPoints, true);
    numSamples.setValue (sampleCount, true);
    return true;
}

// Replaces the stored floats and signals a change only if the size or the bytes differ, so
// reloading identical data raises no change. The comparison is bytewise: 0.0 and -0.0 count as
// different.
void PC2FileContent::storePositions (const float* floats, std::uint64_t count)
{
    bool differs = positions.getNumElements() != count;
    if (differs && ! positions.resize (count, false))
        return;
    auto* stored = static_cast<float*> (positions.lockForReadWrite());
    // A size mismatch already settles the matter, and after the resize the old floats are no
    // longer there to compare.
    if (! differs)
        differs = std::memcmp (stored, floats, count * sizeof (float)) != 0;
    if (! differs)
        return;
    if (count > 0)
        std::memcpy (stored, floats, count * sizeof (float));
    positions.changed();
}

//==============================================================================
void PC2File::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&PC2File::numVertices, "PositiveInteger", "numVertices", { { "default", "0" } });
    c.readOnlyVariable (&PC2File::numSamples, "PositiveInteger", "numSamples", { { "default", "0" } });
}

PC2File::PC2File()
{
    qel::parentDeclaredMembers (*this);
}

// Does not delegate to the default constructor, so it has to parent the declared members itself.
PC2File::PC2File (const juce::File& path) : DataFile (path)
{
    qel::parentDeclaredMembers (*this);
}

void PC2File::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    DataFile::declareVariableDependencies (declarator);
    declarator.declareDependency (&numVertices);
    declarator.declareDependency (&numSamples);
}

void PC2File::collectSummaryVariables (FileSummary& summary)
{
    summary.secondDimension = &numVertices;
    summary.thirdDimension = &numSamples;
}

juce::AttributedString PC2File::getInformationText() const
{
    auto text = DataFile::getInformationText();
    text.append ("Num Vertices: ", juce::Font (12.0f, juce::Font::bold));
    text.append (numVertices.toString() + "\n", juce::Font (12.0f));
    text.append ("Num Samples: ", juce::Font (12.0f, juce::Font::bold));
    text.append (numSamples.toString() + "\n", juce::Font (12.0f));
    return text;
}

//==============================================================================
const char* const* PC2FileFormat::getFileExtensions() const
{
    // Static because the caller receives a pointer to the array; the null entry marks its end.
    static const char* const extensions[] = { "pc2", nullptr };
    return extensions;
}

// Accepts without opening anything; a bad file is found, and its reason reported, in
// loadFileContent.
bool PC2FileFormat::canLoad (FileLoadContext&) const
{
    return true;
}

qel::Object* PC2FileFormat::loadFileContent (FileLoadContext& context) const
{
    auto* cls = qel::classOf<PC2FileContent>();
    // A missing class or an object of another type ends in null here, with no message reported.
    auto* content = cls != nullptr ? dynamic_cast<PC2FileContent*> (cls->createObject (nullptr)) : nullptr;
    if (content == nullptr)
        return nullptr;
    juce::String message;
    if (! content->loadFromFile (context.nativeFile, message))
    {
        context.getExecutionContext().error (message);
        // The content has not been handed to anyone yet, so it is destroyed here before null is
        // returned.
        content->destroy();
        return nullptr;
    }
    // The load succeeded, so remaining text can only be the note about missing samples.
    if (message.isNotEmpty())
        context.getExecutionContext().warning (message);
    return content;
}

} // namespace vimor
