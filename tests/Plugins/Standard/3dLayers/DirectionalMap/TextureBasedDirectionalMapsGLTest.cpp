// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The texture-based directional maps on Mesa, through a vertex probe: directions looked up in a
// coordinate-coded image (red = u, green = v at each pixel centre, written by Debian's python3 with
// PIL), a texture that returns its coordinates and footprint for the pole smoothing, and the spot
// map's attenuation over the angle from its axis.
#include "../PluginShaderProbe.h"

#include "Support/GLTestContext.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace textureBasedDirectionalMapsGLTest
{
using pluginShaderProbe::Uniforms;
using pluginShaderProbe::Vertex;

// The signature given to lookUp fills in m, the map under test, by name. kglslMain runs once per
// vertex: the normal carries the direction, the seed the footprint scale, and the result leaves
// through a, captured as var_a. With FootprintTexture as the map's texture, red and green are the
// coordinates after the homogeneous divide, and blue and alpha the footprint's two diagonal
// entries.
const char* const probe = R"(
struct Capture { vec3 position; vec4 a; };

// The lookup's coordinates and footprint.
struct FootprintTexture : Texture
{
    vec4 compute (mat3 coordinates)
    {
        return vec4 (coordinates[2].xy / coordinates[2].z, coordinates[0].x, coordinates[1].y);
    }
};

// 1 on the axis, 0 opposite it.
struct TestAngleFunction : Function
{
    vec4 compute (float x)
    {
        return vec4 (1.0 - x / M_PI);
    }
};

struct Probe
{
    DirectionalMap m;

    Capture kglslMain (VertexAttributes v)
    {
        Capture o;
        o.position = v.position;
        o.a = m.computeRotated (v.normal, v.seed);
        return o;
    }
};
)";

constexpr int imageWidth = 256, imageHeight = 128;

/** The coordinate-coded image as RGB rows from the top, made by PIL; empty when python3 or PIL
    is missing. */
std::vector<unsigned char> codedImage()
{
    const auto file = juce::File::createTempFile (".ppm");
    // Under "-c" the script's own arguments start at sys.argv[1]: the path, then the width and the
    // height. The rows run from the top with x fastest, so column 128 of 256 gets red round (255 *
    // 128.5 / 256) = 128.
    const juce::String script = "import sys\n"
                                "from PIL import Image\n"
                                "w, h = int(sys.argv[2]), int(sys.argv[3])\n"
                                "im = Image.new('RGB', (w, h))\n"
                                "im.putdata([(round(255 * (x + 0.5) / w), round(255 * (y + 0.5) / h), 255) for y in range(h) for x in range(w)])\n"
                                "im.save(sys.argv[1])\n";
    juce::ChildProcess python;
    std::vector<unsigned char> pixels;
    if (python.start (juce::StringArray { "/usr/bin/python3", "-c", script, file.getFullPathName(), juce::String (imageWidth), juce::String (imageHeight) }))
    {
        // The result of the wait isn't looked at: a script that failed leaves no file or a short
        // one, and the header check or the read below then gives the empty vector.
        python.waitForProcessToFinish (30000);
        std::ifstream in (file.getFullPathName().toStdString(), std::ios::binary);
        std::string magic;
        int w = 0, h = 0, max = 0;
        if (in >> magic >> w >> h >> max && magic == "P6" && w == imageWidth && h == imageHeight && max == 255)
        {
            // Exactly one whitespace byte separates the header from the pixels. Left in place it
            // would shift all channels by one byte, and a formatted read could swallow pixel bytes
            // that look like whitespace.
            in.get();
            pixels.resize ((size_t) (w * h * 3));
            // A short read empties the vector again, so callers see either the full 256 * 128 * 3
            // = 98304 bytes or nothing.
            if (! in.read (reinterpret_cast<char*> (pixels.data()), (std::streamsize) pixels.size()))
                pixels.clear();
        }
    }
    file.deleteFile();
    return pixels;
}

class TextureBasedDirectionalMapsGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = vimor::test::GLTestContext::create();
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    }

    /** The probe's colour for each direction, looked up with the footprint scale. */
    static std::vector<glm::vec4> lookUp (const std::string& signature, const std::vector<glm::vec3>& directions, float scale,
                                          const std::function<void (Uniforms&)>& setUniforms)
    {
        std::vector<Vertex> vertices (directions.size());
        for (std::size_t i = 0; i < directions.size(); ++i)
        {
            vertices[i].normal = directions[i];
            vertices[i].seed = scale;
        }
        const auto text = pluginShaderProbe::generate (probe, signature);
        // run hands the linked program to the callback. The identity rotation goes in before the
        // case's own uniforms, so each direction reaches the map as given, and row[0] below is the
        // single captured output, var_a.
        const auto results = pluginShaderProbe::run (text, vertices, { "var_a" }, [&] (GLuint p) {
            Uniforms u { p };
            u.mat3 ("m.rotationMatrix", glm::mat3 (1.0f));
            setUniforms (u);
        });
        std::vector<glm::vec4> colours;
        for (const auto& row : results)
            colours.push_back (row[0]);
        // EXPECT, as the ASSERT macros need a function returning void. Callers therefore assert
        // the size themselves before they index the result.
        EXPECT_EQ (colours.size(), directions.size());
        return colours;
    }

    std::unique_ptr<vimor::test::GLTestContext> gl;
};

/** The panorama's parameters for a case. */
struct Panorama
{
    // The cases fill these by position, so the order counts: { false, 0.0f, 0.2f } sets
    // topSmoothing. The defaults leave the panorama unmirrored, undistorted and unsmoothed.
    bool mirror = false;
    float cylindricalDistort = 0.0f, topSmoothing = 0.0f, bottomSmoothing = 0.0f;

    void set (Uniforms& u) const
    {
        u.integer ("m.mirror", mirror ? 1 : 0);
        u.real ("m.cylindricalDistort", cylindricalDistort);
        u.real ("m.topSmoothing", topSmoothing);
        u.real ("m.bottomSmoothing", bottomSmoothing);
    }
};

TEST_F (TextureBasedDirectionalMapsGLTest, DirectionsReadTheImageWhereTheProjectionsSay)
{
    const auto pixels = codedImage();
    if (pixels.empty())
        GTEST_SKIP() << "/usr/bin/python3 with PIL is missing";
    GLuint image = 0;
    glGenTextures (1, &image);
    glBindTexture (GL_TEXTURE_2D, image);
    // The rows are tightly packed. At 768 bytes they would also suit the default alignment of 4,
    // but a width of 255 (765 bytes) would not.
    glPixelStorei (GL_UNPACK_ALIGNMENT, 1);
    // GL puts the first row at t = 0, and the first row here is the image's top, so v = 0 reads
    // the top.
    glTexImage2D (GL_TEXTURE_2D, 0, GL_RGB8, imageWidth, imageHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // The default minification filter wants mipmaps, and with level 0 alone the texture would be
    // incomplete. Linear filtering also makes the coded colour follow the coordinate smoothly
    // between pixel centres.
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With the default repeat, a lookup at v = 0 would blend the top row with the bottom one.
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::string sampler = "Sampler2dTexture<bottomToTop = false, gamma = 1.0, ignoreGamma = true, alphaInterpreter = StraightAlphaInterpreter>";

    const double anyColumn = std::nan ("");                   // at the poles every column is the same direction
    // At +Z, u is 0.75 and the scale 0.5 + 0.5 * 0.7071 = 0.8536. At +X, u is 0.5, the sine 1 and
    // the scale 1, which is why v stays put there.
    const double vScale = 0.5 + 0.5 * std::sin (0.75 * M_PI); // mix (0.5, 1, sin (0.75 pi))
    const glm::vec3 plusZUp = glm::normalize (glm::vec3 (0.0f, 0.5f, 1.0f));
    // acos (0.4472) / pi = 0.3524. Distorted, it becomes (0.3524 - 0.5) / 0.8536 + 0.5 = 0.3271, a
    // shift of 0.025 that the tolerance of 0.006 can't hide.
    const double plusZUpV = std::acos (plusZUp.y) / M_PI;
    struct Case
    {
        const char* name;
        const char* map;
        Panorama panorama;
        glm::vec3 direction;
        glm::dvec2 uv;
    };
    const Case cases[] = {
        { "up reads the top row", "Equirectangular", {}, { 0, 1, 0 }, { anyColumn, 0.0 } },
        { "+X reads the centre column", "Equirectangular", {}, { 1, 0, 0 }, { 0.5, 0.5 } },
        { "+Z reads u 0.75", "Equirectangular", {}, { 0, 0, 1 }, { 0.75, 0.5 } },
        { "-Z reads u 0.25", "Equirectangular", {}, { 0, 0, -1 }, { 0.25, 0.5 } },
        { "down reads the bottom row", "Equirectangular", {}, { 0, -1, 0 }, { anyColumn, 1.0 } },
        { "mirror: u 0.25 reads column 0.5", "Equirectangular", { true }, { 0, 0, -1 }, { 0.5, 0.5 } },
        { "mirror: u 0.75 reads column 0.5 too", "Equirectangular", { true }, { 0, 0, 1 }, { 0.5, 0.5 } },
        { "cylindrical distortion keeps v at +X", "Equirectangular", { false, 0.5f }, glm::normalize (glm::vec3 (1.0f, 0.5f, 0.0f)), { 0.5, std::acos (glm::normalize (glm::vec3 (1.0f, 0.5f, 0.0f)).y) / M_PI } },
        { "cylindrical distortion divides v's distance from 0.5 at +Z", "Equirectangular", { false, 0.5f }, plusZUp, { 0.75, (plusZUpV - 0.5) / vScale + 0.5 } },
        { "sphere front reads the centre", "Sphere", {}, { 0, 0, 1 }, { 0.5, 0.5 } },
        { "sphere back reads the centre too", "Sphere", {}, { 0, 0, -1 }, { 0.5, 0.5 } },
        { "sphere +X reads the right edge's middle", "Sphere", {}, { 1, 0, 0 }, { 1.0, 0.5 } },
        { "sphere up reads the top edge's middle", "Sphere", {}, { 0, 1, 0 }, { 0.5, 0.0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The footprint of 1e-4 is about 0.03 of a column, far below one pixel. Only the
        // equirectangular cases set the panorama's uniforms.
        const auto colours = lookUp (std::string ("Probe<m = ") + c.map + "DirectionalMap<texture = " + sampler + ">>", { c.direction }, 1e-4f, [&] (Uniforms& u) {
            if (std::string (c.map) == "Equirectangular")
                c.panorama.set (u);
            // The image is bound to unit 0, the unit that the sampler uniform names.
            glActiveTexture (GL_TEXTURE0);
            glBindTexture (GL_TEXTURE_2D, image);
            u.integer ("m.texture.sampler", 0);
        });
        ASSERT_EQ (colours.size(), 1u);
        // The image's edge texels hold half a pixel in from the border.
        const double u = std::clamp (c.uv.x, 0.5 / imageWidth, 1.0 - 0.5 / imageWidth), v = std::clamp (c.uv.y, 0.5 / imageHeight, 1.0 - 0.5 / imageHeight);
        // A NaN column passes through the clamp unchanged, so at the poles only v is checked.
        if (! std::isnan (u))
        {
            EXPECT_NEAR (colours[0].r, u, 0.006);
        }
        // The tolerance is one and a half 8-bit steps (1 / 255 = 0.0039): rounding costs at most
        // half a step, while a lookup one row off is wrong by 1 / 128 = 0.0078 and fails.
        EXPECT_NEAR (colours[0].g, v, 0.006);
    }
    glDeleteTextures (1, &image);
}

TEST_F (TextureBasedDirectionalMapsGLTest, PoleSmoothingWidensTheFootprintNearThePolesOnly)
{
    struct Case
    {
        Panorama panorama;
        glm::vec3 direction;
        double factor;
    };
    // The inverse of v = acos (y) / pi, in the half plane through +X: at (0.5) is +X itself and at
    // (0) is straight up.
    const auto at = [] (double v) { return glm::vec3 ((float) std::sin (v * M_PI), (float) std::cos (v * M_PI), 0.0f); };
    // The factors follow exp (5 * (s / 2 - d)), with s the smoothing and d the distance in v from
    // its pole, and stay 1 beyond s / 2. For s = 0.2, d = 0.05 this is exp (0.25) = 1.284; for s =
    // 0.4 at the bottom pole it is exp (1). at (0.7) lies 0.3 from the bottom, outside the 0.2
    // reached there.
    const Case cases[] = {
        { { false, 0.0f, 0.2f }, { 0, 1, 0 }, std::exp (0.5) },
        { { false, 0.0f, 0.2f }, at (0.05), std::exp (5.0 * 0.05) },
        { { false, 0.0f, 0.2f }, at (0.1), 1.0 },
        { { false, 0.0f, 0.2f }, at (0.5), 1.0 },
        { { false, 0.0f, 0.0f, 0.4f }, { 0, -1, 0 }, std::exp (1.0) },
        { { false, 0.0f, 0.0f, 0.4f }, at (0.7), 1.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "direction " << c.direction.x << ", " << c.direction.y);
        const auto colours = lookUp ("Probe<m = EquirectangularDirectionalMap<texture = FootprintTexture>>", { c.direction }, 0.01f, [&] (Uniforms& u) { c.panorama.set (u); });
        ASSERT_EQ (colours.size(), 1u);
        // Blue and alpha are the footprint's two axes, which must widen alike: straight up, 0.01 *
        // 1.6487 = 0.016487 in both.
        EXPECT_NEAR (colours[0].b, 0.01 * c.factor, 1e-5);
        EXPECT_NEAR (colours[0].a, 0.01 * c.factor, 1e-5);
    }
}

TEST_F (TextureBasedDirectionalMapsGLTest, TheSpotMapMixesByTheAttenuationOfTheAngleFromMinusZ)
{
    const glm::vec4 colour (1.0f, 0.5f, 0.25f, 1.0f), background (0.0f, 0.2f, 0.4f, 1.0f);
    // The order must match k below: on the axis, opposite it, and at a right angle to it.
    const std::vector<glm::vec3> directions { { 0, 0, -1 }, { 0, 0, 1 }, { 1, 0, 0 } };
    const auto colours = lookUp ("Probe<m = SpotDirectionalMap<radialAttenuation = TestAngleFunction>>", directions, 1.0f, [&] (Uniforms& u) {
        u.vec4 ("m.color", colour);
        u.vec4 ("m.backgroundColor", background);
    });
    ASSERT_EQ (colours.size(), 3u);
    const double k[] = { 1.0, 0.0, 0.5 }; // the function at angles 0, pi and pi / 2
    // Halfway, at +X, green is 0.2 + (0.5 - 0.2) * 0.5 = 0.35. Alpha is 1 in both colours and so
    // stays 1 at any angle.
    for (std::size_t i = 0; i < 3; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR (colours[i][c], background[c] + (colour[c] - background[c]) * k[i], 1e-5) << "direction " << i << ", channel " << c;
}

} // namespace textureBasedDirectionalMapsGLTest
