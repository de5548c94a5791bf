// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's engine component "Engine": the frame information, the engine configuration, the
    rendering context, the engine and the local element object space, registered in that order
    and removed in exactly the reverse order; each class's meta-class pointer (qel::classOf) is
    set while it is registered and null otherwise.
*/
class VimorSDKEngineLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    VimorSDKEngineLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKEngineLibrary() override;
    /** "Engine". */
    juce::String getName() const override;
};

} // namespace vimor
