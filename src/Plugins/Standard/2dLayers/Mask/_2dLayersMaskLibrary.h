// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The mask library "Mask": the mask texture base and the mask kinds with their textures, in a
    fixed order; the destructor removes them in the exact reverse order. Each class is also kept
    in its class's own global (qel::classOf), cleared when the class goes.
*/
class _2dLayersMaskLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _2dLayersMaskLibrary();
    /** "Mask". */
    juce::String getName() const override;
};

/** A new mask library; null when it cannot be allocated. */
qel::Library* create2dLayersMaskLibrary();

} // namespace vimor
