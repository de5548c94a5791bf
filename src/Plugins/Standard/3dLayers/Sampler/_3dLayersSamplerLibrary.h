// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

#include <vector>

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
    /** Removes them, last first. */
    ~_3dLayersSamplerLibrary() override;
    /** "Sampler". */
    juce::String getName() const override;

private:
    std::vector<qel::Class*> declared;
};

/** A new Sampler component library; null when it cannot be allocated. */
qel::Library* create3dLayersSamplerLibrary();

} // namespace vimor
