// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's light component "Light": the light elements, the values they own and their
    light shaders, registered in a fixed order (each class also kept in its class's own global,
    qel::classOf). Destruction removes them last first.
*/
class _3dLayersLightLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _3dLayersLightLibrary();
    /** "Light". */
    juce::String getName() const override;
};

/** A new Light component library; null when it cannot be allocated. */
qel::Library* create3dLayersLightLibrary();

} // namespace vimor
