// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace graphics
{
/**
    The graphics layer's library "Graphics": the children "Type", "Buffer", "Context", "Output"
    and "OpenGL", added in this order and removed in the reverse order.

    @code
    qel::getTopLevelLibrary().addChildLibrary (new graphics::GraphicsLibrary());
    @endcode
*/
class GraphicsLibrary : public qel::Library
{
public:
    /** Adds the five children, in order. */
    GraphicsLibrary();
    /** Removes the children by name, last first, each deinitialised and deleted. */
    ~GraphicsLibrary() override;
    /** "Graphics". */
    juce::String getName() const override;
};

} // namespace graphics
