// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/MapperItems.h"

#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperLayerGenerator.h"

namespace vimor
{
namespace
{
// Draws regions of a mapper's input through grids, places them on the output, and nests them in
// groups. For drawing, renderUV settles the output matrix, which is the placement alone or a
// content area's matrix times the placement, and hands it to renderGrid. What gets sampled is
// settled separately by getSourceTexture, which can narrow the standard UV texture with a source
// transform. Custom helpers are drawn under the same matrix as the item. Changes to a linked area
// show up in the item's content version, and each window matrix pushed here has to be popped
// again.
constexpr std::int64_t versionWithoutArea = 1664;

/** The area's placement matrix widened to 4x4; the identity without area. */
glm::mat4 getAreaMatrix (ContentArea* area)
{
    return area != nullptr ? homogeneous2dToMatrix4d (area->placementTransform.matrix.getMatrix()) : glm::mat4 (1.0f);
}

std::int64_t getAreaVersion (ContentArea* area)
{
    // An area with 3 changes whose transform has 4 yields 7; without an area the fixed number
    // takes the place of that sum, so setting or clearing the pointer shows in the version as
    // well.
    return area != nullptr ? (std::int64_t) (area->getNumChanges() + area->placementTransform.getNumChanges()) : versionWithoutArea;
}

/** Draws a placed grid item through area × placement, as full and remap items do. */
void renderInArea (PlacedGridMapperItem& item, Homogeneous2dTransform& transform, ContentArea* area, GraphicsRenderer& renderer, FrameBufferRenderer* context,
                   double opacity)
{
    // The placement applies first, then the area. If the placement scales by 0.5 and the area
    // shifts by 0.25, x = 1 goes to 0.5 and then 0.75; the reverse order would give 0.625. The
    // transform is a member of the item, so the address passed on outlives this call.
    transform.matrix.setMatrix (matrix4dToHomogeneous2d (getAreaMatrix (area) * item.getPlacementMatrix()));
    item.renderGrid (renderer, context, opacity, &transform);
}

void collectInArea (MapperItem& item, ContentArea* area, HelpersHost& host)
{
    // Leaves before the push, so the host's matrix stack is untouched when there is no area.
    if (area == nullptr)
        return;
    host.pushWindowMatrix (getAreaMatrix (area));
    host.helper (&item);
    host.popWindowMatrix();
}

void renderHelpersInArea (PlacedGridMapperItem& item, ContentArea* area, GraphicsRenderer& renderer)
{
    // The mapper calls renderCustomHelpers on its active items as soon as one of them has custom
    // helpers, so an item without any has to drop out here itself.
    if (! item.hasCustomHelpers())
        return;
    // Must be the same product as in renderInArea, or the wireframe would drift away from the
    // drawn grid.
    renderer.pushWindowMatrix (getAreaMatrix (area) * item.getPlacementMatrix());
    item.renderWireframe (renderer, { 1.0f, 0.0f, 0.0f, 1.0f }, false);
    renderer.popWindowMatrix();
}
} // namespace

bool isWithin (const qel::Object* object, const qel::Object& pointer) noexcept
{
    // The walk starts at object itself, so pointer counts as within itself, and a null object
    // gives false. Identity is by address: callers pass the owning pointer member, not the object
    // it holds, so replacing the held object does not upset the test.
    for (; object != nullptr; object = object->getParent())
        if (object == &pointer)
            return true;
    return false;
}

//==============================================================================
void PlacedGridMapperItem::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PlacedGridMapperItem::placement, "OwnedPointer(Placement2d)", "placement", { { "default", "=> 'Parametric2dPlacement void" } });
}

PlacedGridMapperItem::PlacedGridMapperItem()
{
    qel::parentDeclaredMembers (*this);
}

void PlacedGridMapperItem::renderUV (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacityFactor)
{
    renderGrid (renderer, context, opacityFactor, getPlacementTransform());
}

void PlacedGridMapperItem::renderCustomHelpers (GraphicsRenderer& renderer)
{
    // The base class draws the grid's helpers without regard to the placement, so the matrix is
    // put around that call, matching the transform renderUV passes to renderGrid.
    renderer.pushWindowMatrix (getPlacementMatrix());
    GridMapperItem::renderCustomHelpers (renderer);
    renderer.popWindowMatrix();
}

//==============================================================================
void FullMapperItem::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FullMapperItem::targetArea, "WeakPointer(ContentArea)", "targetArea");
}

FullMapperItem::FullMapperItem()
{
    qel::parentDeclaredMembers (*this);
}

FullMapperItem::~FullMapperItem() = default;

void FullMapperItem::renderUV (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacityFactor)
{
    renderInArea (*this, outputTransform, targetArea.get(), renderer, context, opacityFactor);
}

void FullMapperItem::collectHelpers (HelpersHost& host)
{
    collectInArea (*this, targetArea.get(), host);
}

void FullMapperItem::renderCustomHelpers (GraphicsRenderer& renderer)
{
    renderHelpersInArea (*this, targetArea.get(), renderer);
}

Canvas* FullMapperItem::getCanvasOf (qel::Object* object)
{
    // A set target area answers for whatever object is asked about; object matters only to the
    // fallback.
    if (auto* area = targetArea.get())
        return area;
    return PlacedGridMapperItem::getCanvasOf (object);
}

std::int64_t FullMapperItem::computeContentVersion()
{
    return getAreaVersion (targetArea.get()) + PlacedGridMapperItem::computeContentVersion();
}

//==============================================================================
void AreaRelatedMapperItem::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AreaRelatedMapperItem::area, "WeakPointer(ContentArea)", "area");
}

AreaRelatedMapperItem::AreaRelatedMapperItem()
{
    qel::parentDeclaredMembers (*this);
}

AreaRelatedMapperItem::~AreaRelatedMapperItem()
{
    sourceTexture.texture.set (nullptr, false);
    sourceTexture.transform.set (nullptr, false);
}

Texture* AreaRelatedMapperItem::getSourceTexture (GraphicsRenderer& renderer, FrameBufferRenderer* context)
{
    // The qualified call fetches the plain UV texture from the base class; an unqualified one
    // would call this override again without end.
    auto* uv = PlacedGridMapperItem::getSourceTexture (renderer, context);
    // Subclasses choose the region here: the area item hands out its area's matrix, the remap item
    // its extractor's transform. A null transform leaves the whole input in view.
    auto* transform = getSourceTransform();
    if (uv == nullptr || transform == nullptr)
        return uv;
    // One member texture is bound anew on each call, so the result is valid only while the item
    // lives, and it shows the transform bound last.
    sourceTexture.texture.set (uv, true);
    sourceTexture.transform.set (transform, true);
    return &sourceTexture;
}

std::int64_t AreaRelatedMapperItem::computeContentVersion()
{
    return getAreaVersion (area.get()) + PlacedGridMapperItem::computeContentVersion();
}

void AreaRelatedMapperItem::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // Both levels are needed: the pointer itself covers choosing another area, and the area's own
    // dependencies cover edits inside it.
    declarator.declareDependency (&area);
    if (auto* a = area.get())
        a->declareVariableDependencies (declarator);
    PlacedGridMapperItem::declareVariableDependencies (declarator);
}

bool AreaRelatedMapperItem::checkValidity (qel::SuccessStatus& result)
{
    // An item without an area fails at once, and the base class is not consulted, so its message
    // cannot replace this one.
    if (area.get() == nullptr)
    {
        result.setError ("No selected content area");
        return false;
    }
    return PlacedGridMapperItem::checkValidity (result);
}

juce::String AreaRelatedMapperItem::getDefaultLabel() const
{
    // The cast only lifts the constness this method puts on the member, in order to call get. An
    // area labelled Left gives "[[Left]]".
    if (auto* a = const_cast<qel::WeakPointer<ContentArea>&> (area).get())
        return "[[" + a->getFriendlyName() + "]]";
    return PlacedGridMapperItem::getDefaultLabel();
}

//==============================================================================
AreaMapperItem::AreaMapperItem() = default;

Transform2d* AreaMapperItem::getSourceTransform()
{
    auto* a = area.get();
    if (a == nullptr)
        return nullptr;
    // The matrix is copied afresh on each call, so the source region follows the area when it
    // moves. The caller gets a pointer to the item's own member, not to the area's transform.
    areaTransform.matrix.setMatrix (a->placementTransform.matrix.getMatrix());
    return &areaTransform;
}

Canvas* AreaMapperItem::getCanvasOfDescendant (qel::Object* object)
{
    // Only the placement and what lies below it are measured against the area; other descendants
    // keep the inherited canvas.
    if (auto* a = area.get(); a != nullptr && isWithin (object, placement))
        return a;
    return AreaRelatedMapperItem::getCanvasOfDescendant (object);
}

//==============================================================================
void RemapMapperItem::declareVariables (qel::DeclarationContext& c)
{
    // Changes attributes of the inherited placement variable instead of declaring a second one
    // under the same name.
    c.variableAttribute ("placement", "default", "=> 'Parametric2dPlacement {scale = => 'SizePlacement2dScale {size={width=1.0,height=1.0}}}");
    c.variableAttribute ("placement", "advanced", "True");
    c.variable (&RemapMapperItem::extractor, "OwnedPointer(Placement2d)", "extractor",
                { { "default", "=> 'Parametric2dPlacement {anchor={x=0.0,y=0.0}, position={x=0.0,y=0.0}, scale = => 'SizePlacement2dScale {size={width=1.0,height=1.0}}}" } });
}

RemapMapperItem::RemapMapperItem()
{
    qel::parentDeclaredMembers (*this);
}

RemapMapperItem::~RemapMapperItem() = default;

Transform2d* RemapMapperItem::getSourceTransform()
{
    // Without an extractor the null result makes getSourceTexture return the full UV texture, so
    // the item shows the whole input.
    auto* p = extractor.get();
    return p != nullptr ? p->getTransform2d() : nullptr;
}

void RemapMapperItem::renderUV (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacityFactor)
{
    // Here area is the destination. The source comes from the extractor alone, whereas
    // AreaMapperItem reads its source region from area.
    renderInArea (*this, outputTransform, area.get(), renderer, context, opacityFactor);
}

void RemapMapperItem::collectHelpers (HelpersHost& host)
{
    collectInArea (*this, area.get(), host);
}

void RemapMapperItem::renderCustomHelpers (GraphicsRenderer& renderer)
{
    renderHelpersInArea (*this, area.get(), renderer);
}

Canvas* RemapMapperItem::findInputCanvas (qel::Object* object)
{
    // Null tells both callers to use the inherited canvas. It results when object lies outside the
    // extractor, when no mapper encloses the item, and when that mapper has no input.
    if (! isWithin (object, extractor))
        return nullptr;
    // The search climbs the parent chain, so it also finds the mapper from an item nested in
    // groups.
    auto* mapper = findParentOfClass<MapperLayerGenerator>();
    auto* input = mapper != nullptr ? mapper->input.get() : nullptr;
    return input;
}

Canvas* RemapMapperItem::getCanvasOf (qel::Object* object)
{
    if (auto* canvas = findInputCanvas (object))
        return canvas;
    return AreaRelatedMapperItem::getCanvasOf (object);
}

Canvas* RemapMapperItem::getCanvasOfDescendant (qel::Object* object)
{
    if (auto* canvas = findInputCanvas (object))
        return canvas;
    return AreaRelatedMapperItem::getCanvasOfDescendant (object);
}

//==============================================================================
void GroupMapperItem::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupMapperItem::placement, "OwnedPointer(Placement2d)", "placement", { { "default", "=> 'Parametric2dPlacement void" } });
    c.variable (&GroupMapperItem::items, "OwnedVector(MapperItem)", "items");
}

GroupMapperItem::GroupMapperItem()
{
    qel::parentDeclaredMembers (*this);
}

bool GroupMapperItem::needsDepth()
{
    // Inactive children are skipped, and nested groups answer for their own children through the
    // same call. The first match ends the loop.
    for (int i = 0; i < items.size(); ++i)
        if (auto* child = items[i]; child != nullptr && isMapperItemOn (*child) && child->needsDepth())
            return true;
    return false;
}

void GroupMapperItem::renderUV (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacityFactor)
{
    // Read once and kept, so that the push and the pop below depend on the same answer and the
    // renderer's matrix stack stays balanced.
    const bool placed = getPlacement() != nullptr;
    if (placed)
        renderer.pushWindowMatrix (getPlacementMatrix());
    // Opacities multiply on the way down: the mapper passes 1.0, an outer group at 0.8 passes 0.8,
    // and an inner group at 0.5 passes 0.4, which the child combines with its own. Children draw
    // in list order.
    for (int i = 0; i < items.size(); ++i)
        if (auto* child = items[i]; child != nullptr && isMapperItemOn (*child))
            child->renderUV (renderer, context, opacityFactor * opacity.getValue());
    if (placed)
        renderer.popWindowMatrix();
}

void GroupMapperItem::collectHelpers (HelpersHost& host)
{
    // The group's own helper is added before the push, so its placement matrix affects the
    // children's helpers and not the group's.
    host.helper (this);
    const bool placed = getPlacement() != nullptr;
    if (placed)
        host.pushWindowMatrix (getPlacementMatrix());
    for (int i = 0; i < items.size(); ++i)
        if (auto* child = items[i]; child != nullptr && isMapperItemOn (*child))
            child->collectHelpers (host);
    if (placed)
        host.popWindowMatrix();
}

bool GroupMapperItem::hasCustomHelpers()
{
    for (int i = 0; i < items.size(); ++i)
        if (auto* child = items[i]; child != nullptr && isMapperItemOn (*child) && child->hasCustomHelpers())
            return true;
    return false;
}

void GroupMapperItem::renderCustomHelpers (GraphicsRenderer& renderer)
{
    const bool placed = getPlacement() != nullptr;
    if (placed)
        renderer.pushWindowMatrix (getPlacementMatrix());
    // Active children are called without asking hasCustomHelpers first; the default implementation
    // simply draws nothing.
    for (int i = 0; i < items.size(); ++i)
        if (auto* child = items[i]; child != nullptr && isMapperItemOn (*child))
            child->renderCustomHelpers (renderer);
    if (placed)
        renderer.popWindowMatrix();
}

} // namespace vimor
