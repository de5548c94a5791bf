// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/LocalElementObjectSpace.h"
#include "Libraries/VimorSDK/Type/Canvas2dSize.h"
#include "Libraries/VimorSDK/Type/Font.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeGenerator.h"

#include <cstdint>

namespace juce
{
class Path;
} // namespace juce

namespace vimor
{
/**
    A generator that fills an internal group generator on demand and hands out that group's
    shapes. The group lives in a private element space from preload to unload; it is rebuilt (never
    patched) when the subclass asks for it or the canvas resolution changes, and the generator's
    own merger, mergeOpacity, placement and modifiers are copied into it whenever its shapes are
    asked for, so editing those never rebuilds it.
*/
class GroupBasedShapeGenerator : public ShapeGenerator
{
    /** Declares boundingBox. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupBasedShapeGenerator, ShapeGenerator);
    /** No group yet; regeneration pending. */
    GroupBasedShapeGenerator();
    /** Drops the group. */
    ~GroupBasedShapeGenerator() override;

    /** Fills group (emptied before) with generators for a canvas of resolution pixels. */
    virtual void fillGroup (const glm::vec2& resolution, GroupShapeGenerator& group) = 0;

    /** Rebuilds the group when the canvas resolution changed or a rebuild is pending; nothing
        without group. The resolution is the canvas that holds the generator. */
    void regenerateIfNeeded();
    /** Asks for a rebuild at the next use. */
    void invalidateGroup() noexcept { regenerationNeeded = true; }
    /** The internal group, null outside preload and unload. */
    GroupShapeGenerator* getGroup() const;
    /** How many times the group was rebuilt. */
    std::int64_t getNumRegenerations() const noexcept { return numRegenerations; }

    /** Creates the group, fills it and activates it, then the base preload. */
    bool preload() override;
    /** The base unload, then deletes the group. */
    void unload() override;
    /** The group's box, after a rebuild if needed; the empty box without group. */
    BoundingBox2d getLocalBoundingBox() override;
    /** A new group generator (no parent; the caller owns it) filled for the current resolution,
        with this generator's settings. */
    ShapeGenerator* createPathGenerator() override;
    /** The group's list, after a rebuild if needed, under this generator's settings; an empty
        list without group. */
    ShapeList& getShapeList (const glm::vec2& resolution) override;
    /** The group's outline, after a rebuild if needed. */
    void appendToGeometry (BufferArrayGeometry& builder) override;
    /** The group and what lies under it are measured as placement is. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The group's descendants are measured as placement's. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;

    /** Size of the group's box at the last rebuild, canvas units; 0 × 0 for an empty group. */
    Canvas2dSize boundingBox;

private:
    LocalElementObjectSpace groupSpace;
    glm::vec2 lastResolution { 0.0f, 0.0f };
    bool regenerationNeeded = true;
    std::int64_t numRegenerations = 0;
    GroupShapeList emptyList;
};

/**
    Multi-line text as vector shapes: the text is laid out with the font (lines broken at the
    maximum width, each line justified, glyphs whose baseline reaches the maximum height dropped),
    and every visible glyph becomes a Bézier path generator labelled with its character, placed at
    its origin on the baseline. A glyph of several contours becomes a group whose first contour
    passes through and whose others are excluded from it (its holes).

    Layout and glyph outlines are the toolkit's (FreeType underneath), asked under the toolkit lock.

    @code
    text.text.setValue ("OL");
    text.font.name.setValue ("DejaVu Sans");
    text.preload();
    auto& shapes = text.generateShapes ({ 1920.0f, 1080.0f }, false);
    @endcode
*/
class TextShapeGenerator : public GroupBasedShapeGenerator
{
    /** Declares maximumSize, text, font, typefaceStyle, justification, fontHeight, fontAscent
        and fontDescent. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TextShapeGenerator, GroupBasedShapeGenerator);
    /** "VIMOR" at 250 pixels, centred, within half the canvas each way. */
    TextShapeGenerator();

    /** Lays the text out and appends one generator per visible glyph to group. */
    void fillGroup (const glm::vec2& resolution, GroupShapeGenerator& group) override;
    /** (0, 0) to maximumSize, in canvas units as stored: the text's own extent is not consulted. */
    BoundingBox2d getLocalBoundingBox() override;
    /** The text up to its first line break; the element's label for an empty text. */
    juce::String getDefaultLabel() const override;
    /** text, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The text inputs ask for a rebuild; a new font also offers its typeface's styles. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The toolkit path's contours as one path generator, or a group of them (the first passing
        through, the others excluded), each point divided by divisor; null for an empty path.
        The caller owns the result. */
    static ShapeGenerator* createGeneratorFromOutline (const juce::Path& outline, glm::vec2 divisor);

    /** Width: the longest line; height: glyphs whose baseline is at or below it are dropped. */
    Canvas2dSize maximumSize;
    /** The text; line breaks start new lines. */
    qel::MultiLineString text;
    /** The font. */
    Font font;
    /** The typeface style applied when not empty; its choices are the typeface's styles. */
    qel::StringWithChoices typefaceStyle;
    /** Horizontal justification of each line. */
    qel::Justification justification;
    /** The font's height at the last rebuild, pixels. */
    qel::PositivePixels fontHeight;
    /** The font's ascent at the last rebuild, pixels. */
    qel::PositivePixels fontAscent;
    /** The font's descent at the last rebuild, pixels. */
    qel::PositivePixels fontDescent;

private:
    void updateStyleChoices();
};

} // namespace vimor
