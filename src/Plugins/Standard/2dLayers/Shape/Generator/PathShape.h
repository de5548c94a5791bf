// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/VectorBuffers.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/Path2d.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeGenerator.h"

namespace vimor
{
/**
    The signed-distance shape of a Bézier path. setPath takes the path's section kinds; each
    placement measures the sections (512 chords per curve) and fills the per-point buffers the
    shader reads, in target pixels. A closed path is negative inside; an open one never is.
*/
class Path2dShape : public Shape
{
    /** Declares pointAndLengths, tangents, sectionTypes, onlyLines and closed. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Path2dShape, Shape);
    /** No path. */
    Path2dShape();

    /** Watches path (not owned); copies closed and the section kinds. */
    void setPath (Path2d* path);
    /** The path watched, or null. */
    Path2d* getPath() { return path.get(); }

    /** closed. */
    bool isClosed() override;
    /** The sections' boxes; the empty box without path. */
    BoundingBox2d getBoundingBox() override;
    /** Replaces target's content with the path's. */
    void appendToPath (Path2d& target) override;
    /** Fills pointAndLengths and tangents in pixels, then the base placement. */
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override;
    /** Walks the measured sections; the fraction of a section's length is its curve parameter. */
    bool getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal) override;
    /** The measured length up to the last section (open paths stop before the closing chord). */
    float computeEdgeLength() override;

    /** Per point: (x, y) in pixels and the length to the end of the section leaving it. */
    graphics::Vector3Buffer pointAndLengths;
    /** Per point: the negative handle (x, y) and the positive one (z, w), in pixels. */
    graphics::Vector4Buffer tangents;
    /** Per point: its section kind. */
    qel::UInt32Buffer sectionTypes;
    /** Every section is linear. */
    qel::Boolean onlyLines;
    /** The path's closed. */
    qel::Boolean closed;

private:
    qel::WeakPointer<Path2d> path;
};

/**
    The shape a user draws by hand ("Bezier"): its own path, evaluated by a Path2dShape. Every
    other atomic generator converts into one through its shape's path.
*/
class PathShapeGenerator : public ShaderBasedShapeGenerator
{
    /** Declares path. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PathShapeGenerator, ShaderBasedShapeGenerator);
    /** An empty open path. */
    PathShapeGenerator();

    /** The path shape, set to path. */
    Shape* getUpdatedShape() override;
    /** "Empty Bezier", "Point", "Line", "Triangle", "Quadrilateral", "Polygon", "Polyline", or the
        element's label when a section is curved. */
    juce::String getDefaultLabel() const override;
    /** A warning without points. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The element's version plus every point's change count. */
    std::int64_t computeContentVersion() override;
    /** path's points and closed, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** Itself. */
    ShapeGenerator* createPathGenerator() override;
    /** The path's polyline. */
    void appendToGeometry (BufferArrayGeometry& builder) override;
    /** Another atomic generator: its shape's path, placement and modifiers. */
    void convertFrom (const qel::Object& source) override;

    /** The path drawn, owned. */
    Path2d path;
};

} // namespace vimor
