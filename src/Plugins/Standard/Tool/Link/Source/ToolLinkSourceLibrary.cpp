// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Source/ToolLinkSourceLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/Tool/Link/Source/ClockLinkSource.h"
#include "Plugins/Standard/Tool/Link/Source/ParameterLinkSource.h"
#include "Plugins/Standard/Tool/Link/Source/SinglePrecisionDeviceLinkSource.h"

namespace vimor
{
// Registers the link source classes with the library under their names and the names of their base
// classes; the braced list is evaluated from left to right, so DoublePrecisionDeviceLinkSource is
// declared after SinglePrecisionDeviceLinkSource, which it names as its base, and a new class
// belongs after its own base.
ToolLinkSourceLibrary::ToolLinkSourceLibrary()
{
    classes = {
        qel::declareClass<ParameterLinkSource> (*this, "ParameterLinkSource", "LinkSource"),
        qel::declareClass<SinglePrecisionDeviceLinkSource> (*this, "SinglePrecisionDeviceLinkSource", "DeviceLinkSource"),
        qel::declareClass<DoublePrecisionDeviceLinkSource> (*this, "DoublePrecisionDeviceLinkSource", "SinglePrecisionDeviceLinkSource"),
        qel::declareClass<ClockLinkSource> (*this, "ClockLinkSource", "LinkSource"),
    };
}

juce::String ToolLinkSourceLibrary::getName() const
{
    return "Source";
}

} // namespace vimor
