// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The gradient library "Gradient": the scalar 2D gradient kinds, declared in a fixed order and
    removed last first. */
class _2dLayersGradientLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _2dLayersGradientLibrary();
    /** "Gradient". */
    juce::String getName() const override;
};

/** A new gradient library; null when it cannot be allocated. */
qel::Library* create2dLayersGradientLibrary();

} // namespace vimor
