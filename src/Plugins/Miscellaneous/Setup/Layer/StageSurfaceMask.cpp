// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Layer/StageSurfaceMask.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"

#include <atomic>

namespace vimor
{
namespace
{
// Draws a stage surface as a mask, seen through the enclosing composition's current camera and
// textured with an inner mask. renderMask updates the inner mask's texture, then draws the surface
// at its world matrix through a fragment modifier that carries the depth map and the inverse
// gamma. The content version follows the surface, the mask and a projector used as camera. The
// helper here warns at most once per process when the default inner mask's class is not
// registered.
void reportMissingPlacementMaskOnce()
{
    static std::atomic<bool> reported { false };
    // The order matters: the flag is raised only after the class is found missing, and exchange
    // settles a race. If two threads both load false, one gets false back from exchange and warns,
    // while the other gets true and returns.
    if (reported.load() || qel::findClassByName ("PlacementMask") != nullptr || reported.exchange (true))
        return;
    if (auto* context = qel::getExecutionContext())
        context->warning ("No class PlacementMask: surface masks start without inner mask");
}
} // namespace

void StageSurfaceMaskFragmentModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StageSurfaceMaskFragmentModifier::depthMap, "WeakPointer(DepthMap)", "depthMap");
    c.variable (&StageSurfaceMaskFragmentModifier::inverseGamma, "PositiveReal", "inverseGamma");
}

StageSurfaceMaskFragmentModifier::StageSurfaceMaskFragmentModifier()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void StageSurfaceMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StageSurfaceMask::gamma, "PositiveReal", "gamma", { { "default", "2.2" } });
    c.variable (&StageSurfaceMask::mask, "OwnedPointer(Mask)", "mask", { { "default", "=> 'PlacementMask void" }, { "displayInElementTree", "True" } });
    c.variable (&StageSurfaceMask::surface, "WeakPointer(Surface)", "surface");
}

StageSurfaceMask::StageSurfaceMask()
{
    qel::parentDeclaredMembers (*this);
    reportMissingPlacementMaskOnce();
}

StageSurfaceMask::~StageSurfaceMask()
{
    mask.set (nullptr, false);
}

void StageSurfaceMask::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&surface);
    Mask::declareVariableDependencies (declarator);
}

std::int64_t StageSurfaceMask::computeContentVersion()
{
    // With 2 reference changes and a surface at version 7, the sum starts as 2 + 7 + 166451 =
    // 166460. Without a surface only the reference's changes count.
    auto version = (std::int64_t) surface.getNumChanges();
    if (auto* shown = surface.get())
        version += shown->getContentVersion() + 166451;
    version += Mask::computeContentVersion();
    // The mask is drawn through the composition's camera, so when that camera is a video
    // projector, moving it or changing its optics must change the version too. Other cameras add
    // nothing here.
    if (auto* compo = Compo::findEnclosingCompo (*this))
        if (auto* projector = dynamic_cast<VideoProjector*> (compo->currentCamera.get()))
            version += (std::int64_t) (projector->worldMatrix.getNumChanges() + projector->optics.getNumChanges());
    return version;
}

bool StageSurfaceMask::checkValidity (qel::SuccessStatus& result)
{
    if (surface.get() == nullptr)
    {
        result.setError ("Missing surface");
        return false;
    }
    return Mask::checkValidity (result);
}

juce::String StageSurfaceMask::getDefaultLabel() const
{
    if (auto* shown = const_cast<qel::WeakPointer<Surface>&> (surface).get())
        return getClassFriendlyName() + " " + shown->getFriendlyName();
    return Mask::getDefaultLabel();
}

Texture* StageSurfaceMask::getMaskTexture (const LayerModifierInput&)
{
    // There is no ready texture to return, as this mask is drawn as geometry in renderMask.
    return nullptr;
}

void StageSurfaceMask::renderMask (GraphicsRenderer& renderer, const LayerModifierInput& input)
{
    auto* compo = Compo::findEnclosingCompo (*this);
    auto* shown = surface.get();
    auto* inner = mask.get();
    auto* resources = renderer.getStandardResources();
    // Everything that can be missing is checked before the first push, so an early return leaves
    // the renderer's stacks balanced.
    if (compo == nullptr || shown == nullptr || inner == nullptr || resources == nullptr)
        return;
    // Updated before this mask changes the blending mode or camera, so those changes do not affect
    // the inner mask's update.
    auto* texture = inner->updateMaskTexture (input);
    if (texture == nullptr)
        return;

    renderer.pushBlendingMode (MaskBlendingMode::toBlendingMode (blendingMode.getValue()));
    glm::mat4 projection (1.0f), view (1.0f);
    compo->getCurrentCameraMatrices (projection, view);
    // The camera must be set before enterCamera, which makes it current for the draw.
    renderer.setCamera (projection, view, nullptr);
    renderer.enterCamera();
    renderer.pushModelMatrix (shown->worldMatrix.getMatrix());

    // The shared empty map replaces a missing depth map, so the modifier never runs with a null
    // one.
    modifier.depthMap.set (input.depthMap != nullptr ? input.depthMap : &EmptyDepthMap::getShared(), true);
    // A gamma of 0 would make an infinite exponent: no correction instead.
    const double g = gamma.getValue();
    // The default gamma of 2.2 gives an exponent of about 0.4545.
    modifier.inverseGamma.setValue (g > 0.0 ? 1.0 / g : 1.0, true);
    renderer.pushFragmentModifier (&modifier);
    shown->renderWithShader (renderer, resources->getTextureShader (texture, 1.0f));
    renderer.popFragmentModifier();

    // The state is undone in the reverse order of its setup: modifier, model matrix, camera, then
    // blending mode.
    renderer.popModelMatrix();
    renderer.exitCamera();
    renderer.popBlendingMode();
}

} // namespace vimor
