// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/SurfaceMapperItem.h"

#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Plugins/Miscellaneous/Setup/Layer/PipelineLayerGenerator.h"

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace vimor
{
namespace
{
// A draw takes two passes: renderUV fills the context's frame buffer with the surface's content
// coordinates as the projector sees them, then renderGrid warps that picture into the UV map.
// getSourceTexture and getSourceDepthMap expose the buffer's colour and depth. The fragment
// modifier is shared state that configureFragmentModifier rewrites before the surface is drawn, so
// values set on it elsewhere do not last. Drawing, helpers and hit testing build the same
// projector camera and must stay in step, or handles and picking would drift from the picture.
bool isOn (const Element& element) noexcept
{
    return element.activation.getValue() != qel::ActivationState::inactive;
}

// The walk starts at object itself, so an object counts as below itself. A null object, or a null
// ancestor, gives false.
bool isBelow (const qel::Object* object, const qel::Object* ancestor) noexcept
{
    for (; object != nullptr; object = object->getParent())
        if (object == ancestor)
            return true;
    return false;
}
} // namespace

//==============================================================================
void SurfaceCutoffParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SurfaceCutoffParameters::enable, "Boolean", "enable");
    c.variable (&SurfaceCutoffParameters::threshold, "PositiveAngle", "threshold", { { "default", "30 deg" } });
    c.variable (&SurfaceCutoffParameters::exponent, "PositiveReal", "exponent", { { "default", "2.0" } });
}

// The angle is held in radians, so this start value of about 0.5236 equals the declared default of
// 30 deg; change both together.
SurfaceCutoffParameters::SurfaceCutoffParameters() : threshold (glm::radians (30.0))
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void SurfaceMapperItemFragmentModifier::declareVariables (qel::DeclarationContext& c)
{
    using M = SurfaceMapperItemFragmentModifier;
    c.variable (&M::treatAsMask, "Boolean", "treatAsMask");
    c.variable (&M::alphaThreshold, "Percentage", "alphaThreshold");
    c.variable (&M::targetIlluminance, "Real", "targetIlluminance");
    c.variable (&M::luxAtOneMeter, "Real", "luxAtOneMeter");
    c.variable (&M::cutoffThreshold, "PositiveAngle", "cutoffThreshold");
    c.variable (&M::cutoffExponent, "PositiveReal", "cutoffExponent");
}

SurfaceMapperItemFragmentModifier::SurfaceMapperItemFragmentModifier()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void SurfaceMapperItem::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SurfaceMapperItem::surface, "WeakPointer(Surface)", "surface");
    c.variable (&SurfaceMapperItem::correctivePlacement, "OwnedPointer(Placement3d)", "correctivePlacement",
                { { "default", "=> 'PositionOrientationSize3dPlacement void" } });
    c.variable (&SurfaceMapperItem::treatAsMask, "Boolean", "treatAsMask");
    // The limit starts disabled but already holds 300, which is the value in force once it is
    // enabled.
    c.variable (&SurfaceMapperItem::targetIlluminance, "Option(Illuminance)", "targetIlluminance", { { "default", "{enabled=False, value=300.0}" } });
    c.variable (&SurfaceMapperItem::cutoffParameters, "SurfaceCutoffParameters", "cutoffParameters", { { "advanced", "True" } });
    c.variable (&SurfaceMapperItem::depthBuffer, "RendererDepthSettings", "depthBuffer", { { "advanced", "True" } });
    // The masks live inside the fragment modifier, not directly in the item, so a plain member
    // pointer cannot name them and a function reaches them instead.
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<SurfaceMapperItem&> (object).fragmentModifier.masks; },
                       "OwnedVector(VertexMask)", "surfaceMasks", { { "excludeFromPresets", "True" } });
}

SurfaceMapperItem::SurfaceMapperItem()
{
    qel::parentDeclaredMembers (*this);
    // The modifier's values are set at every draw and must not count as changes of the item; its
    // masks are the item's property "surfaceMasks".
    fragmentModifier.masks.setParent (this);
}

// After a draw these two may still point at the renderer's UV texture and at the area's transform,
// neither of which belongs to the item, so the links are cut before the members are destroyed.
SurfaceMapperItem::~SurfaceMapperItem()
{
    contentTexture.texture.set (nullptr, false);
    contentTexture.transform.set (nullptr, false);
}

VideoProjector* SurfaceMapperItem::findProjector() const
{
    return findParentOfClass<VideoProjector>();
}

// The identity stands in for a missing placement, so callers can multiply by the result without a
// check.
glm::mat4 SurfaceMapperItem::getCorrectiveMatrix() const
{
    auto* corrective = correctivePlacement.get();
    return corrective != nullptr ? corrective->getMatrix() : glm::mat4 (1.0f);
}

// Call this before the surface is drawn with the modifier. It sets everything but treatAsMask,
// which renderUV sets itself.
void SurfaceMapperItem::configureFragmentModifier (VideoProjector& projector)
{
    fragmentModifier.alphaThreshold.setValue (depthBuffer.alphaThreshold.getValue());
    auto* limit = targetIlluminance.get();
    // The limit applies only when it is enabled, has a value and the item is not a mask. Otherwise
    // -1 switches it off and luxAtOneMeter simply keeps its earlier value.
    if (targetIlluminance.isEnabled() && limit != nullptr && ! treatAsMask.getValue())
    {
        const double throwRatio = projector.optics.throwRatio.getValue();
        fragmentModifier.targetIlluminance.setValue (limit->getValue());
        // This is flux divided by picture area at one metre. The picture is 1/throwRatio wide and
        // that width divided by the aspect ratio high, so dividing by its area multiplies by
        // throwRatio² and the aspect ratio. With ratio 2, aspect 1.5 and intensity 3000, the
        // picture is 0.5 by 0.333 and the result is 4 * 1.5 * 3000 = 18000.
        fragmentModifier.luxAtOneMeter.setValue (throwRatio * throwRatio * (double) projector.processor.getAspectRatio() * projector.luminance.intensity.getValue());
    }
    else
        fragmentModifier.targetIlluminance.setValue (-1.0);
    const double pi = glm::pi<double>();
    // The threshold is clamped to 0..π, so 4.0 becomes π. As π also stands for a disabled fade, an
    // enabled threshold of 180 degrees or more has the same effect as switching it off.
    fragmentModifier.cutoffThreshold.setValue (cutoffParameters.enable.getValue() ? std::min (pi, std::max (0.0, cutoffParameters.threshold.getValue())) : pi);
    fragmentModifier.cutoffExponent.setValue (cutoffParameters.exponent.getValue());
}

bool SurfaceMapperItem::needsDepth()
{
    return true;
}

Texture* SurfaceMapperItem::getSourceTexture (GraphicsRenderer&, FrameBufferRenderer* context)
{
    // A context that is missing or has no outputs yet gives null, so callers must accept that.
    if (context == nullptr || context->getOutputs().empty())
        return nullptr;
    return context->getOutputs().front().get();
}

DepthMap* SurfaceMapperItem::getSourceDepthMap (FrameBufferRenderer* context)
{
    if (context == nullptr)
        return nullptr;
    const auto& targets = context->getParameters().renderTargets;
    // The depth target is looked up by type, not by position, and the published map is handed out
    // only when the context really declares one.
    for (int i = 0; i < targets.size(); ++i)
        if (dynamic_cast<const graphics::DepthRenderTargetParameters*> (targets[i]) != nullptr)
            return &context->getPublishedDepthMap();
    return nullptr;
}

void SurfaceMapperItem::renderUV (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacityFactor)
{
    auto* shown = surface.get();
    auto* projector = findProjector();
    // Leaves before the context is touched, so in these cases neither the picture nor the grid is
    // drawn.
    if (shown == nullptr || ! isOn (*shown) || projector == nullptr || context == nullptr)
        return;
    const glm::mat4 corrective = getCorrectiveMatrix();

    // The surface's picture keeps 16-bit content coordinates, with the depth the grid then writes.
    auto& parameters = context->getParameters();
    // Targets are added only to an empty list; without this test each draw would append another
    // pair.
    if (parameters.renderTargets.size() == 0)
    {
        // The colours are coordinates, so their depth sets the positional precision: over a
        // content 1920 pixels wide, 8 bits would step by 7.5 pixels, while 16 bits give about 34
        // steps per pixel.
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::clamped16Bits, true, true,
                                         graphics::CubeFace::positiveX);
        parameters.addDepthRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::DepthPixelType::clamped24Bits, true, graphics::CubeFace::positiveX);
    }
    // Only the picture pass depends on this result; the grid below is drawn either way, from what
    // the context holds.
    if (context->prepareFrameBuffer())
    {
        context->beginRender ({ 0.0f, 0.0f, 0.0f, 0.0f }, true);
        auto* pass = context->getRenderer();
        // Blending would average two coordinates into a third that points at unrelated content, so
        // fragments replace what is there.
        pass->pushBlendingMode (BlendingMode::replace);
        // The renderer maps the unit square onto the target: the projection is taken back to it.
        pass->setCamera (ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projector->optics.getProjectionMatrix(), projector->getViewMatrix(), nullptr);
        pass->enterCamera();
        pass->pushDepthState (depthBuffer.test.getValue(), depthBuffer.write.getValue());

        configureFragmentModifier (*projector);
        // Masks are prepared against the very geometry about to be drawn, and before the draw that
        // uses them. Inactive ones are skipped.
        if (auto* geometry = shown->getSurfaceGeometry())
            for (int i = 0; i < fragmentModifier.masks.size(); ++i)
                if (auto* mask = fragmentModifier.masks[i]; mask != nullptr && isOn (*mask))
                    mask->prepare (geometry);
        pass->pushFragmentModifier (&fragmentModifier);
        fragmentModifier.treatAsMask.setValue (treatAsMask.getValue());

        auto* resources = pass->getStandardResources();
        Texture* texture = nullptr;
        // With content, the UV texture is seen through the area's transform, so the colours drawn
        // are places in the content and not on the surface. A mask, or a surface without an area,
        // is drawn plain white; without standard resources the texture stays null.
        if (auto* area = shown->getSourceArea(); area != nullptr && ! treatAsMask.getValue() && resources != nullptr)
        {
            // Bound again at every draw, since the renderer's resources and the surface's area can
            // differ from one draw to the next.
            contentTexture.texture.set (&resources->getUvTexture(), true);
            contentTexture.transform.set (&area->placementTransform, true);
            texture = &contentTexture;
        }
        else if (resources != nullptr)
            texture = &resources->getWhiteTexture();
        shown->renderWithMapping (*pass, texture, corrective);

        // State is undone in the reverse order of its set-up: modifier, depth state, camera,
        // blending. A new push must get its pop at the mirrored place.
        pass->popFragmentModifier();
        pass->popDepthState();
        pass->exitCamera();
        pass->popBlendingMode();
        context->finishRender (getContentVersion());
    }
    renderGrid (renderer, context, opacityFactor, nullptr);
}

// The item's own helper comes before the projector's camera is entered, and is the only one
// offered when there is no projector.
void SurfaceMapperItem::collectHelpers (HelpersHost& host)
{
    host.helper (this);
    auto* projector = findProjector();
    if (projector == nullptr)
        return;
    host.setCamera (ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projector->optics.getProjectionMatrix(), projector->getViewMatrix(), nullptr);
    host.enterCamera();
    // Counts the matrices really pushed, as the surface and the corrective placement are both
    // optional. With a surface but no placement it reaches 1, and the loop at the end pops once.
    int pushed = 0;
    if (auto* shown = surface.get())
    {
        host.pushModelMatrix (shown->worldMatrix.getMatrix());
        ++pushed;
    }
    if (auto* corrective = correctivePlacement.get())
    {
        // The placement's helper is issued before its own matrix is pushed, so it lies in the
        // surface's frame, while the masks after it lie in the corrected frame.
        host.helper (corrective);
        host.pushModelMatrix (corrective->getMatrix());
        ++pushed;
    }
    for (int i = 0; i < fragmentModifier.masks.size(); ++i)
        if (auto* mask = fragmentModifier.masks[i]; mask != nullptr && isOn (*mask))
            host.helper (mask);
    while (pushed-- > 0)
        host.popModelMatrix();
    host.exitCamera();
}

// This uses the composition's camera and not the projector's. Outside a composition, points keep
// their inputs.
void SurfaceMapperItem::postUpdate (FrameInformation& frame)
{
    if (auto* compo = findParentOfClass<Compo>())
    {
        glm::mat4 projection (1.0f), view (1.0f);
        compo->getCurrentCameraMatrices (projection, view);
        const glm::mat4 m = projection * view;
        for (int i = 0; i < points.size(); ++i)
            if (auto* point = points[i])
                if (auto* locator = point->locator.get())
                {
                    const glm::vec4 p = m * glm::vec4 (locator->getWorldPosition(), 1.0f);
                    // The perspective divide: a clip position with x = 1, y = -2 and w = 4 gives
                    // the input (0.25, -0.5). When w is zero there is no projection and the point
                    // keeps its last input.
                    if (p.w != 0.0f)
                        point->input.setVector ({ p.x / p.w, p.y / p.w }, true);
                }
    }
    // Runs last, so the base class works with this frame's point positions.
    GridMapperItem::postUpdate (frame);
}

std::int64_t SurfaceMapperItem::computeContentVersion()
{
    // The pointer's own change count is a separate term, so choosing or clearing a surface counts
    // as well as edits within it. renderUV passes the resulting content version to finishRender.
    auto version = (std::int64_t) surface.getNumChanges();
    if (auto* shown = surface.get())
        version += referencedVersion (*shown);
    return version + GridMapperItem::computeContentVersion();
}

void SurfaceMapperItem::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // Declared even while the pointer is null, so that setting a surface later is noticed.
    declarator.declareDependency (&surface);
    if (auto* shown = surface.get())
        shown->declareVariableDependencies (declarator);
    GridMapperItem::declareVariableDependencies (declarator);
}

// The tests run from surface to area to pipeline source, each relying on the one before, and the
// first failure is the one reported.
bool SurfaceMapperItem::checkValidity (qel::SuccessStatus& result)
{
    auto* shown = surface.get();
    if (shown == nullptr)
    {
        result.setError ("No selected surface");
        return false;
    }
    auto* area = shown->getSourceArea();
    if (area == nullptr)
    {
        result.setError ("Surface " + shown->getFriendlyName() + " is not connected to content");
        return false;
    }
    // The source test applies only when the enclosing "input" variable holds a
    // PipelineLayerGenerator with a source; otherwise it is passed over.
    auto* inputPointer = dynamic_cast<qel::ObjectOwnedPointer*> (findAncestorVariableOfAnyClass ("input"));
    auto* pipeline = inputPointer != nullptr ? dynamic_cast<PipelineLayerGenerator*> (inputPointer->get()) : nullptr;
    if (auto* source = pipeline != nullptr ? pipeline->source.get() : nullptr)
    {
        auto* map = dynamic_cast<ContentMap*> (source->getParent());
        // An area passes when it is the source, lies below it, or lies anywhere in the ContentMap
        // that is the source's parent. Two sibling areas of one map therefore match each other.
        if (! isBelow (area, source) && (map == nullptr || ! isBelow (area, map)))
        {
            const Element* named = map != nullptr ? static_cast<Element*> (map) : source;
            result.setError (area->getFriendlyName() + " is not part of " + named->getFriendlyName());
            return false;
        }
    }
    return GridMapperItem::checkValidity (result);
}

juce::String SurfaceMapperItem::getDefaultLabel() const
{
    if (auto* shown = const_cast<qel::WeakPointer<Surface>&> (surface).get())
        return "[[" + shown->getFriendlyName() + "]]";
    return GridMapperItem::getDefaultLabel();
}

bool SurfaceMapperItem::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &targetIlluminance)
    {
        // Declared before the value is read, so that switching treatAsMask has the editability
        // worked out again. The rule mirrors configureFragmentModifier, which ignores the limit
        // for masks.
        declarator.declareDependency (const_cast<qel::Boolean*> (&treatAsMask));
        if (treatAsMask.getValue())
            return false;
    }
    return GridMapperItem::isVariableEditable (variable, declarator);
}

// The matrix reads from right to left: correction, surface to world, projector view, projection,
// then unit square. It is left unwritten when the surface or projector is missing, so test the
// returned pointer before using it.
Geometry* SurfaceMapperItem::getHitTestGeometry (glm::mat4& matrix)
{
    auto* shown = surface.get();
    auto* projector = findProjector();
    if (shown == nullptr || projector == nullptr)
        return nullptr;
    // In the mapper's unit square, where its items are drawn and picked.
    matrix = ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projector->optics.getProjectionMatrix() * projector->getViewMatrix() * shown->worldMatrix.getMatrix() * getCorrectiveMatrix();
    return shown->getSurfaceGeometry();
}

} // namespace vimor
