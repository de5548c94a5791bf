// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The grid placements' shaders on Mesa, read back from RGBA32F against their processor twins, and
// a checkerboard drawn through every placement kind that is the identity when new.
#include "../_2dLayersTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Graphics/Texture/LeafTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/OwnedImageTexture.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/Placement/PatchGridBased2dPlacement.h"
#include "Plugins/Standard/2dLayers/Placement/PatchGridBased2dTransform.h"

#include <juce_graphics/juce_graphics.h>

#include <random>

namespace placementKindsGLTest
{
/** Maps the quad's texture coordinates onto [low, high] and outputs where the transform sends them. */
class TestTransformProbe : public vimor::LeafTexture
{
    QEL_OBJECT (TestTransformProbe, vimor::LeafTexture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader rebuilds the coordinate matrix for the range: the first two columns are
        // directions and are only scaled by the span, while the third is a position and is also
        // shifted by low. With low -0.5 and high 1.5, a coordinate of 0.25 becomes 0.0. The mapped
        // point is divided by its third component and written to red and green.
        _2dLayersTestSupport::declareText (c, "shaderSourceCode",
                                           "#include \"LeafTexture.kglsl\"\n"
                                           "#include \"Transform2d.kglsl\"\n"
                                           "struct TestTransformProbe : LeafTexture\n"
                                           "{\n"
                                           "    Transform2d transform;\n"
                                           "    vec2 low;\n"
                                           "    vec2 high;\n"
                                           "    vec4 compute (mat3 coordinates)\n"
                                           "    {\n"
                                           "        vec2 uv = coordinates[2].xy / coordinates[2].z;\n"
                                           "        vec2 span = high - low;\n"
                                           "        mat3 c = mat3 (vec3 (coordinates[0].xy * span, 0.0), vec3 (coordinates[1].xy * span, 0.0), vec3 (low + uv * span, 1.0));\n"
                                           "        mat3 t = transform.transformPosition (c);\n"
                                           "        return vec4 (t[2].xy / t[2].z, 0.0, 1.0);\n"
                                           "    }\n"
                                           "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // These names match the fields of the shader's struct, so a rename has to be made in both
        // places.
        c.variable (&TestTransformProbe::transform, "WeakPointer(Transform2d)", "transform");
        c.variable (&TestTransformProbe::low, "Vector2d", "low");
        c.variable (&TestTransformProbe::high, "Vector2d", "high");
    }
    TestTransformProbe() : LeafTexture (staticMetaClass)
    {
        transform.setParent (this);
        low.setParent (this);
        high.setParent (this);
    }

    // A weak pointer, because the transform under test belongs to the placement and the probe only
    // looks at it.
    qel::WeakPointer<qel::Object> transform;
    graphics::Vector2d low, high;
};

class ProbeLibrary : public qel::Library
{
public:
    // Registration by name is what lets the tests create the probe through findClassByName, like a
    // class of the engine.
    ProbeLibrary() { qel::declareClass<TestTransformProbe> (*this, "TestTransformProbe", "LeafTexture"); }
    ~ProbeLibrary() override { removeClass (TestTransformProbe::staticMetaClass); }
    juce::String getName() const override { return "PlacementProbes"; }
};

struct FixedCanvas : vimor::Canvas
{
    glm::vec2 getSize() const override { return glm::vec2 (0.0f); }
    glm::vec2 getResolution() const override { return resolution; }
    glm::vec2 resolution { 16.0f, 16.0f };
};

// Stands in for the layer around a placement: it owns the placement and answers its questions
// about the canvas, with the same canvas for the object itself and for its descendants.
class Host : public qel::Object, public vimor::CanvasProvider
{
public:
    explicit Host (const char* className)
    {
        pointer.setParent (this);
        auto* cls = qel::findClassByName (className);
        // An unknown class name, or a class that is not a placement, leaves this null instead of
        // failing in the constructor, so the tests can report it by name.
        placement = cls != nullptr ? dynamic_cast<vimor::Placement2d*> (cls->createObject (nullptr)) : nullptr;
        pointer.set (placement, false);
    }
    // Lets go of the placement while the host and its canvas are still whole.
    ~Host() override { pointer.set (nullptr, false); }
    vimor::Canvas* getCanvasOf (qel::Object*) override { return &canvas; }
    vimor::Canvas* getCanvasOfDescendant (qel::Object*) override { return &canvas; }

    // Declared before the owning pointer and therefore destroyed after it.
    FixedCanvas canvas;
    qel::OwnedPointer<vimor::Placement2d> pointer;
    vimor::Placement2d* placement = nullptr;
};

class PlacementKindsGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class, so the base's set-up has to be
        // called explicitly.
        RendererGLTest::SetUpTestSuite();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library outlives the suite, so the guard keeps a repeated run in the same
        // process from registering the probe twice.
        if (top.findChildLibrary ("PlacementProbes") == nullptr)
            top.addChildLibrary (new ProbeLibrary());
    }

    /** Draws node over a width × height RGBA32F target and reads it, rows from the top. */
    std::vector<glm::vec4> render (vimor::Texture& node, int width, int height)
    {
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        // Mapped positions can be negative or above 1 and are compared to about 1e-4, so they need
        // float components: an 8-bit target would clamp them and resolve only steps of about
        // 0.004.
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Probe", false);
        // A gamma of 1 keeps the written numbers linear, so that what is read back is the position
        // itself.
        target->setGamma (graphics::GammaValue (1.0));
        // Has to exist before the draw to catch what the draw reports.
        opengltest::ReportRecorder recorder;
        EXPECT_NE (target->renderWith (node), nullptr);
        // The missing first letter makes the search match both "Error" and "error".
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        std::vector<glm::vec4> rows ((size_t) (width * height));
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        // readPixels takes its data from the read binding, so the framebuffer bound for drawing is
        // bound for reading as well.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        target->getFrameBuffer()->unbind();
        std::vector<glm::vec4> pixels (rows.size());
        // OpenGL returns the bottom row first, so the rows are turned over: at height 10, output
        // row 0 comes from row 9.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** Compares the shader's mapping of a 20 × 10 grid of points over [low, high] with the
        processor's; points the processor cannot match (t clamped) are checked for being finite only. */
    void expectShaderMatchesProcessor (vimor::Transform2d& transform, glm::vec2 low, glm::vec2 high, float tolerance, bool compareAll, const char* what)
    {
        auto* cls = qel::findClassByName ("TestTransformProbe");
        ASSERT_NE (cls, nullptr);
        vimortest::Held held (cls->createObject (nullptr));
        auto* probe = dynamic_cast<TestTransformProbe*> (held.object);
        probe->transform.set (&transform, true);
        probe->low.setValue (low.x, low.y, true);
        probe->high.setValue (high.x, high.y, true);
        const int width = 20, height = 10;
        const auto pixels = render (*probe, width, height);
        ASSERT_EQ (pixels.size(), 200u);
        int failures = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Samples lie at pixel centres, where the rasteriser evaluates the coordinates.
                // Over [-0.5, 1.5] the first column is at -0.5 + 0.025 * 2 = -0.45.
                const glm::vec2 uv ((x + 0.5f) / width, (y + 0.5f) / height);
                const auto p = low + uv * (high - low);
                const auto& actual = pixels[(size_t) (y * width + x)];
                // Stands before the skip below, so it covers all 200 points. It also catches NaN,
                // for which the distance comparison further down would be false and pass
                // unnoticed.
                EXPECT_TRUE (std::isfinite (actual.x) && std::isfinite (actual.y)) << what << " at " << p.x << ", " << p.y;
                // Both borders count as inside. Over [-0.5, 1.5] that leaves columns 5 to 14 and
                // rows 2 to 7, so 60 of the 200 points are compared with the processor when
                // compareAll is false.
                const bool inside = p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f;
                if (! compareAll && ! inside)
                    continue;
                glm::vec2 expected;
                transform.apply (p, expected);
                // The tolerance is absolute up to length 1 and relative beyond: at length 50, 1e-4
                // allows 0.005. The counter rises only on a mismatch, and after four messages the
                // rest stay silent, so one broken shader does not print 200 lines.
                if (glm::distance (glm::vec2 (actual), expected) > tolerance * std::max (1.0f, glm::length (expected)) && ++failures < 5)
                    ADD_FAILURE() << what << " at " << p.x << ", " << p.y << ": " << actual.x << ", " << actual.y << " instead of " << expected.x << ", " << expected.y;
            }
        // The transform is the caller's, so the probe drops its reference before it is itself
        // released.
        probe->transform.set (nullptr, true);
    }
};

TEST_F (PlacementKindsGLTest, TheBezierShaderMatchesTheProcessorInsideAndOutside)
{
    // A square grid, one with different degrees in the two directions, which would show swapped
    // axes, and a high degree.
    for (auto [px, py] : { std::pair { 3, 3 }, { 5, 2 }, { 15, 15 } })
    {
        Host host ("Bezier2dPlacement");
        auto& bezier = *dynamic_cast<vimor::Bezier2dPlacement*> (host.placement);
        bezier.precision.setPrecision (px, py, px == py);
        // Called for its effect, not its result: the grid takes on the new precision before the
        // loop below writes its points.
        bezier.getMatrix();
        // The seed depends on the precision alone (96 for 3 by 3), so a failing grid comes back on
        // the next run.
        std::mt19937 random ((unsigned) (px * 31 + py));
        std::uniform_real_distribution<float> u (-0.2f, 1.2f);
        for (int i = 0; i < bezier.points.size(); ++i)
            bezier.points.get (i)->setVector ({ u (random), u (random) });
        auto* transform = host.placement->getTransform2d();
        ASSERT_NE (transform, nullptr);
        // A degree-15 surface extrapolates to values single precision cannot match: it is only
        // required to stay finite there.
        expectShaderMatchesProcessor (*transform, { -0.5f, -0.5f }, { 1.5f, 1.5f }, 1e-4f, px != 15, px == 15 ? "15x15" : px == 5 ? "5x2"
                                                                                                                                  : "3x3");
    }
}

TEST_F (PlacementKindsGLTest, TheBezierPatchShaderMatchesTheProcessorInsideTheSquare)
{
    Host host ("BezierPatch2dPlacement");
    auto& patches = *dynamic_cast<vimor::BezierPatch2dPlacement*> (host.placement);
    patches.precision.setPrecision (4, 3, false);
    patches.getMatrix();
    std::mt19937 random (143);
    std::uniform_real_distribution<float> u (-0.05f, 0.05f);
    for (int i = 0; i < patches.points.size(); ++i)
    {
        auto* point = patches.points.get (i);
        point->setVector (point->getVector() + glm::vec2 (u (random), u (random)));
        // Unlinking comes first; on a linked tangent, writing the negative handle would also
        // overwrite the positive one. The vertical tangent is left as it is, so both kinds take
        // part in the comparison.
        point->horizontal.linked.setValue (false);
        point->horizontal.negative.setVector (point->horizontal.negative.getVector() + glm::vec2 (u (random), u (random)));
        point->vertical.positive.setVector (point->vertical.positive.getVector() + glm::vec2 (u (random), u (random)));
    }
    auto* transform = host.placement->getTransform2d();
    ASSERT_NE (transform, nullptr);
    // Outside the square the processor clamps onto the border, so only points inside it are
    // compared and the others merely have to be finite.
    expectShaderMatchesProcessor (*transform, { -0.5f, -0.5f }, { 1.5f, 1.5f }, 1e-4f, false, "patches");
}

TEST_F (PlacementKindsGLTest, ACheckerboardThroughEveryNewIdentityPlacementIsUnchanged)
{
    juce::Image picture (juce::Image::ARGB, 16, 16, true);
    // Squares of two pixels: (0, 0) and (2, 2) are white, (2, 0) is dark. A shift by a single
    // pixel already changes the picture.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixelAt (x, y, ((x / 2 + y / 2) % 2) == 0 ? juce::Colours::white : juce::Colour (0xff203040));
    vimor::OwnedImageTexture image;
    image.setImage (*context, picture);
    // Plain sampling, without anisotropic filtering, because the images are compared byte for
    // byte.
    image.sampler.samplingParameters.anisotropy.setValue (1);
    image.sampler.samplingParameters.minificationFilter.setValue (false);

    // Draws the picture through the given transform, or through none for null, and returns the
    // pixels row by row. They are read before finishRender ends the pass.
    const auto draw = [&] (vimor::Transform2d* transform) {
        auto& renderer = beginTarget (false, 16, 16);
        renderer.renderTransformedTexture (&image, transform, 1.0f);
        std::vector<std::array<unsigned char, 4>> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const auto p = readPixel (x, y);
                pixels.push_back ({ (unsigned char) p[0], (unsigned char) p[1], (unsigned char) p[2], (unsigned char) p[3] });
            }
        target->finishRender (1);
        return pixels;
    };
    // The reference is what the renderer itself draws without a transform, not the source picture,
    // so only the effect of the placement is measured.
    const auto unplaced = draw (nullptr);
    // Guards against an empty target: two transparent images would compare equal and prove
    // nothing.
    ASSERT_EQ (unplaced[0][3], 255);
    // PolarCoordinates2dPlacement is left out because it is not the identity when new.
    for (const char* name : { "Fit2dPlacement", "Perspective2dPlacement", "Bilinear2dPlacement", "Bezier2dPlacement", "BezierPatch2dPlacement",
                              "PerspectiveInterpolation2dPlacement", "PerspectiveRemapping2dPlacement" })
    {
        Host host (name);
        ASSERT_NE (host.placement, nullptr) << name;
        EXPECT_EQ (draw (host.placement->getTransform2d()), unplaced) << name;
    }
    // Frees the image while the fixture's context is still there.
    image.releaseImage();
}

} // namespace placementKindsGLTest
