// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The modifier root's component "Attribute": the node modifiers that change what a vertex
    carries (colour, opacity, point rotation and scale, texture coordinates) and the vertex
    modifiers they host. Each class is kept in its class's own global (qel::classOf), cleared when
    the class goes; destruction removes them last first.
*/
class _3dLayersModifierAttributeLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _3dLayersModifierAttributeLibrary();
    /** "Attribute". */
    juce::String getName() const override;
};

} // namespace vimor
