// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Node modifiers on Mesa: a node modifier decorates a test geometry as the stack does, and the
// vertex modifier it returns (the mask-applying one around the hosted object) runs in the vertex
// stage of a program the engine builds from the objects, over points with varied tangent frames,
// colours, texture coordinates, seeds, rotations and scales; transform feedback captures each
// vertex's attributes. The mask blend and the weight of masks are given here on the CPU for the
// tests' references.
#pragma once

#include "../Mask/MaskTestSupport.h"

#include "Libraries/Graphics/OpenGL/OpenGLTestSupport.h"

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GLBufferManager.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLTransformFeedback.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/Graphics/OpenGL/TransformFeedbackManager.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifiedGeometry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderClasses.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/AttributeVertexModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/HostingNodeModifierClass.h"
#include "Plugins/Standard/3dLayers/Modifier/ReferentialModifiers.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace modifierTestSupport
{
/** One vertex of the test geometry. */
struct Point
{
    glm::vec3 position { 0.0f };
    glm::vec2 texCoord { 0.0f };
    glm::vec4 color { 1.0f };
    glm::vec3 normal { 0.0f, 0.0f, 1.0f };
    glm::vec3 tangent { 1.0f, 0.0f, 0.0f };
    glm::vec3 bitangent { 0.0f, 1.0f, 0.0f };
    float seed = 0.0f;
    glm::vec3 rotation { 0.0f };
    glm::vec3 scale { 1.0f };
};

/** What the vertex stage captured of one vertex after the modifier. */
struct Result
{
    glm::vec3 position;
    glm::vec2 texCoord;
    glm::vec4 color;
    glm::vec3 normal, tangent, bitangent, rotation, scale;
};

/** Points with varied positions, tangent frames (unit, skewed, scaled and one mirrored), colours,
    texture coordinates, seeds, rotations and scales. The last one's frame (tangent, normal,
    bitangent) has a negative determinant. */
inline const std::vector<Point>& testPoints()
{
    static const std::vector<Point> points = {
        { { 0.1f, 0.2f, 0.3f }, { 0.25f, 0.75f }, { 1.0f, 1.0f, 1.0f, 1.0f }, { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 }, 0.1f, { 0.0f, 0.0f, 0.0f }, { 1, 1, 1 } },
        { { -0.4f, 0.7f, 0.0f }, { 0.0f, 1.0f }, { 0.2f, 0.4f, 0.6f, 0.8f }, { 0, 0, 1 }, { 0.6f, 0.8f, 0 }, { -0.8f, 0.6f, 0 }, 0.37f, { 0.3f, -0.2f, 0.1f }, { 2, 0.5f, 1 } },
        { { 0.9f, -0.3f, 0.5f }, { 1.0f, 0.0f }, { 0.9f, 0.1f, 0.3f, 0.0f }, { 1, 0, 0 }, { 0, 0, 1 }, { 0.3f, 0.5f, 0.2f }, 0.52f, { 1.2f, 0.4f, -0.7f }, { 0.3f, 0.3f, 0.3f } },
        { { 0.25f, -0.05f, 0.0f }, { 0.5f, 0.5f }, { 0.0f, 0.0f, 0.0f, 0.5f }, { 0, 1, 0 }, { 0.5f, -0.5f, 0.7f }, { 0.1f, 0.9f, -0.4f }, 0.8f, { -1.0f, 2.0f, 0.5f }, { 1, 3, 0.25f } },
        { { -1.5f, 2.0f, -0.75f }, { 0.1f, 0.9f }, { 0.5f, 0.5f, 0.5f, 1.0f }, { 0, 0, 1 }, { 2, 0, 0 }, { 0, 0.5f, 0 }, 0.05f, { 0.0f, 3.0f, 0.0f }, { 4, 4, 4 } },
        { { 0.6f, 0.6f, 0.6f }, { 0.3f, 0.2f }, { 0.7f, 0.2f, 0.9f, 0.6f }, { 0, 0, -1 }, { 1, 0, 0 }, { 0, 1, 0 }, 0.66f, { 0.1f, 0.1f, 0.1f }, { 1, 1, 2 } },
    };
    return points;
}

/** The determinant of the frame (tangent, normal, bitangent) as columns. */
inline float frameDeterminant (const Point& p)
{
    return glm::determinant (glm::mat3 (p.tangent, glm::normalize (p.normal), p.bitangent));
}

// ---- CPU references.

/** The mask blend of source s into target t with weight w: "add" (0), "remove" (1), "multiply"
    (2), "replace" (3); any other mode leaves the target unchanged. For float and glm vectors. */
template <class T>
T maskBlend (int mode, const T& t, const T& s, double w)
{
    const auto weight = (typename T::value_type) w;
    switch (mode)
    {
        case 0: return t + weight * s;
        case 1: return t - weight * s;
        case 2: return t * (T (1) + (s - T (1)) * weight);
        case 3: return t + (s - t) * weight;
        default: return t;
    }
}

/** maskBlend of single values. */
inline double maskBlend (int mode, double t, double s, double w)
{
    return maskBlend (mode, glm::dvec1 (t), glm::dvec1 (s), w).x;
}

/** One mask as the weight sees it: its value at the vertex, mode, opacity and inverse flag. */
struct MaskValue
{
    double value;
    int mode = 0;
    double opacity = 1.0;
    bool inverse = false;
};

/** The weight of a change: each mask's value clamped, inverted when asked and blended into a
    running value from 0; the result clamped and times the intensity clamped; the full mask
    without masks. */
inline double weightOf (double intensity, const std::vector<MaskValue>& masks)
{
    double combined = masks.empty() ? 1.0 : 0.0;
    for (const auto& mask : masks)
    {
        double v = std::clamp (mask.value, 0.0, 1.0);
        if (mask.inverse)
            v = 1.0 - v;
        combined = maskBlend (mask.mode, combined, v, mask.opacity);
    }
    return std::clamp (combined, 0.0, 1.0) * std::clamp (intensity, 0.0, 1.0);
}

// ---- The GPU side.

/** Sets a class attribute to a string, unparsed. */
inline void declareProbeText (qel::DeclarationContext& c, const juce::String& name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

/** The names of the captured varyings (without "var_") and their float counts, in record order. */
inline const std::vector<std::pair<const char*, int>>& capturedMembers()
{
    static const std::vector<std::pair<const char*, int>> members = { { "modifiedPosition", 3 }, { "modifiedTexCoord", 2 }, { "modifiedColor", 4 }, { "modifiedNormal", 3 }, { "modifiedTangent", 3 }, { "modifiedBitangent", 3 }, { "modifiedRotation", 3 }, { "modifiedScale", 3 } };
    return members;
}

/** The names of the input attributes and their float counts, in Point order. */
inline const std::vector<std::pair<const char*, int>>& inputMembers()
{
    static const std::vector<std::pair<const char*, int>> members = { { "position", 3 }, { "texCoord", 2 }, { "color", 4 }, { "normal", 3 }, { "tangent", 3 }, { "bitangent", 3 }, { "seed", 1 }, { "rotation", 3 }, { "scale", 3 } };
    return members;
}

/** The vertex stage: builds the vertex record from its inputs, runs modifier.modify and passes
    the record's attributes on to be captured. */
class ModifierProbeVertex : public qel::Object
{
    QEL_OBJECT (ModifierProbeVertex, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareProbeText (c, "shaderIncludeModifierProbeRecords",
                          "#ifndef MODIFIER_PROBE_RECORDS_\n"
                          "#define MODIFIER_PROBE_RECORDS_\n"
                          "struct ModifierProbeInput { vec3 position; vec2 texCoord; vec4 color; vec3 normal; vec3 tangent; vec3 bitangent; float seed; vec3 "
                          "rotation; vec3 scale; };\n"
                          "struct ModifierProbeRecord { vec4 position; vec3 modifiedPosition; vec2 modifiedTexCoord; vec4 modifiedColor; vec3 modifiedNormal; "
                          "vec3 modifiedTangent; vec3 modifiedBitangent; vec3 modifiedRotation; vec3 modifiedScale; };\n"
                          "#endif\n");
        declareProbeText (c, "shaderSourceCode",
                          "#include \"ModifierProbeRecords.kglsl\"\n"
                          "#include \"VertexModifier.kglsl\"\n"
                          "struct ModifierProbeVertex\n"
                          "{\n"
                          "    VertexModifier modifier;\n"
                          "    ModifierProbeRecord kglslMain (ModifierProbeInput v)\n"
                          "    {\n"
                          "        VertexAttributes a;\n"
                          "        a.position = v.position;\n"
                          "        a.texCoord = v.texCoord;\n"
                          "        a.color = v.color;\n"
                          "        a.normal = v.normal;\n"
                          "        a.tangent = v.tangent;\n"
                          "        a.bitangent = v.bitangent;\n"
                          "        a.volumeUVW = v.position;\n"
                          "        a.seed = v.seed;\n"
                          "        a.scale = v.scale;\n"
                          "        a.rotation = v.rotation;\n"
                          "        a.group = 0.0;\n"
                          "        a.age = 0.0;\n"
                          "        a.velocity = 0.0;\n"
                          "        a.mask = 1.0;\n"
                          "        a.vertexId = 0;\n"
                          "        modifier.modify (a);\n"
                          "        ModifierProbeRecord o;\n"
                          "        o.position = vec4 (0.0, 0.0, 0.0, 1.0);\n"
                          "        o.modifiedPosition = a.position;\n"
                          "        o.modifiedTexCoord = a.texCoord;\n"
                          "        o.modifiedColor = a.color;\n"
                          "        o.modifiedNormal = a.normal;\n"
                          "        o.modifiedTangent = a.tangent;\n"
                          "        o.modifiedBitangent = a.bitangent;\n"
                          "        o.modifiedRotation = a.rotation;\n"
                          "        o.modifiedScale = a.scale;\n"
                          "        return o;\n"
                          "    }\n"
                          "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ModifierProbeVertex::modifier, "WeakPointer(VertexModifier)", "modifier"); }
    ModifierProbeVertex() : Object (staticMetaClass) { modifier.setParent (this); }
    ~ModifierProbeVertex() override { modifier.set (nullptr, false); }

    qel::WeakPointer<vimor::VertexModifier> modifier;
};

/** A mask of one value everywhere, with constant derivatives along the tangent and bitangent. */
class TestConstantVertexMask : public vimor::VertexMask
{
    QEL_OBJECT (TestConstantVertexMask, vimor::VertexMask)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareProbeText (c, "shaderSourceCode",
                          "#include \"VertexMask.kglsl\"\n"
                          "struct TestConstantVertexMask : VertexMask\n"
                          "{\n"
                          "    float value;\n"
                          "    vec2 derivative;\n"
                          "    vec3 computeMask (const in VertexAttributes attributes, float epsilon)\n"
                          "    {\n"
                          "        return vec3 (value, derivative);\n"
                          "    }\n"
                          "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestConstantVertexMask::value, "Real", "value");
        c.variable (&TestConstantVertexMask::derivative, "Vector2d", "derivative");
    }
    TestConstantVertexMask()
    {
        value.setParent (this);
        derivative.setParent (this);
    }

    qel::Real value;
    graphics::Vector2d derivative;
};

/** An attribute modifier blending value into the red of the vertex colour. */
class TestAttributeVertexModifier : public vimor::AttributeVertexModifier
{
    QEL_OBJECT (TestAttributeVertexModifier, vimor::AttributeVertexModifier)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareProbeText (c, "shaderSourceCode",
                          "#include \"AttributeVertexModifier.kglsl\"\n"
                          "struct TestAttributeVertexModifier : AttributeVertexModifier\n"
                          "{\n"
                          "    float value;\n"
                          "    void compute (inout VertexAttributes attributes, float intensity, vec2 maskDerivative)\n"
                          "    {\n"
                          "        attributes.color.r = maskBlend1 (attributes.color.r, value, blendingMode, intensity);\n"
                          "    }\n"
                          "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestAttributeVertexModifier::value, "Real", "value", { { "default", "0.3" } }); }
    TestAttributeVertexModifier() : AttributeVertexModifier (staticMetaClass) { value.setParent (this); }

    qel::Real value { 0.3 };
};

/** The node modifier hosting TestAttributeVertexModifier. */
class TestAttributeNodeModifier : public vimor::ShaderVertexNodeModifier
{
    QEL_OBJECT (TestAttributeNodeModifier, vimor::ShaderVertexNodeModifier)
};

/** The linear mapping p M + offset (row vector times matrix), keeping the default frame and
    weighting computations. */
class TestLinearReferentialModifier : public vimor::ReferentialModifier
{
    QEL_OBJECT (TestLinearReferentialModifier, vimor::ReferentialModifier)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareProbeText (c, "shaderSourceCode",
                          "#include \"ReferentialModifier.kglsl\"\n"
                          "struct TestLinearReferentialModifier : ReferentialModifier\n"
                          "{\n"
                          "    mat4 matrix;\n"
                          "    vec3 offset;\n"
                          "    vec3 transformPosition (vec3 position)\n"
                          "    {\n"
                          "        return (vec4 (position, 1.0) * matrix).xyz + offset;\n"
                          "    }\n"
                          "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestLinearReferentialModifier::matrix, "Matrix4d", "matrix");
        c.variable (&TestLinearReferentialModifier::offset, "Vector3d(Real)", "offset", { { "default", "{x = 0.5, y = -1.0, z = 2.0}" } });
    }
    TestLinearReferentialModifier() : ReferentialModifier (staticMetaClass)
    {
        matrix.setParent (this);
        offset.setParent (this);
    }

    /** Counts the changes of its own properties. */
    void childChanged (qel::Object* child, qel::Object* origin) override
    {
        if (child == &matrix || child == &offset)
            ++changedChildren;
        ReferentialModifier::childChanged (child, origin);
    }

    graphics::Matrix4d matrix;
    graphics::Vector3d offset;
    int changedChildren = 0;
};

/** The node modifier hosting TestLinearReferentialModifier. */
class TestLinearNodeModifier : public vimor::ReferentialNodeModifier
{
    QEL_OBJECT (TestLinearNodeModifier, vimor::ReferentialNodeModifier)
};

/** A node modifier whose shader, the abstract ReferentialModifier, gives no object to host. */
class TestUnhostableNodeModifier : public vimor::ReferentialNodeModifier
{
    QEL_OBJECT (TestUnhostableNodeModifier, vimor::ReferentialNodeModifier)
};

/** The probe and test classes. */
class ModifierProbeLibrary : public qel::Library
{
public:
    ModifierProbeLibrary()
    {
        qel::declareClass<ModifierProbeVertex> (*this, "ModifierProbeVertex", "Object");
        qel::declareClass<TestConstantVertexMask> (*this, "TestConstantVertexMask", "VertexMask");
        qel::declareClass<TestAttributeVertexModifier> (*this, "TestAttributeVertexModifier", "AttributeVertexModifier");
        vimor::declareHostingNodeModifier<TestAttributeNodeModifier, vimor::VertexModifier> (*this, "TestAttributeNodeModifier",
                                                                                             "ShaderVertexNodeModifier(TestAttributeVertexModifier)");
        qel::declareClass<TestLinearReferentialModifier> (*this, "TestLinearReferentialModifier", "ReferentialModifier");
        vimor::declareHostingNodeModifier<TestLinearNodeModifier, vimor::ReferentialModifier> (*this, "TestLinearNodeModifier",
                                                                                               "ReferentialNodeModifier(TestLinearReferentialModifier)");
        vimor::declareHostingNodeModifier<TestUnhostableNodeModifier, vimor::ReferentialModifier> (*this, "TestUnhostableNodeModifier",
                                                                                                   "ReferentialNodeModifier(ReferentialModifier)");
    }
    ~ModifierProbeLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "ModifierProbes"; }
};

/** Registers the plugins and the probe and test classes once. */
inline void ensureModifierTestLibraries()
{
    maskTestSupport3d::ensureMaskLibraries();
    _3dLayersTestSupport::ensure3dLayersLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("ModifierProbes") == nullptr)
        top.addChildLibrary (new ModifierProbeLibrary());
}

/** A suite with the plugins and the test classes registered. */
class ModifierSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureModifierTestLibraries(); }
};

/** A geometry that has every property a modifier or a mask may ask for. */
class AnyPropertyGeometry : public vimor::OwnedBufferArrayGeometry
{
public:
    bool hasProperty (vimor::GeometryProperty::Value) const override { return true; }
};

/**
    A suite running node modifiers on Mesa: the plugins and the probe class are loaded before the
    context is made. Skipped where no headless EGL display exists.

    @code
    TEST_F (ModifierGLTest, ColorizeTurnsWhiteRed)
    {
        auto held = maskTestSupport3d::make ("ColorizeNodeModifier");
        auto results = capture (*held.as<vimor::NodeModifier>());
        ASSERT_EQ (results.size(), testPoints().size());
    }
    @endcode
*/
class ModifierGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        ensureModifierTestLibraries();
    }

    void SetUp() override
    {
        opengltest::OpenGLContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registry = &context->getShaderPrograms();
        registry->deinitializeGlsl();
        initialisation.lines.clear();
        registry->initializeGlsl (initialisation);
        // A surfaceless context has no default frame buffer: even discarded draws need one.
        target = context->createManagedFrameBuffer (*opengltest::makeParameters (4, 4, graphics::RenderTargetType::buffer, false), nullptr, "ModifierTarget");
        ASSERT_TRUE (target != nullptr && target->bind());
    }

    void TearDown() override
    {
        probe.modifier.set (nullptr, false);
        target = nullptr;
        opengltest::OpenGLContextTest::TearDown();
    }

    /** The vertex modifier the node modifier returns for the test geometry, as the stack asks for
        it (the mask-applying one around what the node modifier hosts), or null when it yields
        no geometry. */
    vimor::VertexModifier* modifiedBy (vimor::NodeModifier& modifier)
    {
        auto* result = modifier.apply (renderer, *geometry.as<vimor::Geometry>(), nullptr);
        auto* modified = dynamic_cast<vimor::VertexModifiedGeometry*> (result);
        return modified != nullptr ? modified->modifier.get() : nullptr;
    }

    /** The points after the node modifier; empty, with a failure, when it yields no geometry or
        the program does not build. */
    std::vector<Result> capture (vimor::NodeModifier& modifier, const std::vector<Point>& points = testPoints())
    {
        auto* vertexModifier = modifiedBy (modifier);
        if (vertexModifier == nullptr)
        {
            ADD_FAILURE() << modifier.getClassName() << " yields no geometry";
            return {};
        }
        return captureVertexModifier (*vertexModifier, points);
    }

    /** The points after a vertex modifier at full intensity (its modify); drawn instances times,
        the records of instance 0 first. */
    std::vector<Result> captureVertexModifier (vimor::VertexModifier& vertexModifier, const std::vector<Point>& points = testPoints(), int instances = 1)
    {
        static_assert (sizeof (Point) == 25 * sizeof (float), "Point is packed floats");
        probe.modifier.set (&vertexModifier, false);

        // The captured records, interleaved in one GL buffer.
        int floatsPerRecord = 0;
        for (const auto& member : capturedMembers())
            floatsPerRecord += member.second;
        qel::BufferArray captured;
        auto* adapter = new graphics::GLBufferAdapter (*context, context->getBufferManager(), "captured", nullptr);
        const size_t numRecords = points.size() * (size_t) instances;
        adapter->getBuffer()->allocate (numRecords * (size_t) floatsPerRecord * sizeof (float), nullptr, graphics::BufferType::transformFeedback,
                                        graphics::BufferUsage::dynamicCopy);
        for (const auto& [name, components] : capturedMembers())
        {
            captured.addBuffer (qel::BufferLayout ((std::uint64_t) components, qel::BufferComponentType::float32, 0, 0), false);
            captured.get (captured.size() - 1)->layout.setName (name);
        }
        captured.setSharedBuffer (adapter);
        graphics::TransformFeedback feedback;
        feedback.bufferArray.set (&captured, false);

        std::vector<Result> results;
        opengltest::ReportRecorder recorder;
        bool changed = false;
        const bool bound = registry->useProgram (&probe, nullptr, nullptr, &feedback, &globals, changed);
        EXPECT_TRUE (bound) << recorder.lines.joinIntoString ("\n") << initialisation.lines.joinIntoString ("\n");
        auto* record = bound ? context->getTransformFeedbackManager().getUpToDate (*functions, feedback) : nullptr;
        if (record != nullptr && record->begin (*functions, graphics::PrimitiveType::points, false))
        {
            drawPoints (points, instances);
            EXPECT_TRUE (record->end (*functions));
            std::vector<float> floats (numRecords * (size_t) floatsPerRecord);
            const auto* bytes = adapter->lockForReading();
            if (bytes != nullptr)
                std::memcpy (floats.data(), bytes, floats.size() * sizeof (float));
            adapter->unlockForReading (bytes);
            for (size_t i = 0; i < numRecords; ++i)
            {
                const float* f = floats.data() + i * (size_t) floatsPerRecord;
                results.push_back ({ { f[0], f[1], f[2] },
                                     { f[3], f[4] },
                                     { f[5], f[6], f[7], f[8] },
                                     { f[9], f[10], f[11] },
                                     { f[12], f[13], f[14] },
                                     { f[15], f[16], f[17] },
                                     { f[18], f[19], f[20] },
                                     { f[21], f[22], f[23] } });
            }
        }
        else if (bound)
            ADD_FAILURE() << "the capture did not begin";
        EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
        captured.clear (false);
        probe.modifier.set (nullptr, false);
        return results;
    }

    /** Draws the points with the current program, their attributes interleaved in one buffer
        bound by name, instances times. */
    static void drawPoints (const std::vector<Point>& points, int instances = 1)
    {
        GLint program = 0;
        glGetIntegerv (GL_CURRENT_PROGRAM, &program);
        GLuint vertexArray = 0, buffer = 0;
        glGenVertexArrays (1, &vertexArray);
        glBindVertexArray (vertexArray);
        glGenBuffers (1, &buffer);
        glBindBuffer (GL_ARRAY_BUFFER, buffer);
        glBufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (points.size() * sizeof (Point)), points.data(), GL_STATIC_DRAW);
        std::size_t offset = 0;
        for (const auto& [name, components] : inputMembers())
        {
            // An input the program does not read has no location.
            if (const GLint location = glGetAttribLocation ((GLuint) program, name); location >= 0)
            {
                glEnableVertexAttribArray ((GLuint) location);
                glVertexAttribPointer ((GLuint) location, components, GL_FLOAT, GL_FALSE, (GLsizei) sizeof (Point), (const void*) offset);
            }
            offset += (std::size_t) components * sizeof (float);
        }
        if (instances == 1)
            glDrawArrays (GL_POINTS, 0, (GLsizei) points.size());
        else
            glDrawArraysInstanced (GL_POINTS, 0, (GLsizei) points.size(), (GLsizei) instances);
        glBindVertexArray (0);
        glDeleteBuffers (1, &buffer);
        glDeleteVertexArrays (1, &vertexArray);
    }

    graphics::ShaderProgramRegistry* registry = nullptr;
    graphics::GLFrameBuffer* target = nullptr;
    ModifierProbeVertex probe;
    vimor::GraphicsRendererGlobals globals;
    vimor::DummyGraphicsRenderer renderer;
    vimortest::Held geometry { new AnyPropertyGeometry() };
};

/** Expects a and b within tolerance, component-wise, with a description of what is compared. */
template <class V>
void expectNear (const V& a, const V& b, double tolerance, const std::string& what)
{
    for (int k = 0; k < V::length(); ++k)
        EXPECT_NEAR (a[k], b[k], tolerance) << what << " [" << k << "]";
}

} // namespace modifierTestSupport
