// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK libraries the 2D layer plugin builds on, with the plugin's root library added once.
#pragma once

#include "../../../Libraries/VimorSDK/Graphics/Renderer/RendererTestSupport.h"
#include "../../../Libraries/VimorSDK/Tool/Animation/AnimationTestSupport.h"

#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Function/ColorFunction.h"
#include "Libraries/VimorSDK/Function/NoiseFunction.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"

namespace _2dLayersTestSupport
{
/** Sets a class attribute to a string, unparsed. */
inline void declareText (qel::DeclarationContext& c, const char* name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

/** The colour function k -> (k, k, k, 1). */
class TestGreyFunction : public vimor::ColorFunction
{
    QEL_OBJECT (TestGreyFunction, vimor::ColorFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"ColorFunction.kglsl\"\n"
                     "struct TestGreyFunction : ColorFunction { vec4 computeColor (float x, float seed) { return vec4 (x, x, x, 1.0); } };\n");
    }
    std::array<float, 4> evaluateColor (double x) override { return { (float) x, (float) x, (float) x, 1.0f }; }
    void fillKeyframes (vimor::Function&) override {}
};

/** A colour function with the two colours of the earlier gradient generators' states. */
class TestTwoColorFunction : public vimor::ColorFunction
{
    QEL_OBJECT (TestTwoColorFunction, vimor::ColorFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"ColorFunction.kglsl\"\n"
                     "struct TestTwoColorFunction : ColorFunction\n"
                     "{\n"
                     "    vec4 beginColor;\n"
                     "    vec4 endColor;\n"
                     "    vec4 computeColor (float x, float seed) { return mix (beginColor, endColor, x); }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestTwoColorFunction::beginColor, "ColorWithAlpha", "beginColor");
        c.variable (&TestTwoColorFunction::endColor, "ColorWithAlpha", "endColor");
    }
    TestTwoColorFunction()
    {
        beginColor.setParent (this);
        endColor.setParent (this);
    }
    std::array<float, 4> evaluateColor (double) override { return { 0.0f, 0.0f, 0.0f, 1.0f }; }
    void fillKeyframes (vimor::Function&) override {}

    qel::ColorWithAlpha beginColor, endColor;
};

/** TestTwoColorFunction's colours, telling that it is transparent at 1 (whatever endColor is):
    a renderer may leave undrawn what only that value covers. */
class TestClearEndFunction : public vimor::ColorFunction
{
    QEL_OBJECT (TestClearEndFunction, vimor::ColorFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"ColorFunction.kglsl\"\n"
                     "struct TestClearEndFunction : ColorFunction\n"
                     "{\n"
                     "    vec4 beginColor;\n"
                     "    vec4 endColor;\n"
                     "    vec4 computeColor (float x, float seed) { return mix (beginColor, endColor, x); }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestClearEndFunction::beginColor, "ColorWithAlpha", "beginColor");
        c.variable (&TestClearEndFunction::endColor, "ColorWithAlpha", "endColor");
    }
    TestClearEndFunction()
    {
        beginColor.setParent (this);
        endColor.setParent (this);
    }
    std::array<float, 4> evaluateColor (double) override { return { 0.0f, 0.0f, 0.0f, 1.0f }; }
    void fillKeyframes (vimor::Function&) override {}
    bool isTransparentAt (double x) override { return x >= 1.0; }

    qel::ColorWithAlpha beginColor, endColor;
};

/** f(x) = x, on percentages. */
class TestIdentityFunction : public vimor::ScalarFunction
{
    QEL_OBJECT (TestIdentityFunction, vimor::ScalarFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Function.kglsl\"\n"
                     "struct TestIdentityFunction : Function { vec4 compute (float x) { return vec4 (x); } };\n");
    }
    bool evaluateScalar (double x, double& value) override
    {
        value = x;
        return true;
    }
};

/** f(angle) = 1. */
class TestUnitFunction : public vimor::ScalarFunction
{
    QEL_OBJECT (TestUnitFunction, vimor::ScalarFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Function.kglsl\"\n"
                     "struct TestUnitFunction : Function { vec4 compute (float x) { return vec4 (1.0); } };\n");
    }
    bool evaluateScalar (double, double& value) override
    {
        value = 1.0;
        return true;
    }
};

/** n(x, y, z) = clamp (0.25 x - 0.125 y + fract (0.001 z) - 0.5, -1, 1): simple enough for a reference
    on the CPU, and every slice and moment of it differs. */
class TestNoiseFunction : public vimor::NoiseFunction
{
    QEL_OBJECT (TestNoiseFunction, vimor::NoiseFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"NoiseFunction.kglsl\"\n"
                     "struct TestNoiseFunction : NoiseFunction\n"
                     "{\n"
                     "    float compute3D (vec3 p) { return clamp (0.25 * p.x - 0.125 * p.y + fract (0.001 * p.z) - 0.5, -1.0, 1.0); }\n"
                     "    float compute4D (vec4 p) { return compute3D (p.xyz); }\n"
                     "};\n");
    }
    /** The same on the CPU. */
    static double compute (double x, double y, double z)
    {
        const double w = 0.001 * z;
        return juce::jlimit (-1.0, 1.0, 0.25 * x - 0.125 * y + (w - std::floor (w)) - 0.5);
    }
};

/** The functions the tests give generators and gradients. */
class TestFunctionLibrary : public qel::Library
{
public:
    TestFunctionLibrary()
    {
        qel::declareClass<TestGreyFunction> (*this, "TestGreyFunction", "Function({input=Percentage,output=ColorWithAlpha})");
        qel::declareClass<TestTwoColorFunction> (*this, "TestTwoColorFunction", "Function({input=Percentage,output=ColorWithAlpha})");
        qel::declareClass<TestClearEndFunction> (*this, "TestClearEndFunction", "Function({input=Percentage,output=ColorWithAlpha})");
        qel::declareClass<TestIdentityFunction> (*this, "TestIdentityFunction", "ScalarFunction({input=Percentage,output=Percentage})");
        qel::declareClass<TestUnitFunction> (*this, "TestUnitFunction", "ScalarFunction({input=SingleTurnAngle,output=PositiveReal})");
        qel::declareClass<TestNoiseFunction> (*this, "TestNoiseFunction", "NoiseFunction");
    }
    ~TestFunctionLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "2dLayersTestFunctions"; }
};

/** Adds the SDK's element, function, layer and graphics components and the plugin's root library
    "2dLayers" unless they are there. */
inline qel::Library& ensure2dLayersLibrary()
{
    animationTestSupport::ensureAnimationClasses(); // noise gradients hold a cue transport
    renderertest::ensureRendererLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("2dLayersTestFunctions") == nullptr)
        top.addChildLibrary (new TestFunctionLibrary());
    if (auto* existing = top.findChildLibrary ("2dLayers"))
        return *existing;
    auto* plugin = vimor::create2dLayersPluginLibrary();
    plugin->initialize();
    top.addChildLibrary (plugin);
    return *plugin;
}

/** The names of the classes of a library and its descendants, in tree order; abstract ones end with "*" when marked. */
inline juce::StringArray classNamesUnder (const qel::Library& library, bool markAbstract = false)
{
    juce::StringArray names;
    for (auto* cls : library.getClasses())
        names.add (cls->getName() + (markAbstract && cls->isAbstract() ? "*" : ""));
    for (auto* child : library.getChildLibraries())
        names.addArray (classNamesUnder (*child, markAbstract));
    return names;
}

/** A suite whose classes need the plugin: it is added before the first test. */
class PluginSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensure2dLayersLibrary(); }
};
} // namespace _2dLayersTestSupport
