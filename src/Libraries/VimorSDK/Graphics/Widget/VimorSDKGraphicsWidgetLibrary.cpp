// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Widget/VimorSDKGraphicsWidgetLibrary.h"

namespace vimor
{
VimorSDKGraphicsWidgetLibrary::VimorSDKGraphicsWidgetLibrary()
{
    // The registration order is fixed: GraphicsWidget, ObjectHelper, the "Helper" generator, the
    // point, segment and quadrilateral helpers and the edition helpers are declared here, in this
    // order, once their classes exist.
}

VimorSDKGraphicsWidgetLibrary::~VimorSDKGraphicsWidgetLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKGraphicsWidgetLibrary::getName() const
{
    return "Widget";
}

} // namespace vimor
