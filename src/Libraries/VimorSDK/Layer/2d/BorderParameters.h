// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"

namespace vimor
{
/**
    One width per side of a frame (canvas-relative values clamped to [0, 1]) and a link mode that
    keeps sides equal while one of them is edited. With the link "all" and the engine's canvas
    unit in pixels, the horizontal sides take the vertical value divided by the canvas aspect
    ratio, so that all four sides are as many pixels wide. Shaders receive the struct
    BorderParameters (top, bottom, left, right).

    @code
    border.link.setValue (qel::FrameSidesLink::topBottom);
    border.top.setValue (0.1);   // bottom follows
    @endcode
*/
class BorderParameters : public qel::Object
{
    QEL_OBJECT (BorderParameters, qel::Object)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares link, top, bottom, left and right. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Link "all", four sides of 0. */
    BorderParameters();

    /** Top and bottom := vertical, left and right := horizontal, where vertical is value and
        horizontal value ÷ ratio when fromVertical, else horizontal is value and vertical value ×
        ratio; each with notification. */
    void setAllSides (double value, double ratio, bool fromVertical);
    /** Whether a side is not 0. */
    bool hasBorder() const;

    /** Clamps a changed side to its bounds, then copies it to the sides linked with it. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True for a Vector4d. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** True for a Vector4d, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** From a Vector4d: (top, bottom, left, right), each through single precision. */
    void convertFrom (const qel::Object& source) override;
    /** Into a Vector4d: (top, bottom, left, right), each through single precision. */
    void convertTo (qel::Object& target) const override;
    /** Legacy "topPx", "bottomPx", "leftPx" and "rightPx" holding a number: the side in pixels. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** True: a change of one side is recorded as a change of the whole. */
    bool recordsChangesAsWhole() const override { return true; }
    /** 4: top, bottom, left, right. */
    int getNumComponents() const override;
    /** The side of that index, or null. */
    qel::Object* getComponent (int index) const override;

    /** Which sides are linked. */
    qel::FrameSidesLink link { qel::FrameSidesLink::all };
    /** Fraction of the canvas height. */
    ClampedVerticalCanvasValue top;
    /** Fraction of the canvas height. */
    ClampedVerticalCanvasValue bottom;
    /** Fraction of the canvas width. */
    ClampedHorizontalCanvasValue left;
    /** Fraction of the canvas width. */
    ClampedHorizontalCanvasValue right;

protected:
    /** A border of the given class. */
    explicit BorderParameters (qel::Class* cls);

private:
    void initializeMembers();
};

/**
    A border with the shape of a soft edge: smoothFeather (k) in the shader struct
    FeatherParameters rises from 0 at k = 0 to centralBrightness at k = 0.5 and 1 at k = 1, the
    flatter near both ends the larger the exponent.
*/
class FeatherParameters : public BorderParameters
{
    QEL_OBJECT (FeatherParameters, BorderParameters)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares exponent and centralBrightness. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Exponent 2, central brightness 0.5. */
    FeatherParameters();

    /** The legacy "power" is the exponent; then as a border. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** 6: the sides, exponent, centralBrightness. */
    int getNumComponents() const override;
    /** The side, exponent or central brightness of that index, or null. */
    qel::Object* getComponent (int index) const override;

    /** The shape of the edge (at least 1). */
    qel::PositiveReal exponent { 2.0 };
    /** The weight in the middle of the edge. */
    qel::Percentage centralBrightness { 0.5 };
};

} // namespace vimor
