// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Test shader classes for the modifier bases: a colour modifier, a transform, modified textures,
// inputs and masks whose values the tests compute on the CPU, and modifiers that tag or drop.
#pragma once

#include "../_2dLayersTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Engine/Device/VideoInputDevice.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/ColorModifier.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/RenderContextGlobalsScope.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

#include <cmath>

namespace modifierTestSupport
{
using _2dLayersTestSupport::declareText;

/** (1 − rgb, a) scaled: out = (gain × (1 − r), gain × (1 − g), gain × (1 − b), a). */
class TestInvertColorModifier : public vimor::ColorModifier
{
    QEL_OBJECT (TestInvertColorModifier, vimor::ColorModifier)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The struct bears the same name as the C++ class, and its gain field the same name as the
        // variable registered in declareVariables; rename them together. The result isn't clamped,
        // and alpha passes through: gain 2 turns (0.25, 0.5, 1.0, 0.4) into (1.5, 1.0, 0.0, 0.4).
        declareText (c, "shaderSourceCode",
                     "#include \"ColorModifier.kglsl\"\n"
                     "struct TestInvertColorModifier : ColorModifier\n"
                     "{\n"
                     "    float gain;\n"
                     "    vec4 compute (vec4 color, vec2 texCoord) { return vec4 (gain * (vec3 (1.0) - color.rgb), color.a); }\n"
                     "};\n");
    }
    // The default given here as text repeats the initialiser of the member below; change both or
    // the two starting values disagree.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestInvertColorModifier::gain, "Real", "gain", { { "default", "1.0" } }); }
    TestInvertColorModifier() : ColorModifier (staticMetaClass) { gain.setParent (this); }
    qel::Real gain { 1.0 };
};

/** Moves every lookup right by 0.1 × displayAspectRatio. */
class TestShiftTransform : public vimor::Transform2d
{
    QEL_OBJECT (TestShiftTransform, vimor::Transform2d)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The third column holds the position in homogeneous form, so the offset is multiplied by
        // c[2].z to survive the later division by it. With aspect ratio 2 and c[2] = (1.0, 0.5,
        // 2.0), x becomes 1.0 + 0.1 × 2 × 2 = 1.4, and the lookup moves from 0.5 to 0.7. The first
        // two columns stay as they are.
        declareText (c, "shaderSourceCode",
                     "#include \"Transform2d.kglsl\"\n"
                     "struct TestShiftTransform : Transform2d\n"
                     "{\n"
                     "    float displayAspectRatio;\n"
                     "    mat3 transformPosition (mat3 c) { return mat3 (c[0], c[1], c[2] + vec3 (0.1 * displayAspectRatio * c[2].z, 0.0, 0.0)); }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestShiftTransform::displayAspectRatio, "Real", "displayAspectRatio", { { "default", "1.0" } });
    }
    TestShiftTransform() : Transform2d (staticMetaClass) { displayAspectRatio.setParent (this); }
    qel::Real displayAspectRatio { 1.0 };
};

/** A transform without displayAspectRatio: the identity. */
class TestPlainTransform : public vimor::Transform2d
{
    QEL_OBJECT (TestPlainTransform, vimor::Transform2d)

public:
    TestPlainTransform() : Transform2d (staticMetaClass) {}

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Neither the struct nor the class declares displayAspectRatio, which sets this transform
        // apart from TestShiftTransform; adding one would remove that case.
        declareText (c, "shaderSourceCode",
                     "#include \"Transform2d.kglsl\"\n"
                     "struct TestPlainTransform : Transform2d { mat3 transformPosition (mat3 c) { return c; } };\n");
    }
};

/** NaN wherever it is evaluated; reads its input four times. */
class TestNaNModifiedTexture : public vimor::ModifiedTexture
{
    QEL_OBJECT (TestNaNModifiedTexture, vimor::ModifiedTexture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // For a finite intensity z is 0, and 0 / 0 is NaN in all four channels. Because z comes
        // from the parameter, the division isn't a constant expression. The coordinates play no
        // part, so the result is the same at each position.
        declareText (c, "shaderSourceCode",
                     "#include \"ModifiedTexture.kglsl\"\n"
                     "struct TestNaNModifiedTexture : ModifiedTexture\n"
                     "{\n"
                     "    vec4 computeTexture (mat3 coordinates, float intensity) { float z = intensity - intensity; return vec4 (z / z); }\n"
                     "};\n");
        // The count of four comes from this attribute alone; computeTexture above performs no
        // lookup itself.
        c.attribute ("inputTextureNumLookups", "4");
    }
    TestNaNModifiedTexture() : ModifiedTexture (staticMetaClass) {}
};

/** (u, v, 0.25, 0.5 + 0.5 u): a gradient with varying alpha. */
class TestGradientTexture : public vimor::Texture
{
    QEL_OBJECT (TestGradientTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Dividing by c[2].z gives the plain (u, v) position. The formula has a CPU twin in at()
        // and must change with it.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestGradientTexture : Texture\n"
                     "{\n"
                     "    vec4 compute (mat3 c) { vec2 p = c[2].xy / c[2].z; return vec4 (p, 0.25, 0.5 + 0.5 * p.x); }\n"
                     "};\n");
    }
    TestGradientTexture() : Texture (staticMetaClass) {}
    // Expected value of the shader above, for comparison with rendered pixels: at (0.5, 0.25) it
    // gives (0.5, 0.25, 0.25, 0.75). Alpha runs from 0.5 at the left edge to 1 at the right, and
    // the colour isn't multiplied by it.
    static std::array<double, 4> at (double u, double v) { return { u, v, 0.25, 0.5 + 0.5 * u }; }
};

/** A mask whose value is the horizontal coordinate u. */
class TestRampMask : public vimor::Texture
{
    QEL_OBJECT (TestRampMask, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Only red carries the ramp; green and blue are 0 and alpha is 1, so reading another
        // channel gives a constant. Nothing clamps u, so positions outside 0 to 1 give values
        // outside that range.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestRampMask : Texture { vec4 compute (mat3 c) { float u = c[2].x / c[2].z; return vec4 (u, 0.0, 0.0, 1.0); } };\n");
    }
    TestRampMask() : Texture (staticMetaClass) {}
};

/** A mask of 0 on the left half and 1 on the right half. */
class TestHalfMask : public vimor::Texture
{
    QEL_OBJECT (TestHalfMask, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The comparison is strict, so u = 0.5 itself belongs to the right half and gives 1. As in
        // the ramp, the value sits in red only.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestHalfMask : Texture { vec4 compute (mat3 c) { return vec4 (c[2].x / c[2].z < 0.5 ? 0.0 : 1.0, 0.0, 0.0, 1.0); } };\n");
    }
    TestHalfMask() : Texture (staticMetaClass) {}
};

/** A depth ramp of 16 × 8 pixels: 0.5 u + 0.25 v. */
class TestDepthRamp : public vimor::Texture
{
    QEL_OBJECT (TestDepthRamp, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The struct states its own resolution, so it doesn't depend on the render target. One
        // pixel step changes the depth by the same amount in both directions: 0.5 / 16 = 0.25 / 8
        // = 0.03125. Depth runs from 0 to 0.75 over the unit square.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestDepthRamp : Texture\n"
                     "{\n"
                     "    ivec2 getResolution() { return ivec2 (16, 8); }\n"
                     "    vec4 compute (mat3 c) { vec2 p = c[2].xy / c[2].z; float d = 0.5 * p.x + 0.25 * p.y; return vec4 (d, d, d, 1.0); }\n"
                     "};\n");
    }
    TestDepthRamp() : Texture (staticMetaClass) {}
};

/** An opaque white disc of radius 0.3 around the centre, transparent outside. */
class TestDiscTexture : public vimor::Texture
{
    QEL_OBJECT (TestDiscTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Only alpha changes at the rim; the colour stays white outside the disc too. The radius
        // is measured in texture coordinates, so on a target that isn't square the disc covers an
        // ellipse of pixels.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestDiscTexture : Texture\n"
                     "{\n"
                     "    vec4 compute (mat3 c) { vec2 p = c[2].xy / c[2].z - vec2 (0.5); return vec4 (1.0, 1.0, 1.0, length (p) < 0.3 ? 1.0 : 0.0); }\n"
                     "};\n");
    }
    TestDiscTexture() : Texture (staticMetaClass) {}
    // CPU twin of the shader's alpha, with the same strict comparison: (0.5, 0.75) lies 0.25 from
    // the centre and gives 1, (0.9, 0.5) lies 0.4 away and gives 0. It works in double, the shader
    // in float, so points almost on the rim may differ.
    static double alphaAt (double u, double v) { return std::hypot (u - 0.5, v - 0.5) < 0.3 ? 1.0 : 0.0; }
};

/** Grey 1 from the horizontal coordinate edge on, 0 before it; opaque. */
class TestEdgeTexture : public vimor::Texture
{
    QEL_OBJECT (TestEdgeTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The position equal to edge already counts as white: with edge 0.25, u = 0.25 gives 1 and
        // u = 0.24 gives 0.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestEdgeTexture : Texture\n"
                     "{\n"
                     "    float edge;\n"
                     "    vec4 compute (mat3 c) { float g = c[2].x / c[2].z >= edge ? 1.0 : 0.0; return vec4 (g, g, g, 1.0); }\n"
                     "};\n");
    }
    // Unlike the other variables here, edge is declared without a default, so a test should set it
    // before relying on the picture.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestEdgeTexture::edge, "Real", "edge"); }
    TestEdgeTexture() : Texture (staticMetaClass) { edge.setParent (this); }
    qel::Real edge;
};

/** A node whose lookup cost is set by the test. */
class TestCostTexture : public vimor::Texture
{
    QEL_OBJECT (TestCostTexture, vimor::Texture)

public:
    TestCostTexture() : Texture (staticMetaClass) {}
    // Reads the field at each call, so a test can change the cost between two queries on the same
    // node.
    double getLookupCost() override { return cost; }
    double cost = 1.0;
};

/** Records its input and returns its own output (null when it has none). */
class TestTagModifier : public vimor::LayerModifier
{
    QEL_OBJECT (TestTagModifier, vimor::LayerModifier)

public:
    TestTagModifier() = default;
    // Each call overwrites the previous record, so only the latest input can be checked. The
    // pointers are stored without taking a reference; whoever supplies them must keep them alive
    // while a test looks at them.
    vimor::Texture* modify (const vimor::LayerModifierInput& input) override
    {
        received = input.texture;
        receivedDepth = input.depthMap;
        return output;
    }
    // Set by the test and not owned here. Left null, modify() returns null whatever its input was.
    vimor::Texture* output = nullptr;
    vimor::Texture* received = nullptr;
    vimor::DepthMap* receivedDepth = nullptr;
};

/** A video input without hardware: each frame is a uniform colour, counted. */
class TestVideoInputDevice : public vimor::VideoInputDevice
{
    QEL_OBJECT (TestVideoInputDevice, vimor::VideoInputDevice)

public:
    TestVideoInputDevice() = default;
    /** The next frame, of that colour. */
    void receive (double red, double green, double blue)
    {
        image.color.setRGBA (red, green, blue, 1.0);
        // This count is what getTexture() tests, so the first receive() is also what makes the
        // device start to deliver an image.
        frameCountAndRate.count.setValue (frameCountAndRate.count.getValue() + 1);
    }
    // Counts each request, including those answered with null before the first frame. The flag is
    // only recorded: it doesn't alter the image, and a later call replaces it.
    vimor::Texture* getTexture (bool ignoreGamma) override
    {
        lastIgnoreGamma = ignoreGamma;
        ++requests;
        return frameCountAndRate.count.getValue() > 0 ? &image : nullptr;
    }
    // One texture serves all frames. A pointer obtained earlier therefore shows the new colour
    // after the next receive().
    vimor::UniformTexture image;
    bool lastIgnoreGamma = false;
    int requests = 0;
};

/** A generator of 64 × 32 pixels that records, when asked for its texture, the parent input
    published then and the content version another element (a parent input) answers then. */
class TestParentInputProbe : public vimor::LayerGenerator
{
    QEL_OBJECT (TestParentInputProbe, vimor::LayerGenerator)

public:
    TestParentInputProbe() = default;
    // Serves as a hook into rendering: it copies the values that are current during the call,
    // since they may be different once the caller has finished, and supplies no texture of its
    // own.
    vimor::Texture* getRawTexture() override
    {
        const auto& current = vimor::RenderContextGlobalsScope::getCurrent();
        seenVersion = current.parentInputVersion;
        seenResolution = current.parentInputResolution;
        // The version is asked for inside the call so that it is answered under the same globals
        // as those recorded above.
        if (watched != nullptr)
            watchedVersion = watched->computeContentVersion();
        return nullptr;
    }
    glm::vec2 getSize() const override { return { 0.0f, 0.0f }; }
    glm::vec2 getResolution() const override { return { 64.0f, 32.0f }; }
    // Optional and not owned; the test must keep the element alive for as long as this probe can
    // be asked for its texture.
    vimor::Element* watched = nullptr;
    // Starting values that stay until getRawTexture() runs; watchedVersion also stays at -2 while
    // watched is null.
    std::int64_t seenVersion = -2, watchedVersion = -2;
    glm::vec2 seenResolution { -1.0f, -1.0f };
};

/** The classes above. */
class ModifierTestLibrary : public qel::Library
{
public:
    ModifierTestLibrary()
    {
        // The strings are the names under which Made looks the classes up, and the last argument
        // names the base given in QEL_OBJECT. A new test class needs a line here before Made can
        // create it.
        qel::declareClass<TestInvertColorModifier> (*this, "TestInvertColorModifier", "ColorModifier");
        qel::declareClass<TestShiftTransform> (*this, "TestShiftTransform", "Transform2d");
        qel::declareClass<TestPlainTransform> (*this, "TestPlainTransform", "Transform2d");
        qel::declareClass<TestNaNModifiedTexture> (*this, "TestNaNModifiedTexture", "ModifiedTexture");
        qel::declareClass<TestGradientTexture> (*this, "TestGradientTexture", "Texture");
        qel::declareClass<TestRampMask> (*this, "TestRampMask", "Texture");
        qel::declareClass<TestHalfMask> (*this, "TestHalfMask", "Texture");
        qel::declareClass<TestDepthRamp> (*this, "TestDepthRamp", "Texture");
        qel::declareClass<TestDiscTexture> (*this, "TestDiscTexture", "Texture");
        qel::declareClass<TestEdgeTexture> (*this, "TestEdgeTexture", "Texture");
        qel::declareClass<TestCostTexture> (*this, "TestCostTexture", "Texture");
        qel::declareClass<TestTagModifier> (*this, "TestTagModifier", "LayerModifier");
        qel::declareClass<TestVideoInputDevice> (*this, "TestVideoInputDevice", "VideoInputDevice");
        qel::declareClass<TestParentInputProbe> (*this, "TestParentInputProbe", "LayerGenerator");
    }
    ~ModifierTestLibrary() override
    {
        // A copy of the list, so that removeClass() can't disturb the iteration. The classes are
        // removed from the back of the list to the front.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    // Must equal the name searched for in ensureModifierTestClasses(); otherwise the search would
    // miss and each call would add another library.
    juce::String getName() const override { return "2dLayersModifierTests"; }
};

/** The plugin and the test classes. */
inline void ensureModifierTestClasses()
{
    _2dLayersTestSupport::ensure2dLayersLibrary();
    auto& top = qel::getTopLevelLibrary();
    // Makes repeated calls harmless: several suites may run in one process, and only the first
    // call adds the library. Nothing here removes it when a suite ends.
    if (top.findChildLibrary ("2dLayersModifierTests") == nullptr)
        top.addChildLibrary (new ModifierTestLibrary());
}

/** A canvas of a fixed resolution and size. */
class TestCanvas : public vimor::Canvas
{
public:
    // One pair of numbers answers both getSize() and getResolution(), so the two can't differ. The
    // class isn't registered in the library; tests construct it directly.
    TestCanvas (float width, float height) : resolution (width, height) {}
    glm::vec2 getSize() const override { return resolution; }
    glm::vec2 getResolution() const override { return resolution; }
    glm::vec2 resolution;
};

/** An object of the class named name made through its meta-class, held for the test, as T. */
template <class T>
struct Made
{
    // Failures are reported with EXPECT because the fatal ASSERT macros can't be used in a
    // constructor. The test therefore runs on with a null object when the name is unknown or the
    // class isn't a T.
    explicit Made (const juce::String& name)
    {
        auto* cls = qel::findClassByName (name);
        EXPECT_NE (cls, nullptr) << name;
        object = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
        EXPECT_NE (object, nullptr) << name;
        // This reference is the one the destructor releases, so the object stays held for the
        // lifetime of this wrapper.
        if (object != nullptr)
            object->addReference();
    }
    ~Made()
    {
        if (object != nullptr)
            object->releaseReference();
    }
    // A copy would release the same reference a second time in its destructor.
    Made (const Made&) = delete;
    Made& operator= (const Made&) = delete;
    // Precondition for both operators: creation succeeded. Neither checks for null, so a test that
    // may go on after a failed creation has to look at object first.
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* object = nullptr;
};

/** A suite with the plugin and the test classes. */
class ModifierSuite : public ::testing::Test
{
protected:
    // GoogleTest runs this once before the first test of a suite. A derived fixture that defines
    // its own SetUpTestSuite hides this one and must call ensureModifierTestClasses() itself.
    static void SetUpTestSuite() { ensureModifierTestClasses(); }
};

} // namespace modifierTestSupport
