// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Colorizers on Mesa, on a 2 m plane node seen in perspective into an RGBA32F target: the layer
// colorizer shows a picture drawn by Pillow at the coordinates each mapping preset gives (texture
// coordinates, or volume coordinates with the preset's inversions), turned by its transform in the
// picture's own canvas, and the gradient colorizer a known function of each shape's coordinate.
// The expected values are computed here from the analytic point of the plane under each pixel
// centre.
#include "../../2dLayers/FileFormat/ImageFileTestSupport.h"
#include "../../2dLayers/_2dLayersTestSupport.h"
#include "../../Tool/ToolTestSupport.h"
#include "../Renderer/LitSceneGLTestSupport.h"

#include "Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Plugins/Standard/2dLayers/Generator/OwnedImageLayerGenerator.h"
#include "Plugins/Standard/3dLayers/Colorizer/Colorizers.h"
#include "Plugins/Standard/3dLayers/Colorizer/UVWColorizers.h"
#include "Plugins/Standard/Tool/Function/Color/ColorFunctions.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace colorizerPixelsGLTest
{
/** The rendering service as elements find it: its name and its graphics context. */
class ColorizerRenderingStandIn : public qel::Service
{
    QEL_OBJECT (ColorizerRenderingStandIn, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&ColorizerRenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    ColorizerRenderingStandIn() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    ~ColorizerRenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

class ColorizerPixelsClasses : public qel::Library
{
public:
    ColorizerPixelsClasses() { qel::declareClass<ColorizerRenderingStandIn> (*this, "ColorizerRenderingStandIn", "Service"); }
    ~ColorizerPixelsClasses() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "ColorizerPixelsClasses"; }
};

/** The picture, w × h RGBA8, rows from the top. */
struct Picture
{
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
    glm::dvec4 at (int x, int y) const
    {
        const auto* p = &bytes[(size_t) ((y * width + x) * 4)];
        return glm::dvec4 (p[0], p[1], p[2], p[3]) / 255.0;
    }
};

class ColorizerPixelsGLTest : public litscenetest::LitSceneGLTest
{
protected:
    static void SetUpTestSuite()
    {
        toolTestSupport::ensureToolLibrary();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        serviceTestSupport::ensureServiceClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("ColorizerPixelsClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new ColorizerPixelsClasses());
        LitSceneGLTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        LitSceneGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        rendering.graphicsContext.set (context.get(), false);
        engine = std::make_unique<vimor::Engine>();
    }

    void TearDown() override
    {
        rendering.graphicsContext.release();
        engine.reset();
        program.reset();
        LitSceneGLTest::TearDown();
    }

    static constexpr double planeSize = 2.0;

    /** A 2 m plane node at the origin drawn by user. */
    static vimor::Node* makeSmallPlaneNode (vimor::NodeUser* user)
    {
        auto* plane = scenetest::make<vimor::PlaneNodeGenerator> ("PlaneNodeGenerator");
        plane->size.setSize (planeSize, planeSize);
        plane->updateMatrix();
        return vimor::createNode (plane, user);
    }

    /** The plane's texture coordinate under pixel (x, y): u along +X, v along +Z. */
    static glm::dvec2 uvAt (int x, int y)
    {
        const auto p = worldAt (x, y);
        return { p.x / planeSize + 0.5, p.z / planeSize + 0.5 };
    }

    /** The volume coordinate under pixel (x, y): the unit plane's point / 2 + 0.5. */
    static glm::dvec3 volumeAt (int x, int y)
    {
        const auto p = worldAt (x, y);
        return glm::dvec3 (p.x / planeSize, 0.0, p.z / planeSize) / 2.0 + 0.5;
    }

    /** Every pixel whose point lies on the plane, away from its border. */
    static std::vector<std::array<int, 2>> pixelsOnPlane()
    {
        std::vector<std::array<int, 2>> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (const auto uv = uvAt (x, y); uv.x > 0.02 && uv.x < 0.98 && uv.y > 0.02 && uv.y < 0.98)
                    pixels.push_back ({ x, y });
        return pixels;
    }

    /** A w × h RGBA PNG drawn by Pillow (distinct colours, some alpha below 1), decoded by Pillow. */
    static Picture drawPicture (int w, int h)
    {
        const juce::TemporaryFile file (".png");
        imageFileTestSupport::drawPicture (file.getFile(), "RGBA", w, h);
        return { w, h, imageFileTestSupport::decodeWithPillow (file.getFile()) };
    }

    /** An owned image generator of the picture, sampled nearest, bound to the engine. */
    vimor::OwnedImageLayerGenerator* makeLayer (const Picture& picture)
    {
        auto* generator = scenetest::make<vimor::OwnedImageLayerGenerator> ("OwnedImageLayerGenerator");
        graphics::PixelFormat format (graphics::PixelColorSpace::rgba, 0, graphics::PixelSubSampling::none, qel::BufferComponentType::int8,
                                      graphics::PixelCompression::none);
        auto* image = new graphics::OwnedColor2dBuffer (format, picture.width, picture.height);
        auto* bytes = static_cast<std::uint8_t*> (image->lockForWriting());
        std::copy (picture.bytes.begin(), picture.bytes.end(), bytes);
        image->unlockForWriting (bytes);
        generator->mipMapping.setValue (false);
        generator->samplingParameters.setFilters (false, false);
        generator->setImage (image);
        generator->bindToEngine (engine.get());
        return generator;
    }

    ColorizerRenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::unique_ptr<vimor::Engine> engine;
};

TEST_F (ColorizerPixelsGLTest, EachMappingPresetShowsThePictureAtItsCoordinates)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    // An odd height keeps v = 0.5 (the inverted y of a flat plane) in the middle of a row.
    const auto picture = drawPicture (8, 7);
    ASSERT_EQ (picture.bytes.size(), (size_t) (8 * 7 * 4));
    litscenetest::Holder<vimor::LayerColorizer> colorizer (scenetest::make<vimor::LayerColorizer> ("LayerColorizer"));
    ASSERT_NE (colorizer.get(), nullptr);
    colorizer->layer.set (makeLayer (picture), true);
    auto* user = scenetest::make<litscenetest::ShaderNodeRenderer> ("ShaderNodeRenderer");
    user->shader = colorizer.get();
    litscenetest::Holder<vimor::Node> node (makeSmallPlaneNode (user));

    struct Case
    {
        vimor::VertexMaskPairPreset::Value preset;
        std::function<glm::dvec2 (int, int)> coordinates;
    };
    const Case cases[] = {
        { vimor::VertexMaskPairPreset::uv, [] (int x, int y) { return uvAt (x, y); } },
        { vimor::VertexMaskPairPreset::xz, [] (int x, int y) { return glm::dvec2 (volumeAt (x, y).x, volumeAt (x, y).z); } },
        { vimor::VertexMaskPairPreset::xy, [] (int x, int y) { return glm::dvec2 (volumeAt (x, y).x, 1.0 - volumeAt (x, y).y); } },
        { vimor::VertexMaskPairPreset::yz, [] (int x, int y) { return glm::dvec2 (1.0 - volumeAt (x, y).z, 1.0 - volumeAt (x, y).y); } },
    };
    // At gamma 2.2 the picture's bytes show as they are; at gamma 1 its colours are linearised.
    for (const double gamma : { 2.2, 1.0 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE ("preset " + std::to_string ((int) c.preset) + ", gamma " + std::to_string (gamma));
            colorizer->mappingMode.setValue (c.preset);
            vimor::FrameInformation frame;
            colorizer->postUpdate (frame);
            int checked = 0;
            draw (
                *node,
                [&] {
                    for (const auto& p : pixelsOnPlane())
                    {
                        // Nearest sampling: pixels close to a texel border could read either side.
                        // v = 0 is the picture's top row.
                        const auto t = c.coordinates (p[0], p[1]) * glm::dvec2 (picture.width, picture.height);
                        const auto f = glm::fract (t);
                        if (f.x < 0.05 || f.x > 0.95 || f.y < 0.05 || f.y > 0.95)
                            continue;
                        auto want = picture.at ((int) t.x, (int) t.y);
                        if (gamma == 1.0)
                            want = glm::dvec4 (glm::pow (glm::dvec3 (want), glm::dvec3 (2.2)), want.a);
                        const auto pixel = readFloat (p[0], p[1]);
                        for (int i = 0; i < 4; ++i)
                            EXPECT_NEAR (pixel[i], want[i] * (i < 3 ? want.a : 1.0), 1.0 / 255.0) << "channel " << i << " at " << p[0] << ", " << p[1];
                        ++checked;
                    }
                },
                gamma);
            EXPECT_GT (checked, 100);
        }
}

TEST_F (ColorizerPixelsGLTest, EachGradientShapeReadsTheGradientAtItsCoordinate)
{
    litscenetest::Holder<vimor::GradientColorizer> colorizer (scenetest::make<vimor::GradientColorizer> ("GradientColorizer"));
    ASSERT_NE (colorizer.get(), nullptr);
    auto* bitone = scenetest::make<vimor::BitoneColorFunction> ("BitoneColorFunction");
    ASSERT_NE (bitone, nullptr);
    const glm::dvec4 begin (0.0, 0.25, 1.0, 1.0), end (1.0, 0.75, 0.0, 1.0);
    bitone->beginColor.setRGBA (begin.r, begin.g, begin.b, begin.a);
    bitone->endColor.setRGBA (end.r, end.g, end.b, end.a);
    bitone->midPoint.setValue (0.25);
    colorizer->gradient.set (bitone, true);
    auto* user = scenetest::make<litscenetest::ShaderNodeRenderer> ("ShaderNodeRenderer");
    user->shader = colorizer.get();
    litscenetest::Holder<vimor::Node> node (makeSmallPlaneNode (user));

    // Half-way at the mid point 0.25, linear on each side of it.
    const auto gradient = [&] (double m) { return glm::mix (begin, end, m < 0.25 ? 0.5 * m / 0.25 : 1.0 - 0.5 * (1.0 - m) / 0.75); };
    struct Case
    {
        vimor::VertexMaskPreset::Value shape;
        std::function<double (int, int)> coordinate;
    };
    const Case cases[] = {
        { vimor::VertexMaskPreset::u, [] (int x, int y) { return uvAt (x, y).x; } },
        { vimor::VertexMaskPreset::v, [] (int x, int y) { return uvAt (x, y).y; } },
        { vimor::VertexMaskPreset::x, [] (int x, int y) { return volumeAt (x, y).x; } },
        { vimor::VertexMaskPreset::z, [] (int x, int y) { return volumeAt (x, y).z; } },
        { vimor::VertexMaskPreset::y, [] (int x, int y) { return 1.0 - volumeAt (x, y).y; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("shape " + std::to_string ((int) c.shape));
        colorizer->shape.setValue (c.shape);
        draw (*node, [&] {
            const auto pixels = pixelsOnPlane();
            ASSERT_GT (pixels.size(), 100u);
            for (const auto& p : pixels)
            {
                const auto want = gradient (c.coordinate (p[0], p[1]));
                const auto pixel = readFloat (p[0], p[1]);
                for (int i = 0; i < 4; ++i)
                    EXPECT_NEAR (pixel[i], want[i], 1e-3) << "channel " << i << " at " << p[0] << ", " << p[1];
            }
        });
    }
}

TEST_F (ColorizerPixelsGLTest, AQuarterTurnTransformTurnsThePictureInTheLayersOwnCanvas)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    const auto picture = drawPicture (8, 7);
    litscenetest::Holder<vimor::LayerColorizer> colorizer (scenetest::make<vimor::LayerColorizer> ("LayerColorizer"));
    ASSERT_NE (colorizer.get(), nullptr);
    colorizer->layer.set (makeLayer (picture), true);
    auto* rotation = colorizer->transform.get() != nullptr ? dynamic_cast<qel::Real*> (colorizer->transform.get()->findVariable ("rotation")) : nullptr;
    ASSERT_NE (rotation, nullptr);
    rotation->setValue (std::numbers::pi / 2.0);
    auto* user = scenetest::make<litscenetest::ShaderNodeRenderer> ("ShaderNodeRenderer");
    user->shader = colorizer.get();
    litscenetest::Holder<vimor::Node> node (makeSmallPlaneNode (user));
    vimor::FrameInformation frame;
    colorizer->postUpdate (frame);

    // The placement turns about the centre in a frame stretched by the canvas's aspect ratio: the
    // picture's 8 / 7, not the 1 of a canvas without size.
    const auto turned = [] (glm::dvec2 uv, double aspect) {
        const glm::dvec2 q ((uv.x - 0.5) * aspect, uv.y - 0.5);
        return glm::dvec2 (-q.y / aspect, q.x) + 0.5;
    };
    draw (*node, [&] {
        int checked = 0, differingForSquareCanvas = 0;
        for (const auto& p : pixelsOnPlane())
        {
            const auto uv = uvAt (p[0], p[1]);
            const auto c = turned (uv, 8.0 / 7.0);
            const auto t = c * glm::dvec2 (picture.width, picture.height), f = glm::fract (t);
            if (c.x < 0.0 || c.x > 1.0 || c.y < 0.0 || c.y > 1.0 || f.x < 0.05 || f.x > 0.95 || f.y < 0.05 || f.y > 0.95)
                continue;
            const auto texel = picture.at ((int) t.x, (int) t.y);
            const glm::dvec4 want (glm::pow (glm::dvec3 (texel), glm::dvec3 (2.2)) * texel.a, texel.a);
            const auto pixel = readFloat (p[0], p[1]);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR (pixel[i], want[i], 1.0 / 255.0) << "channel " << i << " at " << p[0] << ", " << p[1];
            const auto square = turned (uv, 1.0) * glm::dvec2 (picture.width, picture.height);
            differingForSquareCanvas += glm::ivec2 (square) != glm::ivec2 (t);
            ++checked;
        }
        EXPECT_GT (checked, 100);
        EXPECT_GT (differingForSquareCanvas, 20) << "the two canvases must be told apart";
    });
}

TEST_F (ColorizerPixelsGLTest, TheSolidCheckerBoardShowsItsCellsAtTheVolumeCoordinates)
{
    litscenetest::Holder<vimor::Texture3dColorizer> colorizer (scenetest::make<vimor::Texture3dColorizer> ("Texture3dColorizer"));
    ASSERT_NE (colorizer.get(), nullptr);
    auto* checker = dynamic_cast<vimor::CheckerBoard3dTexture*> (colorizer->texture.get());
    ASSERT_NE (checker, nullptr);
    checker->evenColor.setRGBA (1.0, 0.5, 0.0, 1.0);
    // The plane lies on a cell border along y (v = 0.5): the offset moves it into the cells.
    checker->offset.setValue (0.25, 0.1, 0.0);
    auto* user = scenetest::make<litscenetest::ShaderNodeRenderer> ("ShaderNodeRenderer");
    user->shader = colorizer.get();
    litscenetest::Holder<vimor::Node> node (makeSmallPlaneNode (user));

    draw (*node, [&] {
        int checked = 0, even = 0;
        for (const auto& p : pixelsOnPlane())
        {
            // 2 cells per unit: an odd count of axes in the lower half of their cell is even.
            const auto pos = (volumeAt (p[0], p[1]) * 2.0 + glm::dvec3 (0.25, 0.1, 0.0)) * 2.0;
            const auto f = glm::fract (pos);
            if (glm::any (glm::lessThan (glm::abs (f - 0.5), glm::dvec3 (0.05))) || glm::any (glm::lessThan (glm::min (f, 1.0 - f), glm::dvec3 (0.05))))
                continue;
            const int below = (f.x < 0.5) + (f.y < 0.5) + (f.z < 0.5);
            const auto want = below % 2 == 1 ? glm::dvec4 (1.0, 0.5, 0.0, 1.0) : glm::dvec4 (0.0, 0.0, 0.0, 1.0);
            const auto pixel = readFloat (p[0], p[1]);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR (pixel[i], want[i], 1e-3) << "channel " << i << " at " << p[0] << ", " << p[1];
            even += below % 2;
            ++checked;
        }
        EXPECT_GT (checked, 50);
        EXPECT_GT (even, 10);
        EXPECT_LT (even, checked - 10);
    });
}

TEST_F (ColorizerPixelsGLTest, ATriplanarSixSetShowsTheBottomPictureOnAFlatPlane)
{
    // The plane's normal is along y and its volume coordinate is on the centre plane y = 0.5, where
    // the y projection reads the bottom picture. The other sides are red.
    litscenetest::Holder<vimor::TriplanarColorizer> colorizer (scenetest::make<vimor::TriplanarColorizer> ("TriplanarColorizer"));
    ASSERT_NE (colorizer.get(), nullptr);
    auto* six = scenetest::make<vimor::SixTriplanarTextures> ("SixTriplanarTextures");
    ASSERT_NE (six, nullptr);
    colorizer->textures.set (six, true);
    for (auto* side : { &six->front, &six->left, &six->top, &six->back, &six->right, &six->bottom })
    {
        auto* colour = side->get() != nullptr ? dynamic_cast<qel::ColorWithAlpha*> (side->get()->getVariableByName ("color")) : nullptr;
        ASSERT_NE (colour, nullptr);
        if (side == &six->bottom)
            colour->setRGBA (0.0, 1.0, 0.0, 1.0);
        else
            colour->setRGBA (1.0, 0.0, 0.0, 1.0);
    }
    auto* user = scenetest::make<litscenetest::ShaderNodeRenderer> ("ShaderNodeRenderer");
    user->shader = colorizer.get();
    litscenetest::Holder<vimor::Node> node (makeSmallPlaneNode (user));

    draw (*node, [&] {
        const auto pixels = pixelsOnPlane();
        ASSERT_GT (pixels.size(), 100u);
        for (const auto& p : pixels)
        {
            const auto pixel = readFloat (p[0], p[1]);
            EXPECT_NEAR (pixel.r, 0.0f, 1e-3) << p[0] << ", " << p[1];
            EXPECT_NEAR (pixel.g, 1.0f, 1e-3) << p[0] << ", " << p[1];
            EXPECT_NEAR (pixel.a, 1.0f, 1e-3) << p[0] << ", " << p[1];
        }
    });
}

} // namespace colorizerPixelsGLTest
