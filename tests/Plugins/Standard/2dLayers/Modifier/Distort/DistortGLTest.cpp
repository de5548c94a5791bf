// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The distort modifiers drawn on Mesa over RGBA32F targets at gamma 1 and read back. Their input's
// colour is its own texture coordinate, so each pixel shows where its modifier read; the
// references apply the mappings' formulas here on the CPU.
#include "../ModifierGLTestSupport.h"
#include "DistortTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Plugins/Standard/2dLayers/Modifier/Distort/WarpLayerModifier.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <complex>
#include <functional>

namespace distortGLTest
{
using namespace distortTestSupport;
using modifierTestSupport::TestCanvas;

using Pixels = std::vector<std::array<float, 4>>;

// Fixture for tests that run a modifier over the coordinate input, draw the resulting node into a
// 32 × 16 target and compare it pixel by pixel with a CPU function of (u, v). A test normally goes
// through modifyCoordinates(), checks the node for null, then calls expectPixels(); those needing
// another pixel type or a stored picture call render() and compare() themselves.
class DistortGLTest : public modifierTestSupport::ModifierGLTest
{
protected:
    // The sides differ, so swapped axes or a division by the wrong side change the result. As
    // powers of two they make every pixel centre, an odd multiple of 1/64 or 1/32, exact in float
    // and double. compare() indexes with these constants, so it must be given pictures of exactly
    // this size.
    static constexpr int width = 32, height = 16;

    static void SetUpTestSuite()
    {
        // This static function hides the base's one of the same name, and GoogleTest calls just
        // the one it finds on the fixture, so the base's setup has to be called here by hand.
        ModifierGLTest::SetUpTestSuite();
        ensureDistortTestClasses();
    }

    /** The hosted transform of a transform modifier, as T. */
    template <class T>
    static T& transformOf (vimor::ShaderPositionLayerModifier& modifier)
    {
        auto* transform = dynamic_cast<T*> (modifier.getShader());
        EXPECT_NE (transform, nullptr);
        return *transform;
    }

    /** Every pixel of node drawn over a target of the pixel type, rows from the top. */
    Pixels render (vimor::Texture& node, int w = width, int h = height, graphics::PixelType::Value type = graphics::PixelType::hdr32Bits)
    {
        // The qualification is needed: this method hides the base's render(), and an unqualified
        // call would recurse. The float default leaves results unquantised, which the 1e-4
        // tolerance of compare() depends on; a caller choosing an 8-bit type must widen the
        // tolerance.
        return ModifierGLTest::render (node, w, h, type);
    }

    /** Compares every pixel (texture-space centre u, v, v downwards) with reference, except where
        skip says; reports the first few mismatches. */
    void expectPixels (vimor::Texture& node, const std::function<Rgba (double, double)>& reference, const juce::String& what,
                       const std::function<bool (double, double)>& skip = {}, double tolerance = 1e-4)
    {
        compare (render (node), reference, what, skip, tolerance);
    }

    // Kept apart from render() so that pixels drawn earlier, or drawn to another pixel type, can
    // be checked too. The tolerance is absolute and applies to each of the four components
    // separately.
    static void compare (const Pixels& pixels, const std::function<Rgba (double, double)>& reference, const juce::String& what,
                         const std::function<bool (double, double)>& skip = {}, double tolerance = 1e-4)
    {
        // Counts failing pixels, not components. Both loops test it, so the comparison ends at the
        // fourth bad pixel rather than reporting up to 512 of them.
        int failures = 0;
        for (int y = 0; y < height && failures < 4; ++y)
            for (int x = 0; x < width && failures < 4; ++x)
            {
                // Samples at pixel centres: pixel (0, 0) is u = 0.5 / 32 = 0.015625, v = 0.5 / 16
                // = 0.03125. References may rely on never being asked for a coordinate exactly on
                // 0, 0.5 or 1.
                const double u = (x + 0.5) / width, v = (y + 0.5) / height;
                // An empty std::function converts to false, so leaving out skip compares every
                // pixel.
                if (skip && skip (u, v))
                    continue;
                const auto expected = reference (u, v);
                // Rows are stored one after another from the top: pixel (3, 2) is element 2 × 32 +
                // 3 = 67.
                const auto& actual = pixels[(size_t) (y * width + x)];
                // The condition is written as "not within tolerance" rather than "beyond
                // tolerance" because any comparison with NaN is false: in this form a NaN from the
                // shader fails instead of slipping through.
                for (size_t c = 0; c < 4; ++c)
                    if (! (std::abs (actual[c] - expected[c]) <= tolerance))
                    {
                        ADD_FAILURE() << what << " at pixel (" << x << ", " << y << ") component " << c << ": " << actual[c] << " instead of " << expected[c];
                        ++failures;
                        // One message per pixel is enough; the remaining components would usually
                        // repeat the same mistake.
                        break;
                    }
            }
    }

    /** The node of modifier over a coordinate input on a canvas of the target's size. */
    vimor::Texture* modifyCoordinates (vimor::LayerModifier& modifier, vimor::Canvas* canvas = nullptr)
    {
        // A null node is recorded here but still returned, because GoogleTest's ASSERT macros work
        // just in functions returning void. Each caller therefore has to assert on the result
        // before drawing it.
        auto* node = modifier.modify ({ &input, nullptr, canvas != nullptr ? canvas : &canvas32 });
        EXPECT_NE (node, nullptr);
        return node;
    }

    /** Puts modifier in the modifier list of a 32 × 16 generator, the canvas its ellipses are
        measured on. */
    void hostInGenerator (vimor::LayerModifier& modifier)
    {
        // Call this before reading an ellipse's matrix, as the swirl and Droste tests do; they
        // then assert that the matrix is invertible. A failed ASSERT in here leaves this helper
        // but not the calling test.
        auto* generator = make<TestMapGenerator> ("TestMapGenerator");
        ASSERT_NE (generator, nullptr);
        generator->modifiers.append (&modifier, true);
    }

    static void setAllSides (vimor::PositionLayerModifier& modifier, WrapMode mode) { modifier.wrapModes.setAllSides (mode); }

    // Passed to modify() by address, so as a fixture member it outlives the nodes a test draws
    // from it.
    TestCoordinateTexture input;
    // The canvas modifyCoordinates() uses unless given another. It has the target's size, so
    // distances measured in canvas pixels and in target pixels agree.
    TestCanvas canvas32 { (float) width, (float) height };
};

/** Skips pixels whose read coordinate (u, v) lies within a rounding step of a wrap edge. */
std::function<bool (double, double)> skipNearEdges (std::function<std::pair<double, double> (double, double)> mapping)
{
    // At a whole coordinate the wrapped value jumps: under repeat, 0.9999999 reads almost 1 while
    // 1.0 reads 0. The shader's float and the reference's double may round to different sides, so
    // such pixels prove nothing. The mapping is captured by value, which lets callers pass a
    // temporary lambda.
    return [mapping] (double u, double v) {
        const auto [a, b] = mapping (u, v);
        return nearWhole (a) || nearWhole (b);
    };
}

//==============================================================================
TEST_F (DistortGLTest, FlipReadsEachFlippedAxisAtOneMinusItsCoordinate)
{
    auto* modifier = make<vimor::FlipLayerModifier> ("FlipLayerModifier");
    ASSERT_NE (modifier, nullptr);
    auto& flip = transformOf<vimor::Flip2dTransform> (*modifier);
    // The first pair flips nothing and checks that the modifier then leaves the picture alone. The
    // same modifier serves all four pairs, so both switches are set every time. No edge needs
    // skipping, since 1 − u of a pixel centre is again a pixel centre.
    for (const auto& [horizontal, vertical] : { std::pair { false, false }, { true, false }, { false, true }, { true, true } })
    {
        flip.horizontalFlip.setValue (horizontal);
        flip.verticalFlip.setValue (vertical);
        auto* node = modifyCoordinates (*modifier);
        ASSERT_NE (node, nullptr);
        expectPixels (
            *node, [=] (double u, double v) { return readCoordinate (horizontal ? 1.0 - u : u, vertical ? 1.0 - v : v, repeat); },
            juce::String ("flip ") + (horizontal ? "h" : "-") + (vertical ? "v" : "-"));
    }
}

// A horizontal flip moves u to 1 − u, a displacement of 1 − 2u, and the strength scales that
// displacement. At 0 the picture is unmoved; at 0.5 every column reads the middle, for example
// 0.25 + 0.5 × 0.5 = 0.5.
TEST_F (DistortGLTest, TheStrengthMixesTheUnmovedAndTheMovedCoordinate)
{
    auto* modifier = make<vimor::FlipLayerModifier> ("FlipLayerModifier");
    ASSERT_NE (modifier, nullptr);
    transformOf<vimor::Flip2dTransform> (*modifier).horizontalFlip.setValue (true);
    for (double strength : { 0.0, 0.5 })
    {
        // Without masks the strength is the clamped intensity.
        modifier->intensity.setValue (strength);
        auto* node = modifyCoordinates (*modifier);
        ASSERT_NE (node, nullptr);
        expectPixels (
            *node, [=] (double u, double v) { return readCoordinate (u + (1.0 - 2.0 * u) * strength, v, repeat); }, juce::String ("strength ") + juce::String (strength));
    }
}

// Folds t into the first of n + 1 equal strips, mirroring every second one so that neighbours meet
// without a jump. For n = 1 and t = 0.7 the strip width j is 0.5, t lies 0.2 into strip 1, and as
// that strip is odd the result is 0.5 − 0.2 = 0.3. n need not be whole.
double fold (double n, double t)
{
    // With no fold the coordinate passes through unchanged, even outside 0 to 1; the general
    // branch would wrap it into a strip of width 1.
    if (n == 0.0)
        return t;
    const double j = 1.0 / (n + 1.0);
    const double s = t - j * std::floor (t / j);
    const double k = std::fmod (std::floor (t / j), 2.0);
    return k != 0.0 ? j - s : s;
}

TEST_F (DistortGLTest, KaleidoscopeFoldsEachAxisIntoMirroredStripsThenOffsetsByTheCentre)
{
    auto* modifier = make<vimor::KaleidoscopeLayerModifier> ("KaleidoscopeLayerModifier");
    ASSERT_NE (modifier, nullptr);
    auto& kaleidoscope = transformOf<vimor::Kaleidoscope2dTransform> (*modifier);
    struct Row
    {
        int nx, ny;
        double scale, cx, cy;
    };
    // The first row has a single strip per axis, so just the centre moves the picture. The second
    // folds both axes in two. The third shows that the scale multiplies the count less one: x gets
    // (3 − 1) × 0.5 = 1 fold and strips of 1/2, y gets 0.5 and strips of 1 / 1.5 = 2/3.
    for (const auto& row : { Row { 1, 1, 1.0, 0.125, 0.0625 }, Row { 2, 2, 1.0, 0.0, 0.0 }, Row { 3, 2, 0.5, 0.03125, 0.0 } })
    {
        kaleidoscope.nbRepeat.setPrecision (row.nx, row.ny, false);
        kaleidoscope.scale.setSize (row.scale, row.scale);
        kaleidoscope.center.setVector ({ (float) row.cx, (float) row.cy });
        auto* node = modifyCoordinates (*modifier);
        ASSERT_NE (node, nullptr);
        const auto mapping = [row] (double u, double v) {
            // The centre is added after folding, so it shifts what is read and not where the
            // strips lie.
            return std::pair { fold ((row.nx - 1) * row.scale, u) + row.cx, fold ((row.ny - 1) * row.scale, v) + row.cy };
        };
        expectPixels (
            *node,
            [mapping] (double u, double v) {
                const auto [a, b] = mapping (u, v);
                return readCoordinate (a, b, repeat);
            },
            juce::String (row.nx) + "x" + juce::String (row.ny), skipNearEdges (mapping));
    }
}

TEST_F (DistortGLTest, WrapModesAnswerReadsOutsideTheUnitSquare)
{
    // A kaleidoscope of one strip only moves by its centre: reads leave the square right and below.
    auto* modifier = make<vimor::KaleidoscopeLayerModifier> ("KaleidoscopeLayerModifier");
    ASSERT_NE (modifier, nullptr);
    auto& kaleidoscope = transformOf<vimor::Kaleidoscope2dTransform> (*modifier);
    // One strip per axis means zero folds, leaving a plain shift by the centre. Reads pass the
    // right edge from column 22 (u = 0.703) and the lower edge from row 13 (v = 0.844), so every
    // mode is tested on both axes and where they overlap.
    kaleidoscope.nbRepeat.setPrecision (1, 1, true);
    kaleidoscope.center.setVector ({ 0.3f, 0.2f });
    for (auto mode : { transparent, black, white, repeat })
    {
        setAllSides (*modifier, mode);
        auto* node = modifyCoordinates (*modifier);
        ASSERT_NE (node, nullptr);
        expectPixels (
            *node, [mode] (double u, double v) { return readCoordinate (u + 0.3, v + 0.2, mode); }, juce::String ("mode ") + juce::String ((int) mode),
            skipNearEdges ([] (double u, double v) { return std::pair { u + 0.3, v + 0.2 }; }));
    }
}

// The reference works in units of the canvas height, where a rotation keeps shapes undistorted,
// and converts back at the end. The anchor and the vertical scroll are left as created; the
// formula takes them as 0.5 on both axes and 0.
TEST_F (DistortGLTest, ScrollTurnsAboutTheAnchorInSquarePixelsAndScrolls)
{
    auto* modifier = make<vimor::ScrollLayerModifier> ("ScrollLayerModifier");
    ASSERT_NE (modifier, nullptr);
    auto& scroll = transformOf<vimor::Scroll2dTransform> (*modifier);
    scroll.scrollX.setValue (0.25);
    scroll.rotation.setValue (0.3);
    // A 16:9 canvas, drawn into the usual target.
    TestCanvas wide (1920.0f, 1080.0f);
    auto* node = modifyCoordinates (*modifier, &wide);
    ASSERT_NE (node, nullptr);
    // Read after modify() has been given the canvas, because the ratio depends on that canvas.
    EXPECT_NEAR (scroll.displayAspectRatio.getValue(), 16.0 / 9.0, 1e-6);
    const auto mapping = [] (double u, double v) {
        const double ratio = 16.0 / 9.0, c = std::cos (0.3), s = std::sin (0.3);
        // Multiplying u by the ratio makes one unit equally long on both axes. The anchor's 0.5 is
        // subtracted in those units, so the fixed point of the turn lies at u = 0.5 / (16 / 9) =
        // 0.28125, not in the middle of the picture.
        const double qx = u * ratio - 0.5, qy = v - 0.5;
        // The scroll is a fraction of the width, hence 0.25 × ratio here, and the final division
        // undoes it. The anchor point u = 0.28125, v = 0.5 is left in place by the turn and reads
        // u = 0.03125, exactly 0.25 less.
        const double px = c * qx + s * qy + 0.5 - 0.25 * ratio, py = -s * qx + c * qy + 0.5;
        return std::pair { px / ratio, py };
    };
    expectPixels (
        *node,
        [mapping] (double u, double v) {
            const auto [a, b] = mapping (u, v);
            return readCoordinate (a, b, repeat);
        },
        "scroll", skipNearEdges (mapping));
}

// The reference takes each point into the ellipse's frame, turns it there by strength × distance
// and takes it back. Strength 0 must reproduce the input, which tests the two matrices on their
// own; at 0.8 a point at distance 0.5 turns by 0.4 radians.
TEST_F (DistortGLTest, SwirlTurnsEachPointByItsFunctionOfTheDistanceInTheEllipsesFrame)
{
    auto* modifier = make<vimor::SwirlLayerModifier> ("SwirlLayerModifier");
    ASSERT_NE (modifier, nullptr);
    hostInGenerator (*modifier);
    auto& swirl = transformOf<vimor::Swirl2dTransform> (*modifier);
    swirl.function.set (qel::findClassByName ("TestLinearSwirlFunction")->createObject (nullptr), true);
    swirl.ellipse.center.setVector ({ 0.5f, 0.5f });
    setAllSides (*modifier, transparent);
    const glm::dmat3 toTexture (swirl.ellipse.getMatrix());
    // A singular matrix has no inverse, and the reference would be filled with infinities or NaN,
    // so the test stops here instead.
    ASSERT_NE (glm::determinant (toTexture), 0.0) << "the ellipse has a canvas";
    const glm::dmat3 toFrame = glm::inverse (toTexture);
    for (double strength : { 0.0, 0.8 })
    {
        swirl.strength.setValue (strength);
        auto* node = modifyCoordinates (*modifier);
        ASSERT_NE (node, nullptr);
        const auto mapping = [=] (double u, double v) {
            const glm::dvec3 l = toFrame * glm::dvec3 (u, v, 1.0);
            // The distance needs the point divided by its homogeneous l.z. The turn on the next
            // line can use undivided x and y, as a rotation is linear and l.z is passed on
            // unchanged for the final division.
            const double a = std::hypot (l.x / l.z, l.y / l.z) * strength, c = std::cos (a), s = std::sin (a);
            const glm::dvec3 p = toTexture * glm::dvec3 (c * l.x + s * l.y, -s * l.x + c * l.y, l.z);
            return std::pair { p.x / p.z, p.y / p.z };
        };
        expectPixels (
            *node,
            [mapping] (double u, double v) {
                const auto [a, b] = mapping (u, v);
                return readCoordinate (a, b, transparent);
            },
            juce::String ("strength ") + juce::String (strength), skipNearEdges (mapping));
    }
}

// Each parameter gets a value that changes the result, so that a missing or misplaced one shows.
// The right middle, u = 1 and v = 0.5, has distance 1 and angle 0.2 and reads x = (0.0318 + 0.5 +
// 0.5) × 2 = 2.064, y = 1.1 × 1.5 = 1.65.
TEST_F (DistortGLTest, PolarCoordinatesReadTheAngleAlongXAndTheDistanceAlongY)
{
    auto* modifier = make<vimor::PolarCoordinatesLayerModifier> ("PolarCoordinatesLayerModifier");
    ASSERT_NE (modifier, nullptr);
    auto& polar = transformOf<vimor::PolarCoordinates2dTransform> (*modifier);
    // Keep this a whole number: atan2 jumps by a full turn along the left half of the middle line,
    // which moves x by this value. Under repeat a whole jump cannot be seen; a fractional one
    // would leave a seam.
    polar.circularRepetitions.setValue (2.0);
    polar.radiusRepetitions.setValue (1.5);
    polar.angle.setValue (0.2);
    polar.angleDelta.setValue (0.5);
    polar.radiusOffset.setValue (0.1);
    auto* node = modifyCoordinates (*modifier);
    ASSERT_NE (node, nullptr);
    const auto mapping = [] (double u, double v) {
        const double px = 2.0 * u - 1.0, py = 2.0 * v - 1.0, l = std::hypot (px, py);
        const double theta = 0.2 + std::atan2 (py, px);
        // The angle becomes a fraction of a turn, to which angleDelta adds half a turn per unit of
        // distance, giving a spiral. The radius offset is added before its repetitions multiply,
        // so it is scaled as well.
        return std::pair { ((theta / 6.28318530718 + 0.5) + l * 0.5) * 2.0, (l + 0.1) * 1.5 };
    };
    expectPixels (
        *node,
        [mapping] (double u, double v) {
            const auto [a, b] = mapping (u, v);
            return readCoordinate (a, b, repeat);
        },
        "polar", skipNearEdges (mapping));
}

TEST_F (DistortGLTest, RadialDistortionScalesByTheSquaredRadiusAndItsInverseIsTransparentPastItsPole)
{
    auto* modifier = make<vimor::RadialDistortionLayerModifier> ("RadialDistortionLayerModifier");
    ASSERT_NE (modifier, nullptr);
    // The references below read with transparent sides and the test never sets the wrap modes, so
    // it depends on this default.
    EXPECT_TRUE (modifier->wrapModes.isAllTransparent()) << "its declared default";
    auto& radial = transformOf<vimor::RadialDistortion2dTransform> (*modifier);
    struct Row
    {
        double amount;
        bool inverse;
    };
    // Amount 0 must be the identity in both directions. Amount 0.5 enlarges the offset by 1 + 0.5
    // × r², so by 1.125 at r² = 0.25. Amount 3 in the inverse form has its pole at r² = 1/3,
    // inside the picture: the corner pixel has r² = 0.454 and a divisor of about −0.36.
    for (const auto& row : { Row { 0.0, false }, Row { 0.0, true }, Row { 0.5, false }, Row { 3.0, true } })
    {
        radial.amount.setValue (row.amount);
        radial.inverse.setValue (row.inverse);
        auto* node = modifyCoordinates (*modifier);
        ASSERT_NE (node, nullptr);
        // Positive inside the pole, zero on it and negative beyond. Both the reference and the
        // skip function use it, so they agree on where the pole lies.
        const auto divisor = [row] (double u, double v) {
            const double rx = u - 0.5, ry = v - 0.5;
            return 1.0 - row.amount * (rx * rx + ry * ry);
        };
        // Beyond the pole the inverse factor is negative and would mirror the point through the
        // centre, which is why the reference tests the divisor before calling this.
        const auto mapping = [row] (double u, double v) {
            const double rx = u - 0.5, ry = v - 0.5, k = row.amount * (rx * rx + ry * ry);
            const double f = row.inverse ? 1.0 / (1.0 - k) : 1.0 + k;
            return std::pair { rx * f + 0.5, ry * f + 0.5 };
        };
        expectPixels (
            *node,
            [=] (double u, double v) {
                if (row.inverse && divisor (u, v) <= 0.0)
                    return Rgba { 0.0, 0.0, 0.0, 0.0 };
                const auto [a, b] = mapping (u, v);
                return readCoordinate (a, b, transparent);
            },
            juce::String ("amount ") + juce::String (row.amount) + (row.inverse ? " inverse" : ""),
            [=] (double u, double v) { return std::abs (divisor (u, v)) < 0.02 || skipNearEdges (mapping) (u, v); });
    }
}

//==============================================================================
TEST_F (DistortGLTest, TheTransformModifierReadsThroughItsPlacementsInverseMapping)
{
    auto* modifier = make<vimor::Transform2dLayerModifier> ("Transform2dLayerModifier");
    ASSERT_NE (modifier, nullptr);
    auto* placement = dynamic_cast<vimor::Placement2d*> (qel::findClassByName ("Perspective2dPlacement")->createObject (nullptr));
    ASSERT_NE (placement, nullptr);
    modifier->frame.set (placement, true);
    // The content square onto a trapezoid narrower at the top.
    glm::mat4 homography (1.0f);
    // GLM takes columns, so a point (x, y) goes to (0.8x + 0.1y + 0.1, 0.05x + 0.9y + 0.05)
    // divided by 0.3x + 0.2y + 1. The origin lands on (0.1, 0.05) and (1, 1) on (1 / 1.5, 1 /
    // 1.5).
    const glm::mat3 m (glm::vec3 (0.8f, 0.05f, 0.3f), glm::vec3 (0.1f, 0.9f, 0.2f), glm::vec3 (0.1f, 0.05f, 1.0f));
    // Spreads the 3 × 3 matrix over the x, y and w rows and columns of the 4 × 4 one and leaves z
    // as identity. The translation m[2][0] thus ends up in homography[3][0] and the perspective
    // term m[0][2] in homography[0][3].
    const int rows[3] = { 0, 1, 3 };
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            homography[rows[c]][rows[r]] = m[c][r];
    placement->setFromMatrix (homography);
    setAllSides (*modifier, transparent);
    auto* node = modifyCoordinates (*modifier);
    ASSERT_NE (node, nullptr);

    // Here the reference is the placement's own CPU inverse rather than a formula written out in
    // the test, so what is checked is that the drawn picture agrees with it. It works in float,
    // hence the wider tolerance below.
    auto* transform = placement->getTransform2d();
    ASSERT_NE (transform, nullptr);
    const auto mapping = [transform] (double u, double v) {
        glm::vec2 source (-10.0f);
        transform->applyInverse ({ (float) u, (float) v }, source);
        return std::pair { (double) source.x, (double) source.y };
    };
    expectPixels (
        *node,
        [mapping] (double u, double v) {
            const auto [a, b] = mapping (u, v);
            return readCoordinate (a, b, transparent);
        },
        "perspective", skipNearEdges (mapping), 2e-4);

    // Its box and picking follow the placement's matrix.
    const auto matrix = placement->getMatrix();
    // The expected box is the unit square, flat in z, carried through the placement's matrix. The
    // comparison is exact, so the modifier has to arrive at its box by equivalent arithmetic.
    vimor::BoundingBox3d expected (glm::vec3 (0.0f), glm::vec3 (1.0f));
    expected.transform (matrix);
    const auto box = modifier->getBoundingBox();
    EXPECT_TRUE (modifier->hasBoundingBox());
    EXPECT_EQ (box.min, expected.min);
    EXPECT_EQ (box.max, expected.max);
    // Starts at −1 so that a hit the call never wrote fails the z check below.
    glm::vec3 hit (-1.0f);
    EXPECT_TRUE (modifier->hitTestRay ({ { 0.5f, 0.5f, 3.0f }, { 0.5f, 0.5f, 0.0f } }, hit));
    const glm::vec4 mapped = matrix * glm::vec4 (0.5f, 0.5f, 3.0f, 1.0f);
    EXPECT_NEAR (hit.x, mapped.x / mapped.w, 1e-5);
    EXPECT_NEAR (hit.y, mapped.y / mapped.w, 1e-5);
    EXPECT_EQ (hit.z, 0.0f);

    // Without placement: no texture.
    modifier->frame.set (nullptr, true);
    // The input and canvas are the same valid ones as before, so the missing placement is what
    // yields null. The box then falls back to a maximum of 1 on each axis.
    EXPECT_EQ (modifier->modify ({ &input, nullptr, &canvas32 }), nullptr);
    EXPECT_EQ (modifier->getBoundingBox().max, glm::vec3 (1.0f));
}

//==============================================================================
TEST_F (DistortGLTest, DisplaceMovesByTheMapsSlopeOrNormalTurnedByTheRotation)
{
    auto* modifier = make<vimor::DisplaceLayerModifier> ("DisplaceLayerModifier");
    ASSERT_NE (modifier, nullptr);
    auto* generator = make<TestMapGenerator> ("TestMapGenerator");
    ASSERT_NE (generator, nullptr);
    modifier->displacementMap.set (generator, true);
    auto& displace = transformOf<vimor::Displace2dTransform> (*modifier);
    displace.distance.setValue (4.0);

    // The generator is handed these textures by plain address, one after another, so they are
    // declared outside the loop and live through every draw below.
    vimor::UniformTexture uniform;
    uniform.color.setRGBA (0.5, 0.5, 0.3, 1.0);
    TestHeightRamp ramp;
    ramp.slope.setValue (0.5);
    TestNormalRamp leaning;

    // A uniform height map has no slope, and mid grey is the flat normal.
    for (auto type : { vimor::DisplacementMapType::heightMap, vimor::DisplacementMapType::normalMap })
    {
        // Assigned anew for each phase, together with the map type: all the phases share one
        // modifier and generator, and any setting not reset carries over to the next.
        generator->map = &uniform;
        displace.mapType.setValue (type);
        auto* node = modifyCoordinates (*modifier);
        ASSERT_NE (node, nullptr);
        expectPixels (
            *node, [] (double u, double v) { return readCoordinate (u, v, repeat); }, juce::String ("uniform, type ") + juce::String ((int) type));
    }
    // The resolution is checked after drawing; the shifts below divide by these 32 and 16 pixels
    // to turn pixel distances into texture coordinates.
    EXPECT_EQ (displace.resolution.getDimensions(), std::make_pair (width, height));

    // A ramp of 0.5 across 32 pixels: 0.5 / 32 × 25 of a full slope, turned a quarter turn.
    generator->map = &ramp;
    displace.mapType.setValue (vimor::DisplacementMapType::heightMap);
    displace.rotation.setValue (M_PI / 2.0);
    auto* node = modifyCoordinates (*modifier);
    ASSERT_NE (node, nullptr);
    // The slope per texel, 0.5 / 32, times 25 gives 0.390625 of the full distance; times 4 pixels
    // that is 1.5625 pixels. The quarter turn points it along y, so it is divided by the height: a
    // shift of about 0.0977 in v.
    const double shift = 25.0 * 0.5 / width * 4.0 / height;
    const auto heightMapping = [shift] (double u, double v) { return std::pair { u, v + shift }; };
    expectPixels (
        *node, [heightMapping] (double u, double v) { return readCoordinate (u, heightMapping (u, v).second, repeat); }, "height ramp",
        skipNearEdges (heightMapping));

    // A normal map tiled twice: its direction 2 (fract (2u) − 0.5) along x.
    generator->map = &leaning;
    displace.mapType.setValue (vimor::DisplacementMapType::normalMap);
    // Undoes the quarter turn of the previous phase, since the reference now expects movement
    // along x.
    displace.rotation.setValue (0.0);
    displace.mapScale.setSize (2.0, 2.0);
    node = modifyCoordinates (*modifier);
    ASSERT_NE (node, nullptr);
    const auto normalMapping = [] (double u, double v) {
        // The position within its tile. The middle of a tile, w = 0.5, does not move. At the first
        // column u = 0.015625 and w = 0.03125, so the shift is −0.1172 and the read at −0.1016
        // wraps round to 0.8984.
        const double w = 2.0 * u - std::floor (2.0 * u);
        return std::pair { u + 2.0 * (w - 0.5) * 4.0 / width, v };
    };
    expectPixels (
        *node,
        [normalMapping] (double u, double v) {
            const auto [a, b] = normalMapping (u, v);
            return readCoordinate (a, b, repeat);
        },
        "normal map tiled twice", skipNearEdges (normalMapping));

    // Without generator: no texture, and the check says why.
    modifier->displacementMap.set (nullptr, true);
    // modify() answers a missing generator with null, while checkValidity() supplies the reason;
    // the message is compared word for word.
    EXPECT_EQ (modifier->modify ({ &input, nullptr, &canvas32 }), nullptr);
    qel::SuccessStatus status;
    EXPECT_FALSE (modifier->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Missing displacement map");
}

//==============================================================================
/** The Droste mapping on the CPU, for the ellipse's matrix, transport, ring shape and scale. */
std::pair<double, double> droste (const glm::dmat3& toTexture, double transport, bool rectangular, int branches, double scale, double u, double v, bool& nearRing)
{
    using Complex = std::complex<double>;
    const glm::dvec3 l = glm::inverse (toTexture) * glm::dvec3 (u, v, 1.0);
    Complex z (l.x / l.z, l.y / l.z);
    // How much larger one ring is than the next, raised to the number of branches: with scale 0.25
    // and one branch it is 4.
    const double factor = std::pow (1.0 / scale, branches);
    // Raises z to the complex power 1 − i · ln (factor) / 2π. A full turn about the centre then
    // also multiplies the distance by factor, 4 here, which is exactly one ring. The jump of
    // std::log across the negative real axis therefore vanishes once the rings are folded, and the
    // picture winds into a spiral.
    z = std::exp (Complex (1.0, -std::log (factor) / (2.0 * M_PI)) * std::log (z));
    // Just the fraction of the transport counts, which makes the mapping repeat every second. The
    // logarithm bends the fraction but keeps its ends, 0 to 0 and 1 to 1; 0.375 becomes about
    // 0.459.
    double ft = transport - std::floor (transport);
    ft = std::log (ft + 1.0) / std::log (2.0);
    // The zoom runs from 1 to scale over a second. At its end the picture has shrunk by exactly
    // one ring, which the folding below cannot tell from the start, so the loop closes without a
    // jump.
    z *= 1.0 + ft * (scale - 1.0);
    nearRing = false;
    // Returns the power of scale that brings t into the range from scale up to 1 when divided by
    // it. With scale 0.25, t = 0.1 gives e = 1.66, so the power is 0.25 and t becomes 0.4. Where e
    // is nearly whole, rounding decides between two rings; nearRing reports that, and a later call
    // cannot clear it.
    const auto nearestPower = [&] (double t) {
        const double e = std::log (std::abs (t)) / std::log (scale);
        nearRing = nearRing || nearWhole (e, 1e-3);
        return std::pow (scale, std::ceil (e) - 1.0);
    };
    // For a scale below 1 the larger coordinate gives the larger power, so taking the maximum of
    // both axes makes the rings square. Otherwise the distance from the centre decides and they
    // are round.
    const double n = rectangular ? std::max (nearestPower (z.real()), nearestPower (z.imag())) : nearestPower (std::abs (z));
    z /= n;
    const glm::dvec3 p = toTexture * glm::dvec3 (z.real(), z.imag(), 1.0);
    return { p.x / p.z, p.y / p.z };
}

TEST_F (DistortGLTest, DrosteFoldsIntoItsSpiralAndRepeatsEverySecondOfItsTransport)
{
    auto* modifier = make<vimor::DrosteLayerModifier> ("DrosteLayerModifier");
    ASSERT_NE (modifier, nullptr);
    hostInGenerator (*modifier);
    auto& transform = transformOf<vimor::Droste2dTransform> (*modifier);
    // The point (0.5, 0.5) lies between pixel centres, so the reference never takes the logarithm
    // of zero.
    transform.ellipse.center.setVector ({ 0.5f, 0.5f });
    const glm::dmat3 toTexture (transform.ellipse.getMatrix());
    ASSERT_NE (glm::determinant (toTexture), 0.0) << "the ellipse has a canvas";

    for (bool rectangular : { false, true })
    {
        transform.rectangular.setValue (rectangular);
        Pixels first;
        // The first time is compared with the CPU mapping, the second with the picture drawn at
        // the first. Both times are exact in binary, so their fractions are equal and the second
        // comparison can cover all pixels, ring edges included.
        for (double time : { 0.375, 1.375 })
        {
            transform.transport.position.setValue (time, true);
            auto* node = modifyCoordinates (*modifier);
            ASSERT_NE (node, nullptr);
            const auto pixels = render (*node);
            if (first.empty())
            {
                first = pixels;
                const auto mapping = [=] (double u, double v) {
                    bool nearRing = false;
                    // The arguments 1 and 0.25 stand for the branches and the scale. The test sets
                    // neither on the transform, so they have to match the values it is created
                    // with.
                    return droste (toTexture, time, rectangular, 1, 0.25, u, v, nearRing);
                };
                compare (
                    pixels,
                    [mapping] (double u, double v) {
                        const auto [a, b] = mapping (u, v);
                        return readCoordinate (a, b, repeat);
                    },
                    rectangular ? "square rings" : "round rings",
                    [=] (double u, double v) {
                        bool nearRing = false;
                        // Called for nearRing alone; the coordinate it returns is not used.
                        droste (toTexture, time, rectangular, 1, 0.25, u, v, nearRing);
                        return nearRing || skipNearEdges (mapping) (u, v);
                    },
                    2e-4);
            }
            else
                compare (
                    pixels, [&first] (double u, double v) {
                        // Turns the centre back into its pixel: v × 16 is y + 0.5, which the cast
                        // truncates to y, and likewise for x.
                        const auto& p = first[(size_t) ((int) (v * height) * width + (int) (u * width))];
                        return Rgba { p[0], p[1], p[2], p[3] };
                    },
                    "one second later", {}, 2e-4);
        }
    }
}

//==============================================================================
class WarpGLTest : public DistortGLTest
{
protected:
    // Returns a warp that is ready to draw, or null if it could not be created. Editing the source
    // must be off, since while it is on modify() hands back the input itself and no warping can be
    // seen.
    vimor::WarpLayerModifier* makeWarp()
    {
        auto* warp = make<vimor::WarpLayerModifier> ("WarpLayerModifier");
        if (warp == nullptr)
            return nullptr;
        EXPECT_TRUE (warp->preload());
        warp->editSource.setValue (false);
        return warp;
    }

    /** Moves every point of warp by delta. */
    static void moveEveryPoint (vimor::WarpLayerModifier& warp, glm::vec2 delta)
    {
        // Every delta is overwritten, so repeated calls do not add up.
        for (int i = 0; i < warp.points.size(); ++i)
            static_cast<vimor::Warp2dPoint*> (warp.points.getElement (i))->delta.setVector (delta);
    }

    /** Moves the destinations of the default grid's corners onto a trapezoid narrower at the top. */
    static void makeTrapezoid (vimor::WarpLayerModifier& warp)
    {
        // Listed row by row, as the points are, and valid just for the default grid of four. A
        // delta is the destination less the point's own position: point (1, 0) goes to (0.8, 0.1)
        // by (−0.2, 0.1).
        const glm::vec2 corners[4] = { { 0.2f, 0.1f }, { 0.8f, 0.1f }, { 0.0f, 0.9f }, { 1.0f, 0.9f } }; // points (0,0), (1,0), (0,1), (1,1)
        for (int i = 0; i < 4; ++i)
        {
            auto* point = static_cast<vimor::Warp2dPoint*> (warp.points.getElement (i));
            point->delta.setVector (corners[i] - point->position.getVector());
        }
    }
};

TEST_F (WarpGLTest, ANewWarpPassesItsSourceWhileEditingItAndTheInputOnceNot)
{
    auto* warp = make<vimor::WarpLayerModifier> ("WarpLayerModifier");
    ASSERT_NE (warp, nullptr);
    ASSERT_EQ (warp->points.size(), 4);
    for (int i = 0; i < 4; ++i)
    {
        // Asks by column and row, so the loop also fixes the order of the grid: i = 2 is column 0,
        // row 1, at position (0, 1).
        auto* point = warp->getPoint (i % 2, i / 2);
        ASSERT_NE (point, nullptr);
        EXPECT_EQ (point->position.getVector(), glm::vec2 ((float) (i % 2), (float) (i / 2)));
        EXPECT_EQ (point->delta.getVector(), glm::vec2 (0.0f));
    }
    EXPECT_TRUE (warp->preload());
    EXPECT_EQ (warp->modify ({ &input, nullptr, &canvas32 }), &input) << "editSource is on";
    warp->editSource.setValue (false);
    auto* node = modifyCoordinates (*warp);
    ASSERT_NE (node, nullptr);
    // Drawn to an 8-bit target, unlike the other tests, so the comparison allows one step of 1/255
    // and a little slack for float rounding.
    const auto pixels = render (*node, width, height, graphics::PixelType::clamped8Bits);
    compare (
        pixels, [] (double u, double v) { return readCoordinate (u, v, repeat); }, "identity grid", {}, 1.0 / 255.0 + 1e-6);
}

TEST_F (WarpGLTest, MovingEveryPointShiftsThePictureAndUncoversTheBackground)
{
    auto* warp = makeWarp();
    ASSERT_NE (warp, nullptr);
    // A shift of 0.1 is 3.2 pixels, so the uncovered edge falls between the centres at 0.078 and
    // 0.109 and the reference's test u < 0.1 is never a close call.
    moveEveryPoint (*warp, { 0.1f, 0.0f });
    for (bool keepInput : { false, true })
    {
        warp->keepInputAsBackground.setValue (keepInput);
        auto* node = modifyCoordinates (*warp);
        ASSERT_NE (node, nullptr);
        expectPixels (
            *node,
            [keepInput] (double u, double v) {
                if (u < 0.1)
                    return keepInput ? readCoordinate (u, v, repeat) : Rgba { 0.0, 0.0, 0.0, 0.0 };
                return readCoordinate (u - 0.1, v, repeat);
            },
            keepInput ? "over the input" : "over transparency", {}, 2e-4);
    }
}

TEST_F (WarpGLTest, ATrapezoidalCellMatchesOpenCVsPerspectiveWarpOrTheBilinearMapping)
{
    auto* warp = makeWarp();
    ASSERT_NE (warp, nullptr);
    makeTrapezoid (*warp);

    // Perspective: against cv2.warpPerspective (see WarpHomographyReference.md).
    warp->perspectiveMapping.setValue (true);
    auto* node = modifyCoordinates (*warp);
    ASSERT_NE (node, nullptr);
    // Found next to this source file through __FILE__, so the test needs the source tree in place
    // when it runs. Red and green hold the coordinate read and blue the coverage.
    const auto reference = juce::ImageFileFormat::loadFrom (juce::File (__FILE__).getSiblingFile ("WarpHomographyReference.png"));
    ASSERT_TRUE (reference.isValid());
    ASSERT_EQ (reference.getWidth(), width);
    // 0 is outside the cell and 255 fully inside. Values between belong to pixels the edge
    // crosses, which are skipped because edge blending may differ between the two renderers.
    const auto coverage = [&reference] (double u, double v) { return reference.getPixelAt ((int) (u * width), (int) (v * height)).getBlue(); };
    expectPixels (
        *node,
        [&] (double u, double v) {
            const auto c = reference.getPixelAt ((int) (u * width), (int) (v * height));
            if (c.getBlue() == 0)
                return Rgba { 0.0, 0.0, 0.0, 0.0 };
            // The picture stores 8 bits per channel, hence the tolerance of two steps, 2 / 255,
            // for this comparison.
            return Rgba { c.getFloatRed(), c.getFloatGreen(), 0.0, 1.0 };
        },
        "perspective", [&] (double u, double v) { return coverage (u, v) != 0 && coverage (u, v) != 255; }, 2.0 / 255.0);

    // Bilinear: the inverse of the bilinear map of the unit square onto the trapezoid.
    warp->perspectiveMapping.setValue (false);
    node = modifyCoordinates (*warp);
    ASSERT_NE (node, nullptr);
    // The bilinear map of the unit square onto the trapezoid: y = 0.1 + 0.8 v and
    // x = (0.2 - 0.2 v) + (0.6 + 0.4 v) u, inverted in closed form.
    const auto source = [] (double x, double y, bool& inside) {
        // v comes first because y depends on v alone; with v known, the row's left end and width
        // give u. For x = 0.35, y = 0.5: v = 0.5, and u = (0.35 − 0.2 + 0.1) / 0.8 = 0.3125.
        const double v = (y - 0.1) / 0.8, u = (x - 0.2 + 0.2 * v) / (0.6 + 0.4 * v);
        inside = u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0;
        return glm::dvec2 (u, v);
    };
    expectPixels (
        *node,
        [&] (double u, double v) {
            bool inside = false;
            const auto p = source (u, v, inside);
            return inside ? readCoordinate (p.x, p.y, repeat) : Rgba { 0.0, 0.0, 0.0, 0.0 };
        },
        "bilinear",
        [&] (double u, double v) {
            // Pixels the cell's edge crosses are partly covered.
            for (double du : { -0.6, 0.6 })
                for (double dv : { -0.6, 0.6 })
                {
                    // Compares the centre with four points 0.6 of a pixel away on each axis, just
                    // beyond the pixel's corners. If any lies on the other side of the edge, the
                    // pixel counts as partly covered and is left out.
                    bool a = false, b = false;
                    source (u, v, a);
                    source (u + du / width, v + dv / height, b);
                    if (a != b)
                        return true;
                }
            return false;
        },
        2e-3);
}

// Follows the number of map drawings through a fixed sequence, so each expected count includes all
// the earlier ones; inserting a change above shifts those below.
TEST_F (WarpGLTest, TheMapIsRedrawnForItsPointsAndModeButNotForTheOtherSwitches)
{
    auto* warp = makeWarp();
    ASSERT_NE (warp, nullptr);
    ASSERT_NE (modifyCoordinates (*warp), nullptr);
    EXPECT_EQ (warp->getNumUVMapDraws(), 1);
    warp->keepInputAsBackground.setValue (true);
    warp->editSource.setValue (true);
    // This call with editing on returns the input and must not draw or invalidate the map: the
    // count is still 1 once editing is off again.
    EXPECT_EQ (warp->modify ({ &input, nullptr, &canvas32 }), &input);
    warp->editSource.setValue (false);
    warp->disableFiltering.setValue (true);
    ASSERT_NE (modifyCoordinates (*warp), nullptr);
    EXPECT_EQ (warp->getNumUVMapDraws(), 1) << "editSource, keepInputAsBackground and disableFiltering leave the map";

    // An animated delta changes every frame: one drawing per frame.
    auto* point = warp->getPoint (1, 1);
    ASSERT_NE (point, nullptr);
    for (int frame = 1; frame <= 3; ++frame)
    {
        // Each frame gives a different delta, 0.01, 0.02 and 0.03, so each makes the map out of
        // date and the count goes to 2, 3 and 4.
        point->delta.setVector ({ 0.01f * (float) frame, 0.0f });
        ASSERT_NE (modifyCoordinates (*warp), nullptr);
        EXPECT_EQ (warp->getNumUVMapDraws(), 1 + frame);
    }
    warp->perspectiveMapping.setValue (true);
    ASSERT_NE (modifyCoordinates (*warp), nullptr);
    // The three frames left the count at 4, and the change of mapping mode adds one. The same call
    // repeated with nothing altered must then reuse the map.
    EXPECT_EQ (warp->getNumUVMapDraws(), 5);
    ASSERT_NE (modifyCoordinates (*warp), nullptr);
    EXPECT_EQ (warp->getNumUVMapDraws(), 5) << "nothing changed";

    // Points out of step with the precision: no texture until they match again.
    warp->precision.setPrecision (2, 1, false);
    EXPECT_EQ (warp->modify ({ &input, nullptr, &canvas32 }), nullptr);
    EXPECT_EQ (warp->modify ({ nullptr, nullptr, &canvas32 }), nullptr);
}

} // namespace distortGLTest
