// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's sampler component "Sampler": the position samplers (where particles and
    scattered points are born) and the direction samplers (how particles start), in a fixed order.
    Destruction removes them last first.
*/
class _3dLayersSamplerLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _3dLayersSamplerLibrary();
    /** "Sampler". */
    juce::String getName() const override;
};

/** A new Sampler component library; null when it cannot be allocated. */
qel::Library* create3dLayersSamplerLibrary();

} // namespace vimor
