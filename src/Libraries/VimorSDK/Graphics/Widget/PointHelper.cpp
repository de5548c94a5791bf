// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Widget/PointHelper.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <glm/geometric.hpp>

namespace vimor
{
namespace
{
// A point is hit closer than this many window pixels.
constexpr float pointHitDistance = 7.0f;
} // namespace

void PointHelper::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PointHelper::selected, "Boolean", "selected");
}

// Neither constructor delegates to the other, so both have to make this call themselves.
PointHelper::PointHelper()
{
    qel::parentDeclaredMembers (*this);
}

PointHelper::PointHelper (qel::Object* newTarget, const juce::String& helperName)
    : MouseDraggableHelper<qel::Object> (newTarget, helperName)
{
    qel::parentDeclaredMembers (*this);
}

PointHelper::~PointHelper() = default;

glm::vec3 PointHelper::getPosition()
{
    return glm::vec3 (0.0f);
}

// The saved value and the pick ray are ignored. Mouse x and y are combined with the depth stored
// by saveValueBeforeDrag, so that method must run before the first movement. With a stored depth
// of 0.5, a mouse at (120, 80) moves the point to the widget position of window point (120, 80,
// 0.5).
void PointHelper::moveTo (qel::Object*, const juce::MouseEvent& event, const glm::vec3&, const glm::vec3&)
{
    setPosition (windowToWidget ({ event.position.x, event.position.y, windowPositionAtDragStart.z }));
}

void PointHelper::setPosition (const glm::vec3&) {}

glm::vec4 PointHelper::getPointColor()
{
    return selected.getValue() ? glm::vec4 (1, 0, 0, 1) : glm::vec4 (0, 1, 0, 1);
}

GraphicsWidget* PointHelper::findWidgetAt (const juce::MouseEvent& event)
{
    if (! isAttached())
        return nullptr;
    // Children are asked first, so one that overlaps the point wins. mouseDown then finds a widget
    // other than this one and leaves the press to the widget dispatch instead of starting a drag.
    if (auto* child = GraphicsWidget::findWidgetAt (event))
        return child;
    // The distance is measured in window x and y only; depth plays no part. An offset of (3, 4)
    // has length 5 and hits, while a length of exactly 7 misses.
    const auto window = widgetToWindow (getPosition());
    const glm::vec2 offset (event.position.x - window.x, event.position.y - window.y);
    return glm::length (offset) < pointHitDistance ? this : nullptr;
}

juce::MouseCursor PointHelper::getMouseCursor (const juce::MouseEvent&)
{
    return juce::MouseCursor::PointingHandCursor;
}

void PointHelper::render (GraphicsRenderer& renderer)
{
    if (isAttached())
        drawPointHandle (renderer, getPosition(), getPointColor());
    GraphicsWidget::render (renderer);
}

// Reached from mouseDown before any movement has changed the target, so both positions describe
// the undragged point. They stay fixed until the next press, which lets the replay in mouseUp use
// the same depth as the movements before it.
void PointHelper::saveValueBeforeDrag()
{
    MouseDraggableHelper<qel::Object>::saveValueBeforeDrag();
    positionAtDragStart = getPosition();
    windowPositionAtDragStart = widgetToWindow (positionAtDragStart);
}

// Runs for each movement and once more on release, when the target has been put back to its saved
// value.
void PointHelper::dragged (const juce::MouseEvent& event, qel::Object* saved)
{
    const auto [start, end] = getPickRay (event.x, event.y);
    moveTo (saved, event, start, end);
}

//==============================================================================
glm::vec2 Point2dHelper::getPosition2d()
{
    return glm::vec2 (0.0f);
}

void Point2dHelper::setPosition2d (const glm::vec2&) {}

void Point2dHelper::setPositionFromPoint (qel::Object*, const juce::MouseEvent&, const glm::vec2& point)
{
    setPosition2d (point);
}

glm::vec3 Point2dHelper::getPosition()
{
    const auto position = getPosition2d();
    return { position.x, position.y, 0.0f };
}

// Drops z, which matches getPosition reporting 0 for it.
void Point2dHelper::setPosition (const glm::vec3& position)
{
    setPosition2d ({ position.x, position.y });
}

void Point2dHelper::moveTo (qel::Object* saved, const juce::MouseEvent& event, const glm::vec3& rayStart, const glm::vec3& rayEnd)
{
    // Replaces the constant-depth move of PointHelper: axis 2 is z, so the point goes where the
    // ray meets z = 0. Without a crossing nothing is written and the point keeps its current
    // position.
    glm::vec2 crossing (0.0f);
    if (intersectSegmentWithAxisPlane (rayStart, rayEnd, 2, crossing))
        setPositionFromPoint (saved, event, crossing);
}

//==============================================================================
Canvas2dPositionPointHelper::Canvas2dPositionPointHelper (Canvas2dPosition* position)
    : Canvas2dPositionPointHelper (position, {})
{
}

Canvas2dPositionPointHelper::Canvas2dPositionPointHelper (Canvas2dPosition* position, const juce::String& helperName)
    : Point2dHelper (position, helperName)
{
}

glm::vec2 Canvas2dPositionPointHelper::getPosition2d()
{
    // Detached, or attached to a target of another type, the cast gives null and the point reads
    // as (0, 0). setPosition2d does nothing in the same cases.
    auto* position = dynamic_cast<Canvas2dPosition*> (isAttached() ? getTarget() : nullptr);
    return position != nullptr ? position->getVector() : glm::vec2 (0.0f);
}

void Canvas2dPositionPointHelper::setPosition2d (const glm::vec2& point)
{
    if (auto* position = dynamic_cast<Canvas2dPosition*> (isAttached() ? getTarget() : nullptr))
        position->setVector (point, true);
}

//==============================================================================
void drawPointHandle (GraphicsRenderer& renderer, const glm::vec3& position, const glm::vec4& colour)
{
    const glm::vec4 inverse (1.0f - colour.r, 1.0f - colour.g, 1.0f - colour.b, colour.a);
    // Later dots cover earlier ones, so the largest comes first: size 9 leaves a rim of 1 around
    // size 7, and size 1 marks the centre. Red (1, 0, 0, 1) gets the inverse (0, 1, 1, 1), with
    // alpha kept.
    const std::pair<const glm::vec4*, float> dots[] = { { &inverse, 9.0f }, { &colour, 7.0f }, { &inverse, 1.0f } };
    renderer.pushBlendingMode (BlendingMode::normal);
    // The shader is ended only where it was bound; a dot whose shader fails is skipped. The
    // blending mode surrounds the whole loop and is popped in either case.
    for (auto& [dotColour, size] : dots)
        if (renderer.setUniformColorShader (*dotColour, nullptr))
        {
            renderer.renderPoint (position, size);
            renderer.endFragmentColorShader();
        }
    renderer.popBlendingMode();
}

} // namespace vimor
