// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Layer3dTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/FieldOfViewPerspectiveFrustum.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

#include <glm/ext/scalar_constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace frustumTest
{
using layer3dtest::Held;
using layer3dtest::maxDifference;
using Frustums = layertest::LayerTest;

// One degree in radians. Angle values are stored in radians while the expectations are in degrees,
// so tests multiply by this to set and divide by it to read.
constexpr double degree = glm::pi<double>() / 180.0;

/** A canvas of a fixed resolution and no size. */
struct FixedCanvas : vimor::Canvas
{
    explicit FixedCanvas (glm::vec2 r) : resolution (r) {}
    // With a size of zero, a ratio such as 16:9 can only have come from the resolution.
    glm::vec2 getSize() const override { return glm::vec2 (0.0f); }
    glm::vec2 getResolution() const override { return resolution; }
    glm::vec2 resolution;
};

double degrees (const qel::Angle& angle)
{
    return angle.getValue() / degree;
}

// The name must be that of an existing Integer variable, because the cast is not checked.
void setInteger (qel::Object& object, const char* name, int value)
{
    static_cast<qel::Integer*> (object.findVariable (name))->setValue (value);
}

/** Writes near and far without the interval's own consistency rules. */
void forceClipping (vimor::Frustum& frustum, double n, double f)
{
    // Components 2 and 3 of the interval are its near and far ends. Written this way, even a
    // reversed pair such as 5 and 1 stays as given.
    static_cast<qel::Real*> (frustum.clippingDistances.getComponentObject (2))->setValue (n, false);
    static_cast<qel::Real*> (frustum.clippingDistances.getComponentObject (3))->setValue (f, false);
}

// Joins verdict and message, so that one comparison covers both. A valid frustum without a message
// gives "valid " with the space at its end.
juce::String validity (vimor::Frustum& frustum)
{
    qel::SuccessStatus status;
    // The check fills the status, so it has to run before the message is read. Within one
    // expression the order of the two would not be fixed.
    const bool valid = frustum.checkValidity (status);
    return (valid ? "valid " : "invalid ") + status.getMessage();
}

// Imports text as if it had been saved at the given version, and returns what was reported on the
// way.
juce::String load (qel::Object& object, const juce::String& text, int version)
{
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    auto state = qel::State::parse (context, text, "test");
    // The version has to be set before the import, since the conversions of older states depend on
    // it.
    state->setVersion (version);
    qel::ObjectImporter importer (context, state);
    importer.importObject (object);
    return reports;
}

//==============================================================================
TEST_F (Frustums, ADefaultPerspectiveFollowsItsCanvas)
{
    Held<vimor::FieldOfViewPerspectiveFrustum> frustum ("FieldOfViewPerspectiveFrustum");
    ASSERT_NE (frustum.get(), nullptr);
    FixedCanvas wide ({ 1920.0f, 1080.0f });
    // The horizontal angle is kept and the vertical one follows: tan (91.4929 / 2 degrees) =
    // 1.0264, times 9 / 16 is 0.5774, the tangent of 30 degrees, so the vertical angle is 60.
    frustum->updateInheritedAspectRatio (wide);
    EXPECT_FLOAT_EQ (frustum->getAspectRatio(), 16.0f / 9.0f);
    EXPECT_NEAR (degrees (frustum->horizontal), 91.4929, 1e-9);
    EXPECT_NEAR (degrees (frustum->vertical), 60.0, 1e-4);
    // glm takes the vertical angle, hence the one derived above. The match also shows the default
    // range of 0.1 to 100.
    const auto expected = glm::perspective ((float) frustum->vertical.getValue(), 16.0f / 9.0f, 0.1f, 100.0f);
    EXPECT_LT (maxDifference (frustum->getProjectionMatrix(), expected), 1e-6f) << layer3dtest::text (frustum->getProjectionMatrix()) << " " << layer3dtest::text (expected);
    frustum->publishProjectionMatrix();
    EXPECT_EQ (frustum->projectionMatrix.getMatrix(), frustum->getProjectionMatrix());

    FixedCanvas classic ({ 1024.0f, 768.0f });
    // Only the vertical angle moves again: 1.0264 * 3 / 4 = 0.7698 is the tangent of 37.589
    // degrees, half of 75.178.
    frustum->updateInheritedAspectRatio (classic);
    EXPECT_NEAR (degrees (frustum->horizontal), 91.4929, 1e-9);
    EXPECT_NEAR (degrees (frustum->vertical), 75.1782, 1e-3);
    EXPECT_FLOAT_EQ (frustum->getAspectRatio(), 4.0f / 3.0f);
}

TEST_F (Frustums, AnglesAndCustomRatiosStayLinked)
{
    Held<vimor::FieldOfViewPerspectiveFrustum> frustum ("FieldOfViewPerspectiveFrustum");
    // Horizontal angles are held between 10 and 170 degrees, so 5 becomes 10 and 175 further down
    // becomes 170.
    frustum->horizontal.setValue (5.0 * degree);
    EXPECT_NEAR (degrees (frustum->horizontal), 10.0, 1e-9);
    frustum->horizontal.setValue (175.0 * degree);
    EXPECT_NEAR (degrees (frustum->horizontal), 170.0, 1e-9);
    // Without custom ratio the vertical angle follows (inherited ratio 1) and cannot be edited.
    EXPECT_NEAR (degrees (frustum->vertical), 170.0, 1e-6);
    EXPECT_FALSE (frustum->vertical.isEditableIgnoringDependencies());

    frustum->horizontal.setValue (91.4929 * degree);
    // With a custom ratio the vertical angle becomes a value of its own and accepts the 60 degrees
    // set next.
    frustum->customAspectRatio.enabled.setValue (true);
    frustum->vertical.setValue (60.0 * degree);
    // The product of the half-angle tangents is proportional to the area of the image. A new
    // custom ratio changes both angles but keeps this product.
    const double area = std::tan (frustum->horizontal.getValue() / 2.0) * std::tan (frustum->vertical.getValue() / 2.0);
    frustum->customAspectRatio->setValue (2, 1);
    EXPECT_NEAR (std::tan (frustum->horizontal.getValue() / 2.0) * std::tan (frustum->vertical.getValue() / 2.0), area, 1e-6);
    // The product is 1.0264 * 0.5774 = 0.5926. For a ratio of 2 the horizontal tangent is sqrt (2
    // * 0.5926) = 1.0887, or 47.43 degrees, and the vertical one is half of it, 0.5443, or 28.56
    // degrees.
    EXPECT_NEAR (degrees (frustum->horizontal), 94.8614, 1e-3);
    EXPECT_NEAR (degrees (frustum->vertical), 57.1217, 1e-3);
    EXPECT_NEAR (frustum->getAspectRatio(), 2.0f, 1e-5f);

    frustum->customAspectRatio->setValue (1, 3);
    // Writing 0 straight into p is not kept on this frustum: the ratio still reads 1:3 afterwards.
    setInteger (*frustum->customAspectRatio.get(), "p", 0);
    EXPECT_EQ (frustum->customAspectRatio->getNumerator(), 1);
    EXPECT_EQ (frustum->customAspectRatio->getDenominator(), 3);
}

TEST_F (Frustums, ProjectionsMatchGlm)
{
    Held<vimor::OrthographicFrustum> ortho ("OrthographicFrustum");
    ortho->clippingDistances.setBeginEnd (-50.0, 80.0);
    // With its own ratio the frustum keeps the 8 by 4 set next; otherwise the size would have to
    // follow the inherited ratio.
    ortho->customAspectRatio.enabled.setValue (true);
    ortho->size.setSize (8.0, 4.0);
    // The size is the full extent around the axis, so 8 by 4 gives -4 to 4 and -2 to 2. A near
    // plane behind the eye, here -50, is allowed for an orthographic frustum.
    EXPECT_LT (maxDifference (ortho->getProjectionMatrix(), glm::ortho (-4.0f, 4.0f, -2.0f, 2.0f, -50.0f, 80.0f)), 1e-6f);
    EXPECT_EQ (ortho->getPhysicalSize(), glm::vec2 (8.0f, 4.0f));

    Held<vimor::FieldOfViewPerspectiveFrustum> perspective ("FieldOfViewPerspectiveFrustum");
    perspective->shift.setVector ({ 0.1f, 0.2f });
    perspective->rotation.setValue (0.3);
    perspective->clippingDistances.setBeginEnd (0.5, 40.0);
    const float a = perspective->getAspectRatio(), v = (float) perspective->vertical.getValue();
    const auto centre = glm::translate (glm::mat4 (1.0f), { 0.5f, 0.5f, 0.0f });
    // Read from the right: the point is projected, shifted, and turned about (0.5, 0.5) instead of
    // the origin. A positive shift moves the image by -x but +y, so 0.1 and 0.2 become -0.1 and
    // 0.2.
    const auto expected = centre * glm::rotate (glm::mat4 (1.0f), 0.3f, { 0, 0, 1 }) * glm::inverse (centre) * glm::translate (glm::mat4 (1.0f), { -0.1f, 0.2f, 0.0f }) * glm::perspective (v, a, 0.5f, 40.0f);
    EXPECT_LT (maxDifference (perspective->getProjectionMatrix(), expected), 1e-6f);
}

TEST_F (Frustums, DivisionsByZeroGiveTheIdentityAndAreReported)
{
    Held<vimor::OrthographicFrustum> ortho ("OrthographicFrustum");
    ortho->customAspectRatio.enabled.setValue (true);
    // A ratio of zero leaves the volume without width, and the projection would divide by it. The
    // identity is given instead, and only checkValidity tells that something is wrong.
    setInteger (*ortho->customAspectRatio.get(), "p", 0);
    EXPECT_EQ (ortho->getProjectionMatrix(), glm::mat4 (1.0f));
    EXPECT_EQ (validity (*ortho), "invalid Degenerate projection");

    Held<vimor::FieldOfViewPerspectiveFrustum> perspective ("FieldOfViewPerspectiveFrustum");
    // The tangent of half of 0 is 0, which a perspective divides by. The result is the identity
    // again and not a matrix of infinities.
    perspective->vertical.setValue (0.0, false);
    perspective->customAspectRatio.enabled.setValue (true);
    EXPECT_EQ (perspective->computeProjectionMatrix (perspective->getAspectRatio()), glm::mat4 (1.0f));
    EXPECT_EQ (validity (*perspective), "invalid Degenerate projection");
}

TEST_F (Frustums, ClippingFollowsTheFocusDistance)
{
    Held<vimor::FieldOfViewPerspectiveFrustum> frustum ("FieldOfViewPerspectiveFrustum");
    struct Case
    {
        double focus, n, f;
    };
    // The first case is the plain rule, a hundredth and a hundred times the focus. For 1e7 the far
    // plane would be 1e9 but is held at 1e8. For 0.0001 the near plane comes out at 1e-6, the
    // smallest a perspective takes.
    for (auto [focus, n, f] : { Case { 3.5, 0.035, 350.0 }, Case { 1e7, 1e5, 1e8 }, Case { 0.0001, 1e-6, 0.01 } })
    {
        frustum->clippingDistances.adaptToDistance (focus);
        // The tolerance scales with the expected value, since the cases lie many powers of ten
        // apart.
        EXPECT_NEAR (frustum->clippingDistances.getNear(), n, n * 1e-9) << focus;
        EXPECT_NEAR (frustum->clippingDistances.getFar(), f, f * 1e-9) << focus;
    }
    Held<vimor::OrthographicFrustum> ortho ("OrthographicFrustum");
    ortho->clippingDistances.adaptToDistance (3.5);
    // An orthographic near plane is not a hundredth of the focus: it lies at -100, behind the eye.
    EXPECT_EQ (ortho->clippingDistances.getNear(), -100.0);

    // A perspective cannot start at or behind the eye, so -1 is raised to 1e-6. The orthographic
    // frustum below keeps the same -1.
    frustum->clippingDistances.setBeginEnd (-1.0, 10.0);
    EXPECT_EQ (frustum->clippingDistances.getNear(), 1e-6);
    ortho->clippingDistances.setBeginEnd (-1.0, 10.0);
    EXPECT_EQ (ortho->clippingDistances.getNear(), -1.0);
}

TEST_F (Frustums, ValidityReportsTheClippingRange)
{
    Held<vimor::FieldOfViewPerspectiveFrustum> perspective ("FieldOfViewPerspectiveFrustum");
    Held<vimor::OrthographicFrustum> ortho ("OrthographicFrustum");
    EXPECT_EQ (validity (*perspective), "valid ");
    // Far over near is 1e7 here, against 1e3 for the default range of 0.1 to 100, which passes.
    forceClipping (*perspective, 0.001, 10000.0);
    EXPECT_EQ (validity (*perspective), "invalid Range between near and far planes is too high and may result in visual artefacts");
    // A near plane at 0 has a message of its own, although the ratio of far to near would be
    // unbounded too.
    forceClipping (*perspective, 0.0, 10.0);
    EXPECT_EQ (validity (*perspective), "invalid Near plane is null");
    // Parallel projection does not divide by depth, so the same range is valid here.
    forceClipping (*ortho, 0.0, 10.0);
    EXPECT_EQ (validity (*ortho), "valid ");
    for (vimor::Frustum* frustum : { (vimor::Frustum*) perspective.get(), (vimor::Frustum*) ortho.get() })
    {
        // A reversed range is wrong for both kinds, unlike the near plane at 0.
        forceClipping (*frustum, 5.0, 1.0);
        EXPECT_EQ (validity (*frustum), "invalid Near plane is beyond far plane");
    }
}

TEST_F (Frustums, OlderStatesLoad)
{
    Held<vimor::FieldOfViewPerspectiveFrustum> frustum ("FieldOfViewPerspectiveFrustum");
    // Version 1 had near and far directly in the frustum; they end up in the clipping interval.
    // The vertical shift changes its sign on the way, from 0.2 to -0.2.
    load (*frustum, "{near = 2.0, far = 50.0, shift = {x = 0.1, y = 0.2}}", 1);
    EXPECT_EQ (frustum->clippingDistances.getNear(), 2.0);
    EXPECT_EQ (frustum->clippingDistances.getFar(), 50.0);
    EXPECT_FLOAT_EQ (frustum->shift.getVector().y, -0.2f);

    // Values of another kind are passed over.
    load (*frustum, "{near = \"far\", far = True}", 2);
    // The frustum is the one loaded before, so 2 and 50 are the earlier values left in place.
    EXPECT_EQ (frustum->clippingDistances.getNear(), 2.0);
    EXPECT_EQ (frustum->clippingDistances.getFar(), 50.0);

    Held<vimor::FieldOfViewPerspectiveFrustum> close ("FieldOfViewPerspectiveFrustum");
    // The two angles differ by only 0.00005, which counts as equal. No custom ratio is made, and
    // the horizontal angle is derived again as 1.0 instead of the stored 1.00005.
    load (*close, "{vertical = 1.0, horizontal = 1.00005}", 0);
    EXPECT_FALSE (close->customAspectRatio.isEnabled());
    EXPECT_NEAR (close->vertical.getValue(), 1.0, 1e-9);
    EXPECT_NEAR (close->horizontal.getValue(), 1.0, 1e-6); // from a canvas ratio of 1

    Held<vimor::FieldOfViewPerspectiveFrustum> apart ("FieldOfViewPerspectiveFrustum");
    // Angles this far apart cannot come from the inherited ratio of 1, so a custom ratio is
    // enabled to keep both as stored.
    load (*apart, "{vertical = 1.0, horizontal = 1.5}", 0);
    EXPECT_TRUE (apart->customAspectRatio.isEnabled());
    EXPECT_NEAR (apart->horizontal.getValue(), 1.5, 1e-9);

    // An orthographic frustum of version 0 outside a composition's camera kept its own shape.
    Held<vimor::OrthographicFrustum> ortho ("OrthographicFrustum");
    load (*ortho, "{size = {width = 4.0, height = 2.0}}", 0);
    EXPECT_TRUE (ortho->customAspectRatio.isEnabled());
    Held<vimor::OrthographicFrustum> current ("OrthographicFrustum");
    // The same text at version 1 is not converted, so the ratio goes on following the canvas.
    load (*current, "{size = {width = 4.0, height = 2.0}}", 1);
    EXPECT_FALSE (current->customAspectRatio.isEnabled());

    Held<vimor::FieldOfViewPerspectiveFrustum> oldest ("FieldOfViewPerspectiveFrustum");
    // An unlinked state of version 0 turns into an enabled custom ratio. Angles absent from the
    // text load as 60 degrees each, not as the present horizontal default of 91.4929.
    load (*oldest, "{linked = False}", 0);
    EXPECT_TRUE (oldest->customAspectRatio.isEnabled());
    EXPECT_NEAR (degrees (oldest->vertical), 60.0, 1e-9);
    EXPECT_NEAR (degrees (oldest->horizontal), 60.0, 1e-6);
}

TEST_F (Frustums, TheOrthographicSizeFollowsTheRatio)
{
    Held<vimor::OrthographicFrustum> ortho ("OrthographicFrustum");
    FixedCanvas wide ({ 1920.0f, 1080.0f });
    ortho->updateInheritedAspectRatio (wide);
    // The height stays at 10 and the width follows the canvas: 10 * 16 / 9 = 17.78.
    EXPECT_NEAR (ortho->size.getWidth(), 10.0 * 16.0 / 9.0, 1e-5);
    // The ratio is stored in lowest terms: 1920:1080 divided by 120 is 16:9.
    EXPECT_EQ (ortho->customAspectRatio->getNumerator(), 16);
    EXPECT_EQ (ortho->customAspectRatio->getDenominator(), 9);

    ortho->customAspectRatio.enabled.setValue (true);
    // With a custom ratio the dependency runs the other way and the ratio follows the size: 17.78
    // / 5 = 3.556, which is 32 / 9.
    ortho->size.setHeight (5.0);
    EXPECT_NEAR (ortho->getCustomAspectRatio(), 32.0f / 9.0f, 1e-3f);

    // A canvas of height 0 gives the ratio 0:1 while followed.
    ortho->customAspectRatio.enabled.setValue (false);
    FixedCanvas flat ({ 100.0f, 0.0f });
    ortho->updateInheritedAspectRatio (flat);
    EXPECT_EQ (ortho->customAspectRatio->getNumerator(), 0);
    EXPECT_EQ (ortho->customAspectRatio->getDenominator(), 1);
}

TEST_F (Frustums, HelperGlyphsKeepTheirSizeOnScreen)
{
    // Through a plain scale by 2 a unit on screen is half a unit in space.
    EXPECT_FLOAT_EQ (vimor::computeMappingHelperSize (glm::scale (glm::mat4 (1.0f), { 2.0f, 2.0f, 2.0f })), 0.4f);
    // Through a perspective, farther from the eye means larger glyphs.
    const auto projection = glm::perspective (1.0f, 1.0f, 0.1f, 100.0f);
    const float near = vimor::computeMappingHelperSize (projection * glm::translate (glm::mat4 (1.0f), { 0, 0, -2 }));
    const float far = vimor::computeMappingHelperSize (projection * glm::translate (glm::mat4 (1.0f), { 0, 0, -8 }));
    // At depth 8 a unit covers a quarter of the screen it covers at depth 2, so the glyph has to
    // be 8 / 2 = 4 times as large.
    EXPECT_NEAR (far / near, 4.0f, 1e-3f);
}

/** Records the lines of each colour run and the points drawn; refuses colour shaders on request. */
class RecordingRenderer : public vimor::DummyGraphicsRenderer
{
public:
    void renderLine (const glm::vec3& from, const glm::vec3& to) override
    {
        // A line drawn before any colour shader was accepted belongs to no run and is dropped.
        if (! runs.empty())
            runs.back().push_back ({ from, to });
    }
    void renderPoint (const glm::vec3&, float size) override { points.push_back (size); }
    bool setFragmentColorShader (vimor::FragmentColorShader*, graphics::GeometryShader*) override
    {
        // An accepted shader opens a new run, so the index of a run tells which colour was set
        // first, second or third.
        if (accept)
            runs.emplace_back();
        return accept;
    }
    // Leaves the last run open: a line drawn after the end of a shader would still be counted in
    // it.
    void endFragmentColorShader() override {}

    std::vector<std::vector<std::pair<glm::vec3, glm::vec3>>> runs;
    std::vector<float> points;
    bool accept = true;
};

TEST_F (Frustums, HelpersOutlineTheVolumeUpToTheFocus)
{
    // Declared first, so it outlives the camera and the renderers below.
    renderertest::ScopedResources resources;
    Held<vimor::AffineCamera> camera ("AffineCamera");
    auto* frustum = camera->getFrustum();
    // A focus of 6 puts the outlined far face at depth 6, while automatic clipping sets the real
    // far plane to 600.
    camera->focusParameters.distance.setValue (6.0);
    RecordingRenderer renderer;
    frustum->renderMappingHelpers (renderer);
    ASSERT_EQ (renderer.runs.size(), 3u);
    EXPECT_EQ (renderer.runs[0].size(), 12u); // white: two quadrilaterals and four edges
    EXPECT_EQ (renderer.runs[1].size(), 8u);  // grey: four lines to the eye and two crosses
    ASSERT_EQ (renderer.runs[2].size(), 1u);  // red: the axis to the focus
    // In the frustum's own space the eye is the origin and looks along negative z, so a focus at 6
    // lies at z = -6.
    EXPECT_EQ (renderer.runs[2][0].second, glm::vec3 (0.0f, 0.0f, -6.0f));
    EXPECT_EQ (renderer.points, std::vector<float> { 2.0f });
    // The far face is at the focus distance, and the far distance is back afterwards.
    for (auto& [from, to] : renderer.runs[0])
        EXPECT_TRUE (std::abs (from.z + 6.0f) < 1e-3f || std::abs (from.z + (float) frustum->clippingDistances.getNear()) < 1e-4f);
    // 600 is 100 times the focus, so the shorter far distance used for the outline is not left in
    // the interval.
    EXPECT_NEAR (frustum->clippingDistances.getFar(), 600.0, 1e-9);

    Held<vimor::OrthographicFrustum> ortho ("OrthographicFrustum");
    RecordingRenderer boxRenderer;
    ortho->renderMappingHelpers (boxRenderer);
    ASSERT_EQ (boxRenderer.runs.size(), 3u);
    // Parallel edges meet in no eye, so the four lines to it are missing and 8 - 4 = 4 remain.
    EXPECT_EQ (boxRenderer.runs[1].size(), 4u); // crosses only
    // This frustum belongs to no camera and has no focus to end at; its axis runs to z = -100.
    EXPECT_LT (glm::length (boxRenderer.runs[2][0].second - glm::vec3 (0.0f, 0.0f, -100.0f)), 1e-3f);
    EXPECT_EQ (boxRenderer.points, std::vector<float> { 5.0f });

    RecordingRenderer refusing;
    // Each colour shader is refused from here on, and drawing the helpers has to cope with that.
    refusing.accept = false;
    frustum->renderMappingHelpers (refusing);
    EXPECT_TRUE (refusing.runs.empty());
}

} // namespace frustumTest
