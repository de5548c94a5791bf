// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Widget/PointHelper.h"
#include "Libraries/VimorSDK/Type/Ellipse.h"

namespace vimor
{
/**
    A handle on the border of an ellipse, at localPosition of its unit-disc frame. Dragging it turns
    the ellipse so that the handle's direction points at the mouse, and sets the width (a handle on
    the local x axis) or the height (the others) to twice the distance from the centre.
*/
class Ellipse2dPointHelper : public Point2dHelper
{
    /** Declares localPosition. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Ellipse2dPointHelper, Point2dHelper);

    /** At the centre of the frame, named "Ellipse Handle". */
    Ellipse2dPointHelper();

    /** localPosition through the ellipse's unit-disc-to-canvas matrix; (0, 0) when not attached. */
    glm::vec2 getPosition2d() override;
    /** Turns and sizes the ellipse so that the handle lands on point (canvas units). Nothing on a
        canvas of aspect ratio 0. */
    void setPosition2d (const glm::vec2& point) override;
    /** The four-way resize cursor. */
    juce::MouseCursor getMouseCursor (const juce::MouseEvent& event) override;
    /** Red when selected, yellow otherwise. */
    glm::vec4 getPointColor() override;

    /** The handle's place in the ellipse's unit-disc frame. */
    graphics::Vector2d localPosition;

private:
    Ellipse* getEllipse();
};

/**
    The on-canvas editor of an ellipse: dragging its inside moves the centre (locked to one axis
    while Shift is held), and its four handles on the border turn and size it. Width and height
    stay linked while Shift is held over the editor; the ellipse's own linked flag comes back when
    Shift is released, or when the editor is deactivated or detached with Shift still down.

    @code
    auto* editor = vimor::createHelper (&mask->ellipse, "EditionHelper");   // an EllipseEditionHelper
    @endcode
*/
class EllipseEditionHelper : public MouseDraggableHelper<Ellipse>
{
    QEL_OBJECT (EllipseEditionHelper, MouseDraggableHelper<Ellipse>)

public:
    /** Declares left, right, top, bottom and isShiftPressed. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Four handles at (−1, 0), (1, 0), (0, 1) and (0, −1), Shift up. */
    EllipseEditionHelper();
    /** Gives back a link held for Shift. */
    ~EllipseEditionHelper() override;

    /** Shift handling, then the handles, then the ellipse's inside. */
    GraphicsWidget* findWidgetAt (const juce::MouseEvent& event) override;
    /** The dragging hand. */
    juce::MouseCursor getMouseCursor (const juce::MouseEvent& event) override;
    /** Clears the axis lock, then the drag protocol. */
    bool mouseDown (const juce::MouseEvent& event) override;
    /** Places the handles where the owner's placement shows the ellipse, then draws them. */
    void render (GraphicsRenderer& renderer) override;
    /** Binds the four handles to the ellipse and adds them, left, right, top, bottom. */
    void activate() override;
    /** Gives back a link held for Shift, then the widget's deactivation. */
    void deactivate() override;
    /** A link held for Shift goes back to the ellipse it was taken from before the target changes. */
    void updateTarget() override;
    /** Moves the centre by the mouse's offset from the drag start, in canvas units. */
    void dragged (const juce::MouseEvent& event, qel::Object* savedValue) override;

    /** The owner's placement matrix (identity without one) for the attached ellipse. */
    glm::mat4 findPlacementMatrix();

    /** The handles. */
    Ellipse2dPointHelper left, right, top, bottom;
    /** Whether Shift was down at the last hit search. */
    qel::Boolean isShiftPressed { false };

private:
    enum class AxisLock
    {
        none,
        horizontal,
        vertical
    };

    void setLinked (Ellipse& ellipse, bool linked);
    void restoreLinked();

    bool savedLinked = false;
    qel::WeakPointer<Ellipse> linkedEllipse;
    AxisLock axisLock = AxisLock::none;
};

} // namespace vimor
