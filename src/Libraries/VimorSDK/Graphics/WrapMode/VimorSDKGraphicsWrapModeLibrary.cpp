// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/WrapMode/VimorSDKGraphicsWrapModeLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/CoordinateWrapModes.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapModes.h"

namespace vimor
{
// Registers the wrap-mode enumeration and the two classes built on it, and removes them on
// destruction. FrameWrapMode comes first, and the other two name it as the type of their
// variables.
VimorSDKGraphicsWrapModeLibrary::VimorSDKGraphicsWrapModeLibrary()
{
    qel::declareEnumeration<FrameWrapMode> (*this, "FrameWrapMode");
    qel::declareClass<FrameWrapModes> (*this, "FrameWrapModes", "Object");
    qel::declareClass<CoordinateWrapModes> (*this, "CoordinateWrapModes", "Object");
}

VimorSDKGraphicsWrapModeLibrary::~VimorSDKGraphicsWrapModeLibrary()
{
    // Taken by value, so the loop does not walk the library's own list while removeClass changes
    // it.
    const auto classes = getClasses();
    // Last registered, first removed: the classes with FrameWrapMode variables go before
    // FrameWrapMode itself.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKGraphicsWrapModeLibrary::getName() const
{
    return "WrapMode";
}

} // namespace vimor
