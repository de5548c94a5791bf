// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The referential distortions on Mesa, applied through their node modifiers (so the hosting and
// the mask-applying vertex modifier run too) to points with varied tangent frames, one of them
// mirrored: positions, frames and rebuilt normals against the reference computed here from the
// objects' values, then the edge cases, one table.
#include "../ModifierTestSupport.h"
#include "ReferentialDistortionReference.h"

#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>
#include <string>

namespace referentialDistortionGLTest
{
using namespace modifierTestSupport;
using distortReference::Vec3;

/** A node modifier of the class named, its hosted object set up by the test. */
struct Distortion
{
    // The class is looked up by its registered name. What the test configures is the object the
    // modifier hosts, reached through hosted() and as().
    explicit Distortion (const char* className) : held (maskTestSupport3d::make (className)) {}

    vimor::ReferentialNodeModifier& modifier() const { return *held.as<vimor::ReferentialNodeModifier>(); }
    qel::Object& hosted() const { return *modifier().getShader(); }
    template <class T>
    T& as() const
    {
        // Casting to a reference makes a wrong class name throw std::bad_cast at once, where a
        // pointer cast would hand the test a null to dereference.
        return dynamic_cast<T&> (hosted());
    }

    /** Weights the change by a mask of one value with constant derivatives. */
    void mask (double value, glm::dvec2 derivative)
    {
        // Call this at most once per Distortion. A second call would append another mask to the
        // modifier, while maskValue and maskDerivative keep just the last one, and weight() would
        // then describe a different mask stack from the one drawn.
        auto* constant = maskTestSupport3d::create<TestConstantVertexMask> ("TestConstantVertexMask");
        constant->value.setValue (value, false);
        constant->derivative.setValue (derivative.x, derivative.y, false);
        modifier().masks.append (constant, false);
        // Kept on the test's side so that weight() can work out the expected result without
        // reading anything back from the mask objects.
        maskValue = value;
        maskDerivative = derivative;
    }

    /** The weight and derivatives the applier hands the distortion. */
    distortReference::Weight weight() const
    {
        // Intensity and mask value are both clamped to 0..1 and multiplied; the derivatives are
        // scaled by the intensity but not clamped. With intensity 0.9, mask 0.7 and derivatives
        // (0.3, -0.2) the weight is 0.63 and its derivatives are (0.27, -0.18).
        const double intensity = std::clamp (modifier().intensity.getValue(), 0.0, 1.0);
        return { intensity * std::clamp (maskValue, 0.0, 1.0), intensity * maskDerivative };
    }

    vimortest::Held held;
    // A value of 1 with zero derivatives stands for no mask, so the weight is then the clamped
    // intensity.
    double maskValue = 1.0;
    glm::dvec2 maskDerivative { 0.0 };
};

// Widens the single-precision input to the double precision in which the reference works.
distortReference::Frame frameOf (const Point& p)
{
    return { Vec3 (p.position), Vec3 (p.tangent), Vec3 (p.bitangent), Vec3 (p.normal) };
}

// The default tangents along x and y give a normal along +z. Tangent and bitangent are stored as
// passed, without normalizing.
Point pointAt (glm::vec3 position, glm::vec3 tangent = { 1, 0, 0 }, glm::vec3 bitangent = { 0, 1, 0 })
{
    Point p;
    p.position = position;
    p.tangent = tangent;
    p.bitangent = bitangent;
    // The two directions must not be parallel or zero, since the cross product would then be zero
    // and normalizing it would not give a finite normal.
    p.normal = glm::normalize (glm::cross (tangent, bitangent));
    return p;
}

bool isFinite (const glm::vec3& v)
{
    return std::isfinite (v.x) && std::isfinite (v.y) && std::isfinite (v.z);
}

// Gives the box unequal edges, an offset and a rotation, so that a mapping that skipped the box's
// matrix or applied its parts in the wrong order would miss the reference.
void placeBox (Distortion& d, glm::vec3 size)
{
    auto& box = d.as<vimor::BoxifyReferentialModifier>();
    box.size.setSize (size.x, size.y, size.z);
    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (box.placement.get());
    // ASSERT leaves this helper alone, not the test that called it: after a failure here the case
    // still runs, with the box sized but not placed.
    ASSERT_NE (placement, nullptr);
    placement->position.setValue (0.3, -0.2, 0.1, true);
    placement->orientation.setAngles ({ 0.4f, -0.3f, 0.7f });
}

// The angles are radians, as the reference passes them straight to cos and sin. Passing a zero
// vector as rotation and ones as scale leaves a pure translation.
void setTransform (Distortion& d, glm::vec3 anchor, glm::vec3 translation, glm::vec3 rotation, glm::vec3 scale)
{
    auto& t = d.as<vimor::Transform3dReferentialModifier>();
    t.anchor.setValue (anchor.x, anchor.y, anchor.z, true);
    t.translation.setValue (translation.x, translation.y, translation.z, true);
    t.rotation.setAngles (rotation);
    t.scale.setSize (scale.x, scale.y, scale.z);
}

// The reference reads its parameters from the same hosted object that the shader was fed from, so
// a case states its settings once and needs no expected numbers. Position, tangent, bitangent and
// normal are then compared point by point.
TEST_F (ModifierGLTest, ReferentialDistortionsMoveTheTestPointsAsTheirReference)
{
    struct Case
    {
        const char* what;
        const char* cls;
        double intensity;
        std::function<void (Distortion&)> setUp;
        /** Frames come from finite differences of step 0.001 in single precision: 1e-3. */
        double frameTolerance = 1e-3;
    };
    // A case that leaves out the last field gets the finite-difference tolerance. Set position and
    // quantize compute their frames directly, without dividing a small difference by 0.001, and
    // are therefore held to 1e-5.
    const Case cases[] = {
        { "spherify, defaults", "SpherifyNodeModifier", 1.0, [] (Distortion&) {} },
        { "spherify, moved sphere at half", "SpherifyNodeModifier", 0.5,
          [] (Distortion& d) {
              // With the intensity at 0.5 each point should land halfway between where it was and
              // its place on the sphere of radius 1.5 about the moved centre.
              auto& s = d.as<vimor::SpherifyReferentialModifier>();
              s.sphere.center.setValue (0.2, -0.1, 0.3, true);
              s.sphere.radius.setValue (1.5, true);
          } },
        { "boxify, defaults", "BoxifyNodeModifier", 1.0, [] (Distortion&) {} },
        { "boxify, sized and placed box, masked", "BoxifyNodeModifier", 0.9,
          [] (Distortion& d) {
              placeBox (d, { 2.0f, 1.0f, 0.5f });
              // The weight becomes 0.9 * 0.7 = 0.63. The reference's byMapping does not use the
              // derivatives, so this case also expects non-zero ones to leave the boxified frame
              // alone.
              d.mask (0.7, { 0.3, -0.2 });
          } },
        { "set position", "SetPositionNodeModifier", 0.3, [] (Distortion& d) { d.as<vimor::SetPositionReferentialModifier>().position.setValue (0.5, -1.0, 2.0, true); },
          1e-5 },
        { "quantize, coarse grid off the points", "QuantizeNodeModifier", 0.6,
          [] (Distortion& d) {
              // The floor in the mapping jumps at a cell border. A point lying on one could snap
              // to different cells in single and double precision, so the centre and size have to
              // keep the borders away from the test points.
              auto& q = d.as<vimor::QuantizeReferentialModifier>();
              q.center.setValue (0.05, 0.02, -0.01, true);
              q.size.setValue (0.3, true);
          },
          1e-5 },
        { "3D transform", "Transform3dNodeModifier", 1.0,
          [] (Distortion& d) { setTransform (d, { 0.1f, -0.2f, 0.3f }, { 0.5f, 0.25f, -1.0f }, { 0.3f, -0.6f, 0.9f }, { 1.5f, 0.5f, 2.0f }); } },
        { "3D transform, masked with derivatives", "Transform3dNodeModifier", 0.8,
          [] (Distortion& d) {
              setTransform (d, { 0.1f, -0.2f, 0.3f }, { 0.5f, 0.25f, -1.0f }, { 0.3f, -0.6f, 0.9f }, { 1.5f, 0.5f, 2.0f });
              // The weight is 0.8 * 0.6 = 0.48 and its derivatives are (0.64, -0.32). The
              // reference therefore evaluates the transform at weight 0.48064 for the tangent's
              // step of 0.001 and at 0.47968 for the bitangent's.
              d.mask (0.6, { 0.8, -0.4 });
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new modifier per case keeps masks and settings from carrying over to the next one.
        Distortion d (c.cls);
        d.modifier().intensity.setValue (c.intensity, false);
        c.setUp (d);
        const auto results = capture (d.modifier());
        // Stops the test before the loop can index past the end of either list.
        ASSERT_EQ (results.size(), testPoints().size());
        for (size_t i = 0; i < results.size(); ++i)
        {
            // weight() is read after setUp has run, so it includes a mask that the case added.
            const auto expected = distortReference::apply (d.hosted(), frameOf (testPoints()[i]), d.weight());
            const std::string what = std::string (c.what) + ", point " + std::to_string (i);
            // Positions do not go through the division by the finite-difference step, so they are
            // held to 1e-5 in all cases, whatever the frame's tolerance.
            expectNear (results[i].position, glm::vec3 (expected.position), 1e-5, what + " position");
            expectNear (results[i].tangent, glm::vec3 (expected.tangent), c.frameTolerance, what + " tangent");
            expectNear (results[i].bitangent, glm::vec3 (expected.bitangent), c.frameTolerance, what + " bitangent");
            // A frame whose plane maps onto a line (a tangent plane across a box face) has no normal.
            if (glm::length (glm::cross (expected.tangent, expected.bitangent)) > 1e-6)
                expectNear (results[i].normal, glm::vec3 (expected.normal), c.frameTolerance, what + " normal");
            // A tolerance of 0 demands that the colour passes through unchanged.
            expectNear (results[i].color, testPoints()[i].color, 0.0, what + " colour");
        }
    }
}

// Unlike the comparison with the reference, these cases state their expected values outright, so
// they would also catch a mistake that shader and reference had in common. Each case brings its
// own points and its own check.
TEST_F (ModifierGLTest, ReferentialDistortionsHandleTheirEdgeCases)
{
    // The anchor case captures this by reference in both of its lambdas, so it has to be declared
    // outside the table and outlive the loop.
    const glm::vec3 anchor { 1.0f, 2.0f, 3.0f };
    // The directions include a face centre (1, 0, 0), a cube corner (-1, -1, 1) and an edge where
    // x and y tie (-0.7, 0.7, 0.05). The corner one starts near (-1.155, -1.155, 1.155) and should
    // end at (-0.5, -0.5, 0.5).
    std::vector<Point> radiusTwo;
    for (glm::vec3 direction : { glm::vec3 (1, 0, 0), glm::vec3 (0.3f, -0.8f, 0.5f), glm::vec3 (-1, -1, 1), glm::vec3 (0.1f, 0.2f, -0.9f), glm::vec3 (-0.7f, 0.7f, 0.05f) })
        radiusTwo.push_back (pointAt (2.0f * glm::normalize (direction)));

    struct Case
    {
        const char* what;
        const char* cls;
        double intensity;
        std::function<void (Distortion&)> setUp;
        std::vector<Point> points;
        // Receives the input point and its result, for checks that relate the two.
        std::function<void (const Point&, const Result&)> check;
    };
    const Case cases[] = {
        { "spherify at weight 1 puts every point on the sphere", "SpherifyNodeModifier", 1.0,
          [] (Distortion& d) { d.as<vimor::SpherifyReferentialModifier>().sphere.radius.setValue (0.8, true); }, testPoints(),
          [] (const Point&, const Result& r) { EXPECT_NEAR (glm::length (r.position), 0.8f, 1e-5); } },
        { "spherify leaves the centre where it is", "SpherifyNodeModifier", 1.0, [] (Distortion& d) { d.as<vimor::SpherifyReferentialModifier>().sphere.center.setValue (0.5, 0.5, 0.5, true); }, { pointAt ({ 0.5f, 0.5f, 0.5f }) }, [] (const Point& p, const Result& r) {
              expectNear (r.position, p.position, 1e-6, "position");
              // At the centre the distance is zero and there is no direction to push along, so the
              // point stays. One finite-difference step away the mapping already jumps to the
              // sphere, so the frame is checked just for being finite.
              EXPECT_TRUE (isFinite (r.tangent) && isFinite (r.normal)); } },
        { "boxify pushes a tie of x and y along y, of all three along z", "BoxifyNodeModifier", 1.0, [] (Distortion&) {}, { pointAt ({ 0.3f, -0.3f, 0.1f }), pointAt ({ 0.2f, 0.2f, 0.2f }), pointAt ({ -0.1f, 0.05f, 0.1f }) }, [] (const Point& p, const Result& r) {
              const glm::vec3 a = glm::abs (p.position);
              // The largest coordinate is the one scaled to 0.5; x needs no branch because in none
              // of the three points is it larger than both others. (0.3, -0.3, 0.1) is divided by
              // 0.3 and halved, giving (0.5, -0.5, 0.167), and (-0.1, 0.05, 0.1) gives (-0.5,
              // 0.25, 0.5).
              const float onFace = a.z >= a.x && a.z >= a.y ? a.z : a.y;
              expectNear (r.position, p.position * (0.5f / onFace), 1e-5, "on the face"); } },
        { "boxify maps a sphere of radius 2 onto the unit cube", "BoxifyNodeModifier", 1.0, [] (Distortion&) {}, radiusTwo,
          [] (const Point& p, const Result& r) {
              const glm::vec3 a = glm::abs (r.position);
              // On the surface of the unit cube the largest absolute coordinate is half an edge,
              // 0.5.
              EXPECT_NEAR (std::max ({ a.x, a.y, a.z }), 0.5f, 1e-5);
              EXPECT_NEAR (glm::length (glm::cross (r.position, p.position)), 0.0f, 1e-5) << "along the ray";
          } },
        { "a box of zero width leaves points finite and in place", "BoxifyNodeModifier", 1.0,
          [] (Distortion& d) { d.as<vimor::BoxifyReferentialModifier>().size.setSize (0.0, 1.0, 1.0); }, testPoints(),
          [] (const Point& p, const Result& r) {
              // A zero edge makes the box's matrix singular, so it has no inverse to take points
              // into the box's frame. The mapping must then fall back to the identity instead of
              // spreading infinities or NaNs through position and frame.
              EXPECT_TRUE (isFinite (r.position) && isFinite (r.tangent) && isFinite (r.bitangent) && isFinite (r.normal));
              expectNear (r.position, p.position, 1e-6, "position");
          } },
        { "quantize snaps (0.25, -0.05, 0) down to (0.2, -0.1, 0) and directions onto their axes", "QuantizeNodeModifier", 1.0, [] (Distortion&) {}, { pointAt ({ 0.25f, -0.05f, 0.0f }, { -0.9f, 0.3f, 0.0f }, { 0.5f, 0.5f, 0.1f }) }, [] (const Point&, const Result& r) {
              // In steps of 0.1, 0.25 is cell 2 and gives 0.2, while -0.05 is cell -1 and gives
              // -0.1. Truncating towards zero would wrongly give 0 for the negative coordinate.
              expectNear (r.position, glm::vec3 (0.2f, -0.1f, 0.0f), 1e-6, "position");
              expectNear (r.tangent, glm::vec3 (-1.0f, 0.0f, 0.0f), 1e-6, "tangent");
              // The comparison of x with y is strict, so for (0.5, 0.5, 0.1) x loses the tie, and
              // y then beats z.
              expectNear (r.bitangent, glm::vec3 (0.0f, 1.0f, 0.0f), 1e-6, "bitangent of a tie of x and y"); } },
        { "quantize of size 0 changes nothing", "QuantizeNodeModifier", 1.0, [] (Distortion& d) { d.as<vimor::QuantizeReferentialModifier>().size.setValue (0.0, true); },
          testPoints(),
          [] (const Point& p, const Result& r) {
              expectNear (r.position, p.position, 1e-6, "position");
              // The expected tangent is normalized because quantize normalizes its blended
              // directions even where a size of 0 leaves them unsnapped.
              expectNear (r.tangent, glm::normalize (p.tangent), 1e-6, "tangent");
          } },
        { "set position at weight 1 collapses points and keeps their frames as they are", "SetPositionNodeModifier", 1.0,
          [] (Distortion& d) { d.as<vimor::SetPositionReferentialModifier>().position.setValue (0.5, -1.0, 2.0, true); }, testPoints(),
          [] (const Point& p, const Result& r) {
              expectNear (r.position, glm::vec3 (0.5f, -1.0f, 2.0f), 1e-6, "position");
              // With all points on one spot, a frame taken from finite differences would be zero
              // and could not be normalized. Set position therefore passes the input's tangents
              // through, without normalizing them either.
              expectNear (r.tangent, p.tangent, 1e-6, "tangent");
              expectNear (r.bitangent, p.bitangent, 1e-6, "bitangent");
          } },
        { "3D transform moves a point at the anchor by the translation, then scales it", "Transform3dNodeModifier", 1.0, [&] (Distortion& d) { setTransform (d, anchor, { 1.0f, 0.0f, 0.0f }, glm::vec3 (0.0f), glm::vec3 (2.0f)); }, { pointAt (anchor) }, [&] (const Point&, const Result& r) { expectNear (r.position, anchor + glm::vec3 (2.0f, 0.0f, 0.0f), 1e-5, "position"); } },
        { "3D transform at weight 0 is the identity", "Transform3dNodeModifier", 0.0,
          [] (Distortion& d) { setTransform (d, { 0.1f, 0.0f, 0.0f }, { 1.0f, 2.0f, 3.0f }, { 0.5f, 0.5f, 0.5f }, glm::vec3 (3.0f)); }, testPoints(),
          [] (const Point& p, const Result& r) {
              // At weight 0 the translation, rotation and scale set above must all drop out, and
              // the anchor, subtracted before and added after, cancels.
              expectNear (r.position, p.position, 1e-6, "position");
              expectNear (r.tangent, p.tangent, 1e-6, "tangent");
              expectNear (r.bitangent, p.bitangent, 1e-6, "bitangent");
          } },
        { "3D transform bends the frame by the mask's derivatives", "Transform3dNodeModifier", 1.0,
          [] (Distortion& d) {
              setTransform (d, glm::vec3 (0.0f), { 0.0f, 1.0f, 0.0f }, glm::vec3 (0.0f), glm::vec3 (1.0f));
              // With a pure translation of 1 along y, the point's y offset equals the weight, so
              // the frame's change can be read off directly from the mask's derivatives.
              d.mask (0.5, { 0.25, -0.5 });
          },
          testPoints(),
          [] (const Point& p, const Result& r) {
              expectNear (r.position, p.position + glm::vec3 (0.0f, 0.5f, 0.0f), 1e-5, "position");
              // One step of 0.001 along the tangent raises the weight from 0.5 to 0.50025. The
              // extra 0.00025 of height divided by the step is the 0.25 expected in y; the
              // bitangent's derivative of -0.5 gives -0.5 the same way.
              expectNear (r.tangent - p.tangent, glm::vec3 (0.0f, 0.25f, 0.0f), 1e-3, "tangent");
              expectNear (r.bitangent - p.bitangent, glm::vec3 (0.0f, -0.5f, 0.0f), 1e-3, "bitangent");
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Distortion d (c.cls);
        d.modifier().intensity.setValue (c.intensity, false);
        c.setUp (d);
        const auto results = capture (d.modifier(), c.points);
        ASSERT_EQ (results.size(), c.points.size());
        for (size_t i = 0; i < results.size(); ++i)
        {
            // Nested inside the case's own trace, so a failure in check names both the case and
            // the point.
            SCOPED_TRACE ("point " + std::to_string (i));
            c.check (c.points[i], results[i]);
        }
    }
}

/** Writes the inverse mapping of the vertex modifier it points at into the position, and its
    scaling factor into the first texture coordinate. */
class InverseProbeModifier : public vimor::VertexModifier
{
    QEL_OBJECT (InverseProbeModifier, vimor::VertexModifier)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The inverse mapping is a shader function whose second argument returns the scaling
        // factor. Capture reads back vertex attributes, so the factor has to travel in one, and
        // the texture coordinate is free for that here.
        declareProbeText (c, "shaderSourceCode",
                          "#include \"VertexModifier.kglsl\"\n"
                          "struct InverseProbeModifier : VertexModifier\n"
                          "{\n"
                          "    VertexModifier target;\n"
                          "    void compute (inout VertexAttributes attributes, float intensity, vec2 maskDerivative)\n"
                          "    {\n"
                          "        float scalingFactor;\n"
                          "        attributes.position = target.inverseTransformPosition (attributes.position, scalingFactor);\n"
                          "        attributes.texCoord = vec2 (scalingFactor, 0.0);\n"
                          "    }\n"
                          "};\n");
    }
    // The variable has the same name as the member target in the shader struct above; rename the
    // two together.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&InverseProbeModifier::target, "WeakPointer(VertexModifier)", "target"); }
    InverseProbeModifier() : VertexModifier (staticMetaClass) { target.setParent (this); }
    // Detaches from the target before the pointer member itself is destroyed. The target belongs
    // to the modifier under test, not to the probe.
    ~InverseProbeModifier() override { target.set (nullptr, false); }

    qel::WeakPointer<vimor::VertexModifier> target;
};

// Makes the probe class known by name, so that the test can create it through findClassByName like
// a class of the plugins.
class InverseProbeLibrary : public qel::Library
{
public:
    InverseProbeLibrary() { qel::declareClass<InverseProbeModifier> (*this, "InverseProbeModifier", "VertexModifier"); }
    ~InverseProbeLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "InverseProbes"; }
};

/** The node modifiers' suite with the inverse probe registered before the shader sources load. */
class InverseMappingGLTest : public ModifierGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class, so the base's set-up must be
        // called explicitly.
        ModifierGLTest::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        // Suite set-up can run more than once in a process, for example when the tests are
        // repeated, and the library must not be added a second time.
        if (top.findChildLibrary ("InverseProbes") == nullptr)
            top.addChildLibrary (new InverseProbeLibrary());
    }
};

TEST_F (InverseMappingGLTest, InverseMappingsEstimateDistancesAndStayFiniteWhereTheMappingFolds)
{

    struct Case
    {
        const char* what;
        const char* cls;
        std::function<void (Distortion&)> setUp;
        // The point handed to the inverse mapping, and the point it should return.
        glm::vec3 input, position;
        float scalingFactor;
    };
    // The rotated transform can be checked forwards: (2, 0, 0) less the anchor is (1, 0, 0), the
    // translation makes it (2, 0, 0), a quarter turn about z (0, 2, 0), the scale (0, 4, 0), and
    // adding the anchor gives the input (1, 4, 0). Its factor 3 is the largest scale. For
    // spherify, (1, 3, 0) lies 3 from the centre (1, 0, 0) and returns to distance 1. Where no
    // inverse exists, the point itself and a factor of 1 are expected.
    const Case cases[] = {
        { "spherify: back to the unit distance, scaled by the distance", "SpherifyNodeModifier", [] (Distortion& d) { d.as<vimor::SpherifyReferentialModifier>().sphere.center.setValue (1.0, 0.0, 0.0, true); }, { 1.0f, 3.0f, 0.0f }, { 1.0f, 1.0f, 0.0f }, 3.0f },
        { "spherify at its centre: the centre, unscaled", "SpherifyNodeModifier", [] (Distortion& d) { d.as<vimor::SpherifyReferentialModifier>().sphere.center.setValue (1.0, 0.0, 0.0, true); }, { 1.0f, 0.0f, 0.0f }, { 1.0f, 0.0f, 0.0f }, 1.0f },
        { "boxify: inwards along the ray, scaled by the largest edge", "BoxifyNodeModifier", [] (Distortion& d) { d.as<vimor::BoxifyReferentialModifier>().size.setSize (4.0, 2.0, 2.0); }, { 1.0f, 0.5f, 0.0f }, { 0.5f, 0.25f, 0.0f }, 4.0f },
        { "a box of zero height: the point itself, unscaled", "BoxifyNodeModifier", [] (Distortion& d) { d.as<vimor::BoxifyReferentialModifier>().size.setSize (1.0, 0.0, 1.0); }, { 0.3f, 0.2f, 0.1f }, { 0.3f, 0.2f, 0.1f }, 1.0f },
        { "quantize: up to the next corner", "QuantizeNodeModifier", [] (Distortion&) {}, { 0.25f, -0.05f, 0.0f }, { 0.3f, 0.0f, 0.0f }, 1.0f },
        { "3D transform: the inverse about the anchor", "Transform3dNodeModifier", [] (Distortion& d) { setTransform (d, { 1.0f, 0.0f, 0.0f }, { 1.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.5707963f }, { 2.0f, 2.0f, 3.0f }); }, { 1.0f, 4.0f, 0.0f }, { 2.0f, 0.0f, 0.0f }, 3.0f },
        { "a 3D transform of zero scale: the point itself, unscaled", "Transform3dNodeModifier", [] (Distortion& d) { setTransform (d, glm::vec3 (0.0f), glm::vec3 (0.0f), glm::vec3 (0.0f), { 0.0f, 1.0f, 1.0f }); }, { 0.3f, 0.2f, 0.1f }, { 0.3f, 0.2f, 0.1f }, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Distortion d (c.cls);
        c.setUp (d);
        // The probe needs the vertex modifier that does the mapping, not the node modifier that
        // hosts it.
        auto* target = modifiedBy (d.modifier());
        ASSERT_NE (target, nullptr);
        // Declared after d and so destroyed before it, while the target it points at still exists.
        vimortest::Held probe (qel::findClassByName ("InverseProbeModifier")->createObject (nullptr));
        auto* inverse = probe.as<InverseProbeModifier>();
        inverse->target.set (target, false);
        const auto results = captureVertexModifier (*inverse, { pointAt (c.input) });
        ASSERT_EQ (results.size(), 1u);
        expectNear (results[0].position, c.position, 1e-5, "position");
        // The probe's shader left the scaling factor in x.
        EXPECT_NEAR (results[0].texCoord.x, c.scalingFactor, 1e-5);
    }
}

// Both modifiers share a class, and hence the same shader source. If parameter values were kept
// with the class instead of the object, the two captures would snap to the same grid.
TEST_F (ModifierGLTest, TwoDistortionsOfOneClassDrawWithTheirOwnValues)
{
    Distortion fine ("QuantizeNodeModifier"), coarse ("QuantizeNodeModifier");
    // Set before either capture, so the first one would already show it if the value leaked into
    // the other modifier.
    coarse.as<vimor::QuantizeReferentialModifier>().size.setValue (0.5, true);
    // No coordinate lies on a border of either grid. In steps of 0.1, -0.32 is cell -4 and gives
    // -0.4; in steps of 0.5 it is cell -1 and gives -0.5.
    const std::vector<Point> points { pointAt ({ 0.73f, -0.32f, 1.18f }) };
    const auto first = capture (fine.modifier(), points);
    const auto second = capture (coarse.modifier(), points);
    ASSERT_EQ (first.size(), 1u);
    ASSERT_EQ (second.size(), 1u);
    expectNear (first[0].position, glm::vec3 (0.7f, -0.4f, 1.1f), 1e-5, "size 0.1");
    expectNear (second[0].position, glm::vec3 (0.5f, -0.5f, 1.0f), 1e-5, "size 0.5");
}

} // namespace referentialDistortionGLTest
