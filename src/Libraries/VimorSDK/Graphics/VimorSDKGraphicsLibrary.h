// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's graphics component "Graphics": the classes of the shading core, the renderer
    interface and the standard resources, then the area's sub-components as child libraries. The
    destructor removes the child libraries in the reverse order, then the classes in the reverse
    order of registration.
*/
class VimorSDKGraphicsLibrary : public qel::Library
{
public:
    /** Declares the classes, then adds the child libraries, in order. */
    VimorSDKGraphicsLibrary();
    /** Removes the child libraries, then the classes, in reverse order. */
    ~VimorSDKGraphicsLibrary() override;
    /** "Graphics". */
    juce::String getName() const override;
};

} // namespace vimor
