// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Layer/StageRenderables.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Stage/MappingStageElement.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"

#include <algorithm>

namespace vimor
{
// Draws stage surfaces and mappings into a 3D scene under shared blending, depth, alpha-test and
// mask settings. The base class brackets a draw: beginStageRendering sets the renderer's state and
// returns a record of the optional modifiers it pushed, and endStageRendering uses that record to
// undo it. The surface kind first prepares its 3D masks and combines its 2D masks into one
// texture, while the mapping kind passes its content and opacity straight to the mapping element.
// Both return before touching the renderer when reference, cache or content is missing.
void StageRenderable::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StageRenderable::opacity, "Percentage", "opacity", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&StageRenderable::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" } });
    c.variable (&StageRenderable::correctivePlacement, "OwnedPointer(Placement3d)", "correctivePlacement",
                { { "default", "=> 'PositionOrientationSize3dPlacement void" }, { "advanced", "True" } });
    c.variable (&StageRenderable::depthBuffer, "RendererDepthSettings", "depthBuffer", { { "advanced", "True" } });
    c.variable (&StageRenderable::masks3d, "OwnedVector(VertexMask)", "masks3d", { { "excludeFromPresets", "True" } });
}

StageRenderable::StageRenderable()
{
    qel::parentDeclaredMembers (*this);
    // The modifier is looked up by name, so an unregistered class just leaves the pointer null,
    // which the later uses test for.
    if (auto* cls = qel::findClassByName ("VertexMaskAlphaFragmentModifier"))
        if (auto* made = cls->createObject (nullptr))
        {
            vertexMaskModifier = dynamic_cast<FragmentModifier*> (made);
            made->addReference();
            // An object of another type fails the cast. The reference taken above is then given
            // back here, because the destructor releases only a non-null vertexMaskModifier.
            if (vertexMaskModifier == nullptr)
                made->releaseReference();
        }
}

StageRenderable::~StageRenderable()
{
    if (vertexMaskModifier != nullptr)
        vertexMaskModifier->releaseReference();
    masks3d.clear (false);
    correctivePlacement.set (nullptr, false);
}

bool StageRenderable::writesDepth()
{
    return depthBuffer.write.getValue();
}

glm::mat4 StageRenderable::getCorrectiveMatrix()
{
    if (auto* placement = correctivePlacement.get())
        return placement->getMatrix();
    return glm::mat4 (1.0f);
}

bool StageRenderable::hasActiveMasks3d()
{
    // An empty list, or one whose masks are all switched off, gives false.
    for (int i = 0; i < masks3d.size(); ++i)
        if (isActivationOn (*masks3d[i]))
            return true;
    return false;
}

StageRenderable::Pushed StageRenderable::beginStageRendering (GraphicsRenderer& renderer)
{
    Pushed pushed;
    renderer.pushBlendingMode ((BlendingMode::Value) blendingMode.getValue());
    renderer.enterCamera();
    renderer.pushDepthState (depthBuffer.test.getValue(), depthBuffer.write.getValue());
    const double threshold = depthBuffer.alphaThreshold.getValue();
    // A threshold of 0 pushes no modifier at all; 0.25 is used as it is, and 1.5 is lowered to
    // 1.0.
    if (threshold > 0.0)
    {
        alphaTest.threshold.setValue (std::min (threshold, 1.0), true);
        renderer.pushFragmentModifier (&alphaTest);
        pushed.alphaTest = true;
    }
    // Tested at the start of the draw and noted in pushed, so the end of the draw does not depend
    // on the masks' state at that time.
    if (vertexMaskModifier != nullptr && hasActiveMasks3d())
    {
        renderer.pushFragmentModifier (vertexMaskModifier);
        pushed.vertexMasks = true;
    }
    return pushed;
}

void StageRenderable::endStageRendering (GraphicsRenderer& renderer, const Pushed& pushed)
{
    // What was pushed, not what the settings say now: a mask switched off during the draw must
    // not leave its modifier on the renderer's stack.
    if (pushed.vertexMasks)
        renderer.popFragmentModifier();
    // The alpha test went on before the vertex masks, so it comes off after them; the stack pops
    // the latest modifier first.
    if (pushed.alphaTest)
        renderer.popFragmentModifier();
    renderer.popDepthState();
    renderer.exitCamera();
    renderer.popBlendingMode();
}

void StageRenderable::prepareMasks3d (GraphicsRenderer& renderer, Geometry& geometry, const glm::mat4& model)
{
    // Without an active mask the renderer's camera and matrix stacks are not touched.
    if (! hasActiveMasks3d())
        return;
    // Every active mask is prepared for the geometry before the second loop lets any of them
    // collect elements. Only that second loop runs inside the camera and model matrix.
    for (int i = 0; i < masks3d.size(); ++i)
        if (isActivationOn (*masks3d[i]))
            masks3d[i]->prepare (&geometry);
    renderer.enterCamera();
    renderer.pushModelMatrix (model);
    for (int i = 0; i < masks3d.size(); ++i)
        if (isActivationOn (*masks3d[i]))
            masks3d[i]->collectUsedElements (renderer);
    renderer.popModelMatrix();
    renderer.exitCamera();
}

// Sums change counters so that a change in any of them moves the result. With 3 reference changes,
// content version 10 and a source area at version 5, the sum is 3 + (10 + 166451) + (5 + 166451) =
// 332920, plus the renderable's own version. The fixed offset makes a referenced element at
// version 0 still differ from no element.
std::int64_t StageRenderable::computeReferenceVersion (const qel::ObjectWeakPointer& reference, Element* referenced)
{
    auto version = (std::int64_t) reference.getNumChanges();
    if (referenced != nullptr)
    {
        version += referenced->getContentVersion() + 166451;
        // Only a StageDisplay has a source area to ask; any other element adds just its own
        // version.
        if (auto* display = dynamic_cast<StageDisplay*> (referenced))
            if (auto* area = display->getSourceArea())
                version += area->getContentVersion() + 166451;
    }
    return version + Renderable::computeContentVersion();
}

//==============================================================================
void StageSurfaceRenderable::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StageSurfaceRenderable::surface, "WeakPointer(Surface)", "surface");
    c.variable (&StageSurfaceRenderable::displayInBlack, "Boolean", "displayInBlack");
    c.variable (&StageSurfaceRenderable::masks, "OwnedVector(Mask)", "masks", { { "excludeFromPresets", "True" } });
}

StageSurfaceRenderable::StageSurfaceRenderable()
{
    qel::parentDeclaredMembers (*this);
}

StageSurfaceRenderable::~StageSurfaceRenderable()
{
    masks.clear (false);
    maskRenderer.release();
}

void StageSurfaceRenderable::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&surface);
    if (auto* shown = surface.get())
        shown->declareVariableDependencies (declarator);
    StageRenderable::declareVariableDependencies (declarator);
}

std::int64_t StageSurfaceRenderable::computeContentVersion()
{
    return computeReferenceVersion (surface, surface.get());
}

bool StageSurfaceRenderable::checkValidity (qel::SuccessStatus& result)
{
    if (surface.get() == nullptr)
    {
        result.setError ("No selected surface");
        return false;
    }
    return StageRenderable::checkValidity (result);
}

juce::String StageSurfaceRenderable::getDefaultLabel() const
{
    // The cast only lets this const method call get(); the reference itself is not reassigned.
    if (auto* shown = const_cast<qel::WeakPointer<Surface>&> (surface).get())
        return "[[" + shown->getFriendlyName() + "]]";
    return StageRenderable::getDefaultLabel();
}

bool StageSurfaceRenderable::preload()
{
    // The frame buffer bound here is given back in unload, so a later preload binds it afresh.
    maskRenderer.initialize (getGraphicsContext(), this, {}, false);
    return true;
}

void StageSurfaceRenderable::unload()
{
    maskRenderer.release();
    StageRenderable::unload();
}

void StageSurfaceRenderable::render (GraphicsRenderer& renderer, const LayerInterpreter&)
{
    auto* shown = surface.get();
    // This return and the two below come before anything is pushed, so they need no matching pop.
    if (shown == nullptr || ! isActivationOn (*shown))
        return;
    auto* cache = VideoRasterizerCache::getCurrentCache (this);
    auto* resources = renderer.getStandardResources();
    if (cache == nullptr || resources == nullptr)
        return;
    // With displayInBlack on, the source is not asked for a texture, so a surface without content
    // is still drawn in black.
    Texture* content = displayInBlack.getValue() ? &resources->getBlackTexture() : shown->getSourceTexture (*cache, false);
    if (content == nullptr)
        return;

    // Computed once and used for both the 3D masks and the draw, so that both place the surface
    // alike. In the product below, the corrective matrix acts first, in the surface's own space,
    // and the world matrix then places the result.
    const glm::mat4 corrective = getCorrectiveMatrix();
    // Done before beginStageRendering, because prepareMasks3d enters and leaves the camera itself.
    // A surface without geometry skips the preparation but is still drawn.
    if (auto* geometry = shown->getSurfaceGeometry())
        prepareMasks3d (renderer, *geometry, shown->worldMatrix.getMatrix() * corrective);

    const auto pushed = beginStageRendering (renderer);
    LayerModifierInput input;
    // The masks receive black as their input texture, not the surface's content; the content joins
    // only in applyMask.
    input.texture = &resources->getBlackTexture();
    if (auto* area = shown->getSourceArea())
        input.canvas = area;
    else
    {
        // Combining the masks needs a canvas even when no source area gives one, so a square of
        // 1024 by 1024 stands in.
        ownCanvas.resolution = { 1024.0f, 1024.0f };
        input.canvas = &ownCanvas;
    }
    auto* maskTexture = maskRenderer.combineMasks (input, masks, opacity.getValue());
    applyMask.maskTexture.set (maskTexture, true);
    applyMask.inputTexture.set (content, true);
    // The opacity already went into the combined mask texture. Setting it here too would apply it
    // twice: 0.5 would show as 0.25.
    applyMask.opacity.setValue (1.0, true);
    // applyMask must have its mask and input textures set by now, as this call draws with it.
    shown->renderWithMapping (renderer, &applyMask, corrective);
    endStageRendering (renderer, pushed);
}

//==============================================================================
void StageMappingRenderable::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StageMappingRenderable::mapping, "WeakPointer(MappingStageElement)", "mapping");
}

StageMappingRenderable::StageMappingRenderable()
{
    qel::parentDeclaredMembers (*this);
}

StageMappingRenderable::~StageMappingRenderable()
{
    excluded.clear (false);
}

void StageMappingRenderable::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&mapping);
    StageRenderable::declareVariableDependencies (declarator);
}

std::int64_t StageMappingRenderable::computeContentVersion()
{
    return computeReferenceVersion (mapping, mapping.get());
}

bool StageMappingRenderable::checkValidity (qel::SuccessStatus& result)
{
    if (mapping.get() == nullptr)
    {
        result.setError ("No selected mapping");
        return false;
    }
    return StageRenderable::checkValidity (result);
}

juce::String StageMappingRenderable::getDefaultLabel() const
{
    if (auto* shown = const_cast<qel::WeakPointer<MappingStageElement>&> (mapping).get())
        return "[[" + shown->getFriendlyName() + "]]";
    return StageRenderable::getDefaultLabel();
}

void StageMappingRenderable::render (GraphicsRenderer& renderer, const LayerInterpreter&)
{
    auto* shown = mapping.get();
    // Each lookup depends on the one before, so a missing mapping or cache also leaves content
    // null and the single test below covers all three cases.
    auto* cache = shown != nullptr ? VideoRasterizerCache::getCurrentCache (this) : nullptr;
    auto* content = cache != nullptr ? shown->getSourceTexture (*cache, false) : nullptr;
    if (content == nullptr)
        return;
    const auto pushed = beginStageRendering (renderer);
    // This kind has no 2D masks to carry the opacity, so the helper texture does, limited to 0 to
    // 1: 1.3 counts as 1.0.
    helpersTexture.setTexture (content, std::clamp (opacity.getValue(), 0.0, 1.0), false);
    // The corrective matrix is handed over for the mapping element to use, since one call covers
    // several surfaces and there is no single world matrix to multiply here.
    shown->renderMappedSurfaces (renderer, &helpersTexture, excluded, true, getCorrectiveMatrix());
    endStageRendering (renderer, pushed);
}

} // namespace vimor
