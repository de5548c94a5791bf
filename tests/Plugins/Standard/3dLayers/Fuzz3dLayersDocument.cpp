// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text as a composition document with the 2D and 3D layer
// plugins loaded, opened through the document machinery, walked the way the rendering side does
// without GL (update, bounds, content version, validity), and every 3D layer's generator asked for
// its geometry, its triangle count (which generates a parametric mesh), bounds and a ray test; 3D
// groups flatten their owned meshes. Nothing crashes or recurses.
//
// Input: a form byte (bit 0: the text is the body of a "Compo" in a content file; otherwise the
// whole content file), then the text.
#include "../../../Libraries/VimorSDK/Layer/2d/CompoTestSupport.h"
#include "../2dLayers/_2dLayersTestSupport.h"
#include "FuzzObjectTextSupport.h"
#include "_3dLayersTestSupport.h"

#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"

namespace
{
const juce::File& getFolder()
{
    static const juce::File folder = fuzzObjectTextSupport::makeScratchFolder ("vimor-fuzz-3dlayers");
    return folder;
}

void ensureClasses()
{
    static const bool done = [] {
        compoTestSupport::ensureCompoLibraries();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        _3dLayersTestSupport::ensure3dLayersLibrary();
        return true;
    }();
    (void) done;
}

void walkNode (vimor::Node& node)
{
    auto* generator = node.getGenerator();
    if (generator == nullptr)
        return;
    (void) generator->getLocalMatrix();
    if (auto* geometry = generator->getGeometry())
    {
        (void) geometry->getNumTriangles();
        (void) geometry->getBoundingBox();
        (void) geometry->getBoundingSphere();
        glm::vec3 hit;
        (void) geometry->intersectRay ({ glm::vec3 (0.0f, 0.0f, -2.0f), glm::vec3 (0.0f, 0.0f, 2.0f) }, hit);
    }
}

void walk (vimor::Element& element, int depth)
{
    if (depth > 64)
        return;
    if (auto* node = dynamic_cast<vimor::Node*> (&element))
        walkNode (*node);
    if (auto* group = dynamic_cast<vimor::Group3d*> (&element))
    {
        vimor::OwnedBufferArrayGeometry flat;
        vimor::appendElementGeometry (*group, flat, false, glm::mat4 (1.0f));
        for (int i = 0; i < group->renderables.size(); ++i)
            if (auto* child = group->renderables.get (i))
                walk (*child, depth + 1);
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
            if (auto* renderable = compo->renderables.get (i))
                walk (*renderable, 0);
        compo->unload();
    }
    document.content.set (nullptr, false);
    return 0;
}
