// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The particle system's field component "Field", a child of "Particle": the force fields
    that act on particles, declared in a fixed order; destruction removes them last first.
*/
class _3dLayersParticleFieldLibrary : public qel::Library
{
public:
    /** Declares the classes, in row order. */
    _3dLayersParticleFieldLibrary();
    /** "Field". */
    juce::String getName() const override;
};

/** A new Field component library; null when it cannot be allocated. */
qel::Library* create3dLayersParticleFieldLibrary();

} // namespace vimor
