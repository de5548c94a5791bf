// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The shape renderer component "Renderer" of the shape component: the simple, fill, stroke and
    debug renderers with their colorizers, option groups and stroke colour sources. Destruction
    removes the classes in the reverse order of their declaration. */
class _2dLayersShapeRendererLibrary : public qel::Library
{
public:
    /** Declares the classes in order. */
    _2dLayersShapeRendererLibrary();
    /** "Renderer". */
    juce::String getName() const override;
};

/** A new shape renderer library; null when it cannot be allocated. */
qel::Library* create2dLayersShapeRendererLibrary();

} // namespace vimor
