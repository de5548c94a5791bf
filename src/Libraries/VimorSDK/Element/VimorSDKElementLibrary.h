// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's element component "Element": the element presets and preset selector, the element
    with its annotated form and selection, and the tool bases, registered in that order and
    removed in exactly the reverse order; each class's meta-class pointer (qel::classOf) is set
    while it is registered and null otherwise.
*/
class VimorSDKElementLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    VimorSDKElementLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKElementLibrary() override;
    /** "Element". */
    juce::String getName() const override;
};

} // namespace vimor
