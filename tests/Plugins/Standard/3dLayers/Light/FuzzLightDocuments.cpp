// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text as a ".light" document, or as the body of a composition
// holding lights, with the 2D, 3D and function plugins loaded; older forms of lights are accepted
// as the loaders take them. Every light found is walked as the rendering side does without GL:
// update, validity, influence radius, light matrix, the scene box and, for the lights that need no
// texture, the light shader. Nothing crashes or recurses.
//
// Input: a form byte (bit 0: the text is the body of a "Compo"; otherwise the text is the light
// of a ".light" document, for example "'PointLight {radius = 2.0}"), then the text.
#include "../../../../Libraries/VimorSDK/Layer/2d/CompoTestSupport.h"
#include "../../2dLayers/_2dLayersTestSupport.h"
#include "../../Tool/ToolTestSupport.h"
#include "../FuzzObjectTextSupport.h"
#include "../_3dLayersTestSupport.h"

#include "Libraries/VimorSDK/File/Document.h"
#include "Plugins/Standard/3dLayers/Light/LightElements.h"

namespace
{
const juce::File& getFolder()
{
    static const juce::File folder = fuzzObjectTextSupport::makeScratchFolder ("vimor-fuzz-lights");
    return folder;
}

void ensureClasses()
{
    static const bool done = [] {
        compoTestSupport::ensureCompoLibraries();
        toolTestSupport::ensureToolLibrary();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        _3dLayersTestSupport::ensure3dLayersLibrary();
        return true;
    }();
    (void) done;
}

void walkLight (vimor::Light& light, vimor::FrameInformation& frame, int depth)
{
    if (depth > 32)
        return;
    light.preUpdate (frame);
    light.postUpdate (frame);
    qel::SuccessStatus status;
    (void) light.checkValidity (status);
    (void) light.getProjectedCanvas();
    if (auto* standard = dynamic_cast<vimor::StandardLight*> (&light))
        (void) standard->getLightMatrix();
    if (auto* attenuated = dynamic_cast<vimor::AttenuatedLight*> (&light))
        (void) attenuated->getInfluenceRadius();
    if (auto* spot = dynamic_cast<vimor::SpotLight*> (&light))
    {
        vimor::Cylinder cone;
        spot->computeHelperCone (cone);
    }
    // Lights whose shader needs no texture (a layer generator's texture needs GL).
    if (dynamic_cast<vimor::AmbientLight*> (&light) != nullptr || dynamic_cast<vimor::PointLight*> (&light) != nullptr || dynamic_cast<vimor::SpotLight*> (&light) != nullptr || dynamic_cast<vimor::DirectionalLight*> (&light) != nullptr)
        (void) light.getLightShader();
    if (auto* group = dynamic_cast<vimor::GroupLight*> (&light))
        for (int i = 0; i < group->lights.size(); ++i)
            if (auto* member = group->lights.get (i))
                walkLight (*member, frame, depth + 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1 << 16))
        return 0;
    ensureClasses();

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data + 1), (int) size - 1);
    const bool inCompo = (data[0] & 1) != 0;
    const auto file = getFolder().getChildFile (inCompo ? "fuzz.compo" : "fuzz.light");
    file.replaceWithText ("{signature = 1, content = => " + (inCompo ? "'Compo " + text : text) + "}");

    static compoTestSupport::FrameEngine frames;
    vimor::Document document (file, qel::findClassByName (inCompo ? "LayerGenerator" : "Light"));
    document.open ({});
    frames.next();
    if (auto* light = dynamic_cast<vimor::Light*> (document.content.get()))
    {
        walkLight (*light, frames.frame(), 0);
    }
    else if (auto* compo = dynamic_cast<vimor::Compo*> (document.content.get()))
    {
        compo->bindToEngine (frames.engine);
        compo->postUpdate (frames.frame());
        for (int i = 0; i < compo->renderables.size(); ++i)
            if (auto* child = dynamic_cast<vimor::Light*> (compo->renderables.get (i)))
                walkLight (*child, frames.frame(), 0);
        compo->unload();
    }
    document.content.set (nullptr, false);
    return 0;
}
