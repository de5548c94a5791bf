// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/GridMapperItem.h"

#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

#include <algorithm>

namespace vimor
{
// Draws a source texture warped by a grid of control points, as one matrix or cell by cell through
// shapes. Rendering goes through renderGrid, which asks the item for its source and depth map,
// sets the renderer's state and picks the way to draw from the mode, the clipping switch and the
// number of points. The members used for drawing are refilled on each matrix draw, so they hold no
// lasting state.
void GridMapperItem::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GridMapperItem::gridMode, "GridMapperItemMode", "gridMode", { { "default", "\"locked\"" } });
    c.variable (static_cast<MapperPointOwnedVector GridMapperItem::*> (&GridMapperItem::points), "MapperPointOwnedVector", "points",
                { { "propagateChildrenChanges", "True" } });
    c.variable (static_cast<qel::OwnedVector<MapperShape> GridMapperItem::*> (&GridMapperItem::shapes), "OwnedVector(MapperShape)", "shapes");
    c.variable (&GridMapperItem::clipToShapes, "Boolean", "clipToShapes", { { "advanced", "True" } });
}

GridMapperItem::GridMapperItem()
{
    // Matches the default declared for gridMode; the two must be changed together.
    gridMode.setValue (GridMapperItemMode::locked);
    qel::parentDeclaredMembers (*this);
    for (qel::Object* member : std::initializer_list<qel::Object*> { &points, &shapes })
        member->setParent (this);
    points.setFlag (qel::Object::flagPropagateChildrenChanges);
    // The drawing members are left without parent: their values change while the map is drawn,
    // which must not count as changes of the item.
}

GridMapperItem::~GridMapperItem()
{
    // Drops the pointers that renderWithMatrix stored, among them those to matrixTransform and
    // emptyDepthMap, before the members are destroyed.
    matrixTexture.texture.set (nullptr, false);
    matrixTexture.transform.set (nullptr, false);
    matrixTexture.depth.set (nullptr, false);
}

Texture* GridMapperItem::getSourceTexture (GraphicsRenderer& renderer, FrameBufferRenderer*)
{
    // Without standard resources there is no source, and renderGrid then draws nothing.
    auto* resources = renderer.getStandardResources();
    return resources != nullptr ? &resources->getUvTexture() : nullptr;
}

DepthMap* GridMapperItem::getSourceDepthMap (FrameBufferRenderer*)
{
    // Null makes renderGrid switch depth off and renderWithMatrix use emptyDepthMap.
    return nullptr;
}

void GridMapperItem::renderUV (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacityFactor)
{
    renderGrid (renderer, context, opacityFactor, nullptr);
}

bool GridMapperItem::hasCustomHelpers()
{
    return gridMode.getValue() == GridMapperItemMode::editTarget;
}

void GridMapperItem::renderCustomHelpers (GraphicsRenderer& renderer)
{
    if (hasCustomHelpers())
        renderWireframe (renderer, { 1.0f, 0.0f, 0.0f, 1.0f }, false);
}

std::int64_t GridMapperItem::computeContentVersion()
{
    auto version = MapperItem::computeContentVersion();
    // Adding each point's change count makes an edit of a point alter the version, even if the
    // item itself did not change.
    for (int i = 0; i < points.size(); ++i)
        version += (std::int64_t) points.getElement (i)->getNumChanges();
    return version;
}

bool GridMapperItem::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &points || variable == &shapes)
    {
        // Declared before the mode is tested, so the dependency is known in the locked state too
        // and leaving that state can be noticed.
        declarator.declareDependency (const_cast<GridMapperItemMode*> (&gridMode));
        if (gridMode.getValue() == GridMapperItemMode::locked)
            return false;
    }
    return MapperItem::isVariableEditable (variable, declarator);
}

bool GridMapperItem::recordsChangesAsWhole() const
{
    return true;
}

void GridMapperItem::renderGrid (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacityFactor, Transform2d* placement)
{
    auto* source = getSourceTexture (renderer, context);
    // This exit has to stay ahead of the pushes below, which are undone in reverse order at the
    // end of the method.
    if (source == nullptr)
        return;
    auto* depth = getSourceDepthMap (context);

    renderer.pushDepthState (depth != nullptr, depth != nullptr);
    renderer.pushBlendingMode (BlendingMode::replace);
    // Blending replaces what is there, so nearly transparent fragments are to be dropped rather
    // than written over it.
    alphaTest.threshold.setValue (0.01);
    renderer.pushFragmentModifier (&alphaTest);

    const double finalOpacity = opacityFactor * opacity.getValue();
    const int numPoints = points.size();
    // Source editing shows the texture unwarped. Otherwise, without clipping, 1 to 4 points are
    // handled by a single matrix, while 5 points with shapes go through the extended copy. With
    // clipping, even 4 points are drawn through the item's own shapes. Without shapes, these
    // remaining cases fall back to the identity matrix.
    if (gridMode.getValue() == GridMapperItemMode::editSource)
        renderWithMatrix (renderer, glm::mat3 (1.0f), source, depth, finalOpacity, placement);
    else if (! clipToShapes.getValue() && numPoints >= 1 && numPoints <= 4)
    {
        const auto [width, height] = renderer.getTargetResolution();
        renderWithMatrix (renderer, computeMatrix (width, height), source, depth, finalOpacity, placement);
    }
    else if (shapes.size() > 0)
    {
        // renderCells takes no placement, so it is applied as a window matrix and popped under the
        // same condition.
        if (placement != nullptr)
            renderer.pushWindowMatrix (placement->getHomogeneousMatrix());
        if (clipToShapes.getValue())
            renderCells (renderer, source, depth, (float) finalOpacity);
        else if (auto extended = createExtendedCopy())
            extended->renderCells (renderer, source, depth, (float) finalOpacity);
        if (placement != nullptr)
            renderer.popWindowMatrix();
    }
    else
        renderWithMatrix (renderer, glm::mat3 (1.0f), source, depth, finalOpacity, placement);

    renderer.popFragmentModifier();
    renderer.popBlendingMode();
    renderer.popDepthState();
}

void GridMapperItem::renderWithMatrix (GraphicsRenderer& renderer, const glm::mat3& matrix, Texture* source, DepthMap* depth, double opacityValue,
                                       Transform2d* placement)
{
    // The matrix is set before the texture refers to the transform, and all inputs must be in
    // place before the render call.
    matrixTransform.matrix.setMatrix (matrix);
    matrixTexture.transform.set (&matrixTransform, true);
    matrixTexture.texture.set (source, true);
    matrixTexture.depth.set (depth != nullptr ? depth : &emptyDepthMap, true);
    // The product of the two opacities may leave the range: a factor of 2 with an opacity of 0.8
    // gives 1.6, drawn as 1.
    matrixTexture.opacity.setValue (std::clamp (opacityValue, 0.0, 1.0));
    renderer.renderTransformedTexture (&matrixTexture, placement, 1.0f);
}

} // namespace vimor
