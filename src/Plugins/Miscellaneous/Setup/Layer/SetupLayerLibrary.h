// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The stage layers component "Layer" of the set-up plugin: the pipeline layer generator, stage
    surface geometry and masks, the stage renderables and lights, and the converter from 3D files
    to stage surfaces. Its classes are removed last first. */
class SetupLayerLibrary : public qel::Library
{
public:
    /** Registers the classes in order. */
    SetupLayerLibrary();

    /** "Layer". */
    juce::String getName() const override;
};

} // namespace vimor
