// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Parameter/MatFile.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"

#include <charconv>
#include <cmath>

namespace vimor
{
namespace
{
// Turns the text of a curve file into float samples and plays them through a link chain. Loading
// checks the size and the text, then parses one sample per line into a content object. When that
// content reaches the parameter, the parameter sets its transport's length and raises the link
// flag; a move of the transport's position raises the same flag. The next post-update sends the
// sample at the current position to the targets and lowers the flag, so several moves between two
// updates give one push.
bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

/** The leading decimal number of [begin, end): blanks, sign, digits, point and decimals,
    exponent; 0 when there is none. */
float parseLeadingNumber (const char* begin, const char* end)
{
    const char* p = begin;
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\f' || *p == '\v'))
        ++p;
    const char* start = p;
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    const char* digits = p;
    while (p < end && isDigit (*p))
        ++p;
    // A number needs a digit on at least one side of the point: "5." and ".5" pass, while "." and
    // "-" give 0. Past the return below, start therefore points at a readable character.
    bool any = p > digits;
    if (p < end && *p == '.')
    {
        const char* decimals = ++p;
        while (p < end && isDigit (*p))
            ++p;
        any = any || p > decimals;
    }
    if (! any)
        return 0.0f;
    if (p < end && (*p == 'e' || *p == 'E'))
    {
        // The exponent is scanned with a separate pointer and accepted only if a digit follows, so
        // "2e+" parses as 2 and "1.5e3abc" as 1500.
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        if (q < end && isDigit (*q))
        {
            while (q < end && isDigit (*q))
                ++q;
            p = q;
        }
    }
    // from_chars takes no leading '+'.
    if (*start == '+')
        ++start;
    double value = 0.0;
    const auto result = std::from_chars (start, p, value);
    if (result.ec == std::errc::result_out_of_range)
        value = (*start == '-') ? -HUGE_VAL : HUGE_VAL;
    return (float) value;
}
} // namespace

// Walks the UTF-8 bytes of text in place. "1\r\n2\n" gives three samples, 1, 2 and 0, and an empty
// text gives a single 0.
std::vector<float> parseMatText (const juce::String& text)
{
    const char* p = text.toRawUTF8();
    const char* const end = p + text.getNumBytesAsUTF8();
    std::vector<float> samples;
    for (;;)
    {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r')
            ++lineEnd;
        samples.push_back (parseLeadingNumber (p, lineEnd));
        if (lineEnd == end)
            break;
        // After a final line break p equals end, so the loop runs once more and adds the 0 of the
        // empty last line.
        p = lineEnd + 1;
        if (*lineEnd == '\r' && p < end && *p == '\n')
            ++p;
    }
    return samples;
}

// At 50 frames per second, position 1.01 scales to 50.5 and picks sample 50. With a zero frame
// rate or a non-finite product, the first sample is returned, or 0 when there are none.
float matSampleAt (const std::vector<float>& samples, double position, double frameRate)
{
    const double scaled = position * frameRate;
    // Out-of-range doubles are refused before the conversion, which would be undefined.
    if (frameRate == 0.0 || ! std::isfinite (scaled))
        return samples.empty() ? 0.0f : samples[0];
    // Values between -1 and 0 pass, because truncation takes them to index 0: position -0.01 at 50
    // frames per second scales to -0.5 and picks the first sample.
    if (scaled <= -1.0 || scaled >= (double) samples.size())
        return 0.0f;
    const auto index = (std::int64_t) scaled;
    return index >= 0 && index < (std::int64_t) samples.size() ? samples[(size_t) index] : 0.0f;
}

//==============================================================================
const char* const* MatFileFormat::getFileExtensions() const
{
    // The list ends with a null pointer and is static, so the returned pointer stays valid after
    // the call.
    static const char* const extensions[] = { "mat", nullptr };
    return extensions;
}

bool MatFileFormat::canLoad (FileLoadContext&) const
{
    return true;
}

qel::Object* MatFileFormat::loadFileContent (FileLoadContext& context) const
{
    // The size is tested before the stream is read, so an oversized file is never pulled into
    // memory. A file of exactly the maximum size is accepted.
    if (context.nativeFile.getSize() > maximumFileSize)
    {
        context.getExecutionContext().error (context.fileName + " file is too big: 1GO Max");
        return nullptr;
    }
    auto* stream = context.getInputStream();
    const auto text = stream != nullptr ? stream->readEntireStreamAsString() : juce::String();
    // A missing stream was turned into an empty string above, so it ends in the same error as an
    // empty file. A file holding just a line break is not empty here and gives two zero samples.
    if (text.isEmpty())
    {
        context.getExecutionContext().error ("file is empty or not a text file");
        return nullptr;
    }
    auto* content = static_cast<MatFileContent*> (qel::classOf<MatFileContent>()->createObject (nullptr));
    content->samples = parseMatText (text);
    return content;
}

//==============================================================================
void ReferencedMatFileParameter::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferencedMatFileParameter::transport, "StandalonePlayableCueTransport", "transport");
    c.variable (&ReferencedMatFileParameter::modifiers, "OwnedVector(LinkModifier)", "modifiers");
    c.variable (&ReferencedMatFileParameter::targets, "OwnedVector(LinkTarget)", "targets");
    c.variable<ReferencedMatFileParameter, FileReference> (&ReferencedMatFileParameter::file, "FileReference(MatFileContent)", "file");
}

ReferencedMatFileParameter::ReferencedMatFileParameter()
{
    qel::parentDeclaredMembers (*this);
}

ReferencedMatFileParameter::~ReferencedMatFileParameter()
{
    // Clearing in the destructor body deletes the targets and modifiers while the transport and
    // the resolved modifiers are still alive.
    targets.clear (false);
    modifiers.clear (false);
}

void ReferencedMatFileParameter::childChanged (qel::Object* child, qel::Object* origin)
{
    // The test is for the position itself; other changes inside the transport, such as its length,
    // do not raise the flag.
    if (origin == &transport.position)
        setLinkChanged (true);
    FileLoaderElement<Tool, MatFileContent>::childChanged (child, origin);
}

double ReferencedMatFileParameter::getFrameRate()
{
    // Content loaded at preload arrives before the first update has set the transport's time base
    // from its context (it reads 0/1 until then).
    transport.updateTimeBase();
    auto* timeBase = qel::findTimeBase (&transport.length);
    return timeBase != nullptr ? (double) timeBase->getFrameRate() : 50.0;
}

void ReferencedMatFileParameter::onContentChanged()
{
    // Raised before the null check, so losing the content also leads to a push, whose sample is
    // then 0. The transport keeps its previous length in that case.
    setLinkChanged (true);
    auto* content = getContent();
    if (content == nullptr)
        return;
    const double rate = getFrameRate();
    qel::VolatileTransactionBuilder guard (transport);
    // 250 samples at 50 frames per second give a length of 5 seconds. A rate of 0 gives length 0
    // instead of a division by zero.
    transport.length.setValue (rate > 0.0 ? (double) content->samples.size() / rate : 0.0);
}

float ReferencedMatFileParameter::getSampleAtPosition()
{
    auto* content = getContent();
    return content != nullptr ? matSampleAt (content->samples, transport.getPosition(), getFrameRate()) : 0.0f;
}

void ReferencedMatFileParameter::postUpdate (FrameInformation& frame)
{
    // The base call comes first because it can deliver new content, which raises the flag through
    // onContentChanged() in time for this frame's push.
    FileLoaderElement<Tool, MatFileContent>::postUpdate (frame);
    if (! isLinkChanged())
        return;
    qel::Real sample ((double) getSampleAtPosition());
    sendToTargets (sample, modifiers, resolvedModifiers, targets);
    setLinkChanged (false);
}

bool ReferencedMatFileParameter::checkValidity (qel::SuccessStatus& result)
{
    if (! FileLoaderElement<Tool, MatFileContent>::checkValidity (result))
        return false;
    // The chain starts from Real, the class that postUpdate() sends; the targets are then checked
    // against whatever class the modifiers turn it into.
    auto* outputClass = computeChainOutputClass (modifiers, qel::classOf<qel::Real>(), result);
    if (outputClass == nullptr)
        return false;
    return checkTargets (targets, result, outputClass);
}

//==============================================================================
juce::String MatFileToReferencedMatFileParameter::toString() const
{
    return "Reference Matlab Curve";
}

bool MatFileToReferencedMatFileParameter::canConvertTyped (const MatFile& file) const
{
    return qel::canConvertToClassNamed (file, "OwnedPointer(MatFileContent)");
}

bool MatFileToReferencedMatFileParameter::convertTyped (qel::ExecutionContext&, const MatFile& file, qel::ObjectOwnedPointer& target) const
{
    auto* parameter = static_cast<ReferencedMatFileParameter*> (qel::classOf<ReferencedMatFileParameter>()->createObject (nullptr));
    target.set (parameter, true);
    // setFile() takes a non-const pointer while the converter receives a const file, hence the
    // cast.
    parameter->file.setFile (const_cast<MatFile*> (&file));
    return true;
}

} // namespace vimor
