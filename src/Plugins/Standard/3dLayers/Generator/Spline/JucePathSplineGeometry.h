// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

#include <juce_graphics/juce_graphics.h>

#include <span>
#include <vector>

namespace vimor
{
/** One polyline of a flattened path, in metres of the output: each point is (x, y, tangent x,
    tangent y). A closed subpath ends with a copy of its first point. */
struct SplineSubpath
{
    /** The points, in order. */
    std::vector<glm::vec4> points;
    /** For each point, the length of the subpath up to it. */
    std::vector<float> distances;
    /** The sum of the distances between consecutive points. */
    float length = 0.0f;
    /** Whether the path closed this subpath. */
    bool closed = false;
};

/** Fills the tangents of subpath's points: length times the unit direction of the neighbours'
    difference (central inside, one-sided at the ends of an open subpath, across the seam of a
    closed one). A point whose neighbours coincide keeps (0, 0); fewer than 2 points keep (0, 0). */
void computeSubpathTangents (SplineSubpath& subpath);

/**
    A spline geometry drawing the outline of a 2D path of the UI toolkit: the path, built by the
    subclass, is flattened into one polyline per subpath within maxDeviation, steps longer than
    maxDistance are subdivided, and the result lies in the XY plane in metres, with the point anchor
    of the path's box (fractions from the left and from the bottom) on the origin.

    Vertices carry normal (0, 0, 1), texCoord (u over all subpaths, v within the subpath), tangents
    as long as their subpath and planar bitangents. Primitives: "PathSpline" strips and "Path Dots"
    points, one of each for all subpaths, or one per subpath with enableGroupId.

    The path is built once and kept: flattening settings re-flatten it; subclasses call
    markPathDirty when what the path shows changes. A flattening of more than maxMeshVertices
    points reports "Too many vertices: " and generates nothing.

    @code
    class Square : public vimor::JucePathSplineGeometry
    {
        void buildPath (juce::Path& path) override { path.addRectangle (0.0f, 0.0f, 1.0f, 1.0f); }
    };
    @endcode
*/
class JucePathSplineGeometry : public ParametricGeometry
{
    /** Declares maxDeviation, maxDistance, anchor and enableGroupId. */
    VIMOR_OBJECT_DECLARING_VARIABLES (JucePathSplineGeometry, ParametricGeometry);
    /** Destroys the members before the geometry. */
    ~JucePathSplineGeometry() override;

    /** Re-flattens after a change of maxDeviation, maxDistance, anchor or enableGroupId. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Makes the next generation build the path again. */
    void markPathDirty() noexcept { pathDirty = true; }
    /** The subpaths of the last flattening. */
    std::span<const SplineSubpath> getSubpaths() const noexcept { return { subpaths.data(), numSubpaths }; }

    /** How far, in metres, the polyline may depart from the path's curves; values below 0.001
        are used as 0.001. */
    qel::PositiveMeters maxDeviation;
    /** The longest step between consecutive points, in metres; 0 turns the subdivision off, other
        values below 0.01 are used as 0.01. */
    qel::PositiveMeters maxDistance;
    /** The point of the path's box put on the origin, as fractions from the left and the bottom. */
    Canvas2dPosition anchor;
    /** One strip and one points primitive per subpath instead of one for all. */
    qel::Boolean enableGroupId;

protected:
    /** A geometry of the given class whose path is still to be built. */
    explicit JucePathSplineGeometry (qel::Class* cls);

    /** Fills path, empty on entry, with the outline to flatten. */
    virtual void buildPath (juce::Path& path) = 0;
    /** Metres per path unit: 1. */
    virtual float getPathScale();

    void generateVertices() override;
    void generatePrimitives() override;

private:
    bool flatten();
    SplineSubpath& startSubpath();

    bool pathDirty = true;
    juce::Path path;
    std::vector<SplineSubpath> subpaths;
    // Subpaths beyond this count are kept only for their storage.
    std::size_t numSubpaths = 0;
};

} // namespace vimor
