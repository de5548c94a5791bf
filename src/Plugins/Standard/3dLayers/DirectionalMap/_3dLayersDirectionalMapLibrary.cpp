// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/DirectionalMap/_3dLayersDirectionalMapLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/UniformDirectionalMap.h"

#include <new>

namespace vimor
{
_3dLayersDirectionalMapLibrary::_3dLayersDirectionalMapLibrary()
{
    // One row per class, in registration order.
    [[maybe_unused]] const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareClass<UniformDirectionalMap> (*this, "UniformDirectionalMap", "DirectionalMap"));
    declare (declareUniformDirectionalMapGenerator (*this));
}

_3dLayersDirectionalMapLibrary::~_3dLayersDirectionalMapLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersDirectionalMapLibrary::getName() const
{
    return "DirectionalMap";
}

qel::Library* create3dLayersDirectionalMapLibrary()
{
    return new (std::nothrow) _3dLayersDirectionalMapLibrary();
}

} // namespace vimor
