// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Centred shapes on the processor, on a 1000 × 1000 canvas placed at scale (1000, 1000): radii,
// lengths, edge points, the path fallback under a shear, polygon and star vertices.
#include "ShapeGeneratorTestSupport.h"

#include <glm/gtc/matrix_transform.hpp>

namespace centeredShapesTest
{
using shapegeneratortest::GeneratorFixture;
constexpr double pi = 3.14159265358979323846;

struct CenteredShapesTest : GeneratorFixture
{
};

TEST_F (CenteredShapesTest, TheDefaultCircleHasRadius250AndItsEdgeStartsAtTheTop)
{
    // The generator is used with its default position. Only the placement on the 1000 × 1000
    // canvas turns that into pixels, giving a centre of (500, 500) and a radius of 250.
    auto* generator = makeGenerator<vimor::CircleShapeGenerator> ("CircleShapeGenerator");
    ASSERT_NE (generator, nullptr);
    auto* circle = dynamic_cast<vimor::CircleShape*> (place (*generator));
    ASSERT_NE (circle, nullptr);
    EXPECT_NEAR (circle->radius.getVector().x, 250.0f, 1e-3f);
    EXPECT_NEAR (circle->radius.getVector().y, 250.0f, 1e-3f);
    EXPECT_NEAR (circle->edgeLength.getValue(), 2.0 * pi * 250.0, 0.01);
    EXPECT_FALSE (circle->usesPath());
    glm::vec2 p, t, n;
    // Asserted rather than expected, because p, t and n hold no defined values if the call gives
    // no point.
    ASSERT_TRUE (circle->getEdgePoint (0.0f, p, t, n));
    EXPECT_NEAR (p.x, 500.0f, 1.0f);
    EXPECT_NEAR (p.y, 250.0f, 1.0f);
    // A quarter of the perimeter, about 392.7 pixels, leads from the top (500, 250) to the
    // right-hand point (750, 500): distances along the edge run clockwise on screen, where y grows
    // downwards.
    ASSERT_TRUE (circle->getEdgePoint ((float) (0.25 * 2.0 * pi * 250.0), p, t, n));
    EXPECT_NEAR (p.x, 750.0f, 1.0f);
    EXPECT_NEAR (p.y, 500.0f, 1.0f);
    // Other tests read the whole perimeter from the last entry, index 1023, so they depend on this
    // size.
    EXPECT_EQ (circle->arcLengths.getNumElements(), 1024u);
}

TEST_F (CenteredShapesTest, APlacedCirclesCentreFollowsItsPlacement)
{
    auto* generator = makeGenerator<vimor::CircleShapeGenerator> ("CircleShapeGenerator");
    ASSERT_NE (generator, nullptr);
    auto* circle = dynamic_cast<vimor::CircleShape*> (place (*generator));
    ASSERT_NE (circle, nullptr);
    EXPECT_NEAR (circle->center.getVector().x, 500.0f, 1e-3f);
    EXPECT_NEAR (circle->center.getVector().y, 500.0f, 1e-3f);

    // The shader measures a circle's distance from this centre: moved, placed again, it follows.
    shapegeneratortest::setEllipse (generator->position, { 0.25f, 0.75f }, { 100.0f, 100.0f });
    // The result is ignored on purpose: circle still points to the shape from the first placement,
    // and that same object has to follow. The centre is a fraction of the canvas, so (0.25, 0.75)
    // becomes (250, 750).
    place (*generator);
    EXPECT_NEAR (circle->center.getVector().x, 250.0f, 1e-3f);
    EXPECT_NEAR (circle->center.getVector().y, 750.0f, 1e-3f);
    // A placement 30 pixels right and 20 up.
    const glm::mat4 moved = glm::translate (glm::mat4 (1.0f), glm::vec3 (30.0f, -20.0f, 0.0f)) * glm::scale (glm::mat4 (1.0f), glm::vec3 (1000.0f, 1000.0f, 1.0f)) * generator->getPlacementMatrix();
    // Places the shape directly, past the generator. The translation is the leftmost factor and so
    // acts last, in pixels: 250 + 30 = 280 and 750 - 20 = 730.
    circle->placeShape (moved, { 1000.0f, 1000.0f });
    EXPECT_NEAR (circle->center.getVector().x, 280.0f, 1e-3f);
    EXPECT_NEAR (circle->center.getVector().y, 730.0f, 1e-3f);
}

TEST_F (CenteredShapesTest, AnEllipsesPerimeterIsRamanujansAndItsTableEndsThere)
{
    auto* generator = makeGenerator<vimor::CircleShapeGenerator> ("CircleShapeGenerator");
    ASSERT_NE (generator, nullptr);
    shapegeneratortest::setEllipse (generator->position, { 0.5f, 0.5f }, { 600.0f, 200.0f });
    auto* circle = dynamic_cast<vimor::CircleShape*> (place (*generator));
    ASSERT_NE (circle, nullptr);
    const double a = 300.0, b = 100.0;
    // With half axes 300 and 100, h is (200 / 400)² = 0.25 and the perimeter comes to about
    // 1336.49 pixels.
    const double h = (a - b) * (a - b) / ((a + b) * (a + b));
    const double ramanujan = pi * (a + b) * (1.0 + 3.0 * h / (10.0 + std::sqrt (4.0 - 3.0 * h)));
    EXPECT_NEAR (circle->edgeLength.getValue(), ramanujan, 0.01);
    // The exact perimeter, integrated numerically.
    double exact = 0.0;
    // Midpoint rule: each step samples the speed along the ellipse at its middle, hence i + 0.5.
    // This gives a reference that does not depend on the approximation formula.
    const int steps = 200000;
    for (int i = 0; i < steps; ++i)
    {
        const double t = (i + 0.5) * 2.0 * pi / steps;
        exact += std::hypot (a * std::sin (t), b * std::cos (t)) * 2.0 * pi / steps;
    }
    EXPECT_NEAR (circle->edgeLength.getValue(), exact, exact * 0.0005);
    const auto* table = circle->arcLengths.getElements();
    // The table is a sum of its own, so it is compared with the integral and given a wider margin:
    // 0.1 %, about 1.3 pixels.
    EXPECT_NEAR (table[1023], exact, exact * 0.001);
}

TEST_F (CenteredShapesTest, TheArcTableIsRebuiltOnlyWhenTheHalfAxesOrTheTableChange)
{
    auto* generator = makeGenerator<vimor::CircleShapeGenerator> ("CircleShapeGenerator");
    ASSERT_NE (generator, nullptr);
    auto* circle = dynamic_cast<vimor::CircleShape*> (place (*generator));
    ASSERT_NE (circle, nullptr);
    // The change count stands for notifications. An equal count after a placement means that the
    // table was not announced as changed.
    const auto built = circle->arcLengths.getNumChanges();
    const float perimeter = circle->arcLengths.getElements()[1023];

    // Placed again where it was: the same table, not notified (its GPU copy stays).
    place (*generator);
    EXPECT_EQ (circle->arcLengths.getNumChanges(), built);
    EXPECT_EQ (circle->arcLengths.getElements()[1023], perimeter);

    // Other half axes: a new table, ending at the new perimeter.
    const glm::mat4 twice = glm::scale (glm::mat4 (1.0f), glm::vec3 (2000.0f, 2000.0f, 1.0f)) * generator->getPlacementMatrix();
    // Doubling the scale doubles both half axes from 250 to 500, and with them the perimeter, from
    // about 1570.8 to 3141.6.
    circle->placeShape (twice, { 1000.0f, 1000.0f });
    EXPECT_NE (circle->arcLengths.getNumChanges(), built);
    EXPECT_NEAR (circle->arcLengths.getElements()[1023], 2.0f * perimeter, 0.01f);

    // A table edited from elsewhere is rebuilt at the next placement, even where nothing moved.
    circle->arcLengths.resize (4, true);
    circle->placeShape (twice, { 1000.0f, 1000.0f });
    // The matrix is the same as before, so comparing half axes alone would not reveal the resized
    // table. The assertion also protects the read of entry 1023 below.
    ASSERT_EQ (circle->arcLengths.getNumElements(), 1024u);
    EXPECT_NEAR (circle->arcLengths.getElements()[1023], 2.0f * perimeter, 0.01f);
}

TEST_F (CenteredShapesTest, AShearSwitchesToThePathAndRemovingItSwitchesBack)
{
    auto* generator = makeGenerator<vimor::CircleShapeGenerator> ("CircleShapeGenerator");
    ASSERT_NE (generator, nullptr);
    // Takes the shape without placing it, as this test supplies its own matrices.
    auto* circle = dynamic_cast<vimor::CircleShape*> (generator->getUpdatedShape());
    ASSERT_NE (circle, nullptr);
    const glm::vec2 resolution (1000.0f);
    auto sheared = glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f));
    // GLM stores columns first, so this is column 1, row 0. The unit y axis now maps to (300,
    // 1000), which is no longer perpendicular to the x axis's image (1000, 0).
    sheared[1][0] = 300.0f; // x grows with y
    circle->placeShape (sheared, resolution);
    EXPECT_TRUE (circle->usesPath());
    auto* path = dynamic_cast<vimor::Path2dShape*> (circle->pathShape.get());
    ASSERT_NE (path, nullptr);
    // Four points are enough for the whole outline, because the closed flag joins the last one to
    // the first.
    EXPECT_EQ (path->pointAndLengths.getNumElements(), 4u);
    EXPECT_TRUE (path->closed.getValue());
    circle->placeShape (glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f)), resolution);
    EXPECT_FALSE (circle->usesPath());
    // A rotation keeps the analytic evaluation.
    circle->placeShape (glm::rotate (glm::mat4 (1.0f), 0.5f, glm::vec3 (0, 0, 1)) * glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f)), resolution);
    // Turning by 0.5 radians after a uniform scale keeps the axes perpendicular, so a matrix with
    // off-diagonal terms is not by itself a reason for the path.
    EXPECT_FALSE (circle->usesPath());
}

TEST_F (CenteredShapesTest, PolygonAndStarVerticesAndTheirCap)
{
    auto* polygon = makeGenerator<vimor::NSidesShapeGenerator> ("NSidesShapeGenerator");
    ASSERT_NE (polygon, nullptr);
    auto* sides = dynamic_cast<vimor::NSidesShape*> (polygon->getUpdatedShape());
    ASSERT_NE (sides, nullptr);
    EXPECT_EQ (sides->sides.getValue(), 6);
    sides->sides.setValue (3);
    // Vertices are given in a centred unit frame with +y up, before placement, so vertex 0 sits at
    // the top, (0, 1).
    EXPECT_NEAR (sides->getSegmentPoint (0, 3).x, 0.0f, 1e-6f);
    EXPECT_NEAR (sides->getSegmentPoint (0, 3).y, 1.0f, 1e-6f);
    EXPECT_GT (sides->getSegmentPoint (1, 3).x, 0.0f); // the next vertex towards +x
    place (*polygon);
    // The side of an equilateral triangle inscribed in a circle of radius 250, about 433.0 pixels,
    // so the perimeter is about 1299.0.
    const double side = 250.0 * std::sqrt (3.0);
    EXPECT_NEAR (sides->edgeLength.getValue(), 3.0 * side, 0.01);

    auto* starGenerator = makeGenerator<vimor::StarShapeGenerator> ("StarShapeGenerator");
    ASSERT_NE (starGenerator, nullptr);
    auto* star = dynamic_cast<vimor::StarShape*> (starGenerator->getUpdatedShape());
    ASSERT_NE (star, nullptr);
    ASSERT_EQ (star->getNumSegments(), 16);
    // Outer and inner vertices alternate: even indices lie at radius 1, odd ones at 0.5. Sixteen
    // segments thus make eight tips.
    for (unsigned i = 0; i < 16; ++i)
        EXPECT_NEAR (glm::length (star->getSegmentPoint (i, 16)), i % 2 == 0 ? 1.0f : 0.5f, 1e-6f) << i;
    star->twist.setValue (1.0);
    // A full twist turns each inner vertex by one section, onto the direction of the outer one before it.
    const auto turned = star->getSegmentPoint (3, 16) * 2.0f;
    // One section is 360° / 16 = 22.5°. Doubling the inner vertex brings its radius from 0.5 to 1,
    // so it can be compared with outer vertex 2 as a point and not just as a direction.
    EXPECT_NEAR (turned.x, star->getSegmentPoint (2, 16).x, 1e-5f);
    EXPECT_NEAR (turned.y, star->getSegmentPoint (2, 16).y, 1e-5f);

    // Beyond 3600 sides the processor measures 3600.
    sides->sides.setValue (5000);
    place (*polygon);
    double capped = 0.0;
    // Each side of the capped polygon is a chord of length 2 r sin (pi / n), with r = 250 and n =
    // 3600.
    for (int i = 0; i < 3600; ++i)
        capped += 250.0 * 2.0 * std::sin (pi / 3600.0);
    EXPECT_NEAR (sides->edgeLength.getValue(), capped, capped * 1e-4); // a float sum of 3600 terms
    vimor::Path2d path;
    sides->appendToPath (path);
    // The point count is what shows the cap: the perimeters of 3600 and 5000 sides differ by less
    // than a thousandth of a pixel.
    EXPECT_EQ (path.getNumPoints(), 3600);
}

TEST_F (CenteredShapesTest, RectangleCornersAndPath)
{
    auto* generator = makeGenerator<vimor::RectangleShapeGenerator> ("RectangleShapeGenerator");
    ASSERT_NE (generator, nullptr);
    shapegeneratortest::setEllipse (generator->position, { 0.5f, 0.5f }, { 100.0f, 40.0f });
    auto* rectangle = place (*generator);
    ASSERT_NE (rectangle, nullptr);
    // Twice 100 + 40. The size is given in pixels, so the canvas scale does not enter.
    EXPECT_NEAR (rectangle->edgeLength.getValue(), 280.0, 1e-3);
    // Clockwise from the top-left corner, with +y of the centred frame up (towards smaller pixel y).
    const struct
    {
        float k;
        glm::vec2 pixel;
    } corners[] = { { 0.0f, { 450, 480 } }, { 100.0f, { 550, 480 } }, { 140.0f, { 550, 520 } }, { 240.0f, { 450, 520 } } };
    // Each k is the length already walked: 100 along the top, 40 down the right side, 100 back
    // along the bottom. The corners are the centre (500, 500) plus or minus (50, 20).
    for (const auto& c : corners)
    {
        glm::vec2 p, t, n;
        ASSERT_TRUE (rectangle->getEdgePoint (c.k, p, t, n));
        EXPECT_NEAR (p.x, c.pixel.x, 1e-3f) << c.k;
        EXPECT_NEAR (p.y, c.pixel.y, 1e-3f) << c.k;
    }
    vimor::Path2d path;
    rectangle->appendToPath (path);
    // The first corner is not repeated at the end; the closed flag supplies the fourth side.
    EXPECT_EQ (path.getNumPoints(), 4);
    EXPECT_TRUE (path.closed.getValue());
}

TEST_F (CenteredShapesTest, PointsAndLines)
{
    auto* point = makeGenerator<vimor::PointShapeGenerator> ("PointShapeGenerator");
    ASSERT_NE (point, nullptr);
    auto* pointShape = dynamic_cast<vimor::PointShape*> (point->getUpdatedShape());
    ASSERT_NE (pointShape, nullptr);
    // A canvas that is not square would reveal swapped axes: the middle is (960, 540).
    pointShape->placeShape (glm::scale (glm::mat4 (1.0f), glm::vec3 (1920.0f, 1080.0f, 1.0f)), { 1920.0f, 1080.0f });
    EXPECT_EQ (pointShape->placedPosition.getVector(), glm::vec2 (960.0f, 540.0f));
    EXPECT_EQ (pointShape->edgeLength.getValue(), 0.0);
    glm::vec2 p, t, n;
    // The edge has no length, yet any distance asked for still succeeds, here 123, and gives the
    // point itself with the fixed tangent (1, 0).
    ASSERT_TRUE (pointShape->getEdgePoint (123.0f, p, t, n));
    EXPECT_EQ (p, glm::vec2 (960.0f, 540.0f));
    EXPECT_EQ (t, glm::vec2 (1.0f, 0.0f));

    auto* line = makeGenerator<vimor::LineShapeGenerator> ("LineShapeGenerator");
    ASSERT_NE (line, nullptr);
    auto* lineShape = dynamic_cast<vimor::LineShape*> (line->getUpdatedShape());
    ASSERT_NE (lineShape, nullptr);
    lineShape->placeShape (glm::scale (glm::mat4 (1.0f), glm::vec3 (1000.0f, 500.0f, 1.0f)), { 1000.0f, 500.0f });
    EXPECT_EQ (lineShape->placedBegin.getVector(), glm::vec2 (0.0f, 250.0f));
    EXPECT_EQ (lineShape->placedEnd.getVector(), glm::vec2 (1000.0f, 250.0f));
    EXPECT_NEAR (lineShape->edgeLength.getValue(), 1000.0, 1e-3);
    // Distances past the end are not clamped: 1200 on a line of 1000 goes 200 pixels further in
    // the same direction.
    ASSERT_TRUE (lineShape->getEdgePoint (1200.0f, p, t, n));
    EXPECT_EQ (p, glm::vec2 (1200.0f, 250.0f)); // on the line's extension
    vimor::Path2d path;
    lineShape->appendToPath (path);
    ASSERT_EQ (path.getNumPoints(), 2);
    EXPECT_FALSE (path.closed.getValue());
    // The path is in the unplaced frame, where the line has length 1, so its handle is a third of
    // that and not 333.3 pixels. Handles at thirds make a cubic run along a straight line at even
    // speed.
    EXPECT_NEAR (path.getPoint (0).tangents.positive.getVector().x, 1.0f / 3.0f, 1e-6f);

    // Coinciding ends: the point at the beginning, tangent (1, 0).
    lineShape->segment.end.setVector (lineShape->segment.begin.getVector());
    // Changing the segment does not update the placed ends or the length; another placement is
    // needed before they are read.
    lineShape->placeShape (glm::scale (glm::mat4 (1.0f), glm::vec3 (1000.0f, 500.0f, 1.0f)), { 1000.0f, 500.0f });
    EXPECT_EQ (lineShape->edgeLength.getValue(), 0.0);
    ASSERT_TRUE (lineShape->getEdgePoint (40.0f, p, t, n));
    EXPECT_EQ (p, glm::vec2 (0.0f, 250.0f));
    EXPECT_EQ (t, glm::vec2 (1.0f, 0.0f));
    // Normalizing the zero vector between coinciding ends would give NaN, which the fixed tangent
    // avoids for the normal too.
    EXPECT_FALSE (std::isnan (n.x));
}
} // namespace centeredShapesTest
