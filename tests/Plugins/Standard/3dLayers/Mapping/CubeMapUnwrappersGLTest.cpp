// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The cube-map unwrappers on Mesa over a map whose colour is 0.5 + 0.5 · direction: every pixel
// centre of each layout against the direction worked out here, the axes at the cells' centres,
// the transparent cells and the picture's right edge.
#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "MappingCamerasTestSupport.h"

#include "Plugins/Standard/3dLayers/Mapping/CubeMapUnwrappers.h"

#include <gmock/gmock.h>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <functional>
#include <optional>

namespace cubeMapUnwrappersGLTest
{
using mappingCamerasTestSupport::DirectionColourMap;
using Direction = std::optional<glm::dvec3>; // none: transparent black

// Maps 0..1 to 1..-1 on both axes, so the left or top edge becomes +1 and the middle 0: (0.25,
// 0.5) gives (0.5, 0).
glm::dvec2 normalizeUV (glm::dvec2 p)
{
    return p * -2.0 + 1.0;
}

/** The direction of face f (cube-face order) at a face position after normalizeUV. */
glm::dvec3 faceDirection (int f, glm::dvec2 uv)
{
    // At uv (0, 0) each entry is its face's bare axis. The entries are unnormalized points on the
    // cube's sides, hence the normalize on return.
    const glm::dvec3 d[] = { { 1, uv.y, -uv.x }, { -1, uv.y, uv.x }, { -uv.x, 1, uv.y }, { -uv.x, -1, -uv.y }, { uv.x, uv.y, 1 }, { -uv.x, uv.y, -1 } };
    // An index outside 0..4 falls to -Z. That covers face 5 itself and also the 6 that
    // splitDirection passes at the right edge.
    return glm::normalize (d[f >= 0 && f <= 4 ? f : 5]);
}

// Finds the cell of the 4 × 3 grid by truncation, then the place inside the cell. (0.375, 0.5)
// falls in column 1, row 1 at uv (0, 0), which is the centre of -Z.
Direction crossDirection (glm::dvec2 p)
{
    const int column = (int) (p.x * 4.0), row = (int) (p.y * 3.0);
    // The remainder within a cell is stretched back to 0..1 before the flip. At p.x = 1 the
    // remainder is 0, so the position is the cell's left edge, uv.x = 1.
    const auto uv = normalizeUV (glm::mod (p, glm::dvec2 (0.25, 1.0 / 3.0)) * glm::dvec2 (4.0, 3.0));
    if (row == 0 && column == 1)
        return faceDirection (2, uv);
    if (row == 2 && column == 1)
        return faceDirection (3, uv);
    // Rows 0 and 2 hold a face in column 1 alone, so what is left of them is empty. Row 3, reached
    // at p.y = 1, ends here too.
    if (row != 1)
        return std::nullopt;
    // Columns 0 to 2 of the middle row show -X, -Z and +X. Columns 3 and 4 both show +Z, column 4
    // occurring just at p.x = 1.
    const int faces[] = { 1, 5, 0 };
    return faceDirection (column <= 2 ? faces[column] : 4, uv);
}

// Six cells side by side in cube-face order. At p.x = 1 the index is 6 and the remainder 0, which
// gives the left edge of -Z, (-1, 0, -1) normalized.
Direction splitDirection (glm::dvec2 p)
{
    return faceDirection ((int) (p.x * 6.0), normalizeUV (glm::mod (p, glm::dvec2 (1.0 / 6.0, 1.0)) * glm::dvec2 (6.0, 1.0)));
}

// Reads the picture as a disc: the distance from the middle sets the angle away from the view
// axis, and the angle around the middle sets the side it leans to. degrees is the full opening of
// the dome.
Direction domeDirection (glm::dvec2 p, double degrees, int face)
{
    auto uv = p * 2.0 - 1.0;
    uv.x = -uv.x;
    const double r = glm::length (uv);
    // The rim itself, r = 1, still belongs to the picture. The corner position (0.02, 0.02) has r
    // of about 1.36 and is transparent.
    if (r > 1.0)
        return std::nullopt;
    // Dividing by 360 rather than 180 halves the opening: at the rim a dome of 180 degrees gives
    // beta = 90 degrees, and one of 220 gives 110, which looks behind the dome's base plane.
    const double alpha = std::atan2 (-uv.y, uv.x), beta = r * degrees * glm::pi<double>() / 360.0;
    const glm::dvec3 d (std::sin (beta) * std::cos (alpha), std::sin (beta) * std::sin (alpha), std::cos (beta));
    // d looks along +Z at the disc's centre. Each entry turns it so that d.z lands on the axis of
    // the face with that index, which puts that face in the middle of the dome.
    const glm::dvec3 turned[] = { { d.z, d.y, -d.x }, { -d.z, d.y, d.x }, { -d.x, d.z, d.y }, { -d.x, -d.z, -d.y }, d, { -d.x, d.y, -d.z } };
    return turned[face];
}

// p.y is the angle down from +Y and p.x the turn about the Y axis, counted backwards. At (0.75,
// 0.5) u is 0.25 and a is 90 degrees, giving +X. On the top row s is 0, so p.x has no effect
// there.
Direction equirectangularDirection (glm::dvec2 p, double offset)
{
    const double u = 1.0 - p.x, v = p.y, s = std::sin (v * glm::pi<double>());
    const double a = u * 2.0 * glm::pi<double>() + offset;
    return glm::dvec3 (std::sin (a) * s, std::cos (v * glm::pi<double>()), std::cos (a) * s);
}

std::array<int, 4> expectedPixel (const Direction& d)
{
    if (! d)
        return { 0, 0, 0, 0 };
    // Must stay the same formula as the shader of DirectionColourMap. The direction +X becomes
    // 255, 128, 128, as 127.5 rounds up; the callers' tolerance of 1 absorbs a different rounding
    // in the drawn picture.
    const auto c = 0.5 + 0.5 * *d;
    return { (int) std::lround (c.x * 255.0), (int) std::lround (c.y * 255.0), (int) std::lround (c.z * 255.0), 255 };
}

class CubeMapUnwrappersGLTest : public renderertest::RendererGLTest
{
protected:
    // Hides the base's static function of the same name, so the base has to be called by hand. The
    // classes are declared as well, since make looks them up by name.
    static void SetUpTestSuite()
    {
        mappingCamerasTestSupport::ensureMappingCameraClasses();
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    /** An unwrapper of the class named name over the direction map. */
    template <class T = vimor::CubeMapUnwrapper>
    T* make (const char* name)
    {
        // Gives null when the class is unknown, can't be created or isn't a T, so the tests check
        // the pointer before they use it.
        auto* cls = qel::findClassByName (name);
        auto* object = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
        if (object != nullptr)
        {
            // held keeps the object until the fixture is destroyed; the caller gets a borrowed
            // pointer.
            held.emplace_back (object);
            object->cubeMap.set (&map, false);
        }
        return object;
    }

    /** texture drawn over a width × height target; its pixels, top row first. */
    std::vector<std::array<int, 4>> draw (vimor::Texture& texture, int width, int height)
    {
        auto& renderer = beginTarget (false, width, height);
        renderer.renderTexture (&texture, 1.0f);
        // Read before finishRender, because readTarget takes whatever frame buffer is bound for
        // drawing at that moment.
        auto pixels = mappingCamerasTestSupport::readTarget (*functions, width, height);
        target->finishRender (1);
        return pixels;
    }

    /** Every pixel centre of unwrapper's width × height picture against reference. */
    void expectPicture (vimor::Texture& unwrapper, int width, int height, const std::function<Direction (glm::dvec2)>& reference)
    {
        const auto pixels = draw (unwrapper, width, height);
        // Guards the indexing below. A failure here leaves just this helper, and the calling test
        // goes on.
        ASSERT_EQ (pixels.size(), (size_t) (width * height));
        // Counts failing pixels, not channels, as the break leaves the channel loop. The scan
        // stops at 8, so a wholly wrong picture doesn't flood the log.
        int failures = 0;
        for (int y = 0; y < height && failures < 8; ++y)
            for (int x = 0; x < width && failures < 8; ++x)
            {
                // The half pixel gives the centre: in a picture 12 wide, x = 4 is sampled at 4.5 /
                // 12 = 0.375, the middle of the cross's column 1.
                const auto expected = expectedPixel (reference ({ (x + 0.5) / width, (y + 0.5) / height }));
                const auto& got = pixels[(size_t) (y * width + x)];
                for (int k = 0; k < 4; ++k)
                    if (std::abs (got[(size_t) k] - expected[(size_t) k]) > 1)
                    {
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << k << ": " << got[(size_t) k] << ", expected " << expected[(size_t) k];
                        ++failures;
                        break;
                    }
            }
    }

    /** unwrapper's colour at position p of its picture, through a probe. */
    std::array<int, 4> at (vimor::Texture& unwrapper, glm::dvec2 p)
    {
        // Reaches positions that no pixel centre hits, such as the edges at 0 and 1. The probe
        // ignores its pixel's coordinates, so a target of one pixel is enough.
        mappingCamerasTestSupport::ProbeAtTexture probe;
        probe.texture.set (&unwrapper, false);
        probe.position.setValue (p.x, p.y, 1.0, false);
        auto pixels = draw (probe, 1, 1);
        // The probe is local while unwrapper belongs to the caller, so the link between them is
        // cut before the probe is destroyed.
        probe.texture.set (nullptr, false);
        return pixels.at (0);
    }

    // Declared before held so that it is destroyed after it: the unwrappers in held point at this
    // map.
    DirectionColourMap map;
    std::vector<qel::ObjectReference> held;
};

// Applies the same tolerance of one step per channel as expectPicture, alpha included, so a
// transparent expectation also fails on an opaque black pixel.
MATCHER_P (IsColourOf, direction, "")
{
    const auto expected = expectedPixel (direction);
    for (int k = 0; k < 4; ++k)
        if (std::abs (arg[(size_t) k] - expected[(size_t) k]) > 1)
            return false;
    return true;
}

TEST_F (CubeMapUnwrappersGLTest, EveryLayoutShowsTheDirectionOfEachPixelCentre)
{
    // Faces of 3 pixels: the middle pixel of a cell is its face's centre.
    auto* cross = make ("CrossHorizontalCubeMapUnwrapper");
    auto* split = make ("HorizontalSplitCubeMapUnwrapper");
    auto* dome = make<vimor::DomeMasterCubeMapUnwrapper> ("DomeMasterCubeMapUnwrapper");
    auto* panorama = make<vimor::EquirectangularCubeMapUnwrapper> ("EquirectangularCubeMapUnwrapper");
    ASSERT_TRUE (cross != nullptr && split != nullptr && dome != nullptr && panorama != nullptr);
    {
        SCOPED_TRACE ("cross");
        expectPicture (*cross, 12, 9, crossDirection);
    }
    {
        SCOPED_TRACE ("split");
        expectPicture (*split, 18, 3, splitDirection);
    }
    {
        SCOPED_TRACE ("dome");
        // The side of 15 is odd, so pixel 7 is sampled at 7.5 / 15 = 0.5, exactly the disc's
        // centre.
        expectPicture (*dome, 15, 15, [] (glm::dvec2 p) { return domeDirection (p, 180.0, 5); });
    }
    {
        SCOPED_TRACE ("dome of 220 degrees towards +Y");
        dome->domeDegrees.setValue (220.0);
        dome->referenceFace.setValue (graphics::CubeFace::positiveY);
        expectPicture (*dome, 15, 15, [] (glm::dvec2 p) { return domeDirection (p, 220.0, 2); });
    }
    {
        SCOPED_TRACE ("equirectangular");
        expectPicture (*panorama, 24, 12, [] (glm::dvec2 p) { return equirectangularDirection (p, 0.0); });
    }
    {
        SCOPED_TRACE ("equirectangular turned by 30 degrees");
        panorama->offset.setValue (glm::radians (30.0));
        expectPicture (*panorama, 24, 12, [] (glm::dvec2 p) { return equirectangularDirection (p, glm::radians (30.0)); });
    }
    // Each round makes a fresh unwrapper, so no reference face carries over from the round before.
    for (int face = 0; face < 6; ++face)
    {
        SCOPED_TRACE (testing::Message() << "single face " << face);
        auto* single = make ("SingleFaceCubeMapUnwrapper");
        ASSERT_NE (single, nullptr);
        single->referenceFace.setValue (face);
        expectPicture (*single, 5, 5, [face] (glm::dvec2 p) { return faceDirection (face, normalizeUV (p)); });
    }
}

TEST_F (CubeMapUnwrappersGLTest, CellsAndLandmarksLookWhereTheLayoutSays)
{
    const glm::dvec3 px (1, 0, 0), nx (-1, 0, 0), py (0, 1, 0), ny (0, -1, 0), pz (0, 0, 1), nz (0, 0, -1);
    auto* cross = make ("CrossHorizontalCubeMapUnwrapper");
    auto* split = make ("HorizontalSplitCubeMapUnwrapper");
    auto* dome = make<vimor::DomeMasterCubeMapUnwrapper> ("DomeMasterCubeMapUnwrapper");
    auto* panorama = make<vimor::EquirectangularCubeMapUnwrapper> ("EquirectangularCubeMapUnwrapper");
    auto* single = make ("SingleFaceCubeMapUnwrapper");
    ASSERT_TRUE (cross != nullptr && split != nullptr && dome != nullptr && panorama != nullptr && single != nullptr);

    struct Case
    {
        const char* what;
        vimor::CubeMapUnwrapper* unwrapper;
        glm::dvec2 position;
        Direction direction;
    };
    const double third = 1.0 / 3.0;
    const Case cases[] = {
        { "cross middle row -X", cross, { 0.125, 0.5 }, nx },
        { "cross middle row -Z", cross, { 0.375, 0.5 }, nz },
        { "cross middle row +X", cross, { 0.625, 0.5 }, px },
        { "cross middle row +Z", cross, { 0.875, 0.5 }, pz },
        { "cross +Y above -Z", cross, { 0.375, 0.5 * third }, py },
        { "cross -Y below -Z", cross, { 0.375, 2.5 * third }, ny },
        { "cross top-left corner cell", cross, { 0.125, 0.5 * third }, std::nullopt },
        { "cross bottom-right corner cell", cross, { 0.875, 2.5 * third }, std::nullopt },
        // On the right edge the column is 4 (the split's face 6) at face position 0: the left edge of +Z (-Z).
        { "cross right edge, middle row: +Z", cross, { 1.0, 0.5 }, glm::normalize (glm::dvec3 (1, 0, 1)) },
        { "cross right edge, top row: transparent", cross, { 1.0, 0.5 * third }, std::nullopt },
        { "cross right edge, bottom row: transparent", cross, { 1.0, 2.5 * third }, std::nullopt },
        { "split +X", split, { 1.0 / 12.0, 0.5 }, px },
        { "split -Y", split, { 7.0 / 12.0, 0.5 }, ny },
        { "split -Z", split, { 11.0 / 12.0, 0.5 }, nz },
        { "split right edge: -Z", split, { 1.0, 0.5 }, glm::normalize (glm::dvec3 (-1, 0, -1)) },
        { "dome centre looks along -Z", dome, { 0.5, 0.5 }, nz },
        { "dome right rim at right angles: +X", dome, { 1.0, 0.5 }, px },
        { "dome top rim at right angles: +Y", dome, { 0.5, 0.0 }, py },
        { "dome corner outside the disc", dome, { 0.02, 0.02 }, std::nullopt },
        { "panorama top row looks up", panorama, { 0.3, 0.0 }, py },
        { "panorama bottom row looks down", panorama, { 0.7, 1.0 }, ny },
        { "panorama centre column looks along -Z", panorama, { 0.5, 0.5 }, nz },
        { "panorama three quarters across looks along +X", panorama, { 0.75, 0.5 }, px },
        { "single -Z face centre", single, { 0.5, 0.5 }, nz },
    };
    for (const auto& c : cases)
        EXPECT_THAT (at (*c.unwrapper, c.position), IsColourOf (c.direction)) << c.what;

    // Comes after the table because its panorama rows expect no offset on this same object. The
    // centre's angle goes from 180 to 270 degrees, which is -X.
    panorama->offset.setValue (glm::half_pi<double>());
    EXPECT_THAT (at (*panorama, { 0.5, 0.5 }), IsColourOf (Direction (nx))) << "offset of 90 degrees turns the centre to -X";
}

} // namespace cubeMapUnwrappersGLTest
