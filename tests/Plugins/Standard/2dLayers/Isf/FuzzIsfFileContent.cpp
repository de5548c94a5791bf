// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as an ISF file's fragment text through IsfFileContent::parse,
// then every pass size evaluated. Nothing crashes; a failure comes with a message unless it was
// reported already (DEFAULT on an event or image).
#include "../../../../Libraries/VimorSDK/File/FileTestSupport.h"
#include "../_2dLayersTestSupport.h"
#include "Plugins/Standard/2dLayers/Isf/IsfFileContent.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        fileTestSupport::ensureFileClasses();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        return true;
    }();
    (void) ready;
    if (size > (1 << 20))
        return 0;
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
    auto* content = static_cast<vimor::IsfFileContent*> (qel::classOf<vimor::IsfFileContent>()->createObject (nullptr));
    juce::String message;
    if (content->parse ("fuzz.fs", text, {}, message))
        for (auto& pass : content->passes)
            (void) content->evaluatePassSize (pass, { 640.0f, 480.0f });
    content->destroy();
    return 0;
}
