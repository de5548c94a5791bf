// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Font.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/JucePathSplineGeometry.h"

namespace vimor
{
/**
    The glyph outlines of a text laid out in a font, as path splines: 12 font units make one metre,
    so the default size of 12 gives a font height of 1 m. Lines break at line ends and where a line
    would be wider than maxLineWidth metres. The justification aligns the lines and moves the anchor
    to the matching point of the box ("bottomLeft" puts the box's bottom-left corner on the origin).

    Layout runs under the process-wide ToolkitLock; flattening settings and the anchor re-flatten
    the laid-out outline without laying the text out again.
*/
class TextSplineGeometry : public JucePathSplineGeometry
{
    /** Declares maxLineWidth, text, font and justification. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TextSplineGeometry, JucePathSplineGeometry);
    /** "VIMOR", size 12, centred, lines up to 15 m wide. */
    TextSplineGeometry();
    /** Destroys the members before the geometry. */
    ~TextSplineGeometry() override;

    /** Lays the text out again after a change of maxLineWidth, text, font or justification; a
        justification also sets anchor (a volatile change) to the matching point of the box. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The widest line, in metres. */
    qel::PositiveReal maxLineWidth;
    /** The text; lines end at carriage returns and line feeds. */
    qel::MultiLineString text;
    /** The typeface, size (12 per metre) and style. */
    Font font;
    /** How the lines align, and where the anchor goes. */
    qel::Justification justification;

protected:
    /** The outlines of every glyph of the laid-out text. */
    void buildPath (juce::Path& path) override;
    /** 1/12. */
    float getPathScale() override;
};

/** The anchor (fractions from the left and the bottom of the box) that matches a justification
    value; (0, 0) for a value out of range. */
glm::vec2 anchorOfJustification (int justification) noexcept;

} // namespace vimor
