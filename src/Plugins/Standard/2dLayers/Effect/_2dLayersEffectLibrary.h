// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The effect library "Effect": the layer renderer effects (border, soft edges, drop shadow) and
    what they draw, declared in a fixed order and removed last first. */
class _2dLayersEffectLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _2dLayersEffectLibrary();
    /** "Effect". */
    juce::String getName() const override;
};

/** A new effect library; null when it cannot be allocated. */
qel::Library* create2dLayersEffectLibrary();

} // namespace vimor
