// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/HitTestable.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Layer/2d/MaskTextures.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"

namespace vimor
{
class GraphicsRenderer;

/** How a mask combines into its list: "add", "remove", "multiply" or "replace". */
class MaskBlendingMode : public qel::Enumeration
{
    QEL_OBJECT (MaskBlendingMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        add,
        remove,
        multiply,
        replace
    };

    /** add. */
    MaskBlendingMode() noexcept : MaskBlendingMode (add) {}
    /** The value. */
    explicit MaskBlendingMode (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);

    /** The renderer blending mode a mask of that mode draws with: linearDodge, subtract, multiply,
        else replace. */
    static BlendingMode::Value toBlendingMode (int value) noexcept;
};

/**
    How much of an effect applies at each point of a layer: a mask texture whose red component is
    the value, combined into its list with its blending mode and opacity. Mask kinds give
    getMaskTexture, and their bounds and hit tests as a HitTestable (none here).
*/
class Mask : public AnnotatedElement, public Canvas, public CanvasProvider, public HitTestable
{
    QEL_OBJECT (Mask, AnnotatedElement)

public:
    /** Declares friendlyName "2D Mask", keepNameInFriendlyNames, mainValue "opacity" and
        secondValue "blendingMode". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares resolution, blendingMode, opacity and inverse. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Add mode, opacity 1, not inverted. */
    Mask();

    /** Records the mask on host. */
    virtual void collectUsedElements (HelpersHost& host);
    /** Whether the mask texture can be used directly; true here. */
    virtual bool isReady();
    /** The mask's texture for this frame. */
    virtual Texture* getMaskTexture (const LayerModifierInput& input) = 0;
    /** Draws the mask texture over the renderer's target with its opacity, blended by its mode. */
    virtual void renderMask (GraphicsRenderer& renderer, const LayerModifierInput& input);
    /** The multisampling the mask needs in a combination; 1 here. */
    virtual int getMultiSampling();

    /** getMaskTexture, remembered in lastMaskTexture. */
    Texture* updateMaskTexture (const LayerModifierInput& input);
    /** Inherits the resolution and size of the canvas of the mask's owner (a layer modifier or
        a content area), passing over enclosing masks. */
    void updateResolution();
    /** The content version of the renderable that owns the mask, else the frame number; 1 when
        re-entered. */
    std::int64_t computeOwnerContentVersion();

    /** Opaque RGB (120, 140, 255). */
    std::uint32_t getDisplayColour() const override;
    /** The visitor's visitMask. */
    void accept (ElementVisitor& visitor) override;
    /** True. */
    bool isFrameProfiled() const override;
    /** updateResolution, then the element's pre-update. */
    void preUpdate (FrameInformation& frame) override;
    /** updateResolution; true. */
    bool preload() override;

    /** The canvas size, refreshed when unknown. */
    glm::vec2 getSize() const override;
    /** The resolution, refreshed when a component is 0. */
    glm::vec2 getResolution() const override;
    /** The mask's own canvas. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The mask's own canvas. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;

    /** The resolution, by default the owner's canvas's. */
    InheritableImageResolution resolution;
    /** How the mask combines into its list. */
    MaskBlendingMode blendingMode;
    /** The mask's weight. */
    qel::Percentage opacity { 1.0 };
    /** Whether the mask is inverted. */
    qel::Boolean inverse;
    /** The texture the mask gave last. */
    qel::WeakPointer<Texture> lastMaskTexture;

private:
    glm::vec2 canvasSize { 0.0f, 0.0f };
};

/** Narrows box (the unit box on entry) to what the active masks of the list with a bounding box
    let through, combined by their modes: the first one's box, then "add" unites, "multiply"
    intersects, "replace" replaces and "remove" takes away what is certain to be removed. */
void computeMasksBounds (BoundingBox2d& box, qel::ObjectOwnedVector& masks);

/**
    Turns a list of masks and an intensity into one mask texture: a single ready "add" or "replace"
    mask is used directly; otherwise the active masks are drawn with their modes into a grayscale
    target (only when something changed) and normalised.

    @code
    Texture* mask = maskRenderer.combineMasks (input, modifier.masks, modifier.intensity.getValue());
    @endcode
*/
class MaskRenderer : public FrameBufferRenderer
{
public:
    /** Full mask of opacity 1. */
    MaskRenderer();

    /** The mask texture of the list at intensity x (clamped to [0, 1]). */
    Texture* combineMasks (const LayerModifierInput& input, qel::ObjectOwnedVector& masks, double x);
    /** Draws the active masks into the frame buffer when the list changed; its first output, or
        null. */
    Texture* renderMasks (glm::ivec2 size, const LayerModifierInput& input, qel::ObjectOwnedVector& masks);

    /** Everything, at an opacity. */
    FullMaskTexture fullMask;
    /** The drawn or single mask, normalised. */
    NormalizeMaskTexture normalizeMask;
};

} // namespace vimor
