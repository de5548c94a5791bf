// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Type/Ellipse.h"
#include "Plugins/Standard/2dLayers/Mask/MaskTexture.h"

namespace vimor
{
/** A 2D gradient laid in an ellipse (position), bent by smoothness and read through function at
    1 − the gradient; a zero-sized ellipse counts as the gradient's value 1. */
class GradientMaskTexture : public MaskTexture
{
    /** Declares type, smoothness, position and function. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GradientMaskTexture, MaskTexture);
    /** No gradient or function yet (the declared defaults fill them). */
    GradientMaskTexture();
    /** Releases the gradient and the function. */
    ~GradientMaskTexture() override;

    /** The gradient (class Gradient2d). */
    qel::ObjectOwnedPointer type { nullptr };
    /** The exponent of the S-curve through 0.5; 1 keeps the gradient linear. */
    qel::PositiveReal smoothness { 2.0 };
    /** Where the gradient's unit circle lies on the canvas. */
    Ellipse position;
    /** The level function (class Function({input=Percentage,output=Percentage})). */
    qel::ObjectOwnedPointer function { nullptr };
};

/** A mask of a 2D gradient in an ellipse: its type, smoothness, position and function are its
    texture's own objects. It needs no input, so it always has a texture. */
class GradientMask : public Mask
{
    /** Declares the texture's type, smoothness, position and function as its own. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GradientMask, Mask);
    /** The texture, whose variables its views show under their names. */
    static ShownObjects getShownObjects (GradientMask& mask) { return { &mask.texture }; }
    /** The texture. */
    GradientMask();

    /** The texture, with inverse copied. */
    Texture* getMaskTexture (const LayerModifierInput& input) override;
    /** The mask, then the gradient. */
    void collectUsedElements (HelpersHost& host) override;
    /** The gradient's friendly name + " Gradient Mask"; "Gradient Mask" without gradient. */
    juce::String getDefaultLabel() const override;
    /** type, the gradient's dependencies, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The gradient. */
    Element* getMainSubElement() override;
    /** Whether the ray's origin lies in the ellipse, border included; hit is the point in the
        ellipse's unit-circle frame. */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override;

    /** The gradient, or null. */
    Element* getGradient() const;

    /** The texture. */
    GradientMaskTexture texture;
};

/** A gradient becomes a new gradient mask holding it (its label is not carried). */
class Gradient2dToMask : public qel::Converter<qel::ObjectOwnedPointer, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (Gradient2dToMask, qel::ObjectConverter)

public:
    /** An empty source empties target; else the new mask, the gradient moved into it. */
    bool convertTyped (qel::ExecutionContext& context, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const override;
};

/** A gradient becomes a new "MaskLayerModifier" whose one mask is a new gradient mask holding it. */
class Gradient2dToLayerModifier : public qel::Converter<qel::ObjectOwnedPointer, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (Gradient2dToLayerModifier, qel::ObjectConverter)

public:
    /** An empty source empties target; else the new modifier; false, nothing moved, while the
        modifier class is missing. */
    bool convertTyped (qel::ExecutionContext& context, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const override;
};

/** A new gradient mask (declared defaults) whose type is the gradient taken out of source; null,
    nothing moved, when the mask cannot be made. */
GradientMask* createGradientMask (qel::ObjectOwnedPointer& source);

/** A new "MaskLayerModifier" with mask at the end of its masks; null, mask not taken, without
    that class. */
Element* createMaskLayerModifier (Mask* mask);

} // namespace vimor
