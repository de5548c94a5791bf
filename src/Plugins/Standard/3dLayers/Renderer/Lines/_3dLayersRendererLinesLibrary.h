// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The renderer component's line library "Lines": the wireframe, thick-line and tube renderers
    with their geometry stages and enumerations, registered in a fixed order; destruction removes
    them last first.
*/
class _3dLayersRendererLinesLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _3dLayersRendererLinesLibrary();
    /** "Lines". */
    juce::String getName() const override;
};

/** A new line library; null when it cannot be allocated. */
qel::Library* create3dLayersRendererLinesLibrary();

} // namespace vimor
