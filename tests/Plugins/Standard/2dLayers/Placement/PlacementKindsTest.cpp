// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The corner, grid and polar placements on the processor, against references computed outside
// the engine: OpenCV's homographies (committed) and scipy's Bernstein sums (run here).
#include "../_2dLayersTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/Placement/Parametric2dPlacement.h"
#include "Plugins/Standard/2dLayers/Placement/PatchGridBased2dPlacement.h"
#include "Plugins/Standard/2dLayers/Placement/PatchGridBased2dTransform.h"
#include "Plugins/Standard/2dLayers/Placement/HomographyPlacements.h"
#include "Plugins/Standard/2dLayers/Placement/PlacementMath.h"
#include "Plugins/Standard/2dLayers/Placement/QuadrilateralPlacements.h"

#include <glm/ext/scalar_constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace placementKindsTest
{
using _2dLayersTestSupport::PluginSuite;
using PlacementKinds = PluginSuite;

// The resolution starts at zero and is filled in by the host, which lets each test choose its own
// aspect ratio.
struct FixedCanvas : vimor::Canvas
{
    glm::vec2 getSize() const override { return glm::vec2 (0.0f); }
    glm::vec2 getResolution() const override { return resolution; }
    glm::vec2 resolution { 0.0f };
};

/** Holds a placement of the named class on a target of the given resolution. */
class Host : public qel::Object, public vimor::CanvasProvider
{
public:
    explicit Host (const char* className, glm::vec2 targetResolution = { 64.0f, 64.0f })
    {
        // Both canvases get the same resolution, so a placement sees no difference in scale
        // between its target and its content.
        target.resolution = content.resolution = targetResolution;
        pointer.setParent (this);
        auto* cls = qel::findClassByName (className);
        placement = cls != nullptr ? dynamic_cast<vimor::Placement2d*> (cls->createObject (nullptr)) : nullptr;
        pointer.set (placement, false);
    }
    ~Host() override { pointer.set (nullptr, false); }
    vimor::Canvas* getCanvasOf (qel::Object*) override { return &target; }
    vimor::Canvas* getCanvasOfDescendant (qel::Object*) override { return &content; }

    template <class T>
    T& as() const
    {
        // T has to fit the class name given to the constructor.
        return *dynamic_cast<T*> (placement);
    }

    /** The placement's transform applied to p. */
    glm::vec2 apply (glm::vec2 p) const
    {
        // Starts as NaN, so a placement that yields no transform fails every comparison made with
        // the result instead of passing with a leftover value.
        glm::vec2 q (std::nan (""));
        if (auto* t = placement->getTransform2d())
            t->apply (p, q);
        return q;
    }

    // Declared before the owning pointer, so the canvases are still there when the placement goes.
    FixedCanvas target, content;
    qel::OwnedPointer<vimor::Placement2d> pointer;
    vimor::Placement2d* placement = nullptr;
};

// The seed fixes the sequence, so a failing point can be reproduced by running the test again.
std::vector<glm::vec2> randomPoints (unsigned seed, int count, float low, float high)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> u (low, high);
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back (u (random), u (random));
    return points;
}

juce::File testFolder()
{
    // The reference data and the Python script lie beside this source file, so the source tree has
    // to be present where the tests run.
    return juce::File (__FILE__).getParentDirectory();
}

//==============================================================================
TEST_F (PlacementKinds, TheLibraryRegistersItsClassesAndTheGridGenerator)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Placement");
    ASSERT_NE (library, nullptr);
    ASSERT_EQ (library->getClassGenerators().size(), 1u);
    // The name carries its element type in brackets, and looking it up has to yield a class just
    // as for a plain name.
    EXPECT_EQ (qel::findClassByName ("Grid2dVector(PointWithTangents2d)")->getBaseClass()->getName(), "ObjectGrid2dVector");
    for (const char* name : { "Fit2dPlacement", "Perspective2dPlacement", "Bilinear2dPlacement", "Bezier2dPlacement", "PerspectiveInterpolation2dPlacement",
                              "PerspectiveRemapping2dPlacement", "PolarCoordinates2dPlacement", "BezierPatch2dPlacement" })
    {
        Host host (name);
        ASSERT_NE (host.placement, nullptr) << name;
        for (auto p : randomPoints (1, 20, 0.0f, 1.0f))
        {
            const auto q = host.apply (p);
            // The polar placement is not the identity when new; for it the loop only exercises the
            // call.
            if (juce::String (name) != "PolarCoordinates2dPlacement")
            {
                EXPECT_NEAR (glm::distance (q, p), 0.0f, 1e-5f) << name << " is the identity when new";
            }
        }
    }
    // The fallback is true, so the test also fails if the class does not declare the attribute at
    // all.
    EXPECT_FALSE (qel::findClassByName ("PolarCoordinates2dPlacement")->getBoolean ("creatableInteractively", true));
}

//==============================================================================
/** One case of the committed OpenCV results. */
struct ReferenceCase
{
    juce::String kind;
    std::array<glm::vec2, 4> input, output;
    // Points go in as floats, as the placements take them, while the expected results keep double
    // precision.
    std::vector<std::pair<glm::vec2, glm::dvec2>> points;
};

// Reads one record per line, chosen by its first word: "case" opens a case, "in" and "out" give
// four corners each, and anything else is a point with its result. "0.5 0.25 0.6 0.3" means that
// (0.5, 0.25) maps to (0.6, 0.3). A "case" line has to come before the data that belongs to it.
std::vector<ReferenceCase> readReferences()
{
    std::vector<ReferenceCase> cases;
    std::ifstream in (testFolder().getChildFile ("HomographyReferences.txt").getFullPathName().toStdString());
    std::string line;
    while (std::getline (in, line))
    {
        std::istringstream words (line);
        std::string head;
        words >> head;
        // A comment needs a space after its hash sign, because the whole first word is compared.
        if (head == "#" || head.empty())
            continue;
        if (head == "case")
        {
            cases.emplace_back();
            std::string kind;
            words >> kind;
            cases.back().kind = kind;
        }
        else if (head == "in" || head == "out")
        {
            auto& corners = head == "in" ? cases.back().input : cases.back().output;
            for (auto& c : corners)
                words >> c.x >> c.y;
        }
        else
        {
            // The first number has already been taken from the line as its head, so it is
            // converted here and the other three come from the stream.
            glm::vec2 p (std::stof (head), 0.0f);
            glm::dvec2 q;
            words >> p.y >> q.x >> q.y;
            cases.back().points.push_back ({ p, q });
        }
    }
    return cases;
}

TEST_F (PlacementKinds, PerspectiveAndRemappingMatchOpenCV)
{
    const auto cases = readReferences();
    // A missing or unreadable file gives no cases and fails here; the loop below would otherwise
    // pass without comparing anything.
    ASSERT_EQ (cases.size(), 6u);
    for (const auto& c : cases)
    {
        ASSERT_EQ (c.points.size(), 200u);
        // Every kind other than "remapping" runs as a plain perspective, which always starts from
        // the unit square and therefore uses only the output corners.
        const bool remapping = c.kind == "remapping";
        Host host (remapping ? "PerspectiveRemapping2dPlacement" : "Perspective2dPlacement");
        if (remapping)
        {
            host.as<vimor::PerspectiveRemapping2dPlacement>().input.setCorners (c.input);
            host.as<vimor::PerspectiveRemapping2dPlacement>().output.setCorners (c.output);
        }
        else
            host.as<vimor::Perspective2dPlacement>().position.setCorners (c.output);
        for (const auto& [p, expected] : c.points)
        {
            const auto q = host.apply (p);
            EXPECT_NEAR (q.x, expected.x, 1e-5) << c.kind << " " << p.x << ", " << p.y;
            EXPECT_NEAR (q.y, expected.y, 1e-5) << c.kind << " " << p.x << ", " << p.y;
        }
    }
}

TEST_F (PlacementKinds, RemappingTheCentreQuarterFillsTheTargetAndDisablingGivesTheIdentity)
{
    Host host ("PerspectiveRemapping2dPlacement");
    auto& remapping = host.as<vimor::PerspectiveRemapping2dPlacement>();
    // The output is still the unit square, so the mapping is (p - 0.25) / 0.5: 0.25 goes to 0, 0.5
    // stays and 0.75 goes to 1.
    remapping.input.setCorners ({ glm::vec2 (0.25f, 0.25f), glm::vec2 (0.75f, 0.25f), glm::vec2 (0.75f, 0.75f), glm::vec2 (0.25f, 0.75f) });
    for (const auto& [p, expected] : { std::pair { glm::vec2 (0.25f), glm::vec2 (0.0f) }, { glm::vec2 (0.75f), glm::vec2 (1.0f) }, { glm::vec2 (0.5f), glm::vec2 (0.5f) } })
        EXPECT_NEAR (glm::distance (host.apply (p), expected), 0.0f, 1e-6f);
    // Input and output now differ strongly, so the identity found below can only come from the
    // disabled state and not from matching corners.
    remapping.output.setCorners ({ glm::vec2 (0.1f, 0.0f), glm::vec2 (0.9f, 0.2f), glm::vec2 (1.0f, 1.0f), glm::vec2 (0.0f, 0.8f) });
    remapping.enable.setValue (false);
    for (auto p : randomPoints (2, 20, -0.5f, 1.5f))
        EXPECT_NEAR (glm::distance (host.apply (p), p), 0.0f, 1e-6f);
}

TEST_F (PlacementKinds, ResetTriggersActOnlyWhenAStateIsApplied)
{
    Host host ("PerspectiveRemapping2dPlacement");
    auto& remapping = host.as<vimor::PerspectiveRemapping2dPlacement>();
    const std::array<glm::vec2, 4> quarter { glm::vec2 (0.25f, 0.25f), glm::vec2 (0.75f, 0.25f), glm::vec2 (0.75f, 0.75f), glm::vec2 (0.25f, 0.75f) };
    remapping.input.setCorners (quarter);
    remapping.output.setCorners ({ glm::vec2 (0.1f, 0.0f), glm::vec2 (0.9f, 0.2f), glm::vec2 (1.0f, 1.0f), glm::vec2 (0.0f, 0.8f) });
    remapping.resetOutput.trig(); // an edit, not an applied state
    // The trigger alone has left the first corner where it was set.
    EXPECT_EQ (remapping.output.getCorners()[0], glm::vec2 (0.1f, 0.0f));

    // Imports a state written as text into the placement, the way a saved one is applied, and
    // shows the collected reports if that fails.
    const auto apply = [&] (const char* text) {
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        qel::ObjectImporter importer (context, qel::State::parse (context, text, "test"));
        EXPECT_TRUE (importer.importObject (remapping)) << reports;
    };
    // Output is reset while input still holds the centre quarter, which shows that it takes the
    // input's corners and not the unit square. With the input reset first, the two could not be
    // told apart.
    apply ("{resetOutput = 5}");
    EXPECT_EQ (remapping.output.getCorners(), remapping.input.getCorners());
    apply ("{resetInput = 5}");
    EXPECT_EQ (remapping.input.getCorners(), vimor::unitSquareCorners);
}

TEST_F (PlacementKinds, BilinearFollowsItsFormulaAndMeetsPerspectiveWhereItShould)
{
    // Corners go round the shape. Here a + c equals b + d, both (1, 1), so the mixed term a - b +
    // c - d vanishes and the bilinear map is affine. For the trapezoid below that term is (0.6,
    // 0).
    const std::array<glm::vec2, 4> parallelogram { glm::vec2 (0.1f, 0.2f), glm::vec2 (0.7f, 0.1f), glm::vec2 (0.9f, 0.8f), glm::vec2 (0.3f, 0.9f) };
    const std::array<glm::vec2, 4> trapezoid { glm::vec2 (0.3f, 0.1f), glm::vec2 (0.7f, 0.1f), glm::vec2 (1.0f, 0.9f), glm::vec2 (0.0f, 0.9f) };
    Host bilinear ("Bilinear2dPlacement"), perspective ("Perspective2dPlacement");
    const auto setBoth = [&] (const std::array<glm::vec2, 4>& q) {
        bilinear.as<vimor::Bilinear2dPlacement>().position.setCorners (q);
        perspective.as<vimor::Perspective2dPlacement>().position.setCorners (q);
    };

    setBoth (trapezoid);
    const auto [a, b, c, d] = trapezoid;
    float largestInside = 0.0f;
    for (auto p : randomPoints (3, 200, 0.0f, 1.0f))
    {
        // The bilinear form written out: at (1, 1) the terms add up to c, and at (0.5, 0.5) they
        // give the mean of the four corners.
        const auto expected = a + (b - a) * p.x + (d - a) * p.y + (a - b + c - d) * p.x * p.y;
        EXPECT_NEAR (glm::distance (bilinear.apply (p), expected), 0.0f, 1e-6f);
        largestInside = std::max (largestInside, glm::distance (bilinear.apply (p), perspective.apply (p)));
        // On the outline both are the straight edges between the corners.
        for (auto edge : { glm::vec2 (p.x, 0.0f), glm::vec2 (1.0f, p.y), glm::vec2 (p.x, 1.0f), glm::vec2 (0.0f, p.y) })
        {
            const auto onBilinear = bilinear.apply (edge), onPerspective = perspective.apply (edge);
            // Zero when the point lies on the line through both corners. Only the line is tested,
            // not the place along it, because perspective spaces points unevenly on an edge where
            // bilinear spaces them evenly.
            const auto cross = [] (glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
            // The constant coordinate tells which edge it is; it was set to exactly 0 or 1, so
            // comparing for equality works. The bottom runs from d to c and the left side from a
            // to d.
            const glm::vec2 from = edge.y == 0.0f ? a : edge.x == 1.0f ? b
                                                    : edge.y == 1.0f   ? d
                                                                       : a;
            const glm::vec2 to = edge.y == 0.0f ? b : edge.x == 1.0f ? c
                                                  : edge.y == 1.0f   ? c
                                                                     : d;
            EXPECT_NEAR (cross (to - from, onBilinear - from), 0.0f, 1e-5f);
            EXPECT_NEAR (cross (to - from, onPerspective - from), 0.0f, 1e-5f);
        }
    }
    // At the centre, for instance, bilinear gives the corner mean (0.5, 0.5), while perspective
    // gives the crossing of the diagonals, about (0.5, 0.33).
    EXPECT_GT (largestInside, 0.01f) << "a trapezoid is mapped differently inside";

    setBoth (parallelogram);
    // For a parallelogram both maps reduce to the same affine one, so they have to agree inside as
    // well as on the outline.
    for (auto p : randomPoints (4, 200, 0.0f, 1.0f))
        EXPECT_NEAR (glm::distance (bilinear.apply (p), perspective.apply (p)), 0.0f, 1e-5f);
    EXPECT_EQ (bilinear.placement->toString(), bilinear.as<vimor::Bilinear2dPlacement>().position.a.toString() + ", " + bilinear.as<vimor::Bilinear2dPlacement>().position.b.toString() + ", " + bilinear.as<vimor::Bilinear2dPlacement>().position.c.toString() + ", " + bilinear.as<vimor::Bilinear2dPlacement>().position.d.toString());
}

TEST_F (PlacementKinds, QuadrilateralsTakeAParametricMatrixAndSnapToPixels)
{
    // A target that is not square, so that a mix-up of width and height in the rotation or the
    // snapping shows.
    Host parametric ("Parametric2dPlacement", { 64.0f, 36.0f }), perspective ("Perspective2dPlacement", { 64.0f, 36.0f });
    auto& p = parametric.as<vimor::Parametric2dPlacement>();
    p.rotation.setValue (0.3);
    p.position.setVector ({ 0.4f, 0.6f });
    // A rotation with a translation is affine, and four corners can represent it exactly.
    perspective.placement->setFromMatrix (p.getMatrix());
    for (auto point : randomPoints (5, 50, 0.0f, 1.0f))
        EXPECT_NEAR (glm::distance (perspective.apply (point), parametric.apply (point)), 0.0f, 1e-5f);

    Host snapped ("Perspective2dPlacement", { 64.0f, 36.0f });
    // The matrix is the identity, so the snapping requested by the last argument is the only
    // change to the corners.
    snapped.as<vimor::Perspective2dPlacement>().transformControlPoints (perspective.as<vimor::Perspective2dPlacement>(), glm::mat3 (1.0f), true);
    for (auto corner : snapped.as<vimor::Perspective2dPlacement>().position.getCorners())
    {
        // Corners are fractions of the target, so each axis is multiplied by its own resolution
        // before checking for whole pixels.
        EXPECT_NEAR (corner.x * 64.0f, std::round (corner.x * 64.0f), 1e-4f);
        EXPECT_NEAR (corner.y * 36.0f, std::round (corner.y * 36.0f), 1e-4f);
    }
}

//==============================================================================
/** The Bernstein sums of grid at points, from scipy; empty when Debian's python3 or scipy is missing. */
std::vector<glm::dvec2> scipyBernstein (int nH, int nV, const std::vector<glm::vec2>& grid, const std::vector<glm::vec2>& points)
{
    auto input = juce::File::createTempFile (".txt");
    juce::String text;
    text << nH << " " << nV << "\n";
    // Nine decimals keep the rounding of the text far below the 1e-5 that the results are compared
    // with.
    for (auto p : grid)
        text << juce::String (p.x, 9) << " " << juce::String (p.y, 9) << "\n";
    text << (int) points.size() << "\n";
    for (auto p : points)
        text << juce::String (p.x, 9) << " " << juce::String (p.y, 9) << "\n";
    input.replaceWithText (text);
    juce::ChildProcess python;
    std::vector<glm::dvec2> result;
    if (python.start (juce::StringArray { "/usr/bin/python3", testFolder().getChildFile ("bernstein_reference.py").getFullPathName(), input.getFullPathName() }))
    {
        std::istringstream lines (python.readAllProcessOutput().toStdString());
        glm::dvec2 q;
        // Reading stops at the first word that is not a number, so an error message in place of
        // results simply yields too few values.
        while (lines >> q.x >> q.y)
            result.push_back (q);
    }
    input.deleteFile();
    // A short or overlong answer counts as no answer, so a partly failed script cannot be mistaken
    // for a reference.
    return result.size() == points.size() ? result : std::vector<glm::dvec2>();
}

/** Sets random control points on a Bézier placement of the given precision. */
std::vector<glm::vec2> randomiseGrid (vimor::Bezier2dPlacement& placement, int px, int py, unsigned seed)
{
    placement.precision.setPrecision (px, py, px == py);
    // Brings the grid to the new precision first; the loop below writes one point for each of its
    // (px + 1) * (py + 1) places.
    placement.getMatrix();
    const auto points = randomPoints (seed, (px + 1) * (py + 1), -0.2f, 1.2f);
    for (int i = 0; i < (int) points.size(); ++i)
        placement.points.get (i)->setVector (points[(size_t) i]);
    return points;
}

TEST_F (PlacementKinds, BezierSurfacesMatchScipyInsideAndOutsideTheSquare)
{
    for (auto [px, py] : { std::pair { 3, 3 }, { 5, 2 }, { 15, 15 } })
    {
        Host host ("Bezier2dPlacement");
        auto& bezier = host.as<vimor::Bezier2dPlacement>();
        const auto grid = randomiseGrid (bezier, px, py, (unsigned) (px * 100 + py));
        ASSERT_EQ (bezier.points.size(), (px + 1) * (py + 1));
        // Degree 15 extrapolates to huge values; its points stay in the square.
        const auto points = randomPoints (7, 200, px == 15 ? 0.0f : -0.5f, px == 15 ? 1.0f : 1.5f);
        const auto expected = scipyBernstein (px + 1, py + 1, grid, points);
        // Without the reference there is nothing to compare, and a skip says so where a pass would
        // hide it.
        if (expected.empty())
            GTEST_SKIP() << "/usr/bin/python3 with scipy is missing";
        for (size_t i = 0; i < points.size(); ++i)
        {
            const auto q = host.apply (points[i]);
            // Absolute up to 1 and relative beyond, since extrapolated values grow: an expected 50
            // allows a deviation of 0.0005.
            EXPECT_NEAR (q.x, expected[i].x, 1e-5 * std::max (1.0, std::abs (expected[i].x))) << px << "x" << py;
            EXPECT_NEAR (q.y, expected[i].y, 1e-5 * std::max (1.0, std::abs (expected[i].y))) << px << "x" << py;
        }
    }
}

TEST_F (PlacementKinds, ANewBezierGridIsRegularAndAPrecisionChangeKeepsTheSurface)
{
    Host host ("Bezier2dPlacement");
    auto& bezier = host.as<vimor::Bezier2dPlacement>();
    // Evaluating the placement is what fills the grid; the size is checked only after this.
    host.placement->getMatrix();
    ASSERT_EQ (bezier.points.size(), 16);
    // Points are stored row by row: index 5 is row 1, column 1, at (1/3, 1/3).
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ (bezier.points.get (r * 4 + c)->getVector(), glm::vec2 ((float) c / 3.0f, (float) r / 3.0f));
    EXPECT_FALSE (bezier.anchor.isVisibleInParent());

    // Bend the surface, then refine it: the new points lie on the bent surface.
    bezier.points.get (5)->setVector ({ 0.5f, 0.2f });
    bezier.points.get (10)->setVector ({ 0.9f, 0.5f });
    host.placement->getMatrix();
    // A copy, because the placement's own transform will describe the refined grid once the
    // precision has changed.
    vimor::Bezier2dTransform before;
    host.placement->getTransform2d()->copyTo (before);
    bezier.precision.setPrecision (5, 2, false);
    // Asking for the transform applies the new precision, so the point count is checked after it:
    // 6 columns by 3 rows make 18.
    auto* transform = dynamic_cast<vimor::Bezier2dTransform*> (host.placement->getTransform2d());
    ASSERT_NE (transform, nullptr);
    ASSERT_EQ (bezier.points.size(), 18);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
        {
            glm::vec2 expected;
            // Each new control point is compared with the old surface at its regular position:
            // index 8 is row 1, column 2, so (0.4, 0.5). The points are samples of that surface,
            // which is not the same as both surfaces being equal everywhere.
            before.apply ({ (float) c / 5.0f, (float) r / 2.0f }, expected);
            EXPECT_NEAR (glm::distance (bezier.points.get (r * 6 + c)->getVector(), expected), 0.0f, 1e-6f);
        }
    const auto coefficients = [] (const qel::UInt32Buffer& b) { return std::vector<unsigned> (b.getElements(), b.getElements() + b.getNumElements()); };
    // The rows of Pascal's triangle for degrees 5 and 2, one coefficient for each control point in
    // that direction.
    EXPECT_EQ (coefficients (transform->horizontalBinomialCoefficients), (std::vector<unsigned> { 1, 5, 10, 10, 5, 1 }));
    EXPECT_EQ (coefficients (transform->verticalBinomialCoefficients), (std::vector<unsigned> { 1, 2, 1 }));
    // Two floats for each of the 18 points.
    EXPECT_EQ (transform->controlPoints.getNumElements(), 36u);
}

TEST_F (PlacementKinds, GridElementsAreLabelledByColumnAndRow)
{
    vimor::Grid2dVector<vimor::Canvas2dPosition> grid;
    juce::String label;
    grid.setDimensions (4, 2);
    // Labels count from one, column first: with 4 columns, index 5 is column 5 % 4 = 1 and row 5 /
    // 4 = 1, hence "2 - 2".
    EXPECT_EQ (grid.getElementLabel (label, 5), "Point 2 - 2");
    EXPECT_EQ (grid.getElementLabel (label, 3), "Point 4 - 1");
    vimor::Grid2dVector<vimor::Canvas2dPosition> copy;
    grid.copyTo (copy);
    // The dimensions have to travel with the copy; from eight elements alone, 4 by 2 could not be
    // told from 2 by 4.
    EXPECT_EQ (copy.getColumns(), 4u);
    EXPECT_EQ (copy.getRows(), 2u);
}

TEST_F (PlacementKinds, BezierPlacementsTakeAffineMatricesExactly)
{
    Host host ("Bezier2dPlacement");
    // Read from right to left: the point is scaled, then rotated, then moved.
    auto m = glm::translate (glm::mat4 (1.0f), { 0.1f, 0.2f, 0.0f }) * glm::rotate (glm::mat4 (1.0f), 0.4f, { 0, 0, 1 }) * glm::scale (glm::mat4 (1.0f), { 0.5f, 0.7f, 1.0f });
    host.placement->setFromMatrix (m);
    for (auto p : randomPoints (8, 50, 0.0f, 1.0f))
    {
        const glm::vec4 expected = m * glm::vec4 (p, 0.0f, 1.0f);
        // Bernstein polynomials reproduce linear functions, so moving a regular grid by an affine
        // matrix moves the whole surface by it; only rounding is left to tolerate.
        EXPECT_NEAR (glm::distance (host.apply (p), glm::vec2 (expected)), 0.0f, 1e-5f);
    }
}

//==============================================================================
TEST_F (PlacementKinds, LinkedTangentsMirrorTheirHandles)
{
    vimor::Canvas2dTangent tangent;
    // A new tangent is linked, so writing either handle sets the other to its opposite.
    tangent.positive.setVector ({ 0.1f, 0.0f });
    EXPECT_EQ (tangent.negative.getVector(), glm::vec2 (-0.1f, 0.0f));
    tangent.negative.setVector ({ -0.3f, 0.1f });
    EXPECT_EQ (tangent.positive.getVector(), glm::vec2 (0.3f, -0.1f));

    tangent.linked.setValue (false);
    tangent.positive.setVector ({ 0.2f, 0.0f });
    tangent.negative.setVector ({ 0.0f, 0.0f });
    EXPECT_EQ (tangent.positive.getVector(), glm::vec2 (0.2f, 0.0f));
    // Linking again makes the handles opposite by taking half their difference: ((0.2, 0) - (0,
    // 0)) / 2 = (0.1, 0), with the negative one at (-0.1, 0). Neither handle simply wins.
    tangent.linked.setValue (true);
    EXPECT_EQ (tangent.positive.getVector(), glm::vec2 (0.1f, 0.0f));
    EXPECT_EQ (tangent.negative.getVector(), glm::vec2 (-0.1f, 0.0f));
    EXPECT_EQ (tangent.getNumComponents(), 4);
    // Components run through the positive handle's x and y and then the negative's, and they are
    // the fields themselves, not copies.
    EXPECT_EQ (tangent.getComponent (0), &tangent.positive.x);
    EXPECT_EQ (tangent.getComponent (3), &tangent.negative.y);
}

TEST_F (PlacementKinds, ANewBezierPatchPlacementIsTheIdentityOverNinePatches)
{
    Host host ("BezierPatch2dPlacement");
    auto& patches = host.as<vimor::BezierPatch2dPlacement>();
    auto* transform = dynamic_cast<vimor::BezierPatch2dTransform*> (host.placement->getTransform2d());
    ASSERT_NE (transform, nullptr);
    // Nine patches of 4 by 4 control points with two floats each: 9 * 16 * 2 = 288. Neighbouring
    // patches repeat their shared points.
    EXPECT_EQ (transform->controlPoints.getNumElements(), 288u);
    ASSERT_EQ (patches.points.size(), 16);
    auto* corner = patches.points.get (5);
    EXPECT_EQ (corner->getVector(), glm::vec2 (1.0f / 3.0f));
    // Handles are offsets from their point, a third of a cell long: (1/3) / 3 = 1/9. Evenly spaced
    // control points are what makes the new surface the identity.
    EXPECT_NEAR (glm::distance (corner->horizontal.positive.getVector(), glm::vec2 (1.0f / 9.0f, 0.0f)), 0.0f, 1e-7f);
    EXPECT_NEAR (glm::distance (corner->vertical.negative.getVector(), glm::vec2 (0.0f, -1.0f / 9.0f)), 0.0f, 1e-7f);
    for (auto p : randomPoints (9, 200, 0.0f, 1.0f))
        EXPECT_NEAR (glm::distance (host.apply (p), p), 0.0f, 1e-6f);
    // Outside the square the processor clamps onto the border.
    EXPECT_NEAR (glm::distance (host.apply ({ -0.5f, 0.5f }), glm::vec2 (0.0f, 0.5f)), 0.0f, 1e-6f);
}

TEST_F (PlacementKinds, AHandleBendsOnlyTheCellOnItsSide)
{
    Host host ("BezierPatch2dPlacement");
    auto& patches = host.as<vimor::BezierPatch2dPlacement>();
    // Creates the grid points, which are then edited directly.
    host.placement->getMatrix();
    // The corner shared by the cells (0, 0), (1, 0), (0, 1) and (1, 1) of the 3 × 3 cells.
    auto* shared = patches.points.get (5);
    // Without unlinking, the positive handle would carry the negative one along and bend the left
    // cell too.
    shared->horizontal.linked.setValue (false);
    shared->horizontal.positive.setVector ({ 0.1f, 0.1f });
    // Top edge of cell (1, 1) starts at the shared corner and runs right; that of cell (0, 1) ends there.
    const float v = 1.0f / 3.0f;
    // Both samples are edge midpoints. There a cubic gives an inner control point a weight of 3/8,
    // so moving the handle by about 0.1 shifts the right one by roughly 0.04, well above the
    // threshold.
    const auto right = host.apply ({ 0.5f, v }), left = host.apply ({ 1.0f / 6.0f, v });
    EXPECT_GT (glm::distance (right, glm::vec2 (0.5f, v)), 1e-3f);
    EXPECT_NEAR (glm::distance (left, glm::vec2 (1.0f / 6.0f, v)), 0.0f, 1e-6f);

    // Back at its regular offset, the right cell must be straight again, and only the left one may
    // bend.
    shared->horizontal.positive.setVector ({ 1.0f / 9.0f, 0.0f });
    shared->horizontal.negative.setVector ({ -0.1f, -0.1f });
    EXPECT_NEAR (glm::distance (host.apply ({ 0.5f, v }), glm::vec2 (0.5f, v)), 0.0f, 1e-6f);
    EXPECT_GT (glm::distance (host.apply ({ 1.0f / 6.0f, v }), glm::vec2 (1.0f / 6.0f, v)), 1e-3f);
}

TEST_F (PlacementKinds, TransformingALinkedPatchPointWritesOnlyThePositiveHandle)
{
    Host source ("BezierPatch2dPlacement"), destination ("BezierPatch2dPlacement");
    source.placement->getMatrix();
    auto& from = source.as<vimor::BezierPatch2dPlacement>();
    auto* point = from.points.get (0);
    // The source becomes asymmetric: its positive handle keeps 1/9 while the negative one is set
    // to -0.3. The destination's tangent stays linked.
    point->horizontal.linked.setValue (false);
    point->horizontal.negative.setVector ({ -0.3f, 0.0f });
    auto& to = destination.as<vimor::BezierPatch2dPlacement>();
    to.transformControlPoints (from, glm::mat3 (2.0f, 0, 0, 0, 2.0f, 0, 0, 0, 1.0f), false);
    // The destination was never evaluated, so the transform has to create its points as well.
    ASSERT_EQ (to.points.size(), 16);
    auto* moved = to.points.get (0);
    EXPECT_NEAR (glm::distance (moved->horizontal.positive.getVector(), glm::vec2 (2.0f / 9.0f, 0.0f)), 0.0f, 1e-6f);
    // Copying the source's handle would have given -0.6 after the doubling; the mirrored positive
    // handle gives -2/9.
    EXPECT_NEAR (glm::distance (moved->horizontal.negative.getVector(), glm::vec2 (-2.0f / 9.0f, 0.0f)), 0.0f, 1e-6f) << "mirrored, not copied";
}

//==============================================================================
TEST_F (PlacementKinds, InterpolationBlendsAndExtrapolatesTheKeys)
{
    Host host ("PerspectiveInterpolation2dPlacement");
    auto& blend = host.as<vimor::PerspectiveInterpolation2dPlacement>();
    const std::array<glm::vec2, 4> second { glm::vec2 (0.2f, 0.0f), glm::vec2 (1.0f, 0.2f), glm::vec2 (0.8f, 1.0f), glm::vec2 (0.0f, 0.8f) };
    // The first key keeps the unit square, from which the expected corners below are computed.
    blend.placement2.position.setCorners (second);
    struct Case
    {
        double position;
        float t;
    };
    // The first key sits at 0, so t is the position divided by 0.8: 0.4 gives 0.5, and 1.0 gives
    // 1.25, which lies beyond the second key and has to extrapolate instead of stopping there.
    blend.position2.setValue (0.8);
    for (auto [position, t] : { Case { 0.0, 0.0f }, Case { 0.4, 0.5f }, Case { 1.0, 1.25f } })
    {
        blend.currentPosition.setValue (position);
        // Refreshes the blended placement, whose corners are read directly on the next line.
        host.placement->getMatrix();
        const auto corners = blend.currentPlacement.position.getCorners();
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR (glm::distance (corners[k], vimor::unitSquareCorners[k] + (second[k] - vimor::unitSquareCorners[k]) * t), 0.0f, 1e-6f) << position;
        // The corner (1, 1) of the square lands on the third blended corner, so the transform in
        // use agrees with the stored corners.
        EXPECT_NEAR (glm::distance (host.apply ({ 1.0f, 1.0f }), corners[2]), 0.0f, 1e-5f);
    }
    // Equal keys: the first key holds.
    blend.position2.setValue (0.0);
    // Both keys are now at 0, so a blend factor would mean dividing by zero; the result has to be
    // the first key's corner and not NaN.
    blend.currentPosition.setValue (0.5);
    host.placement->getMatrix();
    EXPECT_EQ (blend.currentPlacement.position.getCorners()[1], glm::vec2 (1.0f, 0.0f));
    // Editing a key reaches the blend.
    blend.position2.setValue (1.0);
    // Evaluates once before the edit, so the check fails if a result from before the edit is still
    // in use.
    host.placement->getMatrix();
    blend.placement1.position.b.setVector ({ 0.6f, 0.0f });
    // The position is halfway between the keys at 0 and 1, so the corner is the mean of (0.6, 0)
    // and (1, 0.2), which is (0.8, 0.1).
    EXPECT_NEAR (glm::distance (host.apply ({ 1.0f, 0.0f }), (glm::vec2 (0.6f, 0.0f) + second[1]) * 0.5f), 0.0f, 1e-5f);
}

TEST_F (PlacementKinds, PolarOffsetsKeepCirclesRoundAndComeBackFromTheirMatrix)
{
    Host wide ("PolarCoordinates2dPlacement", { 1920.0f, 1080.0f });
    auto& polar = wide.as<vimor::PolarCoordinates2dPlacement>();
    polar.distance.setValue (0.5);
    // The anchor (0.5, 0.5) lands on the offset.
    EXPECT_NEAR (glm::distance (wide.apply ({ 0.5f, 0.5f }), glm::vec2 (0.5f * 9.0f / 16.0f, 0.0f)), 0.0f, 1e-6f);

    // Wide, upright and square targets, because the aspect correction depends on which side is
    // longer.
    for (glm::vec2 resolution : { glm::vec2 (1920.0f, 1080.0f), glm::vec2 (800.0f, 600.0f), glm::vec2 (600.0f, 800.0f), glm::vec2 (100.0f, 100.0f) })
    {
        Host made ("PolarCoordinates2dPlacement", resolution), back ("PolarCoordinates2dPlacement", resolution);
        auto& p = made.as<vimor::PolarCoordinates2dPlacement>();
        p.distance.setValue (0.3);
        p.angle.setValue (2.0);
        p.scale.setSize (0.5, 0.8);
        // Distance, angle and the two different scales have to be recovered from the matrix alone;
        // the second host has the same resolution, without which the aspect correction would not
        // cancel.
        back.placement->setFromMatrix (made.placement->getMatrix());
        auto& q = back.as<vimor::PolarCoordinates2dPlacement>();
        EXPECT_NEAR (q.distance.getValue(), 0.3, 1e-5) << resolution.x;
        EXPECT_NEAR (q.angle.getValue(), 2.0, 1e-5) << resolution.x;
        EXPECT_NEAR (q.scale.getWidth(), 0.5, 1e-5);
        EXPECT_NEAR (q.scale.getHeight(), 0.8, 1e-5);
    }
}

} // namespace placementKindsTest
