// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/Extrusion.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>

namespace vimor
{
namespace
{
/** Whether a pass of instances instances writing vertices vertices stays within what a draw call
    and a buffer size can express; otherwise error says so. */
bool withinPassLimits (std::uint64_t instances, std::uint64_t vertices, juce::String& error)
{
    // Dividing INT_MAX by the record size keeps the byte size of the vertex buffer, not just the
    // vertex count, within an int. The division rounds down, so the largest accepted count still
    // fits.
    constexpr std::uint64_t maxVertices = (std::uint64_t) INT_MAX / sizeof (RenderedGeometry::Record);
    // Callers cast the instance count to int once this has passed, which is why instances are held
    // to INT_MAX as well.
    if (instances <= (std::uint64_t) INT_MAX && vertices <= maxVertices)
        return true;
    // Written only on refusal; on success the caller's message is left as it was.
    error = "too many vertices to compute (" + juce::String (vertices) + ")";
    return false;
}

/** Draws geometry's triangles as a rendered triangles geometry, the winding inverted when flip. */
bool renderFlipped (TrianglesRenderedGeometry& geometry, GraphicsRenderer& renderer, GeometryProperty::Value property, int instances, bool flip)
{
    // Any other property is reported as not drawn, without touching the renderer. For triangles
    // the answer is true even when there are none to draw.
    if (property != GeometryProperty::triangles)
        return false;
    // The front face is renderer state shared with whatever is drawn next, so this flip is undone
    // by the matching one after the draw. Keep the two under the same condition and put no return
    // between them.
    if (flip)
        renderer.flipFrontFace();
    // The qualified name bypasses virtual dispatch. A plain geometry.render would reach the
    // override that called this function and recurse without end.
    if (geometry.getNumTriangles() != 0)
        geometry.TrianglesRenderedGeometry::render (renderer, property, instances);
    if (flip)
        renderer.flipFrontFace();
    return true;
}
} // namespace

void BaseExtrudePathGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BaseExtrudePathGeometryShader::pathVerticesGeometryBuffer, "WeakPointer(Buffer)", "pathVerticesGeometryBuffer");
    c.variable (&BaseExtrudePathGeometryShader::colorBlendingMode, "MaskBlendingMode", "colorBlendingMode", { { "advanced", "True" } });
    c.variable (&BaseExtrudePathGeometryShader::shapeVertexIndexInPath, "Integer", "shapeVertexIndexInPath");
}

BaseExtrudePathGeometryShader::BaseExtrudePathGeometryShader (qel::Class* cls) : GeometryShader (cls)
{
    qel::parentDeclaredMembers (*this);
}

BaseExtrudePathGeometryShader::~BaseExtrudePathGeometryShader()
{
    // The buffer comes from the path bake in ExtrudeGeometry; the stage only refers to it.
    pathVerticesGeometryBuffer.set (nullptr, false);
}

// Only the two side stages read segments, so this buffer is declared in each of them and not in
// the shared base, which holds what both need from the vertices.
void ExtrudePathTrianglesGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ExtrudePathTrianglesGeometryShader::pathSegmentsGeometryBuffer, "WeakPointer(Buffer)", "pathSegmentsGeometryBuffer");
}

ExtrudePathTrianglesGeometryShader::ExtrudePathTrianglesGeometryShader() : BaseExtrudePathGeometryShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

ExtrudePathTrianglesGeometryShader::~ExtrudePathTrianglesGeometryShader()
{
    pathSegmentsGeometryBuffer.set (nullptr, false);
}

void ExtrudePathLinesGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ExtrudePathLinesGeometryShader::pathSegmentsGeometryBuffer, "WeakPointer(Buffer)", "pathSegmentsGeometryBuffer");
}

ExtrudePathLinesGeometryShader::ExtrudePathLinesGeometryShader() : BaseExtrudePathGeometryShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

ExtrudePathLinesGeometryShader::~ExtrudePathLinesGeometryShader()
{
    pathSegmentsGeometryBuffer.set (nullptr, false);
}

// This stage derives directly from GeometryShader, not from BaseExtrudePathGeometryShader, so it
// declares its own vertex buffer, shape index and blending mode. Whoever sets those on the side
// stages must set them here too.
void ExtrudeCapTrianglesGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ExtrudeCapTrianglesGeometryShader::pathVerticesGeometryBuffer, "WeakPointer(Buffer)", "pathVerticesGeometryBuffer");
    c.variable (&ExtrudeCapTrianglesGeometryShader::pathVertexIndex, "PositiveInteger", "pathVertexIndex");
    c.variable (&ExtrudeCapTrianglesGeometryShader::inverseNormals, "Boolean", "inverseNormals");
    c.variable (&ExtrudeCapTrianglesGeometryShader::shapeVertexIndexInPath, "Integer", "shapeVertexIndexInPath");
    c.variable (&ExtrudeCapTrianglesGeometryShader::colorBlendingMode, "MaskBlendingMode", "colorBlendingMode", { { "advanced", "True" } });
}

ExtrudeCapTrianglesGeometryShader::ExtrudeCapTrianglesGeometryShader() : GeometryShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

ExtrudeCapTrianglesGeometryShader::~ExtrudeCapTrianglesGeometryShader()
{
    pathVerticesGeometryBuffer.set (nullptr, false);
}

void ExtrudeVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ExtrudeVertexModifier::pathVerticesGeometryBuffer, "WeakPointer(Buffer)", "pathVerticesGeometryBuffer");
    c.variable (&ExtrudeVertexModifier::shapeVertexIndexInPath, "Integer", "shapeVertexIndexInPath");
    c.variable (&ExtrudeVertexModifier::colorBlendingMode, "MaskBlendingMode", "colorBlendingMode", { { "advanced", "True" } });
}

ExtrudeVertexModifier::ExtrudeVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

ExtrudeVertexModifier::~ExtrudeVertexModifier()
{
    pathVerticesGeometryBuffer.set (nullptr, false);
}

//==============================================================================
ExtrudePathTrianglesGeometry::ExtrudePathTrianglesGeometry() : TrianglesRenderedGeometry (staticMetaClass)
{
    // The members are of different types, so the list names the common base pointer explicitly; a
    // bare braced list could not deduce one. A new qel member of this class belongs in the list as
    // well.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &shader, &storeInstanceId, &shape, &segments, &vertices })
        member->setParent (this);
}

ExtrudePathTrianglesGeometry::~ExtrudePathTrianglesGeometry()
{
    shape.set (nullptr, false);
    segments.set (nullptr, false);
    vertices.set (nullptr, false);
}

bool ExtrudePathTrianglesGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    return renderFlipped (*this, renderer, property, instances, flipWinding);
}

bool ExtrudePathTrianglesGeometry::compute (GraphicsRenderer& renderer, juce::String& error)
{
    // A missing segments object counts as zero segments and takes the same failure path as an
    // empty bake.
    const std::uint64_t numSegments = segments.get() != nullptr ? segments.get()->getNumLines() : 0;
    auto* input = shape.get();
    if (numSegments == 0 || input == nullptr)
    {
        primitiveCount = 0;
        error = "no lines input path segments geometry";
        return false;
    }
    // Each shape line swept along one segment gives a quad, hence two triangles. With 10 segments
    // and a shape of 4 lines that is 80 triangles, and the pass writes 3 vertices for each, 240 in
    // all.
    primitiveCount = numSegments * input->getNumLines() * 2;
    bool computed = withinPassLimits (numSegments, 3 * primitiveCount, error);
    if (computed)
    {
        // The modifier stays pushed just for this pass and is popped whether or not it succeeded,
        // so the renderer's modifier stack is balanced on failure too.
        renderer.pushVertexModifier (&storeInstanceId);
        // The instance count is the segment count: instance i of the shape is swept along segment
        // i. The cast to int relies on the limit check above.
        computed = renderIntoFeedback (renderer, *input, (int) numSegments, 3 * primitiveCount, shader, error);
        renderer.popVertexModifier();
    }
    // The count was set before the pass, so a refused or failed pass must take it back; otherwise
    // it would announce triangles that were never written.
    if (! computed)
        primitiveCount = 0;
    return computed;
}

ExtrudePathLinesGeometry::ExtrudePathLinesGeometry() : LinesRenderedGeometry (staticMetaClass)
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &shader, &storeInstanceId, &shape, &segments, &vertices })
        member->setParent (this);
}

ExtrudePathLinesGeometry::~ExtrudePathLinesGeometry()
{
    shape.set (nullptr, false);
    segments.set (nullptr, false);
    vertices.set (nullptr, false);
}

// Follows the same steps as the side surface, but starts from the shape's points: a point swept
// along one segment leaves one line.
bool ExtrudePathLinesGeometry::compute (GraphicsRenderer& renderer, juce::String& error)
{
    const std::uint64_t numSegments = segments.get() != nullptr ? segments.get()->getNumLines() : 0;
    auto* input = shape.get();
    if (numSegments == 0 || input == nullptr)
    {
        primitiveCount = 0;
        error = "no lines in input path geometry";
        return false;
    }
    // With 10 segments and a shape of 4 points this gives 40 lines, written as 80 vertices.
    primitiveCount = numSegments * input->getNumPoints();
    bool computed = withinPassLimits (numSegments, 2 * primitiveCount, error);
    if (computed)
    {
        renderer.pushVertexModifier (&storeInstanceId);
        computed = renderIntoFeedback (renderer, *input, (int) numSegments, 2 * primitiveCount, shader, error);
        renderer.popVertexModifier();
    }
    // As for the side surface, no count may survive a pass that wrote nothing.
    if (! computed)
        primitiveCount = 0;
    return computed;
}

ExtrudeCapTrianglesGeometry::ExtrudeCapTrianglesGeometry() : TrianglesRenderedGeometry (staticMetaClass)
{
    shader.setParent (this);
    shape.setParent (this);
}

ExtrudeCapTrianglesGeometry::~ExtrudeCapTrianglesGeometry()
{
    shape.set (nullptr, false);
}

bool ExtrudeCapTrianglesGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    return renderFlipped (*this, renderer, property, instances, flipWinding);
}

// Unlike the sides, a cap does not depend on the number of segments: one instance is drawn and
// each input triangle gives one output triangle. A shape triangulated into 2 triangles writes 6
// vertices.
bool ExtrudeCapTrianglesGeometry::compute (GraphicsRenderer& renderer, juce::String& error)
{
    auto* input = shape.get();
    primitiveCount = input != nullptr ? input->getNumTriangles() : 0;
    bool computed = input != nullptr && withinPassLimits (1, 3 * primitiveCount, error);
    if (computed)
        computed = renderIntoFeedback (renderer, *input, 1, 3 * primitiveCount, shader, error);
    if (! computed)
        primitiveCount = 0;
    return computed;
}

ExtrudeCapsLinesAndPointsGeometry::ExtrudeCapsLinesAndPointsGeometry() : VertexModifiedGeometry (staticMetaClass, nullptr)
{
    vertexModifier.setParent (this);
    vertices.setParent (this);
    // The inherited modifier pointer refers to this object's own member, so the generic
    // vertex-modified behaviour and the render override below use the same modifier.
    modifier.set (&vertexModifier, false);
}

ExtrudeCapsLinesAndPointsGeometry::~ExtrudeCapsLinesAndPointsGeometry()
{
    // Members of this class are destroyed before its base, so the inherited pointer is cleared
    // while vertexModifier still exists.
    modifier.set (nullptr, false);
    vertices.set (nullptr, false);
    geometry.set (nullptr, false);
}

bool ExtrudeCapsLinesAndPointsGeometry::hasProperty (GeometryProperty::Value property) const
{
    // Triangles at the path ends are the caps' work; repeating the shape here is limited to its
    // lines and points. The render override refuses the same two properties, and the two tests
    // must agree.
    if (property == GeometryProperty::linesAdjacency || property == GeometryProperty::triangles)
        return false;
    return VertexModifiedGeometry::hasProperty (property);
}

bool ExtrudeCapsLinesAndPointsGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int)
{
    if (property == GeometryProperty::linesAdjacency || property == GeometryProperty::triangles)
        return false;
    auto* shape = getTarget();
    const auto count = bakedVertices();
    // A count of zero would draw nothing, and one above INT_MAX could not be passed on as an
    // instance count.
    if (shape == nullptr || count == 0 || count > (std::uint64_t) INT_MAX)
        return false;
    // The shape is asked before drawing, so a shape with points but no lines answers false for
    // lines without its render being called.
    if ((property == GeometryProperty::lines && ! shape->hasProperty (GeometryProperty::lines)) || (property == GeometryProperty::points && ! shape->hasProperty (GeometryProperty::points)))
        return false;
    // The modifier is pushed here and the shape drawn directly, instead of going through the base
    // class, so that the instance count can be the number of baked vertices. With 11 of them the
    // shape is drawn 11 times, instance j standing at vertex j.
    renderer.pushVertexModifier (&vertexModifier);
    const bool drawn = shape->render (renderer, property, (int) count);
    renderer.popVertexModifier();
    return drawn;
}

std::uint64_t ExtrudeCapsLinesAndPointsGeometry::bakedVertices() const
{
    // The cast only lets the const counting methods call get on the pointer.
    auto* baked = const_cast<qel::WeakPointer<ComputedPathPointsGeometry>&> (vertices).get();
    return baked != nullptr ? baked->getNumPoints() : 0;
}

std::uint64_t ExtrudeCapsLinesAndPointsGeometry::getNumPoints() const
{
    auto* shape = getTarget();
    // Counts cover every repetition: 11 baked vertices and a shape of 4 points give 44. Without a
    // shape the count is 0.
    return shape != nullptr ? bakedVertices() * shape->getNumPoints() : 0;
}

std::uint64_t ExtrudeCapsLinesAndPointsGeometry::getNumLines() const
{
    auto* shape = getTarget();
    return shape != nullptr ? bakedVertices() * shape->getNumLines() : 0;
}

//==============================================================================
void ExtrudeGeometry::declareVariables (qel::DeclarationContext& c)
{
    // The declared defaults repeat the member initialisers in the class; a change to one has to be
    // made in the other.
    c.variable (&ExtrudeGeometry::intensity, "Percentage", "intensity", { { "default", "0.0" } });
    c.variable (&ExtrudeGeometry::startCap, "Boolean", "startCap", { { "default", "True" } });
    c.variable (&ExtrudeGeometry::endCap, "Boolean", "endCap", { { "default", "True" } });
    c.variable (&ExtrudeGeometry::glueToPath, "Boolean", "glueToPath", { { "default", "True" } });
    c.variable (&ExtrudeGeometry::shapePositionInPath, "Percentage", "shapePositionInPath", { { "default", "0.0" } });
    c.variable (&ExtrudeGeometry::shapeWindingOrder, "WindingOrder", "shapeWindingOrder", { { "default", "\"clockwise\"" } });
    c.variable (&ExtrudeGeometry::colorAttributesBlendingMode, "MaskBlendingMode", "colorAttributesBlendingMode",
                { { "default", "\"replace\"" }, { "advanced", "True" } });
    c.variable (&ExtrudeGeometry::inverseCapsNormals, "Boolean", "inverseCapsNormals", { { "default", "False" }, { "advanced", "True" } });
}

ExtrudeGeometry::ExtrudeGeometry() : SelectionGroupGeometry (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    for (qel::Object* member : std::initializer_list<qel::Object*> { &pathSegments, &pathVertices, &triangulation, &sideSurface, &sideLines, &startCapGeometry, &endCapGeometry, &vertexShapes, &vertexShapesIfInstanced })
        member->setParent (this);
    // The group draws the vertex shapes through this wrapper, never directly, and the link stays
    // fixed for the object's lifetime. Only the shape inside vertexShapes changes between
    // extrusions.
    vertexShapesIfInstanced.geometry.set (&vertexShapes, false);
    endCapGeometry.shader.pathVertexIndex.setValue (0);
}

ExtrudeGeometry::~ExtrudeGeometry()
{
    // The group's list and the links below point at members of this object, so they are emptied
    // before those members are destroyed.
    geometries.set (std::vector<qel::Object*>(), false);
    vertexShapesIfInstanced.geometry.set (nullptr, false);
    startCapGeometry.shape.set (nullptr, false);
    endCapGeometry.shape.set (nullptr, false);
}

void ExtrudeGeometry::configure()
{
    // The two caps face opposite ways along the path, so exactly one of them has its normals
    // negated: the start cap by default, the end cap when inverseCapsNormals is set.
    startCapGeometry.shader.inverseNormals.setValue (! inverseCapsNormals.getValue());
    endCapGeometry.shader.inverseNormals.setValue (inverseCapsNormals.getValue());
    // Must be in place before prepareCaps, since the triangulation reads its own copy of the
    // winding order and not this object's.
    triangulation.windingOrder.setValue (shapeWindingOrder.getValue());
    // The end cap is seen from the opposite side to the start cap, so its flag is always the
    // reverse. Clockwise flips the side surface and the start cap; otherwise only the end cap is
    // flipped.
    const bool clockwise = shapeWindingOrder.get() == graphics::WindingOrder::clockwise;
    sideSurface.flipWinding = clockwise;
    startCapGeometry.flipWinding = clockwise;
    endCapGeometry.flipWinding = ! clockwise;
    // The five stages each hold their own copy of the mode, so a new part that blends colours
    // needs a line here, or it keeps its default.
    const auto mode = colorAttributesBlendingMode.getValue();
    sideSurface.shader.colorBlendingMode.setValue (mode);
    sideLines.shader.colorBlendingMode.setValue (mode);
    startCapGeometry.shader.colorBlendingMode.setValue (mode);
    endCapGeometry.shader.colorBlendingMode.setValue (mode);
    vertexShapes.vertexModifier.colorBlendingMode.setValue (mode);
}

bool ExtrudeGeometry::preparePath (GraphicsRenderer& renderer, Geometry& path, juce::String& error)
{
    // Readiness is one answer for every primitive kind here: a path whose counts are decided on
    // the GPU is refused on its vertices first.
    if (! path.isReady (false))
    {
        error = "input path have an undeterministic number of vertices";
        return false;
    }

    const std::uint64_t numLines = path.getNumLines();
    const double x = intensity.getValue();
    std::uint64_t keptSegments = numLines, keptVertices = path.getNumPoints();
    if (x < 1.0)
    {
        // Only whole segments are kept, rounding down, and a negative intensity counts as 0. With
        // 10 lines and an intensity of 0.35, 3.5 becomes 3 segments.
        keptSegments = (std::uint64_t) std::trunc ((double) numLines * std::max (0.0, x));
        // A run of n segments has n + 1 vertices, so the 3 segments above keep 4 vertices. At
        // intensity 0 a single vertex remains. At 1 or more this is not used and the path's own
        // point count stands.
        keptVertices = keptSegments + 1;
    }
    // The bake shaders stop at these limits, which must match the counts given to the passes
    // below.
    pathSegments.shader.endPrimitive.setValue ((std::int64_t) keptSegments);
    pathVertices.shader.endPrimitive.setValue ((std::int64_t) keptVertices);

    if (! path.hasProperty (GeometryProperty::lines) || numLines == 0)
    {
        error = "no lines in input path geometry";
        return false;
    }
    // Both bakes are checked before either is run, so a path too large in one respect leaves no
    // half-finished bake. A segment takes two records, a vertex one.
    if (! withinPassLimits (1, 2 * keptSegments, error) || ! withinPassLimits (1, keptVertices, error))
        return false;

    // No segment kept: nothing to bake, and the side surface reports it.
    pathSegments.primitiveCount = keptSegments;
    if (keptSegments != 0 && ! pathSegments.renderIntoFeedback (renderer, path, 1, 2 * keptSegments, pathSegments.shader, error))
    {
        // The count set just above is withdrawn so that the sides do not sweep along segments that
        // were not baked.
        pathSegments.primitiveCount = 0;
        return false;
    }
    // Runs even when no segment is kept, as one vertex is still present then.
    if (! pathVertices.renderPointsIntoFeedback (renderer, path, 1, keptVertices, pathVertices.shader, error))
        return false;

    if (auto* context = renderer.getGraphicsContext())
    {
        // Done before the buffer pointers are read, so the parts receive the buffers as they stand
        // after the update.
        pathSegments.update (*context);
        pathVertices.update (*context);
    }
    auto* segmentsBuffer = pathSegments.geometryBuffer.get();
    auto* verticesBuffer = pathVertices.geometryBuffer.get();
    // The side geometries receive both the baked objects, from which they take their counts, and
    // the raw buffers, which their shaders read. Both have to come from the same bake.
    for (auto* side : { &sideSurface.segments, &sideLines.segments })
        side->set (&pathSegments, false);
    sideSurface.vertices.set (&pathVertices, false);
    sideLines.vertices.set (&pathVertices, false);
    sideSurface.shader.pathSegmentsGeometryBuffer.set (segmentsBuffer, false);
    sideLines.shader.pathSegmentsGeometryBuffer.set (segmentsBuffer, false);
    sideSurface.shader.pathVerticesGeometryBuffer.set (verticesBuffer, false);
    sideLines.shader.pathVerticesGeometryBuffer.set (verticesBuffer, false);
    startCapGeometry.shader.pathVerticesGeometryBuffer.set (verticesBuffer, false);
    endCapGeometry.shader.pathVerticesGeometryBuffer.set (verticesBuffer, false);
    vertexShapes.vertexModifier.pathVerticesGeometryBuffer.set (verticesBuffer, false);
    vertexShapes.vertices.set (&pathVertices, false);

    const std::uint64_t numBaked = pathVertices.getNumPoints();
    // The end cap follows the last vertex kept, not the end of the full path: with 4 baked
    // vertices it sits at index 3. The start cap's index is not set here and stays at 0.
    endCapGeometry.shader.pathVertexIndex.setValue (numBaked > 0 ? (std::int64_t) numBaked - 1 : 0);
    // -1 is the glued case. Any other value is a valid index into the baked vertices.
    std::int64_t shapeIndex = -1;
    if (! glueToPath.getValue() && numBaked > 0)
    {
        const double position = shapePositionInPath.getValue();
        // The position is a fraction of the kept path: with 11 baked vertices, 0.25 gives 2.5 and
        // so vertex 2, and 1 gives vertex 10. A value that is not finite becomes 0, because clamp
        // would let NaN through and its conversion to an integer is undefined.
        shapeIndex = (std::int64_t) std::trunc ((double) (numBaked - 1) * (std::isfinite (position) ? std::clamp (position, 0.0, 1.0) : 0.0));
    }
    // All five stages must share one index, or the sides, caps and repeated shapes would be placed
    // relative to different vertices and come apart.
    sideSurface.shader.shapeVertexIndexInPath.setValue (shapeIndex);
    sideLines.shader.shapeVertexIndexInPath.setValue (shapeIndex);
    startCapGeometry.shader.shapeVertexIndexInPath.setValue (shapeIndex);
    endCapGeometry.shader.shapeVertexIndexInPath.setValue (shapeIndex);
    vertexShapes.vertexModifier.shapeVertexIndexInPath.setValue (shapeIndex);

    // With no segment kept there was no segment bake, so a missing segments buffer is accepted in
    // that case alone.
    return (keptSegments == 0 || segmentsBuffer != nullptr) && verticesBuffer != nullptr;
}

bool ExtrudeGeometry::prepareCaps (GraphicsRenderer& renderer, Geometry& shape)
{
    // Triangles and messages of the previous shape are dropped first, so the cap test below cannot
    // be answered by an earlier extrusion.
    triangulation.clear();
    triangulation.clearMessages();
    // The identity matrix leaves the shape in its own coordinates; the cap shader moves the
    // triangles to the path vertex.
    const bool triangulated = triangulation.triangulate (renderer, shape, glm::mat4 (1.0f));
    startCapGeometry.shape.set (&triangulation, false);
    endCapGeometry.shape.set (&triangulation, false);
    return triangulated;
}

// Asks for the triangulation's result, so it means something for the current shape only after
// prepareCaps. A shape that encloses nothing to fill simply gets no caps.
bool ExtrudeGeometry::hasCapTriangles() const
{
    return triangulation.getNumTriangles() > 0;
}

void ExtrudeGeometry::selectGeometries()
{
    std::vector<Geometry*> selected { &sideSurface, &sideLines };
    // The same conditions decide in extrude which caps are computed. If the two differed, a cap
    // could be drawn from an old computation or computed and never shown.
    if (startCap.getValue() && hasCapTriangles())
        selected.push_back (&startCapGeometry);
    if (endCap.getValue() && hasCapTriangles())
        selected.push_back (&endCapGeometry);
    selected.push_back (&vertexShapesIfInstanced);
    setGeometries (selected);
}

bool ExtrudeGeometry::extrude (GraphicsRenderer& renderer, Geometry& shape, juce::String& error)
{
    // The parts keep referring to the shape after this call, and vertexShapes draws from it again
    // at each render, so it must still exist then.
    sideSurface.shape.set (&shape, false);
    sideLines.shape.set (&shape, false);
    vertexShapes.geometry.set (&shape, false);

    // Needs the segments wired by preparePath; when none was kept, this is where the extrusion
    // fails.
    bool succeeded = sideSurface.compute (renderer, error);
    // The call stands on the left of the && so that it runs even after a failure; swapping the
    // operands would skip it. When several parts fail, a later message replaces an earlier one.
    succeeded = sideLines.compute (renderer, error) && succeeded;
    if (startCap.getValue() && hasCapTriangles())
        succeeded = startCapGeometry.compute (renderer, error) && succeeded;
    if (endCap.getValue() && hasCapTriangles())
        succeeded = endCapGeometry.compute (renderer, error) && succeeded;
    // The vertex shapes have no compute step of their own here. Their shape or path may have
    // changed, so the wrapper's flags from the previous extrusion are reset.
    vertexShapesIfInstanced.clearComputedFlags();
    return succeeded;
}

bool ExtrudeGeometry::allowsEditing (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The variable is recognised by address, so this works only with the property of this very
    // object, even when a modifier shows it as its own.
    if (variable != &shapePositionInPath)
        return true;
    // Declared before the answer is given, so the dependency on glueToPath is known whether the
    // property is currently editable or not.
    declarator.declareDependency (const_cast<qel::Boolean*> (&glueToPath));
    return ! glueToPath.getValue();
}

bool ExtrudeGeometry::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The base rule is asked first; if it refuses, allowsEditing is not called and declares no
    // dependency.
    return SelectionGroupGeometry::isVariableEditable (variable, declarator) && allowsEditing (variable, declarator);
}

} // namespace vimor
