// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Distort/_3dLayersModifierDistortLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Modifier/HostingNodeModifierClass.h"
#include "Plugins/Standard/3dLayers/Modifier/ReferentialModifiers.h"

namespace vimor
{
_3dLayersModifierDistortLibrary::_3dLayersModifierDistortLibrary()
{
    [[maybe_unused]] const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
}

_3dLayersModifierDistortLibrary::~_3dLayersModifierDistortLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersModifierDistortLibrary::getName() const
{
    return "Distort";
}

} // namespace vimor
