// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Layer/Stage3dRenderables.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/StageNode.h"
#include "Libraries/VimorSDK/Project/Stage/StageRendering.h"

namespace vimor
{
// Draws the stage, or the master 3D scene, as a renderable inside a processor composition. The
// preview and simulation classes fill the shared options and then call the base render, which
// finds the stage and draws it with them. The master scene class takes its content from the
// current rasterizer cache instead. What is drawn may contain the renderable itself, so a drawing
// flag in each family cuts off nested calls. Both families use the frame number as content
// version, so content counts as changed with each new frame.
Stage3dRenderable::Stage3dRenderable() = default;

std::int64_t Stage3dRenderable::computeContentVersion()
{
    return getFrameNumber();
}

// Answered without looking for a stage, so it is true even when render finds nothing to draw.
bool Stage3dRenderable::writesDepth()
{
    return true;
}

void Stage3dRenderable::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    // A nested call draws nothing and leaves the flag to the outer call, which clears it at the
    // end.
    if (drawing)
        return;
    drawing = true;
    const bool depthPass = interpreter.drawsLayersIn3d() && interpreter.isDepthOnly();
    // From here on a null context also means "no colour mask to change", so the two tests below
    // cover both an ordinary pass and a renderer without a context.
    auto* context = depthPass ? renderer.getGraphicsContext() : nullptr;
    std::array<bool, 4> found { true, true, true, true };
    if (context != nullptr)
    {
        // A shadow map pass may already write no colour: what it had is put back afterwards.
        found = context->getColorMask();
        context->setColorMask (false, false, false, false);
    }
    if (auto* stage = findStage (this))
        renderStage (*stage, renderer, options, VideoRasterizerCache::getCurrentCache (this), interpreter.isDepthOnly());
    // Runs even when no stage was found, since the mask was changed before the search.
    if (context != nullptr)
        context->setColorMask (found[0], found[1], found[2], found[3]);
    drawing = false;
}

//==============================================================================
void StagePreview3dRenderable::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    // The options must be complete before the base call, which hands them to renderStage. They are
    // written again on each render, so other values set in these four do not last; maxIllumination
    // is left as it is.
    options.ledLights.setValue (false, true);
    options.videoProjectorLights.setValue (false, true);
    options.renderingMode.setValue (StageRenderingMode::preview);
    options.defaultGammaValue.setValue (2.2, true);
    Stage3dRenderable::render (renderer, interpreter);
}

//==============================================================================
void StageSimulation3dRenderable::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StageSimulation3dRenderable::ledScreenLights, "Boolean", "ledScreenLights", { { "default", "True" } });
    c.variable (&StageSimulation3dRenderable::videoProjectors, "Boolean", "videoProjectors", { { "default", "True" } });
    c.variable (&StageSimulation3dRenderable::maxIllumination, "Illuminance", "maxIllumination", { { "default", "500.0" } });
}

StageSimulation3dRenderable::StageSimulation3dRenderable()
{
    qel::parentDeclaredMembers (*this);
}

// Copies the declared variables into options at each render, so an edit takes effect the next time
// it draws. The default gamma is 1.0 here, against 2.2 in the preview.
void StageSimulation3dRenderable::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    options.ledLights.setValue (ledScreenLights.getValue(), true);
    options.videoProjectorLights.setValue (videoProjectors.getValue(), true);
    options.renderingMode.setValue (StageRenderingMode::simulation);
    options.maxIllumination.setValue (maxIllumination.getValue(), true);
    options.defaultGammaValue.setValue (1.0, true);
    Stage3dRenderable::render (renderer, interpreter);
}

bool StageSimulation3dRenderable::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &maxIllumination)
    {
        // Declared before the early return: otherwise, with projectors off, nothing would tie the
        // answer to the switch that makes maxIllumination editable again.
        declarator.declareDependency (const_cast<qel::Boolean*> (&videoProjectors));
        if (! videoProjectors.getValue())
            return false;
    }
    return Stage3dRenderable::isVariableEditable (variable, declarator);
}

//==============================================================================
std::int64_t MasterScene3dRenderable::computeContentVersion()
{
    return getFrameNumber();
}

// The result depends on the cache current at the time of the call, so it is looked up anew each
// time and may be null.
Renderable* MasterScene3dRenderable::findMasterScene()
{
    auto* cache = VideoRasterizerCache::getCurrentCache (this);
    return cache != nullptr ? cache->getSourceRenderable() : nullptr;
}

// The caller's interpreter is ignored: the scene is drawn with a 3D interpreter made here. The
// flag stops a scene that holds this renderable from drawing itself without end.
void MasterScene3dRenderable::render (GraphicsRenderer& renderer, const LayerInterpreter&)
{
    if (drawing)
        return;
    drawing = true;
    if (auto* scene = findMasterScene())
    {
        const Pure3dLayerInterpreter interpreter (false, false);
        scene->render (renderer, interpreter);
    }
    drawing = false;
}

bool MasterScene3dRenderable::writesDepth()
{
    auto* scene = findMasterScene();
    // The master scene may hold this renderable: ask it once only.
    if (scene == nullptr || drawing)
        return false;
    // Shares the flag with render. If the scene asks its own content and comes back here, the
    // inner call returns false, so the answer rests on the rest of the scene. For the same reason,
    // a question asked during render gets false.
    drawing = true;
    const bool writes = scene->writesDepth();
    drawing = false;
    return writes;
}

} // namespace vimor
