// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's mesh component "Mesh": the auto-resolution plane generator and frustum, ready-made
    solids and the value classes they share
    with other components (AxisWireframe, CubeFacesActivation, BoxUVMode). Destruction removes the
    classes last first.
*/
class _3dLayersGeneratorMeshLibrary : public qel::Library
{
public:
    /** Registers the classes in order. */
    _3dLayersGeneratorMeshLibrary();
    /** "Mesh". */
    juce::String getName() const override;
};

/** A new mesh component library. */
qel::Library* create3dLayersGeneratorMeshLibrary();

} // namespace vimor
