// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "WidgetTestSupport.h"

#include "Libraries/Framework/Space/ObjectSpace.h"

namespace objectHelperTest
{
using namespace widgetTestSupport;
using ObjectHelpers = WidgetTest;

/** A canvas position at the centre of the data space's root item, and a parent widget in the
    output with a point helper "Corner" on that position as its child. */
class PointDrag : public ObjectHelpers
{
protected:
    // The base class goes first because the item is adopted into what it sets up. The parents are
    // linked before activation, which gives the chain output, parent, helper that turns window
    // positions into widget positions.
    void SetUp() override
    {
        ObjectHelpers::SetUp();
        item = &adopt (static_cast<LabelledItem*> (qel::classOf<LabelledItem>()->createObject (nullptr)));
        item->position.setVector ({ 0.5f, 0.5f }, false);
        helper = std::make_unique<vimor::Canvas2dPositionPointHelper> (&item->position, "Corner");
        parent.setParent (&output);
        helper->setParent (&parent);
        // The list holds a plain pointer, while the unique_ptr below stays the owner of the
        // helper.
        parent.owned = { helper.get() };
        parent.ensureActivated();
    }
    void TearDown() override
    {
        // The parent lets go of its children before the helper is destroyed, so its list never
        // holds a dangling pointer. The base class comes last because the helper refers to a
        // position inside the adopted item.
        parent.ensureDeactivated();
        helper.reset();
        ObjectHelpers::TearDown();
    }

    glm::vec2 position() const { return item->position.getVector(); }

    LabelledItem* item = nullptr;
    LoggingWidget parent;
    std::unique_ptr<vimor::Canvas2dPositionPointHelper> helper;
};

TEST_F (PointDrag, APointIsHitWithinSixPixelsAndMissedAtSeven)
{
    // The point lies at window (960, 540).
    EXPECT_EQ (helper->findWidgetAt (mouseEvent ({ 966, 540 })), helper.get());
    EXPECT_EQ (helper->findWidgetAt (mouseEvent ({ 960, 546 })), helper.get());
    // The limit lies between 6 and 7 pixels and is measured in the window, not in widget units.
    EXPECT_EQ (helper->findWidgetAt (mouseEvent ({ 967, 540 })), nullptr);
    // Each offset is only 5 pixels, so a test per axis would count this as a hit. The straight
    // distance, the root of 25 + 25, is what matters.
    EXPECT_EQ (helper->findWidgetAt (mouseEvent ({ 965, 545 })), nullptr); // 7.07 pixels
    // The parent has no hand cursor of its own here; it shows the cursor of the child that was
    // hit.
    EXPECT_EQ (parent.getMouseCursor (mouseEvent ({ 962, 541 })), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_EQ (parent.getMouseCursor (mouseEvent ({ 100, 100 })), juce::MouseCursor (juce::MouseCursor::NormalCursor));

    // Without a target there is no position to compare with, so even the exact spot is a miss.
    helper->clearTarget (true);
    EXPECT_EQ (helper->findWidgetAt (mouseEvent ({ 960, 540 })), nullptr);
}

TEST_F (PointDrag, ADragIsOneUndoEntryNamedAfterTheHelper)
{
    // The press is 3 pixels off the point in both directions, about 4.2 pixels away and within
    // reach.
    const juce::Point<float> down (963, 543);
    ASSERT_TRUE (parent.mouseDown (mouseEvent (down, leftButton(), down)));
    EXPECT_EQ (parent.getCapturedChild(), helper.get());
    parent.mouseDrag (mouseEvent ({ 1000, 600 }, leftButton(), down));
    parent.mouseDrag (mouseEvent ({ 1059, 648 }, leftButton(), down));
    // The position changes with each drag, but the undo history stays empty until the button is
    // released.
    EXPECT_EQ (service.numEdits(), 0); // moves are volatile
    // The point jumps to the pointer and does not keep the 3 pixels it was grabbed off by. With
    // the offset kept, x would be 1056 / 1920 = 0.55.
    EXPECT_NEAR (position().x, 1059 / 1920.0f, 1e-6f);
    parent.mouseUp (mouseEvent ({ 1059, 648 }, leftButton(), down));

    // Two drags and a release make a single entry, whose name joins "Move" and the helper's name.
    ASSERT_EQ (service.numEdits(), 1);
    EXPECT_EQ (service.history.getTransactionText (1), "Move Corner");
    EXPECT_NEAR (position().x, 1059 / 1920.0f, 1e-6f);
    EXPECT_NEAR (position().y, 0.6f, 1e-6f);
    EXPECT_FALSE (mirror.batches.empty());

    service.history.undo();
    // Undo returns to the value from before the press and not to the last position passed on the
    // way.
    EXPECT_EQ (position(), glm::vec2 (0.5f, 0.5f));
    service.history.redo();
    EXPECT_NEAR (position().y, 0.6f, 1e-6f);
}

TEST_F (PointDrag, AReleaseWithoutMovementRecordsNothing)
{
    // The press is exactly on the point. As a drag puts the point under the pointer, only such a
    // start lets the second half of the test come back to precisely (0.5, 0.5).
    const juce::Point<float> down (960, 540);
    ASSERT_TRUE (parent.mouseDown (mouseEvent (down, leftButton(), down)));
    parent.mouseUp (mouseEvent (down, leftButton(), down));
    EXPECT_EQ (service.numEdits(), 0);

    // A drag that comes back to where it started records nothing either.
    ASSERT_TRUE (parent.mouseDown (mouseEvent (down, leftButton(), down)));
    parent.mouseDrag (mouseEvent ({ 1000, 600 }, leftButton(), down));
    // What counts is whether the end differs from the start, not whether the point moved in
    // between.
    parent.mouseDrag (mouseEvent (down, leftButton(), down));
    parent.mouseUp (mouseEvent (down, leftButton(), down));
    EXPECT_EQ (service.numEdits(), 0);
    EXPECT_EQ (position(), glm::vec2 (0.5f, 0.5f));
}

TEST_F (PointDrag, OtherButtonsAndLockedTargetsMoveNothing)
{
    const juce::Point<float> down (960, 540);
    const juce::ModifierKeys middle (juce::ModifierKeys::middleButtonModifier);
    // The pointer is right on the point, so the middle button alone is the reason for the refusal.
    // A refused press also captures nothing.
    EXPECT_FALSE (parent.mouseDown (mouseEvent (down, middle, down)));
    EXPECT_EQ (parent.getCapturedChild(), nullptr);

    // A target that is not editable disables the helper; a helper without target is not disabled
    // but hits nothing.
    vimor::ObjectHelper onReadOnly (&parent.transform, "Transform");
    // The parent's transform serves as the target that cannot be edited, while the canvas position
    // of the fixture can be.
    EXPECT_TRUE (onReadOnly.isDisabled());
    EXPECT_FALSE (helper->isDisabled());
    vimor::Canvas2dPositionPointHelper loose;
    EXPECT_FALSE (loose.isDisabled());
    EXPECT_EQ (loose.findWidgetAt (mouseEvent (down)), nullptr);
}

TEST_F (PointDrag, A2dPointSeenEdgeOnDoesNotMove)
{
    // The parent turns the widget's x axis into the window's depth: every pick ray then runs
    // parallel to the plane z = 0 of the helper.
    glm::mat4 edgeOn (0.0f);
    // glm matrices are filled by column, so this sends the widget's x to the parent's z, and the
    // third column sends z to x. The point (0.5, 0.5, 0) lands at (0, 0.5, 0.5), which is window
    // position (0, 540).
    edgeOn[0] = { 0, 0, 1, 0 };
    edgeOn[1] = { 0, 1, 0, 0 };
    edgeOn[2] = { 1, 0, 0, 0 };
    edgeOn[3] = { 0, 0, 0, 1 };
    parent.transform.setMatrix (edgeOn);
    const juce::Point<float> down (0, 540);
    // Hits are tested in the window, so the point can be grabbed although it cannot be moved from
    // this angle.
    ASSERT_EQ (helper->findWidgetAt (mouseEvent (down)), helper.get());
    ASSERT_TRUE (parent.mouseDown (mouseEvent (down, leftButton(), down)));
    parent.mouseDrag (mouseEvent ({ 300, 700 }, leftButton(), down));
    parent.mouseUp (mouseEvent ({ 300, 700 }, leftButton(), down));
    // A ray parallel to the plane has no point of intersection with it, so the drag has to leave
    // the position as it is. With nothing changed, no undo entry follows either.
    EXPECT_EQ (position(), glm::vec2 (0.5f, 0.5f));
    EXPECT_EQ (service.numEdits(), 0);
}

TEST_F (PointDrag, PointsDrawADotWithAnInverseRimAndCentre)
{
    RecordingRenderer renderer;
    vimor::GraphicsWidget::renderWidget (&parent, renderer);
    ASSERT_EQ (renderer.points.size(), 3u);
    // The sizes go from large to small because later points cover earlier ones: the dot of 7
    // leaves a rim of (9 - 7) / 2 = 1 visible, and the centre of 1 lies on top.
    EXPECT_EQ (renderer.points[0].second, 9.0f);
    EXPECT_EQ (renderer.points[1].second, 7.0f);
    EXPECT_EQ (renderer.points[2].second, 1.0f);
    EXPECT_EQ (renderer.points[1].first, glm::vec3 (0.5f, 0.5f, 0));
    // Every point starts and ends its own shader, and no blending mode is left behind.
    EXPECT_EQ (renderer.ends, 3);
    EXPECT_TRUE (renderer.blendingModes.empty());

    EXPECT_EQ (helper->getPointColor(), glm::vec4 (0, 1, 0, 1));
    // Selection turns the point from green to red.
    helper->selected.setValue (true, true);
    EXPECT_EQ (helper->getPointColor(), glm::vec4 (1, 0, 0, 1));
}

TEST_F (PointDrag, HelperColoursComeFromTheNearestColourLabel)
{
    const auto plain = helper->getHelperColor();
    // A black label counts as no colour, so the helper falls back to the colour of one without a
    // target.
    EXPECT_EQ (plain, vimor::ObjectHelper().getHelperColor()); // black label: the default
    item->colorLabel.setRGB (0.25, 0.5, 0.75);
    // Only red, green and blue come from the label; the alpha stays that of the default.
    EXPECT_EQ (helper->getHelperColor(), glm::vec4 (0.25f, 0.5f, 0.75f, plain.a));
}

TEST_F (ObjectHelpers, PointHelpersAreFoundByTheTargetsClass)
{
    // The helper is looked up from the class of the target at run time, so no helper type is named
    // when creating it.
    auto* made = static_cast<vimor::Canvas2dPosition*> (qel::classOf<vimor::Canvas2dPosition>()->createObject (nullptr));
    vimortest::Held heldPosition (made);
    EXPECT_TRUE (vimor::hasPointHelper (made));
    vimortest::Held helper (vimor::createPointHelper (made));
    ASSERT_NE (helper.as<vimor::Canvas2dPositionPointHelper>(), nullptr);
    // The new helper comes back already attached to the object it was made for.
    EXPECT_EQ (helper.as<vimor::ObjectHelper>()->getTarget(), made);

    qel::Color colour;
    // A class without a point helper is an ordinary case: the question gives false and the
    // creation gives a null pointer.
    EXPECT_FALSE (vimor::hasPointHelper (&colour));
    EXPECT_EQ (vimor::createPointHelper (&colour), nullptr);
    EXPECT_FALSE (vimor::hasHelper (&colour, "PointHelper"));
}

TEST_F (ObjectHelpers, AHorizontalSegmentShowsAVerticalResizeCursorAndIsHitNearItsLine)
{
    // The centre and a half length of 0.25 along x give the ends (0.5 - 0.25) * 1920 = 480 and
    // (0.5 + 0.25) * 1920 = 1440.
    vimor::Canvas2dPosition centre (glm::vec2 (0.5f, 0.5f));
    TestSegmentHelper segment (&centre, "Edge");
    segment.setParent (&output);
    // Window (480, 540) to (1440, 540).
    EXPECT_EQ (segment.getMouseCursor (mouseEvent ({ 960, 540 })), juce::MouseCursor (juce::MouseCursor::BottomEdgeResizeCursor));
    // The reach is 7 pixels to the side of the line, a little more than the 6 at which a point is
    // still hit: 546.9 is within it and 547.1 is not.
    EXPECT_EQ (segment.findWidgetAt (mouseEvent ({ 960, 546.9f })), &segment);
    // The same reach applies past the end, measured from the end point at 1440.
    EXPECT_EQ (segment.findWidgetAt (mouseEvent ({ 1446.9f, 540 })), &segment); // beyond the end
    EXPECT_EQ (segment.findWidgetAt (mouseEvent ({ 1447.1f, 540 })), nullptr);
    EXPECT_EQ (segment.findWidgetAt (mouseEvent ({ 960, 547.1f })), nullptr);

    // The segment now stands upright, so its cursor points sideways. The cursor follows the
    // direction across the line, not along it.
    segment.halfLength = { 0.0f, 0.25f };
    EXPECT_EQ (vimor::getResizeCursorType ({ -1, 0 }), juce::MouseCursor::LeftEdgeResizeCursor);
    EXPECT_EQ (segment.getMouseCursor (mouseEvent ({ 960, 540 })), juce::MouseCursor (juce::MouseCursor::LeftEdgeResizeCursor));

    // A segment of one window position is never hit.
    segment.halfLength = { 0.0f, 0.0f };
    // A segment without length has no direction to measure across, so it is a miss even at its own
    // position.
    EXPECT_EQ (segment.findWidgetAt (mouseEvent ({ 960, 540 })), nullptr);

    RecordingRenderer renderer;
    segment.halfLength = { 0.25f, 0.0f };
    segment.render (renderer);
    ASSERT_EQ (renderer.lines.size(), 1u);
    // The line starts at widget x = 0.5 - 0.25; the ends are passed to the renderer in widget
    // units, not in pixels.
    EXPECT_EQ (renderer.lines[0].first, glm::vec3 (0.25f, 0.5f, 0));
}

TEST_F (ObjectHelpers, ResizeCursorsFollowTheEighthOfTheDirection)
{
    using C = juce::MouseCursor;
    // The y axis points down as in the window, so (0, 1) gives the bottom edge. Each cursor covers
    // 45 degrees around its direction: (-1, 0.4) is about 21.8 degrees off the left, just under
    // the limit of 22.5, and still counts as left.
    const std::pair<glm::vec2, int> cases[] = { { { 0, 0 }, C::PointingHandCursor }, { { -1, 0 }, C::LeftEdgeResizeCursor }, { { -1, 1 }, C::BottomLeftCornerResizeCursor }, { { 0, 1 }, C::BottomEdgeResizeCursor }, { { 1, 1 }, C::BottomRightCornerResizeCursor }, { { 1, 0 }, C::RightEdgeResizeCursor }, { { 1, -1 }, C::TopRightCornerResizeCursor }, { { 0, -1 }, C::TopEdgeResizeCursor }, { { -1, -1 }, C::TopLeftCornerResizeCursor }, { { -1, 0.4f }, C::LeftEdgeResizeCursor }, { { -1, -0.4f }, C::LeftEdgeResizeCursor } };
    for (auto& [direction, cursor] : cases)
        EXPECT_EQ (vimor::getResizeCursorType (direction), cursor) << direction.x << ", " << direction.y;
    // The cases hold the JUCE cursors as plain int, so two of the values are pinned here as well.
    EXPECT_EQ (C::NormalCursor, 2);
    EXPECT_EQ (C::BottomRightCornerResizeCursor, 19);
}

/** A quadrilateral around the centre of the data space's root item. */
class QuadrilateralDrag : public ObjectHelpers
{
protected:
    // The helper hangs directly on the output, with no parent widget between, so the tests call
    // its mouse methods themselves.
    void SetUp() override
    {
        ObjectHelpers::SetUp();
        item = &adopt (static_cast<LabelledItem*> (qel::classOf<LabelledItem>()->createObject (nullptr)));
        item->position.setVector ({ 0.5f, 0.5f }, false);
        quad.setParent (&output);
        // The name set here reappears in the undo text "Move Area".
        quad.name.setValue ("Area", false);
        quad.setTarget (&item->position, true);
    }

    LabelledItem* item = nullptr;
    TestQuadrilateralHelper quad;
};

TEST_F (QuadrilateralDrag, ShiftLocksTheDragToTheFirstAxisMovedAlong)
{
    const juce::Point<float> down (960, 540);
    EXPECT_EQ (quad.getMouseCursor (mouseEvent (down)), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
    ASSERT_TRUE (quad.mouseDown (mouseEvent (down, leftButton (true), down)));
    // The pointer has moved 10 pixels across and 2 down, so the larger part picks the horizontal
    // lock.
    quad.mouseDrag (mouseEvent ({ 970, 542 }, leftButton (true), down));
    EXPECT_EQ (quad.getAxisLock(), vimor::Move2dQuadrilateralHelper::horizontalLock);
    quad.mouseDrag (mouseEvent ({ 1056, 594 }, leftButton (true), down));
    // 96 pixels across are 96 / 1920 = 0.05. The 54 pixels down are dropped, and y must equal 0.5
    // exactly because the lock leaves it alone.
    EXPECT_NEAR (item->position.getVector().x, 0.55f, 1e-6f);
    EXPECT_EQ (item->position.getVector().y, 0.5f);

    // Releasing shift unlocks at the next movement.
    quad.mouseDrag (mouseEvent ({ 1056, 594 }, leftButton(), down));
    // The pointer has not moved since the last drag, yet y catches up with the full 54 / 1080 =
    // 0.05. The movement is taken from the press, not from the moment of unlocking.
    EXPECT_NEAR (item->position.getVector().y, 0.55f, 1e-6f);
    quad.mouseUp (mouseEvent ({ 1056, 594 }, leftButton(), down));
    // Locking and unlocking within one drag still make a single undo entry.
    EXPECT_EQ (service.numEdits(), 1);
    EXPECT_EQ (service.history.getTransactionText (1), "Move Area");

    // Small movements choose no lock; a new drag starts unlocked.
    const juce::Point<float> next (1056, 594);
    ASSERT_TRUE (quad.mouseDown (mouseEvent (next, leftButton (true), next)));
    // 4 across and 3 down is too little to choose an axis, whereas 10 and 2 was enough above. The
    // choice waits, so a slight tremble at the start does not fix the wrong axis.
    quad.mouseDrag (mouseEvent ({ 1060, 597 }, leftButton (true), next));
    EXPECT_EQ (quad.getAxisLock(), vimor::Move2dQuadrilateralHelper::noLock);
    // Now 4 across and 16 down from the press pick the vertical lock. The horizontal lock of the
    // earlier drag has no influence.
    quad.mouseDrag (mouseEvent ({ 1060, 610 }, leftButton (true), next));
    EXPECT_EQ (quad.getAxisLock(), vimor::Move2dQuadrilateralHelper::verticalLock);
}

TEST_F (QuadrilateralDrag, QuadrilateralsAreGrabbedInsideTheirCornersOnly)
{
    // Corners at window (768, 432) and (1152, 648).
    EXPECT_EQ (quad.findWidgetAt (mouseEvent ({ 800, 450 })), &quad);
    // This is 8 pixels left of the edge at 768, while the height of 450 lies between the corners.
    EXPECT_EQ (quad.findWidgetAt (mouseEvent ({ 760, 450 })), nullptr);
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
    // The value 7 is a marker that no pick ray would produce here.
    quad.mouseDownRayStart = glm::vec3 (7.0f);
    // The pointer is inside, so only the right button causes the refusal. It must come before the
    // start of the ray is stored, or a refused press would change the state of the helper.
    EXPECT_FALSE (quad.mouseDown (mouseEvent ({ 800, 450 }, right)));
    EXPECT_EQ (quad.mouseDownRayStart, glm::vec3 (7.0f)); // kept
}

} // namespace objectHelperTest
