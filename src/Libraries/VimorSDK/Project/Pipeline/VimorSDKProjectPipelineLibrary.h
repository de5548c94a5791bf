// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's pipeline component "Pipeline": the classes of the set-up pipeline, registered in a
    fixed order and removed in the reverse order. A child library of the project component.
*/
class VimorSDKProjectPipelineLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    VimorSDKProjectPipelineLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKProjectPipelineLibrary() override;
    /** "Pipeline". */
    juce::String getName() const override;
};

} // namespace vimor
