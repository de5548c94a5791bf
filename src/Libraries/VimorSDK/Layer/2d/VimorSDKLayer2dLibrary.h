// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's 2D layer component "2d": its classes and class generators, registered in a fixed order
    and removed in exactly the reverse order.
*/
class VimorSDKLayer2dLibrary : public qel::Library
{
public:
    /** Declares the classes and generators, in order. */
    VimorSDKLayer2dLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKLayer2dLibrary() override;
    /** "2d". */
    juce::String getName() const override;
};

} // namespace vimor
