// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperExtractedTexture.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperGrid.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperItem.h"

#include <glm/mat3x3.hpp>

namespace vimor
{
class Texture;

/**
    A mapper item that bends its source through a grid of points: unbent while the source is
    being edited, through one matrix for grids of one to four points, else cell by cell over the
    grid (or, unless clipToShapes, over its copy extended to the unit square).

    @code
    item.gridMode.setValue (vimor::GridMapperItemMode::editTarget, true);
    item.addPointAt ({ 0.5f, 0.5f });
    @endcode
*/
class GridMapperItem : public MapperItem, public MapperGrid
{
    /** Declares gridMode, points, shapes and clipToShapes. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GridMapperItem, MapperItem);
    /** Locked, without points or cells. */
    GridMapperItem();
    /** Unbinds the drawing members. */
    ~GridMapperItem() override;

    //==============================================================================
    // Grid item operations, in slot order

    /** The texture the grid bends: the standard UV texture of renderer's resources. */
    virtual Texture* getSourceTexture (GraphicsRenderer& renderer, FrameBufferRenderer* context);
    /** The depth written with the source; null here. */
    virtual DepthMap* getSourceDepthMap (FrameBufferRenderer* context);

    //==============================================================================
    /** renderGrid without placement. */
    void renderUV (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacity) override;
    /** Whether gridMode is editTarget. */
    bool hasCustomHelpers() override;
    /** In editTarget mode, the wireframe of the output positions in red. */
    void renderCustomHelpers (GraphicsRenderer& renderer) override;
    /** The element's version plus the change counters of every point. */
    std::int64_t computeContentVersion() override;
    /** points and shapes are editable unless gridMode is locked. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** True: a change of a point or cell is a change of the item. */
    bool recordsChangesAsWhole() const override;

    /** Draws the source through placement (the full target when null) into the UV map: unbent in
        editSource mode; through computeMatrix for one to four points unless clipToShapes; else
        cell by cell, over the grid when clipToShapes, else over its extended copy; unbent when
        there are no cells. Nothing without source texture. */
    void renderGrid (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacity, Transform2d* placement);
    /** Draws source sampled through matrix (output to input positions) through placement (the
        full target when null), with the opacity clamped to [0, 1]; depth null writes no depth. */
    void renderWithMatrix (GraphicsRenderer& renderer, const glm::mat3& matrix, Texture* source, DepthMap* depth, double opacity, Transform2d* placement);

    /** Which positions the user edits; locked by default. */
    GridMapperItemMode gridMode;
    /** Draw only inside the cells. */
    qel::Boolean clipToShapes;

protected:
    /** The matrix of single-matrix drawing. */
    Homogeneous2dTransform matrixTransform;
    /** The texture of single-matrix drawing. */
    MapperExtractedTexture matrixTexture;
    /** Drops what the grid leaves uncovered (alpha under 0.01). */
    AlphaTestFragmentModifier alphaTest;
    /** Depth of a source without depth. */
    EmptyDepthMap emptyDepthMap;
};

} // namespace vimor
