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
#include "Plugins/Miscellaneous/Setup/SetupShaderSources.h"

namespace vimor
{
// Each class is registered by its C++ type, by the name declarations use for it and by a text
// naming its base, which may carry arguments as in OwnedVector(MapperPoint). The order matters: a
// base or element type from this list stands above the classes that name it, so MapperPoint
// precedes its vector and MapperItem precedes GridMapperItem. A new class belongs below whatever
// it refers to. The options carry abstractness, attributes and, for shader-backed classes, the
// source found by withSetupShaderSource.
SetupMapperLibrary::SetupMapperLibrary()
{
    // Shared by the abstract classes that need no attributes; MapperItem and AreaRelatedMapperItem
    // spell out their options because they add some.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<MapperExtractedTexture> (*this, "MapperExtractedTexture", "ExtractedTexture", withSetupShaderSource ("Mapper/MapperExtractedTexture.kglsl"));
    // Attribute values are texts in the declaration language, so a string needs its own inner
    // quotes, while False and the set {ProcessorCompo, SceneVirtualScreen} further down are
    // written bare.
    qel::declareClass<MapperItem> (*this, "MapperItem", "Element", { .isAbstract = true, .attributes = { { "mainValue", "\"opacity\"" } } });
    qel::declareClass<MapperPoint> (*this, "MapperPoint", "Object");
    qel::declareClass<MapperPointOwnedVector> (*this, "MapperPointOwnedVector", "OwnedVector(MapperPoint)");
    qel::declareClass<MapperShape> (*this, "MapperShape", "Object", abstract);
    qel::declareClass<TriangleMapperShape> (*this, "TriangleMapperShape", "MapperShape");
    qel::declareClass<QuadMapperShape> (*this, "QuadMapperShape", "MapperShape");
    qel::declareEnumeration<GridMapperItemMode> (*this, "GridMapperItemMode");
    qel::declareClass<GridMapperItem> (*this, "GridMapperItem", "MapperItem", abstract);
    qel::declareClass<PlacedGridMapperItem> (*this, "PlacedGridMapperItem", "GridMapperItem", abstract);
    qel::declareClass<FullMapperItem> (*this, "FullMapperItem", "PlacedGridMapperItem");
    qel::declareClass<AreaRelatedMapperItem> (*this, "AreaRelatedMapperItem", "PlacedGridMapperItem", { .isAbstract = true, .attributes = { { "secondValue", "\"area\"" } } });
    qel::declareClass<AreaMapperItem> (*this, "AreaMapperItem", "AreaRelatedMapperItem", { .attributes = { { "requiresAncestorOfClass", "\"ProcessorCompo\"" } } });
    qel::declareClass<RemapMapperItem> (*this, "RemapMapperItem", "AreaRelatedMapperItem", { .attributes = { { "requiresAncestorOfClass", "\"SceneVirtualScreen\"" } } });
    // The attributes go in through withSetupShaderSource, so that one options value carries both
    // them and the shader source.
    qel::declareClass<SurfaceMapperItemFragmentModifier> (*this, "SurfaceMapperItemFragmentModifier", "VertexMaskBasedFragmentModifier", withSetupShaderSource ("Mapper/SurfaceMapperItemFragmentModifier.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    qel::declareClass<SurfaceCutoffParameters> (*this, "SurfaceCutoffParameters", "Object");
    // Derives from GridMapperItem and not from PlacedGridMapperItem: where it appears follows from
    // the projector's view of the surface, not from a 2D placement.
    qel::declareClass<SurfaceMapperItem> (*this, "SurfaceMapperItem", "GridMapperItem", { .attributes = { { "requiresAncestorOfClass", "\"VideoProjector\"" }, { "secondValue", "\"surface\"" } } });
    qel::declareClass<GroupMapperItem> (*this, "GroupMapperItem", "MapperItem");
    qel::declareClass<MapperDebugTexture> (*this, "MapperDebugTexture", "Texture", withSetupShaderSource ("Mapper/MapperDebugTexture.kglsl"));
    qel::declareClass<MapperLayerGenerator> (*this, "MapperLayerGenerator", "ConfigurableResolutionLayerGenerator", { .attributes = { { "requiresAncestorOfClass", "{ProcessorCompo, SceneVirtualScreen}" } } });
    qel::declareClass<LayerToMapperItem> (*this, "LayerToMapperItem", "OwnedPointerConverter({sourcePointed=Layer, targetPointed=MapperItem})");
}

juce::String SetupMapperLibrary::getName() const
{
    return "Mapper";
}

} // namespace vimor
