// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace vimor
{
class GraphicsRenderer;

/**
    An object that draws on-screen helpers (outlines, handles) for the user. Elements and their
    geometric variables implement it; Element::renderVariableHelpers calls renderHelpers on each
    variable of an element that is one.
*/
class BuiltinHelpersRenderer
{
public:
    /** Destructor. */
    virtual ~BuiltinHelpersRenderer() = default;

    /** Draws the object's helpers with renderer; active tells whether the object is being edited.
        Nothing here. */
    virtual void renderHelpers (GraphicsRenderer& renderer, bool active)
    {
        (void) renderer;
        (void) active;
    }
    /** Draws the helpers of the object's content. Nothing here. */
    virtual void renderContentHelpers (GraphicsRenderer& renderer, bool active)
    {
        (void) renderer;
        (void) active;
    }
};

} // namespace vimor
