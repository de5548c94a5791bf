// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Type/CanvasValue.h"

#include <glm/vec2.hpp>

namespace vimor
{
/**
    A point on a canvas: x and y as fractions of the canvas width and height.

    @code
    vimor::Canvas2dPosition centre (glm::vec2 (0.5f, 0.5f));
    centre.setPixelPosition (100, 50);   // converted as soon as the canvas knows its resolution
    @endcode
*/
class Canvas2dPosition : public qel::Object
{
    QEL_OBJECT (Canvas2dPosition, qel::Object)

public:
    /** Declares friendlyName and learnable. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares x and y. */
    static void declareVariables (qel::DeclarationContext& c);

    /** (0, 0). */
    Canvas2dPosition() : Canvas2dPosition (glm::vec2 (0.0f)) {}
    /** The position's components as fractions. */
    explicit Canvas2dPosition (const glm::vec2& position);

    /** The stored fractions in single precision (a pending conversion is not run). */
    glm::vec2 getVector() const noexcept;
    /** Sets both fractions (notified as asked), settling pending conversions. */
    void setVector (const glm::vec2& position, bool notify = true);
    /** Sets both components in pixels. */
    void setPixelPosition (int pixelX, int pixelY);

    /** True for a Vector2d target, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Reads a state written with a unit ("unit", or version 1 in percents) through the values'
        unit conversion; otherwise the object rule (fractions). */
    bool load (qel::ObjectImporter& importer) override;
    /** Accepts and ignores "z". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** 2. */
    int getNumComponents() const override;
    /** x for 0, y otherwise. */
    qel::Object* getComponent (int index) const override;
    /** Into a Vector2d (getVector); else the object rule. */
    void convertTo (qel::Object& target) const override;
    /** True for a Vector2d. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** From a Vector2d: setVector with its components in single precision. */
    void convertFrom (const qel::Object& source) override;

    /** The horizontal fraction. */
    HorizontalCanvasValue x;
    /** The vertical fraction. */
    VerticalCanvasValue y;
};

} // namespace vimor
