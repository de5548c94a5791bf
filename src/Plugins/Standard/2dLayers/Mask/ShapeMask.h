// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Plugins/Standard/2dLayers/Mask/MaskTexture.h"

namespace vimor
{
class ShapeGenerator;

/** The band over which a shape mask falls from 1 to 0: width pixels placed across the edge by
    centering (-1 inside, 0 centred, 1 outside), along the feather curve of exponent and
    centralBrightness. */
class ShapeMaskFeatherParameters : public qel::Object
{
    /** Declares width, centering, exponent and centralBrightness. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ShapeMaskFeatherParameters, qel::Object);
    /** One pixel, centred, exponent 2, central brightness 0.5. */
    ShapeMaskFeatherParameters();

    /** The older per-side "top", "bottom", "left" and "right" load into width (the last wins);
        "link" is dropped; other names load as usual. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The band's width in pixels. */
    qel::PositivePixels width { 1.0 };
    /** Where the band lies across the edge. */
    qel::SignedPercentage centering { 0.0 };
    /** The curve's exponent. */
    qel::PositiveReal exponent { 2.0 };
    /** The value in the middle of the band. */
    qel::Percentage centralBrightness { 0.5 };
};

/** A shape's signed distance in pixels of the masked canvas (maskResolution) as a mask value:
    an anti-aliased edge below one pixel of feather width, else the feather band; an open shape
    at least 0.5 with semiTransparentWhileUnclosed. */
class ShapeMaskTexture : public MaskTexture
{
    /** Declares shape, maskResolution, feather, semiTransparentWhileUnclosed and enableAntiAliasing. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ShapeMaskTexture, MaskTexture);
    /** No shape, anti-aliased, semi-transparent while open. */
    ShapeMaskTexture();

    /** The shape drawn (class Shape); not owned. */
    qel::ObjectWeakPointer shape;
    /** The masked canvas's resolution in pixels. */
    graphics::Vector2d maskResolution;
    /** The band. */
    ShapeMaskFeatherParameters feather;
    /** Whether an open shape shows at least half everywhere. */
    qel::Boolean semiTransparentWhileUnclosed { true };
    /** Whether a band below one pixel is smoothed over two pixels. */
    qel::Boolean enableAntiAliasing { true };
};

/** A mask drawn from the first shape of a shape generator it owns, at the masked content's
    resolution; its feather and switches are its texture's own objects. */
class ShapeMask : public Mask
{
    /** Declares mainValue "shape".
        Declares shape (a circle by default), then the texture's feather, semiTransparentWhileUnclosed
        and enableAntiAliasing. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (ShapeMask, Mask);
    /** The texture, whose variables its views show under their names. */
    static ShownObjects getShownObjects (ShapeMask& mask) { return { &mask.texture }; }
    /** No generator yet (the declared default fills it). */
    ShapeMask();
    /** Releases the generator. */
    ~ShapeMask() override;

    /** The texture over the generator's first shape at the input canvas's resolution (the mask's
        own without canvas); null without generator or shape. */
    Texture* getMaskTexture (const LayerModifierInput& input) override;
    /** The mask, then the generator. */
    void collectUsedElements (HelpersHost& host) override;
    /** The generator's friendly name + " Mask"; "Shape Mask" without generator. */
    juce::String getDefaultLabel() const override;
    /** shape, the generator's dependencies, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The generator. */
    Element* getMainSubElement() override;
    /** True. */
    bool hasBoundingBox() override;
    /** The generator's local box through its placement; empty without generator. */
    BoundingBox3d getBoundingBox() override;

    /** The generator, or null. */
    ShapeGenerator* getGenerator() const;

    /** The generator (class ShapeGenerator). */
    qel::ObjectOwnedPointer shape { nullptr };
    /** The texture. */
    ShapeMaskTexture texture;
};

/** A shape generator becomes a new shape mask holding it, with its label. */
class ShapeGeneratorToMask : public qel::Converter<qel::ObjectOwnedPointer, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (ShapeGeneratorToMask, qel::ObjectConverter)

public:
    /** An empty source empties target; else the new mask, the generator moved into it. */
    bool convertTyped (qel::ExecutionContext& context, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const override;
};

/** A shape generator becomes a new "MaskLayerModifier" whose one mask is a new shape mask holding
    it (the label stays with the generator). */
class ShapeGeneratorToLayerModifier : public qel::Converter<qel::ObjectOwnedPointer, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (ShapeGeneratorToLayerModifier, qel::ObjectConverter)

public:
    /** An empty source empties target; else the new modifier; false, nothing moved, while the
        modifier class is missing. */
    bool convertTyped (qel::ExecutionContext& context, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
