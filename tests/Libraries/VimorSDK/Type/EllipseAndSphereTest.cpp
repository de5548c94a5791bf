// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/Graphics/Type/Matrix3d.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/VimorSDK/Type/Ellipse.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Libraries/VimorSDK/Type/Sphere.h"

#include <cmath>

namespace ellipseAndSphereTest
{
using EllipsesAndSpheres = vimortest::SdkTest;
constexpr float pi = 3.14159265358979f;

/** An ellipse held by a canvas of the given resolution. */
struct EllipseOnCanvas
{
    // Sets the resolution before the ellipse enters the canvas, so the ellipse is never in there
    // without one. An ellipse without a resolution shrinks to its centre, which would spoil the
    // expected sizes.
    explicit EllipseOnCanvas (glm::vec2 resolution)
    {
        canvas.pixels = resolution;
        // Created through its class, as a loaded object would be, so "Ellipse" must already be
        // registered: the result of the lookup is used at once.
        ellipse = static_cast<vimor::Ellipse*> (qel::findClassByName ("Ellipse")->createObject (nullptr));
        canvas.content.set (ellipse, false);
    }
    vimortest::TestCanvas canvas;
    // A bare pointer to the object handed to canvas.content. It is not deleted here and is good
    // only while the canvas holds that ellipse.
    vimor::Ellipse* ellipse = nullptr;
};

TEST_F (EllipsesAndSpheres, DefaultEllipseIsTheInscribedCircleOfASquareCanvas)
{
    EllipseOnCanvas holder (glm::vec2 (1000.0f, 1000.0f));
    auto& ellipse = *holder.ellipse;
    // The centre is a fraction of the canvas while the size is in pixels, hence 0.5 beside 1000.
    EXPECT_EQ (ellipse.center.getVector(), glm::vec2 (0.5f, 0.5f));
    EXPECT_EQ (ellipse.size.getWidth(), 1000.0);
    EXPECT_TRUE (ellipse.size.linked.getValue());
    EXPECT_EQ (ellipse.size.getClass(), qel::findClassByName ("Size2d(PositivePixels)"));

    // The matrix takes points of the unit circle to canvas fractions. A width of 1000 on 1000
    // pixels gives a radius of 500 / 1000 = 0.5, so each of the 16 sampled points must lie 0.5
    // from the centre.
    const auto m = ellipse.getMatrix();
    for (int i = 0; i < 16; ++i)
    {
        const float s = 2.0f * pi * (float) i / 16.0f;
        const auto p = vimor::transformPointHomogeneous2d (m, glm::vec2 (std::cos (s), std::sin (s)));
        EXPECT_NEAR (glm::length (p - glm::vec2 (0.5f)), 0.5f, 1e-6f) << i;
    }

    // Rotation 0 maps (0, 1) of the unit circle below the centre: the second column's y is −e / H.
    ellipse.size.setSize (400.0, 200.0, true);
    // Half the height of 200 is 100 pixels, or 0.1 of the canvas, so the point lands at y = 0.4.
    EXPECT_NEAR (vimor::transformPointHomogeneous2d (ellipse.getMatrix(), glm::vec2 (0, 1)).y, 0.5f - 0.1f, 1e-6f);
    ellipse.rotation.setValue (pi / 2, true);
    const auto turned = ellipse.getMatrix();
    // Column 0 is where the ellipse's own x axis goes. After a quarter turn its half width, 200 /
    // 1000 = 0.2, must appear in y and nothing in x.
    EXPECT_NEAR (turned[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR (turned[0][1], 0.2f, 1e-6f); // the width now spans y
}

TEST_F (EllipsesAndSpheres, EllipseWithoutResolutionShrinksToItsCentre)
{
    // This ellipse sits in no canvas, so there is no resolution to divide by. The matrix must
    // still hold finite numbers and send points of the circle to the centre.
    vimortest::Made<vimor::Ellipse> ellipse ("Ellipse");
    const auto m = ellipse->getMatrix();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_TRUE (std::isfinite (m[c][r]));
    EXPECT_EQ (vimor::transformPointHomogeneous2d (m, glm::vec2 (1, 0)), glm::vec2 (0.5f, 0.5f));
}

TEST_F (EllipsesAndSpheres, EllipseConvertsToExactlyAMatrix3d)
{
    // A canvas that isn't square gives x and y different scales. The comparison is exact because
    // the conversion should hand over the same matrix, not compute a similar one.
    EllipseOnCanvas holder (glm::vec2 (1000.0f, 500.0f));
    graphics::Matrix3d matrix;
    ASSERT_TRUE (holder.ellipse->canConvertTo (matrix));
    holder.ellipse->convertTo (matrix);
    EXPECT_EQ (matrix.getMatrix(), holder.ellipse->getMatrix());
}

TEST_F (EllipsesAndSpheres, VersionZeroEllipsesKeepTheirLook)
{
    EllipseOnCanvas holder (glm::vec2 (1920.0f, 1080.0f));
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The text names no version, so it parses as version 0, which is what triggers the conversion
    // of the old sizes.
    auto old = qel::State::parse (context, "{center = {x = 0.5, y = 0.5}, size = {width = 0.25, height = 0.5, linked = False}}", "old");
    ASSERT_EQ (old->getVersion(), 0);
    ASSERT_TRUE (qel::loadObjectFromState (*holder.ellipse, context, old, qel::importDiscardsOutdated)) << errors;
    // Old sizes were fractions of the canvas measured from the centre, so they are doubled: 2 *
    // 0.25 * 1920 = 960 and 2 * 0.5 * 1080 = 1080.
    EXPECT_EQ (holder.ellipse->size.getWidth(), 960.0);
    EXPECT_EQ (holder.ellipse->size.getHeight(), 1080.0);
    EXPECT_FALSE (holder.ellipse->size.linked.getValue());

    // Without a size the old ellipse covered the canvas.
    auto sizeless = qel::State::parse (context, "{rotation = 0.5}", "old");
    // The ellipse still has a width of 960 from the load above, so 1920 shows that the missing
    // size was filled in, not left over.
    ASSERT_TRUE (qel::loadObjectFromState (*holder.ellipse, context, sizeless, qel::importDiscardsOutdated)) << errors;
    EXPECT_EQ (holder.ellipse->size.getWidth(), 1920.0);
    EXPECT_EQ (holder.ellipse->size.getHeight(), 1080.0);

    // Current states load as they are.
    holder.ellipse->size.setSize (100.0, 50.0, true);
    auto current = qel::saveObjectToState (*holder.ellipse, false);
    EXPECT_EQ (current->getVersion(), 1);
    // The copy has no canvas, so its width of 100 must come straight from the version 1 state,
    // without any scaling by a resolution.
    vimor::Ellipse copy;
    ASSERT_TRUE (qel::loadObjectFromState (copy, context, qel::State::parse (context, qel::toText (*current), "current"), qel::importDiscardsOutdated)) << errors;
    EXPECT_EQ (copy.size.getWidth(), 100.0);
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (EllipsesAndSpheres, SpheresTheirPresetsMatricesAndVectors)
{
    vimortest::Made<vimor::Sphere> sphere ("Sphere");
    EXPECT_EQ (sphere->radius.getValue(), 1.0);
    EXPECT_EQ (sphere->center.getVector(), glm::vec3 (0.0f));

    // Moved away from the origin first, so the check after loading the preset can show that
    // "halfSphere" changes the radius and leaves the centre alone.
    sphere->center.setValue (glm::vec3 (1, 2, 3), true);
    auto presets = sphere->getClass()->getState ("presets");
    ASSERT_NE (presets, nullptr);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (qel::loadObjectFromState (*sphere, context, presets->findVariable ("halfSphere"), qel::importDiscardsOutdated)) << errors;
    EXPECT_EQ (sphere->radius.getValue(), 0.5);
    EXPECT_EQ (sphere->center.getVector(), glm::vec3 (1, 2, 3));

    sphere->radius.setValue (2.0, true);
    const auto m = sphere->getMatrix();
    // The matrix scales by the radius, then moves to the centre: (1, 0, 0) * 2 + (1, 2, 3) = (3,
    // 2, 3).
    EXPECT_EQ (glm::vec3 (m * glm::vec4 (1, 0, 0, 1)), glm::vec3 (3, 2, 3));

    graphics::Vector4d vector;
    ASSERT_TRUE (sphere->canConvertTo (vector));
    sphere->convertTo (vector);
    EXPECT_EQ (vector.getVector(), glm::vec4 (1, 2, 3, 2));
    EXPECT_EQ (sphere->getComponent (3), &sphere->radius);
    // Indices 0 to 2 are the centre's coordinates and 3 is the radius. An index beyond that, such
    // as 7, also gives the radius.
    EXPECT_EQ (sphere->getComponent (7), &sphere->radius);
    EXPECT_EQ (sphere->getComponent (1), sphere->center.getY());

    const vimor::Sphere copy (sphere->center, 2.0);
    EXPECT_TRUE (copy.equals (*sphere));
    EXPECT_EQ (copy.toString(), sphere->center.toString() + " " + juce::String (2.0));
}

TEST_F (EllipsesAndSpheres, SphericalCoordinates)
{
    // The vector holds the radius followed by two angles. With both at a quarter turn the point
    // lies on +x, and with both at 0 it lies on +y, so y is the polar axis.
    const auto p = vimor::sphericalToCartesian (glm::vec3 (2.0f, pi / 2, pi / 2));
    EXPECT_NEAR (p.x, 2.0f, 1e-6f);
    EXPECT_NEAR (p.y, 0.0f, 1e-6f);
    EXPECT_NEAR (p.z, 0.0f, 1e-6f);
    EXPECT_NEAR (vimor::sphericalToCartesian (glm::vec3 (1.0f, 0.0f, 0.0f)).y, 1.0f, 1e-6f);
}

} // namespace ellipseAndSphereTest
