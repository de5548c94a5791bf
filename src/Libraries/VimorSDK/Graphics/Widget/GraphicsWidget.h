// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Graphics/Type/Matrix4d.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <utility>

namespace juce
{
class KeyPress;
class MouseCursor;
class MouseEvent;
struct MouseWheelDetails;
} // namespace juce

namespace graphics
{
class GraphicsContext;
class GraphicsOutput;
} // namespace graphics

namespace vimor
{
class FrameInformation;
class GraphicsRenderer;

/** Which mouse button an event carries, read from its modifier flags. */
class MouseEventType : public qel::Enumeration
{
    QEL_OBJECT (MouseEventType, qel::Enumeration)

public:
    /** The values, in declaration order. */
    enum Value
    {
        leftButton,
        middleButton,
        rightButton,
        none
    };

    /** leftButton. */
    MouseEventType() noexcept : MouseEventType (leftButton) {}
    /** The given value. */
    explicit MouseEventType (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** "leftButton", "middleButton", "rightButton" and "none". */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    An interactive item drawn over a picture (a canvas, a window) with which the user edits
    element geometry: a point handle, a segment, or a composition of such widgets.

    A widget has a transform (widget to parent-widget coordinates), a visibility flag and a list of
    child widgets it does not own. Events go to the children topmost (last) first; drawing goes
    through the renderer child by child in order, so the last child is drawn on top. A child that
    accepts mouseDown captures the mouse until the next mouseUp.

    @code
    struct Handles : vimor::GraphicsWidget
    {
        void activate() override { addChild (&corner, true); GraphicsWidget::activate(); }
        MyPointHelper corner;
    };
    Handles handles;
    handles.renderWidget (&handles, renderer);   // activates, then draws the children
    @endcode
*/
class GraphicsWidget : public qel::Object
{
    QEL_OBJECT (GraphicsWidget, qel::Object)

public:
    /** Declares visible and transform. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A visible widget with identity transform and no children. */
    GraphicsWidget();
    /** Destructor. */
    ~GraphicsWidget() override;

    //==============================================================================
    // Widget operations, in slot order.

    /** Whether the widget ignores events; false here. */
    virtual bool isDisabled();
    /** Hook for drawing with a 2D context; nothing here. */
    virtual void paint (graphics::GraphicsContext& context);
    /** The child widget under the event, searched topmost first, after activating this widget;
        null when none (never this widget here). */
    virtual GraphicsWidget* findWidgetAt (const juce::MouseEvent& event);
    /** The cursor of the enabled, visible widget under the event; the normal cursor otherwise. */
    virtual juce::MouseCursor getMouseCursor (const juce::MouseEvent& event);
    /** Every enabled child, topmost first. */
    virtual void mouseMove (const juce::MouseEvent& event);
    /** The first enabled child (topmost first) that accepts becomes the captured child; false when none accepts. */
    virtual bool mouseDown (const juce::MouseEvent& event);
    /** The captured child's mouseDrag, when there is one. */
    virtual void mouseDrag (const juce::MouseEvent& event);
    /** The captured child's mouseUp, then the capture ends. */
    virtual void mouseUp (const juce::MouseEvent& event);
    /** True at the first enabled child (topmost first) that accepts. */
    virtual bool mouseDoubleClick (const juce::MouseEvent& event);
    /** True at the first enabled child (topmost first) that accepts. */
    virtual bool mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel);
    /** Every enabled child, topmost first. */
    virtual void mouseEnter (const juce::MouseEvent& event);
    /** Every enabled child, topmost first. */
    virtual void mouseExit (const juce::MouseEvent& event);
    /** True at the first enabled child (topmost first) that accepts. */
    virtual bool keyPressed (const juce::KeyPress& key);
    /** True at the first enabled child (topmost first) that accepts. */
    virtual bool keyStateChanged (bool isKeyDown);
    /** True at the first enabled child (topmost first) interested. */
    virtual bool isInterestedInDrop (const juce::var& description, const juce::String& source);
    /** Hands the drop to the first enabled child (topmost first) interested in it. */
    virtual void itemDropped (const juce::var& description, const juce::String& source);
    /** updateChildren of every child, topmost first, disabled ones included. */
    virtual void updateChildren();
    /** notifyChildren of every child, in order. */
    virtual void notifyChildren (FrameInformation& frame);
    /** renderWidget of every child, in order. */
    virtual void render (GraphicsRenderer& renderer);
    /** ensureActivated of every child, in order; subclasses add their children first. */
    virtual void activate();
    /** ensureDeactivated of every child, in order, then empties the children list. */
    virtual void deactivate();
    /** Called when the widget is entered; nothing here. */
    virtual void onActivated();
    /** Called when the widget is left; nothing here. */
    virtual void onDeactivated();

    //==============================================================================
    /** A change of the children list of an activated widget activates every child. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Leaves and deactivates the widget first. */
    void destroy() override;
    /** Leaves and deactivates the widget first. */
    void deinitializeVariables() override;

    //==============================================================================
    /** Appends widget to the children (duplicates allowed). */
    void addChild (GraphicsWidget* widget, bool notify);
    /** The children list. */
    qel::Selection<GraphicsWidget>& getChildren() noexcept { return children; }
    /** The child that accepted the last mouseDown, or null. */
    GraphicsWidget* getCapturedChild() { return capturedChild.get(); }

    /** Whether the widget is entered. */
    bool isEntered() const noexcept { return hasFlag (enteredFlag); }
    /** Whether the widget is activated. */
    bool isActivated() const noexcept { return hasFlag (activatedFlag); }
    /** When not entered: enters, calls onActivated and initialises the widget's element variables
        for rendering. */
    void ensureEntered();
    /** When entered: de-initialises the element variables, calls onDeactivated and leaves. */
    void ensureLeft();
    /** On the rendering thread, ensureEntered first; then, when not activated, synchronises an
        attachable widget's target, calls activate and marks the widget activated. */
    void ensureActivated();
    /** When activated, deactivate; in every case then ensureLeft. */
    void ensureDeactivated();
    /** Activates widget, then, when it is visible and its transform is not zero, draws it under its
        transform pushed as window matrix. */
    static void renderWidget (GraphicsWidget* widget, GraphicsRenderer& renderer);

    /** The size of the graphics output the widget lies in; (0, 0) when none. */
    std::pair<int, int> getOutputSize() const;
    /** The parent widget's matrix (or the output's size as a scale) times transform. */
    glm::mat4 getWidgetToWindowMatrix() const;
    /** point through getWidgetToWindowMatrix (divided by w). */
    glm::vec3 widgetToWindow (const glm::vec3& point) const;
    /** point through the inverse of getWidgetToWindowMatrix. */
    glm::vec3 windowToWidget (const glm::vec3& point) const;
    /** The widget-space segment under the window position, from window depth -1 to +1. */
    std::pair<glm::vec3, glm::vec3> getPickRay (int x, int y) const;
    /** The average widget-space size of one window pixel around point. */
    float getPixelSize (const glm::vec3& point) const;
    /** The button an event carries: left, else middle, else right, else none. */
    static MouseEventType::Value getMouseEventType (const juce::MouseEvent& event);

    /** Whether a matrix counts as zero: each column of length at most 1e-9. */
    static bool isZeroMatrix (const glm::mat4& matrix) noexcept;

    /** Whether the widget is drawn. */
    qel::Boolean visible { true };
    /** Widget to parent-widget coordinates (read-only in editors). */
    graphics::Matrix4d transform;

protected:
    /** The flag bits of the two states. */
    static constexpr std::uint32_t activatedFlag = 0x1000000;
    static constexpr std::uint32_t enteredFlag = 0x2000000;

    /** The children, not owned. */
    qel::Selection<GraphicsWidget> children;
    /** The child that accepted the last mouseDown. */
    qel::WeakPointer<GraphicsWidget> capturedChild;

    /** The widget search among the children, topmost first; null when none. */
    GraphicsWidget* findChildWidgetAt (const juce::MouseEvent& event);

private:
    template <class Call>
    bool anyEnabledChildTopmostFirst (Call&& call);
    void forEachElementVariable (bool enter);
};

/** The object as a graphics widget, or null. */
GraphicsWidget* asGraphicsWidget (qel::Object* object);
/** The nearest ancestor of object that is a graphics widget, or null. */
GraphicsWidget* findParentGraphicsWidget (const qel::Object* object);
/** The nearest ancestor of object that is a graphics output, or null. */
graphics::GraphicsOutput* findParentGraphicsOutput (const qel::Object* object);

} // namespace vimor
