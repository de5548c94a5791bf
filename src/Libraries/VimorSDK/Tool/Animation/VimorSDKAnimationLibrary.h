// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's animation classes "Animation": the enumerations, transports, play parameters,
    animations and cues, registered in order and removed in exactly the reverse order.
*/
class VimorSDKAnimationLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    VimorSDKAnimationLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKAnimationLibrary() override;
    /** "Animation". */
    juce::String getName() const override;
};

} // namespace vimor
