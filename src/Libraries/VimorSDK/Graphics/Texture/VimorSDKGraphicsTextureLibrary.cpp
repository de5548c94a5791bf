// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/VimorSDKGraphicsTextureLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
VimorSDKGraphicsTextureLibrary::VimorSDKGraphicsTextureLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<Texture> (*this, "Texture", "Object", abstract);
}

VimorSDKGraphicsTextureLibrary::~VimorSDKGraphicsTextureLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKGraphicsTextureLibrary::getName() const
{
    return "Texture";
}

} // namespace vimor
