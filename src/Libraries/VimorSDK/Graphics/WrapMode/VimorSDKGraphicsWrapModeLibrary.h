// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The wrap-mode component "WrapMode": FrameWrapMode, FrameWrapModes and CoordinateWrapModes,
    registered in this order and removed in the reverse order. */
class VimorSDKGraphicsWrapModeLibrary : public qel::Library
{
public:
    /** Declares the three classes. */
    VimorSDKGraphicsWrapModeLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKGraphicsWrapModeLibrary() override;
    /** "WrapMode". */
    juce::String getName() const override;
};

} // namespace vimor
