// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Target/ToolLinkTargetLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/Tool/Link/Target/ElementAutomaticLinkTarget.h"
#include "Plugins/Standard/Tool/Link/Target/ElementLinkTarget.h"
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"
#include "Plugins/Standard/Tool/Link/Target/SinglePrecisionDeviceLinkTarget.h"

namespace vimor
{
// Registers the link target classes with the library, each with its base class name and display
// attributes; the braced list is evaluated from left to right, so ElementAutomaticLinkTarget
// follows ParameterLinkTarget, its base, and the mainValue and secondValue attributes hold, in
// inner quotes, names of variables that the classes declare in declareVariables, such as target,
// speed and lastSetValue, so renaming a variable there means changing it here too.
ToolLinkTargetLibrary::ToolLinkTargetLibrary()
{
    classes = {
        qel::declareClass<ParameterLinkTarget> (*this, "ParameterLinkTarget", "LinkTarget", { .attributes = { { "friendlyName", "\"Parameter Target\"" }, { "mainValue", "\"target\"" } } }),
        qel::declareClass<ElementLinkTarget> (*this, "ElementLinkTarget", "LinkTarget", { .attributes = { { "friendlyName", "\"Element Target\"" }, { "mainValue", "\"target\"" } } }),
        qel::declareClass<ElementAutomaticLinkTarget> (*this, "ElementAutomaticLinkTarget", "ParameterLinkTarget", { .attributes = { { "mainValue", "\"speed\"" }, { "secondValue", "\"target\"" } } }),
        qel::declareClass<SinglePrecisionDeviceLinkTarget> (*this, "SinglePrecisionDeviceLinkTarget", "DeviceLinkTarget", { .attributes = { { "mainValue", "\"lastSetValue\"" } } }),
    };
}

juce::String ToolLinkTargetLibrary::getName() const
{
    return "Target";
}

} // namespace vimor
