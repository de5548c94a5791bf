// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Video projectors: optics coupling, automatic clipping and focus, luminance, light, mirror, view.
#include "StageTestSupport.h"

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/PlacementsState.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"

#include <glm/ext/scalar_constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <cmath>
#include <functional>

namespace videoProjectorTest
{
// Multiplying by this turns degrees into radians, the unit in which the angles of the optics and
// the mirror are stored.
constexpr double degree = glm::pi<double>() / 180.0;

/** The plane z = 0 of its own space, met by the whole line of a ray (in front or behind). */
struct HitPlane : vimor::DummyGeometry
{
    HitPlane() { properties = { vimor::GeometryProperty::triangles }; }
    bool intersectRay (const vimor::Ray3d& ray, glm::vec3& hit) const override
    {
        const glm::vec3 d = ray.target - ray.origin;
        // A ray parallel to the plane has no single point on it, and the division below would be
        // by zero.
        if (d.z == 0.0f)
            return false;
        // Solves for the point of the line with z = 0. From origin (0, 0, 3) towards (0, 0, 2), d
        // is (0, 0, -1), the quotient is -3 and the hit is (0, 0, 0). A plane behind the origin is
        // reported as well, so telling ahead from behind is left to the caller.
        hit = ray.origin - d * (ray.origin.z / d.z);
        return true;
    }
};

class HitPlaneGenerator : public vimor::NodeGenerator
{
    QEL_OBJECT (HitPlaneGenerator, vimor::NodeGenerator)

public:
    // Holds one reference for the life of the generator, paired with the release in the
    // destructor. The plane already exists here, because member initializers run before the
    // constructor's body.
    HitPlaneGenerator() { plane->addReference(); }
    ~HitPlaneGenerator() override { plane->releaseReference(); }
    // Ignores the renderer and hands out the same plane each time. The caller gets a plain
    // pointer, valid while the generator or another reference keeps the plane alive.
    vimor::Geometry* getGeometry (vimor::GraphicsRenderer&) override { return plane; }

    HitPlane* plane = new HitPlane();
};

/** What the projector's light sets on its shader, under the names of the light shader class. */
class TestShadowParameters : public qel::Object
{
    QEL_OBJECT (TestShadowParameters, qel::Object)

public:
    // Registers the members by name and type name, which makes them variables that can be set
    // without knowing this C++ type.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestShadowParameters::intensity, "Real", "intensity");
        c.variable (&TestShadowParameters::bias, "Real", "bias");
    }
    TestShadowParameters()
    {
        intensity.setParent (this);
        bias.setParent (this);
    }
    qel::Real intensity, bias;
};

// Stands in for the light shader that the projector creates. getLightShader() hands back an
// instance of this type, so a test can read from its members what the projector has set.
class TestProjectorLightShader : public vimor::LightShader
{
    QEL_OBJECT (TestProjectorLightShader, vimor::LightShader)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestProjectorLightShader::influenceRadius, "Real", "influenceRadius");
        c.variable (&TestProjectorLightShader::colorTexture, "WeakPointer(Object)", "colorTexture");
        c.variable (&TestProjectorLightShader::frustumMatrix, "Matrix4d", "frustumMatrix");
        c.variable (&TestProjectorLightShader::lightWorldMatrix, "Matrix4d", "lightWorldMatrix");
        c.variable (&TestProjectorLightShader::inverseLightWorldMatrix, "Matrix4d", "inverseLightWorldMatrix");
        // The type is given by its registered name, so TestShadowParameters has to be a declared
        // class too. The library declares it ahead of this shader.
        c.variable (&TestProjectorLightShader::shadowParameters, "TestShadowParameters", "shadowParameters");
        c.variable (&TestProjectorLightShader::contrast, "PositiveReal", "contrast");
        c.variable (&TestProjectorLightShader::diffuseColor, "Vector3d", "diffuseColor");
    }
    TestProjectorLightShader()
    {
        // Lists the same members as declareVariables(). A variable added to the shader has to be
        // entered in both places, or it stays without a parent.
        for (qel::Object* v : std::initializer_list<qel::Object*> { &influenceRadius, &colorTexture, &frustumMatrix, &lightWorldMatrix, &inverseLightWorldMatrix, &shadowParameters, &contrast, &diffuseColor })
            v->setParent (this);
    }
    qel::Real influenceRadius;
    qel::ObjectWeakPointer colorTexture;
    graphics::Matrix4d frustumMatrix, lightWorldMatrix, inverseLightWorldMatrix;
    TestShadowParameters shadowParameters;
    qel::PositiveReal contrast;
    graphics::Vector3d diffuseColor;
};

class VideoProjectorTestLibrary : public qel::Library
{
public:
    VideoProjectorTestLibrary()
    {
        qel::declareClass<HitPlaneGenerator> (*this, "HitPlaneGenerator", "NodeGenerator");
        qel::declareClass<TestShadowParameters> (*this, "TestShadowParameters", "Object");
        // The registered name differs from the C++ name on purpose of the lookup:
        // VideoProjectorLightShader is the name under which the projector finds its shader class.
        qel::declareClass<TestProjectorLightShader> (*this, "VideoProjectorLightShader", "LightShader");
    }
    ~VideoProjectorTestLibrary() override
    {
        // Works on a copy, since the loop removes from the library's own list, and goes backwards
        // so that the classes declared last leave first.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "VideoProjectorTests"; }
};

/** A set-up whose stage holds one projector at the origin, looking along −z. */
class VideoProjectorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        stagetest::ensureStageLibrary();
        // Only adds the library when none of that name is present, so the suite can be set up
        // again in the same process.
        if (qel::getTopLevelLibrary().findChildLibrary ("VideoProjectorTests") == nullptr)
        {
            auto* library = new VideoProjectorTestLibrary();
            qel::getTopLevelLibrary().addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // The test classes derive from classes of the stage, so their library is taken out before
        // the stage library is unloaded.
        qel::getTopLevelLibrary().removeChildLibrary ("VideoProjectorTests");
        stagetest::unloadStageLibrary();
    }

public:
    // Also called by the table-driven test, which clears the stage and runs it again for each
    // case. This member and those after it are public because the lambdas of that table reach them
    // through a VideoProjectorTest reference.
    void SetUp() override
    {
        ASSERT_NE (setup.get(), nullptr);
        projector = stagetest::make<vimor::VideoProjector> ("VideoProjector");
        ASSERT_NE (projector, nullptr);
        // Gives a canvas of 16 : 9, the ratio that returns in the expected light level and in the
        // custom aspect ratio of the optics.
        projector->processor.rasterizer.resolution.setSize (1920, 1080, false);
        setup->stage.elements.append (projector, false);
        vimor::updateStageWorldMatrices (setup->stage);
    }

    /** A surface of the plane z = 0 placed at position, in the stage. */
    vimor::Surface* addSurfaceAt (const glm::vec3& position)
    {
        auto* surface = new vimor::Surface();
        surface->setGeometry (new HitPlaneGenerator());
        stagetest::placeAt (*surface, position);
        setup->stage.elements.append (surface, false);
        // The new surface needs its world matrix before a focal distance can be measured against
        // it, so the update belongs to adding it.
        vimor::updateStageWorldMatrices (setup->stage);
        return surface;
    }

    /** Enables the mirror at position, turned by angleX about x. */
    void enableMirror (const glm::vec3& position, double angleX)
    {
        // The mirror object exists even while the mirror is disabled, so it can be positioned
        // first and switched on last. The angle is in radians.
        auto* m = projector->mirror.get();
        m->position.setValue (position);
        m->orientation.getAngle (0).setValue (angleX);
        projector->mirror.enabled.setValue (true);
    }

    layer3dtest::Held<vimor::Setup> setup { "Setup" };
    // Points to an element of the stage in setup. Once that stage is cleared the pointer must not
    // be used until SetUp() has run again.
    vimor::VideoProjector* projector = nullptr;
};

/** The reflection in the plane through p0 with normal n, built from its definition. */
glm::dmat4 reflectionIn (const glm::dvec3& p0, const glm::dvec3& n)
{
    // The normal may have any length except zero, because it is normalized here.
    const glm::dvec3 u = glm::normalize (n);
    // Moves a point by twice its signed distance to the plane. With p0 = (0, 0, -1) and u = (0, 0,
    // 1), the origin lies at distance 1 and lands on (0, 0, -2).
    const auto reflectPoint = [&] (const glm::dvec3& p) { return p - 2.0 * glm::dot (p - p0, u) * u; };
    const glm::dvec3 origin = reflectPoint (glm::dvec3 (0.0));
    glm::dmat4 m (1.0);
    for (int axis = 0; axis < 3; ++axis)
    {
        glm::dvec3 unit (0.0);
        unit[axis] = 1.0;
        // The image of a unit vector minus the image of the origin leaves the linear part alone,
        // which is one column of the matrix. The translation goes into the last column.
        m[axis] = glm::dvec4 (reflectPoint (unit) - origin, 0.0);
    }
    m[3] = glm::dvec4 (origin, 1.0);
    return m;
}

/** The frame of the construction from projected points: three points one unit ahead, projected
    and reflected, give the axes; the distance to the mirror along the axis gives the origin. */
glm::mat4 frameFromProjectedPoints (vimor::VideoProjector& projector)
{
    // The result depends on the near and far distances through this matrix, and so on the focal
    // distance. reflectionIn() has no such dependence, and the test of the mirrored frame compares
    // the two.
    const glm::mat4 projection = projector.optics.getProjectionMatrix();
    const auto projected = [&] (const glm::vec3& p) {
        const glm::vec4 q = projection * glm::vec4 (p, 1.0f);
        return glm::normalize (glm::vec3 (q) / q.w);
    };
    // The point straight ahead gives the axis of the frame. Its hit point is needed again below,
    // for the distance to the mirror.
    const auto a = projector.reflectOnMirror (projected ({ 0.0f, 0.0f, -1.0f }));
    const auto rb = projector.reflectOnMirror (projected ({ 1.0f, 0.0f, -1.0f })).direction;
    const auto rc = projector.reflectOnMirror (projected ({ 0.0f, 1.0f, -1.0f })).direction;
    const glm::vec3 ra = a.direction;
    glm::mat4 r (1.0f);
    // Takes out the part of the direction that runs along ra, which leaves an x axis at right
    // angles to it. The next step does the same for y.
    r[0] = glm::vec4 (glm::normalize (rb - glm::dot (rb, ra) * ra), 0.0f);
    r[1] = glm::vec4 (glm::normalize (rc - glm::dot (rc, ra) * ra), 0.0f);
    r[2] = glm::vec4 (ra, 0.0f);
    auto& mirror = *projector.mirror.get();
    const glm::mat4 orientation = mirror.orientation.getRotationMatrix();
    // Read from the right: move along the axis by the distance to the hit point, turn into the
    // reflected axes, undo the rotation of the mirror, then apply its placement.
    return mirror.getMatrix() * glm::inverse (orientation) * r * glm::translate (glm::mat4 (1.0f), { 0.0f, 0.0f, glm::length (a.hitPoint) });
}

// Index 0 is x and 1 is y; any other index gives z.
double component (const graphics::Vector3d& v, int index)
{
    const qel::Object* c = index == 0 ? v.getX() : index == 1 ? v.getY()
                                                              : v.getZ();
    // The vector hands out its components as objects, and the unchecked cast relies on them being
    // of type Real.
    return static_cast<const qel::Real*> (c)->getValue();
}

// The largest absolute difference among the 16 entries, so a single bound covers the whole matrix.
// Callers widen float matrices to double first.
double maxDifference (const glm::dmat4& a, const glm::dmat4& b)
{
    double d = 0.0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            d = std::max (d, std::abs (a[c][r] - b[c][r]));
    return d;
}

//==============================================================================
TEST_F (VideoProjectorTest, TheIssuesCasesHoldWithin1e8)
{
    // A case changes the projector and returns one number, so scalars and whole matrices, reduced
    // by maxDifference(), fit into the same table.
    struct Case
    {
        const char* what;
        std::function<double (VideoProjectorTest&)> actual;
        double expected;
    };
    // The first two values belong together. 0.489957 is 2 atan(0.25), the horizontal angle for a
    // throw ratio of 2. At 16 : 9 the tangent of half the vertical angle is 0.25 * 9 / 16 =
    // 0.140625, which gives 0.279418. For the limit of 170 degrees the throw ratio is 0.5 / tan(85
    // degrees), about 0.04374.
    const Case cases[] = {
        { "new horizontal", [] (auto& t) { return t.projector->optics.horizontal.getValue(); }, 0.489957326254 },
        { "new vertical", [] (auto& t) { return t.projector->optics.vertical.getValue(); }, 0.279417746523 },
        { "throw ratio 1", [] (auto& t) { t.projector->optics.throwRatio.setValue (1.0); return t.projector->optics.horizontal.getValue(); }, 2.0 * std::atan (0.5) },
        { "175 degrees stores 170", [] (auto& t) { t.projector->optics.horizontal.setValue (175.0 * degree); return t.projector->optics.horizontal.getValue(); }, 170.0 * degree },
        { "175 degrees gives its throw ratio", [] (auto& t) { t.projector->optics.horizontal.setValue (175.0 * degree); return t.projector->optics.throwRatio.getValue(); }, 0.0437443310 },
        { "near at focal distance 4", [] (auto& t) { t.projector->optics.focalDistance.setValue (4.0); return t.projector->optics.clippingDistances.getNear(); }, 0.04 },
        { "far at focal distance 4", [] (auto& t) { t.projector->optics.focalDistance.setValue (4.0); return t.projector->optics.clippingDistances.getFar(); }, 40.0 },
        { "a surface 3 m ahead",
          [] (auto& t) {
              // This surface lies behind the projector, which looks along -z, but nearer than the
              // other one. HitPlane reports a hit there too, so a measure by distance alone would
              // give 2 and not 3.
              t.addSurfaceAt ({ 0.0f, 0.0f, 2.0f });
              t.addSurfaceAt ({ 0.0f, 0.0f, -3.0f });
              t.projector->optics.autoFocalDistance.setValue (true);
              t.projector->optics.updateAutomaticFocalDistance();
              return t.projector->optics.focalDistance.getValue();
          },
          3.0 },
        { "only a surface behind",
          [] (auto& t) {
              // With nothing ahead the measure finds no distance, and the focal distance keeps its
              // initial 10.
              t.addSurfaceAt ({ 0.0f, 0.0f, 2.0f });
              t.projector->optics.updateAutomaticFocalDistance();
              return t.projector->optics.focalDistance.getValue();
          },
          10.0 },
        { "default diffuse", [] (auto& t) { return t.projector->computeLightLevel (500.0); }, 4.0 * (16.0 / 9.0) * 5000.0 / 500.0 },
        { "mirrored frame at 100 m",
          [] (auto& t) {
              // At this distance the construction from projected points would turn the z axis
              // over, so the case shows that the view matrix does not depend on it.
              t.projector->optics.focalDistance.setValue (100.0);
              t.enableMirror ({ 0.2f, 0.1f, -0.5f }, -0.6);
              const auto world = glm::dmat4 (t.projector->worldMatrix.getMatrix());
              auto& mirror = *t.projector->mirror.get();
              const glm::dmat4 placement (mirror.getMatrix());
              // Column 3 of the mirror's placement is a point on the mirror and column 1, its y
              // axis, is the normal. The inverse is taken because a view matrix leads from the
              // world into the projector's space.
              const auto expected = glm::inverse (world * reflectionIn (glm::dvec3 (placement[3]), glm::dvec3 (placement[1])));
              return maxDifference (glm::dmat4 (t.projector->getViewMatrix()), expected);
          },
          0.0 },
    };
    for (const auto& c : cases)
    {
        // Removes the projector and the surfaces of the previous case. The following SetUp() puts
        // a new projector in place, so no case sees the settings of another.
        setup->stage.elements.clear (false);
        SetUp();
        // An expected 0.0 marks the matrix case, whose entries come from float matrices and need
        // the wider bound of 1e-6. The scalar cases are held to 1e-8.
        EXPECT_NEAR (c.actual (*this), c.expected, c.expected == 0.0 ? 1e-6 : 1e-8) << c.what;
    }
}

TEST_F (VideoProjectorTest, TheMirroredFrameIsTheProjectorsImageInTheMirrorWhereverTheFocus)
{
    // The projector hangs turned and moved; the mirror is on its axis, 30 cm ahead.
    auto* placement = static_cast<vimor::PositionOrientation3dPlacement*> (projector->getPlacement());
    // The rotation acts first and the translation after it, so the projector turns about its own
    // centre and then moves to (1, 4, 2).
    placement->setMatrix (glm::translate (glm::mat4 (1.0f), { 1.0f, 4.0f, 2.0f }) * glm::rotate (glm::mat4 (1.0f), 0.4f, glm::vec3 (0.0f, 1.0f, 0.0f)));
    vimor::updateStageWorldMatrices (setup->stage);
    // The angle is -30 degrees in radians. The position is in the projector's own space, so the
    // mirror stays on the axis although the projector is turned.
    enableMirror ({ 0.0f, 0.0f, -0.3f }, -0.5235987755982988);
    const glm::dmat4 placed (projector->mirror->getMatrix());
    const auto reflection = reflectionIn (glm::dvec3 (placed[3]), glm::dvec3 (placed[1]));

    // Below about 50 m the construction from projected points gives the same frame.
    projector->optics.focalDistance.setValue (4.0);
    // The two frames are built independently in single precision and compared with a double
    // precision reference, hence a bound of 1e-5 here.
    EXPECT_LT (maxDifference (glm::dmat4 (frameFromProjectedPoints (*projector)), reflection), 1e-5);
    EXPECT_LT (maxDifference (glm::dmat4 (projector->getMirrorMatrix()), reflection), 1e-6);

    // Beyond it, that construction turns the z axis over; the reflection does not move.
    projector->optics.focalDistance.setValue (100.0);
    // For a point one unit ahead the projected depth is (far + near - 2 far near) / (far - near).
    // Focal distance 4 gives near 0.04 and far 40, so about 0.92; 100 gives 1 and 1000, so -1. The
    // sign change flips the projected direction, and the negative product shows z axes of opposite
    // sign.
    EXPECT_LT (frameFromProjectedPoints (*projector)[2][2] * (float) reflection[2][2], 0.0f);
    EXPECT_LT (maxDifference (glm::dmat4 (projector->getMirrorMatrix()), reflection), 1e-6);

    // Where the projected depth is 0 (1/near + 1/far = 2) the frame is still finite.
    projector->optics.focalDistance.setValue (50.05);
    // With near = focal distance / 100 and far = 10 times it, 1/near + 1/far is 100.1 / focal
    // distance. At 50.05 this is 2, so the depth of the point one unit ahead vanishes there.
    const auto view = projector->getViewMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_TRUE (std::isfinite (view[c][r]));
    EXPECT_LT (maxDifference (glm::dmat4 (view), glm::inverse (glm::dmat4 (projector->worldMatrix.getMatrix()) * reflection)), 1e-5);

    // The mirror frame sits on the mirror's placement; a disabled mirror is the projector itself.
    EXPECT_LT (maxDifference (glm::dmat4 (projector->mirror->getMatrix() * projector->getMirroredFrame()), reflection), 1e-5);
    // Disabling leaves the mirror's placement as it is, but the view matrix then comes from the
    // projector's world matrix alone.
    projector->mirror.enabled.setValue (false);
    EXPECT_LT (maxDifference (glm::dmat4 (projector->getViewMatrix()), glm::inverse (glm::dmat4 (projector->worldMatrix.getMatrix()))), 1e-6);
}

TEST_F (VideoProjectorTest, ReflectingOnTheMirrorGivesTheReflectedDirectionAndThePointMet)
{
    enableMirror ({ 0.0f, 0.0f, -0.1f }, -0.5235987755982988);
    const auto ahead = projector->reflectOnMirror ({ 0.0f, 0.0f, -1.0f });
    // The hit point and the direction are only examined after a hit, so a miss ends the test here.
    ASSERT_TRUE (ahead.hits);
    // The mirror's position is on the axis at z = -0.1, and tilting it about that point does not
    // move the place where the axis meets it.
    EXPECT_NEAR (ahead.hitPoint.z, -0.1f, 1e-6f);
    EXPECT_NEAR (glm::length (ahead.direction), 1.0f, 1e-6f);
    // A mirror tilted by 30 degrees about x sends the axis 60 degrees off, towards −y.
    EXPECT_NEAR (ahead.direction.y, -std::sin (glm::pi<float>() / 3.0f), 1e-6f);
    // The mirror is tilted about x, so its plane still contains the x direction. A ray along x
    // runs parallel to it and has no hit.
    EXPECT_FALSE (projector->reflectOnMirror ({ 1.0f, 0.0f, 0.0f }).hits);
}

TEST_F (VideoProjectorTest, TheOpticsCoupleTheirVariablesOnlyAsTheyShould)
{
    auto& optics = projector->optics;
    qel::IgnoreVariableDependenciesDeclarator declarator;
    EXPECT_TRUE (optics.isVariableEditable (&optics.focalDistance, declarator));
    optics.autoFocalDistance.setValue (true);
    // While the focal distance is measured automatically, it is no longer offered for editing by
    // hand.
    EXPECT_FALSE (optics.isVariableEditable (&optics.focalDistance, declarator));

    // Manual clipping distances stay when the focus moves.
    optics.clippingDistances.automatic.setValue (false);
    optics.focalDistance.setValue (4.0);
    // Automatic distances for a focal distance of 4 would be 0.04 and 40. The values that belong
    // to the initial 10, which are 0.1 and 100, have to remain.
    EXPECT_DOUBLE_EQ (optics.clippingDistances.getNear(), 0.1);
    EXPECT_DOUBLE_EQ (optics.clippingDistances.getFar(), 100.0);

    // The vertical angle leads the throw ratio, within 1 to 170 degrees.
    optics.vertical.setValue (0.1 * degree);
    // 0.1 degrees lies below the range and is raised to the lower limit of 1 degree.
    EXPECT_NEAR (optics.vertical.getValue(), 1.0 * degree, 1e-12);
    // The horizontal angle and the throw ratio stay tied by horizontal = 2 atan(0.5 / throw
    // ratio), also when the change began at the vertical angle.
    EXPECT_NEAR (optics.horizontal.getValue(), 2.0 * std::atan (0.5 / optics.throwRatio.getValue()), 1e-12);

    // A new canvas shape moves the vertical angle and keeps the throw ratio.
    const double t = optics.throwRatio.getValue();
    // The canvas measures 1920 by 1080. Dividing both by 120 gives the reduced ratio 16 : 9 that
    // the checks expect.
    optics.adaptToCanvas (projector->processor);
    auto* ratio = optics.customAspectRatio.get();
    EXPECT_EQ (ratio->getNumerator(), 16);
    EXPECT_EQ (ratio->getDenominator(), 9);
    EXPECT_DOUBLE_EQ (optics.throwRatio.getValue(), t);
}

TEST_F (VideoProjectorTest, AMovedProjectorMeasuresItsFocusOnceAndOnlyWhenAutomatic)
{
    addSurfaceAt ({ 0.0f, 0.0f, -3.0f });
    auto& optics = projector->optics;
    vimor::FrameInformation frame;
    // While the focus is manual, nothing is measured and the request waits.
    optics.postUpdate (frame);
    // Two effects are checked: the distance is still the initial 10, and the request is still
    // pending, so switching to automatic later is enough to have it carried out.
    EXPECT_DOUBLE_EQ (optics.focalDistance.getValue(), 10.0);
    EXPECT_TRUE (optics.isFocalDistanceUpdatePending());
    optics.autoFocalDistance.setValue (true);
    optics.postUpdate (frame);
    EXPECT_NEAR (optics.focalDistance.getValue(), 3.0, 1e-6);
    EXPECT_FALSE (optics.isFocalDistanceUpdatePending());
    // Without a hit (the surface is 3 m behind after a half turn) the focal distance stays.
    auto* placement = static_cast<vimor::PositionOrientation3dPlacement*> (projector->getPlacement());
    // After half a turn about y the projector looks along +z, away from the surface at z = -3.
    placement->setMatrix (glm::rotate (glm::mat4 (1.0f), glm::pi<float>(), glm::vec3 (0.0f, 1.0f, 0.0f)));
    vimor::updateStageWorldMatrices (setup->stage);
    EXPECT_TRUE (optics.isFocalDistanceUpdatePending());
    // False tells the caller that no surface was found ahead. The focal distance then keeps the
    // last measured 3 and is not reset to its initial value.
    EXPECT_FALSE (optics.updateAutomaticFocalDistance());
    EXPECT_NEAR (optics.focalDistance.getValue(), 3.0, 1e-6);
    // Moving it sets the flag through the world matrix; the measure follows the surface.
    placement->setMatrix (glm::translate (glm::mat4 (1.0f), { 0.0f, 0.0f, 1.0f }));
    vimor::updateStageWorldMatrices (setup->stage);
    EXPECT_TRUE (optics.isFocalDistanceUpdatePending());
    optics.postUpdate (frame);
    EXPECT_FALSE (optics.isFocalDistanceUpdatePending());
    // The projector is now at z = 1 and faces -z again, so the surface at z = -3 is 4 away. The
    // far distance follows as ten times that.
    EXPECT_NEAR (optics.focalDistance.getValue(), 4.0, 1e-6);
    EXPECT_NEAR (optics.clippingDistances.getFar(), 40.0, 1e-5);
}

TEST_F (VideoProjectorTest, TheLightCarriesTheProjectorsPictureFrustumAndLevel)
{
    auto* shader = dynamic_cast<TestProjectorLightShader*> (projector->getLightShader (nullptr, nullptr, 500.0));
    ASSERT_NE (shader, nullptr);
    // The level is 4 * (16 / 9) * 5000 / 500, about 71.1: intensity times aspect ratio times 4,
    // divided by the last argument of getLightShader().
    EXPECT_NEAR (component (shader->diffuseColor, 0), 4.0 * (16.0 / 9.0) * 5000.0 / 500.0, 1e-8);
    EXPECT_NEAR (component (shader->diffuseColor, 2), 71.1, 0.02);
    EXPECT_DOUBLE_EQ (shader->contrast.getValue(), 500.0);
    EXPECT_DOUBLE_EQ (shader->influenceRadius.getValue(), 100.0);
    EXPECT_DOUBLE_EQ (shader->shadowParameters.bias.getValue(), 0.1);
    EXPECT_DOUBLE_EQ (shader->shadowParameters.intensity.getValue(), 1.0);
    // In canvas space: the optics' centre lands at (0.5, 0.5) of the picture, its top-left corner at (0, 0).
    const glm::mat4 canvasMap { glm::vec4 (0.5f, 0, 0, 0), glm::vec4 (0, -0.5f, 0, 0), glm::vec4 (0, 0, 1, 0), glm::vec4 (0.5f, 0.5f, 0, 1) };
    // Compared exactly, because both sides are the product of the same two float matrices in the
    // same order.
    EXPECT_EQ (shader->frustumMatrix.getMatrix(), canvasMap * projector->optics.getProjectionMatrix());
    // Takes the top-left corner (-1, 1) from clip space back into the projector's space and sends
    // it through the frustum matrix: x becomes 0.5 * (-1) + 0.5 = 0 and y becomes -0.5 * 1 + 0.5 =
    // 0.
    const glm::vec4 corner = shader->frustumMatrix.getMatrix() * glm::inverse (projector->optics.getProjectionMatrix()) * glm::vec4 (-1.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR (corner.x / corner.w, 0.0f, 1e-6f);
    EXPECT_NEAR (corner.y / corner.w, 0.0f, 1e-6f);
    // The same shader is used again, with the level of the new settings.
    projector->processor.opacity.setValue (0.5);
    projector->luminance.intensityMultiplier.setValue (2.0);
    // The call updates the shader handed out before and returns it again, so values read from an
    // earlier call are overwritten and have to be copied if they are still needed.
    EXPECT_EQ (projector->getLightShader (nullptr, nullptr, 1000.0), shader);
    // The multiplier 2 and the opacity 0.5 cancel out. Against the first level only the divisor
    // has doubled, from 500 to 1000, which halves 71.1 to about 35.6.
    EXPECT_NEAR (component (shader->diffuseColor, 1), 4.0 * (16.0 / 9.0) * 5000.0 * 2.0 * 0.5 / 1000.0, 1e-8);
    // Through the mirror the light sits at the projector's image.
    enableMirror ({ 0.0f, 0.0f, -0.5f }, -0.25 * glm::pi<double>());
    // The result can be ignored here, since the call refreshes the same shader object that the
    // test already holds.
    projector->getLightShader (nullptr, nullptr, 500.0);
    EXPECT_EQ (shader->lightWorldMatrix.getMatrix(), projector->worldMatrix.getMatrix() * projector->getMirrorMatrix());
    // The two matrices are set as separate variables, so this makes sure that they still belong
    // together once the mirror is involved.
    EXPECT_LT (maxDifference (glm::dmat4 (shader->inverseLightWorldMatrix.getMatrix()), glm::inverse (glm::dmat4 (shader->lightWorldMatrix.getMatrix()))), 1e-6);
}

TEST_F (VideoProjectorTest, WithoutPlacementThereIsNoLightAndThePlainView)
{
    projector->placement.set (nullptr, true);
    // Callers must expect null here: a projector without placement has no light shader at all.
    EXPECT_EQ (projector->getLightShader (nullptr, nullptr, 500.0), nullptr);
    EXPECT_EQ (projector->getViewMatrix(), glm::mat4 (1.0f));
    vimor::PlacementsState states;
    // The view from stored placement states follows the same rule as the direct one and falls back
    // to the identity.
    EXPECT_EQ (projector->getViewMatrixFor (states), glm::mat4 (1.0f));
}

TEST_F (VideoProjectorTest, TheProjectionVolumeOfAProjectorIsItsOptics)
{
    stagetest::placeAt (*projector, { 1.0f, 2.0f, 3.0f });
    vimor::updateStageWorldMatrices (setup->stage);
    glm::mat4 world (0.0f);
    // The returned pointer is the projector's own optics and not a copy, so it must not outlive
    // the projector. The world matrix comes back through the second argument.
    EXPECT_EQ (vimor::getProjectionFrustum (*projector, world), &projector->optics);
    EXPECT_EQ (world, projector->worldMatrix.getMatrix());
    // Another stage element writes its world matrix and has no volume.
    auto* surface = addSurfaceAt ({ 0.0f, 5.0f, 0.0f });
    // The matrix is written even though the result is null, so only the pointer tells whether
    // there is a volume.
    EXPECT_EQ (vimor::getProjectionFrustum (*surface, world), nullptr);
    EXPECT_EQ (stagetest::translationOf (world), glm::vec3 (0.0f, 5.0f, 0.0f));
}

TEST_F (VideoProjectorTest, TheProcessorLooksThroughTheProjectorsOptics)
{
    auto* placement = new vimor::PositionOrientation3dPlacement();
    placement->setMatrix (glm::rotate (glm::translate (glm::mat4 (1.0f), { 1.0f, 2.0f, 3.0f }), 0.3f, glm::vec3 (0.0f, 1.0f, 0.0f)));
    projector->placement.set (placement, true);
    vimor::updateStageWorldMatrices (setup->stage);
    // The projector itself is chosen as the camera of its own processor. The lambda below shows
    // what the processor makes of it: an affine camera with a frustum of its own.
    projector->processor.currentCamera.set (projector, true);

    const auto expectThroughOptics = [&] (const char* when) {
        auto& camera = projector->processor.getCurrentCamera();
        auto* affine = dynamic_cast<vimor::AffineCamera*> (&camera);
        // A failed assertion leaves only this lambda, not the test, so it guards the uses of the
        // pointer in here and nothing after the call.
        ASSERT_NE (affine, nullptr) << when;
        ASSERT_NE (affine->getFrustum(), nullptr) << when;
        EXPECT_NE (affine->getFrustum(), &projector->optics) << when << ": a copy, not the projector's own";
        EXPECT_EQ (affine->getFrustum()->getClass(), projector->optics.getClass()) << when;
        // The matrices are fetched through the processor, the way a rendering would get them, and
        // are then compared with the projector's optics and world matrix.
        glm::mat4 projection, view;
        projector->processor.getCurrentCameraMatrices (projection, view);
        EXPECT_LT (maxDifference (glm::dmat4 (projection), glm::dmat4 (projector->optics.getProjectionMatrix())), 1e-6) << when;
        EXPECT_LT (maxDifference (glm::dmat4 (view), glm::inverse (glm::dmat4 (projector->worldMatrix.getMatrix()))), 1e-5) << when;
    };
    expectThroughOptics ("first look");
    // Kept to compare addresses later: changes of the optics have to reach this object, and not a
    // new one made for each look.
    auto* frustum = dynamic_cast<vimor::AffineCamera&> (projector->processor.getCurrentCamera()).getFrustum();

    // Optics and placement change together before the second look, so a projection or a view left
    // over from the first look would show up.
    projector->optics.throwRatio.setValue (0.8);
    projector->optics.focalDistance.setValue (6.0);
    stagetest::placeAt (*projector, { -4.0f, 0.5f, 2.0f });
    vimor::updateStageWorldMatrices (setup->stage);
    expectThroughOptics ("after the optics and placement changed");
    EXPECT_EQ (dynamic_cast<vimor::AffineCamera&> (projector->processor.getCurrentCamera()).getFrustum(), frustum) << "the same frustum takes the new values";

    // An inactive projector no longer gives the camera.
    projector->setActivation (qel::ActivationState::inactive);
    // The projector is still set as the current camera. Its inactive state alone makes the
    // processor fall back to the default camera.
    EXPECT_EQ (&projector->processor.getCurrentCamera(), &projector->processor.defaultCamera);

    // A plain composition keeps a camera it is given.
    layer3dtest::Held<vimor::Compo> plain ("Compo");
    ASSERT_NE (plain.get(), nullptr);
    auto* camera = stagetest::make<vimor::AffineCamera> ("AffineCamera");
    ASSERT_NE (camera, nullptr);
    plain->cameras.append (camera, true);
    plain->currentCamera.set (camera, true);
    // The composition returns the very object it was given, whereas the projector's processor
    // answers with a camera of its own.
    EXPECT_EQ (&plain->getCurrentCamera(), camera);
}

TEST_F (VideoProjectorTest, TheProcessorRendersThroughTheProjectorAndDoesNotCountAsItsChange)
{
    EXPECT_EQ (projector->getCanvasOf (nullptr), static_cast<vimor::Canvas*> (&projector->processor));
    // The version is compared with this value after each change: the first change must leave it
    // alone, the second must alter it.
    const auto before = projector->computeContentVersion();
    projector->processor.opacity.setValue (0.25);
    // The opacity belongs to the processor, which draws the picture. Counting it would make each
    // change of the picture look like a change of the projector.
    EXPECT_EQ (projector->computeContentVersion(), before);
    projector->luminance.intensity.setValue (3000.0);
    EXPECT_NE (projector->computeContentVersion(), before);
    qel::IgnoreVariableDependenciesDeclarator declarator;
    // The mirror is hidden among the projector's variables while the optics are shown, although
    // both are members of it.
    EXPECT_FALSE (projector->isVariableVisible (&projector->mirror, declarator));
    EXPECT_TRUE (projector->isVariableVisible (&projector->optics, declarator));
}

TEST_F (VideoProjectorTest, OlderDocumentsLoadTheirMovedAndDroppedVariables)
{
    // The focal distance stands beside the optics in this text and has to end up inside them. The
    // entries window and gamma match no check below; the empty report shows that they are passed
    // over quietly while their neighbour intensity still loads.
    EXPECT_EQ (stagetest::load (*projector, "{focalDistance = 7.5, optics = {window = 3}, luminance = {gamma = 2.2, intensity = 8000}}", 0), "");
    EXPECT_DOUBLE_EQ (projector->optics.focalDistance.getValue(), 7.5);
    // The far distance is ten times 7.5, so the automatic clipping distances follow a loaded focal
    // distance just as they follow one set by hand.
    EXPECT_DOUBLE_EQ (projector->optics.clippingDistances.getFar(), 75.0);
    EXPECT_DOUBLE_EQ (projector->luminance.intensity.getValue(), 8000.0);
    // A new projector's mirror: 10 cm ahead, tilted by -30 degrees, disabled.
    layer3dtest::Held<vimor::VideoProjector> fresh ("VideoProjector");
    ASSERT_NE (fresh->mirror.get(), nullptr);
    // Disabled, yet the mirror object is there with its position and angle, so enabling it is
    // enough to use it.
    EXPECT_FALSE (fresh->mirror.isEnabled());
    EXPECT_NEAR (fresh->mirror->position.getVector().z, -0.1f, 1e-7f);
    EXPECT_NEAR (fresh->mirror->orientation.getAngle (0).getValue(), -30.0 * degree, 1e-9);
    ASSERT_NE (fresh->getPlacement(), nullptr);
    EXPECT_EQ (fresh->getPlacement()->getClass()->getName(), "PositionOrientation3dPlacement");
}

} // namespace videoProjectorTest
