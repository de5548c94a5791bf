// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The placement library "Placement": the placement kinds of layers, masks and modifiers and
    their scales, declared in a fixed order and removed last first. */
class _2dLayersPlacementLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _2dLayersPlacementLibrary();
    /** "Placement". */
    juce::String getName() const override;
};

/** A new placement library; null when it cannot be allocated. */
qel::Library* create2dLayersPlacementLibrary();

} // namespace vimor
