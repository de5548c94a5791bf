// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Canvas2dSize.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

#include <glm/vec2.hpp>

namespace vimor
{
/**
    The scale of a parametric placement, exchangeable between an absolute size on the target
    canvas and a factor of the content's own pixel size. Both speak the same scale: a pair in
    target-relative units (1.0 is the target's full width or height).

    @code
    glm::vec2 s = scale.getScale();   // (0.5, 0.5) for 960 × 540 content at factor 1 on 1920 × 1080
    @endcode
*/
class Placement2dScale : public qel::Object
{
    QEL_OBJECT (Placement2dScale, qel::Object)

public:
    /** Nothing to set up. */
    Placement2dScale() = default;

    /** The scale in target-relative units. */
    virtual glm::vec2 getScale() = 0;
    /** Sets the scale from target-relative units. */
    virtual void setScale (const glm::vec2& scale) = 0;

    /** True for another scale or a Vector2d. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Another scale takes this scale; a Vector2d takes its two values; else the object rule. */
    void convertTo (qel::Object& target) const override;
};

/** A scale given as a size relative to the target canvas ("Stretch to Fit"). */
class SizePlacement2dScale : public Placement2dScale
{
    /** Declares size. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SizePlacement2dScale, Placement2dScale);
    /** 0 × 0, linked. */
    SizePlacement2dScale();

    /** The size's stored fractions. */
    glm::vec2 getScale() override;
    /** The size := scale (notified). */
    void setScale (const glm::vec2& scale) override;

    /** The size on the target canvas. */
    Canvas2dSize size;
};

/** A scale given as a factor of the content's own size ("Scale factor"): 1 shows the content at
    its own pixel size. */
class ScaleFactorPlacement2dScale : public Placement2dScale
{
    /** Declares scaleFactor. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ScaleFactorPlacement2dScale, Placement2dScale);
    /** Factor 1 × 1, linked. */
    ScaleFactorPlacement2dScale();

    /** The target's size over the content's (sizes, else resolutions; (1, 1) when both
        canvases are empty); false without such a ratio. */
    bool getRatio (glm::vec2& ratio);
    /** The factor over the ratio; (0, 0) without ratio. */
    glm::vec2 getScale() override;
    /** The factor := ratio × scale; unchanged without ratio, so that a scale converted before its
        canvases exist keeps its factor. */
    void setScale (const glm::vec2& scale) override;

    /** The factor of the content's own size. */
    Size2d scaleFactor;
};

/** The owned pointer holding a placement's scale: it reads the older inline forms of the scale
    and keeps the older addresses "size" and "scaleFactor" resolving. */
class Placement2dScaleOwnedPointer : public qel::OwnedPointer<Placement2dScale>
{
    QEL_OBJECT (Placement2dScaleOwnedPointer, qel::OwnedPointer<Placement2dScale>)

public:
    /** Empty. */
    Placement2dScaleOwnedPointer() = default;

    /** A stored pointer loads as usual; an inline scale of an older form becomes a scale object.
        Different source and target units fail with an error naming both and keep the scale. */
    bool load (qel::ObjectImporter& importer) override;
    /** "stretch" gives nothing; "size" and "scaleFactor" are the current scale's; else as usual. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** Also true for a Vector2d. */
    bool canConvertTo (const qel::Object& target) const override;
    /** True for a Vector2d. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** A Vector2d takes the current scale ((0, 0) when empty); else as usual. */
    void convertTo (qel::Object& target) const override;
    /** The current scale takes a Vector2d's two values. */
    void convertFrom (const qel::Object& source) override;
    /** Counts as a change of the owning placement. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
};

} // namespace vimor
