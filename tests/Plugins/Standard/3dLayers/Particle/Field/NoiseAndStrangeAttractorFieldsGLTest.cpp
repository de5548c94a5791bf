// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Turbulence and strange-attractor fields: their declarations, then one GPU step read back on Mesa
// against their formulas computed here. The turbulence reads a test noise whose compute4D is a
// known polynomial, so the reference needs no noise of its own; its curl, whose differences the
// GPU takes in single precision, is compared within 1e-2 of the change it makes.
#include "FieldTestSupport.h"

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Function/NoiseFunction.h"
#include "Plugins/Standard/3dLayers/Particle/Field/CliffordAttractorField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/LorenzAttractorField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/PeterDeJongAttractorField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/TurbulenceField.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace noiseAndStrangeAttractorFieldsGLTest
{
using namespace fieldtest;

/** The test noise: a polynomial of the point whose fourth coordinate (in thousandths) changes
    the coefficients, so that the turbulence's three slices differ. Within [-1, 1] for points
    within 0.6 of the origin and a fourth coordinate below 6000. */
template <class T>
T polynomial (T x, T y, T z, T w)
{
    // The fourth coordinate is scaled down so the time offsets near 1664.51 give coefficients of
    // ordinary size: w = 1664.51 makes s = 1.66451, and the third slice, w = 4993.53, makes it
    // 4.99353. Only the x and y terms carry s.
    const T s = w * T (1e-3);
    return T (0.1) * s * x + T (0.2) * y * z - T (0.15) * s * y + T (0.05) * x * x + T (0.08) * z;
}

// On the C++ side this class adds no behaviour. Its whole effect is the shader struct stored as
// class state, which the GPU runs in place of a real noise.
class TestPolynomialNoiseFunction : public vimor::NoiseFunction
{
    QEL_OBJECT (TestPolynomialNoiseFunction, vimor::NoiseFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The return expression here must stay term for term the same as the polynomial template
        // above, because the references are computed from that template. A coefficient changed on
        // one side alone makes the turbulence tests fail, although the field itself is unchanged.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"NoiseFunction.kglsl\"\n"
                                                                                               "struct TestPolynomialNoiseFunction : NoiseFunction\n"
                                                                                               "{\n"
                                                                                               "    float compute4D (vec4 p)\n"
                                                                                               "    {\n"
                                                                                               "        float s = p.w * 1e-3;\n"
                                                                                               "        return 0.1 * s * p.x + 0.2 * p.y * p.z - 0.15 * s * p.y + 0.05 * p.x * p.x + 0.08 * p.z;\n"
                                                                                               "    }\n"
                                                                                               "};\n")));
    }
    TestPolynomialNoiseFunction() = default;
};

class NoiseTestLibrary : public qel::Library
{
public:
    // The class name given here is the one the turbulence text asks for in its noise function, so
    // both strings have to change together.
    NoiseTestLibrary() { qel::declareClass<TestPolynomialNoiseFunction> (*this, "TestPolynomialNoiseFunction", "NoiseFunction"); }
    ~NoiseTestLibrary() override
    {
        // The declared class is taken out in this destructor body, which runs before the base
        // library's own destructor.
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    // SetUpTestSuite looks the library up by this name to decide whether it still has to be added,
    // so the two strings must match.
    juce::String getName() const override { return "NoiseFieldTests"; }
};

/** The processed noise around the origin with one octave and no shaping: the polynomial, through
    the same steps in single precision. */
float processedNoise (glm::vec3 p, float w)
{
    // The steps below take a value from [-1, 1] to [0, 1], apply a contrast of 1 about 0.5, and
    // return it: 0.2 becomes 0.6, stays 0.6, and ends as 0.2. They cancel in exact arithmetic and
    // leave only single precision rounding.
    const float c = polynomial (p.x, p.y, p.z, w);
    float v = (c + 1.0f) * 0.5f;
    v = (v - 0.5f) * 1.0f + 0.5f;
    return v * 2.0f - 1.0f;
}

/** The three slices of the turbulence at p, time t. */
glm::vec3 noiseVector (glm::vec3 p, float t)
{
    // The offsets are one, two and three times 1664.51. At t = 0 the fourth coordinates are
    // 1664.51, 3329.02 and 4993.53, and the times used in these tests, up to 3, keep them below
    // the 6000 the polynomial allows.
    return { processedNoise (p, t + 1664.51f), processedNoise (p, t + 2.0f * 1664.51f), processedNoise (p, t + 3.0f * 1664.51f) };
}

/** The same in double precision, for the curl. */
glm::dvec3 exactNoiseVector (glm::dvec3 p, double t)
{
    // The shaping steps of processedNoise are left out because they cancel exactly. Passing
    // doubles makes the template compute in double, so the tiny changes over a 1e-4 offset are not
    // lost to rounding.
    const auto n = [&] (double w) { return polynomial (p.x, p.y, p.z, w); };
    return { n (t + 1664.51), n (t + 2.0 * 1664.51), n (t + 3.0 * 1664.51) };
}

// One set of values serves both sides: addTurbulence writes it into the field under test, and
// turbulence() builds the reference formula from it.
struct TurbulenceSettings
{
    // The cases fill these by position, and the strengths run force, velocity, position. So {
    // 0.8f, 2.5f, 2.0f, 3.0f, 4.0f, false } has force strength 2 and position strength 4. The
    // Lorenz cases use the reverse order, position first.
    float intensity, t, forceStrength, velocityStrength, positionStrength;
    bool curl;
};

/** The turbulence's value at p: the curl by forward differences of 1e-4 over 1000, or the
    noise vector over 100, both scaled by the intensity. */
glm::vec3 turbulenceValue (const TurbulenceSettings& s, glm::vec3 p)
{
    // Without curl no difference is taken, so the single precision noise is accurate enough and
    // the result can be held to the usual tolerance.
    if (! s.curl)
        return s.intensity * noiseVector (p, s.t) / 100.0f;
    const double e = 1e-4, i = s.intensity;
    const glm::dvec3 q (p);
    // The value at the point itself is shared by the three forward differences. Intensity is
    // already multiplied in here, and since a difference is linear this gives the same curl as
    // scaling at the end.
    const glm::dvec3 c = i * exactNoiseVector (q, s.t);
    const glm::dvec3 dx = (i * exactNoiseVector (q + glm::dvec3 (e, 0, 0), s.t) - c) / e;
    const glm::dvec3 dy = (i * exactNoiseVector (q + glm::dvec3 (0, e, 0), s.t) - c) / e;
    const glm::dvec3 dz = (i * exactNoiseVector (q + glm::dvec3 (0, 0, e), s.t) - c) / e;
    // The sign convention matters: x is the z slope of the second slice minus the y slope of the
    // third, and y and z follow the same pattern. Exchanging the operands would reverse the push
    // in the reference.
    return glm::vec3 (glm::dvec3 (dz.y - dy.z, dx.z - dz.x, dy.x - dx.y) / 1000.0);
}

FieldFormula turbulence (const TurbulenceSettings& s)
{
    // The settings are captured by copy, so the returned formula does not depend on the caller's
    // object staying alive.
    return [s] (ref::Particle& p, glm::vec3& forces, float dt) {
        // The value is taken once, before the position changes. Evaluating it again after the next
        // line would sample the noise at the moved point and give velocity and force a different
        // push.
        const glm::vec3 value = turbulenceValue (s, p.position);
        // Position uses a factor of 50, velocity and force 150. With a value of 0.01, dt = 0.25
        // and strengths 4, 3 and 2, the position moves by 0.5, the velocity changes by 1.125 and
        // the force grows by 0.75.
        p.position += s.positionStrength * value * dt * 50.0f;
        p.velocity += s.velocityStrength * value * dt * 150.0f;
        // The force already contains one dt here, and the step multiplies forces by dt again when
        // it turns them into velocity. This strength therefore acts with the square of the step
        // length, while the velocity strength acts with the step length itself.
        forces += s.forceStrength * value * dt * 150.0f;
    };
}

FieldFormula lorenz (float intensity, float sigma, float rho, float beta, glm::vec3 center, glm::vec3 scale, glm::vec3 strengths)
{
    // The step length is left unnamed because this field does not use it: its position and
    // velocity pushes are applied once per step, whatever dt is.
    return [=] (ref::Particle& p, glm::vec3& forces, float) {
        // Scaling comes before the centre is subtracted, so the centre is given in scaled
        // coordinates. With scale 15, a centre of 1.5 lies at a particle position of 0.1.
        const glm::vec3 q = p.position * scale - center;
        // At (0.1, 0.2, -0.3), with scale 15 and centre 0, q is (1.5, 3, -4.5). The default
        // coefficients give (15, 45.75, 16.5), and intensity 0.5 with the division by 100 makes
        // the value (0.075, 0.22875, 0.0825).
        const glm::vec3 value = intensity * glm::vec3 (sigma * (q.y - q.x), rho * q.x - q.y - q.x * q.z, q.x * q.y - beta * q.z) / 100.0f;
        // Each target has its own divisor on top of the 100 already in the value. Position ends up
        // divided by 10000, velocity by 5000 and force by 100.
        p.position += strengths.x * value / 100.0f;
        p.velocity += strengths.y * value / 50.0f;
        forces += strengths.z * value;
    };
}

/** The Peter de Jong (clifford false) or Clifford map's push; velocityDivisor 100 or 1. */
FieldFormula planarMap (bool clifford, float intensity, glm::vec4 abcd, float velocityStrength, float forceStrength)
{
    return [=] (ref::Particle& p, glm::vec3& forces, float) {
        // Positions are shrunk by 100 before they enter the map, and z is dropped: a particle at x
        // = 4 is read as 0.04.
        const glm::vec2 q = 0.01f * glm::vec2 (p.position);
        const float a = abcd.x, b = abcd.y, c = abcd.z, d = abcd.w;
        // At the origin the sines vanish and the cosines are 1, which leaves (-1, -1) for the
        // first map and (c, d) for Clifford. The planar test uses this to check one particle by
        // hand.
        const glm::vec2 image = clifford ? glm::vec2 (std::sin (a * q.y) + c * std::cos (a * q.x), std::sin (b * q.y) + d * std::cos (b * q.y))
                                         : glm::vec2 (std::sin (a * q.y) - std::cos (b * q.x), std::sin (c * q.y) - std::cos (d * q.y));
        // The push is the way from the point to its image, so a fixed point of the map is not
        // pushed. The zero z component keeps the effect in the plane.
        const glm::vec3 value = intensity * glm::vec3 (image - q, 0.0f);
        // The velocity push is applied whole in each step, without dt, whereas the force below is
        // still multiplied by dt when the step is integrated.
        p.velocity += velocityStrength * value / (clifford ? 1.0f : 100.0f);
        forces += forceStrength * value;
    };
}

/** Particles within 0.6 of the origin (world), moving, of groups 1 and 2. */
std::vector<ref::Particle> nearParticles()
{
    // The farthest of these, (0.3, -0.25, 0.45), is 0.596 from the origin, just inside the range
    // the test noise is made for. The last one sits on the origin, where the Lorenz value with
    // centre 0 is zero, so some checks have to treat it apart.
    const glm::vec3 positions[] = { { 0.1f, 0.2f, -0.3f }, { -0.4f, 0.35f, 0.1f }, { 0.3f, -0.25f, 0.45f }, { -0.2f, -0.1f, -0.35f }, { 0.0f, 0.0f, 0.0f } };
    std::vector<ref::Particle> particles;
    for (std::size_t i = 0; i < std::size (positions); ++i)
    {
        auto p = particle (positions[i], { 0.2f - 0.1f * (float) i, 0.05f * (float) i, 0.1f }, 0.1f * (float) i + 0.05f);
        // The third component alternates 1, 2, 1, 2, 1, so both groups occur among the five
        // particles.
        p.life = { 0.5f + (float) i, 50.0f, i % 2 == 0 ? 1.0f : 2.0f };
        particles.push_back (p);
    }
    return particles;
}

/** The difference between the moves (from start) of a and b, relative to the larger move. */
float relativeMoveDifference (glm::vec3 start, glm::vec3 a, glm::vec3 b)
{
    // The measure is relative to how far the particle moved, not to where it is. Moves of 2 and
    // 1.99 in the same direction differ by 0.005. The floor of 1e-12 avoids dividing zero by zero,
    // so two particles that both stayed put give 0.
    const glm::vec3 da = a - start, db = b - start;
    return glm::length (da - db) / std::max (1e-12f, std::max (glm::length (da), glm::length (db)));
}

class NoiseAndStrangeAttractorFieldsGLTest : public FieldGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base fixture, so the base setup runs only
        // because it is called here.
        FieldGLTest::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        // The lookup keeps a second setup in the same process, as when the tests are repeated,
        // from adding another library of the same name.
        if (top.findChildLibrary ("NoiseFieldTests") == nullptr)
            top.addChildLibrary (new NoiseTestLibrary());
    }

    /** A turbulence field of the system reading the test noise around the origin. */
    static vimor::TurbulenceField* addTurbulence (FieldScene& scene, const TurbulenceSettings& s)
    {
        // The noise is replaced in the same text that sets the strengths. With its anchor at zero
        // the noise reads the point unshifted, which is what the reference assumes. The cast
        // yields null if the created object is of another class, and the tests assert on that.
        auto* field = dynamic_cast<vimor::TurbulenceField*> (scene.addField (
            "TurbulenceField", "{intensity = " + juce::String (s.intensity) + ", curlNoise = " + (s.curl ? "True" : "False") + ", forceStrength = " + juce::String (s.forceStrength) + ", velocityStrength = " + juce::String (s.velocityStrength) + ", positionStrength = " + juce::String (s.positionStrength) + ", noise = {function = => 'TestPolynomialNoiseFunction void, anchor = {x = 0.0, y = 0.0, z = 0.0}}}"));
        // Time belongs to the field's transport and is set on the object after the text is loaded.
        // A null field is passed on untouched, so the caller's assertion reports it.
        if (field != nullptr)
            field->transport.position.setValue (s.t, true);
        return field;
    }
};

TEST_F (NoiseAndStrangeAttractorFieldsGLTest, ClassesDeclareTheirDefaultsAndDeprecations)
{
    for (const char* name : { "TurbulenceField", "LorenzAttractorField", "PeterDeJongAttractorField", "CliffordAttractorField" })
    {
        SCOPED_TRACE (name);
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr);
        EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("Field"));
        EXPECT_FALSE (cls->isAbstract());
        EXPECT_EQ (cls->getString ("shaderSourceCodeOrigin", {}).unquoted(), "src/Plugins/Standard/3dLayers/Particle/Field/" + juce::String (name));
        EXPECT_TRUE (cls->getString ("shaderSourceCode", {}).contains ("struct " + juce::String (name) + " : Field"));
        // Only the two planar maps count as deprecated, and the name's prefix decides it. A
        // further deprecated field needs its own condition here, besides its entry in the list
        // above.
        const bool deprecated = juce::String (name).startsWith ("PeterDeJong") || juce::String (name).startsWith ("Clifford");
        EXPECT_EQ (cls->getBoolean ("deprecated", false), deprecated);
        EXPECT_EQ (cls->getString ("deprecationMessage", {}).unquoted(), deprecated ? "Use Lorenz field instead" : "");
    }

    Held<vimor::TurbulenceField> turbulence ("TurbulenceField");
    ASSERT_NE (turbulence.get(), nullptr);
    EXPECT_TRUE (turbulence->curlNoise.getValue());
    EXPECT_EQ (turbulence->forceStrength.getValue(), 50.0);
    EXPECT_EQ (turbulence->velocityStrength.getValue(), 0.0);
    EXPECT_EQ (turbulence->positionStrength.getValue(), 0.0);
    // An endless length passes in either form, as infinity or as a huge finite number.
    EXPECT_TRUE (std::isinf (turbulence->transport.getLength()) || turbulence->transport.getLength() >= 1e300);
    auto* signature = turbulence->getClass()->findVariableSignature ("velocityStrength");
    ASSERT_NE (signature, nullptr);
    // The fallback is false, so a missing attribute fails the check just as one set to false does.
    EXPECT_TRUE (turbulence->getClass()->getVariableBooleanAttribute (signature, "advanced", false));

    Held<vimor::LorenzAttractorField> lorenzField ("LorenzAttractorField");
    ASSERT_NE (lorenzField.get(), nullptr);
    EXPECT_EQ (lorenzField->sigma.getValue(), 10.0);
    EXPECT_EQ (lorenzField->rho.getValue(), 28.0);
    // This is an exact comparison with the rounded decimal. A default written as 8.0 / 3.0 would
    // differ from 2.66666667 in double and fail.
    EXPECT_EQ (lorenzField->beta.getValue(), 2.66666667);
    EXPECT_EQ (lorenzField->center.getVector(), glm::vec3 (0.0f));
    EXPECT_EQ (lorenzField->scale.getVector(), glm::vec3 (15.0f));
    EXPECT_EQ (lorenzField->positionStrength.getValue(), 1.0);
    EXPECT_EQ (lorenzField->velocityStrength.getValue(), 0.0);
    EXPECT_EQ (lorenzField->forceStrength.getValue(), 0.0);

    Held<vimor::PeterDeJongAttractorField> peterDeJong ("PeterDeJongAttractorField");
    Held<vimor::CliffordAttractorField> clifford ("CliffordAttractorField");
    ASSERT_NE (peterDeJong.get(), nullptr);
    ASSERT_NE (clifford.get(), nullptr);
    // Both value arrays list a, b, c, d, velocity strength and force strength, in the order of the
    // member arrays below. The loop pairs them by index, so a new entry has to go to the same
    // place in each. The planar map test repeats these defaults for its cases with empty text.
    const double peterDeJongValues[] = { -176.226, 31.8262, -52.6683, 97.3712, 0.0, 3.79 };
    const double cliffordValues[] = { -158.318, 14.6948, 3.18, -11.131, 0.0, 1.0 };
    const qel::Real* peterDeJongMembers[] = { &peterDeJong->a, &peterDeJong->b, &peterDeJong->c, &peterDeJong->d, &peterDeJong->velocityStrength, &peterDeJong->forceStrength };
    const qel::Real* cliffordMembers[] = { &clifford->a, &clifford->b, &clifford->c, &clifford->d, &clifford->velocityStrength, &clifford->forceStrength };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (peterDeJongMembers[i]->getValue(), peterDeJongValues[i]) << i;
        EXPECT_EQ (cliffordMembers[i]->getValue(), cliffordValues[i]) << i;
    }
}

TEST_F (NoiseAndStrangeAttractorFieldsGLTest, TurbulenceWithoutCurlAddsTheNoiseVectorToPositionVelocityAndForce)
{
    // Intensity, the transport's time and all three strengths; intensity 0 adds nothing.
    const TurbulenceSettings cases[] = { { 0.8f, 2.5f, 2.0f, 3.0f, 4.0f, false }, { 1.0f, 0.0f, 50.0f, 0.0f, 0.0f, false }, { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, false } };
    for (const auto& s : cases)
    {
        SCOPED_TRACE (juce::String (s.intensity) + " " + juce::String (s.t) + " " + juce::String (s.forceStrength));
        FieldScene scene;
        ASSERT_NE (addTurbulence (scene, s), nullptr);
        // runStep fills this with the particles read back from the GPU, so the zero intensity case
        // can also be compared directly with the start.
        std::vector<ref::Particle> moved;
        // Turned in the world: the field reads world positions.
        EXPECT_EQ (runStep (scene, nearParticles(), 0.25f, { turbulence (s) }, 1e-4f, &moved, glm::rotate (glm::mat4 (1.0f), -0.9f, glm::vec3 (1.0f, 0.0f, 0.0f))), "");
        // This check does not go through the formula: with intensity 0 the velocity has to come
        // back as it started. The bound of 1e-6 leaves room for rounding in the turned
        // coordinates.
        if (s.intensity == 0.0f)
        {
            const auto start = nearParticles();
            for (std::size_t i = 0; i < moved.size(); ++i)
                EXPECT_LE (glm::distance (moved[i].velocity, start[i].velocity), 1e-6f) << "intensity 0 adds nothing (but the trip to the world and back)";
        }
    }
}

TEST_F (NoiseAndStrangeAttractorFieldsGLTest, CurlTurbulenceFollowsTheCurlOfTheNoiseVector)
{
    // The default strengths change the force only; the others move the position and velocity.
    // The system is turned in the world: the field reads world positions.
    const TurbulenceSettings cases[] = { { 1.0f, 0.0f, 50.0f, 0.0f, 0.0f, true }, { 0.6f, 3.0f, 10.0f, 20.0f, 30.0f, true } };
    for (const auto& s : cases)
    {
        SCOPED_TRACE (juce::String (s.intensity) + " " + juce::String (s.t));
        FieldScene scene;
        ASSERT_NE (addTurbulence (scene, s), nullptr);
        // The step is done by hand instead of through runStep, because position and velocity need
        // a looser, relative comparison than the other attributes.
        FieldGpuSystem gpu;
        gpu.settings.worldMatrix = glm::rotate (glm::mat4 (1.0f), 0.7f, glm::vec3 (0.0f, 1.0f, 0.0f));
        const auto start = nearParticles();
        gpu.setParticles (*renderer, *context, start);
        constexpr float dt = 0.5f;
        gpu.step (*renderer, scene, dt);
        const auto moved = gpu.read (*context);
        // The reference takes its settings from the GPU system, world rotation included, and uses
        // the same start and dt. Any of these differing would show up as an error of the field.
        const auto expected = referenceStep (gpu.settings, start, dt, { turbulence (s) });
        // Everything but the position and velocity agrees as usual.
        auto withoutMotion = [] (std::vector<ref::Particle> particles) {
            // The particles come in by value, so clearing these members leaves the originals
            // intact for the relative checks below.
            for (auto& p : particles)
                p.position = p.velocity = glm::vec3 (0.0f);
            return particles;
        };
        EXPECT_EQ (compare (withoutMotion (moved), withoutMotion (expected)), "");
        ASSERT_EQ (moved.size(), start.size());
        for (std::size_t i = 0; i < start.size(); ++i)
        {
            SCOPED_TRACE (i);
            const glm::vec3 change = expected[i].velocity - start[i].velocity;
            // Without this lower bound the relative check could pass emptily, since a reference
            // and a result that both stand still differ by 0.
            EXPECT_GT (glm::length (change), 1e-4f) << "the curl moves every particle";
            // Floats between 0.5 and 1 are about 6e-8 apart, so dividing a noise difference by
            // 1e-4 can leave an error near 1e-3 in a slope. That is why the bound is 1e-2 here.
            EXPECT_LT (relativeMoveDifference (start[i].velocity, moved[i].velocity, expected[i].velocity), 1e-2f);
            // The first case has position strength 0, so its position changes through the
            // particle's own velocity alone and can be held to an absolute bound.
            if (s.positionStrength > 0.0f)
                EXPECT_LT (relativeMoveDifference (start[i].position, moved[i].position, expected[i].position), 1e-2f);
            else
                EXPECT_LE (glm::distance (moved[i].position, expected[i].position), 1e-4f) << "the velocity before the step moves it";
        }
    }
}

TEST_F (NoiseAndStrangeAttractorFieldsGLTest, LorenzFieldMovesThePositionOncePerStep)
{
    const auto start = nearParticles();
    struct Case
    {
        // The text configures the field and the numbers after it configure the reference. Nothing
        // links the two, so a changed parameter has to be edited in both.
        const char* text;
        float intensity, sigma, rho, beta;
        // The strengths are in the order position, velocity, force, as lorenz() reads them from x,
        // y and z.
        glm::vec3 center, scale, strengths;
        float deltaTime;
    };
    const Case cases[] = {
        // The defaults, at intensity 0.5: the position only, by I × (…) / 10000.
        { "{intensity = 0.5}", 0.5f, 10.0f, 28.0f, 2.66666667f, glm::vec3 (0.0f), glm::vec3 (15.0f), { 1.0f, 0.0f, 0.0f }, 0.1f },
        // A step of length 0 still moves it.
        { "{intensity = 0.5}", 0.5f, 10.0f, 28.0f, 2.66666667f, glm::vec3 (0.0f), glm::vec3 (15.0f), { 1.0f, 0.0f, 0.0f }, 0.0f },
        // Every parameter and strength.
        { "{sigma = 5.0, rho = 12.0, beta = 1.5, center = {x = 1.0, y = -2.0, z = 0.5}, scale = {linked = False, x = 2.0, y = 3.0, z = 4.0}, "
          "positionStrength = 2.0, velocityStrength = -1.5, forceStrength = 0.75}",
          1.0f,
          5.0f,
          12.0f,
          1.5f,
          { 1.0f, -2.0f, 0.5f },
          { 2.0f, 3.0f, 4.0f },
          { 2.0f, -1.5f, 0.75f },
          0.2f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " dt " + juce::String (c.deltaTime));
        FieldScene scene;
        ASSERT_NE (scene.addField ("LorenzAttractorField", c.text), nullptr);
        std::vector<ref::Particle> moved;
        EXPECT_EQ (runStep (scene, start, c.deltaTime, { lorenz (c.intensity, c.sigma, c.rho, c.beta, c.center, c.scale, c.strengths) }, 1e-4f, &moved), "");
        // The hand calculation below holds for the default strengths only, so the case with every
        // parameter changed stops at the reference comparison.
        if (c.strengths != glm::vec3 (1.0f, 0.0f, 0.0f))
            continue;
        for (std::size_t i = 0; i < moved.size(); ++i)
        {
            // q = 15 p: the position moves by 0.5 × (10 (q.y - q.x), 28 q.x - q.y - q.x q.z, q.x q.y - 8/3 q.z) / 10000.
            const glm::vec3 p = start[i].position + start[i].velocity * c.deltaTime, q = 15.0f * start[i].position;
            // The formula is written out again instead of calling lorenz(), so a slip in that
            // helper cannot go unnoticed in both places.
            const glm::vec3 step = 0.5f * glm::vec3 (10.0f * (q.y - q.x), 28.0f * q.x - q.y - q.x * q.z, q.x * q.y - 2.66666667f * q.z) / 10000.0f;
            EXPECT_NEAR (glm::distance (moved[i].position, p + step), 0.0f, 1e-6f) << i;
            // Exact equality is possible because the velocity and force strengths are 0 and no
            // world rotation is applied.
            EXPECT_EQ (moved[i].velocity, start[i].velocity) << i;
            // The particle on the origin is left out: each Lorenz term contains a component of q,
            // so its step is zero there and the position rightly stays equal.
            if (c.deltaTime == 0.0f && start[i].position != glm::vec3 (0.0f))
            {
                EXPECT_NE (moved[i].position, start[i].position) << i;
            }
        }
    }
}

TEST_F (NoiseAndStrangeAttractorFieldsGLTest, LorenzFieldLeavesAParticleAtItsCenterInPlace)
{
    FieldScene scene;
    // Position strength keeps its default of 1, so all three strengths are at work and a value
    // other than zero would show in position or velocity. If the centre were subtracted before
    // scaling, x would give 15 × (0.1 - 1.5) = -21 instead of 0.
    ASSERT_NE (scene.addField ("LorenzAttractorField", "{center = {x = 1.5, y = -3.0, z = 4.5}, forceStrength = 1.0, velocityStrength = 1.0}"), nullptr);
    // Scaled by 15, (0.1, -0.2, 0.3) is the centre.
    const std::vector<ref::Particle> start = { particle ({ 0.1f, -0.2f, 0.3f }, glm::vec3 (0.0f)) };
    FieldGpuSystem gpu;
    gpu.setParticles (*renderer, *context, start);
    gpu.step (*renderer, scene, 0.5);
    const auto moved = gpu.read (*context);
    ASSERT_EQ (moved.size(), 1u);
    EXPECT_NEAR (glm::distance (moved[0].position, start[0].position), 0.0f, 1e-6f);
    EXPECT_NEAR (glm::length (moved[0].velocity), 0.0f, 1e-6f);
}

TEST_F (NoiseAndStrangeAttractorFieldsGLTest, PlanarMapsPushTowardsTheImageInTheXYPlane)
{
    const glm::vec4 peterDeJongDefaults (-176.226f, 31.8262f, -52.6683f, 97.3712f), cliffordDefaults (-158.318f, 14.6948f, 3.18f, -11.131f);
    // The resting particle at the origin has to stay first, because the check by hand below reads
    // index 0.
    std::vector<ref::Particle> particles = { particle (glm::vec3 (0.0f), glm::vec3 (0.0f)) };
    // The spread of 40 makes up for the factor 0.01 inside the maps. A y of 0.2 becomes 8, is read
    // as 0.08, and with a = -176.226 gives an angle of about -14.1 radians, more than two turns.
    for (const auto& p : nearParticles())
        particles.push_back (particle (p.position * 40.0f, p.velocity));
    struct Case
    {
        const char* className;
        const char* text;
        bool clifford;
        float intensity;
        glm::vec4 abcd;
        float velocityStrength, forceStrength;
        // The expected value already includes the intensity: Clifford at 0.5 gives 0.5 × 3.18 =
        // 1.59 and 0.5 × -11.131 = -5.5655.
        glm::vec3 valueAtOrigin;
    };
    const Case cases[] = {
        { "PeterDeJongAttractorField", "{}", false, 1.0f, peterDeJongDefaults, 0.0f, 3.79f, { -1.0f, -1.0f, 0.0f } },
        { "PeterDeJongAttractorField", "{intensity = 0.5, velocityStrength = 20.0, a = 1.5, b = -2.0, c = 0.5, d = 3.0}", false, 0.5f, { 1.5f, -2.0f, 0.5f, 3.0f }, 20.0f, 3.79f, { -0.5f, -0.5f, 0.0f } },
        { "CliffordAttractorField", "{}", true, 1.0f, cliffordDefaults, 0.0f, 1.0f, { 3.18f, -11.131f, 0.0f } },
        { "CliffordAttractorField", "{intensity = 0.5, velocityStrength = 0.2, forceStrength = 2.0}", true, 0.5f, cliffordDefaults, 0.2f, 2.0f, { 1.59f, -5.5655f, 0.0f } },
    };
    constexpr float dt = 0.1f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.className) + " " + c.text);
        FieldScene scene;
        ASSERT_NE (scene.addField (c.className, c.text), nullptr);
        std::vector<ref::Particle> moved;
        EXPECT_EQ (runStep (scene, particles, dt, { planarMap (c.clifford, c.intensity, c.abcd, c.velocityStrength, c.forceStrength) }, 1e-4f, &moved), "");
        ASSERT_EQ (moved.size(), particles.size());
        // At the origin the value is I × (-1, -1, 0) or I × (c, d, 0).
        const glm::vec3 velocity = c.valueAtOrigin * (c.velocityStrength / (c.clifford ? 1.0f : 100.0f) + c.forceStrength * dt);
        // The particle starts at rest, so its velocity is the whole push. In the second case that
        // is -0.5 × (20 / 100 + 3.79 × 0.1) = -0.2895 in x and y. The tolerance is absolute for
        // speeds up to 1 and grows with the speed above that.
        EXPECT_NEAR (glm::distance (moved[0].velocity, velocity), 0.0f, 1e-4f * std::max (1.0f, glm::length (velocity)));
        for (std::size_t i = 0; i < moved.size(); ++i)
            EXPECT_EQ (moved[i].velocity.z, particles[i].velocity.z) << "z never changes, particle " << i;
    }
}

} // namespace noiseAndStrangeAttractorFieldsGLTest
