// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Generator/TextShapeGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"
#include "Libraries/VimorSDK/Type/ToolkitLock.h"
#include "Plugins/Standard/2dLayers/Placement/Parametric2dPlacement.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/PathShape.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <vector>

namespace vimor
{
// Keeps a private group of shape generators in step with the canvas resolution and the inputs it
// is built from. Shape, outline and box requests first pass through regenerateIfNeeded, which
// empties the group and refills it through the subclass's fillGroup when a rebuild is pending,
// then hand over to the group. The text generator supplies fillGroup by laying out glyphs and
// turning their outlines into path generators, and its childChanged marks the group stale. The
// group exists only after preload; until then those requests give empty results.
void GroupBasedShapeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&GroupBasedShapeGenerator::boundingBox, "Canvas2dSize", "boundingBox",
                        { { "default", "{width=1.0, height=1.0, linked=True}" }, { "advanced", "True" } });
}

GroupBasedShapeGenerator::GroupBasedShapeGenerator()
{
    qel::parentDeclaredMembers (*this);
    boundingBox.setSize (1.0, 1.0, false);
    groupSpace.setParent (this);
}

GroupBasedShapeGenerator::~GroupBasedShapeGenerator()
{
    // The group must not look for its engine through an owner that is half destroyed.
    groupSpace.setParent (nullptr);
    groupSpace.clear();
}

// The cast of a null root is null as well, so callers need a single test for an absent group.
GroupShapeGenerator* GroupBasedShapeGenerator::getGroup() const
{
    return dynamic_cast<GroupShapeGenerator*> (groupSpace.getRootElement());
}

void GroupBasedShapeGenerator::regenerateIfNeeded()
{
    // Tested before the flag is touched, so a rebuild asked for while there is no group stays
    // pending.
    auto* group = getGroup();
    if (group == nullptr)
        return;
    const auto resolution = findCanvas (this)->getResolution();
    // A NaN never equals itself, so it always counts as a change.
    if (! (resolution.x == lastResolution.x && resolution.y == lastResolution.y))
    {
        lastResolution = resolution;
        regenerationNeeded = true;
    }
    if (! regenerationNeeded)
        return;
    // Cleared before the fill: a nested call returns at the test above instead of recursing, and a
    // request raised during the fill survives until the next use.
    regenerationNeeded = false;
    ++numRegenerations;
    group->shapes.clear (true);
    fillGroup (resolution, *group);
    // Only the extent is kept, not the place: a box from (0.1, 0.2) to (0.4, 0.8) is published as
    // 0.3 by 0.6.
    const auto box = group->getLocalBoundingBox();
    if (box.isEmpty())
        boundingBox.setSize (0.0, 0.0, true);
    else
        boundingBox.setSize (box.max.x - box.min.x, box.max.y - box.min.y, true);
}

// The new group is created before the old one is dropped, so a failed creation returns false and
// leaves the space as it was. The group is filled before it is activated, and the base preload
// comes last.
bool GroupBasedShapeGenerator::preload()
{
    auto* group = static_cast<GroupShapeGenerator*> (qel::classOf<GroupShapeGenerator>()->createObject (nullptr));
    if (group == nullptr)
        return false;
    groupSpace.clear();
    groupSpace.addElement (*group, nullptr, true);
    // The new group is empty while lastResolution may still match the canvas from an earlier
    // preload, so the resolution test alone would not fill it.
    regenerationNeeded = true;
    regenerateIfNeeded();
    group->setActivation (qel::ActivationState::active);
    return ShapeGenerator::preload();
}

void GroupBasedShapeGenerator::unload()
{
    ShapeGenerator::unload();
    groupSpace.clear();
}

BoundingBox2d GroupBasedShapeGenerator::getLocalBoundingBox()
{
    regenerateIfNeeded();
    auto* group = getGroup();
    return group != nullptr ? group->getLocalBoundingBox() : BoundingBox2d();
}

// Fills a separate group directly, without reading or changing the internal group or its pending
// flag, so it does not depend on preload.
ShapeGenerator* GroupBasedShapeGenerator::createPathGenerator()
{
    auto* created = static_cast<GroupShapeGenerator*> (qel::classOf<GroupShapeGenerator>()->createObject (nullptr));
    if (created == nullptr)
        return nullptr;
    fillGroup (findCanvas (this)->getResolution(), *created);
    copyGeneratorSettingsTo (*created);
    return created;
}

ShapeList& GroupBasedShapeGenerator::getShapeList (const glm::vec2& resolution)
{
    regenerateIfNeeded();
    auto* group = getGroup();
    if (group == nullptr)
    {
        // The list is a member because a reference to it is returned; it is emptied on each such
        // call.
        emptyList.subLists.clear (false);
        return emptyList;
    }
    // Copied on each request, because edits to these settings do not mark the group stale; without
    // this the group would keep old ones.
    copyGeneratorSettingsTo (*group);
    group->setActivation (qel::ActivationState::active);
    return group->getShapeList (resolution);
}

void GroupBasedShapeGenerator::appendToGeometry (BufferArrayGeometry& builder)
{
    regenerateIfNeeded();
    if (auto* group = getGroup())
        group->appendToGeometry (builder);
}

// The base class is asked about placement instead of the private space. getCanvasOfDescendant
// makes the same substitution, so the group and what lies under it are treated alike.
Canvas* GroupBasedShapeGenerator::getCanvasOf (qel::Object* child)
{
    if (child == &groupSpace)
        return ShapeGenerator::getCanvasOf (&placement);
    return ShapeGenerator::getCanvasOf (child);
}

Canvas* GroupBasedShapeGenerator::getCanvasOfDescendant (qel::Object* child)
{
    if (child == &groupSpace)
        return ShapeGenerator::getCanvasOfDescendant (&placement);
    return ShapeGenerator::getCanvasOfDescendant (child);
}

//==============================================================================
void TextShapeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TextShapeGenerator::maximumSize, "Canvas2dSize", "maximumSize", { { "default", "{width=0.5, height=0.5, linked=False}" } });
    c.variable (&TextShapeGenerator::text, "MultiLineString", "text", { { "default", "\"VIMOR\"" } });
    c.variable (&TextShapeGenerator::font, "Font", "font", { { "default", "{size = 250}" } });
    c.variable (&TextShapeGenerator::typefaceStyle, "StringWithChoices", "typefaceStyle", { { "advanced", "True" } });
    c.variable (&TextShapeGenerator::justification, "Justification", "justification", { { "default", "\"centred\"" } });
    c.readOnlyVariable (&TextShapeGenerator::fontHeight, "PositivePixels", "fontHeight");
    c.readOnlyVariable (&TextShapeGenerator::fontAscent, "PositivePixels", "fontAscent");
    c.readOnlyVariable (&TextShapeGenerator::fontDescent, "PositivePixels", "fontDescent");
}

// The size, text and font size set here repeat the defaults given in declareVariables, so both
// places have to change together.
TextShapeGenerator::TextShapeGenerator()
{
    qel::parentDeclaredMembers (*this);
    maximumSize.linked.setValue (false, false);
    maximumSize.setSize (0.5, 0.5, false);
    text.setValue ("VIMOR", false);
    font.size.setValue (250, false);
}

void TextShapeGenerator::fillGroup (const glm::vec2& resolution, GroupShapeGenerator& group)
{
    const ToolkitLock lock;
    auto toolkitFont = font.createJuceFont (false);
    if (typefaceStyle.getValue().isNotEmpty())
        toolkitFont.setTypefaceStyle (typefaceStyle.getValue());
    // Written before any early return, so the metrics follow the font even when no glyph is
    // produced.
    fontAscent.setValue (toolkitFont.getAscent());
    fontDescent.setValue (toolkitFont.getDescent());
    fontHeight.setValue (toolkitFont.getHeight());

    const auto maximumWidth = (float) maximumSize.getWidthValue()->getPixelValue();
    const auto maximumHeight = (float) maximumSize.getHeightValue()->getPixelValue();
    juce::GlyphArrangement arrangement;
    // The first baseline lies one ascent below zero, which puts the top of the first line at the
    // canvas's top edge before placement.
    arrangement.addJustifiedText (toolkitFont, text.getValue(), 0.0f, toolkitFont.getAscent(), maximumWidth, qel::toJuceJustification ((int) justification.getValue()), 0.0f);

    auto typeface = toolkitFont.getTypefacePtr();
    if (typeface == nullptr)
        return;
    // Outlines come for a font of height 1: they scale to pixels, then to the canvas's units.
    const float h = toolkitFont.getHeight(), s = toolkitFont.getHorizontalScale();
    // At 1920 by 1080 with height 250 and scale 1 the divisor is (7.68, 4.32). An outline x of 0.5
    // becomes about 0.065, which is 125 pixels of 1920. The horizontal scale affects x alone.
    const glm::vec2 divisor (resolution.x / (h * s), resolution.y / h);
    juce::Array<int> glyphNumbers;
    juce::Array<float> offsets;
    for (const auto& glyph : arrangement)
    {
        if (glyph.isWhitespace())
            continue;
        // Lines are laid out downwards, so once one baseline reaches the limit the rest do too and
        // the loop can stop. With a limit of 540 and baselines at 200, 450 and 700 the third line
        // is dropped. Descenders of a kept line may pass the limit.
        if (glyph.getBaselineY() >= maximumHeight)
            break;
        // The arrangement keeps glyph numbers to itself; the typeface maps one character to one glyph.
        glyphNumbers.clearQuick();
        // Both arrays are reused between glyphs; emptying them makes entry 0 below belong to the
        // current character.
        offsets.clearQuick();
        typeface->getGlyphPositions (juce::String::charToString (glyph.getCharacter()), glyphNumbers, offsets);
        juce::Path outline;
        if (glyphNumbers.isEmpty() || ! typeface->getOutlineForGlyph (glyphNumbers[0], outline))
            continue;
        auto* generator = createGeneratorFromOutline (outline, divisor);
        if (generator == nullptr)
            continue;
        generator->label.setValue (juce::String::charToString (glyph.getCharacter()));
        if (auto* parametric = dynamic_cast<Parametric2dPlacement*> (generator->placement.get()))
        {
            // Outline points are relative to the glyph's origin on the baseline, so a zero anchor
            // lets position place that origin. A glyph at left 480 and baseline 270 on a 1920 by
            // 1080 canvas goes to (0.25, 0.25).
            parametric->anchor.setVector ({ 0.0f, 0.0f });
            parametric->position.setVector ({ glyph.getLeft() / resolution.x, glyph.getBaselineY() / resolution.y });
        }
        group.shapes.append (generator, true);
    }
}

// Each sub-path start opens a new path generator, and the segments that follow go to it until the
// next start.
ShapeGenerator* TextShapeGenerator::createGeneratorFromOutline (const juce::Path& outline, glm::vec2 divisor)
{
    std::vector<PathShapeGenerator*> contours;
    PathShapeGenerator* current = nullptr;
    const auto point = [divisor] (float x, float y) { return glm::vec2 (x / divisor.x, y / divisor.y); };
    for (juce::Path::Iterator it (outline); it.next();)
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                current = static_cast<PathShapeGenerator*> (qel::classOf<PathShapeGenerator>()->createObject (nullptr));
                // This break leaves only the switch. With current null, the segments of this
                // contour are skipped, and a later sub-path start can still succeed.
                if (current == nullptr)
                    break;
                contours.push_back (current);
                current->path.addPoint (point (it.x1, it.y1));
                break;
            case juce::Path::Iterator::lineTo:
                if (current != nullptr)
                    current->path.lineTo (point (it.x1, it.y1));
                break;
            case juce::Path::Iterator::quadraticTo:
                // A curve continues from the path's last point, so it is added only when there is
                // one.
                if (current != nullptr && current->path.getNumPoints() > 0)
                    current->path.quadraticTo (point (it.x1, it.y1), point (it.x2, it.y2));
                break;
            case juce::Path::Iterator::cubicTo:
                if (current != nullptr && current->path.getNumPoints() > 0)
                    current->path.cubicTo (point (it.x1, it.y1), point (it.x2, it.y2), point (it.x3, it.y3));
                break;
            case juce::Path::Iterator::closePath:
                // Closed as it is: a last point repeating the first stays.
                if (current != nullptr)
                    current->path.closed.setValue (true);
                break;
        }
    }
    if (contours.empty())
        return nullptr;
    // A lone contour is returned without a group around it and keeps its default merger and label;
    // fillGroup then labels it with the character.
    if (contours.size() == 1)
        return contours.front();
    auto* group = static_cast<GroupShapeGenerator*> (qel::classOf<GroupShapeGenerator>()->createObject (nullptr));
    if (group == nullptr)
    {
        // The contours belong to no group yet, so they are destroyed here or they would leak.
        for (auto* contour : contours)
            contour->destroy();
        return nullptr;
    }
    // The first contour is the glyph's body; the others cut its holes.
    for (size_t i = 0; i < contours.size(); ++i)
    {
        contours[i]->merger.setValue (i == 0 ? SdfMerger::passThrough : SdfMerger::exclude);
        contours[i]->label.setValue ("Path " + juce::String ((int) i + 1));
        group->shapes.append (contours[i], true);
    }
    return group;
}

// Needs neither the group nor a rebuild, so it can answer before preload. The boundingBox variable
// differs: it holds the extent of the generated glyphs.
BoundingBox2d TextShapeGenerator::getLocalBoundingBox()
{
    return BoundingBox2d (glm::vec2 (0.0f), glm::vec2 ((float) maximumSize.getWidthValue()->getValue(), (float) maximumSize.getHeightValue()->getValue()));
}

// "OL" followed by a break and "X" gives "OL". A text that starts with a break gives an empty
// string, not the base label.
juce::String TextShapeGenerator::getDefaultLabel() const
{
    const auto& value = text.getValue();
    if (value.isEmpty())
        return GroupBasedShapeGenerator::getDefaultLabel();
    const int lineEnd = value.indexOfAnyOf ("\n\r");
    return lineEnd >= 0 ? value.substring (0, lineEnd) : value;
}

void TextShapeGenerator::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&text);
    GroupBasedShapeGenerator::declareVariableDependencies (declarator);
}

// Only marks the group stale, so several edits in a row cost one rebuild at the next use. The font
// metrics are left out of the test because fillGroup writes them: listing them would let a rebuild
// request another.
void TextShapeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &justification || child == &maximumSize || child == &text || child == &font || child == &typefaceStyle)
        invalidateGroup();
    if (child == &font)
        updateStyleChoices();
    GroupBasedShapeGenerator::childChanged (child, origin);
}

void TextShapeGenerator::updateStyleChoices()
{
    // Taken before the toolkit font is created and held until its styles are read, as in
    // fillGroup.
    const ToolkitLock lock;
    typefaceStyle.setChoices (font.createJuceFont (false).getAvailableStyles());
}

} // namespace vimor
