// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/RenderableVectorScene.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/LightList.h"

#include <algorithm>

namespace vimor
{
// Draws and answers for the "renderables" of whichever object is its parent, holding no list of
// its own. A draw pushes the owner's placement, then its lights, then draws the active entries in
// order and pops both in reverse. The lightShaders vector is scratch space shared by these steps:
// a collecting step fills it and pushLights empties it, so it must be empty between draws. The
// remaining queries walk the same list or read the owner directly.
void RenderableVectorScene::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "False");
}

qel::ObjectOwnedVector* RenderableVectorScene::getRenderables() const
{
    // A name made once: a literal would allocate a string on every frame.
    static const juce::String name ("renderables");
    auto* owner = getParent();
    return owner != nullptr ? qel::dynamicCast<qel::ObjectOwnedVector> (owner->findVariable (name)) : nullptr;
}

bool RenderableVectorScene::pushOwnerPlacement (GraphicsRenderer& renderer)
{
    // Only a 3D group with a placement pushes a matrix. A result of true obliges the caller to pop
    // it once its draws are done.
    auto* group = dynamic_cast<Group3d*> (getParent());
    auto* placement = group != nullptr ? group->getPlacement() : nullptr;
    if (placement == nullptr)
        return false;
    renderer.pushModelMatrix (placement->getMatrix());
    return true;
}

void RenderableVectorScene::collectOwnLightShaders()
{
    // Shaders are appended without clearing first, which relies on pushLights having emptied the
    // vector last time. Lights without a shader are skipped.
    if (auto* list = findLightList (getParent()))
        for (int i = 0; i < list->size(); ++i)
            if (auto* shader = list->getShader (i))
                lightShaders.push_back (shader);
}

int RenderableVectorScene::pushLights (GraphicsRenderer& renderer)
{
    if (lightShaders.empty())
        return 0;
    renderer.pushLights (lightShaders);
    // The count is read before the vector is cleared, since the caller needs it to pop exactly as
    // many lights as were pushed.
    const int count = (int) lightShaders.size();
    lightShaders.clear();
    return count;
}

void RenderableVectorScene::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    const bool placed = pushOwnerPlacement (renderer);
    int lights = 0;
    if (auto* compo = dynamic_cast<Compo*> (getParent()))
    {
        if (! interpreter.isDepthOnly())
        {
            // A composition gathers the lights visible from it, whereas other owners use just the
            // entries of their own list.
            collectVisibleLightShaders (*compo, lightShaders);
            lights = pushLights (renderer);
        }
        if (compo->cameras.size() > 0)
        {
            renderer.enterCamera();
            for (auto* element : compo->cameras.getElements())
                if (auto* camera = dynamic_cast<Camera*> (element); camera != nullptr && isActivationOn (*camera))
                    camera->addHelpers (renderer);
            renderer.exitCamera();
        }
    }
    else if (! interpreter.isDepthOnly())
    {
        collectOwnLightShaders();
        lights = pushLights (renderer);
    }

    if (auto* renderables = getRenderables())
    {
        // The end is clamped to the list and the start to 0. With five entries, (1, 3) draws
        // indices 1 and 2, (2, 9) draws 2 to 4, and (0, -1) draws all five. A start at or past the
        // end draws nothing.
        const int end = drawnEnd < 0 ? renderables->size() : std::min (drawnEnd, renderables->size());
        for (int i = std::max (0, drawnFirst); i < end; ++i)
            if (auto* r = qel::dynamicCast<Renderable> (renderables->getElement (i)); r != nullptr && isActivationOn (*r))
                drawRenderableProfiled (interpreter, renderer, *r);
    }

    // The pops mirror the pushes and run only for what was really pushed, so the renderer's stacks
    // are left as they were found.
    if (lights > 0)
        renderer.popLights (lights);
    if (placed)
        renderer.popModelMatrix();
}

void RenderableVectorScene::renderReflections (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    const bool placed = pushOwnerPlacement (renderer);
    // No test of the owner's type here: a composition too contributes just its own list. The range
    // set by setDrawnRange is not applied either, so reflections consider the whole list.
    collectOwnLightShaders();
    const int lights = pushLights (renderer);
    if (auto* renderables = getRenderables())
        for (int i = 0; i < renderables->size(); ++i)
            if (auto* r = qel::dynamicCast<Renderable> (renderables->getElement (i)); r != nullptr && isActivationOn (*r) && r->castsReflections())
                drawRenderableProfiled (interpreter, renderer, *r);
    if (lights > 0)
        renderer.popLights (lights);
    if (placed)
        renderer.popModelMatrix();
}

void RenderableVectorScene::collectSceneTargets (SceneTargetSet& targets, bool activeOnly)
{
    if (auto* renderables = getRenderables())
        for (auto* element : renderables->getElements())
            if (auto* r = qel::dynamicCast<Renderable> (element); r != nullptr && (! activeOnly || isActivationOn (*r)))
                r->collectSceneTargets (targets, activeOnly);
}

bool RenderableVectorScene::writesDepth()
{
    // The whole list is asked, whatever range is set for drawing, and the first active entry that
    // writes depth settles the answer.
    if (auto* renderables = getRenderables())
        for (auto* element : renderables->getElements())
            if (auto* r = qel::dynamicCast<Renderable> (element); r != nullptr && isActivationOn (*r) && r->writesDepth())
                return true;
    return false;
}

glm::vec4 RenderableVectorScene::getBackgroundColor()
{
    if (auto* owner = getParent())
        if (auto* background = dynamic_cast<qel::ColorWithAlpha*> (owner->findVariable ("background")))
        {
            const auto rgba = background->getRgba();
            return { rgba[0], rgba[1], rgba[2], rgba[3] };
        }
    return glm::vec4 (0.0f);
}

std::int64_t RenderableVectorScene::computeContentVersion()
{
    auto* owner = dynamic_cast<Element*> (getParent());
    // The owner's version stands in because the entries belong to the owner. Without an element as
    // parent, the version of this object itself is used.
    return owner != nullptr ? owner->getContentVersion() : Renderable::computeContentVersion();
}

} // namespace vimor
