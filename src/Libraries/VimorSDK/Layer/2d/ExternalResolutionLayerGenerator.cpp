// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/ExternalResolutionLayerGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/2d/MissingDefaultClasses.h"

#include <cmath>

namespace vimor
{
namespace
{
// Turns the resolution of an external source into the generator's own, scaled by the extractor
// placement, and passes the source's texture through that same placement. A new source size
// travels from sourceResolution through childChanged into sourceCanvas, from which
// updateExtractedResolution computes the inherited resolution; a change of that resolution
// notifies the canvas users. postUpdate repeats the computation. The extractor and its descendants
// are measured against sourceCanvas, everything else against the generator's canvas.
bool isWithin (const qel::Object* object, const qel::Object* ancestor)
{
    for (auto* o = object; o != nullptr; o = o->getParent())
        if (o == ancestor)
            return true;
    return false;
}

// The tolerance gives slack only to the entries that should be 0. Floats next to 1 are about 6e-8
// or more away, so the diagonal has to be exactly 1.
bool isNearlyIdentity (const glm::mat4& m)
{
    const glm::mat4 identity (1.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs (m[c][r] - identity[c][r]) > 1e-9f)
                return false;
    return true;
}
} // namespace

bool ExternalResolutionLayerGenerator::preload()
{
    reportMissingDefaultClass (*this, "extractor");
    return LayerGenerator::preload();
}

void ExternalResolutionLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&ExternalResolutionLayerGenerator::sourceResolution, "PixelSize", "sourceResolution", { { "advanced", "True" } });
    c.variable (&ExternalResolutionLayerGenerator::extractor, "OwnedPointer(Placement2d)", "extractor",
                { { "default", "=> 'Parametric2dPlacement {anchor={x=0.0,y=0.0}, position={x=0.0,y=0.0}, scale={stretch = True, size = {width=1.0,height=1.0,linked=True}}}" },
                  { "advanced", "True" } });
    c.readOnlyVariable (&ExternalResolutionLayerGenerator::resolution, "InheritableImageResolution", "resolution",
                        { { "default", "{preset=\"inheritedResolution\",width=0, height=0}" } });
}

ExternalResolutionLayerGenerator::ExternalResolutionLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
    // Lets a change inside the placement, such as its scale, arrive in childChanged as a change of
    // the extractor.
    extractor.setFlag (flagPropagateChildrenChanges);
}

void ExternalResolutionLayerGenerator::setExternalResolution (int width, int height)
{
    qel::VolatileTransactionBuilder guard (*this);
    if (sourceResolution.getWidth() != width || sourceResolution.getHeight() != height)
        qel::PixelSize (width, height).copyTo (sourceResolution);
    // Runs even when the size is unchanged, because the label or the extractor's scale may differ
    // since the last call.
    updateExtractedResolution();
}

void ExternalResolutionLayerGenerator::setExternalResolution (const qel::PixelSize& size)
{
    setExternalResolution ((int) (float) size.getWidth(), (int) (float) size.getHeight());
}

// Null when the extractor is empty or holds something other than a Placement2d; callers then use a
// scale of 1 or the texture as it is.
Transform2d* ExternalResolutionLayerGenerator::getPlacementTransform() const
{
    auto* placement = dynamic_cast<Placement2d*> (extractor.get());
    return placement != nullptr ? placement->getTransform2d() : nullptr;
}

void ExternalResolutionLayerGenerator::updateExtractedResolution()
{
    // Writing to resolution below reports changes; if one of them leads back here, the nested call
    // ends at once.
    if (updating)
        return;
    updating = true;
    // The size comes from the source, so any other preset is put back before the inherited size is
    // set.
    if (resolution.preset.getValue() != ImageResolutionPreset::inheritedResolution)
        resolution.preset.setValue (ImageResolutionPreset::inheritedResolution);
    if (! hasFlag (flagPrototype))
    {
        const auto label = getDefaultLabel();
        auto* transform = getPlacementTransform();
        const glm::vec2 scale = transform != nullptr ? transform->getScale() : glm::vec2 (1.0f);
        const juce::String name = scale != glm::vec2 (1.0f) ? "Extracted " + label + " Resolution" : label + " Resolution";
        // Reads sourceCanvas, not sourceResolution, so the canvas must be up to date. Adding 0.5
        // before the cast rounds to the nearest pixel: 1921 x 1080 at scale (0.5, 0.25) gives
        // 961.0 and 270.5, hence 961 x 270.
        const glm::vec2 source = sourceCanvas.getResolution() * scale + 0.5f;
        resolution.setInheritedResolution (name, this, { (int) source.x, (int) source.y });
    }
    updating = false;
}

glm::vec2 ExternalResolutionLayerGenerator::getSize() const
{
    return { 0.0f, 0.0f };
}

glm::vec2 ExternalResolutionLayerGenerator::getResolution() const
{
    const auto size = resolution.getSize();
    return { (float) size.x, (float) size.y };
}

float ExternalResolutionLayerGenerator::getAspectRatio() const
{
    auto* transform = getPlacementTransform();
    const glm::vec2 scale = transform != nullptr ? transform->getScale() : glm::vec2 (1.0f);
    // A 1920 x 1080 source at scale (0.5, 1) gives 16:9 times 0.5, about 0.89. A zero vertical
    // scale would divide by zero, so the source's ratio is used alone.
    return sourceCanvas.getAspectRatio() * (scale.y != 0.0f ? scale.x / scale.y : 1.0f);
}

Texture* ExternalResolutionLayerGenerator::getRawTexture()
{
    auto* texture = getExternalTexture();
    auto* transform = getPlacementTransform();
    if (texture == nullptr || transform == nullptr || isNearlyIdentity (transform->getHomogeneousMatrix()))
        return texture;
    // The node is a member reused by every call, so the returned pointer stays the same while its
    // inputs are replaced.
    extractedTexture.texture.set (texture, true);
    extractedTexture.transform.set (transform->getShaderObject(), true);
    return &extractedTexture;
}

void ExternalResolutionLayerGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &sourceResolution)
    {
        // The canvas is set before the update, which reads it; the other way round the resolution
        // would lag one change behind.
        sourceCanvas.resolution = { (float) sourceResolution.getWidth(), (float) sourceResolution.getHeight() };
        updateExtractedResolution();
    }
    else if (child == &extractor)
        updateExtractedResolution();
    else if (child == &resolution)
        notifyCanvasChanged();
    LayerGenerator::childChanged (child, origin);
}

void ExternalResolutionLayerGenerator::postUpdate (FrameInformation& frame)
{
    // Done before the base class's post-update, so that the latter already finds the current
    // resolution.
    updateExtractedResolution();
    LayerGenerator::postUpdate (frame);
}

Canvas* ExternalResolutionLayerGenerator::getCanvasOf (qel::Object* child)
{
    // The generator's own resolution results from the placement, so measuring the placement
    // against it would be circular.
    return isWithin (child, &extractor) ? &sourceCanvas : LayerGenerator::getCanvasOf (child);
}

Canvas* ExternalResolutionLayerGenerator::getCanvasOfDescendant (qel::Object* child)
{
    return isWithin (child, &extractor) ? &sourceCanvas : LayerGenerator::getCanvasOfDescendant (child);
}

} // namespace vimor
