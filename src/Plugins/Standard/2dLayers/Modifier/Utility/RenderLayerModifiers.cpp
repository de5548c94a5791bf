// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Utility/RenderLayerModifiers.h"

#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Layer/2d/RenderContextGlobalsScope.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Layer/RenderablePrePassElementVisitor.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
namespace
{
// Implements the modifiers that produce an image of their own, either in a frame buffer (every
// frame, or once per activation) or with an embedded composition, and then mix it with the input.
// The frame buffer is initialised in preload() and released in unload(); between the two, modify()
// configures it, renders and hands the result to mixProducedWithInput(). That function returns the
// image itself when no mixing is needed, and otherwise a mixing node owned by the modifier, whose
// links are set again on each such call.
bool hasActiveMask (const qel::ObjectOwnedVector& masks)
{
    for (auto* element : masks.getElements())
        if (auto* mask = dynamic_cast<Mask*> (element); mask != nullptr && isActivationOn (*mask))
            return true;
    // An empty list, or one whose masks are all switched off, counts as unmasked.
    return false;
}
} // namespace

Texture* mixProducedWithInput (LayerModifier& modifier, MaskMixedTexture& mixed, const LayerModifierInput& input, Texture* produced)
{
    // The comparison is exact: an intensity of 0.999, or a single active mask, goes through the
    // mixing node. The image may be null here and is then returned as null, as on the slower path.
    if (modifier.intensity.getValue() == 1.0 && modifier.getMaskRenderer() != nullptr && ! hasActiveMask (modifier.masks))
        return produced;
    if (produced == nullptr)
        return nullptr;
    mixed.inputTexture1.set (input.texture, true);
    mixed.inputTexture2.set (produced, true);
    mixed.maskTexture.set (modifier.getMaskTexture (input), true);
    return &mixed;
}

RenderLayerModifier::RenderLayerModifier()
{
    // Parented here because this class declares no variables itself; FreezeLayerModifier adds no
    // parenting of its own and relies on this line.
    quality.setParent (this);
}

bool RenderLayerModifier::preload()
{
    // The frame buffer is set up before the base class preloads and released after it unloads, so
    // it is there for the whole of the base class's loaded time.
    renderer.initialize (getGraphicsContext(), this, {}, false);
    LayerModifier::preload();
    return true;
}

void RenderLayerModifier::unload()
{
    LayerModifier::unload();
    renderer.release();
}

void RenderLayerModifier::postUpdate (FrameInformation& frame)
{
    // Done ahead of the base class's update, so that the later modify() configures the frame
    // buffer with current settings.
    quality.updateFromCanvas();
    LayerModifier::postUpdate (frame);
}

//==============================================================================
void RasterizeLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RasterizeLayerModifier::quality, "RenderingParameters", "quality", { { "advanced", "True" } });
    c.variable (&RasterizeLayerModifier::alpha, "Boolean", "alpha", { { "default", "True" } });
}

RasterizeLayerModifier::RasterizeLayerModifier()
{
    qel::parentDeclaredMembers (*this);
}

Texture* RasterizeLayerModifier::modify (const LayerModifierInput& input)
{
    if (input.texture == nullptr)
        return nullptr;
    // Configured on each call, so a change of quality, canvas size or alpha takes effect at the
    // next render.
    renderer.configure (quality, glm::vec2 (getInputResolution (input)), alpha.getValue(), false);
    renderer.setGamma (quality.gammaValue);
    return mixWithInput (input, renderer.renderWith (*input.texture));
}

//==============================================================================
void FreezeLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FreezeLayerModifier::quality, "RenderingParameters", "quality");
}

Texture* FreezeLayerModifier::modify (const LayerModifierInput& input)
{
    // Empty outputs are the sign that nothing is captured yet. Once there is an output, later
    // changes to quality or canvas size have no effect until the buffer is released, and an
    // intensity below 1 mixes the frozen image with the live input.
    if (renderer.getOutputs().empty())
    {
        if (input.texture == nullptr)
            return nullptr;
        renderer.configure (quality, glm::vec2 (getInputResolution (input)), true, false);
        renderer.renderWith (*input.texture);
    }
    auto& outputs = renderer.getOutputs();
    // If the render left no output, null is passed on and the next call tries the capture again.
    return mixWithInput (input, outputs.empty() ? nullptr : outputs.front().get());
}

void FreezeLayerModifier::deactivate()
{
    // modify() captures when the outputs are empty, so this release is what makes the next
    // activation take a new picture.
    renderer.release();
    RenderLayerModifier::deactivate();
}

//==============================================================================
void CompoBasedLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CompoBasedLayerModifier::compo, "Compo", "compo",
                { { "displayInElementTree", "True" },
                  { "default", "{renderables = {=> 'Layer {generator = => 'ParentInputLayerGenerator void, renderers = {=> 'SingleLayerRenderer void}}}}" } });
}

CompoBasedLayerModifier::CompoBasedLayerModifier()
{
    qel::parentDeclaredMembers (*this);
}

CompoBasedLayerModifier::~CompoBasedLayerModifier()
{
    // The destructor body runs before the members are destroyed, so the link is cleared while
    // compo still exists.
    lastTexture.set (nullptr, false);
}

Texture* CompoBasedLayerModifier::modify (const LayerModifierInput& input)
{
    if (input.texture == nullptr)
        return nullptr;
    // The composition draws at the size of the picture it stands in for, unless given its own:
    // its parent-input layer then covers it exactly.
    if (input.canvas != nullptr)
        compo.getRasterizer().resolution.inheritFromCanvas ("Parent Input Resolution", input.canvas);
    // Declared outside the block so that the texture outlives the scope object, which ends before
    // the mixing step.
    Texture* produced = nullptr;
    {
        // Without a canvas the published resolution is 0 × 0.
        const glm::vec2 resolution = input.canvas != nullptr ? input.canvas->getResolution() : glm::vec2 (0.0f);
        // The composition's layers find their parent input through this scope, so getTexture() has
        // to be called while it is alive.
        RenderContextGlobalsScope parentInput (resolution, input.texture, input.depthMap, getFrameNumber());
        produced = compo.getTexture();
    }
    // Stored before the null test, so that a failed frame does not leave the previous texture for
    // collectUsedElements() to report.
    lastTexture.set (produced, true);
    if (produced == nullptr)
        return nullptr;
    return mixProducedWithInput (*this, mixedTexture, input, produced);
}

void CompoBasedLayerModifier::collectUsedElements (HelpersHost& host)
{
    LayerModifier::collectUsedElements (host);
    if (auto* texture = lastTexture.get())
        host.helper (*texture);
}

void CompoBasedLayerModifier::unload()
{
    lastTexture.set (nullptr, true);
    LayerModifier::unload();
}

void CompoBasedLayerModifier::postUpdate (FrameInformation& frame)
{
    auto* owner = getParent();
    auto* ownerOfOwner = owner != nullptr ? owner->getParent() : nullptr;
    // Document is looked up by name; if no such class is found, just the object space test can
    // make atRoot true.
    auto* document = qel::findClassByName ("Document");
    const bool atRoot = dynamic_cast<qel::ObjectSpace*> (owner) != nullptr || (ownerOfOwner != nullptr && document != nullptr && ownerOfOwner->getClass() != nullptr && ownerOfOwner->getClass()->inheritsFrom (document));
    // The pre-pass starts from the identity matrix because a modifier at the root has no parent
    // transform to apply; a nested modifier does not start one here.
    if (atRoot)
        runRenderablePrePass (*this, glm::mat4 (1.0f));
    LayerModifier::postUpdate (frame);
}

} // namespace vimor
