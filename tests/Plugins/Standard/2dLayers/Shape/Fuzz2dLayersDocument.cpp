// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text as a composition document with the 2D layer plugin
// loaded, opened through the document machinery, walked the way the rendering side does without
// GL (update, bounds, content version, validity), and every shape layer's generator asked for its
// shapes as a frame would, plain and rasterised (no graphics context: nothing is baked).
//
// Input: a form byte (bit 0: the text is the body of a "Compo" in a content file; otherwise the
// whole content file), then the text.
#include "../../../../Libraries/VimorSDK/Layer/2d/CompoTestSupport.h"
#include "../_2dLayersTestSupport.h"

#include "Libraries/VimorSDK/File/Document.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeLayer.h"

namespace
{
const juce::File& getFolder()
{
    static const juce::File folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-fuzz-2dlayers", "");
        f.createDirectory();
        return f;
    }();
    return folder;
}

void ensureClasses()
{
    static const bool done = [] {
        compoTestSupport::ensureCompoLibraries();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        return true;
    }();
    (void) done;
}

struct CountShapes : vimor::ShapeList::Callback
{
    bool processShape (vimor::Shape& shape) override
    {
        (void) shape.getBoundingBox();
        (void) shape.isClosed();
        return ++count < 10000;
    }
    int count = 0;
};

void walkShapeLayer (vimor::ShapeLayer& layer)
{
    (void) layer.getBounds();
    (void) layer.getFriendlyName();
    auto* generator = layer.getGenerator();
    if (generator == nullptr)
        return;
    const glm::vec2 resolution (1920.0f, 1080.0f);
    for (bool rasterize : { false, true })
    {
        auto& list = generator->generateShapes (resolution, rasterize);
        CountShapes count;
        list.enumerate (resolution, count);
        (void) list.getNumShapes();
        (void) list.computeLength (resolution);
    }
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
        for (int i = 0; i < compo->renderables.size(); ++i)
            if (auto* layer = dynamic_cast<vimor::ShapeLayer*> (compo->renderables.get (i)))
                walkShapeLayer (*layer);
        compo->unload();
    }
    document.content.set (nullptr, false);
    return 0;
}
