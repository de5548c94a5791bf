// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/TestPatternLayerGenerator.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Type/ToolkitLock.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

namespace vimor
{
// Draws a calibration picture with grid, circles, diagonals, borders and texts, and lays moving
// bars over it. postUpdate stores the canvas size and label, draw paints them with the other parts
// through juce::Graphics, and computeContentHash follows their changes. getRawTexture then hands
// the painted texture to a shader node together with the bars' thickness, colour and position. The
// bars are therefore not part of draw, and the grid cell size computed at the top sets the scale
// of grid, circles and corner marks.
void TestPatternGridSize::addValues (qel::EnumerationClass& cls)
{
    const std::pair<const char*, const char*> rows[] = {
        { "twoPx", "2 px" },
        { "fourPx", "4 px" },
        { "eightPx", "8 px" },
        { "sixteenPx", "16 px" },
        { "thirtyTwoPx", "32 px" },
        { "sixtyFourPx", "64 px" },
        { "tenPx", "10 px" },
        { "fiftyPx", "50 px" },
        { "hundredPx", "100 px" },
        { "hundredTwentyHeightPx", "128 px" },
        { "twoHundredFiftySixPx", "256 px" },
        { "fiveHundredTwelvePx", "512 px" },
    };
    // Values are numbered in row order, and computeCellSize uses the number as an index into its
    // own table: "tenPx" gets 6, and entry 6 there is 10. A row inserted or moved here needs the
    // same change there.
    int value = 0;
    for (const auto& [name, label] : rows)
        cls.addValueWithLabels ({ name, value++, { { "us-en", label } } });
    cls.addValue ("auto", automatic);
}

// Fixed choices are looked up; otherwise the cell starts at 8 pixels and doubles until neither
// side holds more than 100 cells. For 1920 by 1080 the longer side gives 240, 120, then 60 cells,
// so the result is 32. The division drops the remainder: 807 pixels still give 100 cells of 8,
// while 808 give 101 and move on to 16.
int TestPatternGridSize::computeCellSize (Value value, int w, int h)
{
    static constexpr int sizes[] = { 2, 4, 8, 16, 32, 64, 10, 50, 100, 128, 256, 512 };
    // The range test keeps the automatic value, which is registered apart from the numbered rows,
    // from being used as an index.
    if (value >= twoPx && value <= fiveHundredTwelvePx)
        return sizes[value];
    int cell = 8;
    while (std::max (w / cell, h / cell) > 100)
        cell *= 2;
    return cell;
}

//==============================================================================
void TestPatternComponent::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TestPatternComponent::color, "ColorWithAlpha", "color", { { "default", "{red=1., green=1., blue=1., alpha=1.}" } });
}

TestPatternComponent::TestPatternComponent() : TestPatternComponent (staticMetaClass) {}

// Derived components pass their own meta-class through this constructor, then parent and set the
// members they add.
TestPatternComponent::TestPatternComponent (qel::Class* cls) : Optional (cls)
{
    qel::parentDeclaredMembers (*this);
    // Repeats the declared default in code, as the derived constructors do for thickness and size;
    // a change to one side has to be made on the other.
    color.setRGBA (1.0, 1.0, 1.0, 1.0);
}

void LineTestPatternComponent::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LineTestPatternComponent::thickness, "PositiveReal", "thickness", { { "default", "1" } });
}

LineTestPatternComponent::LineTestPatternComponent() : TestPatternComponent (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    thickness.setValue (1.0, false);
}

void TextTestPatternComponent::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TextTestPatternComponent::size, "Percentage", "size", { { "default", "0.1" } });
}

TextTestPatternComponent::TextTestPatternComponent() : TestPatternComponent (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    size.setValue (0.1, false);
}

void MovingBarTestPatternComponent::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MovingBarTestPatternComponent::thickness, "PositiveReal", "thickness", { { "default", "4" } });
}

MovingBarTestPatternComponent::MovingBarTestPatternComponent() : TestPatternComponent (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    thickness.setValue (4.0, false);
}

//==============================================================================
void TestPatternTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TestPatternTexture::texture, "WeakPointer(Texture)", "texture");
    c.variable (&TestPatternTexture::opacity, "Percentage", "opacity");
    c.variable (&TestPatternTexture::horizontalBarThickness, "PositiveReal", "horizontalBarThickness");
    c.variable (&TestPatternTexture::horizontalBarColor, "ColorWithAlpha", "horizontalBarColor");
    c.variable (&TestPatternTexture::verticalBarThickness, "PositiveReal", "verticalBarThickness");
    c.variable (&TestPatternTexture::verticalBarColor, "ColorWithAlpha", "verticalBarColor");
    c.variable (&TestPatternTexture::currentBarPosition, "Percentage", "currentBarPosition");
}

TestPatternTexture::TestPatternTexture() : LeafTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void TestPatternLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    using G = TestPatternLayerGenerator;
    c.variable (&G::opacity, "Percentage", "opacity", { { "default", "1.0" } });
    c.variable (&G::background, "ColorWithAlpha", "background", { { "default", "{red=0.0,green=0.0,blue=0.0,alpha=1.0}" } });
    c.variable (&G::gridSize, "TestPatternGridSize", "gridSize", { { "default", "\"auto\"" } });
    c.variable (&G::grid, "LineTestPatternComponent", "grid", { { "default", "{enabled=True, color={alpha=0.7}, thickness=1.0}" } });
    c.variable (&G::cornerCircles, "LineTestPatternComponent", "cornerCircles", { { "default", "{enabled=True, color={alpha=0.7}, thickness=2.0}" } });
    // Radii double from circle to circle, so at the maximum of 10 the last one would measure 512
    // cells.
    c.variable (&G::cornerCirclesCount, "StrictlyPositiveInteger", "cornerCirclesCount", { { "default", "1" }, { "maximum", "10" } });
    c.variable (&G::centeredCircles, "LineTestPatternComponent", "centeredCircles", { { "default", "{enabled=True, color={alpha=0.7}, thickness=2.0}" } });
    c.variable (&G::centeredCirclesCount, "StrictlyPositiveInteger", "centeredCirclesCount", { { "default", "5" }, { "maximum", "10" } });
    c.variable (&G::diagonals, "LineTestPatternComponent", "diagonals", { { "default", "{enabled=True, color={alpha=0.7}, thickness=1.0}" } });
    c.variable (&G::edges, "LineTestPatternComponent", "edges",
                { { "default", "{enabled=True, color={red=0.0, green=0.0, blue=1.0, alpha=1.0}, thickness=1.0}" } });
    c.variable (&G::corners, "LineTestPatternComponent", "corners",
                { { "default", "{enabled=True, color={red=1.0, green=0.0, blue=0.0, alpha=1.0}, thickness=1.0}" } });
    c.variable (&G::labelText, "TextTestPatternComponent", "labelText", { { "default", "{enabled=True, color={alpha=1.0}, size=0.15}" } });
    c.variable (&G::resolutionText, "TextTestPatternComponent", "resolutionText", { { "default", "{enabled=False, color={alpha=0.7}, size=0.1}" } });
    c.variable (&G::movingBarsPeriod, "Seconds", "movingBarsPeriod", { { "default", "3" } });
    c.variable (&G::horizontalBar, "MovingBarTestPatternComponent", "horizontalBar", { { "default", "{enabled=False, color={red=1.0,green=0.0,blue=0.0}}" } });
    c.variable (&G::verticalBar, "MovingBarTestPatternComponent", "verticalBar", { { "default", "{enabled=False, color={red=1.0,green=0.0,blue=0.0}}" } });
}

TestPatternLayerGenerator::TestPatternLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

std::int64_t TestPatternLayerGenerator::computeContentHash()
{
    // Counts changes and does not compare values. As long as the counters only rise, a change in
    // one cannot be cancelled by another, as it could be if the sizes themselves were added.
    return (std::int64_t) (canvasSize.x.getNumChanges() + canvasSize.y.getNumChanges() + displayedLabel.getNumChanges());
}

static juce::Colour toColour (const qel::ColorWithAlpha& color)
{
    const auto rgba = color.getRgba();
    return juce::Colour::fromFloatRGBA (rgba[0], rgba[1], rgba[2], rgba[3]);
}

// The first radius is one cell and each following one is twice as large. The size test comes after
// the drawing, so the first circle with a radius beyond the longer side is still drawn and ends
// the loop. With 32-pixel cells at 1920 by 1080 the radii run 32, 64, and so on up to 2048: seven
// circles, even when ten are asked for.
void TestPatternLayerGenerator::drawCircles (juce::Graphics& g, float x, float y, const LineTestPatternComponent& component, int count, float cell, float w,
                                             float h)
{
    g.setColour (toColour (component.color));
    const auto thickness = (float) component.thickness.getValue();
    float r = cell;
    for (int i = 0; i < count; ++i)
    {
        g.drawEllipse (x - r, y - r, 2.0f * r, 2.0f * r, thickness);
        if (2.0f * r > 2.0f * std::max (w, h))
            break;
        r *= 2.0f;
    }
}

// Paints from back to front, so each part covers those before it: background, grid, circles,
// diagonals, edges, corner marks and finally the texts. Sizes are cut to whole pixels first, which
// keeps the cell count and the printed resolution on the same numbers. The cell size is at least
// 2, so the divisions by it below are defined.
void TestPatternLayerGenerator::draw (juce::Graphics& g, glm::vec2 size)
{
    const int wi = (int) size.x, hi = (int) size.y;
    const float w = (float) wi, h = (float) hi;
    const int cellSize = TestPatternGridSize::computeCellSize (gridSize.get(), wi, hi);
    const float c = (float) cellSize;

    // A fully transparent background skips the fill and leaves the surface as it was handed in.
    if (background.getAlpha() > 0.0)
        g.fillAll (toColour (background));
    if (grid.enabled.getValue())
    {
        g.setColour (toColour (grid.color));
        const auto t = (float) grid.thickness.getValue();
        for (int i = 0; i <= wi / cellSize; ++i)
            g.drawLine ((float) i * c + 0.5f, 0.0f, (float) i * c + 0.5f, h, t);
        for (int j = 0; j <= hi / cellSize; ++j)
            g.drawLine (0.0f, (float) j * c + 0.5f, w, (float) j * c + 0.5f, t);
    }
    if (cornerCircles.enabled.getValue())
        for (const auto& corner : { juce::Point<float> (0.0f, 0.0f), { w - 1.0f, 0.0f }, { w - 1.0f, h - 1.0f }, { 0.0f, h - 1.0f } })
            drawCircles (g, corner.x, corner.y, cornerCircles, cornerCirclesCount.getValue(), c, w, h);
    if (centeredCircles.enabled.getValue())
        drawCircles (g, w / 2.0f, h / 2.0f, centeredCircles, centeredCirclesCount.getValue(), c, w, h);
    if (diagonals.enabled.getValue())
    {
        g.setColour (toColour (diagonals.color));
        const auto t = (float) diagonals.thickness.getValue();
        g.drawLine (0.0f, 0.0f, w, h, t);
        g.drawLine (0.0f, h, w, 0.0f, t);
    }
    if (edges.enabled.getValue())
    {
        g.setColour (toColour (edges.color));
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), (float) edges.thickness.getValue());
    }
    if (corners.enabled.getValue())
    {
        g.setColour (toColour (corners.color));
        const auto t = (float) corners.thickness.getValue();
        // Arms are shifted inwards by half their thickness so that the full stroke stays in the
        // picture. With t = 2 the left vertical arm is centred on x = 1 and covers 0 to 2.
        const float k = t / 2.0f;
        // Two arms per corner, each one cell long and given as start and end point, clockwise from
        // the top left.
        const float arms[8][4] = { { k, 0, k, c }, { 0, k, c, k }, { w - k, 0, w - k, c }, { w, k, w - c, k }, { w - k, h, w - k, h - c }, { w, h - k, w - c, h - k }, { k, h, k, h - c }, { 0, h - k, c, h - k } };
        for (const auto& arm : arms)
            g.drawLine (arm[0], arm[1], arm[2], arm[3], t);
    }
    drawTexts (g, wi, hi);
}

void TestPatternLayerGenerator::drawTexts (juce::Graphics& g, int w, int h)
{
    if (! labelText.enabled.getValue() && ! resolutionText.enabled.getValue())
        return;
    // Held until the method returns, so it covers making the fonts as well as drawing both texts.
    // The test above avoids taking it when there is nothing to write.
    const ToolkitLock lock;
    // Text sizes are fractions of the shorter side: 0.15 at 1920 by 1080 gives a font height of
    // 162 pixels.
    const float m = (float) std::min (w, h);
    if (labelText.enabled.getValue())
    {
        g.setColour (toColour (labelText.color));
        g.setFont (juce::Font ((float) labelText.size.getValue() * m, juce::Font::bold));
        const auto& label = displayedLabel.getValue();
        const int lineBreak = label.indexOfChar ('\n');
        // computeLabel joins computer and device entry with a line break. The part before the
        // first break is centred in the second quarter of the height and the rest in the third, at
        // 1080 pixels 270 to 540 and 540 to 810. A label without a break is centred over both
        // quarters.
        if (lineBreak >= 0)
        {
            g.drawText (label.substring (0, lineBreak), juce::Rectangle<int> (0, h / 4, w, h / 4), juce::Justification::centred, false);
            g.drawText (label.substring (lineBreak + 1), juce::Rectangle<int> (0, h / 2, w, h / 4), juce::Justification::centred, false);
        }
        else
        {
            g.drawText (label, juce::Rectangle<int> (0, h / 4, w, h / 2), juce::Justification::centred, false);
        }
    }
    if (resolutionText.enabled.getValue())
    {
        const float s = (float) resolutionText.size.getValue() * m;
        // The resolution starts at three quarters of the height, and the size in metres follows
        // one font height lower: at 1080 pixels and size 0.1, at 810 and 918.
        const int y = 3 * h / 4;
        g.setColour (toColour (resolutionText.color));
        g.setFont (juce::Font (s, juce::Font::plain));
        g.drawText (juce::String (w) + "x" + juce::String (h) + " px", juce::Rectangle<int> (0, y, w, (int) s), juce::Justification::centredTop, false);
        const double cw = canvasSize.x.getValue(), ch = canvasSize.y.getValue();
        // Without a known canvas size in both directions the line in metres is left out, rather
        // than printing a zero.
        if (cw != 0.0 && ch != 0.0)
            g.drawText (juce::String (cw) + "x" + juce::String (ch) + " m", juce::Rectangle<int> (0, y + (int) s, w, (int) s), juce::Justification::centredTop,
                        false);
    }
}

std::int64_t TestPatternLayerGenerator::computeContentVersion()
{
    // While a bar is shown and has a period, the frame number serves as version, so the content
    // counts as new on each frame. With a period of 0 the bars stand still and the base's version
    // is enough.
    if (movingBarsPeriod.getValue() != 0.0 && (horizontalBar.enabled.getValue() || verticalBar.enabled.getValue()))
        return getFrameNumber();
    return JuceBasedLayerGenerator::computeContentVersion();
}

// Tries the sources from the most specific to the most general: the name of the pointer that holds
// this generator, if its owner is not a Layer; then the parent element; then the computer and
// device entry; last, the generator's own name.
juce::String TestPatternLayerGenerator::computeLabel() const
{
    if (auto* holder = getParent(); holder != nullptr && holder->isInstanceOf (qel::classOf<qel::ObjectOwnedPointer>()))
        if (auto* owner = holder->getParent(); owner != nullptr && ! owner->isInstanceOf (qel::classOf<Layer>()))
            return holder->getFriendlyName();

    const Element* element = getParentElement();
    // A "ProcessorCompo" directly inside a "VideoProjector" is passed over, and its parent element
    // gives the label instead.
    if (element != nullptr && element->getClass() != nullptr && element->getClass()->getName() == "ProcessorCompo")
        if (auto* owner = element->getParent(); owner != nullptr && owner->getClass() != nullptr && owner->getClass()->getName() == "VideoProjector")
            element = element->getParentElement();
    if (element == nullptr)
    {
        if (auto* device = findParentOfClass<Device>())
        {
            auto* engine = findEngine (device);
            juce::String computer;
            if (engine != nullptr)
                if (auto* name = engine->systemStats.getVariableByName ("computerName"))
                    computer = name->toString();
            // Either half may stay empty, for instance when there is no engine, but the line break
            // is still there and the label is drawn as two lines.
            const juce::String entry = engine != nullptr ? engine->configuration.getDeviceConfigurationName (device) : juce::String();
            return computer + "\n" + entry;
        }
        element = this;
    }
    return element->getFriendlyName();
}

void TestPatternLayerGenerator::postUpdate (FrameInformation& frame)
{
    JuceBasedLayerGenerator::postUpdate (frame);
    // draw and computeContentHash work from these stored copies and do not ask for the size or
    // label themselves, so both see what the last update left here.
    canvasSize.setValue (getSize());
    displayedLabel.setValue (computeLabel());
}

// Refreshes the node on each call and returns it in place of the painted picture. Without a
// painted picture there is nothing to put the bars on, and the result is null.
Texture* TestPatternLayerGenerator::getRawTexture()
{
    auto* drawn = JuceBasedLayerGenerator::getRawTexture();
    if (drawn == nullptr)
        return nullptr;
    const auto resolution = getResolution();
    auto& node = testPatternTexture;
    for (const auto& [name, size] : { std::pair<const char*, float> { "width", resolution.x }, { "height", resolution.y } })
        if (auto* component = dynamic_cast<qel::Integer*> (node.resolution.getVariableByName (name)))
            component->setValue ((int) std::max (1.0f, size));
    // Held through a weak pointer: the node refers to the painted texture without owning it.
    node.texture.set (drawn, true);
    node.opacity.setValue (std::clamp (opacity.getValue(), 0.0, 1.0));
    // A disabled bar is passed on as thickness 0; the node has no separate switch for it.
    node.horizontalBarThickness.setValue (horizontalBar.enabled.getValue() ? horizontalBar.thickness.getValue() : 0.0);
    horizontalBar.color.copyTo (node.horizontalBarColor);
    node.verticalBarThickness.setValue (verticalBar.enabled.getValue() ? verticalBar.thickness.getValue() : 0.0);
    verticalBar.color.copyTo (node.verticalBarColor);

    // With a period of 0 the bars rest in the middle.
    double position = 0.5;
    if (const double period = movingBarsPeriod.getValue(); period != 0.0)
    {
        double elapsed = 0.0;
        if (isActive())
            if (auto* frame = const_cast<TestPatternLayerGenerator*> (this)->getFrameInformation())
                elapsed = frame->getTime() - getActivationTime();
        // The remainder makes the movement repeat: 7.5 seconds after activation with a period of 3
        // leaves 1.5, so the position is 0.5. An inactive generator, or one without frame
        // information, stays at 0. The clamp catches a frame time before the activation, where
        // fmod gives a negative value.
        position = std::clamp (std::fmod (elapsed, period) / period, 0.0, 1.0);
    }
    node.currentBarPosition.setValue (position);
    return &node;
}

bool TestPatternLayerGenerator::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    const bool editable = JuceBasedLayerGenerator::isVariableEditable (variable, declarator);
    const LineTestPatternComponent* circles = variable == &cornerCirclesCount ? &cornerCircles : variable == &centeredCirclesCount ? &centeredCircles
                                                                                                                                   : nullptr;
    if (circles == nullptr)
        return editable;
    // Declared before the result is known and whatever it is, because the answer for a circle
    // count depends on the component's enabled switch even while the base refuses editing.
    declarator.declareDependency (const_cast<qel::Boolean*> (&circles->enabled));
    return editable && circles->enabled.getValue();
}

bool TestPatternLayerGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // A background given as text is turned into a colour here; a state of another type goes to the
    // base and is loaded as a regular colour.
    if (name == "background")
        if (const auto* state = importer.getCurrentState(); state != nullptr && state->getType() == qel::State::Type::stringType)
        {
            const auto& choice = state->getString();
            if (choice == "input")
                background.setRGBA (0.0, 0.0, 0.0, 0.0);
            else if (choice == "colorLabel")
                background.setRGBA (colorLabel.getRed(), colorLabel.getGreen(), colorLabel.getBlue(), 1.0);
            else if (choice == "white")
                background.setRGBA (1.0, 1.0, 1.0, 1.0);
            else
                background.setRGBA (0.0, 0.0, 0.0, 1.0);
            return true;
        }
    return JuceBasedLayerGenerator::loadVariable (importer, name);
}

//==============================================================================
void declareTestPatternClasses (qel::Library& library)
{
    // The order runs from the bottom up: the enumeration and the component base first, then the
    // components derived from it and the node, and last the generator whose properties name these
    // types.
    qel::declareEnumeration<TestPatternGridSize> (library, "TestPatternGridSize");
    qel::declareClass<TestPatternComponent> (library, "TestPatternComponent", "Optional");
    qel::declareClass<LineTestPatternComponent> (library, "LineTestPatternComponent", "TestPatternComponent");
    qel::declareClass<TextTestPatternComponent> (library, "TextTestPatternComponent", "TestPatternComponent");
    qel::declareClass<MovingBarTestPatternComponent> (library, "MovingBarTestPatternComponent", "TestPatternComponent");
    qel::declareClass<TestPatternTexture> (library, "TestPatternTexture", "LeafTexture", with2dLayersShaderSource ("Generator/TestPatternTexture.kglsl", { .attributes = { { "baseLookupCost", "0.9" } } }));
    qel::declareClass<TestPatternLayerGenerator> (library, "TestPatternLayerGenerator", "JuceBasedLayerGenerator");
}

} // namespace vimor
