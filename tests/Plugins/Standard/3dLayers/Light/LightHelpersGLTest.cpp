// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What lights draw of themselves on Mesa, into an RGBA32F target at gamma 1, against the
// projections computed here: the point light's sphere, the rectangle's image on its sides, the
// projector's image on its near plane, the outlines of the helpers; then picking by the icons and
// the rectangle's shadow resolution following its generator.
#include "LightGLTestSupport.h"

#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Plugins/Standard/3dLayers/Light/LightElements.h"
#include "Plugins/Standard/3dLayers/Light/LightShaders.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace lightHelpersGLTest
{
using lightgltest::Picture;
using lightgltest::View;

// One level of an 8-bit channel, used as the tolerance for colours although the target stores
// floats.
constexpr float step = 1.0f / 255.0f;

// Divides by w, so it also works for projective matrices such as an inverted light matrix. For a
// translation or rotation w stays 1 and the division changes nothing.
glm::dvec3 transformPoint (const glm::dmat4& m, glm::dvec3 p)
{
    const glm::dvec4 q = m * glm::dvec4 (p, 1.0);
    return glm::dvec3 (q) / q.w;
}

/** How far the pixel centre c lies inside the convex polygon (negative outside), in pixels. */
double depthInside (const std::vector<glm::dvec2>& polygon, glm::dvec2 c)
{
    // Twice the signed area, whose sign gives the winding. The square (0,0), (4,0), (4,4), (0,4)
    // sums to 32, positive for counter-clockwise; listed the other way round it would give -32.
    double area = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const auto a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // Starts above any distance in a picture, so the first edge replaces it.
    double inside = 1e9;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const auto a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // Divided by the edge's length this is the signed distance from c to the edge's line. In
        // the square above, c = (1, 2) is 2, 3, 2 and 1 away from its four edges, and the
        // smallest, 1, is the result. Neighbouring corners must differ, or the length is zero.
        const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Flipping the sign for clockwise polygons keeps the inside positive, which matters when a
        // shape is seen from behind and its projected corners wind the other way. Taking the
        // minimum is right for convex shapes; past a corner it measures to an edge's line, not to
        // the corner.
        inside = std::min (inside, (area > 0.0 ? cross : -cross) / glm::length (b - a));
    }
    return inside;
}

class LightHelpersGLTest : public lightgltest::LightGLTest
{
protected:
    static const vimor::Pure3dLayerInterpreter& pass()
    {
        // One interpreter serves every draw; being static, it outlives the references handed out.
        static const vimor::Pure3dLayerInterpreter colourPass (false, true);
        return colourPass;
    }

    /** Checks that the pixels more than a pixel inside polygon have colour and those more than a
        pixel outside are clear. */
    static void expectCovers (const Picture& picture, const std::vector<glm::dvec2>& polygon, glm::vec4 colour)
    {
        // Counts the pixels checked on either side, for the two expectations at the end.
        int inside = 0, outside = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
            {
                // Adding 0.5 gives the pixel's centre, in the same bottom-left coordinates as the
                // projected corners.
                const double depth = depthInside (polygon, { x + 0.5, y + 0.5 });
                // Pixels within one pixel of the edge may be covered either way, so they are left
                // out.
                if (std::abs (depth) < 1.0)
                    continue;
                // Outside the polygon the target must keep its clear colour, which is zero in all
                // four channels. A caller that expects nothing to be drawn passes zero as the
                // colour too.
                const auto want = depth > 0.0 ? colour : glm::vec4 (0.0f);
                (depth > 0.0 ? inside : outside) += 1;
                for (int k = 0; k < 4; ++k)
                    EXPECT_NEAR (picture.at (x, y)[k], want[k], step) << "pixel " << x << ", " << y << ", channel " << k;
            }
        // Guards against an empty check: a polygon that is tiny, off the picture or covering all
        // of it would otherwise pass without comparing one of the sides.
        EXPECT_GT (inside, 50);
        EXPECT_GT (outside, 50);
    }
};

TEST_F (LightHelpersGLTest, APointLightsSphereShowsItsMapOutToItsRadius)
{
    const glm::dvec3 centre (0.3, 1.0, 0.0);
    const double radius = 0.5;
    auto* light = make<vimor::PointLight> ("PointLight");
    light->placement.set (placementOf (glm::translate (glm::dmat4 (1.0), centre)), true);
    light->radius.setValue (radius);
    light->diffuse.level.setValue (0.5);
    // The colour is found by name in the map the light has by default, so the test relies on that
    // map having a variable called "color".
    auto* colour = dynamic_cast<qel::ColorWithAlpha*> (light->directionalMap.get()->findVariable ("color"));
    ASSERT_NE (colour, nullptr);
    colour->setRGBA (0.2, 0.6, 0.9, 1.0);

    const View view { 64, 48, { 0.0, 1.2, 4.0 }, { 0.0, 1.0, 0.0 } };
    const auto picture = drawPicture (view, [&] (vimor::GraphicsRenderer& r) { light->render (r, pass()); });
    // The angle of one pixel, about 50 / 48 = 1.04 degrees, taken as the margin around the
    // sphere's edge.
    const double pixel = glm::radians (view.fovDegrees) / view.height;
    // Rays that graze a sphere touch it at a right angle to its radius, hence the arcsine and not
    // the arctangent. With a distance of about 4.016 this is asin (0.5 / 4.016), or about 7.2
    // degrees.
    const double edge = std::asin (radius / glm::distance (view.eye, centre));
    // The map's colour times the diffuse level of 0.5: 0.2, 0.6 and 0.9 become 0.1, 0.3 and 0.45.
    // Alpha is not scaled.
    const glm::vec4 shown (0.1f, 0.3f, 0.45f, 1.0f);
    int inside = 0, outside = 0;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
        {
            // Works on angles between rays, so it needs no projected outline. The clamp matters
            // because rounding can push the dot product of two unit vectors just past 1, where the
            // arccosine is not a number.
            const double angle = std::acos (std::clamp (glm::dot (view.rayThrough (x + 0.5, y + 0.5), glm::normalize (centre - view.eye)), -1.0, 1.0));
            if (std::abs (angle - edge) < pixel)
                continue;
            const auto want = angle < edge ? shown : glm::vec4 (0.0f);
            (angle < edge ? inside : outside) += 1;
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR (picture.at (x, y)[k], want[k], step) << "pixel " << x << ", " << y << ", channel " << k;
        }
    // The disc is only some six pixels in radius, so the count demanded inside is far smaller than
    // the one outside.
    EXPECT_GT (inside, 50);
    EXPECT_GT (outside, 500);
}

TEST_F (LightHelpersGLTest, ARectangularLightShowsItsImageOnTheChosenSides)
{
    struct Case
    {
        vimor::SurfaceSide::Value side;
        double eyeZ;
        bool shown;
    };
    // The front faces +Z: an eye at z = 3 sees the front and one at z = -3 the back. Each side is
    // tried from both directions, so a picture drawn on the wrong side fails as well as one that
    // is missing.
    const Case cases[] = {
        { vimor::SurfaceSide::front, 3.0, true },
        { vimor::SurfaceSide::front, -3.0, false },
        { vimor::SurfaceSide::back, 3.0, false },
        { vimor::SurfaceSide::back, -3.0, true },
        { vimor::SurfaceSide::both, 3.0, true },
        { vimor::SurfaceSide::both, -3.0, true },
    };
    auto* light = make<vimor::RectangularLight> ("RectangularLight");
    // Centred on the light, this puts the corners at plus and minus 0.6 and 0.4, the values
    // projected below. The light gets no placement here, so they are used as world positions.
    light->size.setSize (1.2, 0.8);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "side " << (int) c.side << ", eye at z " << c.eyeZ);
        // The same light is reused for all rows, with its side changed before each draw.
        light->side.setValue (c.side);
        const View view { 64, 48, { 0.3, 0.2, c.eyeZ }, { 0.0, 0.0, 0.0 } };
        const auto picture = drawPicture (view, [&] (vimor::GraphicsRenderer& r) { light->render (r, pass()); });
        std::vector<glm::dvec2> corners;
        // Listed in order around the rectangle, since depthInside joins neighbouring entries into
        // edges.
        for (const glm::dvec2 corner : { glm::dvec2 (-0.6, -0.4), glm::dvec2 (0.6, -0.4), glm::dvec2 (0.6, 0.4), glm::dvec2 (-0.6, 0.4) })
            corners.push_back (view.project (glm::dvec3 (corner, 0.0)));
        // For a hidden side the wanted colour is zero, so the whole picture apart from the edge
        // band has to be clear.
        expectCovers (picture, corners, c.shown ? glm::vec4 (1.0f) : glm::vec4 (0.0f));
    }
}

TEST_F (LightHelpersGLTest, AProjectorShowsItsImageOnItsNearPlane)
{
    auto* light = make<vimor::ProjectorLight> ("ProjectorLight");
    light->renderProjectorMatrix.setValue (true);
    auto* frustum = light->frustum.get();
    ASSERT_NE (frustum, nullptr);
    // Turned off so that the fixed distances set next are the ones used; the near plane must lie
    // at 1 for the check on the corners.
    frustum->clippingDistances.automatic.setValue (false);
    frustum->clippingDistances.setBeginEnd (1.0, 10.0);
    // Read from right to left: the light turns 15 degrees about its own Y axis and is then raised
    // by 0.2.
    const glm::dmat4 world = glm::translate (glm::dmat4 (1.0), glm::dvec3 (0.0, 0.2, 0.0)) * glm::rotate (glm::dmat4 (1.0), glm::radians (15.0), glm::dvec3 (0, 1, 0));
    light->placement.set (placementOf (world), true);

    const View view { 64, 48, { 0.5, 0.8, 3.0 }, { 0.0, 0.2, -1.0 } };
    const auto picture = drawPicture (view, [&] (vimor::GraphicsRenderer& r) { light->render (r, pass()); });
    // The near plane: the image's corners at depth -1 brought back through the projection.
    const glm::dmat4 toLocal = glm::inverse (glm::dmat4 (light->getLightMatrix()));
    std::vector<glm::dvec2> corners;
    // The picture's corners in canvas space, from 0 to 1, again in order around the edge.
    for (const glm::dvec2 uv : { glm::dvec2 (0.0, 0.0), glm::dvec2 (1.0, 0.0), glm::dvec2 (1.0, 1.0), glm::dvec2 (0.0, 1.0) })
    {
        // The -1 passed in is the depth of the near plane after projection. The -1 checked next is
        // a position: the near distance of 1 along the light's -Z axis.
        const glm::dvec3 local = transformPoint (toLocal, glm::dvec3 (uv, -1.0));
        EXPECT_NEAR (local.z, -1.0, 1e-4) << "on the near plane";
        corners.push_back (view.project (transformPoint (world, local)));
    }
    expectCovers (picture, corners, glm::vec4 (1.0f));
}

TEST_F (LightHelpersGLTest, HelperOutlinesBoundTheirProjections)
{
    struct Case
    {
        const char* name;
        std::function<vimor::Light*()> light;
        /** Points whose projections the outline spans, in world space. */
        std::function<std::vector<glm::dvec3>()> outline;
    };
    const glm::dmat4 pointWorld = glm::translate (glm::dmat4 (1.0), glm::dvec3 (0.2, 0.3, -0.5));
    // The turn of -80 degrees about X swings the cone's -Z axis to about (0, -0.98, -0.17), so the
    // light points almost straight down from a height of 1.2.
    const glm::dmat4 spotWorld = glm::translate (glm::dmat4 (1.0), glm::dvec3 (0.0, 1.2, 0.0)) * glm::rotate (glm::dmat4 (1.0), glm::radians (-80.0), glm::dvec3 (1, 0, 0));
    // Adds 720 points, one every half degree, of the circle around centre. The vectors a and b are
    // two perpendicular radii, and their length is the circle's radius.
    const auto circle = [] (const glm::dmat4& world, glm::dvec3 centre, glm::dvec3 a, glm::dvec3 b, std::vector<glm::dvec3>& points) {
        for (int i = 0; i < 720; ++i)
        {
            const double t = 2.0 * M_PI * i / 720.0;
            points.push_back (transformPoint (world, centre + std::cos (t) * a + std::sin (t) * b));
        }
    };
    const Case cases[] = {
        { "a point light's influence circles",
          [&] {
              auto* point = make<vimor::PointLight> ("PointLight");
              point->placement.set (placementOf (pointWorld), true);
              // Shortens the attenuation to 1.5 so the circles fit in the view. The cast relies on
              // the default attenuation being a falloff function.
              dynamic_cast<vimor::FalloffFunction*> (point->attenuation.get())->interval.setBeginEnd (0.0, 1.5);
              return point;
          },
          [&] {
              std::vector<glm::dvec3> points;
              // Radii along the three axes; taken in pairs they give the circles in the XY, XZ and
              // YZ planes.
              const glm::dvec3 x (1.5, 0, 0), y (0, 1.5, 0), z (0, 0, 1.5);
              circle (pointWorld, glm::dvec3 (0.0), x, y, points);
              circle (pointWorld, glm::dvec3 (0.0), x, z, points);
              circle (pointWorld, glm::dvec3 (0.0), y, z, points);
              return points;
          } },
        { "a spot light's cone to its attenuation's end at its radial cut-off",
          [&] {
              auto* spot = make<vimor::SpotLight> ("SpotLight");
              spot->placement.set (placementOf (spotWorld), true);
              dynamic_cast<vimor::FalloffFunction*> (spot->attenuation.get())->interval.setBeginEnd (0.0, 2.0);
              return spot;
          },
          [&] {
              // The apex and the base circle are enough, because the cone's straight sides cannot
              // reach beyond them.
              std::vector<glm::dvec3> points { transformPoint (spotWorld, glm::dvec3 (0.0)) };
              // The cone's radius at its end, 2 * tan (25 degrees), or about 0.933.
              const double r = 2.0 * std::tan (glm::radians (25.0));
              circle (spotWorld, glm::dvec3 (0.0, 0.0, -2.0), glm::dvec3 (r, 0, 0), glm::dvec3 (0, r, 0), points);
              return points;
          } },
    };
    const View view { 96, 72, { 1.5, 2.5, 5.0 }, { 0.1, 0.4, -0.3 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto* light = c.light();
        // The outline in the label's colour; icons are white.
        light->colorLabel.setRGB (1.0, 0.0, 0.0);
        const auto picture = drawPicture (view, [&] (vimor::GraphicsRenderer& r) {
            // The helpers are drawn between enterCamera and exitCamera, which have to stay paired
            // around the call.
            r.enterCamera();
            light->renderHelpers (r, true);
            r.exitCamera();
        });
        // Starts inverted, with the low corner huge and the high one far below zero, so the first
        // point sets both.
        glm::dvec2 low (1e9), high (-1e9);
        for (const auto& p : c.outline())
        {
            low = glm::min (low, view.project (p));
            high = glm::max (high, view.project (p));
        }
        // An outline cut off by the border would have a smaller drawn extent than the computed
        // one, so a view that is badly chosen stops the test here.
        ASSERT_TRUE (low.x > 1.0 && low.y > 1.0 && high.x < view.width - 1.0 && high.y < view.height - 1.0) << "the outline stays in view";
        // Also starts inverted. If no red pixel is found the values stay at 1048576 and -1, and
        // the comparisons below fail.
        glm::ivec2 drawnLow (1 << 20), drawnHigh (-1);
        // Red above a half with green below it picks out the outline: white icons have high green,
        // and the clear background has no red. Pixels blended to less than half are not counted.
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x)
                if (const auto p = picture.at (x, y); p.r > 0.5f && p.g < 0.5f)
                {
                    drawnLow = glm::min (drawnLow, glm::ivec2 (x, y));
                    drawnHigh = glm::max (drawnHigh, glm::ivec2 (x, y));
                }
        // The floor turns a position into the index of its pixel: 20.7 lies in pixel 20. One pixel
        // of slack allows for the line's width and rounding.
        EXPECT_NEAR (drawnLow.x, std::floor (low.x), 1.0);
        EXPECT_NEAR (drawnLow.y, std::floor (low.y), 1.0);
        EXPECT_NEAR (drawnHigh.x, std::floor (high.x), 1.0);
        EXPECT_NEAR (drawnHigh.y, std::floor (high.y), 1.0);
    }
}

TEST_F (LightHelpersGLTest, IconsArePickedByRaysThroughThem)
{
    for (const char* name : { "SpotLight", "ProjectorLight", "DirectionalLight" })
    {
        SCOPED_TRACE (name);
        auto* light = make<vimor::Light> (name);
        light->placement.set (placementOf (glm::translate (glm::dmat4 (1.0), glm::dvec3 (1.0, 2.0, 3.0))), true);
        auto* testable = dynamic_cast<vimor::GeometryBasedHitTestable*> (light);
        ASSERT_NE (testable, nullptr);
        const auto box = testable->getBoundingBox();
        ASSERT_FALSE (box.isEmpty());
        // The second vector moves sideways by the box's full width plus 0.1, so a ray through the
        // shifted middle passes clear of the box. Both rays are built from the box itself and so
        // are in its coordinates.
        const glm::vec3 middle = (box.min + box.max) * 0.5f, aside (box.max.x - box.min.x + 0.1f, 0.0f, 0.0f);
        glm::vec3 hit (0.0f);
        // The ray comes from 10 units above the middle straight down, so it must first meet the
        // top of the box, which the check on hit.y confirms.
        EXPECT_TRUE (testable->hitTestRay ({ middle + glm::vec3 (0.0f, 10.0f, 0.0f), middle }, hit));
        EXPECT_NEAR (hit.y, box.max.y, 1e-4f) << "met where the ray enters the icon";
        EXPECT_FALSE (testable->hitTestRay ({ middle + aside + glm::vec3 (0.0f, 10.0f, 0.0f), middle + aside }, hit));
    }

    // The directional light's sphere stays at the origin wherever the light is.
    auto* directional = make<vimor::DirectionalLight> ("DirectionalLight");
    // Here the light is moved through its placement, not by writing its world matrix.
    directional->placement.set (placementOf (glm::translate (glm::dmat4 (1.0), glm::dvec3 (4.0, -2.0, 1.0))), true);
    const auto sphere = directional->getBoundingSphere();
    EXPECT_EQ (sphere.centre, glm::vec3 (0.0f));
    EXPECT_EQ (sphere.radius, 0.5f);
}

TEST_F (LightHelpersGLTest, ARectangularLightsShadowResolutionFollowsItsGenerator)
{
    auto* light = make<vimor::RectangularLight> ("RectangularLight");
    auto* shader = dynamic_cast<vimor::RectangularLightShader*> (light->getLightShader());
    ASSERT_NE (shader, nullptr);
    // The size can be set because the light's default generator has a configurable resolution;
    // with another kind the cast gives null and the test stops.
    auto* generator = dynamic_cast<vimor::ConfigurableResolutionLayerGenerator*> (light->generator.get());
    ASSERT_NE (generator, nullptr);
    // An unusual, non-square size, so that a match cannot come from a square default or from
    // swapped sides.
    generator->resolution.setSize (320, 200, true);
    auto& resolution = shader->shadowParameters.resolution;
    // With the inherited preset the resolution takes its size from a source instead of its own
    // width and height.
    resolution.preset.setValue (vimor::ImageResolutionPreset::inheritedResolution);
    vimor::FrameInformation frame;
    // The generator's size and the preset are set before this update, after which the shader's
    // resolution must carry both the source's name and its size of 320 by 200.
    light->preUpdate (frame);
    EXPECT_EQ (resolution.sourceResolutionName.getValue(), "Generator Resolution");
    EXPECT_EQ (resolution.getSize(), glm::ivec2 (320, 200));
}

} // namespace lightHelpersGLTest
