// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The SDK's stage component "Stage": the stage elements, nodes and displays, in a fixed order;
    removed in the reverse order. */
class VimorSDKProjectStageLibrary : public qel::Library
{
public:
    /** Declares the classes. */
    VimorSDKProjectStageLibrary();
    /** Removes the classes. */
    ~VimorSDKProjectStageLibrary() override;
    /** "Stage". */
    juce::String getName() const override;
};

} // namespace vimor
