// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Type/Size2d.h"

namespace vimor
{
class CanvasValue;

/**
    A 2D size relative to a canvas: its width is a horizontal canvas value (a fraction of the
    canvas width) and its height a vertical one, linked like any 2D size. A size whose width still
    waits for its canvas is saved in its unit, so that it converts when loaded where the canvas is
    known.

    @code
    vimor::Canvas2dSize size;
    size.getWidthValue()->setValueInUnit (200.0, vimor::CanvasUnit::pixels);
    @endcode
*/
class Canvas2dSize : public Size2d
{
    QEL_OBJECT (Canvas2dSize, Size2d)

public:
    /** Declares friendlyName. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** A new horizontal width and vertical height, both 0, held by the size. */
    Canvas2dSize();

    /** The width as a canvas value. */
    CanvasValue* getWidthValue() const noexcept;
    /** The height as a canvas value. */
    CanvasValue* getHeightValue() const noexcept;

    /** A pending width writes "unit", "width", "height" (the values in their unit) and "linked";
        otherwise the 2D size's form. */
    void save (qel::ObjectExporter& exporter) const override;
    /** A State with "unit" (or of version 1) gives its values in that unit; otherwise the 2D
        size's form. */
    bool load (qel::ObjectImporter& importer) override;
};

} // namespace vimor
