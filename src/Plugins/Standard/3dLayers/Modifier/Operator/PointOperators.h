// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Operators on points: random points scattered over a surface (on the GPU), lines and triangles
// joining near points and trails behind moving points (on the CPU, from points read back), and
// the discarding of everything.
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Plugins/Standard/3dLayers/Generator/Points/RandomPointsGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/DownloadablePoints.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/OperatorNodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/IdentityRenderedGeometries.h"
#include "Plugins/Standard/3dLayers/Sampler/PositionSamplers.h"

#include <cstdint>
#include <vector>

namespace vimor
{
/** The most points, lines or triangles a document may ask of the point operators. */
constexpr int maximumPointOperatorCount = 10000000;

/** A node modifier that leaves nothing: the node shows no geometry while it is active. */
class DiscardPointsNodeModifier : public OperatorNodeModifier
{
    /** Hides masks; declares threshold and selector. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DiscardPointsNodeModifier, OperatorNodeModifier);
    /** Threshold 50 %, no selector until the declared default applies. */
    DiscardPointsNodeModifier();

    /** Null. */
    Geometry* applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask) override;

    qel::Percentage threshold { 0.5 };
    qel::OwnedPointer<VertexMask> selector;
};

/**
    Straight lines between the pairs of points whose distance lies strictly inside a window, and
    optionally triangles between each point and every two of its neighbours. The result is that of
    scanning, for each point i in order, every other point j in index order; candidate pairs are
    found through a uniform grid of cells at least as large as the window's end.
*/
class ConnectPointsGeometry : public BufferArrayGeometry
{
    /** Declares maximumLinesCount, generateTriangles and maximumTrianglesCount. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ConnectPointsGeometry, BufferArrayGeometry);
    /** A million lines at most, no triangles. */
    ConnectPointsGeometry();

    /** Rebuilds the lines (each cut into segments) and triangles from points: pairs at a
        squared distance strictly between minimumDistance² and maximumDistance² whose seeds sum
        below their masks' sum. */
    void connectPoints (const DownloadedPoints& points, double minimumDistance, double maximumDistance, int segments);

    /** Lines and line adjacency: true; points: false; otherwise the mesh's answer. */
    bool hasProperty (GeometryProperty::Value property) const override;

    /** The caps, clamped to the declared maximum. */
    std::uint64_t getMaximumLines() const noexcept;
    std::uint64_t getMaximumTriangles() const noexcept;

    qel::PositiveInteger maximumLinesCount { 1000000 };
    qel::Boolean generateTriangles;
    qel::PositiveInteger maximumTrianglesCount { 1000000 };

    /** For each scanned point, where its neighbours begin in neighbours; the last entry ends the
        last list. A list is kept only while the triangle budget is not spent (empty after). */
    std::vector<std::uint64_t> neighbourStarts;
    /** The neighbour lists, in scan order. */
    std::vector<std::uint64_t> neighbours;

private:
    std::uint32_t addColoredVertex (const glm::vec3& position, const glm::vec3& normal, const glm::vec2& texCoord, const glm::vec4& color);
    void addLine (const DownloadedPoint& from, const DownloadedPoint& to, int segments);

    // The grid: points (finite ones) sorted by cell, the start of each cell's run.
    std::vector<std::uint32_t> cellOfPoint, cellStarts, pointsByCell, connected;
};

/** The trails of moving points: for each point of the current frame, a line strip back through
    its positions in the previous frames, matched by seed. */
class MotionLinesGeometry : public BufferArrayGeometry
{
    QEL_OBJECT (MotionLinesGeometry, BufferArrayGeometry)

public:
    /** An empty history. */
    MotionLinesGeometry();

    /** One frame of a trail history: the points and, for each, the index of the same point in the
        previous frame (−1 for none). */
    struct Frame
    {
        DownloadedPoints points;
        std::vector<std::int32_t> links;
    };

    /** Records points as the newest of steps frames (a new steps clears the history) and rebuilds
        the trails, each at most maximumLength long (the largest float: no limit). */
    void addFrame (const DownloadedPoints& points, int steps, float maximumLength);

    /** Lines and line adjacency: true; points: false; otherwise the mesh's answer. */
    bool hasProperty (GeometryProperty::Value property) const override;

    /** The frames, used as a ring. */
    std::vector<Frame> history;
    /** The frame written next. */
    int head = 0;
    /** The number of valid frames. */
    int frameCount = 0;
};

/** Scatters count random points over the surface of its input, on the GPU; the modifier's masks
    give the probability of keeping a sample. */
class RandomPointsNodeModifier : public OperatorNodeModifier
{
    /** Declares seed (the sampling shader's) and count. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RandomPointsNodeModifier, OperatorNodeModifier);
    /** 1000 points, seed 0. */
    RandomPointsNodeModifier();
    /** Lets go of the sampler's and the copies' targets. */
    ~RandomPointsNodeModifier() override;

    /** The points drawn from input (a group or instanced input copied first), or null when the
        copy or the pass fails. */
    Geometry* applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask) override;
    /** Loads the properties, then keeps count within its declared maximum. */
    bool load (qel::ObjectImporter& importer) override;
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The points. */
    RandomPointsGeometry& getPoints() noexcept { return points; }

    qel::StrictlyPositiveInteger count { 1000 };

private:
    GeometryPositionSampler sampler;
    RandomPointsGeometry points;
    IdentityPointsRenderedGeometry copy;
};

/** The base of the two operators working on points read back to the CPU. */
class DownloadedPointsNodeModifier : public OperatorNodeModifier
{
public:
    /** The operator's message, else the node modifier's check. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** Why the last applyOperator failed; empty when it succeeded. */
    const juce::String& getError() const noexcept { return error; }
    /** The points of the last read-back. */
    const DownloadedPoints& getPoints() const noexcept { return points; }
    /** The read-back pass's geometry. */
    DownloadablePointsRenderedGeometry& getReadBack() noexcept { return readBack; }

protected:
    DownloadedPointsNodeModifier();
    /** Clears the error, then reads input's points back with the combined masks; false with the
        error set on failure. */
    bool readPoints (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask);

    DownloadablePointsRenderedGeometry readBack;
    juce::String error;
    DownloadedPoints points;
};

/** Joins near points with lines, and optionally fills triangles between neighbours. */
class ConnectPointsNodeModifier : public DownloadedPointsNodeModifier
{
    /** Declares distance and segments, then the geometry's caps and generateTriangles. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ConnectPointsNodeModifier, OperatorNodeModifier);
    /** The window 0 to 0.1 m, one segment. */
    ConnectPointsNodeModifier();

    /** The lines between input's points, or null when the read-back fails. */
    Geometry* applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask) override;
    /** maximumTrianglesCount only while generateTriangles is on. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Loads the properties, then keeps the caps within their declared maximum. */
    bool load (qel::ObjectImporter& importer) override;
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The lines and triangles. */
    ConnectPointsGeometry& getConnections() noexcept { return connections; }

    Interval distance;
    qel::StrictlyPositiveInteger segments { 1 };

private:
    ConnectPointsGeometry connections;
};

/** Draws a trail behind each input point through its positions in the previous frames. */
class MotionLinesNodeModifier : public DownloadedPointsNodeModifier
{
    /** Declares steps, limitLength and maximumLength. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MotionLinesNodeModifier, OperatorNodeModifier);
    /** 20 steps, no length limit (1 m when on). */
    MotionLinesNodeModifier();

    /** The trails with the input's points as newest frame, or null when the read-back fails. */
    Geometry* applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask) override;
    /** maximumLength only while limitLength is on. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The trails. */
    MotionLinesGeometry& getTrails() noexcept { return trails; }

    qel::StrictlyPositiveInteger steps { 20 };
    qel::Boolean limitLength;
    qel::PositiveMeters maximumLength { 1.0 };

private:
    MotionLinesGeometry trails;
};

} // namespace vimor
