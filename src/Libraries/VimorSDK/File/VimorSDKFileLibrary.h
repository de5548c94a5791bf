// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's file component "File": files, directories, media directories, the data root, its
    configuration and the data service, registered in a fixed order, then the child library
    "Message"; removed in exactly the reverse order.
*/
class VimorSDKFileLibrary : public qel::Library
{
public:
    /** Declares the classes, in order, then adds the message library. */
    VimorSDKFileLibrary();
    /** Removes the message library, then the classes in reverse order. */
    ~VimorSDKFileLibrary() override;
    /** "File". */
    juce::String getName() const override;
};

} // namespace vimor
