// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The point rotate, scale and attributes modifiers on Mesa: each node modifier, set up from object
// text through its own properties (so through the hosted vertex modifier), decorates the test
// points; the captured rotations, scales and colours are checked against the blends computed
// here, and everything else must pass unchanged.
#include "../ModifierTestSupport.h"

#include "Libraries/VimorSDK/Function/BufferisableFunction.h"

#include <glm/gtc/constants.hpp>

#include <functional>

namespace transformAttributeModifierGLTest
{
using namespace modifierTestSupport;

/** Two keys of the same value at 0 and 1: a constant function of the percentage. */
juce::String constant (const juce::String& output, const juce::String& value)
{
    // The same type arguments go into the keyframe class and the function class, so both name the
    // same output type. For example, constant ("Percentage", "0.5") gives a
    // KeyframeFunction({input=Percentage,output=Percentage}) holding two keys of 0.5.
    const auto cls = "({input=Percentage,output=" + output + "})";
    // The value is pasted in unquoted, so callers pass ready object text: a bare number such as
    // 0.5 or a braced struct such as {x = 0.1, y = -0.2, z = 0.3}.
    const auto key = [&] (const char* position) { return "=> 'Keyframe" + cls + " {position = " + position + ", key = " + value + ", interpolator = \"default\"}"; };
    return "=> 'KeyframeFunction" + cls + " {keyframes = {" + key ("0.0") + ", " + key ("1.0") + "}}";
}

const char* const horizontalMask = "=> 'TextureCoordinateVertexMask {coordinate = \"horizontal\"}";

/** Bakes the functions below object into their samples, as the frame's update of the element
    tree does before drawing. */
void bakeFunctions (qel::Object& object)
{
    // The object itself is tried before its variables, so this works whether the caller passes a
    // function or a modifier that holds functions further down.
    if (auto* function = dynamic_cast<vimor::BufferisableFunction*> (&object))
        function->bake();
    for (int i = 0; i < object.getNumVariables(); ++i)
        if (auto* variable = object.getVariable (i))
        {
            // Functions hang off owning pointers, so the walk has to step through the pointer to
            // the object it holds. An empty pointer takes the else branch and is walked like a
            // plain variable, which ends harmlessly when it has no variables of its own.
            if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (variable); pointer != nullptr && pointer->get() != nullptr)
                bakeFunctions (*pointer->get());
            else
                bakeFunctions (*variable);
        }
}

/** A node modifier from its class and object text, and what it must make of one point. */
struct Case
{
    const char* name;
    const char* className;
    juce::String text;
    // The lambdas below capture the test's local angles by reference, so a Case must not outlive
    // the test body that builds it.
    std::function<Result (const Point&)> expected;
};

/** The point as captured when nothing changes it. */
Result unchanged (const Point& p)
{
    // The initialisation is positional: the order here has to follow the order in which Result
    // declares its members, and several of them share a vector type, so a swap would still
    // compile.
    return { p.position, p.texCoord, p.color, p.normal, p.tangent, p.bitangent, p.rotation, p.scale };
}

void expectResult (const Result& got, const Result& want, const std::string& what)
{
    const double tolerance = 1e-5;
    expectNear (got.position, want.position, tolerance, what + " position");
    expectNear (got.texCoord, want.texCoord, tolerance, what + " texCoord");
    expectNear (got.color, want.color, tolerance, what + " color");
    expectNear (got.rotation, want.rotation, tolerance, what + " rotation");
    expectNear (got.scale, want.scale, tolerance, what + " scale");
    // Attribute modifiers leave the frame as it came.
    expectNear (got.normal, want.normal, tolerance, what + " normal");
    expectNear (got.tangent, want.tangent, tolerance, what + " tangent");
    expectNear (got.bitangent, want.bitangent, tolerance, what + " bitangent");
}

class TransformAttributeModifiersGL : public ModifierGLTest
{
protected:
    /** The points after a new node modifier of the class, loaded from the object text. */
    std::vector<Result> apply (const char* className, const juce::String& text, const std::vector<Point>& points = testPoints())
    {
        // The holder has to stay in scope until capture returns, because modifier is only a
        // pointer into the object it holds.
        auto held = maskTestSupport3d::make (className);
        auto* modifier = held.as<vimor::NodeModifier>();
        // A fatal gtest assertion needs a void function, so a failed cast is reported as an empty
        // vector. Callers must compare the size with their points before indexing.
        if (modifier == nullptr)
            return {};
        juce::String errors;
        // The braces are added here, so a case with empty text loads "{}" and keeps the defaults
        // of the class.
        EXPECT_TRUE (vimortest::loadText (*modifier, "{" + text + "}", errors)) << errors;
        EXPECT_TRUE (errors.isEmpty()) << errors;
        // Baking comes after loading and before capturing: samples taken earlier would hold the
        // default functions instead of those in the text.
        bakeFunctions (*modifier);
        return capture (*modifier, points);
    }
};

TEST_F (TransformAttributeModifiersGL, BlendRotationsScalesAndColoursAsTheirModesSay)
{
    using glm::vec3;
    using glm::vec4;
    // These are radians and repeat the unitless numbers in the object texts below; the two must be
    // changed together. Angles given in degrees carry a unit in their text, as in "360 deg".
    const vec3 angles (0.1f, -0.2f, 0.3f);
    const Case cases[] = {
        { "rotate: the defaults add nothing", "RotateNodeModifier", "", unchanged },
        { "rotate: replace at weight 1 sets the angles", "RotateNodeModifier", "blendingMode = \"replace\", angles = {x = 0.1, y = -0.2, z = 0.3}",
          [&] (const Point& p) {
              auto r = unchanged (p);
              r.rotation = angles;
              return r;
          } },
        { "rotate: add at intensity 0.8 under a mask of 0.5", "RotateNodeModifier",
          "intensity = 0.8, masks = {=> 'TestConstantVertexMask {value = 0.5}}, angles = {x = 0.1, y = -0.2, z = 0.3}",
          [&] (const Point& p) {
              auto r = unchanged (p);
              // The first argument of maskBlend is the blending mode. In this table 0 stands for
              // add, 2 for multiply and 3 for replace. Add is expected here without being named in
              // the text, since it is the default for rotations.
              r.rotation = maskBlend (0, p.rotation, angles, weightOf (0.8, { { 0.5 } }));
              return r;
          } },
        { "rotate function: coefficients (1, 0, 0.5) times a ramp to 360 degrees of u", "RotateFunctionNodeModifier",
          juce::String ("mask = ") + horizontalMask + ", angleCoefficients = {x = 1.0, y = 0.0, z = 0.5}, "
                                                      "function = => 'ParametricScalarFunction({input=Percentage,output=Angle}) {shape = => 'LinearRampFunctionShape void, "
                                                      "parameters = {period = 1.0, minimum = 0.0, maximum = \"360 deg\", wrapMode = \"clamp\"}}",
          [&] (const Point& p) {
              auto r = unchanged (p);
              // u = 0.25 gives pi / 2, so (pi / 2, 0, pi / 4) is added there.
              const float f = glm::two_pi<float>() * std::clamp (p.texCoord.x, 0.0f, 1.0f);
              // One angle per point is spread over the axes by the coefficients, so y keeps its
              // incoming value. At u = 0.5, f is pi and (pi, 0, pi / 2) is added, at full weight
              // because the text sets no intensity.
              r.rotation = p.rotation + vec3 (1.0f, 0.0f, 0.5f) * f;
              return r;
          } },
        { "scale: the defaults multiply by one", "ScaleNodeModifier", "", unchanged },
        { "scale: 2 at intensity 0.5 multiplies by 1.5", "ScaleNodeModifier", "intensity = 0.5, scale = {linked = True, x = 2.0, y = 2.0, z = 2.0}",
          [&] (const Point& p) {
              auto r = unchanged (p);
              // The weight moves the factor away from one and does not scale the product: 1 + 0.5
              // * (2 - 1) = 1.5. Intensity 0 would therefore leave the scale as it came.
              r.scale = p.scale * 1.5f;
              return r;
          } },
        { "scale: replace sets unlinked extents", "ScaleNodeModifier", "blendingMode = \"replace\", scale = {linked = False, x = 0.5, y = 2.0, z = 3.0}",
          [&] (const Point& p) {
              auto r = unchanged (p);
              r.scale = vec3 (0.5f, 2.0f, 3.0f);
              return r;
          } },
        { "scale function: u through the clamped ramp, multiplied at intensity 0.7", "ScaleFunctionNodeModifier",
          juce::String ("intensity = 0.7, mask = ") + horizontalMask,
          [&] (const Point& p) {
              auto r = unchanged (p);
              // The text names no function, so this also pins the default one: it returns u
              // itself, held to 0..1. At u = 0.25 the factor becomes 1 + 0.7 * (0.25 - 1) = 0.475.
              const float s = std::clamp (p.texCoord.x, 0.0f, 1.0f);
              r.scale = maskBlend (2, p.scale, vec3 (s), 0.7);
              return r;
          } },
        { "point attributes: the defaults change nothing", "PointAttributesNodeModifier", "", unchanged },
        { "point attributes: multiply multiplies colour and scale and adds the rotation", "PointAttributesNodeModifier",
          "intensity = 0.6, opacity = " + constant ("Percentage", "0.5") + ", color = " + constant ("ColorWithAlpha", "{red = 0.5, green = 0.25, blue = 1.0, alpha = 0.8}") + ", scale = " + constant ("Size3d(Real)", "{x = 2.0, y = 3.0, z = 4.0, linked = False}") + ", rotation = " + constant ("EulerAngles", "{x = 0.1, y = -0.2, z = 0.3}"),
          [&] (const Point& p) {
              auto r = unchanged (p);
              // Opacity is multiplied into the alpha of the colour before blending, not blended
              // separately. Alpha 0.8 * 0.5 = 0.4 then gives the factor 1 + 0.6 * (0.4 - 1) =
              // 0.64.
              r.color = maskBlend (2, p.color, vec4 (0.5f, 0.25f, 1.0f, 0.8f * 0.5f), 0.6);
              r.scale = maskBlend (2, p.scale, vec3 (2.0f, 3.0f, 4.0f), 0.6);
              // Under multiply the rotation still uses mode 0, so 0.6 of the angles, (0.06, -0.12,
              // 0.18), is added.
              r.rotation = maskBlend (0, p.rotation, angles, 0.6);
              return r;
          } },
        { "point attributes: replace replaces all three", "PointAttributesNodeModifier",
          "blendingMode = \"replace\", intensity = 0.6, color = " + constant ("ColorWithAlpha", "{red = 0.5, green = 0.25, blue = 1.0, alpha = 0.8}") + ", scale = " + constant ("Size3d(Real)", "{x = 2.0, y = 3.0, z = 4.0, linked = False}") + ", rotation = " + constant ("EulerAngles", "{x = 0.1, y = -0.2, z = 0.3}"),
          [&] (const Point& p) {
              auto r = unchanged (p);
              // No opacity is given, so alpha stays 0.8, which shows that the default opacity is
              // neutral. Replace at 0.6 keeps 0.4 of the incoming colour: an incoming red of 1
              // would become 0.4 + 0.6 * 0.5 = 0.7.
              r.color = maskBlend (3, p.color, vec4 (0.5f, 0.25f, 1.0f, 0.8f), 0.6);
              r.scale = maskBlend (3, p.scale, vec3 (2.0f, 3.0f, 4.0f), 0.6);
              // Unlike under multiply, the rotation follows the chosen mode here.
              r.rotation = maskBlend (3, p.rotation, angles, 0.6);
              return r;
          } },
        { "point attributes: an opacity of 0 makes the vertex transparent", "PointAttributesNodeModifier", "opacity = " + constant ("Percentage", "0.0"),
          [&] (const Point& p) {
              auto r = unchanged (p);
              r.color.a = 0.0f;
              return r;
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto results = apply (c.className, c.text);
        // Without this check an empty result would skip the loop below and the case would pass
        // untested. A failure ends the whole test, so later cases do not run.
        ASSERT_EQ (results.size(), testPoints().size());
        for (size_t i = 0; i < results.size(); ++i)
            expectResult (results[i], c.expected (testPoints()[i]), std::string (c.name) + " #" + std::to_string (i));
    }
}

TEST_F (TransformAttributeModifiersGL, TwoRotatesOfThirtyDegreesAddAThirdOfPi)
{
    const juce::String thirty = "angles = {x = 0.0, y = 0.0, z = \"30 deg\"}";
    const auto once = apply ("RotateNodeModifier", thirty);
    ASSERT_EQ (once.size(), testPoints().size());
    // The second modifier receives what the first one made.
    std::vector<Point> next = testPoints();
    // Only the rotation is carried over, as a rotate modifier leaves the other attributes alone.
    for (size_t i = 0; i < next.size(); ++i)
        next[i].rotation = once[i].rotation;
    const auto twice = apply ("RotateNodeModifier", thirty, next);
    ASSERT_EQ (twice.size(), next.size());
    // Both passes add, so 30 + 30 = 60 degrees, or pi / 3, ends up on top of each point's own z
    // rotation, while x and y stay.
    for (size_t i = 0; i < twice.size(); ++i)
        expectNear (twice[i].rotation, testPoints()[i].rotation + glm::vec3 (0.0f, 0.0f, glm::pi<float>() / 3.0f), 1e-5, "#" + std::to_string (i));
}
} // namespace transformAttributeModifierGLTest
