// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

#include <vector>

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
    /** Removes them, last first. */
    ~_3dLayersRendererSurfaceLibrary() override;
    /** "Surface". */
    juce::String getName() const override;

private:
    std::vector<qel::Class*> declared;
};

/** A new surface library; null when it cannot be allocated. */
qel::Library* create3dLayersRendererSurfaceLibrary();

} // namespace vimor
