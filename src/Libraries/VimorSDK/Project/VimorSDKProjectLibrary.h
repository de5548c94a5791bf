// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's project component "Project": its child components "Pipeline" and "Stage", then the
    project's own classes; removed in the reverse order.
*/
class VimorSDKProjectLibrary : public qel::Library
{
public:
    /** Adds the child components, then declares the classes. */
    VimorSDKProjectLibrary();
    /** Removes the classes, then the child components. */
    ~VimorSDKProjectLibrary() override;
    /** "Project". */
    juce::String getName() const override;
};

} // namespace vimor
