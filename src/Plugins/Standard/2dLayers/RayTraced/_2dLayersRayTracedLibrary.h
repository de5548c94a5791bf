// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The ray-traced renderables of the 2D plugin ("RayTraced"): custom-shader, skybox, volumetric
    light and volumetric noise, each after its texture; removed in reverse order. */
class _2dLayersRayTracedLibrary : public qel::Library
{
public:
    /** Declares the eight classes. */
    _2dLayersRayTracedLibrary();
    /** "RayTraced". */
    juce::String getName() const override;
};

/** A new library, or null when out of memory. */
qel::Library* create2dLayersRayTracedLibrary();

} // namespace vimor
