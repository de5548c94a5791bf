// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The mapping and frustum shader sources on Mesa: a fragment modifier writes the texture
// coordinates a frustum gives for a point, and the read-back matches the projection with glm.
#include "Layer3dTestSupport.h"

#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Layer/3d/FieldOfViewPerspectiveFrustum.h"

namespace frustumShaderGLTest
{
/** Colours every fragment with the mapping's (u, v) of one point, through generateCoordinates. */
class TestMappingModifier : public vimor::FragmentModifier
{
    QEL_OBJECT (TestMappingModifier, vimor::FragmentModifier)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader struct carries the class's name. With identity matrices the point (0.5, 0.25,
        // -2.0) is used as it stands, and the test below projects the same point with glm, so both
        // have to change together. The third column of the result goes into red and green.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"FragmentModifier.kglsl\"\n"
                                                                                               "#include \"Mapping3d.kglsl\"\n"
                                                                                               "struct TestMappingModifier : FragmentModifier\n{\n"
                                                                                               "    Mapping3d mapping;\n"
                                                                                               "    void modifyFragment (inout FragmentAttributes attributes)\n    {\n"
                                                                                               "        mat3 c = mapping.generateCoordinates (vec3 (0.5, 0.25, -2.0), vec3 (0.01, 0.0, 0.0), vec3 (0.0, 0.01, 0.0), mat4 (1.0), mat3 (1.0));\n"
                                                                                               "        attributes.color = vec4 (c[2].xy, 0.0, 1.0);\n"
                                                                                               "    }\n};\n")));
    }
    // Declared under the name of the Mapping3d member in the shader struct, so that the object's
    // mapping and the shader's correspond.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestMappingModifier::mapping, "OwnedPointer(Mapping3d)", "mapping"); }
    TestMappingModifier() { mapping.setParent (this); }
    // Lets go of the mapping while the modifier is still whole, before the member's own destructor
    // runs.
    ~TestMappingModifier() override { mapping.set (nullptr, false); }

    qel::OwnedPointer<vimor::Mapping3d> mapping;
};

class MappingModifierLibrary : public qel::Library
{
public:
    // The base class is given by name, so the library that holds FragmentModifier has to be loaded
    // beforehand.
    MappingModifierLibrary() { qel::declareClass<TestMappingModifier> (*this, "TestMappingModifier", "FragmentModifier"); }
    ~MappingModifierLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "MappingShaderTests"; }
};

class FrustumShaderGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the one of the base class, so the GL context's set-up has to be
        // called by hand, and before anything that draws.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        layertest::ensureLayerLibrary();
        auto& top = qel::getTopLevelLibrary();
        // The name is the one getName returns. Looking it up first keeps a second set-up from
        // adding the library twice.
        if (top.findChildLibrary ("MappingShaderTests") == nullptr)
        {
            auto* library = new MappingModifierLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // Goes in the reverse order of the set-up: the test class derives from one in the layer
        // library and has to leave first.
        qel::getTopLevelLibrary().removeChildLibrary ("MappingShaderTests");
        layertest::unloadLayerLibrary();
    }
};

TEST_F (FrustumShaderGLTest, AFrustumMapsAPointToTheCoordinatesGlmProjectsItTo)
{
    layer3dtest::Held<TestMappingModifier> modifier ("TestMappingModifier");
    ASSERT_NE (modifier.get(), nullptr);
    auto* frustum = layertest::make<vimor::FieldOfViewPerspectiveFrustum> ("FieldOfViewPerspectiveFrustum");
    ASSERT_NE (frustum, nullptr);
    modifier->mapping.set (frustum, false);
    // Writes the projection into the variable meant for the shader; it has to happen before the
    // draw below.
    frustum->publishProjectionMatrix();

    auto& renderer = beginTarget (false);
    // Modifiers are pushed before the colour shader is set, so that the shader is built with them.
    // The count is kept because the pop has to remove as many as were pushed.
    const int pushed = renderer.pushFragmentModifiers ({ modifier.get() }, nullptr);
    EXPECT_EQ (pushed, 1);
    ASSERT_TRUE (renderer.setUniformColorShader ({ 1, 1, 1, 1 }, nullptr));
    renderer.renderUnitQuad();
    renderer.endFragmentColorShader();
    renderer.popFragmentModifiers (pushed);
    // Any covered pixel would do, since the modifier gives each fragment the same colour.
    const auto pixel = readPixel (1, 1);
    target->finishRender (1);

    const auto clip = frustum->getProjectionMatrix() * glm::vec4 (0.5f, 0.25f, -2.0f, 1.0f);
    // Canvas coordinates, y downwards: the point lies above the axis, in the canvas's upper half.
    const glm::vec2 ndc = glm::vec2 (clip) / clip.w;
    const glm::vec2 uv (0.5f + 0.5f * ndc.x, 0.5f - 0.5f * ndc.y);
    // Makes sure that the y direction matters for this point: without the reversal the value would
    // be above 0.5 and the comparison below would fail.
    ASSERT_LT (uv.y, 0.5f);
    // The target stores 8 bits for a channel, so a coordinate of 0.5 reads as about 127.5. The
    // tolerance of 1.5 steps takes up the rounding.
    EXPECT_NEAR (pixel[0], uv.x * 255.0f, 1.5f);
    EXPECT_NEAR (pixel[1], uv.y * 255.0f, 1.5f);
    EXPECT_EQ (pixel[3], 255);
}

} // namespace frustumShaderGLTest
