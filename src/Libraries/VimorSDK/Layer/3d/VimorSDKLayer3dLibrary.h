// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's 3D layer component "3d", a child library of the layer component: 3D placements and
    placed elements, frustums and cameras. Classes are removed in the reverse order of their
    registration.
*/
class VimorSDKLayer3dLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    VimorSDKLayer3dLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKLayer3dLibrary() override;
    /** "3d". */
    juce::String getName() const override;
};

} // namespace vimor
