// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Widget/SegmentHelper.h"

#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Widget/UniformColorDrawing.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace vimor
{
namespace
{
// A segment is hit closer than this many window pixels.
constexpr float segmentHitDistance = 7.0f;
} // namespace

void SegmentHelper::getSegment (glm::vec3& start, glm::vec3& end)
{
    // Both ends coincide, so findWidgetAt rejects the segment and it can't be grabbed until a
    // subclass supplies a real one.
    start = end = glm::vec3 (0.0f);
}

void SegmentHelper::moveTo (qel::Object*, const juce::MouseEvent&, const glm::vec3&, const glm::vec3&) {}

// Projects both ends to the window and drops their depth. When detached it returns false and
// leaves a and b untouched, so callers must check the result or initialise them first.
bool SegmentHelper::getWindowSegment (glm::vec2& a, glm::vec2& b)
{
    if (! isAttached())
        return false;
    glm::vec3 start, end;
    getSegment (start, end);
    const auto windowStart = widgetToWindow (start);
    const auto windowEnd = widgetToWindow (end);
    a = { windowStart.x, windowStart.y };
    b = { windowEnd.x, windowEnd.y };
    return true;
}

GraphicsWidget* SegmentHelper::findWidgetAt (const juce::MouseEvent& event)
{
    glm::vec2 a, b;
    if (! getWindowSegment (a, b))
        return nullptr;
    const auto ab = b - a;
    const float lengthSquared = glm::dot (ab, ab);
    if (lengthSquared == 0.0f)
        return nullptr; // no projection onto a segment of one window position
    const glm::vec2 p (event.position.x, event.position.y);
    // t is the projection of the mouse onto the line, clamped to stay between the ends. For a =
    // (0, 0), b = (10, 0) and p = (12, 3), t goes from 1.2 to 1; the distance to (10, 0) is about
    // 3.6, a hit.
    const float t = glm::clamp (glm::dot (p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return glm::distance (p, a + t * ab) < segmentHitDistance ? this : nullptr;
}

juce::MouseCursor SegmentHelper::getMouseCursor (const juce::MouseEvent&)
{
    // The zeros matter: when detached they survive the call, giving a zero direction and so the
    // pointing hand.
    glm::vec2 a (0.0f), b (0.0f);
    getWindowSegment (a, b);
    return getResizeCursor ({ a.y - b.y, b.x - a.x });
}

void SegmentHelper::render (GraphicsRenderer& renderer)
{
    // Attachment is tested first, so no shader or blending mode is left open by the early return.
    if (! isAttached() || ! beginUniformColor (renderer, glm::vec4 (1.0f)))
        return;
    glm::vec3 start, end;
    getSegment (start, end);
    renderer.renderLine (start, end);
    endUniformColor (renderer);
}

// On release this runs again on the restored target, so moveTo should work from saved and the
// event, not from earlier movements.
void SegmentHelper::dragged (const juce::MouseEvent& event, qel::Object* saved)
{
    const auto [start, end] = getPickRay (event.x, event.y);
    moveTo (saved, event, start, end);
}

//==============================================================================
int getResizeCursorType (const glm::vec2& direction) noexcept
{
    if (direction.x == 0.0f && direction.y == 0.0f)
        return juce::MouseCursor::PointingHandCursor;
    const auto unit = glm::normalize (direction);
    // Window y points down, so it is negated to make angles run counterclockwise from the right.
    const double angle = std::atan2 (-(double) unit.y, (double) unit.x);
    // Adding 4.5 shifts the range to 0.5 to 8.5 and centres each sector on its direction. Right
    // gives 4.5, sector 4; up gives 6.5, sector 6. Left can come out as -pi or pi, sector 0 or 8,
    // hence the wrap below.
    int sector = (int) (angle * 4.0 / juce::MathConstants<double>::pi + 4.5);
    if (sector == 8)
        sector = 0;
    static constexpr juce::MouseCursor::StandardCursorType cursors[] = {
        juce::MouseCursor::LeftEdgeResizeCursor, juce::MouseCursor::BottomLeftCornerResizeCursor, juce::MouseCursor::BottomEdgeResizeCursor,
        juce::MouseCursor::BottomRightCornerResizeCursor, juce::MouseCursor::RightEdgeResizeCursor, juce::MouseCursor::TopRightCornerResizeCursor,
        juce::MouseCursor::TopEdgeResizeCursor, juce::MouseCursor::TopLeftCornerResizeCursor
    };
    return cursors[juce::jlimit (0, 7, sector)];
}

juce::MouseCursor getResizeCursor (const glm::vec2& direction)
{
    return (juce::MouseCursor::StandardCursorType) getResizeCursorType (direction);
}

} // namespace vimor
