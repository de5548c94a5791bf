// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The ellipse editor driven by synthetic mouse events through the widget framework, on an
// ellipse of a 1920 × 1080 canvas, with its edits recorded in the service's history.
#include "../_2dLayersTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Widget/WidgetTestSupport.h"

#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/Helper/EllipseEditionHelper.h"

#include <glm/ext/scalar_constants.hpp>

namespace ellipseEditionHelperTest
{
using namespace widgetTestSupport;

// Drives the ellipse editor with mouse events given in canvas pixels and checks what they do to
// the centre, size, rotation and undo history. EllipseHost owns the ellipse and answers canvas
// queries with a fixed canvas; the fixture attaches an editor to that ellipse and activates it,
// and drag() sends a press, the moves and a release. Centres and handle positions are fractions of
// the canvas while sizes are pixels. Edits add up within a test, so a later drag has to start
// where the earlier one left the handle.
struct FullHdCanvas : vimor::Canvas
{
    glm::vec2 getSize() const override { return glm::vec2 (0.0f); }
    glm::vec2 getResolution() const override { return { 1920.0f, 1080.0f }; }
};

/** An ellipse on a 1920 × 1080 canvas. */
class EllipseHost : public qel::Object, public vimor::CanvasProvider
{
    QEL_OBJECT (EllipseHost, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&EllipseHost::ellipse, "Ellipse", "ellipse"); }
    EllipseHost() { ellipse.setParent (this); }
    // Both lookups ignore the object asked about and lend out the host's own canvas, valid as long
    // as the host lives.
    vimor::Canvas* getCanvasOf (qel::Object*) override { return &canvas; }
    vimor::Canvas* getCanvasOfDescendant (qel::Object*) override { return &canvas; }

    vimor::Ellipse ellipse;
    FullHdCanvas canvas;
};

class EllipseTestClasses : public qel::Library
{
public:
    EllipseTestClasses() { qel::declareClass<EllipseHost> (*this, "EllipseHost", "Object"); }
    juce::String getName() const override { return "EllipseTestClasses"; }
};

/**
    An ellipse 200 × 100 pixels centred on the canvas, and its editor named "Ellipse" in the
    output, whose window is the canvas:

        left (860, 540)   right (1060, 540)   top (960, 490)   bottom (960, 590)
*/
class EllipseEditing : public elementTestSupport::ServiceFixture
{
protected:
    EllipseEditing() : ServiceFixture ("userinterface") {}

    static void SetUpTestSuite()
    {
        ServiceFixture::SetUpTestSuite();
        // Must be registered before SetUp, which looks up EllipseEditionHelper by name and uses
        // the result unchecked.
        _2dLayersTestSupport::ensure2dLayersLibrary();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library outlives the suite, so each child is added only if its name is not
        // there yet.
        if (top.findChildLibrary ("WidgetTestClasses") == nullptr)
            top.addChildLibrary (new WidgetTestClasses());
        if (top.findChildLibrary ("EllipseTestClasses") == nullptr)
            top.addChildLibrary (new EllipseTestClasses());
    }

    void SetUp() override
    {
        ServiceFixture::SetUp();
        // The recorder is a member of the fixture, so TearDown clears this pointer before the
        // fixture goes away.
        service.dataSpace.setMirrorSource (&mirror);
        host = &adopt (static_cast<EllipseHost*> (qel::classOf<EllipseHost>()->createObject (nullptr)));
        ellipse().center.setVector ({ 0.5f, 0.5f }, false);
        // Unlinked so that one extent can change alone; the Shift test shows linked extents
        // scaling together.
        ellipse().size.linked.setValue (false, false);
        ellipse().size.setSize (200.0, 100.0, false);
        editor = static_cast<vimor::EllipseEditionHelper*> (qel::findClassByName ("EllipseEditionHelper")->createObject (nullptr));
        // Pairs with releaseReference in TearDown, which deactivates the editor first.
        editor->addReference();
        editor->name.setValue ("Ellipse", false);
        editor->setTarget (&ellipse(), true);
        editor->setParent (&output);
        editor->ensureActivated();
    }

    void TearDown() override
    {
        editor->ensureDeactivated();
        editor->releaseReference();
        service.dataSpace.clearMirrorSource();
        ServiceFixture::TearDown();
    }

    vimor::Ellipse& ellipse() { return host->ellipse; }

    /** Presses at from, drags through the points and releases at the last, with shift as given. */
    void drag (juce::Point<float> from, std::initializer_list<juce::Point<float>> through, bool shift = false)
    {
        // A refused press ends this helper, so no move or release is sent without one. The press
        // point goes along with each later event as well.
        ASSERT_TRUE (editor->mouseDown (mouseEvent (from, leftButton (shift), from)));
        juce::Point<float> last = from;
        for (auto p : through)
        {
            editor->mouseDrag (mouseEvent (p, leftButton (shift), from));
            last = p;
        }
        editor->mouseUp (mouseEvent (last, leftButton (shift), from));
    }

    EllipseHost* host = nullptr;
    vimor::EllipseEditionHelper* editor = nullptr;
    transactionTestSupport::BatchRecorder mirror;
    TestOutput output;
};

TEST_F (EllipseEditing, HandlesSitOnTheBorderAndShowTheirCursors)
{
    EXPECT_NEAR (glm::distance (editor->right.getPosition2d(), glm::vec2 (1060.0f / 1920.0f, 0.5f)), 0.0f, 1e-6f);
    EXPECT_NEAR (glm::distance (editor->top.getPosition2d(), glm::vec2 (0.5f, 490.0f / 1080.0f)), 0.0f, 1e-6f);
    // Two pixels left of the handle and one below it: the hit has some tolerance, and the handle
    // wins over the ellipse body, which also contains this point.
    EXPECT_EQ (editor->findWidgetAt (mouseEvent ({ 1058, 541 })), &editor->right);
    EXPECT_EQ (editor->findWidgetAt (mouseEvent ({ 1000, 540 })), editor);
    // With half axes 100 and 50 the point gives 0.16 + 1 = 1.16, above 1, though it lies within
    // the bounding box. The hit test follows the curve, not the box.
    EXPECT_EQ (editor->findWidgetAt (mouseEvent ({ 1000, 590 })), nullptr); // outside the ellipse
    EXPECT_EQ (editor->getMouseCursor (mouseEvent ({ 1000, 540 })), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
    EXPECT_EQ (editor->right.getMouseCursor (mouseEvent ({ 1060, 540 })), juce::MouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor));
    EXPECT_EQ ((int) juce::MouseCursor::DraggingHandCursor, 8);
    EXPECT_EQ ((int) juce::MouseCursor::UpDownLeftRightResizeCursor, 11);
    EXPECT_EQ (editor->left.name.getValue(), "Ellipse Handle");
}

TEST_F (EllipseEditing, DraggingTheRightHandleTurnsAndSizesTheWidth)
{
    drag ({ 1060, 540 }, { { 1150, 540 }, { 1260, 540 } });
    EXPECT_NEAR (ellipse().rotation.getValue(), 0.0, 1e-6);
    // The handle ends 300 pixels from the centre at 960, and the width is twice that. The two
    // moves of the drag make one edit.
    EXPECT_NEAR (ellipse().size.getWidth(), 600.0, 1e-3);
    EXPECT_NEAR (ellipse().size.getHeight(), 100.0, 1e-9);
    ASSERT_EQ (service.numEdits(), 1);
    EXPECT_EQ (service.history.getTransactionText (1), "Move Ellipse Handle");

    // To (c.x, c.y - 0.1): a quarter turn, and a width of 0.2 canvas heights.
    drag ({ 1260, 540 }, { { 960, 432 } });
    // 432 is 108 pixels above the centre; y grows downwards, hence the negative angle, and twice
    // 108 gives the width of 216.
    EXPECT_NEAR (ellipse().rotation.getValue(), -glm::half_pi<double>(), 1e-6);
    EXPECT_NEAR (ellipse().size.getWidth(), 0.2 * 1080.0, 1e-3);
}

TEST_F (EllipseEditing, TheTopHandleChangesTheHeight)
{
    drag ({ 960, 490 }, { { 960, 440 } });
    EXPECT_NEAR (ellipse().rotation.getValue(), 0.0, 1e-6);
    // 440 is 100 pixels above the centre, so the height doubles to 200 while the unlinked width
    // stays.
    EXPECT_NEAR (ellipse().size.getHeight(), 200.0, 1e-3);
    EXPECT_NEAR (ellipse().size.getWidth(), 200.0, 1e-9);
}

TEST_F (EllipseEditing, ShiftLinksTheExtentsAndItsReleaseRestoresTheLink)
{
    // Called for its side effect: the hit test reads the Shift key and sets both the link and the
    // flag.
    editor->findWidgetAt (mouseEvent ({ 1060, 540 }, juce::ModifierKeys::shiftModifier));
    EXPECT_TRUE (ellipse().size.linked.getValue());
    EXPECT_TRUE (editor->isShiftPressed.getValue());
    drag ({ 1060, 540 }, { { 1160, 540 } }, true);
    // The half width goes from 100 to 200, a factor of two, which the link applies to the height
    // too.
    EXPECT_NEAR (ellipse().size.getWidth(), 400.0, 1e-3);
    EXPECT_NEAR (ellipse().size.getHeight(), 200.0, 1e-3);
    // A hover without Shift, even off the ellipse, puts back the link value from before.
    editor->findWidgetAt (mouseEvent ({ 100, 100 }));
    EXPECT_FALSE (ellipse().size.linked.getValue());
    EXPECT_FALSE (editor->isShiftPressed.getValue());

    // Detached (or deactivated) with Shift held: the ellipse keeps its own link.
    editor->findWidgetAt (mouseEvent ({ 100, 100 }, juce::ModifierKeys::shiftModifier));
    EXPECT_TRUE (ellipse().size.linked.getValue());
    editor->clearTarget (true);
    EXPECT_FALSE (ellipse().size.linked.getValue());
}

TEST_F (EllipseEditing, AShiftMoveLocksToTheFirstAxisAndIsOneUndoStep)
{
    drag ({ 960, 540 }, { { 966, 542 }, { 1000, 600 } }, true);
    // The first move is 6 across and 2 down, which picks the x axis. The next is 40 across and 60
    // down, yet only the 40 counts.
    EXPECT_NEAR (ellipse().center.getVector().x, (960.0f + 40.0f) / 1920.0f, 1e-6f);
    EXPECT_NEAR (ellipse().center.getVector().y, 0.5f, 1e-6f);
    ASSERT_EQ (service.numEdits(), 1);
    EXPECT_EQ (service.history.getTransactionText (1), "Move Ellipse");
    service.history.undo();
    EXPECT_EQ (ellipse().center.getVector(), glm::vec2 (0.5f, 0.5f));

    // Without Shift the move is free; a release where the drag began records nothing.
    drag ({ 960, 540 }, { { 970, 560 } });
    EXPECT_NEAR (ellipse().center.getVector().y, (540.0f + 20.0f) / 1080.0f, 1e-6f);
    const auto edits = service.numEdits();
    // The earlier drag left the centre at (970, 560), so this one goes out 20 pixels and comes
    // back to where it began.
    drag ({ 970, 560 }, { { 990, 560 }, { 970, 560 } });
    EXPECT_EQ (service.numEdits(), edits);
}

} // namespace ellipseEditionHelperTest
