// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Unwrapper shapes and face needs, the spherical camera's matrices, flags and label, the
// stereoscopic camera's eye projections and sizes, and the clamps applied when loading.
#include "../../../../Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "MappingCamerasTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Plugins/Standard/3dLayers/Mapping/CubeMapUnwrappers.h"
#include "Plugins/Standard/3dLayers/Mapping/SphericalCamera.h"
#include "Plugins/Standard/3dLayers/Mapping/StereoscopicCamera.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace mappingCamerasTest
{
using graphics::CubeFace;
using layer3dtest::Held;
using layer3dtest::maxDifference;
using mappingCamerasTestSupport::ensureMappingCameraClasses;

// The tests work on object state and matrices alone and need no GL context. Objects are made by
// class name, so the classes have to be declared before the first test runs.
class MappingCamerasTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureMappingCameraClasses(); }

    /** Loads text into object; the reports. */
    static juce::String load (qel::Object& object, const juce::String& text)
    {
        // Declared before context, which writes through a pointer to it and so must not outlive
        // it.
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        // The text is parsed into a state first and then imported over the existing object, the
        // route on which the range checks are tested.
        auto state = qel::State::parse (context, text, "test");
        qel::ObjectImporter importer (context, state);
        importer.importObject (object);
        return reports;
    }

    /** The object's variables as unnamed values in order, the one named replaced by value. */
    static juce::String positionalText (qel::Object& object, const juce::String& name, const juce::String& value)
    {
        // Walks the variables by index, so the values come out in the order the importer needs for
        // unnamed ones. The variables not replaced are written with their current values, which
        // leaves them unchanged on loading.
        juce::StringArray values;
        for (int i = 0; i < object.getNumVariables(); ++i)
            values.add (object.getClass()->getVariableSignature (i)->name == name ? value : qel::toText (*qel::saveObjectToState (*object.getVariable (i), false)));
        return "{" + values.joinIntoString (", ") + "}";
    }

    /** The canvas map that mirrors x as well as y. */
    static glm::mat4 mirroredCanvas() { return { glm::vec4 (-0.5f, 0, 0, 0), glm::vec4 (0, -0.5f, 0, 0), glm::vec4 (0, 0, 1, 0), glm::vec4 (0.5f, 0.5f, 0, 1) }; }
    /** The engine's canvas map. */
    static glm::mat4 canvas() { return { glm::vec4 (0.5f, 0, 0, 0), glm::vec4 (0, -0.5f, 0, 0), glm::vec4 (0, 0, 1, 0), glm::vec4 (0.5f, 0.5f, 0, 1) }; }
};

TEST_F (MappingCamerasTest, UnwrappersGiveTheirShapeAndTheFacesTheyRead)
{
    struct Case
    {
        const char* name;
        int p, q;                   // reduced aspect
        glm::ivec2 size;            // from 512-pixel faces
        std::array<bool, 6> needed; // with referenceFace negativeZ
    };
    // With faces of 512 pixels the cross is 4 × 3 faces, the split 6 × 1, the dome 2 × 2 and the
    // panorama 4 × 2. The dome's one unneeded face is index 4, +Z, which lies opposite the
    // reference face.
    const Case cases[] = {
        { "SingleFaceCubeMapUnwrapper", 1, 1, { 512, 512 }, { false, false, false, false, false, true } },
        { "CrossHorizontalCubeMapUnwrapper", 4, 3, { 2048, 1536 }, { true, true, true, true, true, true } },
        { "HorizontalSplitCubeMapUnwrapper", 6, 1, { 3072, 512 }, { true, true, true, true, true, true } },
        { "DomeMasterCubeMapUnwrapper", 1, 1, { 1024, 1024 }, { true, true, true, true, false, true } },
        { "EquirectangularCubeMapUnwrapper", 2, 1, { 2048, 1024 }, { true, true, true, true, true, true } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Held<vimor::CubeMapUnwrapper> unwrapper (c.name);
        ASSERT_NE (unwrapper.get(), nullptr);
        // The needs in the table hold for this default, so it is checked before them.
        EXPECT_EQ (unwrapper->referenceFace.get(), CubeFace::negativeZ);
        qel::Rational ratio;
        unwrapper->getAspectRatio (ratio);
        EXPECT_EQ (ratio.getNumerator(), c.p);
        EXPECT_EQ (ratio.getDenominator(), c.q);
        EXPECT_EQ (unwrapper->computeResolution (512), c.size);
        for (int face = 0; face < 6; ++face)
            EXPECT_EQ (unwrapper->isFaceNeeded ((CubeFace::Value) face), c.needed[(size_t) face]) << "face " << face;
    }
    EXPECT_EQ (qel::findClassByName ("CubeMapUnwrapper")->createObject (nullptr), nullptr) << "the base is abstract";

    // The face needs follow referenceFace; a value that is no face (a document may hold any
    // integer) counts as the nearest face.
    struct Turned
    {
        const char* name;
        int reference;
        std::array<bool, 6> needed;
    };
    // Single faces need exactly the reference face, and domes need all but its opposite. 17 is
    // taken as 5, so just -Z is needed; -3 is taken as 0, so the dome towards +X goes without -X.
    const Turned turned[] = {
        { "SingleFaceCubeMapUnwrapper", CubeFace::positiveY, { false, false, true, false, false, false } },
        { "SingleFaceCubeMapUnwrapper", CubeFace::positiveX, { true, false, false, false, false, false } },
        { "DomeMasterCubeMapUnwrapper", CubeFace::positiveX, { true, false, true, true, true, true } },
        { "DomeMasterCubeMapUnwrapper", CubeFace::negativeY, { true, true, false, true, true, true } },
        { "SingleFaceCubeMapUnwrapper", 17, { false, false, false, false, false, true } },
        { "DomeMasterCubeMapUnwrapper", -3, { true, false, true, true, true, true } },
    };
    for (const auto& t : turned)
    {
        Held<vimor::CubeMapUnwrapper> unwrapper (t.name);
        unwrapper->referenceFace.setValue (t.reference);
        for (int face = 0; face < 6; ++face)
            EXPECT_EQ (unwrapper->isFaceNeeded ((CubeFace::Value) face), t.needed[(size_t) face]) << t.name << " towards " << t.reference << ", face " << face;
    }
}

TEST_F (MappingCamerasTest, SphericalCameraProjectsEachFaceOverNinetyDegreesMirrored)
{
    Held<vimor::SphericalCamera> camera ("SphericalCamera");
    ASSERT_NE (camera.get(), nullptr);
    const auto p = camera->getProjectionMatrix();
    // Undoing the canvas map leaves a plain GL projection, which can be compared with glm's.
    const auto unmirrored = glm::inverse (mirroredCanvas()) * p;
    // With near 0.1 and far 100 the depth terms are -(f + n) / (f - n) = -100.1 / 99.9 and -2fn /
    // (f - n) = -20 / 99.9. glm indexes the column first, so [3][2] is the translation of z.
    EXPECT_NEAR (unmirrored[2][2], -100.1 / 99.9, 1e-6);
    EXPECT_NEAR (unmirrored[3][2], -20.0 / 99.9, 1e-6);
    EXPECT_LT (maxDifference (unmirrored, glm::perspective (glm::half_pi<float>(), 1.0f, 0.1f, 100.0f)), 1e-6f);
    // The projection follows the aspect it is given, here 2, while getProjectionMatrix uses the
    // square aspect of a cube face.
    EXPECT_LT (maxDifference (camera->getProjectionMatrixForAspect (2.0f), mirroredCanvas() * glm::perspective (glm::half_pi<float>(), 2.0f, 0.1f, 100.0f)), 1e-6f);

    // A point ahead on the near plane lands in the middle at depth -1; one up and right lands
    // up and left, the face being mirrored in x.
    auto project = [&] (glm::vec3 v) {
        // The projected point is homogeneous, so it is divided by w, the distance ahead of the
        // camera.
        const auto c = p * glm::vec4 (v, 1.0f);
        return glm::vec3 (c) / c.w;
    };
    const auto centre = project ({ 0.0f, 0.0f, -0.1f });
    EXPECT_NEAR (centre.x, 0.5f, 1e-6f);
    EXPECT_NEAR (centre.y, 0.5f, 1e-6f);
    EXPECT_NEAR (centre.z, -1.0f, 1e-5f);
    // At 45 degrees up and right the point sits on the corner of the 90-degree view, (1, 1) before
    // the canvas map. Mirrored, x becomes 0.5 - 0.5 = 0, and y becomes 0 as well, the top being 0.
    const auto corner = project ({ 1.0f, 1.0f, -1.0f });
    EXPECT_NEAR (corner.x, 0.0f, 1e-6f);
    EXPECT_NEAR (corner.y, 0.0f, 1e-6f);

    EXPECT_FALSE (camera->isOrthographic());
    EXPECT_TRUE (camera->isPerspective());
    EXPECT_FALSE (camera->isAffine());
    EXPECT_FALSE (camera->isSingleView());
    EXPECT_TRUE (camera->recordsChangesAsWhole());
}

TEST_F (MappingCamerasTest, SphericalCameraReferenceFaceTurnsOnlyTheReportedWorldMatrix)
{
    Held<vimor::SphericalCamera> camera ("SphericalCamera");
    // The qualified call goes past the override and gives the placement without the turn for the
    // reference face.
    const auto placed = camera->Camera::getWorldMatrix();
    EXPECT_EQ (camera->getWorldMatrix(), placed) << "negativeZ turns nothing";

    // With an unwrapper in place, a change of reference face also sets the face flags. It is
    // removed here so that the turn can be seen on its own.
    camera->unwrapMode.set (nullptr, true);
    const auto flags = [&] {
        std::array<bool, 6> on {};
        for (int i = 0; i < 6; ++i)
            on[(size_t) i] = camera->renderedFaces.isFaceActive (i);
        return on;
    };
    // One flag is switched off by hand, so that a reset to all faces would show in the comparison
    // below.
    camera->renderedFaces.positiveZ.setValue (false);
    const auto before = flags();
    camera->referenceFace.setValue (CubeFace::positiveX);
    // The turn is multiplied on the right, so it happens in the camera's own space before the
    // placement. Turning by -90 degrees about Y takes the forward direction -Z to +X.
    EXPECT_LT (maxDifference (camera->getWorldMatrix(), placed * glm::rotate (glm::mat4 (1.0f), -glm::half_pi<float>(), glm::vec3 (0, 1, 0))), 1e-6f);
    EXPECT_EQ (flags(), before) << "without unwrapper the flags stay";

    // Each slot's rotation turns the forward direction towards the face it renders.
    const glm::vec3 looks[] = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, -1, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
    // Slot 2 looks down and slot 3 up, although CubeFace numbers positiveY 2 and negativeY 3. The
    // slot number alone therefore doesn't tell the direction of the two Y views.
    for (int slot = 0; slot < 6; ++slot)
    {
        // The w of 0 marks a direction, so a translation in the matrix would have no effect.
        const auto forward = glm::vec3 (vimor::SphericalCamera::getCubeFaceRotations()[(size_t) slot] * glm::vec4 (0, 0, -1, 0));
        EXPECT_LT (glm::length (forward - looks[slot]), 1e-6f) << "slot " << slot;
    }
}

/** Records the lines drawn, in model space. */
class LineRecorder : public scenetest::RecordingRenderer
{
public:
    void renderLine (const glm::vec3& from, const glm::vec3& to) override
    {
        // The model matrix is applied at the time of the call, since a later pop would remove it.
        // Each line adds two entries, start and then end.
        ends.push_back (glm::vec3 (models.back() * glm::vec4 (from, 1.0f)));
        ends.push_back (glm::vec3 (models.back() * glm::vec4 (to, 1.0f)));
    }
    std::vector<glm::vec3> ends;
};

TEST_F (MappingCamerasTest, FaceFrustumsAreDrawnTowardsTheFacesSwitchedOn)
{
    Held<vimor::SphericalCamera> camera ("SphericalCamera");
    LineRecorder all;
    vimor::SphericalCamera::drawCubeFaceFrustums (all, camera->getProjectionMatrix(), camera->renderedFaces);
    // Six faces, twelve edges per frustum and two ends per edge: 144 points.
    EXPECT_EQ (all.ends.size(), 6u * 12u * 2u);
    EXPECT_EQ (all.models.size(), 1u) << "every push popped";

    // Leaves positiveY as the one face switched on, so the lines that remain belong to the view
    // looking up.
    for (int face = 0; face < 6; ++face)
        camera->renderedFaces.getFace (face).setValue (face == CubeFace::positiveY);
    LineRecorder up;
    vimor::SphericalCamera::drawCubeFaceFrustums (up, camera->getProjectionMatrix(), camera->renderedFaces);
    // Stops the test on a wrong count, because the loop below would pass without checking anything
    // if no line had been drawn.
    ASSERT_EQ (up.ends.size(), 12u * 2u);
    // The frustum of the view looking up: from the near square at y = 0.1 to the far one at 100.
    float highest = 0.0f;
    for (const auto& p : up.ends)
    {
        EXPECT_GT (p.y, 0.09f);
        // In a 90-degree view the half-width equals the distance, so the frustum's corners lie
        // exactly on this limit. The factor leaves room for rounding.
        EXPECT_LE (std::max (std::abs (p.x), std::abs (p.z)), p.y * 1.0001f) << "inside the 90-degree view";
        highest = std::max (highest, p.y);
    }
    EXPECT_NEAR (highest, 100.0f, 1e-2f);
}

TEST_F (MappingCamerasTest, SphericalCameraFollowsItsUnwrapper)
{
    Held<vimor::SphericalCamera> camera ("SphericalCamera");
    // A new camera comes with an unwrapper, and the label, the aspect and the face flags follow
    // from it.
    ASSERT_NE (camera->getUnwrapper(), nullptr);
    EXPECT_EQ (camera->getUnwrapper()->getClassName(), "EquirectangularCubeMapUnwrapper");
    EXPECT_EQ (camera->getFriendlyName(), "Equirectangular Spherical Camera");
    qel::Rational ratio;
    ASSERT_TRUE (camera->getFrustumInfo (ratio));
    EXPECT_EQ (ratio.getNumerator(), 2);
    EXPECT_EQ (ratio.getDenominator(), 1);

    auto use = [&] (const char* name, CubeFace::Value reference) {
        // The reference face is set before the unwrapper, so the checks after each use show that a
        // newly set unwrapper takes over the face the camera already has.
        camera->referenceFace.setValue (reference);
        camera->unwrapMode.set (layertest::make<vimor::CubeMapUnwrapper> (name), true);
        std::array<bool, 6> on {};
        for (int i = 0; i < 6; ++i)
            on[(size_t) i] = camera->renderedFaces.isFaceActive (i);
        return on;
    };
    using Flags = std::array<bool, 6>;
    EXPECT_EQ (use ("SingleFaceCubeMapUnwrapper", CubeFace::positiveY), (Flags { false, false, true, false, false, false }));
    EXPECT_EQ (camera->getUnwrapper()->referenceFace.get(), CubeFace::positiveY);
    // Now the other order: the face changes while the unwrapper stays. Both the unwrapper's own
    // reference face and the flags have to follow, with the old face switched off.
    camera->referenceFace.setValue (CubeFace::negativeX);
    EXPECT_EQ (camera->getUnwrapper()->referenceFace.get(), CubeFace::negativeX);
    EXPECT_TRUE (camera->renderedFaces.negativeX.getValue());
    EXPECT_FALSE (camera->renderedFaces.positiveY.getValue());
    EXPECT_EQ (use ("DomeMasterCubeMapUnwrapper", CubeFace::negativeZ), (Flags { true, true, true, true, false, true }));
    ASSERT_TRUE (camera->getFrustumInfo (ratio));
    EXPECT_EQ (ratio.getNumerator(), 1);
    EXPECT_EQ (ratio.getDenominator(), 1);
    EXPECT_EQ (use ("EquirectangularCubeMapUnwrapper", CubeFace::negativeZ), (Flags { true, true, true, true, true, true }));

    // The content version moves with the unwrapper's changes; 1664 stands in for none.
    const auto version = camera->computeContentVersion();
    // The cast to a reference throws if the unwrapper has another class. It holds here because the
    // last call of use set the equirectangular one.
    dynamic_cast<vimor::EquirectangularCubeMapUnwrapper&> (*camera->getUnwrapper()).offset.setValue (0.5);
    EXPECT_GT (camera->computeContentVersion(), version);
    camera->unwrapMode.set (nullptr, true);
    // Without an unwrapper there is no picture shape to report, and the label loses its prefix.
    EXPECT_FALSE (camera->getFrustumInfo (ratio));
    EXPECT_EQ (camera->getFriendlyName(), "Spherical Camera");
}

TEST_F (MappingCamerasTest, StereoEyeProjectionsAreOffCentreFrustumsMeetingAtTheFocus)
{
    Held<vimor::StereoscopicCamera> camera ("StereoscopicCamera");
    ASSERT_NE (camera.get(), nullptr);
    EXPECT_EQ (camera->getFriendlyName(), "Stereoscopic Camera");
    EXPECT_EQ (dynamic_cast<vimor::LeftAndRightStereoscopicMerger*> (camera->getMerger()) != nullptr, true);
    // Fixes the focus distance at 3, so that the expected shift can be worked out from it.
    camera->focusParameters.overridePlacementDistance.setValue (true);
    camera->focusParameters.distance.setValue (3.0);
    // The near and far distances are set by hand for the same reason: both enter the expected
    // frustums.
    camera->clippingDistances.automatic.setValue (false);
    camera->clippingDistances.setBeginEnd (0.1, 100.0);
    ASSERT_DOUBLE_EQ (camera->focusParameters.distance.getValue(), 3.0);

    const float aspect = 16.0f / 9.0f, n = 0.1f, f = 100.0f;
    camera->computeEyeProjections (aspect);
    // 60 mm at 3 m, near 0.1: the windows shift by 0.001; their half-height is tan (60°) / 2.
    const float l = 0.001f, g = 0.5f * n * std::tan (glm::radians (60.0f)), h = g * aspect;
    // Eye 0 sits to the left, so its window moves right by l; eye 1 is the mirror image. The two
    // windows then cover the same rectangle at the focus distance.
    EXPECT_LT (maxDifference (camera->getEyeProjection (0), canvas() * glm::frustum (l - h, l + h, -g, g, n, f)), 1e-6f);
    EXPECT_LT (maxDifference (camera->getEyeProjection (1), canvas() * glm::frustum (-h - l, h - l, -g, g, n, f)), 1e-6f);
    // The focus projection keeps the eye's window at the near plane and ends at the focus distance
    // instead of the far one.
    EXPECT_LT (maxDifference (camera->getFocusProjection (0), canvas() * glm::frustum (l - h, l + h, -g, g, n, 3.0f)), 1e-6f);
    // The offsets are in metres although eyeDistance is in millimetres: half of 60 mm is 0.03.
    EXPECT_LT (maxDifference (camera->getEyeOffset (0), glm::translate (glm::mat4 (1.0f), { -0.03f, 0.0f, 0.0f })), 1e-7f);
    EXPECT_LT (maxDifference (camera->getEyeOffset (1), glm::translate (glm::mat4 (1.0f), { 0.03f, 0.0f, 0.0f })), 1e-7f);

    // The reported projection keeps 60° whatever fov says, unlike the eye windows.
    camera->fov.setValue (glm::radians (40.0));
    EXPECT_LT (maxDifference (camera->getProjectionMatrixForAspect (aspect), canvas() * glm::perspective (glm::radians (60.0f), aspect, n, f)), 1e-6f);
    // Called again so that the eye windows take up the new fov. The shift l stays at 0.001, as it
    // depends on the distances and not on the angle.
    camera->computeEyeProjections (aspect);
    const float g40 = 0.5f * n * std::tan (glm::radians (40.0f));
    EXPECT_LT (maxDifference (camera->getEyeProjection (0), canvas() * glm::frustum (l - g40 * aspect, l + g40 * aspect, -g40, g40, n, f)), 1e-6f);

    // Eyes spread apart: offsets and shift follow.
    camera->eyeDistance.setValue (120.0);
    // The offset is right straight after the change, with no call of computeEyeProjections in
    // between.
    EXPECT_LT (maxDifference (camera->getEyeOffset (1), glm::translate (glm::mat4 (1.0f), { 0.06f, 0.0f, 0.0f })), 1e-7f);
    qel::Rational ratio;
    EXPECT_FALSE (camera->getFrustumInfo (ratio));
}

TEST_F (MappingCamerasTest, EyeSizesComeFromTheMerger)
{
    Held<vimor::StereoscopicCamera> camera ("StereoscopicCamera");
    struct Case
    {
        const char* merger;
        glm::ivec2 target, eye;
    };
    // Side by side, each eye gets half the width rounded down: 1921 gives 960, and a width of 1
    // gives 0. Code that divides by an eye's size has to expect that zero. The anaglyph merger, or
    // having none, leaves the full size.
    const Case cases[] = {
        { "LeftAndRightStereoscopicMerger", { 1920, 1080 }, { 960, 1080 } },
        { "LeftAndRightStereoscopicMerger", { 1921, 1080 }, { 960, 1080 } },
        { "LeftAndRightStereoscopicMerger", { 1, 1 }, { 0, 1 } },
        { "AnaglyphStereoscopicMerger", { 1921, 1080 }, { 1921, 1080 } },
        { nullptr, { 1921, 1080 }, { 1921, 1080 } },
    };
    for (const auto& c : cases)
    {
        camera->merger.set (c.merger != nullptr ? layertest::make<vimor::StereoscopicMerger> (c.merger) : nullptr, true);
        EXPECT_EQ (camera->getEyeResolution (c.target), c.eye) << (c.merger != nullptr ? c.merger : "no merger") << " over " << c.target.x;
    }
}

TEST_F (MappingCamerasTest, OutOfRangeValuesAreClampedOnLoad)
{
    struct Case
    {
        const char* text;
        int resolution;
    };
    // Values below and above the range 32..4096 move to the nearer end, and one inside it stays as
    // written.
    for (const Case& c : { Case { "{cubeMapResolution = 8}", 32 }, Case { "{cubeMapResolution = 100000}", 4096 }, Case { "{cubeMapResolution = 1024}", 1024 } })
    {
        // A fresh camera for each text, so that a value left from the round before can't hide a
        // failed load.
        Held<vimor::SphericalCamera> camera ("SphericalCamera");
        load (*camera, c.text);
        EXPECT_EQ (camera->cubeMapResolution.getValue(), c.resolution) << c.text;
    }
    struct Eye
    {
        const char* text;
        double distance;
    };
    for (const Eye& c : { Eye { "{eyeDistance = 1.0}", 10.0 }, Eye { "{eyeDistance = 5000.0}", 1000.0 }, Eye { "{eyeDistance = 65.0}", 65.0 } })
    {
        Held<vimor::StereoscopicCamera> camera ("StereoscopicCamera");
        load (*camera, c.text);
        EXPECT_DOUBLE_EQ (camera->eyeDistance.getValue(), c.distance) << c.text;
        // Column 3, row 0 is the offset along x. The factor 0.0005 halves the distance and turns
        // millimetres into metres: 65 gives 0.0325. The text with 1.0 has to give 0.005, from the
        // clamped 10.
        EXPECT_NEAR (camera->getEyeOffset (1)[3][0], c.distance * 0.0005, 1e-7) << "offsets follow the loaded distance";
    }

    // Unnamed values, in the variables' order, are checked as well.
    Held<vimor::SphericalCamera> spherical ("SphericalCamera");
    // The same limit as for the named value: 8 becomes 32. Here the value is recognised by its
    // place in the list, not by its name.
    load (*spherical, positionalText (*spherical, "cubeMapResolution", "8"));
    EXPECT_EQ (spherical->cubeMapResolution.getValue(), 32);
    Held<vimor::StereoscopicCamera> stereo ("StereoscopicCamera");
    load (*stereo, positionalText (*stereo, "eyeDistance", "0.0"));
    EXPECT_DOUBLE_EQ (stereo->eyeDistance.getValue(), 10.0);
}

} // namespace mappingCamerasTest
