// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The widget component "Widget": the on-canvas editing widgets and object helpers. Its classes
    are declared here in their fixed order as they are built, and removed in the reverse order. */
class VimorSDKGraphicsWidgetLibrary : public qel::Library
{
public:
    /** Declares the widget classes. */
    VimorSDKGraphicsWidgetLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKGraphicsWidgetLibrary() override;
    /** "Widget". */
    juce::String getName() const override;
};

} // namespace vimor
