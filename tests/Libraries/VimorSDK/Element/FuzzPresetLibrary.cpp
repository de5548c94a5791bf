// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as the ".preset" file of a preset library's folder, read as the
// library reads it when an element class's presets are asked for; every preset read is applied to
// an element of that class, and the library writes the file again. Nothing crashes.
#include "ElementTestSupport.h"

#include "Libraries/VimorSDK/Element/ElementPresetLibrary.h"

#include <cstdlib>

namespace
{
const juce::File& getFolder()
{
    static const juce::File folder = [] {
        elementTestSupport::ensureElementAndFileClasses();
        auto parent = juce::File ("/dev/shm").isDirectory() ? juce::File ("/dev/shm") : juce::File::getSpecialLocation (juce::File::tempDirectory);
        auto f = parent.getChildFile ("FuzzPresetLibrary-" + juce::Uuid().toString() + ".presets");
        f.createDirectory();
        return f;
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 20))
        return 0;
    const auto& folder = getFolder();
    auto& elementClass = *qel::classOf<elementTestSupport::PresetElement>();
    vimor::ElementPresetLibrary library (folder);
    if (! library.getPresetFile (elementClass).replaceWithData (data, size))
        return 0;
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    if (auto* presets = library.findPresets (context, elementClass))
    {
        elementTestSupport::Holder<elementTestSupport::PresetElement> element;
        for (int i = 0; i < presets->presets.size(); ++i)
            if (auto* preset = presets->presets[i])
                preset->applyTo (*element.object, nullptr);
        library.savePresets (*presets, false);
    }
    return 0;
}
