// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Placement/PatchGridBased2dTransform.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace vimor
{
namespace
{
// Evaluates control-point surfaces on the processor: one Bézier surface over the whole grid, or a
// mosaic of bicubic patches. The setters store the two counts and the points as interleaved x, y
// floats; apply reads them back, checks that the buffer is long enough and sums the points with
// Bernstein weights in double precision. Those weights combine the constant binomial table with
// plain powers. applyInverse takes another route and inverts the homogeneous matrix.
constexpr int maxBinomialRow = 15;

// Pascal's triangle, rows 0 to 15: a constant, so no thread ever grows or races on it.
constexpr auto makeBinomialTable()
{
    std::array<std::array<std::uint32_t, maxBinomialRow + 1>, maxBinomialRow + 1> table {};
    for (int n = 0; n <= maxBinomialRow; ++n)
    {
        table[(size_t) n][0] = 1;
        table[(size_t) n][(size_t) n] = 1;
        // An inner entry needs the row above already filled, hence the ascending n: table[4][2] =
        // table[3][1] + table[3][2] = 3 + 3 = 6.
        for (int k = 1; k < n; ++k)
            table[(size_t) n][(size_t) k] = table[(size_t) n - 1][(size_t) k - 1] + table[(size_t) n - 1][(size_t) k];
    }
    return table;
}
constexpr auto binomialTable = makeBinomialTable();
static_assert (binomialTable[15][7] == 6435);

// Only the power part of a Bernstein weight; callers multiply by the binomial coefficient. For i =
// 1, n = 3, t = 0.25 it gives 0.25 · 0.75² = 0.140625, and the factor 3 makes that 0.421875. t
// isn't clamped, which lets Bezier2dTransform extrapolate.
double bernstein (int i, int n, double t) noexcept
{
    return integerPower (t, i) * integerPower (1.0 - t, n - i);
}

void fillUnsigned (qel::UInt32Buffer& buffer, int n)
{
    // A negative n yields an empty buffer; n = 4 writes 1, 3, 3, 1.
    buffer.resize ((std::uint64_t) std::max (n, 0), false);
    auto* data = static_cast<std::uint32_t*> (buffer.lockForWriting());
    for (int k = 0; k < n; ++k)
        data[k] = binomialCoefficient (n - 1, k);
    buffer.changed();
}

// index counts points, not floats, and isn't checked, so callers must compare the buffer's length
// first.
glm::vec2 readPoint (const qel::Float32Buffer& buffer, std::size_t index)
{
    const auto* data = buffer.getElements();
    return { data[2 * index], data[2 * index + 1] };
}
} // namespace

std::uint32_t binomialCoefficient (int n, int k) noexcept
{
    if (n < 0 || n > maxBinomialRow || k < 0 || k > n)
        return 0;
    return binomialTable[(size_t) n][(size_t) k];
}

double integerPower (double t, int exponent) noexcept
{
    double result = 1.0;
    for (int i = 0; i < exponent; ++i)
        result *= t;
    return result;
}

//==============================================================================
void PatchGridBased2dTransform::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PatchGridBased2dTransform::numHorizontalControlPoints, "PositiveInteger", "numHorizontalControlPoints", { { "default", "0" } });
    c.variable (&PatchGridBased2dTransform::numVerticalControlPoints, "PositiveInteger", "numVerticalControlPoints", { { "default", "0" } });
    c.variable (&PatchGridBased2dTransform::controlPoints, "Float32Buffer", "controlPoints");
}

PatchGridBased2dTransform::PatchGridBased2dTransform (qel::Class* cls) : Transform2d (cls)
{
    qel::parentDeclaredMembers (*this);
}

bool PatchGridBased2dTransform::applyInverse (const glm::vec2& p, glm::vec2& out)
{
    const auto m = getHomogeneousMatrix();
    const auto determinant = glm::determinant (m);
    // Tested before the inversion, which divides by the determinant; isfinite also catches NaN,
    // which the comparison with 0 would let through.
    if (! std::isfinite (determinant) || determinant == 0.0f)
        return false;
    const auto q = glm::inverse (m) * glm::vec4 (p, 0.0f, 1.0f);
    if (q.w == 0.0f)
        return false;
    out = glm::vec2 (q.x / q.w, q.y / q.w);
    return true;
}

void PatchGridBased2dTransform::fillBuffer (qel::Float32Buffer& buffer, const float* values, std::size_t count)
{
    buffer.resize (count, false);
    // values may be null when count is 0, so nothing is copied then; the change is still
    // signalled.
    if (count > 0)
        std::copy_n (values, count, static_cast<float*> (buffer.lockForWriting()));
    buffer.changed();
}

//==============================================================================
void Bezier2dTransform::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Bezier2dTransform::horizontalBinomialCoefficients, "UInt32Buffer", "horizontalBinomialCoefficients");
    c.variable (&Bezier2dTransform::verticalBinomialCoefficients, "UInt32Buffer", "verticalBinomialCoefficients");
}

Bezier2dTransform::Bezier2dTransform() : PatchGridBased2dTransform (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void Bezier2dTransform::setGrid (int columns, int rows, const std::vector<glm::vec2>& points)
{
    numHorizontalControlPoints.setValue (columns);
    numVerticalControlPoints.setValue (rows);
    // front() needs a non-empty vector, hence the null branch. The points are passed as one run of
    // floats, which relies on glm::vec2 being two packed floats: 12 points give 24.
    fillBuffer (controlPoints, points.empty() ? nullptr : &points.front().x, points.size() * 2);
    fillUnsigned (horizontalBinomialCoefficients, columns);
    fillUnsigned (verticalBinomialCoefficients, rows);
}

bool Bezier2dTransform::apply (const glm::vec2& p, glm::vec2& out)
{
    const int nH = (int) numHorizontalControlPoints.getValue(), nV = (int) numVerticalControlPoints.getValue();
    // setGrid doesn't compare the counts with the number of points, so this test keeps readPoint
    // inside the buffer: a 4 × 3 grid needs 24 floats.
    if (nV <= 0 || nH <= 0 || controlPoints.getNumElements() < (std::uint64_t) (2 * nH * nV))
    {
        out = glm::vec2 (0.0f);
        return true;
    }
    double x = 0.0, y = 0.0;
    for (int r = 0; r < nV; ++r)
    {
        const double by = binomialCoefficient (nV - 1, r) * bernstein (r, nV - 1, p.y);
        for (int c = 0; c < nH; ++c)
        {
            // For a 2 × 2 grid at p = (0.25, 0.5) the weights are 0.375 and 0.125 in both rows,
            // which sum to 1.
            const double k = by * binomialCoefficient (nH - 1, c) * bernstein (c, nH - 1, p.x);
            const auto point = readPoint (controlPoints, (std::size_t) (r * nH + c));
            x += k * point.x;
            y += k * point.y;
        }
    }
    out = glm::vec2 ((float) x, (float) y);
    return true;
}

//==============================================================================
BezierPatch2dTransform::BezierPatch2dTransform() : PatchGridBased2dTransform (staticMetaClass) {}

void BezierPatch2dTransform::setPatches (int columns, int rows, const std::vector<glm::vec2>& patchPoints)
{
    numHorizontalControlPoints.setValue (columns);
    numVerticalControlPoints.setValue (rows);
    fillBuffer (controlPoints, patchPoints.empty() ? nullptr : &patchPoints.front().x, patchPoints.size() * 2);
}

bool BezierPatch2dTransform::apply (const glm::vec2& p, glm::vec2& out)
{
    // The stored counts are grid points, so there is one patch fewer in each direction: 3 × 2
    // points make 2 × 1 patches, which need 64 floats.
    const int npx = (int) numHorizontalControlPoints.getValue() - 1, npy = (int) numVerticalControlPoints.getValue() - 1;
    if (npx <= 0 || npy <= 0 || controlPoints.getNumElements() < (std::uint64_t) (npx * npy * 32))
    {
        out = glm::vec2 (0.0f);
        return true;
    }
    const double sx = (double) p.x * npx, sy = (double) p.y * npy;
    // With npx = 2, p.x = 0.75 gives sx = 1.5, cell 1 and tx = 0.5. At p.x = 1, sx is 2 and the
    // clamp picks the last cell with tx = 1 instead of a cell past the end.
    const int cx = std::clamp ((int) sx, 0, npx - 1), cy = std::clamp ((int) sy, 0, npy - 1);
    const double tx = std::clamp (sx - cx, 0.0, 1.0), ty = std::clamp (sy - cy, 0.0, 1.0);
    const auto first = (std::size_t) (cy * npx + cx) * 16;
    double x = 0.0, y = 0.0;
    for (int k = 0; k < 4; ++k)
        for (int l = 0; l < 4; ++l)
        {
            // k follows ty and l follows tx, so a patch's 16 points are read row by row with x
            // running fastest.
            const double w = binomialCoefficient (3, k) * bernstein (k, 3, ty) * binomialCoefficient (3, l) * bernstein (l, 3, tx);
            const auto point = readPoint (controlPoints, first + (std::size_t) (k * 4 + l));
            x += w * point.x;
            y += w * point.y;
        }
    out = glm::vec2 ((float) x, (float) y);
    return true;
}

} // namespace vimor
