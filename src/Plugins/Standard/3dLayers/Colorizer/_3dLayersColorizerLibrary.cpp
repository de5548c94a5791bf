// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Colorizer/_3dLayersColorizerLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <new>

namespace vimor
{
_3dLayersColorizerLibrary::_3dLayersColorizerLibrary()
{
    // One row per class, in registration order.
    [[maybe_unused]] const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
}

_3dLayersColorizerLibrary::~_3dLayersColorizerLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersColorizerLibrary::getName() const
{
    return "Colorizer";
}

qel::Library* create3dLayersColorizerLibrary()
{
    return new (std::nothrow) _3dLayersColorizerLibrary();
}

} // namespace vimor
