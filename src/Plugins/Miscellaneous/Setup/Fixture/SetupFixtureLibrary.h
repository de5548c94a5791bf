// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The fixtures component "Fixture" of the set-up plugin: DMX addresses, the fixture type bank,
    the fixtures and the Art-Net output, with the child library "Type" of the fixture types. */
class SetupFixtureLibrary : public qel::Library
{
public:
    /** Registers the address, the standard type, the bank, the fixtures and the Art-Net output,
        then adds "Type". */
    SetupFixtureLibrary();

    /** "Fixture". */
    juce::String getName() const override;
};

/** The fixture types component "Type": wire formats, scan orders and the display fixture types. */
class SetupFixtureTypeLibrary : public qel::Library
{
public:
    /** Registers the classes in order. */
    SetupFixtureTypeLibrary();

    /** "Type". */
    juce::String getName() const override;
};

} // namespace vimor
