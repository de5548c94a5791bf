// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's point generator component "Points": the grid of points, the points drawn by a
    position sampler, and the particle system's pass-through vertex stage, registered in that
    order. Destruction removes the classes last first.
*/
class _3dLayersGeneratorPointsLibrary : public qel::Library
{
public:
    /** Registers the classes in order. */
    _3dLayersGeneratorPointsLibrary();
    /** "Points". */
    juce::String getName() const override;
};

/** A new point generator component library. */
qel::Library* create3dLayersGeneratorPointsLibrary();

} // namespace vimor
