// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Widget/MoveQuadrilateralHelper.h"

#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace vimor
{
namespace
{
// The mouse must move this many pixels before shift chooses an axis.
constexpr int axisLockThreshold = 5;
} // namespace

// Corners that coincide enclose no area, so a subclass must override this to be grabbable.
// findWidgetAt reads the corners anew for each test, so the grab area follows a target that moves.
void MoveQuadrilateralHelper::getCorners (std::array<glm::vec3, 4>& corners)
{
    corners.fill (glm::vec3 (0.0f));
}

bool MoveQuadrilateralHelper::dragTo (const juce::MouseEvent&, qel::Object*, const glm::vec3&, const glm::vec3&)
{
    return false;
}

GraphicsWidget* MoveQuadrilateralHelper::findWidgetAt (const juce::MouseEvent& event)
{
    // Checked before getCorners, so overrides are not asked here for the corners of a missing
    // target.
    if (! isAttached())
        return nullptr;
    std::array<glm::vec3, 4> corners;
    getCorners (corners);
    glm::vec2 window[4];
    for (int i = 0; i < 4; ++i)
    {
        // The test is done in window pixels: each corner goes through the full widget matrix, so
        // scaling and rotation by parent widgets are taken into account.
        const auto point = widgetToWindow (corners[(size_t) i]);
        window[i] = { point.x, point.y };
    }
    return isPointInQuadrilateral (window[0], window[1], window[2], window[3], { event.position.x, event.position.y }) ? this : nullptr;
}

juce::MouseCursor MoveQuadrilateralHelper::getMouseCursor (const juce::MouseEvent&)
{
    // Needs no test of its own: a parent's getMouseCursor gets here only after findWidgetAt has
    // returned this helper and it was visible and enabled.
    return juce::MouseCursor::DraggingHandCursor;
}

void MoveQuadrilateralHelper::render (GraphicsRenderer&) {}

bool MoveQuadrilateralHelper::mouseDown (const juce::MouseEvent& event)
{
    // Another button, a miss or a non-editable target falls through to the children. The value is
    // saved before any movement, as later drags work from it.
    if (getMouseEventType (event) == dragButton && findWidgetAt (event) == this && isTargetEditable())
        saveValueBeforeDrag();
    else if (! GraphicsWidget::mouseDown (event))
        return false;
    // Reached only when the press was accepted, so a refused press leaves the previous ray
    // untouched.
    std::tie (mouseDownRayStart, mouseDownRayEnd) = getPickRay (event.x, event.y);
    return true;
}

void MoveQuadrilateralHelper::dragged (const juce::MouseEvent& event, qel::Object* saved)
{
    const auto [start, end] = getPickRay (event.x, event.y);
    dragTo (event, saved, start, end);
}

//==============================================================================
bool Move2dQuadrilateralHelper::moveBy (const juce::MouseEvent&, qel::Object*, const glm::vec2&)
{
    return false;
}

bool Move2dQuadrilateralHelper::mouseDown (const juce::MouseEvent& event)
{
    // Keeps a lock chosen in an earlier drag from carrying over into this one.
    axisLock = noLock;
    return MoveQuadrilateralHelper::mouseDown (event);
}

bool Move2dQuadrilateralHelper::dragTo (const juce::MouseEvent& event, qel::Object* saved, const glm::vec3& rayStart, const glm::vec3& rayEnd)
{
    if (! isAttached())
        return false;
    glm::vec2 start, current;
    // Both rays must meet the plane z = 0; if either misses, this event moves nothing and the lock
    // stays as it is.
    if (! intersectSegmentWithAxisPlane (mouseDownRayStart, mouseDownRayEnd, 2, start) || ! intersectSegmentWithAxisPlane (rayStart, rayEnd, 2, current))
        return false;
    // Measured from the press, not from the previous event, so moveBy has to apply it to the saved
    // value; adding it to the current one would accumulate.
    auto displacement = current - start;

    if (! event.mods.isShiftDown())
        axisLock = noLock;
    else if (axisLock == noLock)
    {
        const int dx = std::abs (event.getDistanceFromDragStartX());
        const int dy = std::abs (event.getDistanceFromDragStartY());
        // Needs more than 5 pixels and a clear winner: 6 across and 2 down locks horizontally,
        // while 5 and 0, or 7 and 7, leave the choice to a later event.
        if (dx > axisLockThreshold && dy < dx)
            axisLock = horizontalLock;
        else if (dy > axisLockThreshold && dx < dy)
            axisLock = verticalLock;
    }
    if (axisLock == horizontalLock)
        displacement.y = 0.0f;
    else if (axisLock == verticalLock)
        displacement.x = 0.0f;
    return moveBy (event, saved, displacement);
}

} // namespace vimor
