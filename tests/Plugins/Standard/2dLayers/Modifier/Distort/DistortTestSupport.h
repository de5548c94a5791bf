// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Test classes for the distort modifiers: an input whose colour is its own texture coordinate, so
// that every output pixel tells where its modifier read; a swirl function of closed form; maps
// for the displacement; a generator handing out a texture of the test's choice.
#pragma once

#include "../ModifierTestSupport.h"

#include "Libraries/VimorSDK/Function/Function.h"
#include "Plugins/Standard/2dLayers/Modifier/Distort/DistortLayerModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Distort/DistortTransforms.h"

#include <array>
#include <cmath>

namespace distortTestSupport
{
using _2dLayersTestSupport::declareText;
using Rgba = std::array<double, 4>;

/** (u, v, 0, 1). */
class TestCoordinateTexture : public vimor::Texture
{
    QEL_OBJECT (TestCoordinateTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestCoordinateTexture : Texture { vec4 compute (mat3 c) { return vec4 (c[2].xy / c[2].z, 0.0, 1.0); } };\n");
    }
    TestCoordinateTexture() : Texture (staticMetaClass) {}
};

/** (slope × u, 0, 0, 1): a height map rising to the right. */
class TestHeightRamp : public vimor::Texture
{
    QEL_OBJECT (TestHeightRamp, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestHeightRamp : Texture { float slope; vec4 compute (mat3 c) { return vec4 (slope * c[2].x / c[2].z, 0.0, 0.0, 1.0); } };\n");
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestHeightRamp::slope, "Real", "slope"); }
    TestHeightRamp() : Texture (staticMetaClass) { slope.setParent (this); }
    qel::Real slope;
};

/** (u, 0.5, 0, 1): a normal map leaning from left to right. */
class TestNormalRamp : public vimor::Texture
{
    QEL_OBJECT (TestNormalRamp, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestNormalRamp : Texture { vec4 compute (mat3 c) { return vec4 (c[2].x / c[2].z, 0.5, 0.0, 1.0); } };\n");
    }
    TestNormalRamp() : Texture (staticMetaClass) {}
};

/** f(d) = d. */
class TestLinearSwirlFunction : public vimor::ScalarFunction
{
    QEL_OBJECT (TestLinearSwirlFunction, vimor::ScalarFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Function.kglsl\"\n"
                     "struct TestLinearSwirlFunction : Function { vec4 compute (float x) { return vec4 (x); } };\n");
    }
    bool evaluateScalar (double x, double& value) override
    {
        value = x;
        return true;
    }
};

/** A generator of the canvas's size whose texture is the one the test gives it. */
class TestMapGenerator : public vimor::LayerGenerator
{
    QEL_OBJECT (TestMapGenerator, vimor::LayerGenerator)

public:
    TestMapGenerator() = default;
    vimor::Texture* getRawTexture() override { return map; }
    glm::vec2 getSize() const override { return { 32.0f, 16.0f }; }
    glm::vec2 getResolution() const override { return { 32.0f, 16.0f }; }
    vimor::Texture* map = nullptr;
};

/** The classes above. */
class DistortTestLibrary : public qel::Library
{
public:
    DistortTestLibrary()
    {
        qel::declareClass<TestCoordinateTexture> (*this, "TestCoordinateTexture", "Texture");
        qel::declareClass<TestHeightRamp> (*this, "TestHeightRamp", "Texture");
        qel::declareClass<TestNormalRamp> (*this, "TestNormalRamp", "Texture");
        qel::declareClass<TestLinearSwirlFunction> (*this, "TestLinearSwirlFunction", "ScalarFunction({input=PositiveReal,output=SignedPercentage})");
        qel::declareClass<TestMapGenerator> (*this, "TestMapGenerator", "LayerGenerator");
    }
    ~DistortTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "2dLayersDistortTests"; }
};

/** The plugin, the modifier test classes and the classes above. */
inline void ensureDistortTestClasses()
{
    modifierTestSupport::ensureModifierTestClasses();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("2dLayersDistortTests") == nullptr)
        top.addChildLibrary (new DistortTestLibrary());
}

/** The wrap modes' values. */
enum WrapMode
{
    transparent,
    black,
    white,
    repeat
};

/** What a coordinate texture read at (u, v) gives under the same wrap mode on every side. */
inline Rgba readCoordinate (double u, double v, WrapMode mode)
{
    const bool outside = u < 0.0 || u > 1.0 || v < 0.0 || v > 1.0;
    if (! outside)
        return { u, v, 0.0, 1.0 };
    switch (mode)
    {
        case transparent: return { 0.0, 0.0, 0.0, 0.0 };
        case black: return { 0.0, 0.0, 0.0, 1.0 };
        case white: return { 1.0, 1.0, 1.0, 1.0 };
        case repeat: break;
    }
    return { u - std::floor (u), v - std::floor (v), 0.0, 1.0 };
}

/** Whether t lies within margin of a whole number, where float rounding may pick either side. */
inline bool nearWhole (double t, double margin = 2e-3)
{
    return std::abs (t - std::round (t)) < margin;
}

} // namespace distortTestSupport
