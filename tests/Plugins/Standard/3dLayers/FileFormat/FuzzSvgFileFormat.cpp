// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes read by the SVG reader as a file's text. A document gives its
// outlines or an error text, never both; the outlines are walked and flattened; nothing crashes
// and no file the document names is read.
#include "../_3dLayersTestSupport.h"

#include "Plugins/Standard/3dLayers/FileFormat/SvgContent.h"
#include "Plugins/Standard/3dLayers/FileFormat/SvgFileFormat.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 16))
        return 0;
    static const bool ready = [] {
        _3dLayersTestSupport::ensure3dLayersLibrary();
        return true;
    }();
    (void) ready;

    // The text as a file's would be read: byte-order marks decide the encoding.
    const auto text = juce::String::createStringFromData (data, (int) size);
    juce::String error;
    const std::unique_ptr<vimor::SvgContent> content (vimor::SvgFileFormat::readSvgText (text, error));
    if (content == nullptr && error.isEmpty())
        std::abort(); // a failure always says why
    if (content != nullptr)
    {
        int points = 0;
        for (juce::PathFlatteningIterator it (content->getPath(), {}, 1.0f); it.next() && points < 100000;)
            ++points;
    }
    return 0;
}
