// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The edit-handle library "Helper": the on-canvas ellipse editor and its handles, declared in
    order and removed last first. */
class _2dLayersHelperLibrary : public qel::Library
{
public:
    /** Declares Ellipse2dPointHelper, then EllipseEditionHelper. */
    _2dLayersHelperLibrary();
    /** "Helper". */
    juce::String getName() const override;
};

/** A new helper library; null when it cannot be allocated. */
qel::Library* create2dLayersHelperLibrary();

} // namespace vimor
