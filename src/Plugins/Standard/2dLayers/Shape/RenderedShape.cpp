// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/RenderedShape.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Exchange/ObjectValues.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace vimor
{
namespace
{
// Bakes the distance field of a placed shape into a texture and passes box, path and edge queries
// on to the source shape. The work centres on rasterize: it finds the padded pixel box, picks a
// texture size and hashes the source tree, then either keeps the last bake or draws a quad with
// the embedded shader into the caller's renderer and takes over the resulting sampler. A
// process-wide bake number links texture, renderer and key. The source must be placed first,
// because its placement, box and edge length are read as they stand.
bool isFinite (const glm::mat4& matrix)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (! std::isfinite (matrix[column][row]))
                return false;
    return true;
}

// Falls back to the class's own limit when the context is not an OpenGL one or reports no positive
// size.
int getContextTextureLimit (FrameBufferRenderer& renderer)
{
    if (auto* gl = dynamic_cast<graphics::GLGraphicsContext*> (renderer.getGraphicsContext()))
        if (const int limit = gl->getFunctions().getMaxTextureSize(); limit > 0)
            return limit;
    return RenderedShape::maxTextureSide;
}

// Bakes are numbered across the process: a number names one texture content for good.
std::atomic<std::int64_t> lastBakeNumber { 0 };

/** Folds the values of a shape tree into one hash: each object reached once, through the weak
    pointers and selections among its variables and theirs. */
class SourceKeyBuilder
{
public:
    void addObject (qel::Object& object)
    {
        // Objects are recognised by address, so one reached along two paths counts once.
        if (std::find (visited.begin(), visited.end(), &object) != visited.end())
            return;
        // Trees are small; past the cap the key is given up (see getKey) rather than partial.
        if (visited.size() >= maxObjects)
        {
            overflowed = true;
            return;
        }
        // Recorded before its references are followed, so a cycle ends: if A points to B and B
        // back to A, the second arrival at A returns at once.
        visited.push_back (&object);
        // The class address separates objects of different classes that hold equal values. It
        // means something only within the running process, so a key must not be stored beyond it.
        hash.combine (qel::ComputeHashObjectExporter::hashValue ((std::uint64_t) reinterpret_cast<std::uintptr_t> (object.getClass())));
        hash.combine (qel::computeHash (object));
        addReferencedObjects (object, 0);
    }

    /** The hash; 0, which no bake is kept for, when the tree was too large to be hashed whole. */
    std::uint64_t getKey() const noexcept { return overflowed ? 0 : hash.seed; }

    /** The texture a rendered shape samples is no value of its: its bake number stands for it. */
    void addBakeNumber (std::int64_t number) noexcept { hash.combine (qel::ComputeHashObjectExporter::hashValue ((std::uint64_t) number)); }

private:
    // The depth counts variables nested inside one object. A target reached through a pointer or
    // selection starts again at 0, so chains of references are bounded by the object cap instead.
    void addReferencedObjects (qel::Object& object, int depth)
    {
        // Variables own their variables, so the walk ends; the limit guards against a broken tree.
        if (depth > 64)
        {
            overflowed = true;
            return;
        }
        for (int i = 0; i < object.getNumVariables(); ++i)
        {
            auto* variable = object.getVariable (i);
            if (variable == nullptr)
                continue;
            // Pointers and selections contribute their targets as objects of their own; any other
            // variable is searched for further references nested inside it.
            if (auto* pointer = qel::dynamicCast<qel::ObjectWeakPointer> (variable))
            {
                if (auto* target = pointer->get())
                    visit (*target);
            }
            else if (auto* selection = qel::dynamicCast<qel::ObjectSelection> (variable))
            {
                for (auto* target : selection->getObjects())
                    if (target != nullptr)
                        visit (*target);
            }
            else
                addReferencedObjects (*variable, depth + 1);
        }
    }

    void visit (qel::Object& target);

    static constexpr size_t maxObjects = 256;
    qel::ComputeHashObjectExporter hash;
    std::vector<qel::Object*> visited;
    bool overflowed = false;
};
} // namespace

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

// Asks the source anew instead of returning the stored rectangle, which is padded and in the
// pixels of the reference frame.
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

// The source goes first because its edgeLength is read right after. referenceTransform is left
// alone: it keeps the placement of the bake, against which the new placement can be related
// without drawing again.
void RenderedShape::placeShape (const glm::mat4& matrix, const glm::vec2& resolution)
{
    auto* source = sourceShape.get();
    if (source != nullptr)
        source->placeShape (matrix, resolution);
    setPlacementAndLength (matrix, source != nullptr ? (float) source->edgeLength.getValue() : 0.0f);
}

// Without a source the outputs are left unwritten, so use them only when the result is true.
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
    // Rounded up so that a fraction of a pixel still gets a texel: 120.3 by 40 becomes 121 by 40.
    double w = std::clamp (std::ceil (width), 2.0, side);
    double h = std::clamp (std::ceil (height), 2.0, side);
    if (w * h > (double) maxTexels)
    {
        // A coarser field over the same box, so that one bake stays within memory.
        const double factor = std::sqrt ((double) maxTexels / (w * h));
        // For 8192 by 8192 the factor is 0.5 and the result 4096 by 4096, exactly the texel cap.
        // Rounding down keeps the product from creeping back over it.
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
    // Emptiness is tested before the padding, since growing an empty box by 10 on each side could
    // make it look drawable.
    if (box.isEmpty())
        return false;
    box.min -= glm::vec2 (10.0f);
    box.max += glm::vec2 (10.0f);
    // A finite placement does not guarantee a finite box: the source's box may be unbounded or the
    // products may overflow.
    return std::isfinite (box.min.x) && std::isfinite (box.min.y) && std::isfinite (box.max.x) && std::isfinite (box.max.y);
}

bool RenderedShape::isRasterizable (Shape& source)
{
    BoundingBox2d box;
    return findRasterBox (source, box);
}

namespace
{
void SourceKeyBuilder::visit (qel::Object& target)
{
    // The count tells whether addObject took the target in, so a rendered shape's bake number is
    // mixed in once, on the first visit.
    const auto before = visited.size();
    addObject (target);
    if (visited.size() != before)
        if (auto* rendered = dynamic_cast<RenderedShape*> (&target))
            addBakeNumber (rendered->getBakeNumber());
}
} // namespace

std::uint64_t RenderedShape::computeSourceKey (Shape& source)
{
    SourceKeyBuilder builder;
    // The root enters through addObject and not through visit, so its bake number has to be added
    // here.
    if (auto* rendered = dynamic_cast<RenderedShape*> (&source))
        builder.addBakeNumber (rendered->getBakeNumber());
    builder.addObject (source);
    return builder.getKey();
}

bool RenderedShape::rasterize (Shape& source, FrameBufferRenderer& renderer)
{
    sourceShape.set (&source, true);
    auto& parameters = renderer.getParameters();
    // The renderer is reused between calls, so the colour target is added on the first one only.
    if (parameters.renderTargets.size() == 0)
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::grayscaleWithAlpha, graphics::PixelType::hdr32Bits, false,
                                         true, graphics::CubeFace::positiveX);

    const auto reference = source.placement.getMatrix();
    closed.setValue (source.isClosed());
    referenceTransform.setMatrix (reference);
    BoundingBox2d box;
    if (! findRasterBox (source, box))
        return false;
    // Has to be compared before the next two lines overwrite the previous rectangle.
    const bool sameBox = box.min == boundingBoxMinimum.getVector() && box.max == boundingBoxMaximum.getVector();
    boundingBoxMinimum.setVector (box.min);
    boundingBoxMaximum.setVector (box.max);

    const auto size = computeTextureSize ((double) box.max.x - box.min.x, (double) box.max.y - box.min.y, getContextTextureLimit (renderer));
    const auto sourceKey = computeSourceKey (source);
    // The last bake stands while its texture is still the renderer's latest drawing and nothing
    // it read has changed.
    const auto& published = renderer.getOutputs();
    auto* pixels = ! published.empty() && published.front() != nullptr ? published.front()->sampler.getPixelBuffer() : nullptr;
    // The stamp shows that the renderer has drawn nothing since this bake, and the pixel buffer
    // comparison that the sampler still refers to the texture the renderer publishes. A bake
    // number of 0 rules out reuse.
    const bool textureKept = bakeNumber != 0 && bakedRenderer == &renderer && renderer.getLastRenderStamp() == bakeNumber && pixels != nullptr && pixels == sampler.getPixelBuffer();
    // A key of 0 means the tree was not hashed whole, so two such keys matching proves nothing and
    // the field is drawn again.
    if (textureKept && sourceKey != 0 && bakedSourceKey == sourceKey && size == textureSize && sameBox)
        return true;
    // Cleared before drawing starts, so a return on failure below leaves no bake that a later call
    // could take for a valid one.
    bakeNumber = 0;
    renderer.setResolution (size.first, size.second);

    shader.shape.set (&source, true);
    shader.boundingBoxMinimum.setVector (box.min);
    shader.boundingBoxMaximum.setVector (box.max);
    shader.edgeLength.setValue (source.edgeLength.getValue());

    if (! renderer.prepareFrameBuffer())
        return false;
    renderer.getRenderer()->renderQuadWithShader (&shader, nullptr);
    // Incremented before use, so the first bake is 1 and 0 stays free to mean none. The atomic
    // counter keeps numbers distinct even when bakes run on several threads.
    const auto number = ++lastBakeNumber;
    // The renderer is stamped with the bake number, which the reuse test above compares on the
    // next call.
    renderer.finishRender (number);

    auto& outputs = renderer.getOutputs();
    if (outputs.empty() || outputs.front() == nullptr || outputs.front()->sampler.getPixelBuffer() == nullptr)
        return false;
    outputs.front()->sampler.copyTo (sampler);
    // Size, number, key and renderer are recorded together, and only once the texture is in the
    // sampler, so they describe one finished bake.
    textureSize = size;
    bakeNumber = number;
    bakedSourceKey = sourceKey;
    bakedRenderer = &renderer;
    return true;
}

} // namespace vimor
