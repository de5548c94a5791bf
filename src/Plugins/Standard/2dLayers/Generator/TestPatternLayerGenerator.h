// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The calibration picture: a grid, circles, diagonals, edges, corner brackets, a label, a
// resolution read-out and two bars that sweep across it on the GPU.
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/LeafTexture.h"
#include "Libraries/VimorSDK/Layer/2d/JuceBasedLayerGenerator.h"

namespace qel
{
class Library;
}

namespace vimor
{
/** The grid's cell size; auto picks one from the picture size. */
class TestPatternGridSize : public qel::Enumeration
{
    QEL_OBJECT (TestPatternGridSize, qel::Enumeration)

public:
    /** The values, in declaration order. */
    enum Value
    {
        twoPx,
        fourPx,
        eightPx,
        sixteenPx,
        thirtyTwoPx,
        sixtyFourPx,
        tenPx,
        fiftyPx,
        hundredPx,
        hundredTwentyHeightPx,
        twoHundredFiftySixPx,
        fiveHundredTwelvePx,
        automatic // "auto"
    };

    /** twoPx. */
    TestPatternGridSize() noexcept : Enumeration (staticMetaClass, twoPx) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the values with their "us-en" labels ("2 px" …); auto has none. */
    static void addValues (qel::EnumerationClass& cls);

    /** The cell size in pixels of value for a picture of w by h pixels: the table's size, or for
        auto 8 doubled while more than 100 cells fit across the larger side. */
    static int computeCellSize (Value value, int w, int h);
};

/** One part of the picture: an option with a colour, opaque white by default. */
class TestPatternComponent : public qel::Optional
{
    /** Declares color. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TestPatternComponent, qel::Optional);
    /** Disabled, opaque white. */
    TestPatternComponent();

    /** The component's colour. */
    qel::ColorWithAlpha color;

protected:
    /** A component of the given class. */
    explicit TestPatternComponent (qel::Class* cls);
};

/** A drawn line set with its thickness in pixels (1 by default). */
class LineTestPatternComponent : public TestPatternComponent
{
    /** Declares thickness. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LineTestPatternComponent, TestPatternComponent);
    /** Disabled, 1 pixel. */
    LineTestPatternComponent();

    /** In pixels. */
    qel::PositiveReal thickness;
};

/** A text with its size as a share of the picture's smaller side (0.1 by default). */
class TextTestPatternComponent : public TestPatternComponent
{
    /** Declares size. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TextTestPatternComponent, TestPatternComponent);
    /** Disabled, 0.1. */
    TextTestPatternComponent();

    /** The font height over the smaller side. */
    qel::Percentage size;
};

/** A bar that sweeps across the picture, with its thickness in pixels (4 by default). */
class MovingBarTestPatternComponent : public TestPatternComponent
{
    /** Declares thickness. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MovingBarTestPatternComponent, TestPatternComponent);
    /** Disabled, 4 pixels. */
    MovingBarTestPatternComponent();

    /** In pixels. */
    qel::PositiveReal thickness;
};

/** The drawn picture read texel by texel, with the moving bars painted over it and its alpha
    scaled by opacity. */
class TestPatternTexture : public LeafTexture
{
    /** Declares the node's members, none with a default. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TestPatternTexture, LeafTexture);
    /** No picture, no bars. */
    TestPatternTexture();

    /** The drawn image. */
    qel::WeakPointer<Texture> texture;
    /** Multiplies the alpha. */
    qel::Percentage opacity;
    /** In pixels; 0 hides the bar. */
    qel::PositiveReal horizontalBarThickness;
    /** The horizontal bar's colour. */
    qel::ColorWithAlpha horizontalBarColor;
    /** In pixels; 0 hides the bar. */
    qel::PositiveReal verticalBarThickness;
    /** The vertical bar's colour. */
    qel::ColorWithAlpha verticalBarColor;
    /** Where both bars are, as a share of the width and of the height. */
    qel::Percentage currentBarPosition;
};

/**
    Draws the calibration picture with JUCE when its size, label, canvas size or a property
    changes; the bars and the opacity are applied by its TestPatternTexture every frame.

    @code
    auto* pattern = new TestPatternLayerGenerator();   // defaults come with createObject
    pattern->resolutionText.enabled.setValue (true);    // adds "1920x1080 px"
    @endcode
*/
class TestPatternLayerGenerator : public JuceBasedLayerGenerator
{
    /** Declares the properties in order. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TestPatternLayerGenerator, JuceBasedLayerGenerator);
    /** Nothing drawn yet. */
    TestPatternLayerGenerator();

    /** The sum of the change counts of canvasSize and displayedLabel. */
    std::int64_t computeContentHash() override;
    /** Draws the picture (grid, circles, diagonals, edges, corners, then the texts). */
    void draw (juce::Graphics& g, glm::vec2 size) override;
    /** The frame number while a bar can move; else the element's version. */
    std::int64_t computeContentVersion() override;
    /** The element's post-update, then canvasSize and displayedLabel. */
    void postUpdate (FrameInformation& frame) override;
    /** The drawn image under the bars and opacity; null when nothing was drawn. */
    Texture* getRawTexture() override;
    /** The circle counts are editable only while their circles are enabled. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Converts an older text background ("input", "colorLabel", "white", other) to its colour. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The label for the current place of the generator (what postUpdate stores). */
    juce::String computeLabel() const;

    /** Multiplies the picture's alpha. */
    qel::Percentage opacity;
    /** Fills the picture first. */
    qel::ColorWithAlpha background;
    /** The grid's cell size. */
    TestPatternGridSize gridSize;
    /** The pixel grid. */
    LineTestPatternComponent grid;
    /** Circles around the corners. */
    LineTestPatternComponent cornerCircles;
    /** How many circles around each corner, 1 to 10. */
    qel::StrictlyPositiveInteger cornerCirclesCount;
    /** Circles around the centre. */
    LineTestPatternComponent centeredCircles;
    /** How many circles around the centre, 1 to 10. */
    qel::StrictlyPositiveInteger centeredCirclesCount;
    /** The two diagonals. */
    LineTestPatternComponent diagonals;
    /** The picture's outline. */
    LineTestPatternComponent edges;
    /** The corner brackets. */
    LineTestPatternComponent corners;
    /** The label naming where the picture is shown. */
    TextTestPatternComponent labelText;
    /** The size read-out. */
    TextTestPatternComponent resolutionText;
    /** One sweep of the bars; 0 keeps them in the middle. */
    qel::Seconds movingBarsPeriod;
    /** The bar sweeping down the height. */
    MovingBarTestPatternComponent horizontalBar;
    /** The bar sweeping across the width. */
    MovingBarTestPatternComponent verticalBar;

    /** The node returned to the layer. */
    TestPatternTexture testPatternTexture;
    /** The size of the canvas the resolution comes from. */
    graphics::Vector2d canvasSize;
    /** What the label draws. */
    qel::StringObject displayedLabel;

private:
    double frameTime = 0.0;

    void drawCircles (juce::Graphics& g, float x, float y, const LineTestPatternComponent& component, int count, float cell, float w, float h);
    void drawTexts (juce::Graphics& g, int w, int h);
};

/** Declares the test pattern classes into library, in their registration order. */
void declareTestPatternClasses (qel::Library& library);

} // namespace vimor
