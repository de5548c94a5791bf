// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "WidgetTestSupport.h"

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Graphics/Widget/UniformColorDrawing.h"
#include "Libraries/VimorSDK/Graphics/Widget/VimorSDKGraphicsWidgetLibrary.h"
#include "Libraries/VimorSDK/Graphics/Widget/WidgetGraphicsOutputCallback.h"

namespace graphicsWidgetTest
{
using namespace widgetTestSupport;
using GraphicsWidgets = WidgetTest;

/** A parent with two children (first, second) that log into one list. */
struct Family
{
    // All three widgets write to the same list, so a test can check the order of calls across
    // parent and children and not just that they happened.
    Family()
    {
        for (auto* widget : { &parent, &first, &second })
            widget->log = &log;
        parent.label = "parent";
        first.label = "first";
        second.label = "second";
        parent.owned = { &first, &second };
        // Activation turns the owned widgets into children. The log is cleared after it, so a test
        // starts from an empty list whatever the set-up wrote.
        parent.ensureActivated();
        log.clear();
    }

    juce::StringArray log;
    LoggingWidget parent, first, second;
};

TEST_F (GraphicsWidgets, TheLastOfTwoAcceptingChildrenCapturesTheMouseUntilRelease)
{
    Family f;
    // Both children would accept, so only the order of asking decides which one gets the press.
    f.first.accepts = f.second.accepts = true;
    const auto e = mouseEvent ({ 10, 10 }, leftButton());
    EXPECT_TRUE (f.parent.mouseDown (e));
    EXPECT_EQ (f.parent.getCapturedChild(), &f.second);
    // During capture the drag and the release go to the captured child alone. The first child
    // shows up nowhere in the log, not even for the press, because asking stops at the first
    // acceptance.
    f.parent.mouseDrag (e);
    f.parent.mouseUp (e);
    EXPECT_EQ (f.log, juce::StringArray ({ "parent:down", "second:down", "parent:drag", "second:drag", "parent:up", "second:up" }));
    // The release ends the capture, so the next press is offered to the children afresh.
    EXPECT_EQ (f.parent.getCapturedChild(), nullptr);

    // Without capture, drags and releases go nowhere; nobody accepting gives false.
    f.log.clear();
    f.first.accepts = f.second.accepts = false;
    EXPECT_FALSE (f.parent.mouseDown (e));
    f.parent.mouseDrag (e);
    f.parent.mouseUp (e);
    // Now both children are asked, the last one first, and since neither took the press only the
    // parent logs the drag and the release.
    EXPECT_EQ (f.log, juce::StringArray ({ "parent:down", "second:down", "first:down", "parent:drag", "parent:up" }));
}

// Hover events are passed on without stopping at a child that handles them, unlike presses and
// keys.
TEST_F (GraphicsWidgets, MovesEntriesAndExitsReachEveryEnabledVisibleChildTopmostFirst)
{
    Family f;
    const auto e = mouseEvent ({ 500, 500 });
    f.parent.mouseMove (e);
    f.parent.mouseEnter (e);
    f.parent.mouseExit (e);
    EXPECT_EQ (f.log, juce::StringArray ({ "parent:move", "second:move", "first:move", "parent:enter", "second:enter", "first:enter", "parent:exit", "second:exit", "first:exit" }));

    // A disabled child gets only updateChildren; a hidden one gets nothing and is not drawn.
    f.log.clear();
    f.first.disabled = true;
    // The hidden child is also set to accept below, so the refused press proves that visibility is
    // checked before the child is asked.
    f.second.visible.setValue (false, true);
    f.parent.mouseMove (e);
    f.second.accepts = true;
    EXPECT_FALSE (f.parent.mouseDown (e));
    f.parent.updateChildren();
    RecordingRenderer renderer;
    f.parent.render (renderer);
    // The disabled first child still appears under update and render: being disabled keeps input
    // from it, not drawing. The hidden second child is missing from all four calls.
    EXPECT_EQ (f.log, juce::StringArray ({ "parent:move", "parent:down", "parent:update", "first:update", "parent:render", "first:render" }));
}

TEST_F (GraphicsWidgets, KeysAndDropsStopAtTheFirstChildThatTakesThem)
{
    Family f;
    // Only the first child accepts. The second is asked before it and refuses, so the search has
    // to go on past a refusal.
    f.first.accepts = true;
    EXPECT_TRUE (f.parent.keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (f.parent.isInterestedInDrop ("item", "source"));
    f.parent.itemDropped ("item", "source");
    // The drop goes straight to the child that showed interest. The second child logs no drop,
    // though it comes earlier in the order of asking.
    EXPECT_EQ (f.log, juce::StringArray ({ "parent:key", "second:key", "first:key", "parent:dropped", "first:dropped" }));

    f.first.accepts = false;
    EXPECT_FALSE (f.parent.isInterestedInDrop ("item", "source"));
    EXPECT_FALSE (f.parent.keyStateChanged (true));
}

TEST_F (GraphicsWidgets, TheOutputCallbackIsVisibleWithAVisibleWidget)
{
    vimor::WidgetGraphicsOutputCallback callback;
    // Without a widget there is nothing to show, yet the callback still counts as ready.
    EXPECT_FALSE (callback.isVisible());
    EXPECT_TRUE (callback.isReady());
    auto* widget = static_cast<LoggingWidget*> (qel::classOf<LoggingWidget>()->createObject (nullptr));
    callback.widget.set (widget, true);
    EXPECT_TRUE (callback.isVisible());
    // The callback asks the widget each time, so hiding the widget later is seen without setting
    // it again.
    widget->visible.setValue (false, true);
    EXPECT_FALSE (callback.isVisible());
}

TEST_F (GraphicsWidgets, AZeroTransformHidesAWidgetAndItsChildren)
{
    Family f;
    RecordingRenderer renderer;
    vimor::GraphicsWidget::renderWidget (&f.parent, renderer);
    // Children are drawn in list order, so the last one ends up on top. That is why input goes
    // through the list in reverse.
    EXPECT_EQ (f.log, juce::StringArray ({ "parent:render", "first:render", "second:render" }));
    EXPECT_EQ (renderer.windowMatrices.size(), 3u);
    // Each of the three widgets pushes one window matrix and pops it again. A missing pop would
    // leave the wrong matrix for whatever is drawn next.
    EXPECT_EQ (renderer.pops, 3);

    f.log.clear();
    f.parent.transform.setMatrix (glm::mat4 (0.0f));
    vimor::GraphicsWidget::renderWidget (&f.parent, renderer);
    EXPECT_TRUE (f.log.isEmpty());
    // The renderer keeps its count from the first pass, so 3 means that nothing was pushed this
    // time. The check for a zero matrix comes before any drawing, and the children are skipped
    // with their parent.
    EXPECT_EQ (renderer.windowMatrices.size(), 3u);

    // Almost zero counts as zero; a little more does not.
    EXPECT_TRUE (vimor::GraphicsWidget::isZeroMatrix (glm::mat4 (1e-10f)));
    // The limit lies somewhere between 1e-10 and 1e-6, so a widget scaled down to a millionth is
    // still drawn.
    EXPECT_FALSE (vimor::GraphicsWidget::isZeroMatrix (glm::mat4 (1e-6f)));
}

TEST_F (GraphicsWidgets, DeactivatingEmptiesTheChildrenAndActivatingAgainAddsThemAnew)
{
    Family f;
    EXPECT_TRUE (f.first.isActivated());
    EXPECT_EQ (f.parent.getChildren().size(), 2);
    // Deactivation passes down to the children and also empties the list.
    f.parent.ensureDeactivated();
    EXPECT_FALSE (f.first.isActivated());
    EXPECT_EQ (f.parent.getChildren().size(), 0);
    f.parent.ensureActivated();
    // The count is 2 and not 4: a second activation must not add the same children twice.
    EXPECT_EQ (f.parent.getChildren().size(), 2);
    EXPECT_TRUE (f.second.isActivated());

    // A child added to an active widget becomes active.
    LoggingWidget late;
    f.parent.addChild (&late, true);
    EXPECT_TRUE (late.isActivated());
}

TEST_F (GraphicsWidgets, WidgetToWindowMatricesScaleTheUnitSquareToTheOutput)
{
    LoggingWidget topWidget;
    auto* top = place (&topWidget);
    EXPECT_EQ (top->getOutputSize(), std::make_pair (1920, 1080));
    // Widget coordinates run from 0 to 1 over the output, so (1, 1) is the far corner in pixels.
    // The way back divides: 960 / 1920 = 0.5 and 270 / 1080 = 0.25.
    EXPECT_EQ (top->widgetToWindow ({ 1, 1, 0 }), glm::vec3 (1920, 1080, 0));
    EXPECT_EQ (top->windowToWidget ({ 960, 270, 0 }), glm::vec3 (0.5f, 0.25f, 0));

    // A child widget goes through its parent's matrix.
    LoggingWidget inner;
    // Setting the parent is enough for the matrices; the widget need not be in the parent's list
    // of children.
    inner.setParent (top);
    inner.transform.setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.5f, 0, 0)));
    // The shift of 0.5 is in the parent's units and becomes 0.5 * 1920 = 960 pixels.
    EXPECT_EQ (inner.widgetToWindow ({ 0, 0, 0 }), glm::vec3 (960, 0, 0));
    // The window point (960, 540) is (0.5, 0.5) in the parent and, less the shift, (0, 0.5) in the
    // inner widget. The ray passes through it along z from -1 to 1.
    const auto [from, to] = inner.getPickRay (960, 540);
    EXPECT_EQ (from, glm::vec3 (0, 0.5f, -1));
    EXPECT_EQ (to, glm::vec3 (0, 0.5f, 1));
    // A pixel is not square in widget units, so its size is the mean of its width and height, here
    // about 0.00072.
    EXPECT_NEAR (top->getPixelSize ({ 0.5f, 0.5f, 0 }), (1 / 1920.0f + 1 / 1080.0f) / 2, 1e-7f);

    LoggingWidget loose;
    // A widget with no way to an output reports a size of zero.
    EXPECT_EQ (loose.getOutputSize(), std::make_pair (0, 0));
}

TEST_F (GraphicsWidgets, TheButtonOfAnEventComesFromItsModifiers)
{
    using Mods = juce::ModifierKeys;
    // With several buttons held, left wins over right and middle wins over right. A key modifier
    // alone is no button.
    const std::pair<int, vimor::MouseEventType::Value> cases[] = { { Mods::leftButtonModifier | Mods::rightButtonModifier, vimor::MouseEventType::leftButton },
                                                                   { Mods::middleButtonModifier | Mods::rightButtonModifier, vimor::MouseEventType::middleButton },
                                                                   { Mods::rightButtonModifier, vimor::MouseEventType::rightButton },
                                                                   { Mods::shiftModifier, vimor::MouseEventType::none } };
    for (auto& [flags, expected] : cases)
        EXPECT_EQ (vimor::GraphicsWidget::getMouseEventType (mouseEvent ({}, Mods (flags))), expected) << flags;
    // The flags are single bits in JUCE, so they can be combined with |. The first case is 16 | 32
    // = 48, which is the number a failure prints.
    EXPECT_EQ (Mods::leftButtonModifier, 16);
    EXPECT_EQ (Mods::middleButtonModifier, 64);
    EXPECT_EQ (Mods::rightButtonModifier, 32);
}

TEST_F (GraphicsWidgets, UniformColoursPushNormalBlendingAndTurnBlackIntoWhite)
{
    RecordingRenderer renderer;
    qel::Color black (0.0, 0.0, 0.0);
    ASSERT_TRUE (vimor::beginUniformColor (renderer, black));
    // Exactly one blending mode may be pushed, since endUniformColor takes back one.
    EXPECT_EQ (renderer.blendingModes, std::vector<vimor::BlendingMode::Value> ({ vimor::BlendingMode::normal }));
    vimor::endUniformColor (renderer);
    EXPECT_TRUE (renderer.blendingModes.empty());
    EXPECT_EQ (renderer.ends, 1);

    // A refused shader leaves nothing pushed.
    renderer.accept = false;
    // When begin returns false it has already cleaned up, so the caller must not call
    // endUniformColor.
    EXPECT_FALSE (vimor::beginUniformColor (renderer, qel::Color (1.0, 0.0, 0.0)));
    EXPECT_TRUE (renderer.blendingModes.empty());
}

TEST_F (GraphicsWidgets, TheLibraryDeclaresItsTableInOrder)
{
    juce::StringArray names;
    // An asterisk marks an abstract class, so the text below checks names, order and abstractness
    // together.
    for (auto* cls : qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/Graphics/Widget")->getClasses())
        names.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    // Adding, removing or moving a class in the library means changing this text as well.
    EXPECT_EQ (names.joinIntoString (" "), "GraphicsWidget* ObjectHelper* PointHelper* Point2dHelper* Canvas2dPositionPointHelper SegmentHelper* MoveQuadrilateralHelper* "
                                           "Move2dQuadrilateralHelper* PointVectorEditionHelper* TrajectoryEditionHelper* WidgetGraphicsOutputCallback MouseEventType");
    // The generated class is found by its full name, parentheses included, though it does not
    // appear in the list above.
    auto* generated = qel::findClassByName ("Helper(Element)");
    ASSERT_NE (generated, nullptr);
    EXPECT_FALSE (generated->isAbstract());
    EXPECT_EQ (generated->getBaseClass(), qel::findClassByName ("ObjectHelper"));
    EXPECT_EQ (generated->getClassAttribute ("target", nullptr), qel::findClassByName ("Element"));
    // The two are compared as pointers, so the derived class must refer to this very class object
    // and not to a second one with the same name.
    EXPECT_EQ (qel::findClassByName ("PointVectorEditionHelper")->getBaseClass(), generated);
    vimortest::Held instance (generated->createObject (nullptr));
    EXPECT_NE (instance.as<vimor::ObjectHelper>(), nullptr);

    // Asking an abstract class for an object gives a null pointer, so callers have to check the
    // result.
    for (const char* name : { "GraphicsWidget", "ObjectHelper", "PointHelper", "SegmentHelper", "TrajectoryEditionHelper" })
        EXPECT_EQ (qel::findClassByName (name)->createObject (nullptr), nullptr) << name;
    auto* buttons = qel::findClassByName ("MouseEventType");
    ASSERT_NE (buttons, nullptr);
    vimor::MouseEventType none (vimor::MouseEventType::none);
    EXPECT_EQ (none.toString(), "none");
}

} // namespace graphicsWidgetTest
