// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The surface mapper component "Mapper" of the set-up plugin: the grid, the item tree, the
    mapper layer generator and its debug view, surface items and the converter from layers to
    items. Its classes are removed last first. */
class SetupMapperLibrary : public qel::Library
{
public:
    /** Registers the classes in order. */
    SetupMapperLibrary();

    /** "Mapper". */
    juce::String getName() const override;
};

} // namespace vimor
