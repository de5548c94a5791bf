// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's collider component "Collider": the collision record, the collider interface
    that the particle update shader's rules reach and the null, geometry and composite colliders. Destruction removes the classes
    last first.
*/
class _3dLayersColliderLibrary : public qel::Library
{
public:
    /** Declares the classes, in row order. */
    _3dLayersColliderLibrary();
    /** "Collider". */
    juce::String getName() const override;
};

/** A new Collider component library; null when it cannot be allocated. */
qel::Library* create3dLayersColliderLibrary();

} // namespace vimor
