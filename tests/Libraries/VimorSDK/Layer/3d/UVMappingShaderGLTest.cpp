// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The UV mapping's shader on Mesa: a fragment modifier asks it for coordinates and writes them as
// a colour.
#include "Layer3dTestSupport.h"

#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Layer/3d/UVMapping.h"

namespace uvMappingShaderGLTest
{
/** Colours every fragment with what the mapping makes of the coordinate sets whose third column
    is column: with probe 0, generateCoordinates' third column divided by 4; else compute's
    (u, v, z + 0.5). */
class TestUvProbe : public vimor::FragmentModifier
{
    QEL_OBJECT (TestUvProbe, vimor::FragmentModifier)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The struct's members carry the same names as the variables in declareVariables, so keep
        // both in step. Only the third column of c is filled. Dividing by 4 keeps coordinates up
        // to 4 inside the 0 to 1 range that a colour target can hold.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String (R"(
#include "FragmentModifier.kglsl"
#include "Mapping3d.kglsl"
struct TestUvProbe : FragmentModifier
{
    Mapping3d mapping;
    vec3 column;
    int probe;
    void modifyFragment (inout FragmentAttributes attributes)
    {
        mat3 c = mat3 (vec3 (0.0), vec3 (0.0), column);
        if (probe == 0)
        {
            mat3 g = mapping.generateCoordinates (vec3 (0.5, 0.5, 0.0), vec3 (0.01, 0.0, 0.0), vec3 (0.0, 0.01, 0.0), mat4 (1.0), c);
            attributes.color = vec4 (g[2] / 4.0, 1.0);
        }
        else
            attributes.color = vec4 (mapping.compute (vec3 (0.0), c) + vec3 (0.0, 0.0, 0.5), 1.0);
    }
};
)")));
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestUvProbe::mapping, "OwnedPointer(Mapping3d)", "mapping");
        c.variable (&TestUvProbe::column, "Vector3d", "column");
        c.variable (&TestUvProbe::probe, "Integer", "probe");
    }
    TestUvProbe()
    {
        mapping.setParent (this);
        column.setParent (this);
        probe.setParent (this);
    }
    // Drops the mapping while the object is still whole, before its members are destroyed.
    ~TestUvProbe() override { mapping.set (nullptr, false); }

    qel::OwnedPointer<vimor::Mapping3d> mapping;
    graphics::Vector3d column;
    qel::Integer probe;
};

class UvProbeLibrary : public qel::Library
{
public:
    // Names FragmentModifier as the base class, so the layer library has to be loaded before this
    // library is set up.
    UvProbeLibrary() { qel::declareClass<TestUvProbe> (*this, "TestUvProbe", "FragmentModifier"); }
    ~UvProbeLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "UvProbeTests"; }
};

class UVMappingShaderGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // The order matters: the context comes first, then the layer library with the base class,
        // then the probe's library that derives from it.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        layertest::ensureLayerLibrary();
        auto& top = qel::getTopLevelLibrary();
        // Registers the library once only; a second one of the same name would declare TestUvProbe
        // again.
        if (top.findChildLibrary ("UvProbeTests") == nullptr)
        {
            auto* library = new UvProbeLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // Undone in reverse: the probe's class goes before the library that holds its base class.
        qel::getTopLevelLibrary().removeChildLibrary ("UvProbeTests");
        layertest::unloadLayerLibrary();
    }

    /** The probe's colour at pixel (1, 1) of a 4×4 target; blank when the fragment was discarded. */
    std::array<std::uint8_t, 4> probeWith (TestUvProbe& modifier, int probe, glm::vec3 column)
    {
        // Both values are set before the modifier is pushed, so the shader set up below draws with
        // them.
        modifier.probe.setValue (probe);
        modifier.column.setValue (column);
        auto& renderer = beginTarget (false);
        // The returned count is handed back to popFragmentModifiers, which keeps the renderer's
        // modifier stack balanced even when the shader is refused.
        const int pushed = renderer.pushFragmentModifiers ({ &modifier }, nullptr);
        EXPECT_EQ (pushed, 1);
        // The quad's own colour is white. The modifier replaces it entirely, so a pixel of 255,
        // 255, 255, 255 would mean that the modifier did not run.
        if (renderer.setUniformColorShader ({ 1, 1, 1, 1 }, nullptr))
        {
            renderer.renderUnitQuad();
            renderer.endFragmentColorShader();
        }
        else
            ADD_FAILURE() << "the colour shader was refused";
        renderer.popFragmentModifiers (pushed);
        // The pixel is read before finishRender ends the work on the target.
        const auto pixel = readPixel (1, 1);
        target->finishRender (1);
        return pixel;
    }
};

using Pixel = std::array<std::uint8_t, 4>;

TEST_F (UVMappingShaderGLTest, TheFragmentsCoordinatesPassUnchangedAndNoneIsDiscarded)
{
    layer3dtest::Held<TestUvProbe> modifier ("TestUvProbe");
    ASSERT_NE (modifier.get(), nullptr);
    auto* mapping = layertest::make<vimor::UVMapping> ("UVMapping");
    ASSERT_NE (mapping, nullptr);
    modifier->mapping.set (mapping, false);
    // Inside and outside the unit square: a projecting mapping would discard the second.
    EXPECT_EQ (probeWith (*modifier, 0, { 0.5f, 0.25f, 1.0f }), (Pixel { 32, 16, 64, 255 }));
    // 3 / 4 × 255 = 191.25 is stored as 191, and 2 / 4 × 255 = 127.5 as 128.
    EXPECT_EQ (probeWith (*modifier, 0, { 3.0f, 2.0f, 2.0f }), (Pixel { 191, 128, 128, 255 }));
}

TEST_F (UVMappingShaderGLTest, ComputeDividesTheTextureCoordinateByItsThirdComponent)
{
    layer3dtest::Held<TestUvProbe> modifier ("TestUvProbe");
    ASSERT_NE (modifier.get(), nullptr);
    modifier->mapping.set (layertest::make<vimor::UVMapping> ("UVMapping"), false);
    // z is 0 for both: blue shows 0 + 0.5.
    EXPECT_EQ (probeWith (*modifier, 1, { 0.5f, 0.25f, 1.0f }), (Pixel { 128, 64, 128, 255 }));
    // Twice the first set in all three components: 1.0 / 2.0 = 0.5 and 0.5 / 2.0 = 0.25, hence the
    // same pixel. Without the division red would be 255.
    EXPECT_EQ (probeWith (*modifier, 1, { 1.0f, 0.5f, 2.0f }), (Pixel { 128, 64, 128, 255 }));
}

TEST_F (UVMappingShaderGLTest, TheClassIsAConcreteMappingNotCreatedInteractivelyWithItsSource)
{
    auto* cls = qel::findClassByName ("UVMapping");
    ASSERT_NE (cls, nullptr);
    // Classes are compared by pointer, so this asks for the very class object registered as
    // Mapping3d, not just one of equal name.
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("Mapping3d"));
    EXPECT_FALSE (cls->isAbstract());
    auto creatable = cls->getState ("creatableInteractively");
    ASSERT_NE (creatable, nullptr);
    // The state may hold a boolean or a string. A boolean must be false; a string passes only when
    // it is exactly "False".
    EXPECT_FALSE (creatable->getType() == qel::State::Type::booleanType ? creatable->getBoolean() : creatable->getString() != "False");
    EXPECT_TRUE (cls->getString ("shaderSourceCodeOrigin", {}).endsWith ("src/Libraries/VimorSDK/Layer/3d/UVMapping.kglsl"));
    EXPECT_TRUE (cls->getString ("shaderSourceCode", {}).contains ("#include \"Mapping3d.kglsl\""));
}

} // namespace uvMappingShaderGLTest
