// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <vector>

namespace vimor
{
class LightShader;

/**
    The ordered list of a scene, a composition or a 3D group, held by value in it (its owner): it
    draws the owner's active "renderables" in order, under the lights that reach them, and
    answers for them.

    @code
    compo.scene.render (renderer, pass);   // each active renderable, profiled
    @endcode
*/
class RenderableVectorScene : public Renderable
{
    QEL_OBJECT (RenderableVectorScene, Renderable)

public:
    /** Declares creatableInteractively False. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Without owner. */
    RenderableVectorScene() = default;

    /** The owner's "renderables", or null. */
    qel::ObjectOwnedVector* getRenderables() const;

    /** Each active renderable of the owner, in order, through its profile scope: inside a 3D
        group's placement; under the lights visible from a composition (and its cameras'
        helpers) or a scene's own lights, unless the pass is depth only. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** As render for a reflection probe: the owner's own lights only, no camera helpers, only
        the active renderables that cast reflections. */
    void renderReflections (GraphicsRenderer& renderer, const LayerInterpreter& interpreter);
    /** Every renderable's targets (active ones only when activeOnly). */
    void collectSceneTargets (SceneTargetSet& targets, bool activeOnly) override;
    /** Whether an active renderable writes depth. */
    bool writesDepth() override;
    /** The owner's "background" colour with alpha, else transparent black. */
    glm::vec4 getBackgroundColor() override;
    /** The owner's content version. */
    std::int64_t computeContentVersion() override;

    /** Limits render to the owner's renderables at indices [first, end); an end of -1 is the
        list's end. The whole list (0, -1) unless set. */
    void setDrawnRange (int first, int end) noexcept
    {
        drawnFirst = first;
        drawnEnd = end;
    }

private:
    std::vector<LightShader*> lightShaders;
    int drawnFirst = 0, drawnEnd = -1;

    bool pushOwnerPlacement (GraphicsRenderer& renderer);
    void collectOwnLightShaders();
    int pushLights (GraphicsRenderer& renderer);
};

} // namespace vimor
