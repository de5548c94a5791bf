// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The placement component: its rows, every kind's matrix from object text against glm, setMatrix
// and setPosition of the kinds that take them, the view-relative placement under identity and
// real camera matrices, and the cache that recomputes only after a change.
#include "../../../../Libraries/VimorSDK/Layer/2d/CompoTestSupport.h"
#include "../Mask/MaskTestSupport.h"

#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Matrix3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Plugins/Standard/3dLayers/Placement/Decorator3dPlacement.h"
#include "Plugins/Standard/3dLayers/Placement/FreePositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Placement/Position3dPlacement.h"
#include "Plugins/Standard/3dLayers/Placement/PositionQuaternion3dPlacement.h"
#include "Plugins/Standard/3dLayers/Placement/Rail3dPlacement.h"
#include "Plugins/Standard/3dLayers/Placement/RelativeToCamera3dPlacement.h"
#include "Plugins/Standard/3dLayers/Placement/_3dLayersPlacementLibrary.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>

namespace placementTest
{
using maskTestSupport3d::parse;

// Suite of tests that share the loaded libraries and nothing else: each test builds its own
// placements. A test that unloads a library has to load it again before it ends, because the setup
// is not repeated between tests.
class Placements : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each one.
    static void SetUpTestSuite()
    {
        compoTestSupport::ensureCompoLibraries();
        maskTestSupport3d::ensureMaskLibraries();
    }
};

// Translation as glm stores it, with the offset in column 3: T (1, 2, 3)[3] is (1, 2, 3, 1).
// Vectors are columns, so in a product such as T * R the right factor acts on a point first.
glm::mat4 T (float x, float y, float z)
{
    return glm::translate (glm::mat4 (1.0f), glm::vec3 (x, y, z));
}

// The angle is in radians. glm::rotate normalises the axis itself, so an axis such as (0, 0.3, 1)
// may be passed as it is.
glm::mat4 R (float angle, glm::vec3 axis)
{
    return glm::rotate (glm::mat4 (1.0f), angle, axis);
}

/** R of Euler angles in the default order: x first, then y, then z. */
glm::mat4 euler (float x, float y, float z)
{
    // The rightmost factor acts first, hence x stands last in the product. Swapping factors
    // changes the result as soon as two of the angles are not zero.
    return R (z, { 0, 0, 1 }) * R (y, { 0, 1, 0 }) * R (x, { 1, 0, 0 });
}

// Compares entry by entry with an absolute tolerance; 0.0 demands equal entries. glm indexes the
// column first, so actual[3][0] is the x translation. A mismatch does not stop the loop, so one
// failure lists all entries that differ.
void expectNear (const glm::mat4& actual, const glm::mat4& expected, double tolerance, const std::string& what)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR (actual[c][r], expected[c][r], tolerance) << what << ": column " << c << ", row " << r;
}

// Compares the library's own class list with rowNames, then takes the library away and brings it
// back to see which classes belong to it.
TEST_F (Placements, TheComponentListsItsTenRowsWithTheSdksMatrixPlacementAsRowEight)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Placement");
    ASSERT_NE (library, nullptr);
    auto* root = qel::getTopLevelLibrary().findChildLibrary ("3dLayers");
    // The index counts from 0, so 10 means the eleventh child.
    EXPECT_EQ (_3dLayersTestSupport::childNames (*root).indexOf ("Placement"), 10);

    // Both lists are ordered, so the comparison below also fails on a wrong order. Of the ten row
    // names, the one left out is found by name but belongs to another library, which leaves nine
    // to be declared here.
    juce::StringArray declared, expected;
    for (auto* cls : library->getClasses())
        declared.add (cls->getName());
    for (const char* name : vimor::_3dLayersPlacementLibrary::rowNames)
    {
        ASSERT_NE (qel::findClassByName (name), nullptr) << name;
        if (juce::String (name) != "Matrix3dPlacement")
            expected.add (name);
    }
    EXPECT_EQ (std::size (vimor::_3dLayersPlacementLibrary::rowNames), 10u);
    EXPECT_EQ (juce::String (vimor::_3dLayersPlacementLibrary::rowNames[7]), "Matrix3dPlacement");
    EXPECT_EQ (declared, expected) << "declared in row order, the SDK's class not twice";
    EXPECT_EQ (qel::findClassByName ("Matrix3dPlacement")->getLibrary()->getName(), "3d") << "the SDK's class";

    auto* decorator = qel::findClassByName ("Decorator3dPlacement");
    EXPECT_TRUE (decorator->isAbstract());
    // An abstract class has no instances: createObject answers null rather than an object.
    EXPECT_EQ (decorator->createObject (nullptr), nullptr);
    EXPECT_EQ (qel::findClassByName ("PositionOrientationState")->getBaseClass(), qel::findClassByName ("Object"));
    EXPECT_EQ (qel::findClassByName ("PreMatrixDecorator3dPlacement")->getBaseClass(), decorator);
    auto* matrix = qel::findClassByName ("Matrix3dPlacement");
    EXPECT_FALSE (matrix->getVariableBooleanAttribute (matrix->findVariableSignature ("anchor"), "visible", true)) << "the anchor is hidden";

    // Unloading the plugin removes the component's classes; the SDK's stays.
    qel::getTopLevelLibrary().removeChildLibrary ("3dLayers");
    // Both sides are booleans: a name must be found exactly when it is Matrix3dPlacement, so a
    // class that stays behind fails as well as one that vanishes too much.
    for (const char* name : vimor::_3dLayersPlacementLibrary::rowNames)
        EXPECT_EQ (qel::findClassByName (name) != nullptr, juce::String (name) == "Matrix3dPlacement") << name;
    EXPECT_EQ (qel::classOf<vimor::Rail3dPlacement>(), nullptr);
    // Needed for the tests that follow in the same process: they parse and create these classes,
    // and the suite's setup does not run again.
    _3dLayersTestSupport::ensure3dLayersLibrary();
    EXPECT_NE (qel::classOf<vimor::Rail3dPlacement>(), nullptr);
}

// Table test: each text is parsed into a new object, edited where the case has an edit, and its
// matrix compared with a product written out in glm. Matrices are set through edit, the other
// values through the text.
TEST_F (Placements, EveryKindYieldsItsMatrixAsGlmComputesIt)
{
    // The first two cases capture this by reference, which holds because they are evaluated in the
    // loop below, inside the same scope.
    const float quarter = glm::half_pi<float>();
    struct Case
    {
        // The text also labels failures. A case without an edit keeps an empty std::function,
        // which tests false in the loop.
        const char* text;
        std::function<glm::mat4()> expected;
        std::function<void (vimor::Placement3d&)> edit = {};
    };
    // Where a kind applies its anchor, the negated anchor is the rightmost factor, so it is taken
    // off before the turn. The position, mirror and matrix kinds are given an anchor too, and
    // their expected products leave it out. The rail interpolates: from (0, 1, 2) to (4, 1, -2) at
    // state 0.25 gives (0 + 1, 1, 2 - 1) = (1, 1, 1). The free kind adds its offset to the
    // position, z = 3 - 1 = 2, and turns by the offset orientation before the main one.
    const Case cases[] = {
        // The rail turns about x, not about the vertical.
        { "'Rail3dPlacement void", [&] { return T (1, 0, 0) * R (quarter, { 1, 0, 0 }); } },
        { "'Rail3dPlacement {state = 1.0}", [&] { return T (-1, 0, 0) * R (quarter, { 1, 0, 0 }); } },
        { "'Rail3dPlacement {rail = {begin = {x = 0.0, y = 1.0, z = 2.0}, end = {x = 4.0, y = 1.0, z = -2.0}}, yaw = \"30 deg\", state = 0.25, anchor = {x = 0.5}}",
          [] { return T (1, 1, 1) * R (glm::radians (30.0f), { 1, 0, 0 }) * T (-0.5f, 0, 0); } },
        { "'FreePositionOrientation3dPlacement {state = {position = {x = 1.0, y = 2.0, z = 3.0}, orientation = {x = 0.3, y = 0.2}}, offsetPosition = {z = -1.0}, "
          "offsetOrientation = {z = 0.5}, anchor = {y = 1.0}}",
          [] { return T (1, 2, 2) * euler (0.3f, 0.2f, 0.0f) * euler (0.0f, 0.0f, 0.5f) * T (0, -1, 0); } },
        // The zero quaternion turns nothing; a longer one also scales.
        { "'PositionQuaternion3dPlacement {position = {x = 1.0, y = -2.0, z = 0.5}, anchor = {x = 1.0}}", [] { return T (1, -2, 0.5f) * T (-1, 0, 0); } },
        { "'PositionQuaternion3dPlacement {position = {x = 1.0}, quaternion = {x = 0.2, y = 0.4, z = -0.1, w = 1.5}, anchor = {z = 2.0}}",
          [] { return T (1, 0, 0) * glm::mat4_cast (glm::quat (1.5f, 0.2f, 0.4f, -0.1f)) * T (0, 0, -2); } },
        { "'Position3dPlacement {position = {x = 1.0, y = 2.0, z = 3.0}, anchor = {x = 5.0}}", [] { return T (1, 2, 3); } },
        { "'Mirror3dPlacement void", [] { return glm::scale (glm::mat4 (1.0f), { -1, 1, 1 }); } },
        { "'Mirror3dPlacement {mirrorX = False, mirrorZ = True, position = {y = 2.0}, anchor = {x = 1.0}}", [] { return T (0, 2, 0) * glm::scale (glm::mat4 (1.0f), { 1, 1, -1 }); } },
        { "'Matrix3dPlacement {anchor = {x = 3.0}}", [] { return T (4, 5, 6) * R (0.7f, { 0, 1, 0 }); },
          [] (vimor::Placement3d& p) { static_cast<vimor::Matrix3dPlacement&> (p).matrix.setMatrix (T (4, 5, 6) * R (0.7f, { 0, 1, 0 })); } },
        // Decorators: the decorated matrix, then the decorator's own; undecorated; empty.
        { "'PreMatrixDecorator3dPlacement {decoratedPlacement = => 'Position3dPlacement {position = {x = 1.0}}}", [] { return T (1, 0, 0) * R (0.4f, { 0, 0, 1 }); },
          [] (vimor::Placement3d& p) { static_cast<vimor::PreMatrixDecorator3dPlacement&> (p).matrix.setMatrix (R (0.4f, { 0, 0, 1 })); } },
        { "'PreMatrixDecorator3dPlacement {decoratedPlacement = => 'Position3dPlacement {position = {x = 1.0}}, decorate = False}", [] { return T (1, 0, 0); },
          [] (vimor::Placement3d& p) { static_cast<vimor::PreMatrixDecorator3dPlacement&> (p).matrix.setMatrix (R (0.4f, { 0, 0, 1 })); } },
        { "'PreMatrixDecorator3dPlacement void", [] { return glm::mat4 (1.0f); },
          [] (vimor::Placement3d& p) {
              // With nothing to decorate the result is the identity, and the decorator's own
              // matrix is not applied either. The shift by 9 makes that visible: were it used, z
              // would be 9 instead of 0.
              auto& d = static_cast<vimor::PreMatrixDecorator3dPlacement&> (p);
              d.matrix.setMatrix (T (0, 0, 9));
              d.decoratedPlacement.set (nullptr, true);
          } },
        // Identity camera matrices: the position and depth are the point itself.
        { "'RelativeToCamera3dPlacement {position = {x = 0.25, y = 0.75}, depth = 2.0, orientation = {y = 0.4}, anchor = {x = 0.1}}",
          [] { return T (0.25f, 0.75f, -2) * euler (0, 0.4f, 0) * T (-0.1f, 0, 0); } },
        { "'RelativeToCamera3dPlacement void", [] { return T (0.5f, 0.5f, -0.5f); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        juce::String errors;
        auto held = parse (c.text, errors);
        auto* placement = held.as<vimor::Placement3d>();
        // A fatal check: text that yields no placement ends the whole test, so the cases after it
        // are not run. The errors are checked separately, since an object may come back together
        // with error messages.
        ASSERT_NE (placement, nullptr) << errors;
        EXPECT_TRUE (errors.isEmpty()) << errors;
        if (c.edit)
            c.edit (*placement);
        expectNear (placement->getMatrix(), c.expected(), 1e-6, c.text);
    }
}

// Follows setMatrix through a decorator: the matrix goes to the decorated placement, and getMatrix
// then puts the decorator's own on top.
TEST_F (Placements, TheDefaultDecoratedPlacementTakesForwardedMatricesAndIsDecoratedAgain)
{
    juce::String errors;
    auto held = parse ("'PreMatrixDecorator3dPlacement", errors);
    auto* decorator = held.as<vimor::PreMatrixDecorator3dPlacement>();
    ASSERT_NE (decorator, nullptr) << errors;
    ASSERT_NE (dynamic_cast<vimor::PositionOrientationSize3dPlacement*> (decorator->getDecoratedPlacement()), nullptr);
    expectNear (decorator->getMatrix(), glm::mat4 (1.0f), 0.0, "default");

    // In given * pre a point passes pre first: the origin goes to (0, 0, 1), is turned about y to
    // about (0.296, 0, 0.955) and ends near (1.296, 2, 3.955). With the factors swapped it would
    // end at (1, 2, 4).
    const auto pre = T (0, 0, 1), given = T (1, 2, 3) * R (0.3f, { 0, 1, 0 });
    decorator->matrix.setMatrix (pre);
    // Since pre is not the identity, getMatrix does not return what was set here; the two checks
    // below tell the stored matrix from the decorated one.
    decorator->setMatrix (given);
    expectNear (decorator->getDecoratedPlacement()->getMatrix(), given, 1e-6, "forwarded unchanged");
    expectNear (decorator->getMatrix(), given * pre, 1e-6, "decorated on top");
}

TEST_F (Placements, SetMatrixOfAQuaternionPlacementMatchesGlmAndKeepsTheEarlierCandidateOnATie)
{
    vimor::PositionQuaternion3dPlacement placement;
    // setMatrix leaves the anchor alone, so it still acts in getMatrix. That is why the round trip
    // below expects m * T (-5, 0, 0) and not m.
    placement.anchor.setValue (5.0, 0.0, 0.0);
    // Chosen so that each quaternion component is the largest at least once: w for 0.7 rad and the
    // identity, x for 2.9 about x (sin 1.45 = 0.993 against w = 0.121), y for 3.0 about y, z for
    // 3.1 about an axis close to z.
    const glm::mat4 rotations[] = { R (0.7f, glm::normalize (glm::vec3 (1, 2, 3))), R (2.9f, { 1, 0, 0 }), R (3.0f, { 0, 1, 0 }), R (3.1f, { 0, 0.3f, 1 }), glm::mat4 (1.0f) };
    for (const auto& rotation : rotations)
    {
        const auto m = T (1, -2, 3) * rotation;
        placement.setMatrix (m);
        // Only the upper 3 × 3 part holds the rotation. q and -q describe the same turn, but the
        // components are compared one by one, so the stored sign has to agree with glm's as well.
        const glm::quat q = glm::quat_cast (glm::mat3 (m));
        const auto stored = placement.quaternion.getVector();
        EXPECT_NEAR (stored.x, q.x, 1e-6);
        EXPECT_NEAR (stored.y, q.y, 1e-6);
        EXPECT_NEAR (stored.z, q.z, 1e-6);
        EXPECT_NEAR (stored.w, q.w, 1e-6);
        EXPECT_EQ (placement.position.getVector(), glm::vec3 (1, -2, 3));
        expectNear (placement.getMatrix(), m * T (-5, 0, 0), 1e-5, "round trip, the anchor applied after");
    }

    // A quarter turn about -x built exactly: w and x tie, and w (first) decides: w > 0.
    glm::mat4 m (1.0f);
    // These are columns: y is sent to -z and z to y. The entries are whole numbers, so the tie is
    // exact, which sines and cosines in float would not guarantee.
    m[1] = { 0, 0, -1, 0 };
    m[2] = { 0, 1, 0, 0 };
    // With diagonal (1, 0, 0), 4w² = 1 + 1 = 2 and 4x² = 1 + 1 - 0 - 0 = 2. Taking w as the
    // positive root gives w = 0.707 and x = -0.707; starting from x would give both with the
    // opposite sign.
    const auto q = vimor::PositionQuaternion3dPlacement::quaternionFromMatrix (m);
    const auto h = std::sqrt (0.5f);
    EXPECT_NEAR (q.w, h, 1e-7);
    EXPECT_NEAR (q.x, -h, 1e-7);
    const auto g = glm::quat_cast (glm::mat3 (m));
    // The vec4 holds x, y, z, w, while glm::quat's constructor takes w first. The comparison is
    // exact, without a tolerance.
    EXPECT_EQ (glm::vec4 (g.x, g.y, g.z, g.w), q);
}

// What setMatrix means depends on the kind: the rail resets its state, the matrix placement stores
// the matrix, and the three kinds in the loop ignore it.
TEST_F (Placements, RailAndMatrixPlacementsTakeSetMatrixTheirOwnWay)
{
    vimor::Rail3dPlacement rail;
    rail.state.setValue (0.8);
    rail.setMatrix (T (7, 7, 7));
    // The given matrix is not looked up on the rail: 0.8 becomes 0, whatever the translation.
    EXPECT_EQ (rail.state.getValue(), 0.0) << "back to the start of the rail";

    vimor::Matrix3dPlacement matrix;
    matrix.anchor.setValue (1.0, 1.0, 1.0);
    matrix.setMatrix (T (1, 2, 3));
    EXPECT_EQ (matrix.getMatrix(), T (1, 2, 3));

    for (vimor::Placement3d* p : std::initializer_list<vimor::Placement3d*> { new vimor::Position3dPlacement(), new vimor::Mirror3dPlacement(), new vimor::FreePositionOrientation3dPlacement() })
    {
        const auto before = p->getMatrix();
        p->setMatrix (T (1, 2, 3));
        // Compared with the object's own earlier matrix, since the kinds start from different
        // defaults. The check is not fatal, so the delete below is reached after a failure too.
        EXPECT_EQ (p->getMatrix(), before) << p->getClass()->getName();
        delete p;
    }
}

/** A placement kind that counts its computations. */
template <class Kind>
class Counting : public Kind
{
public:
    // getMatrix reaches this override when it has to compute; while the cached matrix is still
    // valid the call does not happen and the count stays.
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) override
    {
        ++computations;
        return Kind::computeMatrix (out, state);
    }
    int computations = 0;
};

TEST_F (Placements, MatricesAreRecomputedOnlyAfterAChange)
{
    // Expects a fresh placement, because the count runs on: 1 after the first two reads, 2 after
    // the change and two more. The change must set a value that differs from the current one.
    const auto check = [] (auto& placement, const std::function<void()>& change, const char* what) {
        SCOPED_TRACE (what);
        (void) placement.getMatrix();
        (void) placement.getMatrix();
        EXPECT_EQ (placement.computations, 1);
        change();
        (void) placement.getMatrix();
        (void) placement.getMatrix();
        EXPECT_EQ (placement.computations, 2);
    };
    Counting<vimor::Rail3dPlacement> rail;
    check (
        rail, [&] { rail.state.setValue (0.5); }, "rail state");
    // The changed value sits two levels down, in the position of the state object, so the change
    // has to travel up to the placement that holds the cache.
    Counting<vimor::FreePositionOrientation3dPlacement> free;
    check (
        free, [&] { free.state.position.setValue (1.0, 0.0, 0.0); }, "free state");
    // From the zero quaternion to the identity the matrix stays the same, and it is still
    // recomputed: the cache goes by changed inputs, not by a changed result.
    Counting<vimor::PositionQuaternion3dPlacement> quaternion;
    check (
        quaternion, [&] { quaternion.quaternion.setValue (0.0, 0.0, 0.0, 1.0); }, "quaternion");
    Counting<vimor::Mirror3dPlacement> mirror;
    check (
        mirror, [&] { mirror.mirrorY.setValue (true); }, "mirror");
    Counting<vimor::RelativeToCamera3dPlacement> relative;
    check (
        relative, [&] { relative.cameraViewMatrix.setMatrix (T (0, 0, -1)); }, "camera matrices");
    // Equal to the matrix already set, so it must not count as a change. A frame update that
    // fetches an unmoved camera therefore costs no recomputation.
    relative.cameraViewMatrix.setMatrix (T (0, 0, -1));
    (void) relative.getMatrix();
    EXPECT_EQ (relative.computations, 2) << "the same camera again changes nothing";
}

TEST_F (Placements, ARayAlongTheCameraPlaneKeepsThePreviousMatrix)
{
    vimor::RelativeToCamera3dPlacement placement;
    const auto before = placement.getMatrix();
    // A projection that swaps y and z: both ends of every view ray lie at the same camera z.
    glm::mat4 swap (1.0f);
    // The swap is its own inverse, so view points (0.5, 0.5, a) and (0.5, 0.5, b) go back to (0.5,
    // a, 0.5) and (0.5, b, 0.5). Camera z is 0.5 at both ends.
    swap[1] = { 0, 0, 1, 0 };
    swap[2] = { 0, 1, 0, 0 };
    placement.cameraProjectionMatrix.setMatrix (swap);
    // Asks for camera z = -3, which this ray does not reach. Solving for it would divide by the
    // difference of the ends' z, which is zero.
    placement.depth.setValue (3.0);
    const auto after = placement.getMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_TRUE (std::isfinite (after[c][r]));
    EXPECT_EQ (after, before);
}

// Puts placements into a compo with a camera and checks them by projecting the result back, then
// in reverse through setMatrix and setPosition, and last with a moved camera.
TEST_F (Placements, UnderARealCameraThePlacedPointProjectsToItsPosition)
{
    auto* compoClass = qel::classOf<vimor::Compo>();
    ASSERT_NE (compoClass, nullptr);
    vimortest::Held compo (compoClass->createObject (nullptr));
    auto* typed = compo.as<vimor::Compo>();
    ASSERT_NE (typed, nullptr);
    auto* node = compoTestSupport::make<vimor::Node> ("Node");
    ASSERT_NE (node, nullptr);
    typed->renderables.append (node, true);
    auto* placement = new vimor::RelativeToCamera3dPlacement();
    // The placement has to hang on a node of the compo, since that is how it comes to the compo's
    // camera. The test does not delete it.
    node->placement.set (placement, true);

    glm::mat4 P, V;
    typed->getCurrentCameraMatrices (P, V);
    // With an identity projection the checks below would hold without any unprojection.
    ASSERT_NE (P, glm::mat4 (1.0f)) << "a perspective camera";
    vimor::FrameInformation frame;
    placement->postUpdate (frame);
    EXPECT_EQ (placement->cameraProjectionMatrix.getMatrix(), P) << "fetched by the frame's update";
    EXPECT_EQ (placement->cameraViewMatrix.getMatrix(), V);

    placement->position.setVector ({ 0.3f, 0.7f });
    placement->depth.setValue (2.0);
    placement->orientation.setAngles ({ 0.1f, 0.2f, 0.3f });
    const auto m = placement->getMatrix();
    // The position is in normalised device coordinates, after the division by w, so projecting the
    // matrix's translation has to give (0.3, 0.7) again.
    const auto projected = vimor::transformPoint (P * V, glm::vec3 (m[3]));
    EXPECT_NEAR (projected.x, 0.3, 1e-5);
    EXPECT_NEAR (projected.y, 0.7, 1e-5);
    // The camera looks along its negative z axis, so depth 2 is z = -2 in view space.
    EXPECT_NEAR (vimor::transformPoint (V, glm::vec3 (m[3])).z, -2.0, 1e-5) << "depth ahead of the camera";
    // V cancels the camera's turn and the 3 × 3 cut drops the translation, which leaves the Euler
    // rotation alone.
    expectNear (glm::mat4 (glm::mat3 (V * m)), euler (0.1f, 0.2f, 0.3f), 1e-5, "oriented in the camera's frame");

    // setMatrix and setPosition give back what they were given.
    auto* other = new vimor::RelativeToCamera3dPlacement();
    // Replaces the first placement, whose pointer is not read again before it is reassigned
    // further down. No postUpdate is called on the new one, yet setMatrix must already work with
    // the compo's camera.
    node->placement.set (other, true);
    other->setMatrix (m);
    EXPECT_NEAR (other->position.getVector().x, 0.3f, 1e-5);
    EXPECT_NEAR (other->position.getVector().y, 0.7f, 1e-5);
    EXPECT_NEAR (other->depth.getValue(), 2.0, 1e-4);
    expectNear (other->getMatrix(), m, 1e-4, "setMatrix round trip");

    // A plain world point: position and depth have to be solved from it together, and the
    // translation alone is compared.
    const glm::vec3 q (0.4f, -0.3f, 1.2f);
    other->setPosition (q);
    const auto placed = glm::vec3 (other->getMatrix()[3]);
    EXPECT_NEAR (placed.x, q.x, 1e-4);
    EXPECT_NEAR (placed.y, q.y, 1e-4);
    EXPECT_NEAR (placed.z, q.z, 1e-4);

    node->placement.set (placement = new vimor::RelativeToCamera3dPlacement(), true);
    placement->position.setVector ({ 0.3f, 0.7f });
    placement->depth.setValue (2.0);
    placement->postUpdate (frame);
    const auto before = placement->getMatrix();
    // When the camera moves, the next frame's update moves the placement with it.
    auto* cameraPlacement = typed->getCurrentCamera().placement.get();
    ASSERT_NE (cameraPlacement, nullptr);
    // The inverse of the view matrix is the camera's world matrix. The translation stands to its
    // right, so the camera moves 0.5 along its own x axis, whichever way it faces.
    cameraPlacement->setMatrix (glm::inverse (V) * T (0.5f, 0, 0));
    // The placement works with the matrices it fetched, so it follows the camera only once this
    // has run. P and V are then read anew, because the old V no longer describes the camera.
    placement->postUpdate (frame);
    typed->getCurrentCameraMatrices (P, V);
    const auto followed = placement->getMatrix()[3];
    EXPECT_NEAR (vimor::transformPoint (P * V, glm::vec3 (followed)).x, 0.3, 1e-5);
    // At an unchanged place in view the point shifts by about 0.5 like the camera, so 0.4 leaves
    // room for rounding and still fails a placement that stayed behind.
    EXPECT_GT (glm::distance (glm::vec3 (followed), glm::vec3 (before[3])), 0.4f) << "moved with the camera";
}

} // namespace placementTest
