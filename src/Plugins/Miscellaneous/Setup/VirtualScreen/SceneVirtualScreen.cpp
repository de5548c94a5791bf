// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/VirtualScreen/SceneVirtualScreen.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/2d/RenderContextGlobalsScope.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"

namespace vimor
{
namespace
{
/** Sets flags on object for a scope. */
struct ScopedFlags
{
    // The destructor clears the flags whatever their state was before, so a nested scope would
    // clear those of the outer one. Callers therefore test the flags first and return when they
    // are set.
    ScopedFlags (qel::Object& o, std::uint32_t f) noexcept : object (o), flags (f) { object.setFlag (flags); }
    ~ScopedFlags() { object.clearFlag (flags); }
    ScopedFlags (const ScopedFlags&) = delete;
    ScopedFlags& operator= (const ScopedFlags&) = delete;
    qel::Object& object;
    std::uint32_t flags;
};
} // namespace

void SceneVirtualScreen::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SceneVirtualScreen::scene, "Scene", "scene",
                { { "default", "{renderables = {=> 'Layer {generator = => 'ParentInputLayerGenerator void, renderers = {=> 'SingleLayerRenderer void}}}}" } });
}

SceneVirtualScreen::SceneVirtualScreen()
{
    qel::parentDeclaredMembers (*this);
}

void SceneVirtualScreen::render (GraphicsRenderer& renderer, Element* element, Texture* texture, double, DepthMap* depthMap)
{
    // A scene showing its own screen stops here instead of recursing.
    if (hasFlag (busyFlags))
        return;
    const ScopedFlags busy (*this, busyFlags);
    // Has to live until scene.render returns, because the scene's layers read the parent input
    // from it.
    const RenderContextGlobalsScope input (getResolution(), texture, depthMap, getFrameNumber());
    const SceneLayerInterpreter pass (element, true, true);
    scene.render (renderer, pass);
}

// Gathered anew on each call, so changes to the scene's layers count at the next question.
SceneTargetSet SceneVirtualScreen::gatherTargets()
{
    SceneTargetSet targets;
    scene.collectSceneTargets (targets, true);
    return targets;
}

bool SceneVirtualScreen::isTargetOf (Element* element)
{
    // A scene that shows its own screen would ask this screen again, without end.
    if (answeringTarget)
        return false;
    // Reset on every way out, including the early return from the loop. The flag is separate from
    // busyFlags, so the question is still answered while the screen is being drawn.
    const juce::ScopedValueSetter<bool> answering (answeringTarget, true);
    for (auto* target : gatherTargets())
        if (target->isTargetOf (element))
            return true;
    return false;
}

void SceneVirtualScreen::collectTargetedElements (std::set<Element*>& elements)
{
    // A nested call adds nothing and leaves the elements already collected in place; the outer
    // call goes on with its remaining targets.
    if (hasFlag (busyFlags))
        return;
    const ScopedFlags busy (*this, busyFlags);
    for (auto* target : gatherTargets())
        target->collectTargetedElements (elements);
}

} // namespace vimor
