// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The file component's child library "Message": the file messages, registered in a fixed order
    and removed in the reverse order. */
class VimorSDKFileMessageLibrary : public qel::Library
{
public:
    /** Declares the message classes, in order. */
    VimorSDKFileMessageLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKFileMessageLibrary() override;
    /** "Message". */
    juce::String getName() const override;
};

} // namespace vimor
