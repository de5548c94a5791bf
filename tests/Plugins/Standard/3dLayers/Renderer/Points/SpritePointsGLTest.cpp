// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The sprite point renderer on Mesa: points seen by a perspective camera from (0, 0, 5) looking
// down -Z (screen up = +Y) into a 64 × 64 float target at gamma 1. The sprite sheets are test
// textures whose image m is the flat colour ((m + 1) / 16, 0.25, 0.5, 1), or whose colour is the
// sampled coordinate itself, so a read pixel tells which image, and where in it, was sampled.
#include "../../Mask/MaskTestSupport.h"

#include "../../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../../../../Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "../../../../../Libraries/VimorSDK/Layer/3d/SceneTestSupport.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/SpritePointsNodeRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace spritePointsGLTest
{
using layer3dtest::Held;

constexpr int width = 64, height = 64;
const glm::vec3 eye (0.0f, 0.0f, 5.0f);

glm::mat4 projection()
{
    return glm::perspective (glm::radians (60.0f), 1.0f, 0.5f, 50.0f);
}

glm::mat4 view()
{
    return glm::lookAt (eye, glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f));
}

void declareText (qel::DeclarationContext& c, const char* name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

/** A sprite sheet of columns × rows flat images numbered from first, or the sampled coordinate. */
class TestSheetTexture : public vimor::Texture
{
    QEL_OBJECT (TestSheetTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestSheetTexture : Texture\n"
                     "{\n"
                     "    int columns;\n"
                     "    int rows;\n"
                     "    int first;\n"
                     "    bool coordinates;\n"
                     "    vec4 compute (mat3 c)\n"
                     "    {\n"
                     "        vec2 p = c[2].xy / c[2].z;\n"
                     "        if (coordinates)\n"
                     "            return vec4 (p, 0.0, 1.0);\n"
                     "        ivec2 cell = clamp (ivec2 (floor (p * vec2 (columns, rows))), ivec2 (0), ivec2 (columns - 1, rows - 1));\n"
                     "        return vec4 (float (first + cell.x + cell.y * columns + 1) / 16.0, 0.25, 0.5, 1.0);\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestSheetTexture::columns, "Integer", "columns");
        c.variable (&TestSheetTexture::rows, "Integer", "rows");
        c.variable (&TestSheetTexture::first, "Integer", "first");
        c.variable (&TestSheetTexture::coordinates, "Boolean", "coordinates");
    }
    TestSheetTexture() : Texture (staticMetaClass)
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &columns, &rows, &first, &coordinates })
            member->setParent (this);
    }

    qel::Integer columns { 1 }, rows { 1 }, first { 0 };
    qel::Boolean coordinates { false };
};

/** A layer whose texture is a TestSheetTexture. */
class TestSheetLayerGenerator : public vimor::LayerGenerator
{
    QEL_OBJECT (TestSheetLayerGenerator, vimor::LayerGenerator)

public:
    TestSheetLayerGenerator() { sheet.setParent (this); }
    vimor::Texture* getRawTexture() override { return &sheet; }
    glm::vec2 getSize() const override { return { 64.0f, 64.0f }; }
    glm::vec2 getResolution() const override { return { 64.0f, 64.0f }; }
    TestSheetTexture sheet;
};

/** Answers the points the test wrote. */
class TestPointsGenerator : public vimor::NodeGenerator
{
    QEL_OBJECT (TestPointsGenerator, vimor::NodeGenerator)

public:
    TestPointsGenerator() { points.setParent (this); }
    vimor::Geometry* getGeometry (vimor::GraphicsRenderer&) override { return &points; }
    using vimor::NodeGenerator::getGeometry;

    /** Replaces the points by these positions and colours. */
    void setPoints (const std::vector<glm::vec3>& positions, const std::vector<glm::vec4>& colours = {})
    {
        points.clear();
        points.addPrimitive ("points", graphics::PrimitiveType::points, (std::uint32_t) positions.size());
        for (size_t i = 0; i < positions.size(); ++i)
            points.addIndex (points.addVertexWithAllAttributes (positions[i], { 0, 0, 1 }, { 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 },
                                                                i < colours.size() ? colours[i] : glm::vec4 (1.0f)));
    }

    /** Replaces the points by a square of half side h in the plane z = 0, its texture
        coordinates running from low to high on both axes. */
    void setQuad (float h, float low, float high)
    {
        points.clear();
        points.addPrimitive ("triangles", graphics::PrimitiveType::triangles, 6);
        std::uint32_t corners[4];
        for (int i = 0; i < 4; ++i)
        {
            const float x = (i % 2) != 0 ? h : -h, y = i >= 2 ? h : -h;
            corners[i] = points.addVertexWithAllAttributes ({ x, y, 0.0f }, { 0, 0, 1 }, { (i % 2) != 0 ? high : low, i >= 2 ? high : low }, { 1, 0, 0 },
                                                            { 0, 1, 0 }, glm::vec4 (1.0f));
        }
        for (int i : { 0, 1, 2, 2, 1, 3 })
            points.addIndex (corners[i]);
    }

    vimor::OwnedBufferArrayGeometry points;
};

/** Draws triangles with a sprite colour shader showing a 2 x 1 test sheet. */
class TestSheetQuadRenderer : public vimor::NodeRenderer
{
    QEL_OBJECT (TestSheetQuadRenderer, vimor::NodeRenderer)

public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("geometryRequirement", "\"triangles\""); }
    TestSheetQuadRenderer()
    {
        shader.setParent (this);
        sheet.setParent (this);
        sheet.columns.setValue (2);
        shader.numSpritesPerRow.setValue (2);
        shader.autoIlluminate.setValue (1.0);
    }
    ~TestSheetQuadRenderer() override { shader.textures.set ({}, false); }
    vimor::FragmentColorShader* prepareFragmentShader (vimor::GraphicsRenderer&, vimor::Geometry&, double) override
    {
        shader.textures.set ({ &sheet }, false);
        return &shader;
    }
    void renderGeometry (vimor::GraphicsRenderer& renderer, const vimor::LayerInterpreter& interpreter, vimor::Geometry& geometry, vimor::FragmentColorShader* s) override
    {
        interpreter.renderTriangles (renderer, geometry, s, nullptr, vimor::SurfaceSide::both);
    }

    vimor::SpritePointsFragmentColorShader shader;
    TestSheetTexture sheet;
};

class SpritePointsTestLibrary : public qel::Library
{
public:
    SpritePointsTestLibrary()
    {
        qel::declareClass<TestSheetTexture> (*this, "TestSheetTexture", "Texture");
        qel::declareClass<TestSheetLayerGenerator> (*this, "TestSheetLayerGenerator", "LayerGenerator");
        qel::declareClass<TestPointsGenerator> (*this, "TestPointsGenerator", "NodeGenerator");
        qel::declareClass<TestSheetQuadRenderer> (*this, "TestSheetQuadRenderer", "NodeRenderer");
    }
    ~SpritePointsTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "SpritePointsTests"; }
};

class SpritePointsGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        maskTestSupport3d::ensureMaskLibraries();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("SpritePointsTests") == nullptr)
            top.addChildLibrary (new SpritePointsTestLibrary());
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        generator = scenetest::make<TestPointsGenerator> ("TestPointsGenerator");
        ASSERT_NE (generator, nullptr);
        node->generator.set (generator, true);
        renderer = scenetest::make<vimor::SpritePointsNodeRenderer> ("SpritePointsNodeRenderer");
        ASSERT_NE (renderer, nullptr);
        node->renderer.set (renderer, true);
        renderer->maps.clear (true);
        renderer->size.objectSpaceSize.setSize (2.0, 2.0);
        generator->setPoints ({ glm::vec3 (0.0f) });
    }

    void TearDown() override
    {
        // The captured points' GL buffers go with the context, before the renderer does.
        if (renderer != nullptr && context != nullptr)
            renderer->getSortGeometry().releaseGpuResources (*context);
        RendererGLTest::TearDown();
    }

    /** Sets the selector to a constant value k (a full mask at opacity k). */
    void select (double k)
    {
        auto* mask = maskTestSupport3d::create<vimor::VertexMask> ("FullVertexMask");
        ASSERT_NE (mask, nullptr);
        mask->opacity.setValue (k);
        renderer->sprites.selector.set (mask, true);
    }

    /** Appends a sheet layer of columns × rows images numbered from first. */
    TestSheetTexture& addSheet (int columns, int rows, int first = 0)
    {
        auto* layer = maskTestSupport3d::create<TestSheetLayerGenerator> ("TestSheetLayerGenerator");
        layer->sheet.columns.setValue (columns);
        layer->sheet.rows.setValue (rows);
        layer->sheet.first.setValue (first);
        renderer->maps.append (layer, true);
        return layer->sheet;
    }

    void beginFrame (vimor::Camera* camera = nullptr)
    {
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Target", false);
        target->setGamma (graphics::GammaValue (1.0));
        EXPECT_TRUE (target->prepareFrameBuffer());
        target->beginRender ({ 0, 0, 0, 0 }, false);
        target->getRenderer()->setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projection(), view(), camera);
    }

    void renderNode()
    {
        const vimor::Pure3dLayerInterpreter pass (false, true);
        node->render (*target->getRenderer(), pass);
    }

    std::vector<glm::vec4> endFrame()
    {
        std::vector<glm::vec4> pixels ((size_t) (width * height));
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, pixels.data());
        EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
        target->finishRender (1);
        return pixels;
    }

    /** One frame of the node; the float pixels, row 0 at the bottom. */
    std::vector<glm::vec4> draw (vimor::Camera* camera = nullptr)
    {
        beginFrame (camera);
        renderNode();
        return endFrame();
    }

    static glm::vec4 at (const std::vector<glm::vec4>& pixels, int x, int y) { return pixels[(size_t) (y * width + x)]; }

    /** The covered pixels of row y and of column x. */
    static std::pair<int, int> coverage (const std::vector<glm::vec4>& pixels, int x, int y)
    {
        int across = 0, down = 0;
        for (int i = 0; i < width; ++i)
            across += at (pixels, i, y).a > 0.5f ? 1 : 0;
        for (int j = 0; j < height; ++j)
            down += at (pixels, x, j).a > 0.5f ? 1 : 0;
        return { across, down };
    }

    Held<vimor::Node> node { "Node" };
    TestPointsGenerator* generator = nullptr;
    vimor::SpritePointsNodeRenderer* renderer = nullptr;
};

TEST_F (SpritePointsGLTest, TheSelectorPicksImagesAcrossTheSheets)
{
    const struct
    {
        const char* what;
        std::vector<std::array<int, 3>> sheets; // columns, rows, first image number
        vimor::SpriteInterpolationType::Value interpolation;
        double k;
        double red; // (image + 1) / 16, or the mix of two
    } cases[] = {
        { "4 x 2, nearest at 1: the last image", { { 4, 2, 0 } }, vimor::SpriteInterpolationType::nearest, 1.0, 8.0 / 16.0 },
        { "4 x 2, nearest at 0: the first image", { { 4, 2, 0 } }, vimor::SpriteInterpolationType::nearest, 0.0, 1.0 / 16.0 },
        { "4 x 2, linear at 0.5: images 3 and 4 half and half", { { 4, 2, 0 } }, vimor::SpriteInterpolationType::linear, 0.5, 0.5 * (4.0 + 5.0) / 16.0 },
        { "two 2 x 2 sheets, image 5: column 1, row 0 of the second", { { 2, 2, 0 }, { 2, 2, 4 } }, vimor::SpriteInterpolationType::nearest, 5.5 / 8.0, 6.0 / 16.0 },
        { "two 2 x 2 sheets, image 2: column 0, row 1 of the first", { { 2, 2, 0 }, { 2, 2, 4 } }, vimor::SpriteInterpolationType::nearest, 2.5 / 8.0, 3.0 / 16.0 },
        { "one image at 0.2", { { 1, 1, 3 } }, vimor::SpriteInterpolationType::linear, 0.2, 4.0 / 16.0 },
        { "one image at 0.9", { { 1, 1, 3 } }, vimor::SpriteInterpolationType::nearest, 0.9, 4.0 / 16.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        renderer->maps.clear (true);
        for (const auto& [columns, rows, first] : c.sheets)
            addSheet (columns, rows, first);
        renderer->sprites.numSpritesPerRow.setValue (c.sheets[0][0]);
        renderer->sprites.numSpritesPerColumn.setValue (c.sheets[0][1]);
        renderer->sprites.interpolation.setValue (c.interpolation);
        select (c.k);
        const auto pixels = draw();
        // The sprite is 2 units wide at 5 units: about 22 pixels around the centre.
        for (const auto& [x, y] : { std::pair { 32, 32 }, std::pair { 26, 37 }, std::pair { 37, 27 } })
        {
            const auto p = at (pixels, x, y);
            EXPECT_NEAR (p.r, c.red, 1e-4) << x << ", " << y;
            EXPECT_NEAR (p.g, 0.25, 1e-4);
            EXPECT_NEAR (p.a, 1.0, 1e-4);
        }
        EXPECT_EQ (at (pixels, 2, 2), glm::vec4 (0.0f)) << "outside the sprite";
    }
}

TEST_F (SpritePointsGLTest, TheDefaultPlacementIsUprightAndRotated90CwSwapsTheAxes)
{
    addSheet (2, 1).coordinates.setValue (true);
    renderer->sprites.numSpritesPerRow.setValue (2);
    select (0.0); // image 0: the left half of the sheet
    // Pixels a quarter of the sprite from its centre: 2 units span about 22 pixels.
    const int up = 32 + 5, down = 32 - 6, left = 32 - 6, right = 32 + 5;
    const struct
    {
        vimor::Placement2dOrientation::Value orientation;
        // The sampled coordinate in the sheet at the upper, lower, left and right pixels.
        glm::vec2 upper, lower, leftSide, rightSide;
    } cases[] = {
        // Upright: x grows to the right over the image's half, y grows downwards.
        { vimor::Placement2dOrientation::normal, { 0.25f, 0.25f }, { 0.25f, 0.75f }, { 0.125f, 0.5f }, { 0.375f, 0.5f } },
        // A quarter turn clockwise: the image's x runs upwards, its y to the right.
        { vimor::Placement2dOrientation::rotated90Cw, { 0.375f, 0.5f }, { 0.125f, 0.5f }, { 0.25f, 0.25f }, { 0.25f, 0.75f } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.orientation);
        renderer->placements.orientation.setValue (c.orientation);
        const auto pixels = draw();
        const auto check = [&] (int x, int y, glm::vec2 expected) {
            const auto p = at (pixels, x, y);
            EXPECT_NEAR (p.r, expected.x, 0.06) << x << ", " << y;
            EXPECT_NEAR (p.g, expected.y, 0.12) << x << ", " << y;
        };
        check (32, up, c.upper);
        check (32, down, c.lower);
        check (left, 32, c.leftSide);
        check (right, 32, c.rightSide);
    }
}

TEST_F (SpritePointsGLTest, CoordinatesRepeatInsideTheImage)
{
    // A screen-filling quad whose coordinates run from -1 to 2, coloured by the sprite shader with
    // image 0 of a 2 x 1 sheet that shows the coordinate it is sampled at.
    auto* quad = scenetest::make<TestSheetQuadRenderer> ("TestSheetQuadRenderer");
    ASSERT_NE (quad, nullptr);
    node->renderer.set (quad, true);
    renderer = nullptr; // released with the node's pointer
    quad->sheet.coordinates.setValue (true);
    generator->setQuad (3.0f, -1.0f, 2.0f);
    const auto pixels = draw();
    const double halfExtent = 5.0 * std::tan (glm::radians (30.0));
    int checked = 0;
    for (int y = 1; y < height; y += 3)
        for (int x = 1; x < width; x += 3)
        {
            const double u = -1.0 + 3.0 * ((((x + 0.5) / width) * 2.0 - 1.0) * halfExtent + 3.0) / 6.0;
            const double v = -1.0 + 3.0 * ((((y + 0.5) / height) * 2.0 - 1.0) * halfExtent + 3.0) / 6.0;
            const double fu = u - std::floor (u), fv = v - std::floor (v);
            if (std::min ({ fu, 1.0 - fu, fv, 1.0 - fv }) < 0.05)
                continue; // next to a seam
            const auto p = at (pixels, x, y);
            ASSERT_NEAR (p.r, fu / 2.0, 0.01) << x << ", " << y << ": u " << u;
            ASSERT_NEAR (p.g, fv, 0.02) << x << ", " << y << ": v " << v;
            ++checked;
        }
    EXPECT_GT (checked, 200);
}

TEST_F (SpritePointsGLTest, ScreenSpaceSpritesKeepTheirPixelSizeAtEveryDepth)
{
    renderer->size.sizeType.setValue (vimor::SpriteSizeType::screenSpace);
    renderer->size.screenSpaceSize.setSize (10.0, 10.0);
    select (0.0);
    for (const float z : { 0.0f, -5.0f, -20.0f })
    {
        SCOPED_TRACE (z);
        generator->setPoints ({ glm::vec3 (0.0f, 0.0f, z) });
        const auto pixels = draw();
        const auto [across, down] = coverage (pixels, 32, 32);
        EXPECT_NEAR (across, 10, 1);
        EXPECT_NEAR (down, 10, 1);
    }
}

TEST_F (SpritePointsGLTest, ASphericalCameraChangesTheFrameForTheDrawOnly)
{
    auto* sphericalClass = qel::findClassByName ("SphericalCamera");
    ASSERT_NE (sphericalClass, nullptr);
    Held<vimor::Camera> spherical ("SphericalCamera");
    ASSERT_NE (spherical.get(), nullptr);
    select (0.0);
    addSheet (1, 1);

    const auto version = renderer->placements.referential.getNumChanges();
    const auto through = draw (spherical.get());
    EXPECT_EQ (renderer->getGeometryShader().referential.getValue(), 3) << "drawn with the spherical camera's frame";
    EXPECT_EQ (renderer->placements.referential.toString(), "camera") << "the user's choice is kept";
    EXPECT_EQ (renderer->placements.referential.getNumChanges(), version);
    EXPECT_GT (at (through, 32, 32).a, 0.5f);

    draw();
    EXPECT_EQ (renderer->getGeometryShader().referential.getValue(), 2) << "the next camera draws with its own frame";
}

TEST_F (SpritePointsGLTest, DepthSortingOrdersTheCapturedPointsFarthestFirst)
{
    renderer->depthSorted.setValue (true);
    select (0.0);
    const std::vector<glm::vec3> positions { { 0.1f, 0.0f, -1.0f }, { -0.2f, 0.1f, -8.0f }, { 0.0f, -0.1f, -4.0f } };
    const std::vector<glm::vec4> colours { { 1, 0, 0, 1 }, { 0, 1, 0, 1 }, { 0, 0, 1, 1 } };
    generator->setPoints (positions, colours);
    draw();

    const auto& indices = renderer->getSortedIndices();
    ASSERT_EQ (indices.getNumElements(), 3u);
    const auto* order = indices.getElements();
    EXPECT_EQ (std::vector<std::uint32_t> (order, order + 3), (std::vector<std::uint32_t> { 1, 2, 0 }));

    // The keys are the points' normalised device depths, computed here with glm; the other
    // attributes reach the sorted draw as captured.
    const auto& records = renderer->getCapturedPoints();
    ASSERT_EQ (records.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const glm::vec4 clip = projection() * view() * glm::vec4 (positions[i], 1.0f);
        EXPECT_NEAR (records[i][vimor::PointsToSortRenderedGeometry::maskOffset], clip.z / clip.w, 1e-5) << i;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR (records[i][(size_t) k], positions[i][k], 1e-6) << i;
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR (records[i][(size_t) (5 + k)], colours[i][k], 1e-6) << i;
        EXPECT_NEAR (records[i][19], 1.0f, 1e-6) << "scale";
    }
    EXPECT_TRUE (renderer->getSortGeometry().isReady (false));
}

TEST_F (SpritePointsGLTest, SortedTranslucentSpritesCompositeBackToFront)
{
    // Three overlapping 16-pixel sprites on the view axis, listed near, far, middle.
    renderer->size.sizeType.setValue (vimor::SpriteSizeType::screenSpace);
    renderer->size.screenSpaceSize.setSize (16.0, 16.0);
    select (0.0);
    const std::vector<glm::vec3> positions { { 0, 0, 1 }, { 0, 0, -6 }, { 0, 0, -2 } };
    const std::vector<glm::vec4> colours { { 0.7f, 0, 0, 0.7f }, { 0, 0.7f, 0, 0.7f }, { 0, 0, 0.7f, 0.7f } };
    generator->setPoints (positions, colours);

    // Straight-alpha "over" from the farthest. The lit base applies the vertex alpha once more:
    // each sprite shows its vertex rgb at alpha a².
    glm::dvec3 expected (0.0);
    for (int i : { 1, 2, 0 })
    {
        const glm::dvec4 c (colours[(size_t) i]);
        const double a = c.a * c.a;
        expected = glm::dvec3 (c) * a + expected * (1.0 - a);
    }
    renderer->depthSorted.setValue (true);
    const auto sorted = at (draw(), 32, 32);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR (sorted[k], expected[k], 2e-3) << k;

    // Unsorted, in the listed order, the result differs.
    renderer->depthSorted.setValue (false);
    const auto unsorted = at (draw(), 32, 32);
    EXPECT_GT (std::abs (unsorted.g - (float) expected.g), 0.05f);
}

TEST_F (SpritePointsGLTest, AFailedOrEmptyCaptureDrawsNothing)
{
    renderer->depthSorted.setValue (true);
    select (0.0);
    generator->setPoints ({});
    const auto pixels = draw();
    EXPECT_EQ (at (pixels, 32, 32), glm::vec4 (0.0f));
    EXPECT_EQ (renderer->getSortedIndices().getNumElements(), 0u);
    EXPECT_TRUE (renderer->getSortGeometry().isReady (false));
    qel::SuccessStatus status;
    EXPECT_TRUE (renderer->checkValidity (status)) << "no point is no failure: " << status.getMessage();
}

TEST_F (SpritePointsGLTest, SteadySortedFramesAllocateTheSameFrameAfterFrame)
{
    // The engine's capture pass (its program lookup) and its draws allocate a few objects on every
    // frame, sorted or not. The sort's host copy, key array and indices keep their storage: once
    // grown, every sorted frame allocates exactly what the one before did.
    renderer->depthSorted.setValue (true);
    select (0.0);
    std::vector<glm::vec3> positions;
    for (int i = 0; i < 5000; ++i)
        positions.push_back ({ 0.01f * (float) (i % 17) - 0.08f, 0.01f * (float) (i % 13) - 0.06f, -0.002f * (float) i });
    generator->setPoints (positions);
    beginFrame();
    for (int i = 0; i < 3; ++i)
        renderNode();
    std::uint64_t counts[3] {};
    for (auto& count : counts)
    {
        layer3dtest::AllocationCounter counter;
        renderNode();
        count = counter.getCount();
    }
    const auto pixels = endFrame();
    EXPECT_EQ (counts[1], counts[0]);
    EXPECT_EQ (counts[2], counts[0]);
    EXPECT_EQ (renderer->getSortedIndices().getNumElements(), 5000u);
    EXPECT_GT (at (pixels, 32, 32).a, 0.0f);
    std::printf ("Engine allocations per sorted frame of 5000 points: %d\n", (int) counts[0]);
}

// The capture buffer is replaced for the larger count while a vertex array still names the old one.
TEST_F (SpritePointsGLTest, AGrowingPointCountKeepsSortingEveryPoint)
{
    renderer->depthSorted.setValue (true);
    select (0.0);
    for (const int n : { 200, 5000 })
    {
        std::vector<glm::vec3> positions;
        for (int i = 0; i < n; ++i)
            positions.push_back ({ 0.01f * (float) (i % 17) - 0.08f, 0.01f * (float) (i % 13) - 0.06f, -0.002f * (float) i });
        generator->setPoints (positions);
        const auto pixels = draw();
        EXPECT_EQ (renderer->getSortedIndices().getNumElements(), (std::uint64_t) n);
        EXPECT_GT (at (pixels, 32, 32).a, 0.0f);
    }
}

} // namespace spritePointsGLTest
