// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

#include <vector>

namespace vimor
{
/** The link target library "Target": declares the target classes in order and removes them
    last first. */
class ToolLinkTargetLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    ToolLinkTargetLibrary();
    /** "Target". */
    juce::String getName() const override;

private:
    std::vector<qel::Class*> classes;
};

} // namespace vimor
