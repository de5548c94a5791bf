// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Widget/ObjectHelper.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vimor
{
/**
    A draggable helper that edits a segment of its target: a white line, grabbed within 7 window
    pixels of it and moved along the pick ray by the subclass. Its cursor is the resize cursor
    across the segment.
*/
class SegmentHelper : public MouseDraggableHelper<qel::Object>
{
    QEL_OBJECT (SegmentHelper, MouseDraggableHelper<qel::Object>)

public:
    /** Without target. */
    SegmentHelper() = default;
    /** Named helperName, aiming at newTarget. */
    SegmentHelper (qel::Object* newTarget, const juce::String& helperName)
        : MouseDraggableHelper<qel::Object> (newTarget, helperName) {}

    /** The segment in widget coordinates; both ends at the origin here. */
    virtual void getSegment (glm::vec3& start, glm::vec3& end);
    /** Applies a drag along the pick ray from the saved value; nothing here. */
    virtual void moveTo (qel::Object* savedValue, const juce::MouseEvent& event, const glm::vec3& rayStart, const glm::vec3& rayEnd);

    /** This helper when attached and the event lies within 7 window pixels of the segment; children are not searched. */
    GraphicsWidget* findWidgetAt (const juce::MouseEvent& event) override;
    /** The resize cursor along the segment's window normal. */
    juce::MouseCursor getMouseCursor (const juce::MouseEvent& event) override;
    /** The segment in white when attached; children are not drawn. */
    void render (GraphicsRenderer& renderer) override;
    /** moveTo along the pick ray under the mouse. */
    void dragged (const juce::MouseEvent& event, qel::Object* savedValue) override;

private:
    bool getWindowSegment (glm::vec2& a, glm::vec2& b);
};

/** The standard cursor that resizes along a window direction (y down): the pointing hand for the
    zero direction, else the edge or corner resize cursor of its eighth of the circle. */
int getResizeCursorType (const glm::vec2& direction) noexcept;
/** The cursor of getResizeCursorType. */
juce::MouseCursor getResizeCursor (const glm::vec2& direction);

} // namespace vimor
