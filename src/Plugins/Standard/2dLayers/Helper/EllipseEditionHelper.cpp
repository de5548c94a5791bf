// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Helper/EllipseEditionHelper.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace vimor
{
namespace
{
// Lets the user edit an ellipse on screen with the mouse: dragging the body moves it, dragging one
// of four handles turns and resizes it. A handle has a fixed place on the unit circle, which the
// ellipse's matrix maps to its position; moving the handle works backwards from the position to
// rotation and size. The enclosing helper owns the handles, gives them its target on activation
// and refreshes their transform on each render. It also links width and height while Shift is
// held, and has to give the ellipse its former link setting back when Shift is released, the
// target changes or the helper goes away.
constexpr const char* handleName = "Ellipse Handle";
constexpr int axisLockThreshold = 5;
} // namespace

void Ellipse2dPointHelper::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Ellipse2dPointHelper::localPosition, "Vector2d", "localPosition");
}

Ellipse2dPointHelper::Ellipse2dPointHelper()
{
    qel::parentDeclaredMembers (*this);
    name.setValue (handleName, false);
}

Ellipse* Ellipse2dPointHelper::getEllipse()
{
    return dynamic_cast<Ellipse*> (isAttached() ? getTarget() : nullptr);
}

glm::vec2 Ellipse2dPointHelper::getPosition2d()
{
    auto* ellipse = getEllipse();
    if (ellipse == nullptr)
        return glm::vec2 (0.0f);
    return transformPointHomogeneous2d (ellipse->getMatrix(), localPosition.getVector());
}

// Works out rotation and size from the handle's new position, in units of the canvas height so
// that angles are true on a canvas that is not square. On a 2000 × 1000 canvas with the centre at
// (0.5, 0.5), moving the right handle to (0.75, 0.5) gives d = (0.5, 0) and s = (1, 0): rotation 0
// and width 1 × 1000.
void Ellipse2dPointHelper::setPosition2d (const glm::vec2& t)
{
    auto* ellipse = getEllipse();
    if (ellipse == nullptr)
        return;
    auto* canvas = findCanvas (ellipse);
    const float a = canvas->getAspectRatio();
    if (a == 0.0f)
        return;
    const auto c = ellipse->center.getVector();
    // The vertical difference is taken upwards.
    const glm::vec2 d (2.0f * (t.x - c.x), 2.0f * (c.y - t.y));
    const glm::vec2 s (a * d.x, d.y);
    const auto lp = localPosition.getVector();
    const glm::vec2 l (a * lp.x, lp.y);
    // Both angles from the +y axis towards +x.
    ellipse->rotation.setValue ((double) (std::atan2 (s.x, s.y) - std::atan2 (l.x, l.y)));
    const double extent = (double) glm::length (s) * (double) canvas->getResolution().y;
    // Relies on each handle having exactly one non-zero local coordinate: left and right set the
    // width, top and bottom the height.
    if (lp.x != 0.0f)
        ellipse->size.setWidth (extent);
    else
        ellipse->size.setHeight (extent);
}

juce::MouseCursor Ellipse2dPointHelper::getMouseCursor (const juce::MouseEvent&)
{
    return juce::MouseCursor::UpDownLeftRightResizeCursor;
}

glm::vec4 Ellipse2dPointHelper::getPointColor()
{
    return selected.getValue() ? glm::vec4 (1, 0, 0, 1) : glm::vec4 (1, 1, 0, 1);
}

//==============================================================================
void EllipseEditionHelper::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EllipseEditionHelper::left, "Ellipse2dPointHelper", "left");
    c.variable (&EllipseEditionHelper::right, "Ellipse2dPointHelper", "right");
    c.variable (&EllipseEditionHelper::top, "Ellipse2dPointHelper", "top");
    c.variable (&EllipseEditionHelper::bottom, "Ellipse2dPointHelper", "bottom");
    c.variable (&EllipseEditionHelper::isShiftPressed, "Boolean", "isShiftPressed", { { "default", "False" } });
}

EllipseEditionHelper::EllipseEditionHelper()
{
    // The places lie on the unit circle with y upwards, one axis each, as setPosition2d needs to
    // tell width handles from height handles.
    const std::pair<Ellipse2dPointHelper*, glm::vec2> handles[] = { { &left, { -1, 0 } }, { &right, { 1, 0 } }, { &top, { 0, 1 } }, { &bottom, { 0, -1 } } };
    for (auto [handle, place] : handles)
    {
        handle->setParent (this);
        handle->localPosition.setValue (place.x, place.y, false);
        handle->name.setValue (handleName, false);
    }
    qel::parentDeclaredMembers (*this);
}

EllipseEditionHelper::~EllipseEditionHelper()
{
    restoreLinked();
}

void EllipseEditionHelper::setLinked (Ellipse& ellipse, bool linked)
{
    qel::VolatileTransactionBuilder guard (ellipse);
    ellipse.size.linked.setValue (linked);
}

void EllipseEditionHelper::restoreLinked()
{
    // The flag guards against restoring twice: deactivate and the destructor can both call this,
    // and the second call does nothing.
    if (! isShiftPressed.getValue())
        return;
    isShiftPressed.setValue (false, false);
    // The remembered ellipse is used, not the current target, which may already be another one.
    if (auto* ellipse = linkedEllipse.get())
        setLinked (*ellipse, savedLinked);
    linkedEllipse.set (nullptr, false);
}

GraphicsWidget* EllipseEditionHelper::findWidgetAt (const juce::MouseEvent& event)
{
    auto* ellipse = getTypedTarget();
    if (ellipse != nullptr)
    {
        // Width and height stay linked exactly while Shift is held over the editor.
        if (event.mods.isShiftDown() && ! isShiftPressed.getValue())
        {
            // The old setting has to be saved before the link is forced on, or the restore would
            // write back true.
            savedLinked = ellipse->size.linked.getValue();
            linkedEllipse.set (ellipse, false);
            isShiftPressed.setValue (true, false);
            setLinked (*ellipse, true);
        }
        else if (! event.mods.isShiftDown() && isShiftPressed.getValue())
            restoreLinked();
    }
    // Handles are tried before the body, so one that overlaps the ellipse can still be grabbed.
    // The Shift state above is updated first and so follows the mouse over handles too.
    if (auto* child = findChildWidgetAt (event))
        return child;
    if (ellipse == nullptr)
        return nullptr;
    const auto toWindow = matrix4dToHomogeneous2d (getWidgetToWindowMatrix()) * ellipse->getMatrix();
    // An ellipse of zero width or height has no inverse matrix and cannot be hit by its body.
    if (glm::determinant (toWindow) == 0.0f)
        return nullptr;
    // Back in the ellipse's own space the body is the unit disc, so one length test covers any
    // size and rotation.
    const auto local = transformPointHomogeneous2d (glm::inverse (toWindow), { event.position.x, event.position.y });
    return glm::length (local) <= 1.0f ? this : nullptr;
}

juce::MouseCursor EllipseEditionHelper::getMouseCursor (const juce::MouseEvent&)
{
    return juce::MouseCursor::DraggingHandCursor;
}

bool EllipseEditionHelper::mouseDown (const juce::MouseEvent& event)
{
    // Each drag starts without a locked axis, whatever the previous one chose.
    axisLock = AxisLock::none;
    return MouseDraggableHelper<Ellipse>::mouseDown (event);
}

glm::mat4 EllipseEditionHelper::findPlacementMatrix()
{
    auto* ellipse = getTypedTarget();
    if (ellipse == nullptr)
        return glm::mat4 (1.0f);
    auto* parent = ellipse->getParent();
    auto* element = dynamic_cast<Element*> (parent);
    // The ellipse may sit deeper than directly under an element, so the nearest Element ancestor
    // is searched. The identity is returned if there is none or it has no 2D placement.
    if (element == nullptr && parent != nullptr)
        element = parent->findParentOfClass<Element>();
    if (element == nullptr)
        return glm::mat4 (1.0f);
    if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (element->findVariable ("placement")))
        if (auto* placement = dynamic_cast<Placement2d*> (pointer->get()))
            return placement->getMatrix();
    return glm::mat4 (1.0f);
}

void EllipseEditionHelper::render (GraphicsRenderer& renderer)
{
    // Taken afresh on each render, before the children are drawn, so the handles follow a layer
    // whose placement changes.
    const auto m = findPlacementMatrix();
    for (auto* handle : { &left, &right, &top, &bottom })
        handle->transform.setMatrix (m);
    GraphicsWidget::render (renderer);
}

void EllipseEditionHelper::activate()
{
    GraphicsWidget::activate();
    if (auto* ellipse = getTypedTarget())
        for (auto* handle : { &left, &right, &top, &bottom })
        {
            handle->setTarget (ellipse, true);
            addChild (handle, true);
        }
}

void EllipseEditionHelper::deactivate()
{
    restoreLinked();
    MouseDraggableHelper<Ellipse>::deactivate();
}

// The target is compared before and after the base update, because that update may itself change
// it.
void EllipseEditionHelper::updateTarget()
{
    // A new (or no) target: the link taken for Shift goes back to the ellipse it was taken from.
    if (linkedEllipse.get() != nullptr && linkedEllipse.get() != getTarget())
        restoreLinked();
    MouseDraggableHelper<Ellipse>::updateTarget();
    if (isShiftPressed.getValue() && linkedEllipse.get() != getTarget())
        restoreLinked();
}

void EllipseEditionHelper::dragged (const juce::MouseEvent& event, qel::Object* saved)
{
    auto* ellipse = getTypedTarget();
    auto* start = dynamic_cast<Ellipse*> (saved);
    if (ellipse == nullptr || start == nullptr)
        return;
    // The offset is measured from the start of the drag and applied to the saved centre, so
    // rounding does not build up between events.
    glm::vec2 o ((float) event.getDistanceFromDragStartX(), (float) event.getDistanceFromDragStartY());
    if (! event.mods.isShiftDown())
        axisLock = AxisLock::none;
    else if (axisLock == AxisLock::none)
    {
        // With Shift, an offset of (8, 3) locks horizontally and stays so even at (8, 20). Up to 5
        // pixels, or with equal offsets such as (6, 6), no axis is chosen yet and the move is
        // free.
        if (std::abs (o.x) > axisLockThreshold && std::abs (o.y) < std::abs (o.x))
            axisLock = AxisLock::horizontal;
        else if (std::abs (o.y) > axisLockThreshold && std::abs (o.x) < std::abs (o.y))
            axisLock = AxisLock::vertical;
    }
    if (axisLock == AxisLock::horizontal)
        o.y = 0.0f;
    else if (axisLock == AxisLock::vertical)
        o.x = 0.0f;
    // The fourth component 0 makes this a direction: scale and rotation of the widget apply, its
    // translation does not.
    const glm::vec4 delta = glm::inverse (getWidgetToWindowMatrix()) * glm::vec4 (o, 0.0f, 0.0f);
    ellipse->center.setVector (start->center.getVector() + glm::vec2 (delta.x, delta.y));
}

} // namespace vimor
