// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/LayerRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Layer/2d/RenderContextGlobalsScope.h"
#include "Libraries/VimorSDK/Layer/NamedClasses.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

namespace vimor
{
// Runs a list of 2D effects over an image: apply passes one input record through the active
// modifiers in list order, each output becoming the next one's texture, and applyModifier sets up
// the render context around each modify call. The strength of an effect comes from getMaskTexture,
// which uses the mask renderer that preload creates and unload drops, and falls back to the bare
// intensity without it. Rendering gamma is taken from whatever holds the modifier, and loading
// also converts an older form of mask data.
void LayerModifier::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"2D Modifier\"");
    c.attribute ("extension", "\"2dm\"");
    c.attribute ("mainValue", "\"intensity\"");
}

void LayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LayerModifier::intensity, "Percentage", "intensity", { { "default", "1.0" }, { "excludeFromPresets", "True" }, { "oftenAnimated", "True" } });
    c.variable (&LayerModifier::masks, "OwnedVector(Mask)", "masks", { { "excludeFromPresets", "True" } });
}

LayerModifier::LayerModifier()
{
    qel::parentDeclaredMembers (*this); // the last input and output are not part of the content
}

void LayerModifier::collectUsedElements (HelpersHost& host)
{
    host.helper (this);
    // Inactive masks are left out, together with the elements they use.
    for (auto* element : masks.getElements())
        if (auto* mask = dynamic_cast<Mask*> (element); mask != nullptr && isActivationOn (*mask))
            mask->collectUsedElements (host);
}

DepthMap* LayerModifier::getOutputDepthMap (const LayerModifierInput& input)
{
    return input.depthMap;
}

std::uint32_t LayerModifier::getDisplayColour() const
{
    return 0xff788cffu;
}

void LayerModifier::accept (ElementVisitor& visitor)
{
    visitor.visitLayerModifier (*this);
}

bool LayerModifier::isFrameProfiled() const
{
    return true;
}

LayerModifier::~LayerModifier() = default;

bool LayerModifier::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Reported as handled without being read, so a stored value is dropped with no warning.
    if (name == "previewMask")
        return true;
    if (name != "compositeMask")
        return AnnotatedElement::loadVariable (importer, name);

    auto* state = importer.getCurrentState();
    // The value may be wrapped in an owned pointer; the checks below need the object inside.
    if (state != nullptr && state->getType() == qel::State::Type::ownedPointerType)
        state = state->getOwnedPointer().get();
    if (state == nullptr || state->getType() != qel::State::Type::variablesType)
    {
        importer.sendWarning (importer.getErrorContext (getFriendlyName()), "Ignored the legacy composite mask: not an object");
        // Returning true skips the unusable value and lets the rest of the element load.
        return true;
    }
    // The importer receives a shared copy, since state is only a raw pointer here.
    importer.pushState (std::make_shared<qel::State> (*state));
    // The old opacity carries over as intensity: a stored 0.4 sets intensity to 0.4. A value of
    // another type leaves intensity as it was.
    if (auto stored = state->findVariable ("opacity"))
    {
        if (stored->getType() == qel::State::Type::realType)
            intensity.setValue (stored->getReal());
        else
            importer.sendWarning (importer.getErrorContext (getFriendlyName()), "Ignored the legacy composite mask opacity: not a number");
    }
    {
        // The inner block ends this scope before popState, so the importer's states are left in
        // reverse order of entry. Without stored masks the list is not touched.
        qel::ObjectImporter::VariableScope scope (importer, "masks");
        if (scope.isEntered())
            masks.load (importer);
    }
    importer.popState();
    return true;
}

const graphics::GammaValue& LayerModifier::getRenderingGamma() const
{
    // Static because the method returns a reference, which must outlive the call.
    static const graphics::GammaValue standard (2.2);
    auto* p = getParentElement();
    if (p == nullptr)
        return standard;
    if (auto* modifier = dynamic_cast<const LayerModifier*> (p))
        return modifier->getRenderingGamma();
    if (auto* generator = dynamic_cast<const LayerGenerator*> (p))
        return generator->getRenderingGamma();
    // A content map without a gamma falls through to the wider search below.
    if (isContentMap (p))
        if (auto* gamma = getContentMapGamma (p))
            return *gamma;
    if (auto* renderer = dynamic_cast<LayerRenderer*> (p))
    {
        SceneTargetSet targets;
        renderer->collectSceneTargets (targets, true);
        if (! targets.empty())
            return getCommonRenderingGamma (targets, renderer->getParent());
    }
    // Starts above p, which has already been tested, and takes the nearest generator. Content map,
    // setup and finally 2.2 are tried only when there is none.
    for (auto* above = p->getParentElement(); above != nullptr; above = above->getParentElement())
        if (auto* generator = dynamic_cast<const LayerGenerator*> (above))
            return generator->getRenderingGamma();
    if (auto* gamma = getContentMapGamma (findContentMap (p)))
        return *gamma;
    if (auto* gamma = findSetupGamma (p))
        return *gamma;
    return standard;
}

bool LayerModifier::preload()
{
    // From here on getMaskTexture combines the real masks; until then it knows only the intensity.
    maskRenderer = std::make_unique<MaskRenderer>();
    maskRenderer->initialize (getGraphicsContext(), this, getFriendlyName() + " Masks", false);
    return true;
}

void LayerModifier::unload()
{
    if (maskRenderer != nullptr)
    {
        // Released while the object still exists, then destroyed. The null test lets unload run
        // without a preceding preload.
        maskRenderer->release();
        maskRenderer.reset();
    }
}

Texture* LayerModifier::getMaskTexture (const LayerModifierInput& input)
{
    if (maskRenderer != nullptr)
        return maskRenderer->combineMasks (input, masks, intensity.getValue());
    if (strengthBeforePreload == nullptr)
        strengthBeforePreload = std::make_unique<UniformTexture>();
    // Masks are ignored on this path. The clamp turns an intensity of 1.5 into 1.0 and -0.2 into
    // 0.0. The one texture is recoloured on each call, so an earlier result changes with it.
    const double x = juce::jlimit (0.0, 1.0, intensity.getValue());
    strengthBeforePreload->color.setRGBA (x, x, x, 1.0);
    return strengthBeforePreload.get();
}

bool LayerModifier::isWholeLayerMask (const Texture* mask)
{
    // The comparisons are exact, so 0.999 is not a whole-layer mask. A null mask fails both casts
    // and gives false.
    if (const auto* full = dynamic_cast<const FullMaskTexture*> (mask))
        return full->opacity.getValue() == 1.0;
    // Red alone is enough for the grey that getMaskTexture makes, where the three channels are
    // equal.
    if (const auto* uniform = dynamic_cast<const UniformTexture*> (mask))
        return uniform->color.getRed() == 1.0;
    return false;
}

//==============================================================================
Texture* LayerModifier::apply (qel::ObjectOwnedVector& list, Canvas* canvas, Texture* texture, DepthMap* depthMap)
{
    if (list.size() == 0)
        return texture;
    return apply (list, LayerModifierInput { texture, depthMap, canvas });
}

Texture* LayerModifier::apply (qel::ObjectOwnedVector& list, LayerModifierInput input)
{
    // The input is a by-value copy, so updating it leaves the caller's record alone. With A, an
    // inactive B and C, C receives A's output.
    for (int i = 0; i < list.size(); ++i)
    {
        auto* modifier = dynamic_cast<LayerModifier*> (list.getElement (i));
        if (modifier == nullptr || ! isActivationOn (*modifier))
            continue;
        auto* out = applyModifier (*modifier, input);
        // A null output ends the chain at once and is left to the caller, which may fall back to
        // its raw texture.
        if (out == nullptr)
            return nullptr;
        input.texture = out;
        // Called after the texture was replaced, so an override sees the new texture together with
        // the old depth map.
        input.depthMap = modifier->getOutputDepthMap (input);
    }
    return input.texture;
}

Texture* LayerModifier::applyModifier (LayerModifier& modifier, const LayerModifierInput& input)
{
    ElementUpdateScope profiled (modifier);
    modifier.inputTexture.set (input.texture, true);
    Texture* out = nullptr;
    {
        const glm::vec2 resolution = input.canvas != nullptr ? input.canvas->getResolution() : glm::vec2 (0.0f);
        // Lives only around modify, so parent input read there is this modifier's own input.
        // Without a canvas the resolution passed is (0, 0).
        RenderContextGlobalsScope parentInput (resolution, input.texture, input.depthMap, modifier.getFrameNumber());
        out = modifier.modify (input);
    }
    // Recorded even when null, so the last output never shows an earlier result.
    modifier.outputTexture.set (out, true);
    return out;
}

bool LayerModifier::hasEffectiveModifier (const qel::ObjectOwnedVector& list)
{
    // Zero intensity counts as no effect here, whereas apply tests activation alone and still runs
    // such a modifier.
    for (auto* element : list.getElements())
        if (auto* modifier = dynamic_cast<LayerModifier*> (element))
            if (isActivationOn (*modifier) && modifier->intensity.getValue() != 0.0)
                return true;
    return false;
}

void LayerModifier::collectHelpers (const qel::ObjectOwnedVector& list, HelpersHost& host)
{
    // Uses the same activation test as apply, so switched-off modifiers contribute no helpers.
    for (auto* element : list.getElements())
        if (auto* modifier = dynamic_cast<LayerModifier*> (element))
            if (isActivationOn (*modifier))
                modifier->collectUsedElements (host);
}

glm::ivec2 LayerModifier::getInputResolution (const LayerModifierInput& input)
{
    const glm::vec2 r = input.canvas != nullptr ? input.canvas->getResolution() : glm::vec2 (0.0f);
    // The cast cuts off fractions, so 0.5 becomes 0. One zero side replaces both: (0, 600) gives
    // (1024, 1024), as does a missing canvas.
    const glm::ivec2 size ((int) r.x, (int) r.y);
    return size.x == 0 || size.y == 0 ? glm::ivec2 (1024, 1024) : size;
}

} // namespace vimor
