// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text as a composition document, opened through the document
// machinery with the real layer classes, then walked the way the rendering side does without GL
// (update, bounds, content version, validity, current camera). Nothing crashes or recurses.
//
// Input: a form byte (bit 0: the text is the body of a "Compo" in a content file; otherwise the
// whole content file), then the text.
#include "CompoTestSupport.h"

#include "Libraries/VimorSDK/File/Document.h"

namespace
{
const juce::File& getFolder()
{
    static const juce::File folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-fuzz-compo", "");
        f.createDirectory();
        return f;
    }();
    return folder;
}

void ensureClasses()
{
    static const bool done = [] {
        compoTestSupport::ensureCompoLibraries();
        return true;
    }();
    (void) done;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1 << 16))
        return 0;
    ensureClasses();

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data + 1), (int) size - 1);
    const auto file = getFolder().getChildFile ("fuzz.compo");
    file.replaceWithText ((data[0] & 1) != 0 ? "{signature = 1, content = => 'Compo " + text + "}" : text);

    static compoTestSupport::FrameEngine frames;
    vimor::Document document (file, qel::findClassByName ("LayerGenerator"));
    document.open ({});
    if (auto* compo = dynamic_cast<vimor::Compo*> (document.content.get()))
    {
        compo->bindToEngine (frames.engine);
        frames.next();
        compo->postUpdate (frames.frame());
        (void) static_cast<vimor::Canvas&> (*compo).getBounds();
        (void) compo->getContentVersion();
        qel::SuccessStatus status;
        (void) compo->checkValidity (status);
        (void) compo->getCurrentCamera();
        (void) compo->getTexture(); // no graphics context: nothing is drawn
        compo->unload();
    }
    document.content.set (nullptr, false);
    return 0;
}
