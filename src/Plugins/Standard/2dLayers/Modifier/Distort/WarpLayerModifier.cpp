// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Distort/WarpLayerModifier.h"

#include "Libraries/VimorSDK/Graphics/Geometry/GeometryProperty.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/Placement/PlacementMath.h"

namespace vimor
{
// Draws a grid of control points into a UV map and reads the layer's input through it. modify
// checks its input and the point count, sets up uvRenderer and hands over to applyUVMap; the
// overrides of WarpUVRenderer at the end supply the stamp and the drawing of that map. renderUV
// runs renderCells, which looks up four points per cell with getPoint and turns them into a source
// and a destination transform with prepareCellTransform. The fragment shader and the transform
// members are shared by all cells and set again for each one. preload initialises uvRenderer and
// unload releases it.
void Warp2dPoint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Warp2dPoint::position, "Canvas2dPosition", "position");
    c.variable (&Warp2dPoint::delta, "Canvas2dPosition", "delta");
}

Warp2dPoint::Warp2dPoint()
{
    qel::parentDeclaredMembers (*this);
}

qel::Object* Warp2dPoint::getComponent (int index) const
{
    // An index outside 0 to 3 gives null; the division into pairs below relies on this check.
    if (index < 0 || index >= 4)
        return nullptr;
    // Indices 0 and 1 fall in position, 2 and 3 in delta: index 3 gives component 3 % 2 = 1 of
    // delta, its y.
    return (index < 2 ? position : delta).getComponent (index % 2);
}

//==============================================================================
void WarpFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&WarpFragmentColorShader::extractTransform, "WeakPointer(Transform2d)", "extractTransform");
}

WarpFragmentColorShader::WarpFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void WarpLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&WarpLayerModifier::precision, "Precision2d", "precision", { { "default", "{x=1, y=1}" }, { "displayInParameters", "False" } });
    // The default holds four points because the default precision of 1 by 1 needs (1 + 1) * (1 +
    // 1); changing one default without the other makes modify return null.
    c.variable (&WarpLayerModifier::points, "OwnedVector(Warp2dPoint)", "points",
                { { "default", "{\n        => {position = {x = 0.0, y = 0.0}}, => {position = {x = 1.0, y = 0.0}},\n"
                               "        => {position = {x = 0.0, y = 1.0}}, => {position = {x = 1.0, y = 1.0}}\n        }\n" },
                  { "propagateChildrenChanges", "True" },
                  { "oftenAnimated", "True" },
                  { "displayInParameters", "False" },
                  { "canUserRemoveObject", "False" } });
    c.variable (&WarpLayerModifier::editSource, "Boolean", "editSource", { { "default", "True" } });
    c.variable (&WarpLayerModifier::keepInputAsBackground, "Boolean", "keepInputAsBackground");
    c.variable (&WarpLayerModifier::perspectiveMapping, "Boolean", "perspectiveMapping", { { "advanced", "True" } });
    c.variable (&WarpLayerModifier::disableFiltering, "Boolean", "disableFiltering", { { "advanced", "True" } });
}

WarpLayerModifier::WarpLayerModifier()
{
    qel::parentDeclaredMembers (*this);
    points.setFlag (qel::Object::flagPropagateChildrenChanges);
    // These helpers are not declared variables, so they are parented by hand.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &fragmentShader, &sourceBilerp, &destinationBilerp, &sourceHomography, &destinationHomography })
        member->setParent (this);
}

WarpLayerModifier::~WarpLayerModifier()
{
    // Members are destroyed in reverse order of declaration, so the transforms go before
    // fragmentShader; clearing the pointer first keeps it from outliving its target.
    fragmentShader.extractTransform.set (nullptr, false);
    uvRenderer.release();
    points.clear (false);
}

Warp2dPoint* WarpLayerModifier::getPoint (int j, int i) const
{
    // A row holds one point more than it has cells. With precision 2 by 1 the stride is 3, so
    // column 1 of row 1 is index 1 + 1 * 3 = 4. Only the final index is checked: callers keep j
    // between 0 and precision.x, or the result is a point of another row.
    const int index = j + i * (precision.x.getValue() + 1);
    return index >= 0 && index < points.size() ? dynamic_cast<Warp2dPoint*> (points.getElement (index)) : nullptr;
}

Texture* WarpLayerModifier::modify (const LayerModifierInput& input)
{
    if (input.texture == nullptr)
        return nullptr;
    const int nx = precision.x.getValue(), ny = precision.y.getValue();
    // A grid of 3 by 2 cells needs 4 * 3 = 12 points. This test precedes editSource, so a wrong
    // count gives null even while the source is being edited.
    if (points.size() != (nx + 1) * (ny + 1))
        return nullptr;
    if (editSource.getValue())
        return input.texture;

    // Fractions of a pixel are dropped, so a side below one pixel becomes 0 and, like a missing
    // canvas, selects the 1024 by 1024 fallback.
    glm::vec2 size = input.canvas != nullptr ? glm::floor (input.canvas->getResolution()) : glm::vec2 (0.0f);
    if (size.x <= 0.0f || size.y <= 0.0f)
        size = { 1024.0f, 1024.0f };

    // Coordinates of a 4K picture need more than 16 bits: the map is single-precision float.
    auto& parameters = uvRenderer.getParameters();
    // The parameters persist between calls, so the target is added on the first one only.
    if (parameters.renderTargets.size() == 0)
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits,
                                         true, true, graphics::CubeFace::positiveX);

    auto& apply = uvRenderer.getApplyUVMapTexture();
    if (apply.disableFiltering.getValue() != disableFiltering.getValue())
        apply.disableFiltering.setValue (disableFiltering.getValue());
    auto* background = keepInputAsBackground.getValue() ? input.texture : nullptr;
    return uvRenderer.applyUVMap (this, size, input.texture, getMaskTexture (input), background);
}

std::int64_t WarpLayerModifier::computeContentVersion()
{
    // Moving one point raises its own count and so the sum, without any change to the modifier's
    // other variables.
    auto version = LayerModifier::computeContentVersion();
    for (int i = 0; i < points.size(); ++i)
        version += (std::int64_t) points.getElement (i)->getNumChanges();
    return version;
}

bool WarpLayerModifier::preload()
{
    uvRenderer.initialize (getGraphicsContext(), this, {}, false);
    return LayerModifier::preload();
}

void WarpLayerModifier::unload()
{
    LayerModifier::unload();
    uvRenderer.release();
}

// Returns one of four reused members, so the next call with the same source flag and mapping mode
// overwrites the result: a cell has to be drawn before the next one is prepared. The corners run
// around the cell, not row by row.
Transform2d& WarpLayerModifier::prepareCellTransform (bool source, const std::array<glm::vec2, 4>& corners)
{
    if (perspectiveMapping.getValue())
    {
        auto& homography = source ? sourceHomography : destinationHomography;
        homography.matrix.setMatrix (estimateHomography (unitSquareCorners, corners));
        return homography;
    }
    auto& bilerp = source ? sourceBilerp : destinationBilerp;
    bilerp.setCorners (corners[0], corners[1], corners[2], corners[3]);
    return bilerp;
}

void WarpLayerModifier::renderCells (GraphicsRenderer& renderer)
{
    auto* resources = renderer.getStandardResources();
    // Resources are tested before the shader is set, so neither early return leaves a shader that
    // still needs endFragmentColorShader.
    if (resources == nullptr || ! renderer.setFragmentColorShader (&fragmentShader, nullptr))
        return;
    auto& vertexModifier = resources->getTransform2dVertexModifier();
    const int nx = precision.x.getValue(), ny = precision.y.getValue();
    for (int i = 0; i < ny; ++i)
        for (int j = 0; j < nx; ++j)
        {
            // The corners go round the cell: for cell (1, 0) of a 2 by 1 grid they are points 1,
            // 2, 5 and 4. Swapping the last two would cross the quadrilateral.
            const std::array<Warp2dPoint*, 4> cell { getPoint (j, i), getPoint (j + 1, i), getPoint (j + 1, i + 1), getPoint (j, i + 1) };
            if (cell[0] == nullptr || cell[1] == nullptr || cell[2] == nullptr || cell[3] == nullptr)
                continue;
            std::array<glm::vec2, 4> sources, destinations;
            for (size_t k = 0; k < 4; ++k)
            {
                sources[k] = cell[k]->position.getVector();
                // A delta is relative: a point at x = 0.5 with a delta of 0.1 lands at x = 0.6.
                destinations[k] = sources[k] + cell[k]->delta.getVector();
            }
            // The source transform supplies the colour, that is the input coordinate, while the
            // destination transform places the vertices in the output.
            fragmentShader.extractTransform.set (&prepareCellTransform (true, sources), true);
            vertexModifier.transform.set (&prepareCellTransform (false, destinations), true);
            renderer.pushVertexModifier (&vertexModifier);
            resources->getGrid20().render (renderer, GeometryProperty::triangles, 1);
            renderer.popVertexModifier();
        }
    renderer.endFragmentColorShader();
    // The vertex modifier belongs to the renderer's standard resources, so it must not keep
    // pointing at a transform owned by this object.
    vertexModifier.transform.set (nullptr, false);
}

//==============================================================================
std::int64_t WarpLayerModifier::WarpUVRenderer::getRenderStamp (Element*, const glm::vec2&, Texture*)
{
    // keepInputAsBackground and disableFiltering are left out because they affect how the map is
    // applied, not what is drawn into it.
    auto stamp = (std::int64_t) (owner.perspectiveMapping.getNumChanges() + owner.points.getNumChanges());
    for (int i = 0; i < owner.points.size(); ++i)
        stamp += (std::int64_t) owner.points.getElement (i)->getNumChanges();
    return stamp;
}

void WarpLayerModifier::WarpUVRenderer::renderUV (Element*)
{
    if (auto* renderer = getRenderer())
    {
        owner.renderCells (*renderer);
        ++numDraws;
    }
}

} // namespace vimor
