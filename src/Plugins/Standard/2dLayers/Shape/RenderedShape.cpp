// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/RenderedShape.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
bool isFinite (const glm::mat4& matrix)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (! std::isfinite (matrix[column][row]))
                return false;
    return true;
}

int getContextTextureLimit (FrameBufferRenderer& renderer)
{
    if (auto* gl = dynamic_cast<graphics::GLGraphicsContext*> (renderer.getGraphicsContext()))
        if (const int limit = gl->getFunctions().getMaxTextureSize(); limit > 0)
            return limit;
    return RenderedShape::maxTextureSide;
}
} // namespace

void RenderShapeShader::declareAttributes (qel::DeclarationContext& c)
{
    declare2dLayersShaderSource (c, "Shape/RenderShapeShader.kglsl");
    c.attribute ("creatableInteractively", "False");
}

void RenderShapeShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RenderShapeShader::shape, "WeakPointer(Shape)", "shape");
    c.variable (&RenderShapeShader::boundingBoxMinimum, "Canvas2dPosition", "boundingBoxMinimum");
    c.variable (&RenderShapeShader::boundingBoxMaximum, "Canvas2dPosition", "boundingBoxMaximum");
    c.variable (&RenderShapeShader::edgeLength, "PositivePixels", "edgeLength");
}

RenderShapeShader::RenderShapeShader()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void RenderedShape::declareAttributes (qel::DeclarationContext& c)
{
    declare2dLayersShaderSource (c, "Shape/RenderedShape.kglsl");
}

void RenderedShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RenderedShape::sourceShape, "WeakPointer(Shape)", "sourceShape");
    c.variable (&RenderedShape::sampler, "Sampler2d", "sampler");
    c.variable (&RenderedShape::boundingBoxMinimum, "Canvas2dPosition", "boundingBoxMinimum");
    c.variable (&RenderedShape::boundingBoxMaximum, "Canvas2dPosition", "boundingBoxMaximum");
    c.variable (&RenderedShape::referenceTransform, "Matrix4d", "referenceTransform");
    c.variable (&RenderedShape::closed, "Boolean", "closed");
    c.variable (&RenderedShape::debugPosition, "Canvas2dPosition", "debugPosition");
}

RenderedShape::RenderedShape()
{
    qel::parentDeclaredMembers (*this);
    // The embedded shader is no variable: the rendered shape holds it for its own renders.
    shader.setParent (this);
}

bool RenderedShape::isClosed()
{
    return closed.getValue();
}

BoundingBox2d RenderedShape::getBoundingBox()
{
    auto* source = sourceShape.get();
    return source != nullptr ? source->getBoundingBox() : BoundingBox2d();
}

void RenderedShape::appendToPath (Path2d& path)
{
    if (auto* source = sourceShape.get())
        source->appendToPath (path);
}

void RenderedShape::placeShape (const glm::mat4& matrix, const glm::vec2& resolution)
{
    auto* source = sourceShape.get();
    if (source != nullptr)
        source->placeShape (matrix, resolution);
    setPlacementAndLength (matrix, source != nullptr ? (float) source->edgeLength.getValue() : 0.0f);
}

bool RenderedShape::getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal)
{
    auto* source = sourceShape.get();
    return source != nullptr && source->getEdgePoint (edgePosition, position, tangent, normal);
}

float RenderedShape::computeEdgeLength()
{
    auto* source = sourceShape.get();
    return source != nullptr ? (float) source->edgeLength.getValue() : 0.0f;
}

std::pair<int, int> RenderedShape::computeTextureSize (double width, double height, int maxSide)
{
    // Clamped while still floating point: a huge box never reaches an integer conversion.
    const double side = (double) std::clamp (maxSide, 2, maxTextureSide);
    double w = std::clamp (std::ceil (width), 2.0, side);
    double h = std::clamp (std::ceil (height), 2.0, side);
    if (w * h > (double) maxTexels)
    {
        // A coarser field over the same box, so that one bake stays within memory.
        const double factor = std::sqrt ((double) maxTexels / (w * h));
        w = std::max (2.0, std::floor (w * factor));
        h = std::max (2.0, std::floor (h * factor));
    }
    return { (int) w, (int) h };
}

bool RenderedShape::findRasterBox (Shape& source, BoundingBox2d& box)
{
    const auto reference = source.placement.getMatrix();
    if (! isFinite (reference))
        return false;
    box = transformBox (reference, source.getBoundingBox());
    if (box.isEmpty())
        return false;
    box.min -= glm::vec2 (10.0f);
    box.max += glm::vec2 (10.0f);
    return std::isfinite (box.min.x) && std::isfinite (box.min.y) && std::isfinite (box.max.x) && std::isfinite (box.max.y);
}

bool RenderedShape::isRasterizable (Shape& source)
{
    BoundingBox2d box;
    return findRasterBox (source, box);
}

bool RenderedShape::rasterize (Shape& source, FrameBufferRenderer& renderer)
{
    sourceShape.set (&source, true);
    auto& parameters = renderer.getParameters();
    if (parameters.renderTargets.size() == 0)
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::grayscaleWithAlpha, graphics::PixelType::hdr32Bits, false,
                                         true, graphics::CubeFace::positiveX);

    const auto reference = source.placement.getMatrix();
    closed.setValue (source.isClosed());
    referenceTransform.setMatrix (reference);
    BoundingBox2d box;
    if (! findRasterBox (source, box))
        return false;
    boundingBoxMinimum.setVector (box.min);
    boundingBoxMaximum.setVector (box.max);

    const auto size = computeTextureSize ((double) box.max.x - box.min.x, (double) box.max.y - box.min.y, getContextTextureLimit (renderer));
    renderer.setResolution (size.first, size.second);

    shader.shape.set (&source, true);
    shader.boundingBoxMinimum.setVector (box.min);
    shader.boundingBoxMaximum.setVector (box.max);
    shader.edgeLength.setValue (source.edgeLength.getValue());

    if (! renderer.prepareFrameBuffer())
        return false;
    renderer.getRenderer()->renderQuadWithShader (&shader, nullptr);
    renderer.finishRender (-1);

    auto& outputs = renderer.getOutputs();
    if (outputs.empty() || outputs.front() == nullptr || outputs.front()->sampler.getPixelBuffer() == nullptr)
        return false;
    outputs.front()->sampler.copyTo (sampler);
    textureSize = size;
    return true;
}

} // namespace vimor
