// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Plugins/Miscellaneous/Setup/Mapper/GridMapperItem.h"
#include "Plugins/Miscellaneous/Setup/Mapper/PlacedMapperItem.h"

namespace vimor
{
class ContentArea;

/** A grid item placed on the output: draws through its placement's transform. */
class PlacedGridMapperItem : public PlacedMapperItem<GridMapperItem>
{
    /** Declares placement. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PlacedGridMapperItem, GridMapperItem);

    /** Parents its declared members. */
    PlacedGridMapperItem();

    /** renderGrid through the placement's transform (none without placement). */
    void renderUV (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacity) override;
    /** The grid's helpers under the placement's matrix. */
    void renderCustomHelpers (GraphicsRenderer& renderer) override;
};

/**
    The whole input, bent by the grid and placed inside targetArea (the full output without one).
    A new mapper holds one.
*/
class FullMapperItem : public PlacedGridMapperItem
{
    /** Declares targetArea. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FullMapperItem, PlacedGridMapperItem);
    /** No target area. */
    FullMapperItem();
    /** Unbinds the output transform. */
    ~FullMapperItem() override;

    /** renderGrid through the target area's matrix times the placement's. */
    void renderUV (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacity) override;
    /** The item under the target area's matrix. */
    void collectHelpers (HelpersHost& host) override;
    /** The grid's helpers under the matrix renderUV draws with. */
    void renderCustomHelpers (GraphicsRenderer& renderer) override;
    /** The target area when set; else the default. */
    Canvas* getCanvasOf (qel::Object* object) override;
    /** The target area's changes (1664 without one) plus the grid's version. */
    std::int64_t computeContentVersion() override;

    /** The content area the item lies in; the full output when empty. */
    qel::WeakPointer<ContentArea> targetArea;

private:
    Homogeneous2dTransform outputTransform;
};

/** A grid item whose source is a region of the input tied to a content area. */
class AreaRelatedMapperItem : public PlacedGridMapperItem
{
    /** Declares area. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AreaRelatedMapperItem, PlacedGridMapperItem);
    /** No area. */
    AreaRelatedMapperItem();
    /** Unbinds the source texture. */
    ~AreaRelatedMapperItem() override;

    /** The transform that selects the source region; null for the whole input. */
    virtual Transform2d* getSourceTransform() = 0;

    /** The standard UV texture, seen through getSourceTransform when there is one. */
    Texture* getSourceTexture (GraphicsRenderer& renderer, FrameBufferRenderer* context) override;
    /** The area's changes (1664 without one) plus the grid's version. */
    std::int64_t computeContentVersion() override;
    /** Declares area and the area's own dependencies, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** "No selected content area" without area; else the element's validity. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** "[[" + the area's label + "]]" when area is set; else the element's. */
    juce::String getDefaultLabel() const override;

    /** The content area the item is about. */
    qel::WeakPointer<ContentArea> area;

protected:
    /** The UV texture through the source transform. */
    ExtractedTexture sourceTexture;
};

/** The region of a content area of the input, bent by the grid and placed on the output. */
class AreaMapperItem : public AreaRelatedMapperItem
{
    QEL_OBJECT (AreaMapperItem, AreaRelatedMapperItem)

public:
    /** The source transform parented. */
    AreaMapperItem();

    /** A copy of the area's placement matrix; null without area. */
    Transform2d* getSourceTransform() override;
    /** For what lies in the placement, the area when set; else the default. */
    Canvas* getCanvasOfDescendant (qel::Object* object) override;

private:
    Homogeneous2dTransform areaTransform;
};

/** The region the extractor selects from the input, bent by the grid and placed inside area. */
class RemapMapperItem : public AreaRelatedMapperItem
{
    /** Redeclares placement's default and declares extractor. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RemapMapperItem, AreaRelatedMapperItem);
    /** No extractor yet (the declared default sets one). */
    RemapMapperItem();
    /** Unbinds the output transform. */
    ~RemapMapperItem() override;

    /** The extractor's transform; null without one. */
    Transform2d* getSourceTransform() override;
    /** As the full item, with area as the target area. */
    void renderUV (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacity) override;
    /** As the full item, with area as the target area. */
    void collectHelpers (HelpersHost& host) override;
    /** As the full item, with area as the target area. */
    void renderCustomHelpers (GraphicsRenderer& renderer) override;
    /** For the extractor and below, the canvas of the enclosing mapper's input; else the default. */
    Canvas* getCanvasOf (qel::Object* object) override;
    /** As getCanvasOf. */
    Canvas* getCanvasOfDescendant (qel::Object* object) override;

    /** Selects the source region in the input. */
    qel::OwnedPointer<Placement2d> extractor;

private:
    Canvas* findInputCanvas (qel::Object* object);
    Homogeneous2dTransform outputTransform;
};

/** Items placed together, their opacity multiplied by the group's. */
class GroupMapperItem : public PlacedMapperItem<MapperItem>
{
    /** Declares placement and items. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupMapperItem, MapperItem);
    /** No items. */
    GroupMapperItem();

    /** Whether an active child needs depth. */
    bool needsDepth() override;
    /** Every active child under the placement's matrix, at opacity times the group's. */
    void renderUV (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacity) override;
    /** The group, then under the placement's matrix every active child's helpers. */
    void collectHelpers (HelpersHost& host) override;
    /** Whether an active child has custom helpers. */
    bool hasCustomHelpers() override;
    /** The active children's custom helpers under the placement's matrix. */
    void renderCustomHelpers (GraphicsRenderer& renderer) override;

    /** The children. */
    qel::OwnedVector<MapperItem> items;
};

/** Whether object is pointer or lies below it. */
bool isWithin (const qel::Object* object, const qel::Object& pointer) noexcept;

} // namespace vimor
