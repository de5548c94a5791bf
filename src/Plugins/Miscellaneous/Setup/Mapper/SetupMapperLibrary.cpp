// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/SetupMapperLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Miscellaneous/Setup/Mapper/LayerToMapperItem.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperDebugTexture.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperExtractedTexture.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperItems.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperLayerGenerator.h"
#include "Plugins/Miscellaneous/Setup/Mapper/SurfaceMapperItem.h"

namespace vimor
{
SetupMapperLibrary::SetupMapperLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<MapperExtractedTexture> (*this, "MapperExtractedTexture", "ExtractedTexture");
    qel::declareClass<MapperItem> (*this, "MapperItem", "Element", abstract);
    qel::declareClass<MapperPoint> (*this, "MapperPoint", "Object");
    qel::declareClass<MapperPointOwnedVector> (*this, "MapperPointOwnedVector", "OwnedVector(MapperPoint)");
    qel::declareClass<MapperShape> (*this, "MapperShape", "Object", abstract);
    qel::declareClass<TriangleMapperShape> (*this, "TriangleMapperShape", "MapperShape");
    qel::declareClass<QuadMapperShape> (*this, "QuadMapperShape", "MapperShape");
    qel::declareEnumeration<GridMapperItemMode> (*this, "GridMapperItemMode");
    qel::declareClass<GridMapperItem> (*this, "GridMapperItem", "MapperItem", abstract);
    qel::declareClass<PlacedGridMapperItem> (*this, "PlacedGridMapperItem", "GridMapperItem", abstract);
    qel::declareClass<FullMapperItem> (*this, "FullMapperItem", "PlacedGridMapperItem");
    qel::declareClass<AreaRelatedMapperItem> (*this, "AreaRelatedMapperItem", "PlacedGridMapperItem", abstract);
    qel::declareClass<AreaMapperItem> (*this, "AreaMapperItem", "AreaRelatedMapperItem");
    qel::declareClass<RemapMapperItem> (*this, "RemapMapperItem", "AreaRelatedMapperItem");
    qel::declareClass<SurfaceMapperItemFragmentModifier> (*this, "SurfaceMapperItemFragmentModifier", "VertexMaskBasedFragmentModifier");
    qel::declareClass<SurfaceCutoffParameters> (*this, "SurfaceCutoffParameters", "Object");
    qel::declareClass<SurfaceMapperItem> (*this, "SurfaceMapperItem", "GridMapperItem");
    qel::declareClass<GroupMapperItem> (*this, "GroupMapperItem", "MapperItem");
    qel::declareClass<MapperDebugTexture> (*this, "MapperDebugTexture", "Texture");
    qel::declareClass<MapperLayerGenerator> (*this, "MapperLayerGenerator", "ConfigurableResolutionLayerGenerator");
    qel::declareClass<LayerToMapperItem> (*this, "LayerToMapperItem", "OwnedPointerConverter({sourcePointed=Layer, targetPointed=MapperItem})");
}

juce::String SetupMapperLibrary::getName() const
{
    return "Mapper";
}

} // namespace vimor
