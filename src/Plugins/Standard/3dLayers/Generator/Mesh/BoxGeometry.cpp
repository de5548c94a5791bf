// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshGrid.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Type/PolygonMath.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdio>

namespace vimor
{
namespace
{
/** A face of the vertex generation: its index, its switch, the axis wireframe leaving it out, its
    axes, its centre and which precisions count its samples along U and V. */
struct FaceSpec
{
    // Runs 0 = +X, 1 = -X, 2 = +Y, 3 = -Y, 4 = +Z, 5 = -Z. It indexes faceFirst and selects the
    // switch in faces, but it is not the position in faceSpecs, so a spec has to be looked up by
    // this value.
    int face;
    int leftOutBy;
    // u and v are the directions in which a face's columns and rows advance; centre lies 0.5 from
    // the origin on the face's own axis.
    glm::vec3 u, v, centre;
    // The +X face has 2 and 1: its columns follow the z precision and its rows the y precision.
    int uCount, vCount; // 0 = x, 1 = y, 2 = z
};

// In generation order: +X, -X, +Z, -Z, +Y, -Y.
const FaceSpec faceSpecs[] = {
    { 0, AxisWireframe::yZAxisWireframe, { 0, 0, -1 }, { 0, -1, 0 }, { 0.5f, 0, 0 }, 2, 1 },
    { 1, AxisWireframe::yZAxisWireframe, { 0, 0, 1 }, { 0, -1, 0 }, { -0.5f, 0, 0 }, 2, 1 },
    { 4, AxisWireframe::xYAxisWireframe, { 1, 0, 0 }, { 0, -1, 0 }, { 0, 0, 0.5f }, 0, 1 },
    { 5, AxisWireframe::xYAxisWireframe, { -1, 0, 0 }, { 0, -1, 0 }, { 0, 0, -0.5f }, 0, 1 },
    { 2, AxisWireframe::xZAxisWireframe, { 1, 0, 0 }, { 0, 0, 1 }, { 0, 0.5f, 0 }, 0, 2 },
    { 3, AxisWireframe::xZAxisWireframe, { 1, 0, 0 }, { 0, 0, -1 }, { 0, -0.5f, 0 }, 0, 2 },
};

/** The texture rectangle of face for uvMode. */
std::pair<glm::vec2, glm::vec2> textureRectangle (int mode, int face)
{
    // The split modes cut the texture into six equal bands in face index order: face 2 gets 2/6 to
    // 3/6 along the split direction and the full 0 to 1 along the other.
    const float f = (float) face;
    switch (mode)
    {
        case BoxUVMode::horizontalSplit:
            return { { f / 6.0f, 0.0f }, { (f + 1.0f) / 6.0f, 1.0f } };
        case BoxUVMode::verticalSplit:
            return { { 0.0f, f / 6.0f }, { 1.0f, (f + 1.0f) / 6.0f } };
        case BoxUVMode::crossHorizontal:
        {
            // The cross is four columns by three rows. The middle row holds -X, +Z, +X and -Z from
            // left to right; +Y and -Y sit in the first and last rows of the +Z column.
            const float third = 1.0f / 3.0f;
            switch (face)
            {
                case 1:
                    return { { 0.0f, third }, { 0.25f, 2.0f * third } };
                case 4:
                    return { { 0.25f, third }, { 0.5f, 2.0f * third } };
                case 0:
                    return { { 0.5f, third }, { 0.75f, 2.0f * third } };
                case 5:
                    return { { 0.75f, third }, { 1.0f, 2.0f * third } };
                case 2:
                    return { { 0.25f, 0.0f }, { 0.5f, third } };
                // Only face 3 (-Y) gets here, as the other five indices have their own case.
                default:
                    return { { 0.25f, 2.0f * third }, { 0.5f, 1.0f } };
            }
        }
        // Any other mode maps the whole texture onto each face.
        default:
            return { { 0.0f, 0.0f }, { 1.0f, 1.0f } };
    }
}

// Turns a segment count into a sample count: 10 segments need 11 samples. A precision below 1
// yields a single sample, so the unsigned conversion never sees a negative number.
std::uint64_t samples (std::int64_t precision)
{
    return precision < 1 ? 1u : (std::uint64_t) precision + 1u;
}
} // namespace

void BoxGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BoxGeometry::precision, "Precision3d", "precision", { { "default", "{x=10, y=10, z=10}" } });
    c.variable (&BoxGeometry::uvMode, "BoxUVMode", "uvMode", { { "default", "\"repeatOnEachFace\"" } });
    c.variable (&BoxGeometry::faces, "CubeFacesActivation", "faces", { { "advanced", "True" } });
    c.variable (&BoxGeometry::widthSlice, "Interval(Percentage)", "widthSlice", { { "advanced", "True" } });
    c.variable (&BoxGeometry::heightSlice, "Interval(Percentage)", "heightSlice", { { "advanced", "True" } });
    c.variable (&BoxGeometry::wireframe, "Wireframe", "wireframe", { { "advanced", "True" } });
    c.variable (&BoxGeometry::axisWireframe, "AxisWireframe", "axisWireframe", { { "advanced", "True" } });
}

// The slices get their class before reset(), so the reset runs with the Percentage interval class
// already in place.
BoxGeometry::BoxGeometry() : ParametricGeometry (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    auto* sliceClass = qel::findClassByName ("Interval(Percentage)");
    for (auto* slice : { &widthSlice, &heightSlice })
    {
        slice->setClass (sliceClass);
        slice->reset();
    }
}

void BoxGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    // The base class handles the change first; the correction and the regeneration below come
    // after it.
    ParametricGeometry::childChanged (child, origin);
    if (child == &precision || child == &faces || child == &wireframe || child == &axisWireframe || child == &uvMode)
    {
        // The transaction is opened only when there is something to correct. A precision of (0, 0,
        // 5) becomes (1, 2, 5).
        if (precision.x.getValue() < 1 || precision.y.getValue() < 1 || precision.z.getValue() < 1)
        {
            qel::VolatileTransactionBuilder transaction (*this);
            if (precision.x.getValue() < 1)
                precision.x.setValue (1, true);
            // A single row would leave the side faces without a strip.
            if (precision.y.getValue() < 1)
                precision.y.setValue (2, true);
            if (precision.z.getValue() < 1)
                precision.z.setValue (1, true);
        }
        // Reached with or without a correction, since the change itself already makes the buffers
        // stale.
        invalidate();
    }
    else if (child == &widthSlice || child == &heightSlice)
    {
        // The slices only choose which grid cells get primitives; generateVertices() does not read
        // them, and no precision needs checking here.
        invalidate();
    }
}

// Volume is reported whatever faces are switched off or sliced away, because neither is consulted.
bool BoxGeometry::hasProperty (GeometryProperty::Value property) const
{
    return property == GeometryProperty::volume || ParametricGeometry::hasProperty (property);
}

// Constant for the same reason: switching faces off or slicing them does not shrink the box.
BoundingBox3d BoxGeometry::getBoundingBox() const
{
    return BoundingBox3d (glm::vec3 (-0.5f), glm::vec3 (0.5f));
}

// Half the diagonal of the unit cube, about 0.866, so the sphere passes through the eight corners.
BoundingSphere BoxGeometry::getBoundingSphere() const
{
    return BoundingSphere (glm::vec3 (0.0f), std::sqrt (3.0f) * 0.5f);
}

// Tests the complete unit box, so a ray can also hit where a face is switched off or sliced away.
bool BoxGeometry::intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const
{
    const auto offset = ray.target - ray.origin;
    const float length = glm::length (offset);
    // The negated comparison rejects a NaN length as well as a ray whose target equals its origin,
    // either of which would spoil the division below.
    if (! (length > 0.0f))
        return false;
    return intersectRayWithBox (1.0f, 1.0f, 1.0f, ray.origin, offset / length, hitPoint);
}

bool BoxGeometry::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    static const char* const legacyNames[] = { "right", "left", "top", "bottom", "front", "back" };
    static const int legacyFaces[] = { 0, 1, 2, 3, 4, 5 };
    // The two tables run in parallel: "top" at position 2 loads into face 2 (+Y). A name that
    // matches none of them goes on to the base class.
    for (int i = 0; i < 6; ++i)
        if (name == legacyNames[i])
            return importer.importObject (faces.getFace (legacyFaces[i]));
    return ParametricGeometry::loadVariable (importer, name);
}

double BoxGeometry::countVertices (std::int64_t px, std::int64_t py, std::int64_t pz) const
{
    // In double: stored precisions are unbounded, and the count only has to be compared and shown.
    const double n[] = { (double) samples (px), (double) samples (py), (double) samples (pz) };
    // The face test here must stay the same as in generateVertices(), which reserves exactly this
    // many vertices. At precision (10, 10, 10) with every face built, the count is 6 * 11 * 11 =
    // 726.
    const int leftOut = axisWireframe.getValue();
    double total = 0.0;
    for (const auto& spec : faceSpecs)
        if (faces.isFaceActive (spec.face) && leftOut != spec.leftOutBy)
            total += n[spec.uCount] * n[spec.vCount];
    return total;
}

void BoxGeometry::generateVertices()
{
    // Cleared before the bound check, so that after an early return generatePrimitives() finds -1
    // for every face and adds nothing.
    faceFirst.fill (-1);
    const auto px = precision.x.getValue(), py = precision.y.getValue(), pz = precision.z.getValue();
    const double count = countVertices (px, py, pz);
    if (count > (double) maxGeneratedVertices)
    {
        // Nothing at all rather than an allocation beyond memory or 32-bit indices.
        char text[64];
        // 64 characters are enough: six faces of about 2^63 by 2^63 samples give a number of 39
        // digits.
        std::snprintf (text, sizeof (text), "%.0f", count);
        qel::getExecutionContext()->error ("Too many vertices: " + juce::String (text));
        return;
    }
    const std::uint64_t n[] = { samples (px), samples (py), samples (pz) };
    // The cast is exact, because the count is a whole number that the check above limits to 2^24.
    reserveVertices ((std::uint32_t) count, true, true, true);
    const int leftOut = axisWireframe.getValue();
    const bool swapYAxes = leftOut == AxisWireframe::xYAxisWireframe;
    for (const auto& spec : faceSpecs)
    {
        if (! faces.isFaceActive (spec.face) || leftOut == spec.leftOutBy)
            continue;
        auto u = spec.u, v = spec.v;
        if (swapYAxes && (spec.face == 2 || spec.face == 3))
        {
            u = { 0.0f, 0.0f, 1.0f };
            v = spec.face == 2 ? glm::vec3 (1.0f, 0.0f, 0.0f) : glm::vec3 (-1.0f, 0.0f, 0.0f);
        }
        const auto [uvMin, uvMax] = textureRectangle (uvMode.getValue(), spec.face);
        // The faces share no vertices, so each one needs its own start index; generatePrimitives()
        // offsets the face's indices by it.
        faceFirst[(size_t) spec.face] = addMeshGridVertices (*this, u, v, uvMin, uvMax, (std::uint32_t) n[spec.uCount], (std::uint32_t) n[spec.vCount], spec.centre);
    }
}

void BoxGeometry::generatePrimitives()
{
    // Worked out again from the precision, and it must equal the counts used for the vertices, or
    // the indices would address the wrong rows.
    const std::uint64_t n[] = { samples (precision.x.getValue()), samples (precision.y.getValue()), samples (precision.z.getValue()) };
    const float w0 = (float) widthSlice.getBegin(), w1 = (float) widthSlice.getEnd();
    const std::pair<float, float> heights { (float) heightSlice.getBegin(), (float) heightSlice.getEnd() };
    // -Z, +Z, -X, +X, +Y, -Y: +Z mirrors the width slice so that both Z faces keep one X range; a
    // partial width slice leaves -X without primitives.
    struct Range
    {
        int face;
        std::pair<float, float> u;
    };
    // With a width slice of 0.25 to 0.5, -Z uses 0.25 to 0.5 and +Z uses 0.5 to 0.75. Their u axes
    // point in opposite directions, so both cover x from 0 to 0.25.
    const Range ranges[] = {
        { 5, { w0, w1 } },
        { 4, { 1.0f - w1, 1.0f - w0 } },
        { 1, w0 == 0.0f && w1 == 1.0f ? std::pair<float, float> { w0, w1 } : std::pair<float, float> { w0, 0.0f } },
        { 0, { w0, w1 } },
        { 2, { w0, w1 } },
        { 3, { w0, w1 } },
    };
    for (const auto& range : ranges)
    {
        const auto first = faceFirst[(size_t) range.face];
        // A negative start marks a face that was switched off, left out by the axis wireframe or
        // dropped by the vertex bound.
        if (first < 0)
            continue;
        // Always found, since faceSpecs holds all six indices. The search is needed because that
        // table and ranges are ordered differently.
        const FaceSpec* spec = nullptr;
        for (const auto& s : faceSpecs)
            if (s.face == range.face)
                spec = &s;
        addMeshGridPrimitives (*this, (std::uint32_t) n[spec->uCount], (std::uint32_t) n[spec->vCount], (std::uint32_t) first, wireframe.getValue(), range.u, heights);
    }
}

} // namespace vimor
