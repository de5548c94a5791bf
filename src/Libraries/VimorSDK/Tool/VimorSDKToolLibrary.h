// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's tool classes "Tool": the bank base, then the function and animation classes as child libraries.
*/
class VimorSDKToolLibrary : public qel::Library
{
public:
    /** Declares the tool classes and adds the function and animation libraries. */
    VimorSDKToolLibrary();
    /** Removes the classes in reverse order. */
    ~VimorSDKToolLibrary() override;
    /** "Tool". */
    juce::String getName() const override;
};

} // namespace vimor
