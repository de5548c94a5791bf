// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Renderer/RendererTestSupport.h"

#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingModeTechniques.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"

#include <thread>

namespace graphicsStandardResourcesTest
{
/** Stand-ins for the per-mode technique classes of normal and alpha. */
class TestNormalTechnique : public vimor::NativeBlendingModeTechniqueWithShader<vimor::StraightBlendFragmentShader>
{
    QEL_OBJECT (TestNormalTechnique, vimor::NativeBlendingModeTechnique)

public:
    TestNormalTechnique() : NativeBlendingModeTechniqueWithShader (staticMetaClass) {}
    // Writes the two colour factors and leaves the equations and the alpha factors as the caller
    // passed them, so the caller must have filled those with defaults. With an adding equation, a
    // source alpha of 0.25 gives 0.25 × source + 0.75 × destination.
    void getNativeBlendFunction (graphics::BlendingEquation::Value&, graphics::BlendingEquation::Value&, graphics::BlendingFactor::Value& sourceColor,
                                 graphics::BlendingFactor::Value& destinationColor, graphics::BlendingFactor::Value&, graphics::BlendingFactor::Value&) override
    {
        sourceColor = graphics::BlendingFactor::sourceAlpha;
        destinationColor = graphics::BlendingFactor::oneMinusSourceAlpha;
    }
};

class TestAlphaTechnique : public vimor::ShaderBlendingModeTechnique
{
    QEL_OBJECT (TestAlphaTechnique, vimor::ShaderBlendingModeTechnique)

public:
    TestAlphaTechnique() : ShaderBlendingModeTechnique (staticMetaClass) {}
};

class TechniqueTestLibrary : public qel::Library
{
public:
    // Each technique is declared only when its name is still free, so a class that is already
    // registered wins over the test's own. The registered name is what lookups and
    // getClass()->getName() go by, not the C++ class name.
    TechniqueTestLibrary()
    {
        if (qel::findClassByName ("NormalBlendingModeTechnique") == nullptr)
            qel::declareClass<TestNormalTechnique> (*this, "NormalBlendingModeTechnique", "NativeBlendingModeTechnique");
        if (qel::findClassByName ("AlphaBlendingModeTechnique") == nullptr)
            qel::declareClass<TestAlphaTechnique> (*this, "AlphaBlendingModeTechnique", "ShaderBlendingModeTechnique");
    }
    // The suite finds and removes the library by this name, so the strings in its set-up and
    // tear-down must match it.
    juce::String getName() const override { return "TechniqueTests"; }
};

class GraphicsStandardResourcesTest : public renderertest::RendererTest
{
protected:
    // The renderer library has to come first: the constructor of the test library asks which
    // technique classes exist already, and its declarations name base classes by string.
    static void SetUpTestSuite()
    {
        renderertest::ensureRendererLibrary();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("TechniqueTests") == nullptr)
        {
            auto* library = new TechniqueTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }

    // Undoes the set-up in reverse, so the test techniques go while the library of their base
    // classes is still loaded.
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("TechniqueTests");
        renderertest::unloadGraphicsLibrary();
    }

    // Googletest builds a new fixture for each test, so every test starts with an empty technique
    // cache and no remembered lookups. The tests on first use and on warning counts rely on that.
    vimor::GraphicsStandardResources resources;
};

// Copies the whole index range, restart markers included, so a test can compare it with a plain
// list. The two pointers select the vector's range constructor.
std::vector<std::uint32_t> indicesOf (const vimor::GeometryPrimitive& primitive)
{
    return { primitive.getIndices(), primitive.getIndices() + primitive.getNumIndices() };
}

// Marks in the expected lists below where one strip ends and the next begins.
constexpr std::uint32_t R = vimor::restartIndex;

TEST_F (GraphicsStandardResourcesTest, TheUnitGridHasFourVerticesAStripAndItsWireframe)
{
    auto& grid = resources.getGrid1();
    EXPECT_EQ (grid.getNumVertices(), 4u);
    ASSERT_EQ (grid.getPrimitives().size(), 2);
    EXPECT_EQ (grid.getPrimitives()[0]->getName(), "Grid");
    EXPECT_EQ (grid.getPrimitives()[0]->getType(), graphics::PrimitiveType::triangleStrip);
    // The strip 0, 2, 1, 3 holds the triangles 0-2-1 and 2-1-3, and the restart index closes it.
    // Four indices make 4 - 2 = 2 triangles, so the marker must not be counted as a vertex.
    EXPECT_EQ (indicesOf (*grid.getPrimitives()[0]), (std::vector<std::uint32_t> { 0, 2, 1, 3, R }));
    EXPECT_EQ (grid.getPrimitives()[1]->getName(), "Wireframe");
    // Four separate edges of two indices each. The restart index stands between them and not after
    // the last, unlike in the grid above.
    EXPECT_EQ (indicesOf (*grid.getPrimitives()[1]), (std::vector<std::uint32_t> { 0, 1, R, 2, 3, R, 0, 2, R, 1, 3 }));
    EXPECT_EQ (grid.getPrimitives()[0]->getNumTriangles(), 2u);
    // 100 cells along a side need 101 vertices, 10201 in all, and two triangles per cell make
    // 20000.
    EXPECT_EQ (resources.getGrid100().getNumVertices(), 101u * 101u);
    EXPECT_EQ (resources.getGrid100().getPrimitives()[0]->getNumTriangles(), 2u * 100u * 100u);
}

TEST_F (GraphicsStandardResourcesTest, PrimitiveMeshesHaveTheirShapes)
{
    EXPECT_EQ (resources.getPlainCircle().getNumVertices(), 33u);
    // A single strip or fan over 33 vertices has 33 - 2 = 31 triangles.
    EXPECT_EQ (resources.getPlainCircle().getPrimitives()[0]->getNumTriangles(), 31u);
    EXPECT_EQ (resources.getPointGeometry().getNumVertices(), 1u);
    EXPECT_EQ (resources.getPointGeometry().getPrimitives().size(), 0);
    EXPECT_EQ (resources.getLineGeometry().getNumVertices(), 2u);
    EXPECT_EQ (resources.getArcGeometry().getNumVertices(), 360u);
    EXPECT_EQ (resources.getTriangleGeometry().getPrimitives()[0]->getName(), "Triangle");
    auto& circles = resources.getAxisCircles();
    EXPECT_EQ (circles.getNumVertices(), 302u);
    int strips = 0;
    // Only line strips are examined, so primitives of another type may be present. The count after
    // the loop keeps the test from passing when there is no strip at all.
    for (int i = 0; i < circles.getPrimitives().size(); ++i)
        if (auto* primitive = circles.getPrimitives()[i]; primitive->getType() == graphics::PrimitiveType::lineStrip)
        {
            ++strips;
            EXPECT_EQ (primitive->getNumIndices(), 100u) << primitive->getName();
        }
    EXPECT_EQ (strips, 3);
}

TEST_F (GraphicsStandardResourcesTest, SharedShadersTakeTheLastValuesGiven)
{
    auto* colorizer = resources.getUniformColorizer ({ 1, 0, 0, 1 });
    // The same object comes back with its colour overwritten. Whoever still holds the pointer from
    // the red request now sees green, so values have to be requested again right before use.
    EXPECT_EQ (resources.getUniformColorizer ({ 0, 1, 0, 0.5f }), colorizer);
    EXPECT_EQ (colorizer->color.getRgba(), (std::array<float, 4> { 0, 1, 0, 0.5f }));
    EXPECT_EQ (resources.getWhiteColorizer().color.getRgba(), (std::array<float, 4> { 1, 1, 1, 1 }));
    // An opacity below zero is raised to 0 and not stored as given.
    auto* shader = resources.getTextureShader (&resources.getWhiteTexture(), -2.0f);
    EXPECT_EQ (shader->texture.get(), &resources.getWhiteTexture());
    EXPECT_DOUBLE_EQ (shader->opacity.getValue(), 0.0);
    EXPECT_EQ (resources.getTransparentTexture().color.getRgba(), (std::array<float, 4> { 0, 0, 0, 0 }));
}

TEST_F (GraphicsStandardResourcesTest, TheTechniqueCacheMakesOneInstancePerModeOnFirstUse)
{
    // Alpha has the highest value, 29, so this first request takes the table to 30 slots at once
    // while the slots below stay empty.
    auto* alpha = resources.getBlendingModeTechnique (vimor::BlendingMode::alpha);
    ASSERT_NE (alpha, nullptr);
    EXPECT_EQ (alpha->getClass()->getName(), "AlphaBlendingModeTechnique");
    EXPECT_EQ (resources.getNumTechniqueSlots(), 30);
    // The find call only looks and must not create anything, or this loop would itself fill the
    // slots it checks.
    for (int mode = 0; mode < 29; ++mode)
        EXPECT_EQ (resources.findBlendingModeTechnique (mode), nullptr) << mode;

    auto* normal = resources.getBlendingModeTechnique (vimor::BlendingMode::normal);
    EXPECT_EQ (resources.getBlendingModeTechnique (vimor::BlendingMode::normal), normal);
    // The resources are the parent of the techniques they create.
    EXPECT_EQ (normal->getParent(), &resources);
    EXPECT_NE (dynamic_cast<vimor::ReplaceBlendingModeTechnique*> (resources.getBlendingModeTechnique (vimor::BlendingMode::replace)), nullptr);
}

TEST_F (GraphicsStandardResourcesTest, ModesWithoutATechniqueAnswerNormalWithOneWarningPerValue)
{
    // Has to exist before the first request, since it holds the lines reported from here on.
    renderertest::ScopedReports reports;
    auto* normal = resources.getBlendingModeTechnique (vimor::BlendingMode::normal);
    EXPECT_EQ (resources.getBlendingModeTechnique (vimor::BlendingMode::passThrough), normal);
    // The repeated request must stay silent: three requests for two distinct values, 0 and 77,
    // leave two lines.
    EXPECT_EQ (resources.getBlendingModeTechnique (vimor::BlendingMode::passThrough), normal);
    // 77 lies beyond the 30 declared values and still gets the normal technique, so an
    // out-of-range value does not fail.
    EXPECT_EQ (resources.getBlendingModeTechnique ((vimor::BlendingMode::Value) 77), normal);
    EXPECT_EQ (reports.lines.size(), 2);
    EXPECT_EQ (reports.count ("Warning: No blending technique for the blending mode 0"), 1);
    EXPECT_EQ (reports.count ("Warning: No blending technique for the blending mode 77"), 1);
    // The fallback is not stored in the slot of the mode that lacks a technique, so a find still
    // tells that there is none.
    EXPECT_EQ (resources.findBlendingModeTechnique (0), nullptr);
}

TEST_F (GraphicsStandardResourcesTest, TheInstanceIsPerThread)
{
    EXPECT_EQ (vimor::GraphicsStandardResources::getInstance(), nullptr);
    vimor::GraphicsStandardResources::setInstance (&resources);
    EXPECT_EQ (vimor::GraphicsStandardResources::getInstance(), &resources);
    // Starts out non-null, so a null afterwards can only come from the other thread's own read.
    // The join makes that read complete before the check.
    vimor::GraphicsStandardResources* seen = &resources;
    std::thread ([&] { seen = vimor::GraphicsStandardResources::getInstance(); }).join();
    EXPECT_EQ (seen, nullptr);
    // The resources end with this fixture, so the thread must not keep pointing at them. A later
    // test on this thread may also expect to start with no instance.
    vimor::GraphicsStandardResources::setInstance (nullptr);
}

TEST_F (GraphicsStandardResourcesTest, HelperMeshesAreLookedUpOnceAndTheirAbsenceIsRemembered)
{
    auto* cls = qel::findClassByName ("UniformColorizer");
    EXPECT_EQ (resources.getStandardElement (nullptr), nullptr);
    // A null class leaves no trace, and the class itself counts as looked up only after the next
    // call, even though that call finds nothing. The last line then answers null from the
    // remembered absence.
    EXPECT_FALSE (resources.hasLookedUpStandardElement (cls));
    EXPECT_EQ (resources.getStandardGeometry (cls), nullptr);
    EXPECT_TRUE (resources.hasLookedUpStandardElement (cls));
    EXPECT_EQ (resources.getStandardElement (cls), nullptr);
}

} // namespace graphicsStandardResourcesTest
