// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The layer generator library "Generator": declares the generator classes in their fixed order
    (the image generators first, see declareImageLayerGeneratorClasses) and removes them last
    first, which clears each class's meta-class slot.
*/
class _2dLayersGeneratorLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _2dLayersGeneratorLibrary();
    /** "Generator". */
    juce::String getName() const override;
};

/** A new generator library; null when it cannot be allocated. */
qel::Library* create2dLayersGeneratorLibrary();

/** Declares the image generators, the first classes of the generator library. */
void declareImageLayerGeneratorClasses (qel::Library& library);

} // namespace vimor
