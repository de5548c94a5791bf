// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The renderer component's point library "Points": the node renderers that draw each point of a
    node as a sprite, a dot, a ball, a box or an axis triad, with their shaders and enumerations,
    registered in a fixed order; destruction removes them last first.
*/
class _3dLayersRendererPointsLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _3dLayersRendererPointsLibrary();
    /** "Points". */
    juce::String getName() const override;
};

/** A new point library; null when it cannot be allocated. */
qel::Library* create3dLayersRendererPointsLibrary();

} // namespace vimor
