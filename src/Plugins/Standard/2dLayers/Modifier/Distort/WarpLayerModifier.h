// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Renderer/UVRenderer.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Precision.h"

namespace vimor
{
/** A control point of a warp grid: where it sits on the input (position) and how far it moves
    in the output (delta), both in texture coordinates of the layer. */
class Warp2dPoint : public qel::Object
{
    /** Declares position and delta. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Warp2dPoint, qel::Object);
    /** At the origin, unmoved. */
    Warp2dPoint();

    /** Four: position x and y, then delta x and y. */
    int getNumComponents() const override { return 4; }
    /** The component variable number index, or null. */
    qel::Object* getComponent (int index) const override;

    /** The point on the input. */
    Canvas2dPosition position;
    /** Where it lands, relative to position. */
    Canvas2dPosition delta;
};

/** The colour (x / z, y / z, 1, 1) of extractTransform applied to the fragment's coordinates: a
    warp cell's source coordinate. */
class WarpFragmentColorShader : public FragmentColorShader
{
    /** Declares extractTransform. */
    VIMOR_OBJECT_DECLARING_VARIABLES (WarpFragmentColorShader, FragmentColorShader);
    /** No transform. */
    WarpFragmentColorShader();

    /** The cell's source transform. */
    qel::WeakPointer<Transform2d> extractTransform;
};

/**
    Bends its input through a grid of control points: each cell of the grid, moved by its points'
    deltas, is drawn into a UV map (an RGBA32F target) that says which input coordinate each
    output pixel shows; the input is then read through that map. The map is drawn again only when
    the points, the mapping mode or the output size change. While editSource is on, or while the
    number of points does not match precision, the modifier passes its input through or yields
    nothing.

    @code
    auto* warp = qel::findClassByName ("WarpLayerModifier")->createObject (nullptr);
    @endcode
*/
class WarpLayerModifier : public LayerModifier
{
    /** Declares precision, points, editSource, keepInputAsBackground, perspectiveMapping and
        disableFiltering. */
    VIMOR_OBJECT_DECLARING_VARIABLES (WarpLayerModifier, LayerModifier);

    /** Members parented; the points come from the declared default. */
    WarpLayerModifier();
    /** Releases the points and the UV map. */
    ~WarpLayerModifier() override;

    /** Null without input or with points out of step with precision; the input itself while
        editSource is on; else the input read through the UV map, over the input or transparency. */
    Texture* modify (const LayerModifierInput& input) override;
    /** The element's content version plus every point's change count. */
    std::int64_t computeContentVersion() override;
    /** Prepares the UV map's frame buffer, then the modifier's preload. */
    bool preload() override;
    /** The modifier's unload, then releases the UV map's frame buffer. */
    void unload() override;

    /** The point of column j and row i, or null. */
    Warp2dPoint* getPoint (int j, int i) const;
    /** How many times the UV map has been drawn. */
    int getNumUVMapDraws() const noexcept { return uvRenderer.numDraws; }

    /** The grid's cells along x and y. */
    Precision2d precision { 1, 1 };
    /** The grid's points, row by row (class OwnedVector(Warp2dPoint)). */
    qel::ObjectOwnedVector points;
    /** While on, the input passes unchanged (the grid is being placed on the source). */
    qel::Boolean editSource { true };
    /** Shows the input where no cell lands, instead of transparency. */
    qel::Boolean keepInputAsBackground;
    /** Cells mapped by homographies rather than bilinearly. */
    qel::Boolean perspectiveMapping;
    /** Reads the input without filtering. */
    qel::Boolean disableFiltering;

private:
    class WarpUVRenderer : public UVRenderer
    {
    public:
        explicit WarpUVRenderer (WarpLayerModifier& owner) : owner (owner) {}
        std::int64_t getRenderStamp (Element* element, const glm::vec2& size, Texture* input) override;
        void renderUV (Element* element) override;

        WarpLayerModifier& owner;
        int numDraws = 0;
    };

    void renderCells (GraphicsRenderer& renderer);
    Transform2d& prepareCellTransform (bool source, const std::array<glm::vec2, 4>& corners);

    WarpUVRenderer uvRenderer { *this };
    WarpFragmentColorShader fragmentShader;
    Bilerp2dTransform sourceBilerp, destinationBilerp;
    Homogeneous2dTransform sourceHomography, destinationHomography;
};

} // namespace vimor
