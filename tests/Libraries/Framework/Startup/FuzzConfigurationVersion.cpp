// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: file names in the configurations folder are read as a version of the
// configuration's name or refused, never crash; the name written for a version reads back as it.
// Input: the configuration's name, a line feed, the file name (no line feed: the name "Engine").
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/State/Utf8Text.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > 4096 || ! qel::isWellFormedUtf8 (data, size))
        return 0;

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size));
    const bool named = text.containsChar ('\n');
    const auto name = named ? text.upToFirstOccurrenceOf ("\n", false, false) : juce::String ("Engine");
    const auto fileName = named ? text.fromFirstOccurrenceOf ("\n", false, false) : text;

    int major = -1, minor = -1, build = -1;
    if (! qel::Program::readConfigurationVersion (fileName, name, major, minor, build))
    {
        if (major != -1 || minor != -1 || build != -1)
            std::abort(); // a refused name leaves the numbers alone
        return 0;
    }

    // Only the name followed by the separator is the name's own, and numbers are digit runs.
    if (! fileName.startsWith (name + "_") || major < 0 || minor < 0 || build < 0)
        std::abort();

    const auto written = name + "_" + juce::String (major) + "_" + juce::String (minor) + "_" + juce::String (build) + ".configuration";
    int again[3] = { -1, -1, -1 };
    if (! qel::Program::readConfigurationVersion (written, name, again[0], again[1], again[2]) || again[0] != major || again[1] != minor || again[2] != build)
        std::abort();
    return 0;
}
