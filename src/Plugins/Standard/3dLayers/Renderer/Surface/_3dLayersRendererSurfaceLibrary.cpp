// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Surface/_3dLayersRendererSurfaceLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/NewGenericPBRSurfaceFragmentColorShader.h"

#include <new>

namespace vimor
{
_3dLayersRendererSurfaceLibrary::_3dLayersRendererSurfaceLibrary()
{
    // One row per class, in registration order.
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareClass<NewGenericPBRSurfaceFragmentColorShader> (*this, "NewGenericPBRSurfaceFragmentColorShader", "LightedPBRSurfaceFragmentColorShader"));
}

_3dLayersRendererSurfaceLibrary::~_3dLayersRendererSurfaceLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersRendererSurfaceLibrary::getName() const
{
    return "Surface";
}

qel::Library* create3dLayersRendererSurfaceLibrary()
{
    return new (std::nothrow) _3dLayersRendererSurfaceLibrary();
}

} // namespace vimor
