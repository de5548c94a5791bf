// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Widgets in an output of 1920 by 1080 pixels, synthetic JUCE mouse events, a renderer that
// records what widgets draw, and a service whose data space records edits for undo.
#pragma once

#include "../../Element/ElementTestSupport.h"
#include "../GraphicsTestSupport.h"

#include "Libraries/Graphics/Output/GraphicsOutput.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Graphics/Widget/MoveQuadrilateralHelper.h"
#include "Libraries/VimorSDK/Graphics/Widget/PointHelper.h"
#include "Libraries/VimorSDK/Graphics/Widget/SegmentHelper.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/gtc/matrix_transform.hpp>

namespace widgetTestSupport
{
/** An output of a fixed size that opens nothing. */
class TestOutput : public graphics::GraphicsOutput
{
    QEL_OBJECT (TestOutput, graphics::GraphicsOutput)

public:
    TestOutput() : graphics::GraphicsOutput (staticMetaClass) {}
    glm::ivec2 getSize() const override { return size; }
    bool open (qel::ExecutionContext&) override { return true; }
    void close (qel::ExecutionContext&) override {}
    void update (graphics::GraphicsContext&) override {}

    glm::ivec2 size { 1920, 1080 };
};

/** Writes what each widget receives into a shared log, and accepts what it is told to. */
class LoggingWidget : public vimor::GraphicsWidget
{
    QEL_OBJECT (LoggingWidget, vimor::GraphicsWidget)

public:
    bool isDisabled() override { return disabled; }
    void mouseMove (const juce::MouseEvent& e) override { note ("move"), GraphicsWidget::mouseMove (e); }
    void mouseEnter (const juce::MouseEvent& e) override { note ("enter"), GraphicsWidget::mouseEnter (e); }
    void mouseExit (const juce::MouseEvent& e) override { note ("exit"), GraphicsWidget::mouseExit (e); }
    bool mouseDown (const juce::MouseEvent& e) override { return note ("down"), accepts || GraphicsWidget::mouseDown (e); }
    void mouseDrag (const juce::MouseEvent& e) override { note ("drag"), GraphicsWidget::mouseDrag (e); }
    void mouseUp (const juce::MouseEvent& e) override { note ("up"), GraphicsWidget::mouseUp (e); }
    bool keyPressed (const juce::KeyPress& k) override { return note ("key"), accepts || GraphicsWidget::keyPressed (k); }
    bool isInterestedInDrop (const juce::var& d, const juce::String& s) override { return accepts || GraphicsWidget::isInterestedInDrop (d, s); }
    void itemDropped (const juce::var& d, const juce::String& s) override { note ("dropped"), GraphicsWidget::itemDropped (d, s); }
    void updateChildren() override { note ("update"), GraphicsWidget::updateChildren(); }
    void render (vimor::GraphicsRenderer& r) override { note ("render"), GraphicsWidget::render (r); }
    void activate() override
    {
        note ("activate");
        for (auto* child : owned)
            addChild (child, true);
        GraphicsWidget::activate();
    }

    void note (const char* what)
    {
        if (log != nullptr)
            log->add (label + ":" + what);
    }

    juce::String label;
    juce::StringArray* log = nullptr;
    bool accepts = false;
    bool disabled = false;
    /** Children added at each activation. */
    std::vector<vimor::GraphicsWidget*> owned;
};

/** Records the window matrices, points and lines drawn, with the colour bound for each. */
class RecordingRenderer : public vimor::DummyGraphicsRenderer
{
public:
    void pushWindowMatrix (const glm::mat4& m) override { windowMatrices.push_back (m); }
    void popWindowMatrix() override { ++pops; }
    void pushBlendingMode (vimor::BlendingMode::Value mode) override { blendingModes.push_back (mode); }
    void popBlendingMode() override { blendingModes.pop_back(); }
    void renderPoint (const glm::vec3& p, float size) override { points.push_back ({ p, size }); }
    void renderLine (const glm::vec3& from, const glm::vec3& to) override { lines.push_back ({ from, to }); }
    bool setFragmentColorShader (vimor::FragmentColorShader*, graphics::GeometryShader*) override { return ++runs, accept; }
    void endFragmentColorShader() override { ++ends; }

    std::vector<glm::mat4> windowMatrices;
    std::vector<vimor::BlendingMode::Value> blendingModes;
    std::vector<std::pair<glm::vec3, float>> points;
    std::vector<std::pair<glm::vec3, glm::vec3>> lines;
    int pops = 0, runs = 0, ends = 0;
    bool accept = true;
};

/** A canvas position with a colour label beside it. */
class LabelledItem : public qel::Object
{
    QEL_OBJECT (LabelledItem, qel::Object)

public:
    LabelledItem()
    {
        colorLabel.setParent (this);
        position.setParent (this);
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&LabelledItem::colorLabel, "Color", "colorLabel");
        c.variable (&LabelledItem::position, "Canvas2dPosition", "position");
    }

    qel::Color colorLabel;
    vimor::Canvas2dPosition position;
};

/** The horizontal segment of its target canvas position, from x - 0.25 to x + 0.25; a drag moves
    the position to the ray's crossing of z = 0. */
class TestSegmentHelper : public vimor::SegmentHelper
{
    QEL_OBJECT (TestSegmentHelper, vimor::SegmentHelper)

public:
    using SegmentHelper::SegmentHelper;
    void getSegment (glm::vec3& start, glm::vec3& end) override
    {
        const auto p = static_cast<vimor::Canvas2dPosition*> (getTarget())->getVector();
        start = { p.x - halfLength.x, p.y - halfLength.y, 0 };
        end = { p.x + halfLength.x, p.y + halfLength.y, 0 };
    }
    void moveTo (qel::Object*, const juce::MouseEvent&, const glm::vec3& a, const glm::vec3& b) override
    {
        glm::vec2 crossing;
        if (vimor::intersectSegmentWithAxisPlane (a, b, 2, crossing))
            static_cast<vimor::Canvas2dPosition*> (getTarget())->setVector (crossing, true);
    }

    glm::vec2 halfLength { 0.25f, 0.0f };
};

/** The square of side 0.2 around its target canvas position, moved by the displacement from the
    saved position. */
class TestQuadrilateralHelper : public vimor::Move2dQuadrilateralHelper
{
    QEL_OBJECT (TestQuadrilateralHelper, vimor::Move2dQuadrilateralHelper)

public:
    void getCorners (std::array<glm::vec3, 4>& corners) override
    {
        const auto p = static_cast<vimor::Canvas2dPosition*> (getTarget())->getVector();
        corners = { glm::vec3 (p.x - 0.1f, p.y - 0.1f, 0), glm::vec3 (p.x + 0.1f, p.y - 0.1f, 0), glm::vec3 (p.x + 0.1f, p.y + 0.1f, 0), glm::vec3 (p.x - 0.1f, p.y + 0.1f, 0) };
    }
    bool moveBy (const juce::MouseEvent&, qel::Object* saved, const glm::vec2& displacement) override
    {
        const auto start = static_cast<vimor::Canvas2dPosition*> (saved)->getVector();
        static_cast<vimor::Canvas2dPosition*> (getTarget())->setVector (start + displacement, true);
        return true;
    }
};

/** The classes above. */
class WidgetTestClasses : public qel::Library
{
public:
    WidgetTestClasses()
    {
        qel::declareClass<TestOutput> (*this, "WidgetTestOutput", "GraphicsOutput");
        qel::declareClass<LoggingWidget> (*this, "LoggingWidget", "GraphicsWidget");
        qel::declareClass<LabelledItem> (*this, "LabelledItem", "Object");
        qel::declareClass<TestSegmentHelper> (*this, "TestSegmentHelper", "SegmentHelper");
        qel::declareClass<TestQuadrilateralHelper> (*this, "TestQuadrilateralHelper", "Move2dQuadrilateralHelper");
    }
    juce::String getName() const override { return "WidgetTestClasses"; }
};

/** A JUCE component that mouse events come from. */
inline juce::Component& eventComponent()
{
    static juce::Component component;
    return component;
}

/** A mouse event at position, pressed at down, with the modifiers. */
inline juce::MouseEvent mouseEvent (juce::Point<float> position, juce::ModifierKeys mods = {}, juce::Point<float> down = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &eventComponent(),
                             &eventComponent(), now, down, now, 1, position != down);
}

/** The left button, with shift when asked. */
inline juce::ModifierKeys leftButton (bool shift = false)
{
    return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | (shift ? juce::ModifierKeys::shiftModifier : 0));
}

/** A suite on a "userinterface" service with the graphics component and the test classes; its
    data space records edits into the service's history. */
class WidgetTest : public elementTestSupport::ServiceFixture
{
protected:
    WidgetTest() : ServiceFixture ("userinterface") {}

    static void SetUpTestSuite()
    {
        ServiceFixture::SetUpTestSuite();
        sdkgraphicstest::ensureGraphicsLibrary();
        if (qel::getTopLevelLibrary().findChildLibrary ("WidgetTestClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new WidgetTestClasses());
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("WidgetTestClasses");
        qel::getTopLevelLibrary().findChildLibrary ("VimorSDK")->removeChildLibrary ("Graphics");
    }

    void SetUp() override
    {
        ServiceFixture::SetUp();
        service.dataSpace.setMirrorSource (&mirror);
    }
    void TearDown() override
    {
        service.dataSpace.clearMirrorSource();
        ServiceFixture::TearDown();
    }

    /** A new widget of class T placed in the output (not owned by it). */
    template <class T>
    T* place (T* widget)
    {
        widget->setParent (&output);
        return widget;
    }

    transactionTestSupport::BatchRecorder mirror;
    TestOutput output;
};

} // namespace widgetTestSupport
