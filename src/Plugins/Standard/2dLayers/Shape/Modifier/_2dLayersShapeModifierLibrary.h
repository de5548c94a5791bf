// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The shape modifier component "Modifier" of the shape component. Destruction removes the
    classes in the reverse order of their declaration. */
class _2dLayersShapeModifierLibrary : public qel::Library
{
public:
    /** Declares the classes in order. */
    _2dLayersShapeModifierLibrary();
    /** "Modifier". */
    juce::String getName() const override;
};

/** A new shape modifier library; null when it cannot be allocated. */
qel::Library* create2dLayersShapeModifierLibrary();

} // namespace vimor
