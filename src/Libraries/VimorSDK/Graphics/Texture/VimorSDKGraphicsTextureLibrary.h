// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's texture component "Texture": the alpha interpreters, the texture-graph node classes,
    the depth and directional maps and the 3D textures, registered in a fixed order and removed in
    exactly the reverse order. A child library of the graphics component.
*/
class VimorSDKGraphicsTextureLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    VimorSDKGraphicsTextureLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKGraphicsTextureLibrary() override;
    /** "Texture". */
    juce::String getName() const override;
};

} // namespace vimor
