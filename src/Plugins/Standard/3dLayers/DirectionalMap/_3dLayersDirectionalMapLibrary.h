// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's directional map component "DirectionalMap": maps that answer a colour per direction; registered in a fixed order, each class also kept in its class's own global
    (qel::classOf). Destruction removes them last first.
*/
class _3dLayersDirectionalMapLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _3dLayersDirectionalMapLibrary();
    /** "DirectionalMap". */
    juce::String getName() const override;
};

/** A new DirectionalMap component library; null when it cannot be allocated. */
qel::Library* create3dLayersDirectionalMapLibrary();

} // namespace vimor
