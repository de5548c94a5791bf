// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The modifier root's component "Distort": the node modifiers that move the vertices of a
    node's geometry, the referential modifiers they host among them. Each class is kept in its
    class's own global (qel::classOf), cleared when the class goes; destruction removes them last
    first.
*/
class _3dLayersModifierDistortLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _3dLayersModifierDistortLibrary();
    /** "Distort". */
    juce::String getName() const override;
};

} // namespace vimor
