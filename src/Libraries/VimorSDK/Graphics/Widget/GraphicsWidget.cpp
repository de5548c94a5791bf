// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Widget/GraphicsWidget.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/Attachable.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/Graphics/Output/GraphicsOutput.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace vimor
{
// Routes input, drawing and lifecycle calls through a tree of widgets, and converts points between
// widget and window space. Input walks the child list from last to first and drawing from first to
// last, so the child drawn on top is also asked first. A child that accepts a press is remembered,
// and drags and the release go straight to it. Two independent flags track the lifecycle:
// activation, which may happen on any thread, and entering, which happens on the rendering thread
// and sets up the element variables. Rendering, hit-testing and changes to the child list of an
// activated widget activate widgets on demand.
void MouseEventType::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("leftButton", leftButton);
    cls.addValue ("middleButton", middleButton);
    cls.addValue ("rightButton", rightButton);
    cls.addValue ("none", none);
}

//==============================================================================
void GraphicsWidget::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GraphicsWidget::visible, "Boolean", "visible", { { "default", "True" } });
    c.readOnlyVariable (&GraphicsWidget::transform, "Matrix4d", "transform");
}

GraphicsWidget::GraphicsWidget()
{
    // Covers the members named in declareVariables. The child list and the captured-child pointer
    // are not declared there, so they are parented by hand below; childChanged later recognises
    // the list by its address.
    qel::parentDeclaredMembers (*this);
    children.setParent (this);
    capturedChild.setParent (this);
}

GraphicsWidget::~GraphicsWidget() = default;

bool GraphicsWidget::isDisabled()
{
    return false;
}

void GraphicsWidget::paint (graphics::GraphicsContext&) {}

// Shared walk behind most event handlers. The callback's result steers it: true stops the walk and
// is returned, false moves on to the child below. With three children the order is 2, 1, 0. Null
// entries, hidden children and disabled children are passed over without calling back.
template <class Call>
bool GraphicsWidget::anyEnabledChildTopmostFirst (Call&& call)
{
    for (int i = children.size(); --i >= 0;)
        if (auto* child = children.get (i))
            if (child->visible.getValue() && ! child->isDisabled() && call (*child))
                return true;
    return false;
}

GraphicsWidget* GraphicsWidget::findChildWidgetAt (const juce::MouseEvent& event)
{
    // Tests visibility but not isDisabled, so a disabled widget can still be found and can cover
    // those beneath it; getMouseCursor does its own disabled check on the result.
    for (int i = children.size(); --i >= 0;)
        if (auto* child = children.get (i))
            if (child->visible.getValue())
                if (auto* found = child->findWidgetAt (event))
                    return found;
    return nullptr;
}

GraphicsWidget* GraphicsWidget::findWidgetAt (const juce::MouseEvent& event)
{
    // Activation may be what fills the child list, so it has to come before the search.
    ensureActivated();
    return findChildWidgetAt (event);
}

juce::MouseCursor GraphicsWidget::getMouseCursor (const juce::MouseEvent& event)
{
    if (isDisabled())
        return juce::MouseCursor::NormalCursor;
    auto* found = findWidgetAt (event);
    // Overrides of findWidgetAt may return the widget itself. Without the comparison with this,
    // such a widget would call its own getMouseCursor again without end.
    if (found != nullptr && found != this && found->visible.getValue() && ! found->isDisabled())
        return found->getMouseCursor (event);
    return juce::MouseCursor::NormalCursor;
}

void GraphicsWidget::mouseMove (const juce::MouseEvent& event)
{
    // Returning false keeps the walk going, so a child cannot consume the move and hide it from
    // its siblings.
    anyEnabledChildTopmostFirst ([&event] (GraphicsWidget& child) { child.mouseMove (event); return false; });
}

bool GraphicsWidget::mouseDown (const juce::MouseEvent& event)
{
    // Only the direct child is recorded. When the press is accepted deeper down, each level has
    // captured its own child, and mouseDrag and mouseUp follow that chain level by level.
    return anyEnabledChildTopmostFirst ([this, &event] (GraphicsWidget& child) {
        if (! child.mouseDown (event))
            return false;
        capturedChild.set (&child, true);
        return true;
    });
}

void GraphicsWidget::mouseDrag (const juce::MouseEvent& event)
{
    // Goes to the captured child without looking at visibility or isDisabled, so a child hidden or
    // disabled in mid-drag still gets the rest of the drag and its release.
    if (auto* captured = capturedChild.get())
        captured->mouseDrag (event);
}

void GraphicsWidget::mouseUp (const juce::MouseEvent& event)
{
    if (auto* captured = capturedChild.get())
    {
        captured->mouseUp (event);
        // Cleared after the child's handler has run, so getCapturedChild still answers during it.
        capturedChild.set (nullptr, true);
    }
}

bool GraphicsWidget::mouseDoubleClick (const juce::MouseEvent& event)
{
    return anyEnabledChildTopmostFirst ([&event] (GraphicsWidget& child) { return child.mouseDoubleClick (event); });
}

bool GraphicsWidget::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    return anyEnabledChildTopmostFirst ([&] (GraphicsWidget& child) { return child.mouseWheelMove (event, wheel); });
}

void GraphicsWidget::mouseEnter (const juce::MouseEvent& event)
{
    anyEnabledChildTopmostFirst ([&event] (GraphicsWidget& child) { child.mouseEnter (event); return false; });
}

void GraphicsWidget::mouseExit (const juce::MouseEvent& event)
{
    anyEnabledChildTopmostFirst ([&event] (GraphicsWidget& child) { child.mouseExit (event); return false; });
}

bool GraphicsWidget::keyPressed (const juce::KeyPress& key)
{
    return anyEnabledChildTopmostFirst ([&key] (GraphicsWidget& child) { return child.keyPressed (key); });
}

bool GraphicsWidget::keyStateChanged (bool isKeyDown)
{
    return anyEnabledChildTopmostFirst ([isKeyDown] (GraphicsWidget& child) { return child.keyStateChanged (isKeyDown); });
}

bool GraphicsWidget::isInterestedInDrop (const juce::var& description, const juce::String& source)
{
    return anyEnabledChildTopmostFirst ([&] (GraphicsWidget& child) { return child.isInterestedInDrop (description, source); });
}

void GraphicsWidget::itemDropped (const juce::var& description, const juce::String& source)
{
    anyEnabledChildTopmostFirst ([&] (GraphicsWidget& child) {
        // Asks again instead of relying on an earlier isInterestedInDrop call, since no receiver
        // is remembered between the two. The walk ends at the first taker, so a drop is delivered
        // at most once per level.
        if (! child.isInterestedInDrop (description, source))
            return false;
        child.itemDropped (description, source);
        return true;
    });
}

void GraphicsWidget::updateChildren()
{
    // Hidden children are skipped together with their whole subtree. The base version only
    // recurses; actual updating is left to overrides.
    for (int i = children.size(); --i >= 0;)
        if (auto* child = children.get (i))
            if (child->visible.getValue())
                child->updateChildren();
}

void GraphicsWidget::notifyChildren (FrameInformation& frame)
{
    for (int i = 0; i < children.size(); ++i)
        if (auto* child = children.get (i))
            if (child->visible.getValue())
                child->notifyChildren (frame);
}

void GraphicsWidget::render (GraphicsRenderer& renderer)
{
    for (int i = 0; i < children.size(); ++i)
        if (auto* child = children.get (i))
            renderWidget (child, renderer);
}

void GraphicsWidget::activate()
{
    // Hidden children are activated too. A subclass that adds its children must do so before
    // calling this version, so that they are included in the loop.
    for (int i = 0; i < children.size(); ++i)
        if (auto* child = children.get (i))
            child->ensureActivated();
}

void GraphicsWidget::deactivate()
{
    // Every child, hidden ones included: the list is emptied below, so none may stay activated.
    for (int i = 0; i < children.size(); ++i)
        if (auto* child = children.get (i))
            child->ensureDeactivated();
    children.clear (true);
}

void GraphicsWidget::onActivated() {}
void GraphicsWidget::onDeactivated() {}

void GraphicsWidget::childChanged (qel::Object* child, qel::Object* origin)
{
    // Catches children added after activation. While activate() is still running the flag is not
    // yet set, so additions made there do not trigger this loop; activate() itself handles them.
    if (child == &children && isActivated())
        for (int i = 0; i < children.size(); ++i)
            if (auto* widget = children.get (i))
                widget->ensureActivated();
    qel::Object::childChanged (child, origin);
}

void GraphicsWidget::destroy()
{
    // Leaving comes first so that the element variables are de-initialised before the children are
    // deactivated, and both happen before the base class takes over. The flags make repeated calls
    // harmless, so this may run before or after deinitializeVariables.
    ensureLeft();
    ensureDeactivated();
    qel::Object::destroy();
}

void GraphicsWidget::deinitializeVariables()
{
    ensureLeft();
    ensureDeactivated();
    qel::Object::deinitializeVariables();
}

//==============================================================================
void GraphicsWidget::addChild (GraphicsWidget* widget, bool notify)
{
    children.add (widget, notify, false);
}

void GraphicsWidget::forEachElementVariable (bool enter)
{
    // The engine is needed only for initialising, so leaving does not look it up. Variables that
    // are not elements fail the cast and are skipped.
    auto* engine = enter ? findEngine (this) : nullptr;
    for (int i = 0; i < getNumVariables(); ++i)
        if (auto* element = dynamic_cast<Element*> (getVariable (i)))
        {
            if (enter)
                element->initializeForRendering (engine, true);
            else
                element->deinitializeForRendering();
        }
}

void GraphicsWidget::ensureEntered()
{
    if (isEntered())
        return;
    // Set before the hook and the element set-up, so a nested ensureEntered call from either
    // returns at once.
    setFlag (enteredFlag);
    onActivated();
    forEachElementVariable (true);
}

void GraphicsWidget::ensureLeft()
{
    if (! isEntered())
        return;
    // Mirrors ensureEntered in reverse: elements first, then the hook, then the flag. isEntered()
    // is therefore still true inside onDeactivated.
    forEachElementVariable (false);
    onDeactivated();
    clearFlag (enteredFlag);
}

void GraphicsWidget::ensureActivated()
{
    // Stands before the activated check on purpose: a widget activated on another thread is not
    // yet entered, and must still be entered when the rendering thread first reaches it.
    if (isRenderingServiceThread())
        ensureEntered();
    if (isActivated())
        return;
    // The target is brought up to date before activate(), whose overrides may build children from
    // it.
    if (auto* attachable = dynamic_cast<qel::Attachable*> (this))
        attachable->synchronizeTarget();
    activate();
    setFlag (activatedFlag);
}

void GraphicsWidget::ensureDeactivated()
{
    if (isActivated())
    {
        deactivate();
        clearFlag (activatedFlag);
    }
    // Runs even when the widget was not activated, because the two flags are independent.
    ensureLeft();
}

bool GraphicsWidget::isZeroMatrix (const glm::mat4& matrix) noexcept
{
    // glm matrices are indexed by column. One column longer than the threshold is enough to make
    // the matrix count as non-zero.
    for (int i = 0; i < 4; ++i)
        if (glm::length (matrix[i]) > 1e-9f)
            return false;
    return true;
}

void GraphicsWidget::renderWidget (GraphicsWidget* widget, GraphicsRenderer& renderer)
{
    if (widget == nullptr)
        return;
    // Precedes the visibility test, so hidden widgets are activated as well. Both early returns
    // below come before the push, which keeps pushes and pops balanced.
    widget->ensureActivated();
    if (! widget->visible.getValue())
        return;
    const auto matrix = widget->transform.getMatrix();
    if (isZeroMatrix (matrix))
        return;
    renderer.pushWindowMatrix (matrix);
    widget->render (renderer);
    renderer.popWindowMatrix();
}

//==============================================================================
std::pair<int, int> GraphicsWidget::getOutputSize() const
{
    if (auto* output = findParentGraphicsOutput (this))
    {
        const auto size = output->getSize();
        return { size.x, size.y };
    }
    return { 0, 0 };
}

// Recurses up to the topmost widget, where the output size becomes a scale. In an 800 by 600
// output with identity transforms, (0.5, 0.5, 0) maps to (400, 300, 0), so the unit square fills
// the output.
glm::mat4 GraphicsWidget::getWidgetToWindowMatrix() const
{
    glm::mat4 parentMatrix (1.0f);
    if (auto* parentWidget = findParentGraphicsWidget (this))
        parentMatrix = parentWidget->getWidgetToWindowMatrix();
    else
    {
        const auto [width, height] = getOutputSize();
        parentMatrix[0][0] = (float) width;
        parentMatrix[1][1] = (float) height;
    }
    return parentMatrix * transform.getMatrix();
}

glm::vec3 GraphicsWidget::widgetToWindow (const glm::vec3& point) const
{
    return transformPoint (getWidgetToWindowMatrix(), point);
}

glm::vec3 GraphicsWidget::windowToWidget (const glm::vec3& point) const
{
    return transformPoint (glm::inverse (getWidgetToWindowMatrix()), point);
}

// Both ends use the same inverse, which requires an invertible matrix. With an 800 by 600 output
// and identity transforms, pixel (400, 300) gives the segment from (0.5, 0.5, -1) to (0.5, 0.5,
// 1).
std::pair<glm::vec3, glm::vec3> GraphicsWidget::getPickRay (int x, int y) const
{
    const auto inverse = glm::inverse (getWidgetToWindowMatrix());
    return { transformPoint (inverse, { (float) x, (float) y, -1.0f }), transformPoint (inverse, { (float) x, (float) y, 1.0f }) };
}

float GraphicsWidget::getPixelSize (const glm::vec3& point) const
{
    const auto toWindow = getWidgetToWindowMatrix();
    const auto toWidget = glm::inverse (toWindow);
    const auto window = transformPoint (toWindow, point);
    const glm::vec2 offsets[] = { { 1, 0 }, { 0, 1 }, { -1, 0 }, { 0, -1 } };
    float sum = 0.0f;
    for (auto& offset : offsets)
        sum += glm::distance (point, transformPoint (toWidget, { window.x + offset.x, window.y + offset.y, window.z }));
    return sum / 4.0f;
}

MouseEventType::Value GraphicsWidget::getMouseEventType (const juce::MouseEvent& event)
{
    // The order decides when several buttons are down: left and right together report leftButton.
    if (event.mods.isLeftButtonDown())
        return MouseEventType::leftButton;
    if (event.mods.isMiddleButtonDown())
        return MouseEventType::middleButton;
    if (event.mods.isRightButtonDown())
        return MouseEventType::rightButton;
    return MouseEventType::none;
}

//==============================================================================
GraphicsWidget* asGraphicsWidget (qel::Object* object)
{
    // The class check must come first, since static_cast does not verify the type. A null object
    // gives null.
    return object != nullptr && object->isInstanceOf (qel::classOf<GraphicsWidget>()) ? static_cast<GraphicsWidget*> (object) : nullptr;
}

GraphicsWidget* findParentGraphicsWidget (const qel::Object* object)
{
    return object != nullptr ? object->findParentOfClass<GraphicsWidget>() : nullptr;
}

graphics::GraphicsOutput* findParentGraphicsOutput (const qel::Object* object)
{
    return object != nullptr ? object->findParentOfClass<graphics::GraphicsOutput>() : nullptr;
}

} // namespace vimor
