// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The renderer component's surface library "Surface": every class that shades the triangles of
    a 3D node, registered in a fixed order; destruction removes them last first.
*/
class _3dLayersRendererSurfaceLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _3dLayersRendererSurfaceLibrary();
    /** "Surface". */
    juce::String getName() const override;
};

/** A new surface library; null when it cannot be allocated. */
qel::Library* create3dLayersRendererSurfaceLibrary();

} // namespace vimor
