// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Widget/ObjectHelper.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vimor
{
class Canvas2dPosition;

/**
    A draggable helper that edits one 3D point of its target: a 7-pixel dot (red when selected,
    green otherwise) hit within 7 window pixels, which follows the mouse in the plane parallel to
    the window through its position at drag start. Subclasses read and write the point.
*/
class PointHelper : public MouseDraggableHelper<qel::Object>
{
    QEL_OBJECT (PointHelper, MouseDraggableHelper<qel::Object>)

public:
    /** Declares selected. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Without target. */
    PointHelper();
    /** Named helperName, aiming at newTarget. */
    PointHelper (qel::Object* newTarget, const juce::String& helperName);
    /** Destructor. */
    ~PointHelper() override;

    /** The edited point, in widget coordinates. */
    virtual glm::vec3 getPosition();
    /** Moves the point to where the mouse is, at the window depth of the drag start. */
    virtual void moveTo (qel::Object* savedValue, const juce::MouseEvent& event, const glm::vec3& rayStart, const glm::vec3& rayEnd);
    /** Writes the edited point; nothing here. */
    virtual void setPosition (const glm::vec3& position);
    /** Red when selected, green otherwise. */
    virtual glm::vec4 getPointColor();

    /** Null when not attached; a child under the event; else this helper within 7 window pixels of the point. */
    GraphicsWidget* findWidgetAt (const juce::MouseEvent& event) override;
    /** The pointing hand. */
    juce::MouseCursor getMouseCursor (const juce::MouseEvent& event) override;
    /** The point handle when attached, then the children. */
    void render (GraphicsRenderer& renderer) override;
    /** The copy of the target, the position at drag start and its window position. */
    void saveValueBeforeDrag() override;
    /** moveTo along the pick ray under the mouse. */
    void dragged (const juce::MouseEvent& event, qel::Object* savedValue) override;

    /** Whether the point is drawn as selected. */
    qel::Boolean selected;

protected:
    /** The point at drag start, in widget coordinates. */
    glm::vec3 positionAtDragStart { 0.0f };
    /** Its window position at drag start (z: the window depth). */
    glm::vec3 windowPositionAtDragStart { 0.0f };
};

/** A point helper whose point lies in the plane z = 0 of the widget. */
class Point2dHelper : public PointHelper
{
    QEL_OBJECT (Point2dHelper, PointHelper)

public:
    /** Without target. */
    Point2dHelper() = default;
    /** Named helperName, aiming at newTarget. */
    Point2dHelper (qel::Object* newTarget, const juce::String& helperName)
        : PointHelper (newTarget, helperName) {}

    /** The edited point; (0, 0) here. */
    virtual glm::vec2 getPosition2d();
    /** Writes the edited point; nothing here. */
    virtual void setPosition2d (const glm::vec2& position);
    /** setPosition2d (point). */
    virtual void setPositionFromPoint (qel::Object* savedValue, const juce::MouseEvent& event, const glm::vec2& point);

    /** (x, y, 0). */
    glm::vec3 getPosition() override;
    /** setPosition2d (x, y). */
    void setPosition (const glm::vec3& position) override;
    /** Where the ray crosses z = 0; nothing when the ray is parallel to the plane. */
    void moveTo (qel::Object* savedValue, const juce::MouseEvent& event, const glm::vec3& rayStart, const glm::vec3& rayEnd) override;
};

/** A 2D point helper on a Canvas2dPosition; positions are the stored canvas values. */
class Canvas2dPositionPointHelper : public Point2dHelper
{
    QEL_OBJECT (Canvas2dPositionPointHelper, Point2dHelper)

public:
    /** Without target. */
    Canvas2dPositionPointHelper() = default;
    /** Unnamed, aiming at position. */
    explicit Canvas2dPositionPointHelper (Canvas2dPosition* position);
    /** Named helperName, aiming at position. */
    Canvas2dPositionPointHelper (Canvas2dPosition* position, const juce::String& helperName);

    /** The target's x and y as stored. */
    glm::vec2 getPosition2d() override;
    /** Sets the target's x and y, with notification. */
    void setPosition2d (const glm::vec2& position) override;
};

/** A 7-pixel dot of colour with a one-pixel rim and a centre pixel in the inverse colour. */
void drawPointHandle (GraphicsRenderer& renderer, const glm::vec3& position, const glm::vec4& colour);

} // namespace vimor
