// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Osc/OscDatagramReader.h"

#include "Plugins/Control/Osc/OscDatagramParsing.h"

#include <juce_osc/juce_osc.h>

#include <cstdint>
#include <cstring>

namespace vimor
{
namespace oscDatagramReader
{
/** Fills a message, keeping the pattern it holds when the address is the same text. */
class MessageFiller final
{
public:
    explicit MessageFiller (juce::OSCMessage& m) : message (m) {}

    bool address (const char* text, std::size_t length)
    {
        // A stream repeats a few addresses: a message read again keeps the pattern parsed for
        // the same text, since parsing it (validation, tokens) costs more than the rest of the
        // datagram.
        const auto held = message.getAddressPattern().toString();
        if (held.getNumBytesAsUTF8() == length && std::memcmp (held.toRawUTF8(), text, length) == 0)
            return true;
        if (! OscDatagramReader::isValidUtf8 (text, length))
            return false;
        try
        {
            // Validates the pattern (characters, brackets); an invalid one throws.
            message.setAddressPattern (juce::OSCAddressPattern (juce::String::fromUTF8 (text, (int) length)));
        }
        catch (const juce::OSCException&)
        {
            return false;
        }
        return true;
    }
    void arguments (std::size_t count)
    {
        // A stream repeats a few shapes of message: one holding as many arguments is written
        // over in place, keeping its storage, where emptying it frees the storage and the first
        // argument added allocates it again.
        inPlace = (std::size_t) message.size() == count;
        if (! inPlace)
            message.clear();
    }
    void int32 (std::int32_t value) { add (juce::OSCArgument ((juce::int32) value)); }
    void float32 (float value) { add (juce::OSCArgument (value)); }
    void string (const char* text, std::size_t length) { add (juce::OSCArgument (juce::String::fromUTF8 (text, (int) length))); }
    void blob (const std::uint8_t* bytes, std::size_t size) { add (juce::OSCArgument (juce::MemoryBlock (bytes, size))); }
    void colour (std::uint32_t rgba) { add (juce::OSCArgument (juce::OSCColour::fromInt32 (rgba))); }

private:
    void add (juce::OSCArgument&& argument)
    {
        if (inPlace)
            message[next++] = std::move (argument);
        else
            message.addArgument (std::move (argument));
    }

    juce::OSCMessage& message;
    bool inPlace = false;
    int next = 0;
};

} // namespace oscDatagramReader

OscDatagramReader::Result OscDatagramReader::read (const void* data, std::size_t size, juce::OSCMessage& message)
{
    oscDatagramReader::MessageFiller filler (message);
    return oscDatagramParsing::read (data, size, filler);
}

bool OscDatagramReader::isValidUtf8 (const char* text, std::size_t length)
{
    return juce::CharPointer_UTF8::isValidString (text, (int) length);
}

bool OscDatagramReader::isValidAddress (const char* text, std::size_t length)
{
    if (! isValidUtf8 (text, length))
        return false;
    try
    {
        // Validates the pattern (characters, brackets); an invalid one throws.
        const juce::OSCAddressPattern pattern (juce::String::fromUTF8 (text, (int) length));
    }
    catch (const juce::OSCException&)
    {
        return false;
    }
    return true;
}

OscDatagramReader::Result OscDatagramReader::read (const void* data, std::size_t size, Handler& handler)
{
    return oscDatagramParsing::read (data, size, handler);
}

} // namespace vimor
