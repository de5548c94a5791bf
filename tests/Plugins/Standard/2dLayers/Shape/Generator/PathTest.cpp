// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Bézier paths on the processor: building with linked handles, labels, lengths and edge points,
// conversions into path generators; the generator canvas, picking and the outline polyline.
#include "ShapeGeneratorTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Type/BoundingSphere.h"
#include "Plugins/Standard/2dLayers/Placement/Parametric2dPlacement.h"

#include <glm/gtc/matrix_transform.hpp>

namespace pathTest
{
using shapegeneratortest::GeneratorFixture;

// Tests build paths through the editing operations or by conversion, then read back what the
// generator derives from them: handles, labels, lengths, outline vertices, hit boxes and helper
// order. Coordinates are fractions of the canvas, and the length tests place shapes on 1000 pixels
// a side, so a side of 0.1 measures 100 pixels. Nearly every derived value is read again after an
// edit, because results follow the path's current state.
struct PathTest : GeneratorFixture
{
    // EXPECT_NE only records a failure and still returns null, since gtest's ASSERT macros need a
    // void function. Each caller therefore asserts the pointer itself before using it.
    vimor::PathShapeGenerator* makePath()
    {
        auto* generator = makeGenerator<vimor::PathShapeGenerator> ("PathShapeGenerator");
        EXPECT_NE (generator, nullptr);
        return generator;
    }
};

// The handles are offsets from their own point, not absolute positions, and the order of building
// calls decides their final values.
TEST_F (PathTest, HandlesAreLinkedAsTheBuildingOperationsWriteThem)
{
    auto* generator = makePath();
    ASSERT_NE (generator, nullptr);
    auto& path = generator->path;
    path.addPoint ({ 0.0f, 0.0f });
    path.lineTo ({ 0.3f, 0.0f });
    // A line's handles lie a third of the way along it: 0.3 / 3 = 0.1 out of the first point and
    // -0.1 back from the second.
    EXPECT_NEAR (path.getPoint (0).tangents.positive.getVector().x, 0.1f, 1e-6f);
    EXPECT_NEAR (path.getPoint (1).tangents.negative.getVector().x, -0.1f, 1e-6f);

    // addPoint (A), cubicTo (c1, c2, P), lineTo (Q): P's incoming handle is the opposite of its new outgoing one.
    vimor::Path2d other;
    other.addPoint ({ 0.0f, 0.0f });
    other.cubicTo ({ 0.1f, 0.2f }, { 0.4f, 0.5f }, { 0.5f, 0.5f });
    other.lineTo ({ 0.8f, 0.2f });
    // cubicTo left P's incoming handle at c2 - P = (-0.1, 0). The following lineTo rewrites it to
    // (P - Q) / 3 = (-0.1, 0.1), so it is the y value that shows the rewrite.
    const auto handle = other.getPoint (1).tangents.negative.getVector();
    EXPECT_NEAR (handle.x, (0.5f - 0.8f) / 3.0f, 1e-6f);
    EXPECT_NEAR (handle.y, (0.5f - 0.2f) / 3.0f, 1e-6f);

    // close merges a repeated first point and gives its incoming handle to the first point.
    vimor::Path2d loop;
    loop.addPoint ({ 0.1f, 0.1f });
    loop.cubicTo ({ 0.2f, 0.0f }, { 0.3f, 0.0f }, { 0.4f, 0.1f });
    loop.cubicTo ({ 0.4f, 0.3f }, { 0.0f, 0.3f }, { 0.1f, 0.1f });
    // Point 2 goes away when close merges it, so its incoming handle, c2 - P = (-0.1, 0.2), has to
    // be copied first.
    const auto incoming = loop.getPoint (2).tangents.negative.getVector();
    loop.close();
    EXPECT_EQ (loop.getNumPoints(), 2);
    EXPECT_TRUE (loop.closed.getValue());
    EXPECT_NEAR (loop.getPoint (0).tangents.negative.getVector().x, incoming.x, 1e-6f);
    vimor::Path2d near;
    near.addPoint ({ 0.1f, 0.1f });
    near.lineTo ({ 0.4f, 0.1f });
    // This end is 0.001 away from the first point, which is too far to merge: close keeps all
    // three points and only sets the flag.
    near.lineTo ({ 0.101f, 0.1f });
    near.close();
    EXPECT_EQ (near.getNumPoints(), 3);
    EXPECT_TRUE (near.closed.getValue());

    // Which handles shape a curve: the first point's incoming one only on a closed path.
    EXPECT_FALSE (other.isTangentQuadratic (&other.getPoint (0).tangents.positive, true));
    // With two points on a closed path, the section starting at point 1 runs back to point 0, so
    // its type governs point 0's incoming handle.
    loop.getPoint (1).interpolation.setValue (vimor::PathSectionType::quadratic);
    EXPECT_TRUE (loop.isTangentQuadratic (&loop.getPoint (0).tangents.negative, false));
    // Opening the path removes that closing section, so the handle shapes nothing although point 1
    // is still marked quadratic.
    loop.closed.setValue (false);
    EXPECT_FALSE (loop.isTangentQuadratic (&loop.getPoint (0).tangents.negative, false));
}

TEST_F (PathTest, ATangentSwitchedToLinkedTakesItsHalfDifference)
{
    auto* tangent = shapetest::make<vimor::Canvas2dTangent> (held, "Canvas2dTangent");
    ASSERT_NE (tangent, nullptr);
    EXPECT_TRUE (tangent->linked.getValue());
    // Unlinking comes first so that the two handles can hold vectors that are not opposites.
    tangent->linked.setValue (false);
    tangent->positive.setVector ({ 0.3f, 0.0f });
    tangent->negative.setVector ({ 0.1f, 0.2f });
    EXPECT_EQ (tangent->positive.getVector(), glm::vec2 (0.3f, 0.0f)); // unlinked: left alone
    // The new positive handle is (positive - negative) / 2 = ((0.3 - 0.1) / 2, (0 - 0.2) / 2) =
    // (0.1, -0.1), and the negative one becomes its opposite.
    tangent->linked.setValue (true);
    EXPECT_NEAR (tangent->positive.getVector().x, 0.1f, 1e-6f);
    EXPECT_NEAR (tangent->positive.getVector().y, -0.1f, 1e-6f);
    EXPECT_NEAR (tangent->negative.getVector().x, -0.1f, 1e-6f);
    EXPECT_NEAR (tangent->negative.getVector().y, 0.1f, 1e-6f);
    // The components run positive x, positive y, negative x, negative y; the pointers must be
    // those of the live parameters, not of copies.
    EXPECT_EQ (tangent->getNumComponents(), 4);
    EXPECT_EQ (tangent->getComponent (0), &tangent->positive.x);
    EXPECT_EQ (tangent->getComponent (3), &tangent->negative.y);
}

// The label depends on the number of points, the closed flag and the section types, so each step
// below changes one of these and asks again.
TEST_F (PathTest, DefaultLabelsNameTheContent)
{
    auto* generator = makePath();
    ASSERT_NE (generator, nullptr);
    auto& path = generator->path;
    const auto label = [&] { return generator->getDefaultLabel(); };
    EXPECT_EQ (label(), "Empty Bezier");
    path.addPoint ({ 0.1f, 0.1f });
    EXPECT_EQ (label(), "Point");
    path.lineTo ({ 0.5f, 0.1f });
    EXPECT_EQ (label(), "Line");
    path.lineTo ({ 0.5f, 0.5f });
    EXPECT_EQ (label(), "Polyline");
    // The flag is set directly instead of through close, so no point can be merged and the three
    // points stay three.
    path.closed.setValue (true);
    EXPECT_EQ (label(), "Triangle");
    // lineTo also appends to a path that is already closed, which turns the triangle into four
    // corners.
    path.lineTo ({ 0.1f, 0.5f });
    EXPECT_EQ (label(), "Quadrilateral");
    path.lineTo ({ 0.0f, 0.3f });
    // This makes six points; the specific names are checked for three and four corners only.
    path.lineTo ({ 0.05f, 0.2f });
    EXPECT_EQ (label(), "Polygon");
    // Cut back to four points the path would be a quadrilateral again, but a single cubic section
    // is enough to make it a "Bezier".
    path.points.resize (4, true);
    path.getPoint (2).interpolation.setValue (vimor::PathSectionType::cubic);
    EXPECT_EQ (label(), "Bezier");

    qel::SuccessStatus status;
    // An empty path is reported as invalid, with a message that tells the user how to add points.
    // It is compared word for word, so rewording it means changing this test too.
    path.points.clear (true);
    EXPECT_FALSE (generator->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No points: select \"edit on\" and create with ctrl+click");
}

TEST_F (PathTest, ASquaresLengthsAndEdgePoints)
{
    auto* generator = makePath();
    ASSERT_NE (generator, nullptr);
    auto& path = generator->path;
    path.addPoint ({ 0.1f, 0.1f });
    path.lineTo ({ 0.2f, 0.1f });
    path.lineTo ({ 0.2f, 0.2f });
    path.lineTo ({ 0.1f, 0.2f });
    // The last point (0.1, 0.2) differs from the first, so closing merges nothing and adds a
    // fourth side: 4 × 100 = 400 pixels.
    path.close();
    auto* shape = place (*generator);
    ASSERT_NE (shape, nullptr);
    EXPECT_NEAR (shape->edgeLength.getValue(), 400.0, 1e-3);
    path.closed.setValue (false);
    // The shape is placed again so that its length reflects the opened path, which has lost the
    // closing side: 300 pixels.
    shape = place (*generator);
    EXPECT_NEAR (shape->edgeLength.getValue(), 300.0, 1e-3);
    glm::vec2 p, t, n;
    // A distance equal to the whole length is still on the edge and gives the last point.
    ASSERT_TRUE (shape->getEdgePoint (300.0f, p, t, n));
    EXPECT_NEAR (p.x, 100.0f, 1e-3f);
    EXPECT_NEAR (p.y, 200.0f, 1e-3f);
    // 150 pixels are the whole first side plus 50 along the second, so x stays at 200, y is 100 +
    // 50, and the tangent points along positive y.
    ASSERT_TRUE (shape->getEdgePoint (150.0f, p, t, n));
    EXPECT_NEAR (p.x, 200.0f, 1e-3f);
    EXPECT_NEAR (p.y, 150.0f, 1e-3f);
    EXPECT_NEAR (t.y, 1.0f, 1e-6f);
}

TEST_F (PathTest, CurveLengthsOf512ChordsMatchTheIntegratedSpeed)
{
    auto* generator = makePath();
    ASSERT_NE (generator, nullptr);
    auto& path = generator->path;
    // The points are kept in double for the integral below, while the path receives float copies.
    const glm::dvec2 a (0.1, 0.5), b (0.2, 0.1), c (0.6, 0.9), d (0.9, 0.4);
    path.addPoint (glm::vec2 (a));
    path.cubicTo (glm::vec2 (b), glm::vec2 (c), glm::vec2 (d));
    auto* shape = place (*generator);
    ASSERT_NE (shape, nullptr);
    double integrated = 0.0;
    const int steps = 100000;
    for (int i = 0; i < steps; ++i)
    {
        // Each step is sampled at its middle (the midpoint rule), which with 100000 steps leaves
        // an error far below the tolerance used.
        const double t = (i + 0.5) / steps, u = 1.0 - t;
        // This is the derivative of the cubic Bézier; its length is the speed, and the speed
        // summed over t is the arc length. The factor 1000 below turns canvas fractions into
        // pixels.
        const auto speed = 3.0 * u * u * (b - a) + 6.0 * u * t * (c - b) + 3.0 * t * t * (d - c);
        integrated += glm::length (speed * 1000.0) / steps;
    }
    // Chords can only be shorter than the curve they cut, so a small relative error is allowed
    // instead of equality.
    EXPECT_NEAR (shape->edgeLength.getValue(), integrated, integrated * 1e-4);

    // A quadratic whose control point is the chord's midpoint is the chord.
    vimor::Path2d straight;
    straight.addPoint ({ 0.1f, 0.1f });
    // (0.3, 0.2) is halfway between (0.1, 0.1) and (0.5, 0.3), so the curve is straight and
    // measures hypot (400, 200), about 447.2 pixels.
    straight.quadraticTo ({ 0.3f, 0.2f }, { 0.5f, 0.3f });
    // The curve is copied into the generator's own path because place works on the generator,
    // replacing the cubic measured above.
    path.copyFrom (straight);
    shape = place (*generator);
    EXPECT_NEAR (shape->edgeLength.getValue(), std::hypot (400.0, 200.0), 1e-2);
}

TEST_F (PathTest, ACircleConvertsIntoFourClosedCubicPointsWithItsSettings)
{
    auto* circle = makeGenerator<vimor::CircleShapeGenerator> ("CircleShapeGenerator");
    ASSERT_NE (circle, nullptr);
    // The placement and the modifier are given to the circle before the conversion, so that the
    // test can see both arrive on the path generator.
    circle->placement.set (static_cast<vimor::Placement2d*> (qel::findClassByName ("Parametric2dPlacement")->createObject (nullptr)), true);
    circle->modifiers.append (static_cast<vimor::ShapeModifier*> (qel::findClassByName ("TestDropModifier")->createObject (nullptr)), true);
    auto* generator = makePath();
    ASSERT_NE (generator, nullptr);
    ASSERT_TRUE (generator->canConvertFrom (*circle));
    generator->convertFrom (*circle);
    auto& path = generator->path;
    ASSERT_EQ (path.getNumPoints(), 4);
    EXPECT_TRUE (path.closed.getValue());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (path.getPoint (i).interpolation.getValue(), vimor::PathSectionType::cubic) << i;
    EXPECT_NEAR (path.getPoint (0).position.getVector().y, 0.25f, 1e-6f); // local (0, 1): the top
    // The handle is 0.55 of the radius 0.25, or 0.1375. A cubic can only approximate a quarter
    // circle, and a factor near 0.5523 is the usual choice.
    EXPECT_NEAR (glm::length (path.getPoint (0).tangents.positive.getVector()), 0.55f * 0.25f, 1e-6f);
    ASSERT_NE (generator->placement.get(), nullptr);
    EXPECT_EQ (generator->placement.get()->getClass()->getName(), "Parametric2dPlacement");
    EXPECT_EQ (generator->modifiers.size(), 1);

    // createPathGenerator hands out a new, parentless generator of the same outline.
    std::unique_ptr<vimor::ShapeGenerator, void (*) (vimor::ShapeGenerator*)> created (circle->createPathGenerator(),
                                                                                       [] (vimor::ShapeGenerator* g) { if (g) g->destroy(); });
    // The holder above ends the object through destroy instead of delete, and does so even when an
    // assertion below leaves the test early.
    auto* path2 = dynamic_cast<vimor::PathShapeGenerator*> (created.get());
    ASSERT_NE (path2, nullptr);
    EXPECT_EQ (path2->getParent(), nullptr);
    EXPECT_EQ (path2->path.getNumPoints(), 4);
    // A path generator returns itself, not a new object. A caller has to tell the two cases apart
    // before destroying the result.
    EXPECT_EQ (generator->createPathGenerator(), generator);
}

TEST_F (PathTest, AMixedClosedPathOutlinesInto514VerticesOfOneClosedStrip)
{
    auto* generator = makePath();
    ASSERT_NE (generator, nullptr);
    auto& path = generator->path;
    path.addPoint ({ 0.1f, 0.1f });
    path.lineTo ({ 0.5f, 0.1f });
    path.cubicTo ({ 0.6f, 0.2f }, { 0.6f, 0.4f }, { 0.4f, 0.5f });
    // The quadratic ends on the first point, so close merges the repeated point and three of the
    // four remain.
    path.quadraticTo ({ 0.0f, 0.5f }, { 0.1f, 0.1f });
    path.close();
    ASSERT_EQ (path.getNumPoints(), 3);
    // Fetching the geometry brings the outline up to date, which is why the dirty flag reads false
    // afterwards.
    auto& outline = generator->getOutlineGeometry();
    EXPECT_EQ (outline.getNumVertices(), 514u);
    ASSERT_EQ (outline.getPrimitives().size(), 2); // the adjacency strip and the plain strip, fed together
    EXPECT_FALSE (generator->isOutlineDirty());

    // The outline follows a parameter, not the placement, the modifiers or the merge opacity.
    generator->mergeOpacity.setValue (0.5);
    generator->placement.set (static_cast<vimor::Placement2d*> (qel::findClassByName ("Parametric2dPlacement")->createObject (nullptr)), true);
    generator->modifiers.append (static_cast<vimor::ShapeModifier*> (qel::findClassByName ("TestDropModifier")->createObject (nullptr)), true);
    EXPECT_FALSE (generator->isOutlineDirty());
    // Moving one point of the nested path must reach the generator's flag, or it would go on
    // handing out the old polyline.
    path.getPoint (0).position.setVector ({ 0.15f, 0.1f });
    EXPECT_TRUE (generator->isOutlineDirty());

    vimor::Path2d single;
    single.addPoint ({ 0.5f, 0.5f });
    vimor::OwnedBufferArrayGeometry geometry;
    // A path of one point has no section to divide, yet it still appends both strips, so a reader
    // of the geometry can rely on the same two primitives.
    single.appendToGeometry (geometry);
    ASSERT_EQ (geometry.getPrimitives().size(), 2);
    EXPECT_EQ (geometry.getPrimitives().get (1)->getNumIndices(), 1u); // the plain strip: one index
}

TEST_F (PathTest, CanvasesAndPicking)
{
    // A 2-pixel-wide line gets a 5-pixel hit box, centred.
    auto* line = makeGenerator<vimor::LineShapeGenerator> ("LineShapeGenerator");
    ASSERT_NE (line, nullptr);
    auto* lineShape = dynamic_cast<vimor::LineShape*> (line->getUpdatedShape());
    lineShape->segment.begin.setVector ({ 0.499f, 0.2f });
    lineShape->segment.end.setVector ({ 0.501f, 0.8f });
    // The line is 0.002 × 1000 = 2 pixels wide, so its box grows evenly about x = 0.5 to 0.4975 -
    // 0.5025. The height of 600 pixels is already large enough and stays as it is.
    const auto box = line->getBoundingBox();
    EXPECT_NEAR ((box.max.x - box.min.x) * 1000.0f, 5.0f, 1e-3f);
    EXPECT_NEAR (0.5f * (box.max.x + box.min.x), 0.5f, 1e-6f);
    EXPECT_NEAR ((box.max.y - box.min.y) * 1000.0f, 600.0f, 1e-2f);

    // A ray whose origin lies on the local box's edge hits; the hit is the origin with z = 0.
    vimor::Ray3d ray;
    ray.origin = { 0.499f, 0.5f, 3.0f };
    ray.target = { 0.0f, 0.0f, -1.0f };
    glm::vec3 hit;
    EXPECT_TRUE (line->hitTestRay (ray, hit));
    EXPECT_EQ (hit, glm::vec3 (0.499f, 0.5f, 0.0f));
    // 0.4985 lies inside the widened box, which starts at 0.4975, but outside the line's own
    // extent, which starts at 0.499. The miss shows that the ray test does not use the widened
    // box.
    ray.origin.x = 0.4985f;
    EXPECT_FALSE (line->hitTestRay (ray, hit));

    // A generator placed at scale (0.5, 0.25) on 1920 × 1080 has a 960 × 270 canvas.
    holder->resolution = { 1920.0f, 1080.0f };
    auto* circle = makeGenerator<vimor::CircleShapeGenerator> ("CircleShapeGenerator");
    ASSERT_NE (circle, nullptr);
    auto* placement = static_cast<vimor::Parametric2dPlacement*> (qel::findClassByName ("Parametric2dPlacement")->createObject (nullptr));
    circle->placement.set (placement, true);
    ASSERT_NE (placement->scale.get(), nullptr);
    placement->scale.get()->setScale ({ 0.5f, 0.25f });
    EXPECT_NEAR (circle->getResolution().x, 960.0f, 1e-2f);
    EXPECT_NEAR (circle->getResolution().y, 270.0f, 1e-2f);
    // 960 / 270 is about 3.556: the holder's 16 / 9 times the ratio of the two scales, 0.5 / 0.25
    // = 2.
    EXPECT_NEAR (circle->getAspectRatio(), 16.0f / 9.0f * 2.0f, 1e-4f);
    // A parameter's canvas depends on its role. Position and placement are measured on the canvas
    // that holds the generator, while the merge opacity belongs to the canvas the generator itself
    // provides.
    EXPECT_EQ (vimor::findCanvas (&circle->position), holder); // the ellipse: the holding canvas
    EXPECT_EQ (vimor::findCanvas (&circle->mergeOpacity), circle);
    EXPECT_EQ (vimor::findCanvas (&circle->placement), holder);
}
/** Records "push", "pop" and the labels of the helpers, in order. */
struct RecordingHost : vimor::HelpersHost
{
    // The matrix is ignored, since only the nesting of the calls is compared.
    void pushWindowMatrix (const glm::mat4&) override { log.add ("push"); }
    void popWindowMatrix() override { log.add ("pop"); }
    // The cast is unchecked, so this host may only be given objects that are elements.
    void helper (qel::Object* object) override { log.add (static_cast<vimor::Element*> (object)->label.getValue()); }
    void helper (vimor::HelpersHost&) override {}
    void clearHelpers() override {}
    // Nothing is ever added to this vector; the test reads the log instead.
    const HelpersVector& getHelpers() const override { return helpers; }
    juce::StringArray log;
    HelpersVector helpers;
};

TEST_F (PathTest, AGroupsHelpersComeFirstThenItsChildrenUnderItsPlacement)
{
    auto* group = makeGenerator<vimor::GroupShapeGenerator> ("GroupShapeGenerator");
    ASSERT_NE (group, nullptr);
    group->label.setValue ("group");
    group->placement.set (static_cast<vimor::Placement2d*> (qel::findClassByName ("Parametric2dPlacement")->createObject (nullptr)), true);
    auto* modifier = static_cast<vimor::ShapeModifier*> (qel::findClassByName ("TestDropModifier")->createObject (nullptr));
    modifier->label.setValue ("modifier");
    group->modifiers.append (modifier, true);
    for (const char* name : { "first", "second" })
    {
        auto* child = static_cast<vimor::ShapeGenerator*> (qel::findClassByName ("CircleShapeGenerator")->createObject (nullptr));
        child->label.setValue (name);
        // With no placement, the children log no push and pop of their own, which keeps the
        // expected sequence short.
        child->placement.set (nullptr, true);
        group->shapes.append (child, true);
    }
    RecordingHost host;
    group->collectHelpers (host);
    // The group reports itself outside any matrix, the modifier gets a push and pop of its own,
    // and both children share a single pair.
    EXPECT_EQ (host.log.joinIntoString (" "), "group push modifier pop push first second pop");
}

TEST_F (PathTest, EveryGeneratorOfTheFuzzSeedGivesItsShape)
{
    // The generator of the fuzzer's seed "every-shape-generator", read from the seed itself.
    const auto seed = juce::File (__FILE__).getParentDirectory().getSiblingFile ("Fuzz2dLayersDocumentSeeds").getChildFile ("every-shape-generator").loadFileAsString();
    // loadText fills an existing group, so only the text inside the group's literal may remain:
    // the leading markers and the four closing characters are cut away. If a marker is missing,
    // JUCE returns an empty string and the count of seven below fails.
    const auto text = seed.fromFirstOccurrenceOf ("generator = ", false, false).dropLastCharacters (4).fromFirstOccurrenceOf ("'GroupShapeGenerator ", false, false);
    auto* group = makeGenerator<vimor::GroupShapeGenerator> ("GroupShapeGenerator");
    ASSERT_NE (group, nullptr);
    juce::String errors;
    ASSERT_TRUE (vimortest::loadText (*group, text, errors)) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    // The indices used below depend on the order in the seed: the star is at 3 and the path at 6.
    ASSERT_EQ (group->shapes.size(), 7);
    auto* path = dynamic_cast<vimor::PathShapeGenerator*> (group->shapes.get (6));
    ASSERT_NE (path, nullptr);
    EXPECT_EQ (path->path.getNumPoints(), 3);
    EXPECT_EQ (path->path.getPoint (2).interpolation.getValue(), vimor::PathSectionType::cubic);
    auto* star = dynamic_cast<vimor::StarShape*> (static_cast<vimor::AtomicShapeGenerator*> (group->shapes.get (3))->getUpdatedShape());
    ASSERT_NE (star, nullptr);
    EXPECT_EQ (star->points.getValue(), 6);
    // The callback adds up what the list enumerates, to show that the loaded generators yield
    // shapes with a real edge length.
    struct Count : vimor::ShapeList::Callback
    {
        bool processShape (vimor::Shape& shape) override
        {
            lengths += shape.edgeLength.getValue();
            ++shapes;
            return true;
        }
        int shapes = 0;
        double lengths = 0.0;
    } count;
    auto& list = group->generateShapes (holder->resolution, false);
    list.enumerate (holder->resolution, count);
    EXPECT_GE (count.shapes, 1);
    EXPECT_GT (count.lengths, 0.0);
}

TEST_F (PathTest, EveryFuzzSeedOpensAsTheFuzzerFramesIt)
{
    // The document fuzzer reads a form byte before the text: bit 0 set, the text is the body of a
    // "Compo"; otherwise it is a whole content file. A seed without that byte loses its first
    // character to it.
    const auto folder = juce::File (__FILE__).getParentDirectory().getSiblingFile ("Fuzz2dLayersDocumentSeeds");
    const auto seeds = folder.findChildFiles (juce::File::findFiles, false);
    // Without a minimum, an empty or misplaced folder would let the loop run zero times and the
    // test pass.
    ASSERT_GE (seeds.size(), 9);
    for (const auto& seed : seeds)
    {
        const auto name = seed.getFileName();
        juce::MemoryBlock data;
        ASSERT_TRUE (seed.loadFileAsData (data)) << name;
        // At least two bytes are needed: the form byte and one character of text.
        ASSERT_GT (data.getSize(), 1u) << name;
        const auto form = (std::uint8_t) data[0];
        // A seed saved as plain text starts with a printable character, whose code is 32 or more,
        // so this catches a forgotten form byte.
        EXPECT_LT (form, 2) << name;
        const auto text = juce::String::fromUTF8 (static_cast<const char*> (data.getData()) + 1, (int) data.getSize() - 1);
        // A whole content file is reduced to the body of its "Compo" literal, without the closing
        // character, so both forms go through the same loader.
        const auto body = (form & 1) != 0 ? text : text.fromFirstOccurrenceOf ("=> 'Compo ", false, false).dropLastCharacters (1);
        // Each seed gets a fresh object, so renderables from one cannot hide that the next loaded
        // nothing.
        auto* compo = shapetest::make<vimor::Compo> (held, "Compo");
        ASSERT_NE (compo, nullptr);
        juce::String errors;
        EXPECT_TRUE (vimortest::loadText (*compo, body, errors)) << name << errors;
        EXPECT_TRUE (errors.isEmpty()) << name << errors;
        EXPECT_GE (compo->renderables.size(), 1) << name;
    }
}
} // namespace pathTest
