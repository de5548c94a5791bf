// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's 3D layer component "3d", a child library of the layer component. For now it holds
    what compositions need of the 3D scene model: 3D placements, frustums and cameras. Classes are
    removed in the reverse order of their registration.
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
