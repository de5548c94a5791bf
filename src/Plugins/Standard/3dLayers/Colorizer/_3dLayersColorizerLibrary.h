// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's colorizer component "Colorizer": the fragment colour shaders that paint surfaces from layers, gradients, 3D textures and
    triplanar projections; registered in a fixed order, each class also kept in its class's own global
    (qel::classOf). Destruction removes them last first.
*/
class _3dLayersColorizerLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _3dLayersColorizerLibrary();
    /** "Colorizer". */
    juce::String getName() const override;
};

/** A new Colorizer component library; null when it cannot be allocated. */
qel::Library* create3dLayersColorizerLibrary();

} // namespace vimor
