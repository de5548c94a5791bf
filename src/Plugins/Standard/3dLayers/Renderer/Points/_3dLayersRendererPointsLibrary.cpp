// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Points/_3dLayersRendererPointsLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/PointsToSortRenderedGeometry.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/SpritePointsNodeRenderer.h"

#include <new>

namespace vimor
{
_3dLayersRendererPointsLibrary::_3dLayersRendererPointsLibrary()
{
    // One row per class, in registration order.
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareClass<PointsToSortGeometryShader> (*this, "PointsToSortGeometryShader", "GeometryShader"));
    declare (qel::declareClass<PointsToSortRenderedGeometry> (*this, "PointsToSortRenderedGeometry", "PointsRenderedGeometry"));

    declare (qel::declareEnumeration<SpriteInterpolationType> (*this, "SpriteInterpolationType"));
    declare (qel::declareEnumeration<Axis3dPair> (*this, "Axis3dPair"));
    declare (qel::declareEnumeration<SpriteSizeType> (*this, "SpriteSizeType"));
    declare (qel::declareClass<SpritePointsGeometryShader> (*this, "SpritePointsGeometryShader", "GeometryShader"));
    declare (qel::declareClass<SpritePointsFragmentColorShader> (*this, "SpritePointsFragmentColorShader", "LightFragmentColorShader"));
    declare (qel::declareClass<SpritePointsSizeParameters> (*this, "SpritePointsSizeParameters", "Object"));
    declare (qel::declareClass<SpritePointsPlacementParameters> (*this, "SpritePointsPlacementParameters", "Object"));
    declare (qel::declareClass<SpritePointsSpriteParameters> (*this, "SpritePointsSpriteParameters", "Object"));
    declare (qel::declareClass<SpritePointsNodeRenderer> (*this, "SpritePointsNodeRenderer", "NodeRenderer"));
}

_3dLayersRendererPointsLibrary::~_3dLayersRendererPointsLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersRendererPointsLibrary::getName() const
{
    return "Points";
}

qel::Library* create3dLayersRendererPointsLibrary()
{
    return new (std::nothrow) _3dLayersRendererPointsLibrary();
}

} // namespace vimor
