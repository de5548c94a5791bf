// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The environment light on Mesa: a rendering-service stand-in and an engine through which the
// light reaches its graphics context, a test layer whose equirectangular picture is uniform grey
// or white over one half-space, the cubes read back texel by texel and the integrals evaluated
// here in double precision.
#pragma once

#include "../../../../Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "LightGLTestSupport.h"

#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/OpenGL/GLPixelBuffer.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/LayerBasedDirectionalMapGenerators.h"
#include "Plugins/Standard/3dLayers/Light/EnvironmentLight.h"

#include <cmath>
#include <memory>

namespace environmentlighttest
{
/** The rendering service as elements find it: its name and its graphics context. */
class EnvironmentRenderingStandIn : public qel::Service
{
    QEL_OBJECT (EnvironmentRenderingStandIn, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&EnvironmentRenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    EnvironmentRenderingStandIn() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    ~EnvironmentRenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

/** An equirectangular picture: mode 0 grey 0.5, mode 1 white above the horizon (v < 0.5), mode 2
    white towards +X (0.25 < u < 0.75); black elsewhere, opaque. */
class TestHalfSpaceTexture : public vimor::Texture
{
    QEL_OBJECT (TestHalfSpaceTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"Texture.kglsl\"\n"
                                                                                               "struct TestHalfSpaceTexture : Texture\n{\n"
                                                                                               "    int mode;\n"
                                                                                               "    vec4 compute (mat3 coordinates)\n    {\n"
                                                                                               "        vec2 p = coordinates[2].xy / coordinates[2].z;\n"
                                                                                               "        if (mode == 0)\n"
                                                                                               "            return vec4 (0.5, 0.5, 0.5, 1.0);\n"
                                                                                               "        bool white = mode == 1 ? p.y < 0.5 : p.x > 0.25 && p.x < 0.75;\n"
                                                                                               "        return white ? vec4 (1.0) : vec4 (0.0, 0.0, 0.0, 1.0);\n"
                                                                                               "    }\n};\n")));
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestHalfSpaceTexture::mode, "Integer", "mode"); }
    TestHalfSpaceTexture() : Texture (staticMetaClass) { mode.setParent (this); }
    qel::Integer mode;
};

/** A layer whose texture is a TestHalfSpaceTexture. */
class TestHalfSpaceLayerGenerator : public vimor::LayerGenerator
{
    QEL_OBJECT (TestHalfSpaceLayerGenerator, vimor::LayerGenerator)

public:
    TestHalfSpaceLayerGenerator() { texture.setParent (this); }
    vimor::Texture* getRawTexture() override { return &texture; }
    glm::vec2 getSize() const override { return { 64.0f, 32.0f }; }
    glm::vec2 getResolution() const override { return { 64.0f, 32.0f }; }
    TestHalfSpaceTexture texture;
};

class EnvironmentLightTestLibrary : public qel::Library
{
public:
    EnvironmentLightTestLibrary()
    {
        qel::declareClass<EnvironmentRenderingStandIn> (*this, "EnvironmentRenderingStandIn", "Service");
        qel::declareClass<TestHalfSpaceTexture> (*this, "TestHalfSpaceTexture", "Texture");
        qel::declareClass<TestHalfSpaceLayerGenerator> (*this, "TestHalfSpaceLayerGenerator", "LayerGenerator");
    }
    ~EnvironmentLightTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "EnvironmentLightTests"; }
};

/** The picture's value along the unit direction d, as the equirectangular map reads it. */
inline double mapValue (int mode, glm::dvec3 d)
{
    if (mode == 0)
        return 0.5;
    if (mode == 1)
        return std::acos (std::clamp (d.y, -1.0, 1.0)) / M_PI < 0.5 ? 1.0 : 0.0;
    const double u = (std::atan2 (d.z, d.x) / M_PI + 1.0) / 2.0;
    return u > 0.25 && u < 0.75 ? 1.0 : 0.0;
}

/** The irradiance around N as the map texture sums it: 252 × 63 steps of 0.025 radians. */
inline double irradiance (int mode, glm::dvec3 n)
{
    n = glm::normalize (n);
    glm::dvec3 up = std::abs (n.y) < 0.999 ? glm::dvec3 (0, 1, 0) : glm::dvec3 (1, 0, 0);
    const glm::dvec3 right = glm::normalize (glm::cross (up, n));
    up = glm::cross (n, right);
    double sum = 0.0;
    for (int i = 0; i < 252; ++i)
        for (int j = 0; j < 63; ++j)
        {
            const double phi = 0.025 * i, theta = 0.025 * j;
            const glm::dvec3 s = std::sin (theta) * std::cos (phi) * right + std::sin (theta) * std::sin (phi) * up + std::cos (theta) * n;
            sum += std::min (mapValue (mode, s), 200.0) * std::cos (theta) * std::sin (theta);
        }
    return M_PI * sum / (252.0 * 63.0);
}

/** The world direction of the centre of texel (i, j) of a cube face in GL's layout (rows t from
    0, faces +X, −X, +Y, −Y, +Z, −Z). */
inline glm::dvec3 texelDirection (int face, int i, int j, int size)
{
    const double s = 2.0 * (i + 0.5) / size - 1.0, t = 2.0 * (j + 0.5) / size - 1.0;
    switch (face)
    {
        case 0: return glm::normalize (glm::dvec3 (1.0, -t, -s));
        case 1: return glm::normalize (glm::dvec3 (-1.0, -t, s));
        case 2: return glm::normalize (glm::dvec3 (s, 1.0, t));
        case 3: return glm::normalize (glm::dvec3 (s, -1.0, -t));
        case 4: return glm::normalize (glm::dvec3 (s, -t, 1.0));
        default: return glm::normalize (glm::dvec3 (-s, -t, -1.0));
    }
}

/** The texels of one face and level, rows from t = 0. */
struct FaceTexels
{
    int size = 0;
    std::vector<glm::vec4> texels;
    glm::vec4 at (int i, int j) const { return texels[(size_t) (j * size + i)]; }
};

class EnvironmentLightGLTest : public lightgltest::LightGLTest
{
protected:
    static void SetUpTestSuite()
    {
        serviceTestSupport::ensureServiceClasses();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("EnvironmentLightTests") == nullptr)
            top.addChildLibrary (new EnvironmentLightTestLibrary());
        LightGLTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        LightGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        rendering.graphicsContext.set (context.get(), false);
        engine = std::make_unique<vimor::Engine>();
    }

    void TearDown() override
    {
        held.clear();
        rendering.graphicsContext.release();
        engine.reset();
        program.reset();
        LightGLTest::TearDown();
    }

    /** An environment light at exponent 7 over an equirectangular map of the test picture. */
    vimor::EnvironmentLight* makeLight (int mode)
    {
        auto* light = make<vimor::EnvironmentLight> ("EnvironmentLight");
        auto* generator = scenetest::make<vimor::LayerBasedDirectionalMapGenerator> ("EquirectangularDirectionalMapGenerator");
        auto* layer = scenetest::make<TestHalfSpaceLayerGenerator> ("TestHalfSpaceLayerGenerator");
        if (light == nullptr || generator == nullptr || layer == nullptr)
            return nullptr;
        layer->texture.mode.setValue (mode);
        generator->generator.set (layer, true);
        light->map.set (generator, true);
        light->rasterizationResolution.setValue (7);
        light->bindToEngine (engine.get());
        return light;
    }

    /** The texels of face and level of the cube a renderer published. */
    FaceTexels readFace (vimor::FrameBufferRenderer& renderer, int face, int level)
    {
        FaceTexels result;
        auto* buffer = dynamic_cast<graphics::GLPixelBuffer*> (renderer.getPublishedColorDirectionalMap().sampler.getPixelBuffer());
        if (buffer == nullptr)
            return result;
        auto& gl = functions->gl;
        gl.bindTexture (GL_TEXTURE_CUBE_MAP, buffer->getTextureId (*functions));
        const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + (GLenum) face;
        GLint size = 0;
        gl.getTexLevelParameteriv (target, level, GL_TEXTURE_WIDTH, &size);
        result.size = size;
        result.texels.resize ((size_t) (size * size));
        gl.getTexImage (target, level, GL_RGBA, GL_FLOAT, result.texels.data());
        gl.bindTexture (GL_TEXTURE_CUBE_MAP, 0);
        return result;
    }

    /** How many times the irradiance cube was drawn into (six per computation). */
    static std::int64_t irradianceDraws (vimor::EnvironmentLight& light)
    {
        auto* renderer = light.getIrradianceRenderer();
        auto* buffer = renderer != nullptr ? renderer->getPublishedColorDirectionalMap().sampler.getPixelBuffer() : nullptr;
        return buffer != nullptr ? (std::int64_t) buffer->getNumChanges() : -1;
    }

    EnvironmentRenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::unique_ptr<vimor::Engine> engine;
};

} // namespace environmentlighttest
