// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Widget/ObjectHelper.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace vimor
{
/**
    A draggable helper grabbed anywhere inside the four corners of a quadrilateral of its target
    and moved as a whole. It draws nothing; subclasses give the corners and apply the movement.
*/
class MoveQuadrilateralHelper : public MouseDraggableHelper<qel::Object>
{
    QEL_OBJECT (MoveQuadrilateralHelper, MouseDraggableHelper<qel::Object>)

public:
    /** Without target. */
    MoveQuadrilateralHelper() = default;
    /** Named helperName, aiming at newTarget. */
    MoveQuadrilateralHelper (qel::Object* newTarget, const juce::String& helperName)
        : MouseDraggableHelper<qel::Object> (newTarget, helperName) {}

    /** The four corners in widget coordinates, in order around the quadrilateral; all at the origin here. */
    virtual void getCorners (std::array<glm::vec3, 4>& corners);
    /** Applies the drag from the mouse-down ray to the current one; false here. */
    virtual bool dragTo (const juce::MouseEvent& event, qel::Object* savedValue, const glm::vec3& rayStart, const glm::vec3& rayEnd);

    /** This helper when attached and the event lies inside the window quadrilateral; children are not searched. */
    GraphicsWidget* findWidgetAt (const juce::MouseEvent& event) override;
    /** The dragging hand. */
    juce::MouseCursor getMouseCursor (const juce::MouseEvent& event) override;
    /** Nothing. */
    void render (GraphicsRenderer& renderer) override;
    /** Starts a drag (or lets a child capture the mouse) and keeps the pick ray under the mouse. */
    bool mouseDown (const juce::MouseEvent& event) override;
    /** dragTo along the pick ray under the mouse. */
    void dragged (const juce::MouseEvent& event, qel::Object* savedValue) override;

    /** The pick ray at the last accepted mouse-down, in widget coordinates. */
    glm::vec3 mouseDownRayStart { 0.0f }, mouseDownRayEnd { 0.0f };
};

/**
    A quadrilateral helper moved in the plane z = 0, by the displacement of the mouse from where it
    was pressed. With shift held, the drag locks to the axis along which the mouse first moves
    more than 5 pixels, until shift is released.
*/
class Move2dQuadrilateralHelper : public MoveQuadrilateralHelper
{
    QEL_OBJECT (Move2dQuadrilateralHelper, MoveQuadrilateralHelper)

public:
    /** The axis lock of a drag. */
    enum AxisLock
    {
        noLock,
        horizontalLock,
        verticalLock
    };

    /** Without target. */
    Move2dQuadrilateralHelper() = default;

    /** Moves the target by displacement from the saved value; false here. */
    virtual bool moveBy (const juce::MouseEvent& event, qel::Object* savedValue, const glm::vec2& displacement);

    /** Resets the axis lock, then the quadrilateral helper's mouseDown. */
    bool mouseDown (const juce::MouseEvent& event) override;
    /** The displacement in the plane z = 0 since mouse-down, axis-locked with shift, through moveBy. */
    bool dragTo (const juce::MouseEvent& event, qel::Object* savedValue, const glm::vec3& rayStart, const glm::vec3& rayEnd) override;

    /** The current axis lock. */
    AxisLock getAxisLock() const noexcept { return axisLock; }

private:
    AxisLock axisLock = noLock;
};

} // namespace vimor
