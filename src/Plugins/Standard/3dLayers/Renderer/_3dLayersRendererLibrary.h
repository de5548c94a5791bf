// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

#include <vector>

namespace vimor
{
/**
    The 3D plugin's renderer component "Renderer": creates its child libraries "Surface", "Lines"
    and "Points" in that order, then registers the lit diffuse texture shader, the path animation
    node user and the two vertex mask fragment modifiers. Destruction removes the classes last first, then the children by name
    last first.
*/
class _3dLayersRendererLibrary : public qel::Library
{
public:
    /** Creates the children, then declares the classes. */
    _3dLayersRendererLibrary();
    /** Removes them in the reverse order. */
    ~_3dLayersRendererLibrary() override;
    /** "Renderer". */
    juce::String getName() const override;

    /** The child libraries in the order of their creation. */
    static constexpr const char* childLibraryNames[] = { "Surface", "Lines", "Points" };

private:
    std::vector<qel::Class*> declared;
};

/** A new renderer component library; null when it cannot be allocated. */
qel::Library* create3dLayersRendererLibrary();

} // namespace vimor
