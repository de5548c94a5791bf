// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Fixture/SetupFixtureLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Miscellaneous/Setup/Fixture/ArtNetOutputDevice.h"
#include "Plugins/Miscellaneous/Setup/Fixture/DmxFixtureAddress.h"
#include "Plugins/Miscellaneous/Setup/Fixture/FixtureTypeBank.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Fixtures.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Type/FixtureTypes.h"

namespace vimor
{
// Registers the fixture classes and enumerations in two nested libraries, each under a string name
// and, for classes, with the name of its base. The outer constructor registers the address, the
// abstract bases, the bank, the fixtures and the Art-Net output, then attaches the inner library.
// Bases come before the classes that name them: StandardFixture before the single and array
// fixtures, ScanOrder before ScanOrderWithDepth, DisplayFixtureType before the LED, strip and
// screen types. The inner DisplayFixtureType builds on StandardFixtureType, which the outer
// constructor has registered by then.
SetupFixtureLibrary::SetupFixtureLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<DmxFixtureAddress> (*this, "DmxFixtureAddress", "Object");
    qel::declareClass<StandardFixtureType> (*this, "StandardFixtureType", "FixtureType", abstract);
    // The escaped quotes are part of the attribute's text, so the value reads as a quoted string.
    qel::declareClass<FixtureTypeBank> (*this, "FixtureTypeBank", "StageElement", { .attributes = { { "friendlyName", "\"Fixture Definitions\"" } } });
    qel::declareClass<StandardFixture> (*this, "StandardFixture", "FixtureStageElement", abstract);
    qel::declareClass<SingleFixture> (*this, "SingleFixture", "StandardFixture", { .attributes = { { "friendlyName", "\"Fixture\"" } } });
    qel::declareClass<ArrayFixture> (*this, "ArrayFixture", "StandardFixture", { .attributes = { { "friendlyName", "\"Fixture Array\"" } } });
    qel::declareClass<ArtNetOutputDevice> (*this, "ArtNetOutputDevice", "ArtNetControlDevice", { .attributes = { { "friendlyName", "\"Art-Net Output\"" } } });
    qel::declareClass<ArtNetOutputDeviceIdentifier> (*this, "ArtNetOutputDeviceIdentifier", "DeviceIdentifier");
    // The two class attributes are bare names without inner quotes. They repeat the names
    // registered just above, so a rename has to change both places.
    qel::declareClass<ArtNetOutputDeviceFactory> (*this, "ArtNetOutputDeviceFactory", "DeviceFactory", { .attributes = { { "friendlyName", "\"Art-Net Output\"" }, { "deviceBaseClass", "ArtNetOutputDevice" }, { "deviceIdentifierClass", "ArtNetOutputDeviceIdentifier" } } });
    // The table holds the address of a create function, not a library object, and is static so
    // that it outlives the constructor.
    static constexpr ChildLibrary children[] = { { "Type", &create<SetupFixtureTypeLibrary> } };
    addChildLibraries (children);
}

juce::String SetupFixtureLibrary::getName() const
{
    return "Fixture";
}

//==============================================================================
SetupFixtureTypeLibrary::SetupFixtureTypeLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareEnumeration<DisplayColorFormat> (*this, "DisplayColorFormat");
    // DisplayColorProperties declares a variable whose type is given by the name
    // "DisplayColorFormat", so that string has to match the enumeration's registration above.
    qel::declareClass<DisplayColorProperties> (*this, "DisplayColorProperties", "Object");
    qel::declareEnumeration<Corner2d> (*this, "Corner2d");
    qel::declareClass<ScanOrder> (*this, "ScanOrder", "Object");
    qel::declareEnumeration<ZOrder> (*this, "ZOrder");
    qel::declareClass<ScanOrderWithDepth> (*this, "ScanOrderWithDepth", "ScanOrder");
    qel::declareClass<DisplayFixturePreviewParameters> (*this, "DisplayFixturePreviewParameters", "Object");
    // "mainValue" names the variable colorContent from DisplayFixtureType::declareVariables; the
    // two strings have to stay equal.
    qel::declareClass<DisplayFixtureType> (*this, "DisplayFixtureType", "StandardFixtureType", { .isAbstract = true, .attributes = { { "mainValue", "\"colorContent\"" } } });
    qel::declareClass<LedFixtureType> (*this, "LedFixtureType", "DisplayFixtureType");
    qel::declareClass<StripFixtureType> (*this, "StripFixtureType", "DisplayFixtureType");
    qel::declareClass<ScreenFixtureType> (*this, "ScreenFixtureType", "DisplayFixtureType");
}

juce::String SetupFixtureTypeLibrary::getName() const
{
    return "Type";
}

} // namespace vimor
