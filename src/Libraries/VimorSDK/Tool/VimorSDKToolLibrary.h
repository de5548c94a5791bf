// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's tool classes "Tool": the bank base, then the animation classes as a child library.
*/
class VimorSDKToolLibrary : public qel::Library
{
public:
    /** Declares the tool classes and adds the animation library. */
    VimorSDKToolLibrary();
    /** Removes the classes in reverse order. */
    ~VimorSDKToolLibrary() override;
    /** "Tool". */
    juce::String getName() const override;
};

} // namespace vimor
