// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's renderer component "Renderer": creates its child libraries "Surface", "Lines"
    and "Points" in that order, then registers the lit diffuse texture shader, the path animation
    node user and the two vertex mask fragment modifiers. Destruction removes the children,
    then the classes, last first.
*/
class _3dLayersRendererLibrary : public qel::Library
{
public:
    /** Creates the children, then declares the classes. */
    _3dLayersRendererLibrary();
    /** "Renderer". */
    juce::String getName() const override;
};

/** A new renderer component library; null when it cannot be allocated. */
qel::Library* create3dLayersRendererLibrary();

} // namespace vimor
