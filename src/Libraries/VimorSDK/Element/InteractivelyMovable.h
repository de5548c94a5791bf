// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <glm/vec2.hpp>

namespace vimor
{
/**
    Second base of elements that the user can drag in a view: whether they move at all, whether
    they take free transformations, and the move itself in canvas units.

    @code
    if (auto* movable = dynamic_cast<vimor::InteractivelyMovable*> (element); movable != nullptr && movable->isMovable())
        movable->moveBy ({ 0.1f, 0.0f });
    @endcode
*/
class InteractivelyMovable
{
public:
    /** Destructor. */
    virtual ~InteractivelyMovable() = default;

    /** Whether the element takes free transformations (rotation, scale) from the view. */
    virtual bool canTransformInteractively() const = 0;
    /** Applies a free transformation; nothing for elements that only move. */
    virtual void transformInteractively() {}
    /** Whether the element can be dragged. */
    virtual bool isMovable() const = 0;
    /** Moves the element by delta, in the units of its canvas, with notification; nothing when it
        cannot move. */
    virtual void moveBy (glm::vec2 delta) = 0;
};

} // namespace vimor
