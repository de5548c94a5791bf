// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/TextSplineGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Type/ToolkitLock.h"

#include <iterator>

namespace vimor
{
// Turns a text, its font, a line width and a justification into a glyph path for the path-outline
// base. A change of one of these marks the path dirty and invalidates before the base handles it.
// buildPath then lays the text out in font units, and getPathScale gives the factor to metres. The
// justification value indexes the anchor table directly, so its rows must keep the enumeration's
// order.
glm::vec2 anchorOfJustification (int justification) noexcept
{
    // centred, centredLeft, centredRight, topLeft, centredTop, topRight, bottomLeft,
    // centredBottom, bottomRight
    static constexpr float anchors[][2] = { { 0.5f, 0.5f }, { 0.0f, 0.5f }, { 1.0f, 0.5f }, { 0.0f, 1.0f }, { 0.5f, 1.0f }, { 1.0f, 1.0f }, { 0.0f, 0.0f }, { 0.5f, 0.0f }, { 1.0f, 0.0f } };
    // The nine rows accept 0 to 8: 3 (topLeft) gives (0, 1), while 9 falls through to the origin.
    if (justification < 0 || justification >= (int) std::size (anchors))
        return glm::vec2 (0.0f);
    return { anchors[justification][0], anchors[justification][1] };
}

void TextSplineGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TextSplineGeometry::maxLineWidth, "PositiveReal", "maxLineWidth", { { "default", "15" } });
    c.variable (&TextSplineGeometry::text, "MultiLineString", "text", { { "default", "\"VIMOR\"" } });
    c.variable (&TextSplineGeometry::font, "Font", "font", { { "default", "{size = 12}" } });
    c.variable (&TextSplineGeometry::justification, "Justification", "justification", { { "default", "\"centred\"" } });
}

TextSplineGeometry::TextSplineGeometry() : JucePathSplineGeometry (staticMetaClass), maxLineWidth (15.0), text ("VIMOR")
{
    qel::parentDeclaredMembers (*this);
}

TextSplineGeometry::~TextSplineGeometry() = default;

void TextSplineGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &justification)
    {
        {
            // The inner scope ends the transaction before the path is marked dirty.
            qel::VolatileTransactionBuilder transaction (anchor);
            anchor.setVector (anchorOfJustification ((int) justification.getValue()), true);
        }
        markPathDirty();
        invalidate();
    }
    else if (child == &maxLineWidth || child == &text || child == &font)
    {
        // Both calls are needed: invalidate alone would reuse the path of the old text.
        markPathDirty();
        invalidate();
    }
    JucePathSplineGeometry::childChanged (child, origin);
}

float TextSplineGeometry::getPathScale()
{
    return 1.0f / 12.0f;
}

void TextSplineGeometry::buildPath (juce::Path& path)
{
    // The toolkit's fonts are not thread-safe: layout and glyph outlines hold its lock.
    const ToolkitLock lock;
    const auto toolkitFont = font.createJuceFont (false);
    const auto value = (int) justification.getValue();
    // A value outside the enumeration is laid out with no flags instead of being converted.
    const auto flags = value >= 0 && value <= qel::Justification::bottomRight ? qel::toJuceJustification (value) : juce::Justification (0);
    juce::GlyphArrangement arrangement;
    // Dividing by the scale turns metres into font units: 15 m / (1/12) = 180.
    arrangement.addJustifiedText (toolkitFont, text.getValue(), 0.0f, 0.0f, (float) maxLineWidth.getValue() / getPathScale(), flags);
    arrangement.createPath (path);
}

} // namespace vimor
