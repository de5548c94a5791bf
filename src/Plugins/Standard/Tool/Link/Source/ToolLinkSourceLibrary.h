// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

#include <vector>

namespace vimor
{
/** The link source library "Source": declares the source classes in order and removes them
    last first. */
class ToolLinkSourceLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    ToolLinkSourceLibrary();
    /** "Source". */
    juce::String getName() const override;

private:
    std::vector<qel::Class*> classes;
};

} // namespace vimor
