// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapMode.h"

namespace vimor
{
// Numbers the names from 0 in list order, which therefore has to match the Value enumeration:
// "repeat" is fourth and gets 3.
void FrameWrapMode::addValues (qel::EnumerationClass& cls)
{
    int value = 0;
    for (const char* name : { "transparent", "black", "white", "repeat", "mirroredRepeat", "edge", "blurredEdge" })
        cls.addValue (name, value++);
}
} // namespace vimor
