// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The mask kinds' textures drawn alone on Mesa into RGBA32F targets at gamma 1 and read back,
// against references computed here from their formulas; then through a mask modifier on RGBA8.
#include "../Modifier/ModifierTestSupport.h"
#include "MaskTestSupport.h"

#include "Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Plugins/Standard/2dLayers/Mask/ColorSelectors.h"
#include "Plugins/Standard/2dLayers/Mask/CompositeMasks.h"
#include "Plugins/Standard/2dLayers/Mask/DepthMask.h"
#include "Plugins/Standard/2dLayers/Mask/GeometricMasks.h"
#include "Plugins/Standard/2dLayers/Mask/GradientMask.h"
#include "Plugins/Standard/2dLayers/Mask/ShapeMask.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeGenerator.h"
#include "Plugins/Standard/2dLayers/Mask/LayerMask.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Plugins/Standard/2dLayers/Mask/NoiseMask.h"
#include "Plugins/Standard/2dLayers/Generator/UniformLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Mask/PolygonalMask.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/UtilityLayerModifiers.h"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <functional>
#include <limits>

namespace maskGLTest
{
using namespace modifierTestSupport;
using namespace maskTestSupport;

/** The rendering service as elements find it: its name and its graphics context. */
class MaskRenderingStandIn : public qel::Service
{
    // Element code looks a service up by its name and reads its members through the declared
    // variables, so this class registers with the object system like any other service. The
    // fixture holds one as a member and hands its address to the ServiceProgram.
    QEL_OBJECT (MaskRenderingStandIn, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The string gives the declared type and the last argument the lookup name. Both must stay
        // in step with the member below, since the compiler checks neither string.
        c.variable (&MaskRenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    MaskRenderingStandIn() : qel::Service ("rendering")
    {
        // The service's class is set to this type's own meta-class in the constructor, before the
        // pointer gets its parent.
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    ~MaskRenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

/** A linear mask that counts its draws into a mask buffer. */
class CountingMask : public vimor::LinearMask
{
    QEL_OBJECT (CountingMask, vimor::LinearMask)

public:
    CountingMask() = default;
    void renderMask (vimor::GraphicsRenderer& renderer, const vimor::LayerModifierInput& input) override
    {
        // Counts first and then forwards with the same arguments, so a list that holds this mask
        // gets the picture a plain linear mask would give. The group mask test uses the count to
        // tell a redraw from a reused buffer.
        ++draws;
        vimor::LinearMask::renderMask (renderer, input);
    }
    // Grows for the life of the object and is not reset, so a test has to compare it with a value
    // noted earlier.
    int draws = 0;
};

/** Background left of u = 0.2 (normalised depth 1); elsewhere a view-space z of −12 u metres. */
class TestDepthMap : public vimor::DepthMap
{
    QEL_OBJECT (TestDepthMap, vimor::DepthMap)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader is the whole depth map: u is c[2].x / c[2].z, the translation column after
        // its homogeneous divide. Left of 0.2 the normalised depth of 1.0 marks the background,
        // elsewhere 0.5 marks content. The position runs linearly, so u = 0.25 gives z = −3 and u
        // = 0.5 gives z = −6, which lets the tests write the expected distance as 12 u.
        _2dLayersTestSupport::declareText (c, "shaderSourceCode",
                                           "#include \"DepthMap.kglsl\"\n"
                                           "struct TestDepthMap : DepthMap\n"
                                           "{\n"
                                           "    bool isEmpty() { return false; }\n"
                                           "    float computeNormalizedDepth (mat3 c) { return c[2].x / c[2].z < 0.2 ? 1.0 : 0.5; }\n"
                                           "    vec3 computeNormalFromDepth (mat3 c) { return vec3 (0.0, 0.0, 1.0); }\n"
                                           "    vec3 computePosition (mat3 c) { return vec3 (0.0, 0.0, -12.0 * c[2].x / c[2].z); }\n"
                                           "};\n");
    }
    // The class is handed to the base constructor, so a depth map made as a plain local variable,
    // as the tests do, still has the right meta-class and with it the shader source declared
    // above.
    TestDepthMap() : DepthMap (staticMetaClass) {}
};

/** A view-space z of −20 m everywhere: farther than the default interval. */
class FarDepthMap : public vimor::DepthMap
{
    QEL_OBJECT (FarDepthMap, vimor::DepthMap)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The normalised depth is 0.5 at every point, so no pixel counts as background and the
        // result rests on the distance alone. With 20 m against an interval that ends at 10 m the
        // mask is clamped to 1, a value easily told from the ramp of TestDepthMap.
        _2dLayersTestSupport::declareText (c, "shaderSourceCode",
                                           "#include \"DepthMap.kglsl\"\n"
                                           "struct FarDepthMap : DepthMap\n"
                                           "{\n"
                                           "    bool isEmpty() { return false; }\n"
                                           "    float computeNormalizedDepth (mat3 c) { return 0.5; }\n"
                                           "    vec3 computeNormalFromDepth (mat3 c) { return vec3 (0.0, 0.0, 1.0); }\n"
                                           "    vec3 computePosition (mat3 c) { return vec3 (0.0, 0.0, -20.0); }\n"
                                           "};\n");
    }
    FarDepthMap() : DepthMap (staticMetaClass) {}
};

/** A uniform generator that hands out a depth map of the test's choosing. */
class TestDepthGenerator : public vimor::UniformLayerGenerator
{
    QEL_OBJECT (TestDepthGenerator, vimor::UniformLayerGenerator)

public:
    TestDepthGenerator() = default;
    // Returns the raw pointer as it stands. Null is a valid answer and means a generator without
    // depth, which the custom depth map test uses.
    vimor::DepthMap* getDepthMap() override { return map; }
    // Not owned: the test sets it to a depth map on its own stack and can replace it between two
    // draws.
    vimor::DepthMap* map = nullptr;
};

/** A placement whose transform is bilinear: the unit square as it is. */
class TestBilinearPlacement : public vimor::Placement2d
{
    QEL_OBJECT (TestBilinearPlacement, vimor::Placement2d)

public:
    TestBilinearPlacement() = default;
    // Both setters do nothing, because the one test that uses this placement asks only whether the
    // mask is ready and draws nothing with it. What matters is the transform class returned below.
    void setFromMatrix (const glm::mat4&) override {}
    void updateTransform (vimor::Transform2d&) override {}
    qel::Class* getTransformClass() const override { return qel::classOf<vimor::Bilerp2dTransform>(); }
};

// Makes the test's own classes known by name, so that findClassByName, and with it make, can
// create them like the library's classes. The third argument names the base class by string and
// must match the C++ base of each type.
class MaskGLClasses : public qel::Library
{
public:
    MaskGLClasses()
    {
        qel::declareClass<MaskRenderingStandIn> (*this, "MaskRenderingStandIn", "Service");
        qel::declareClass<CountingMask> (*this, "TestCountingMask", "LinearMask");
        qel::declareClass<TestDepthMap> (*this, "TestDepthMap", "DepthMap");
        qel::declareClass<FarDepthMap> (*this, "FarDepthMap", "DepthMap");
        qel::declareClass<TestDepthGenerator> (*this, "TestDepthGenerator", "UniformLayerGenerator");
        qel::declareClass<TestBilinearPlacement> (*this, "TestBilinearPlacement", "Placement2d");
    }
    ~MaskGLClasses() override
    {
        const auto classes = getClasses();
        // Takes the classes out from the last in the list to the first, each through removeClass,
        // while this library still exists to do it.
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "MaskGLClasses"; }
};

// The fixture behind every test here. SetUp builds a rendering service, a program around it and an
// engine; make creates objects bound to that engine; render, maskValues and expectMask draw a
// texture and compare it with a formula. A test usually changes a mask, calls textureOf so that
// the change reaches the mask's texture, and then calls expectMask.
class MaskGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base suite is set up first and the test classes follow, with the library that
        // derives from them last.
        RendererGLTest::SetUpTestSuite();
        ensureModifierTestClasses();
        serviceTestSupport::ensureServiceClasses();
        // The top-level library outlives a single suite, so the child library is looked up before
        // it is added. Without the check a repeated suite set-up in the same process would declare
        // the same class names a second time.
        if (qel::getTopLevelLibrary().findChildLibrary ("MaskGLClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new MaskGLClasses());
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // The base SetUp can skip the test or fail fatally, for instance before a context exists.
        // Returning here leaves program and engine null, and GoogleTest then runs no test body but
        // still calls TearDown, which copes with the empty pointers.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The program is created around the service before the engine is constructed. TearDown
        // goes the other way and drops the engine before the program.
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        // The fixture keeps the context in its own smart pointer and continues to use it directly,
        // so the service only refers to it.
        rendering.graphicsContext.set (context.get(), false);
        engine.reset (new vimor::Engine());
    }

    void TearDown() override
    {
        // The order matters. The created objects go first, because make bound the elements among
        // them to the engine; then the pass, whose frame buffer belongs to the context; then the
        // service's reference to the context; then the engine and the program. The base class
        // comes last, since everything above may still need what it set up.
        held.clear();
        pass.reset();
        rendering.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** An object of the class named name, made through its meta-class (declared defaults
        applied), held for the test. */
    template <class T>
    T* make (const juce::String& name)
    {
        // Failures here are recorded but do not end the test, and the result is then null. A
        // caller therefore has to assert on the pointer before using it. The name picks the class
        // to create and T only the type it is seen through, so make<vimor::LayerGenerator>
        // ("UniformLayerGenerator") gives a uniform generator through its base.
        auto* cls = qel::findClassByName (name);
        EXPECT_NE (cls, nullptr) << name;
        auto* object = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
        EXPECT_NE (object, nullptr) << name;
        if (object != nullptr)
            held.push_back (std::make_unique<vimortest::Held> (object));
        // Only elements have an engine to be bound to; for other objects the cast gives null and
        // the step is skipped. The tests that change the frame number through the engine depend on
        // this binding.
        if (auto* element = dynamic_cast<vimor::Element*> (object))
            element->bindToEngine (engine.get());
        return object;
    }

    /** Draws node over a width × height straight-alpha target and reads every pixel, rows from the top. */
    std::vector<std::array<float, 4>> render (vimor::Texture& node, int width, int height, graphics::PixelType::Value type)
    {
        // Replaces the pass of the previous draw and with it that draw's frame buffer. A texture
        // that has to survive the next call must not live in this pass; the pixels themselves are
        // returned by value.
        pass = std::make_unique<vimor::FrameBufferRenderer>();
        pass->setResolution (width, height);
        pass->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, type, false, true,
                                                    graphics::CubeFace::positiveX);
        pass->initialize (context.get(), nullptr, "Pass", false);
        // With gamma 1 the stored numbers are the shader's own numbers. Any other curve would bend
        // them and the plain formulas of the tests would no longer match.
        pass->setGamma (graphics::GammaValue (1.0));
        // Collects the messages reported during the draw, so that a shader that fails to compile
        // shows up as such and not merely as wrong pixels. Searching for "rror" finds both "Error"
        // and "error".
        opengltest::ReportRecorder recorder;
        EXPECT_NE (pass->renderWith (node), nullptr);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        std::vector<std::array<float, 4>> rows ((size_t) (width * height));
        EXPECT_TRUE (pass->getFrameBuffer()->bind());
        // glReadPixels reads from the read frame buffer, which is a separate binding from the one
        // drawn to. Pointing it at the current draw frame buffer makes the read come from the
        // target just bound.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        // The pixels arrive as four floats each, straight into the vector of four-float arrays.
        // For an 8-bit target OpenGL converts the stored steps to the range 0 to 1, so the callers
        // use the same scale for both formats.
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        pass->getFrameBuffer()->unbind();
        std::vector<std::array<float, 4>> pixels (rows.size());
        // OpenGL delivers the bottom row first, so the rows are swapped over: with a height of 16,
        // output row 0 is taken from row 15. After this, index y * width + x has y counted
        // downwards, as v is in the references.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** The mask values of node (its red component, checked grey and opaque) at pixel centres
        (u, v), v downwards. */
    std::vector<double> maskValues (vimor::Texture& node, int width, int height)
    {
        // One value is kept for each pixel even when the grey check fails, so the result has width
        // × height entries in the order of render and callers can index it without checking. The
        // comparison of the components is exact, since a mask writes the same number to all three.
        const auto pixels = render (node, width, height, graphics::PixelType::hdr32Bits);
        std::vector<double> values;
        for (const auto& p : pixels)
        {
            EXPECT_TRUE (p[0] == p[1] && p[1] == p[2] && p[3] == 1.0f) << p[0] << " " << p[1] << " " << p[2] << " " << p[3];
            values.push_back (p[0]);
        }
        return values;
    }

    /** Compares the mask values of node with reference (u, v) within 1e-4; reports the first few
        mismatches. */
    void expectMask (vimor::Texture& node, int width, int height, const std::function<double (double, double)>& reference, const juce::String& what)
    {
        const auto values = maskValues (node, width, height);
        int failures = 0;
        // Both loops stop once four mismatches are reported. A wrong formula usually fails at
        // nearly every pixel, and a few positions are enough to see the pattern.
        for (int y = 0; y < height && failures < 4; ++y)
            for (int x = 0; x < width && failures < 4; ++x)
            {
                // Samples are at pixel centres, where the rasteriser evaluates the shader. On a
                // canvas 5 pixels wide the columns are at u = 0.1, 0.3, 0.5, 0.7 and 0.9.
                const double u = (x + 0.5) / width, v = (y + 0.5) / height;
                const double expected = reference (u, v), actual = values[(size_t) (y * width + x)];
                // The condition is negated on purpose in its form: every comparison with NaN is
                // false, so a NaN from the shader counts as a mismatch here. Written as "greater
                // than 1e-4" it would pass unnoticed.
                if (! (std::abs (actual - expected) <= 1e-4))
                {
                    ADD_FAILURE() << what << " at pixel (" << x << ", " << y << "): " << actual << " instead of " << expected;
                    ++failures;
                }
            }
    }

    /** The red values, rows from the top, of a width × height RGBA32F target cleared to grey
        0.25 into which mask drew itself as in a mask list. */
    std::vector<double> drawMask (vimor::Mask& mask, int width, int height)
    {
        // Unlike render, this lets the mask issue its own draw through renderMask, so its blending
        // mode and the area it covers take part in the result. The caller sets the mask's
        // resolution beforehand.
        pass = std::make_unique<vimor::FrameBufferRenderer>();
        pass->setResolution (width, height);
        pass->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                    graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        pass->initialize (context.get(), nullptr, "Masks", false);
        pass->setGamma (graphics::GammaValue (1.0));
        std::vector<double> values;
        EXPECT_TRUE (pass->prepareFrameBuffer());
        // The clear value differs from both 0 and 1, so a pixel the mask left alone can be told
        // from one it wrote.
        pass->beginRender ({ 0.25f, 0.25f, 0.25f, 1.0f }, false);
        vimor::UniformTexture input;
        // The three inputs are the layer's picture, its depth map and the canvas. Neither depth
        // nor canvas is given, so this helper suits masks that need neither.
        mask.renderMask (*pass->getRenderer(), { &input, nullptr, nullptr });
        pass->finishRender (1);
        std::vector<std::array<float, 4>> rows ((size_t) (width * height));
        EXPECT_TRUE (pass->getFrameBuffer()->bind());
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        pass->getFrameBuffer()->unbind();
        // Takes the rows from the last to the first, as render does, and keeps the red component
        // only.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                values.push_back (rows[(size_t) ((height - 1 - y) * width + x)][0]);
        return values;
    }

    /** The mask's texture as a modifier would ask for it on canvas. */
    static vimor::Texture* textureOf (vimor::Mask& mask, vimor::Canvas* canvas = nullptr)
    {
        // The input lives only for this call, so the helper suits masks whose texture does not
        // read the layer's picture. Tests of colour and depth masks call getMaskTexture with an
        // input that lasts until the drawing is done. The call also carries settings such as
        // inverse over to the texture, which is why tests repeat it and often ignore the result.
        vimor::UniformTexture input;
        return mask.getMaskTexture ({ &input, nullptr, canvas });
    }

    // Declared before the program, the engine and the rest, so it is destroyed after them; the
    // program was given its address.
    MaskRenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    // Stays alive after a draw, until the next draw or TearDown replaces it.
    std::unique_ptr<vimor::FrameBufferRenderer> pass;
    // Keeps what make created until TearDown. Objects that a test appends to a list or sets on an
    // owner are created directly from their class instead and are not entered here.
    std::vector<std::unique_ptr<vimortest::Held>> held;
};

void noFeatherLink (vimor::BorderParameters& border)
{
    // With the link off, a value given to one side stays on that side. The one-sided references
    // below assume that the other three sides keep a feather of 0.
    border.link.setValue (qel::FrameSidesLink::none);
}

//==============================================================================
TEST_F (MaskGLTest, APlacementMaskIsOneStrictlyInsideItsSquareAndFeathersEachSide)
{
    auto* mask = make<vimor::PlacementMask> ("PlacementMask");
    ASSERT_NE (mask, nullptr);
    // No placement is left on the mask, so the test sets the texture's matrix by hand and can use
    // one whose result is easy to work out.
    mask->placement.set (nullptr, true);
    // Compares addresses, not values: the mask offers the texture's variable itself, so a change
    // through either name is a change of both.
    EXPECT_EQ (mask->findVariable ("gamma"), &mask->texture.gamma) << "the texture's own objects";
    EXPECT_EQ (mask->texture.gamma.getValue(), 1.0);
    auto& texture = mask->texture;
    ASSERT_EQ (textureOf (*mask), &texture);

    // The content square is the middle half of the canvas; no pixel centre lies on its border.
    const glm::mat4 placed = glm::mat4 (0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.25f, 0.25f, 0.0f, 1.0f);
    // The texture's matrix leads from the canvas to the content, hence the inverse. The placement
    // puts content x at 0.25 + 0.5 x, so canvas u = 0.25 comes back as 0 and u = 0.75 as 1.
    texture.transform.setMatrix (glm::inverse (placed));
    const auto inside = [] (double u, double v) {
        // The lower border is excluded and the upper one included, but no sample lies on either.
        // On 16 pixels, column 3 is at u = 0.21875 and falls outside, while column 4 at u =
        // 0.28125 gives x = 0.0625 and is inside; 8 of 16 columns are covered.
        const double x = (u - 0.25) * 2.0, y = (v - 0.25) * 2.0;
        return x > 0.0 && x <= 1.0 && y > 0.0 && y <= 1.0 ? 1.0 : 0.0;
    };
    expectMask (texture, 16, 16, inside, "no feather");
    mask->inverse.setValue (true);
    textureOf (*mask);
    // The matrix is written again after textureOf, so that the drawing uses this one whatever that
    // call left in the transform.
    texture.transform.setMatrix (glm::inverse (placed));
    expectMask (
        texture, 16, 16, [&] (double u, double v) { return 1.0 - inside (u, v); }, "inverted");
    mask->inverse.setValue (false);
    textureOf (*mask);

    // A left band of 0.2: at u = 0.1 (the first column of a 5-pixel canvas) the band's middle.
    texture.transform.setMatrix (glm::mat4 (1.0f));
    noFeatherLink (texture.feather);
    texture.feather.left.setValue (0.2);
    texture.feather.exponent.setValue (3.0);
    // The distance into the band, as a fraction of its width, goes through the feather curve. At u
    // = 0.1 it is 1 − (1 − 0.5) = 0.5; from u = 0.2 on, the inner maximum is 0 and the mask is 1.
    // An S-curve keeps 0.5 at 0.5 for the exponent 3, which the loop below checks on its own.
    const auto banded = [] (double u, double) { return smoothFeather (1.0 - std::max (1.0 - u / 0.2, 0.0), 3.0); };
    expectMask (texture, 5, 7, banded, "left band");
    const auto values = maskValues (texture, 5, 7);
    for (int y = 0; y < 7; ++y)
        EXPECT_NEAR (values[(size_t) (y * 5)], 0.5, 1e-4) << "row " << y;

    // Dithering adds at most 1/255 before the gamma curve (gamma 1 here).
    texture.dithering.setValue (1.0);
    const auto dithered = maskValues (texture, 5, 7);
    // The undithered values from the same size serve as the lower limit, so the noise may only
    // add. The extra 1e-6 leaves room for float rounding.
    for (size_t i = 0; i < dithered.size(); ++i)
        EXPECT_TRUE (dithered[i] >= values[i] - 1e-6 && dithered[i] <= values[i] + 1.0 / 255.0 + 1e-6) << i;
}

TEST_F (MaskGLTest, APlacementScaledToNothingIsZeroAndOneInverted)
{
    auto* mask = make<vimor::PlacementMask> ("PlacementMask");
    ASSERT_NE (mask, nullptr);
    EXPECT_TRUE (mask->isReady()) << "a parametric placement";
    // The kind of transform decides here: a placement that reports a bilinear transform makes the
    // mask not ready, and taking it away makes it ready again. Both directions are checked, so the
    // state is not remembered.
    mask->placement.set (qel::findClassByName ("TestBilinearPlacement")->createObject (nullptr), true);
    EXPECT_FALSE (mask->isReady()) << "a bilinear placement";
    mask->placement.set (nullptr, true);
    EXPECT_TRUE (mask->isReady());
    auto& texture = mask->texture;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A placement scaled to nothing has no inverse, and NaN in every entry stands for that. The
    // mask has to give a definite 0 or 1 all the same, and expectMask would report a NaN that came
    // through.
    texture.transform.setMatrix (glm::mat4 (nan));
    expectMask (
        texture, 4, 4, [] (double, double) { return 0.0; }, "zero scale");
    texture.inverse.setValue (true);
    expectMask (
        texture, 4, 4, [] (double, double) { return 1.0; }, "zero scale inverted");
}

TEST_F (MaskGLTest, ALinearMaskRampsAlongItsSegmentInPixels)
{
    auto* mask = make<vimor::LinearMask> ("LinearMask");
    ASSERT_NE (mask, nullptr);
    // The segment is given in canvas fractions but measured in pixels, so the canvas size takes
    // part in the result whenever the segment is neither horizontal nor vertical.
    TestCanvas hd (1920.0f, 1080.0f);
    auto* texture = textureOf (*mask, &hd);
    ASSERT_NE (texture, nullptr);
    // The default segment runs from the top to the bottom, so the value equals v and u plays no
    // part.
    expectMask (
        *texture, 8, 6, [] (double, double v) { return v; }, "default segment");
    mask->inverse.setValue (true);
    textureOf (*mask, &hd);
    expectMask (
        *texture, 8, 6, [] (double, double v) { return 1.0 - v; }, "default segment inverted");
    mask->inverse.setValue (false);

    // The diagonal of a 16:9 canvas: the ramp runs along it in pixels.
    mask->segment.begin.setVector ({ 0.0f, 0.0f });
    mask->segment.end.setVector ({ 1.0f, 1.0f });
    textureOf (*mask, &hd);
    // Projects the pixel position on the segment: a · b / |b|². The corner u = 1, v = 0 gives
    // 1920² / (1920² + 1080²), about 0.76; measured in canvas fractions it would be 0.5, so a
    // shader that forgot the aspect ratio would be noticed.
    const auto diagonal = [] (double u, double v) {
        const double ax = u * 1920.0, ay = v * 1080.0, bx = 1920.0, by = 1080.0;
        return std::clamp ((ax * bx + ay * by) / (bx * bx + by * by), 0.0, 1.0);
    };
    expectMask (*texture, 16, 9, diagonal, "diagonal");
    // Passing no canvas must not reset the size: the expected ramp is still that of 1920 × 1080.
    textureOf (*mask, nullptr);
    expectMask (*texture, 16, 9, diagonal, "without a canvas the last resolution stays");

    // The end now equals the beginning, so |b|² is 0 and the projection has no value. The mask is
    // expected to be 0 instead of NaN.
    mask->segment.end.setVector ({ 0.0f, 0.0f });
    textureOf (*mask, &hd);
    expectMask (
        *texture, 4, 4, [] (double, double) { return 0.0; }, "a segment of zero length");
}

TEST_F (MaskGLTest, ARadialMaskFallsFromItsCentreToItsBorderThroughItsFeather)
{
    auto* mask = make<vimor::RadialMask> ("RadialMask");
    ASSERT_NE (mask, nullptr);
    EXPECT_EQ (mask->findVariable ("ellipse"), &mask->texture.ellipse);
    // The ellipse's size is in pixels of this resolution and gives full diameters: 60 × 30 means
    // half axes of 30 and 15. The canvas is not square, so a mix-up of the two axes would show.
    mask->resolution.setSize (100, 50, false);
    auto& ellipse = mask->texture.ellipse;
    ellipse.center.setVector ({ 0.5f, 0.5f });
    // Scales the offset from the centre so that the ellipse becomes the unit circle. For example u
    // = 0.8 is 30 pixels to the right and gives x = 1. The sign of y is turned because v grows
    // downwards.
    ellipse.size.setSize (60.0, 30.0);
    // Local coordinates: x along the width, y towards the top.
    const auto local = [] (double u, double v) { return std::make_pair ((u - 0.5) * 100.0 / 30.0, -(v - 0.5) * 50.0 / 15.0); };
    // k is 1 at the centre, 0 on the border and negative outside. With f = 0.5, a pixel at three
    // quarters of the radius has k = 0.25, k / f = 0.5 and the value 0.5. Filling outside takes
    // the absolute value, so a pixel at 1.25 radii gets 0.5 as well and the mask rises again away
    // from the border.
    const auto feathered = [&] (double f, bool outside) {
        return [=] (double u, double v) {
            const auto [x, y] = local (u, v);
            double k = 1.0 - std::hypot (x, y);
            if (outside)
                k = std::abs (k);
            return smoothFeather (k / f);
        };
    };
    auto* texture = textureOf (*mask);
    ASSERT_EQ (texture, &mask->texture);
    mask->texture.feather.setAllSides (0.5, 1.0, false);
    expectMask (*texture, 20, 10, feathered (0.5, false), "even feather");
    mask->texture.fillOutside.setValue (true);
    expectMask (*texture, 20, 10, feathered (0.5, true), "filled outside");
    mask->inverse.setValue (true);
    textureOf (*mask);
    expectMask (
        *texture, 20, 10, [&] (double u, double v) { return 1.0 - feathered (0.5, true) (u, v); }, "filled outside, inverted");
    mask->inverse.setValue (false);
    textureOf (*mask);
    mask->texture.fillOutside.setValue (false);

    // Only the left side feathered: the width narrows linearly towards the top and bottom.
    noFeatherLink (mask->texture.feather);
    mask->texture.feather.setAllSides (0.0, 1.0, false);
    mask->texture.feather.left.setValue (0.5);
    // The feather width depends on the direction. The angle is turned into a from 0 to 4, with 0
    // at the left, 1 at the bottom, 2 at the right and 3 at the top, and the width is interpolated
    // between the two nearest sides. Halfway between left and bottom, a = 0.5 gives 0.5 + (0 −
    // 0.5) · 0.5 = 0.25.
    const auto leftOnly = [&] (double u, double v) {
        const auto [x, y] = local (u, v);
        const double a = (std::atan2 (y, x) / juce::MathConstants<double>::pi + 1.0) * 2.0, t = a - std::floor (a);
        const double sides[] = { 0.5, 0.0, 0.0, 0.0, 0.5 }; // left, bottom, right, top, left
        // Keeps i + 1 within the five entries; the left side is listed twice so that the last
        // quarter can run back to it.
        const int i = std::min (3, (int) a);
        // The small lower limit replaces a width of 0, which would divide by zero below, with a
        // band so narrow that the side looks like a hard edge.
        const double f = std::max (sides[i] + (sides[i + 1] - sides[i]) * t, 0.0001);
        return smoothFeather ((1.0 - std::hypot (x, y)) / f);
    };
    expectMask (*texture, 20, 10, leftOnly, "left side only");
}

TEST_F (MaskGLTest, ANoiseMaskSumsItsOctavesAsTheCpuDoes)
{
    struct Row
    {
        int octaves;
        double fractalize;
        bool absolute;
        double transport;
        int seed;
    };
    // The rows go from one octave without transport to eight octaves with it, and the fractalize
    // values include both ends, 0 and 1. Different seeds make sure that the seed reaches the
    // shader.
    const Row rows[] = { { 1, 0.3, false, 0.0, 0 }, { 1, 0.3, true, 0.0, 0 }, { 2, 0.0, false, 0.0, 1 }, { 2, 1.0, true, 0.0, 1 }, { 8, 1.0, false, 5.0, 2 }, { 8, 0.5, true, 12.0, 3 } };
    for (const auto& row : rows)
    {
        auto* mask = make<vimor::NoiseMask> ("NoiseMask");
        ASSERT_NE (mask, nullptr);
        EXPECT_EQ (mask->findVariable ("octaves"), &mask->texture.octaves) << "the texture's own objects";
        // The test's own noise function replaces the default one, because NoiseReference computes
        // the same function on the CPU.
        mask->texture.function.set (new _2dLayersTestSupport::TestNoiseFunction(), true);
        mask->resolution.setSize (64, 32, false);
        mask->texture.scale.setSize (16.0, 16.0);
        mask->texture.octaves.setValue (row.octaves);
        mask->texture.fractalize.setValue (row.fractalize);
        mask->texture.absolute.setValue (row.absolute);
        mask->texture.seed.setValue (row.seed);
        mask->texture.transport.position.setValue (row.transport, true);
        // The cost grows with the octaves by 0.8 each over a base of 0.5: one octave gives 1.3 and
        // eight give 6.9.
        EXPECT_NEAR (mask->texture.getLookupCost(), row.octaves * 0.8 + 0.5, 1e-12);
        // Only the settings that vary by row are copied over. The reference's size and scale stay
        // at their defaults, so those have to agree with the 64 × 32 resolution and the scale of
        // 16 set on the mask.
        NoiseReference reference;
        reference.octaves = row.octaves;
        reference.fractalize = row.fractalize;
        reference.absolute = row.absolute;
        // Read back from the mask so that the reference uses the position the texture really has;
        // the check below then confirms that it is the row's value unchanged.
        reference.transport = mask->texture.transport.position.getValue();
        reference.seed = row.seed;
        EXPECT_EQ (reference.transport, row.transport);
        auto* texture = textureOf (*mask);
        ASSERT_EQ (texture, &mask->texture);
        const auto what = juce::String (row.octaves) + " octaves, fractalize " + juce::String (row.fractalize) + (row.absolute ? ", absolute" : "");
        expectMask (
            *texture, 16, 8, [&] (double u, double v) { return reference.at (u, v); }, what);
        mask->inverse.setValue (true);
        textureOf (*mask);
        expectMask (
            *texture, 16, 8, [&] (double u, double v) { return 1.0 - reference.at (u, v); }, what + ", inverted");
    }
}

TEST_F (MaskGLTest, APolygonalMaskIsOneInsideAndFeathersInPixels)
{
    // The polygon's canvas is its owner's: a host mask of 1000 × 1000 pixels.
    auto* host = make<vimor::LinearMask> ("LinearMask");
    auto* mask = make<vimor::PolygonalMask> ("PolygonalMask");
    ASSERT_NE (host, nullptr);
    ASSERT_NE (mask, nullptr);
    host->resolution.setSize (1000, 1000, false);
    // The parent gives the polygon its size in pixels. The feather below is in pixels too, so 50
    // means a twentieth of the host's width.
    mask->setParent (host);
    const std::vector<std::pair<double, double>> square { { 0.25, 0.25 }, { 0.75, 0.25 }, { 0.75, 0.75 }, { 0.25, 0.75 } };
    for (const auto& [x, y] : square)
        mask->points.append (new vimor::Canvas2dPosition (glm::vec2 ((float) x, (float) y)), true);
    mask->closed.setValue (true);
    // Works in pixels with a signed distance that is positive outside and negative inside. Outside
    // gives the constant passed in; inside, the value rises from 0 at the edge to 1 at a depth of
    // feather pixels. A feather of 0 is handled on its own, which also avoids the division.
    const auto value = [&] (double feather, double outside) {
        return [=] (double u, double v) {
            std::vector<std::pair<double, double>> pixels;
            for (const auto& [x, y] : square)
                pixels.emplace_back (x * 1000.0, y * 1000.0);
            const double sd = signedDistance (pixels, u * 1000.0, v * 1000.0);
            if (sd > 0.0)
                return outside;
            return feather > 0.0 ? std::clamp (-sd / feather, 0.0, 1.0) : 1.0;
        };
    };
    auto* texture = textureOf (*mask);
    ASSERT_EQ (texture, &mask->texture);
    expectMask (*texture, 25, 25, value (0.0, 0.0), "closed square");
    mask->feather.setValue (50.0);
    textureOf (*mask);
    expectMask (*texture, 25, 25, value (50.0, 0.0), "feather 50");
    // Row 6 of 25 has its centre at v = 6.5 / 25 = 0.26, which is pixel 260, while the edge is at
    // 250. Ten pixels of a band of 50 give 0.2. Column 12 is in the middle, far from the left and
    // right edges.
    EXPECT_NEAR (maskValues (*texture, 25, 25)[6 * 25 + 12], 0.2, 1e-4) << "10 pixels inside the top edge";
    mask->closed.setValue (false);
    textureOf (*mask);
    // While the path is open, the outside is 0.5 instead of 0, and the inside keeps its feather.
    expectMask (*texture, 25, 25, value (50.0, 0.5), "open");
    mask->inverse.setValue (true);
    textureOf (*mask);
    expectMask (
        *texture, 25, 25, [&] (double u, double v) { return 1.0 - value (50.0, 0.5) (u, v); }, "open, inverted");

    // Leaves the first two points, which enclose no area. The mask is then an even 0.5, and
    // because 1 − 0.5 is 0.5 again, the inverse setting makes no difference; both settings are
    // drawn.
    mask->points.removeLast (true);
    mask->points.removeLast (true);
    textureOf (*mask);
    expectMask (
        *texture, 25, 25, [] (double, double) { return 0.5; }, "two points");
    mask->inverse.setValue (false);
    textureOf (*mask);
    expectMask (
        *texture, 25, 25, [] (double, double) { return 0.5; }, "two points, not inverted");
    // Takes the mask off its host while both still exist, since both are held separately by the
    // fixture.
    mask->setParent (nullptr);
}

//==============================================================================
TEST_F (MaskGLTest, AMaskModifierCarryingEachKindScalesAlphaByTheMask)
{
    // One mask kind per row: the class name, the settings to apply and the mask value expected at
    // (u, v). The functions in setUp cast to the concrete type without a check, so name and cast
    // have to agree.
    struct Row
    {
        const char* name;
        std::function<void (vimor::Mask&)> setUp;
        std::function<double (double, double)> value;
    };
    // Everything is laid out on a square of 16 pixels. The radial mask has a diameter of 16 and so
    // a radius of 8: at u = 0.75, v = 0.5 the pixel is 4 away, the distance is half a radius and
    // the value 0.5.
    const Row rows[] = {
        { "LinearMask", [] (vimor::Mask&) {}, [] (double, double v) { return v; } },
        { "RadialMask",
          [] (vimor::Mask& mask) {
              auto& radial = static_cast<vimor::RadialMask&> (mask);
              radial.texture.ellipse.size.setSize (16.0, 16.0);
              radial.texture.feather.setAllSides (1.0, 1.0, false);
          },
          [] (double u, double v) { return smoothFeather (1.0 - std::hypot (u - 0.5, v - 0.5) * 16.0 / 8.0); } },
        { "NoiseMask",
          [] (vimor::Mask& mask) {
              auto& noise = static_cast<vimor::NoiseMask&> (mask);
              noise.texture.function.set (new _2dLayersTestSupport::TestNoiseFunction(), true);
              noise.texture.scale.setSize (4.0, 4.0);
              noise.texture.octaves.setValue (3);
          },
          [] (double u, double v) {
              // Here the size, scale and octaves differ from the reference's defaults and are
              // given in full; they repeat the mask's 16 pixels, scale of 4 and 3 octaves.
              NoiseReference reference;
              reference.width = reference.height = 16.0;
              reference.scaleX = reference.scaleY = 4.0;
              reference.octaves = 3;
              return reference.at (u, v);
          } },
        { "PolygonalMask",
          [] (vimor::Mask& mask) {
              auto& polygon = static_cast<vimor::PolygonalMask&> (mask);
              for (auto p : { glm::vec2 (0.25f, 0.25f), glm::vec2 (0.75f, 0.25f), glm::vec2 (0.75f, 0.75f), glm::vec2 (0.25f, 0.75f) })
                  polygon.points.append (new vimor::Canvas2dPosition (p), true);
              polygon.closed.setValue (true);
          },
          [] (double u, double v) { return u > 0.25 && u < 0.75 && v > 0.25 && v < 0.75 ? 1.0 : 0.0; } },
    };
    TestCanvas canvas (16.0f, 16.0f);
    for (const auto& row : rows)
    {
        auto* modifier = make<vimor::MaskLayerModifier> ("MaskLayerModifier");
        ASSERT_NE (modifier, nullptr);
        // Created straight from its class and not through make, because it is handed to the
        // modifier's list on the next lines.
        auto* mask = dynamic_cast<vimor::Mask*> (qel::findClassByName (row.name)->createObject (nullptr));
        ASSERT_NE (mask, nullptr) << row.name;
        modifier->masks.append (mask, true);
        mask->resolution.setSize (16, 16, false);
        row.setUp (*mask);
        // The modifier has to be initialised and preloaded before modify can be asked for a
        // texture, and the mask must already be in its list by then.
        modifier->initializeForRendering (engine.get(), false);
        ASSERT_TRUE (modifier->isPreloaded());
        // The resolution is given again after the initialisation, so the references can rely on 16
        // × 16 at the time of drawing.
        mask->resolution.setSize (16, 16, false);
        TestGradientTexture input;
        auto* node = modifier->modify ({ &input, nullptr, &canvas });
        ASSERT_NE (node, nullptr) << row.name;
        const auto pixels = render (*node, 16, 16, graphics::PixelType::clamped8Bits);
        int failures = 0;
        for (int y = 0; y < 16 && failures < 4; ++y)
            for (int x = 0; x < 16 && failures < 4; ++x)
            {
                const double u = (x + 0.5) / 16.0, v = (y + 0.5) / 16.0;
                // The modifier leaves the mask to act on alpha: expected is the input's alpha
                // times the mask's value at the same point. Only the alpha component is compared.
                const double expected = TestGradientTexture::at (u, v)[3] * row.value (u, v);
                const double actual = pixels[(size_t) (y * 16 + x)][3];
                // The target holds 8 bits, so the limit is one and a half of its steps, about
                // 0.0059, instead of the 1e-4 used for float targets.
                if (! (std::abs (actual - expected) <= 1.5 / 255.0))
                {
                    ADD_FAILURE() << row.name << " at pixel (" << x << ", " << y << "): alpha " << actual << " instead of " << expected;
                    ++failures;
                }
            }
        // Ends what initializeForRendering began before the next row starts with a new modifier.
        modifier->deinitializeForRendering();
    }
}

//==============================================================================
TEST_F (MaskGLTest, AKeySelectorIsZeroAtTheKeyAndRampsThroughItsFeather)
{
    // The gradient input (u, v, 0.25) against the key (0.5, 0.5, 0.25).
    struct Row
    {
        double tolerance, feather;
    };
    // The rows cover a feather within the tolerance, a hard edge, a tolerance of 0 and a feather
    // that takes up the whole tolerance.
    for (const auto& row : { Row { 0.2, 0.5 }, Row { 0.2, 0.0 }, Row { 0.0, 0.3 }, Row { 0.4, 1.0 } })
    {
        auto* mask = make<vimor::ColorMask> ("ColorMask");
        ASSERT_NE (mask, nullptr);
        auto* key = new vimor::KeyColorSelector();
        key->keyColor.setRGB (0.5, 0.5, 0.25);
        key->tolerance.setValue (row.tolerance);
        key->feather.setValue (row.feather);
        mask->colorSelector.set (key, true);
        TestGradientTexture input;
        auto* texture = mask->getMaskTexture ({ &input, nullptr, nullptr });
        ASSERT_EQ (texture, &mask->texture);
        // d is the colour distance divided by the tolerance, where a tolerance of 1 stands for √3,
        // the diagonal of the colour cube. Blue equals the key's and drops out. A tolerance of 0
        // is raised to 0.001 to keep the division defined. With feather 0.5, d = 0.5 gives 0, d =
        // 0.75 gives 0.5 and d = 1 gives 1.
        const auto value = [&] (double u, double v) {
            const double d = std::hypot (u - 0.5, v - 0.5) / (std::max (0.001, row.tolerance) * std::sqrt (3.0));
            if (row.feather > 0.0)
                return std::clamp (1.0 - (1.0 - d) / row.feather, 0.0, 1.0);
            return d < 1.0 ? 0.0 : 1.0;
        };
        expectMask (*texture, 16, 16, value, "tolerance " + juce::String (row.tolerance) + ", feather " + juce::String (row.feather));
    }
}

TEST_F (MaskGLTest, AChannelSelectorWeighsClampsAndMultipliesByAlpha)
{
    auto* mask = make<vimor::ColorMask> ("ColorMask");
    ASSERT_NE (mask, nullptr);
    auto* channel = dynamic_cast<vimor::ChannelColorSelector*> (mask->colorSelector.get());
    ASSERT_NE (channel, nullptr) << "the declared default";
    // The identity function passes the channel on unchanged, so that the weights, the clamp and
    // the alpha factor can be checked by themselves.
    channel->function.set (qel::findClassByName ("TestIdentityFunction")->createObject (nullptr), true);
    TestGradientTexture input;
    auto* texture = mask->getMaskTexture ({ &input, nullptr, nullptr });
    ASSERT_NE (texture, nullptr);
    expectMask (
        *texture, 8, 8,
        [] (double u, double v) {
            const auto c = TestGradientTexture::at (u, v);
            return std::clamp (0.2126 * c[0] + 0.7152 * c[1] + 0.0724 * c[2], 0.0, 1.0) * c[3];
        },
        "luminance times alpha");
    // The multiplication by alpha is switched off here, as the alpha channel would otherwise
    // appear squared. The texture follows both changes without another getMaskTexture call.
    channel->channel.setValue (vimor::TextureChannel::alpha);
    channel->multiplyByAlpha.setValue (false);
    expectMask (
        *texture, 8, 8, [] (double u, double v) { return TestGradientTexture::at (u, v)[3]; }, "alpha");

    // White with the luminance weights (their sum is 1.0002) clamps to 1; transparent gives 0.
    channel->channel.setValue (vimor::TextureChannel::luminance);
    channel->multiplyByAlpha.setValue (true);
    vimor::UniformTexture white;
    white.color.setRGBA (1.0, 1.0, 1.0, 1.0);
    mask->getMaskTexture ({ &white, nullptr, nullptr });
    expectMask (
        *texture, 2, 2, [] (double, double) { return 1.0; }, "white");
    // Only the colour of the input changes; the mask's texture still refers to the same object and
    // reads the new alpha at the next draw. The input must therefore exist as long as the mask is
    // drawn.
    white.color.setRGBA (1.0, 1.0, 1.0, 0.0);
    expectMask (
        *texture, 2, 2, [] (double, double) { return 0.0; }, "transparent");
}

TEST_F (MaskGLTest, AColourMaskReadsItsColourMapUnlessItIsItsOwnComposition)
{
    auto* mask = make<vimor::ColorMask> ("ColorMask");
    auto* map = make<vimor::LayerGenerator> ("UniformLayerGenerator");
    ASSERT_NE (mask, nullptr);
    ASSERT_NE (map, nullptr);
    auto* channel = static_cast<vimor::ChannelColorSelector*> (mask->colorSelector.get());
    channel->function.set (qel::findClassByName ("TestIdentityFunction")->createObject (nullptr), true);
    // Reads a single channel, so the expected value is simply the map's red, 0.3 at alpha 1, while
    // the gradient input would give a ramp. An even 0.3 shows that the map was read.
    channel->channel.setValue (vimor::TextureChannel::red);
    static_cast<qel::ColorWithAlpha*> (map->findVariable ("color"))->setRGBA (0.3, 0.0, 0.0, 1.0);
    mask->colorMap.set (map, true);
    TestGradientTexture input;
    auto* texture = mask->getMaskTexture ({ &input, nullptr, nullptr });
    ASSERT_NE (texture, nullptr);
    expectMask (
        *texture, 4, 4, [] (double, double) { return 0.3; }, "the colour map's red");

    // Pointing at the composition that holds the mask: an error, and the layer's own content.
    auto* compo = make<vimor::Compo> ("Compo");
    // Making the composition the mask's parent is enough to turn the colour map into the mask's
    // own surroundings, which would have to draw the mask in order to draw itself. The mask
    // refuses this with an error and uses the input.
    mask->setParent (compo);
    mask->colorMap.set (compo, true);
    qel::SuccessStatus status;
    EXPECT_FALSE (mask->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Cannot use parent color map");
    mask->getMaskTexture ({ &input, nullptr, nullptr });
    // The selector still multiplies by alpha, as declared by default, so the expected value is red
    // times alpha.
    expectMask (
        *texture, 4, 4, [] (double u, double v) { return TestGradientTexture::at (u, v)[0] * TestGradientTexture::at (u, v)[3]; }, "the layer's red");
    mask->setParent (nullptr);

    // A colour map composition drawn with 4 samples makes the mask buffer use 4.
    auto* other = make<vimor::Compo> ("Compo");
    other->getRasterizer().quality.multiSampling.setValue (4);
    mask->colorMap.set (other, true);
    // The number of samples is taken from the colour map's composition. The group in the following
    // lines has to pass on the 4 of the mask in its list, so the value travels through two levels.
    EXPECT_EQ (mask->getMultiSampling(), 4);
    auto* group = make<vimor::GroupMask> ("GroupMask");
    group->masks.append (qel::findClassByName ("ColorMask")->createObject (nullptr), true);
    static_cast<vimor::ColorMask*> (group->masks.getElement (0))->colorMap.set (other, true);
    EXPECT_EQ (group->getMultiSampling(), 4);
    auto* inner = static_cast<vimor::ColorMask*> (group->masks.getElement (0));
    // A mask made from its class starts with the default selector function, so the inner mask
    // needs the identity set for itself too.
    static_cast<vimor::ChannelColorSelector*> (inner->colorSelector.get())
        ->function.set (qel::findClassByName ("TestIdentityFunction")->createObject (nullptr), true);
    group->resolution.setSize (8, 8, false);
    ASSERT_TRUE (group->preload());
    TestCanvas small (8.0f, 8.0f);
    // The buffer gets its parameters when it is drawn, so the sample count is read after this
    // call.
    group->getMaskTexture ({ &input, nullptr, &small });
    EXPECT_EQ (group->getRenderer().getParameters().multiSampling.getValue(), 4) << "the mask buffer";
    // Gives up the group's buffer while the graphics context still exists.
    group->unload();
}

TEST_F (MaskGLTest, AColourMaskInsideTheCompositionItNamesFallsBackToItsLayer)
{
    // compo > layer > generator > mask modifier > colour mask, whose colour map is compo.
    auto* compo = make<vimor::Compo> ("Compo");
    ASSERT_NE (compo, nullptr);
    // The inner objects are created directly from their classes, since each one is handed to its
    // owner in the next lines. Only the composition at the top is held by the fixture.
    auto* generator = static_cast<vimor::LayerGenerator*> (qel::findClassByName ("UniformLayerGenerator")->createObject (nullptr));
    auto* modifier = static_cast<vimor::MaskLayerModifier*> (qel::findClassByName ("MaskLayerModifier")->createObject (nullptr));
    auto* mask = static_cast<vimor::ColorMask*> (qel::findClassByName ("ColorMask")->createObject (nullptr));
    generator->modifiers.append (modifier, true);
    modifier->masks.append (mask, true);
    compo->renderables.append (vimor::Layer::createLayer (generator, qel::findClassByName ("Parametric2dPlacement")), true);
    // Checks the premise of the test: from the mask the way up through modifier, generator and
    // layer ends at this composition. The mask is nested four levels deep here, where the previous
    // test had it directly below.
    ASSERT_EQ (vimor::Compo::findEnclosingCompo (*mask), compo);
    auto* channel = static_cast<vimor::ChannelColorSelector*> (mask->colorSelector.get());
    channel->function.set (qel::findClassByName ("TestIdentityFunction")->createObject (nullptr), true);
    channel->channel.setValue (vimor::TextureChannel::red);
    mask->colorMap.set (compo, true);
    // Setting the composition is accepted and the pointer stays. The conflict appears in
    // checkValidity and when the mask chooses what to read.
    ASSERT_EQ (mask->colorMap.get(), compo);

    qel::SuccessStatus status;
    EXPECT_FALSE (mask->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Cannot use parent color map");
    EXPECT_EQ (mask->getMultiSampling(), 1) << "the composition's samples are not the mask's";

    // Through the modifier: the mask reads the layer's picture, and the layer's alpha is scaled by it.
    modifier->initializeForRendering (engine.get(), false);
    ASSERT_TRUE (modifier->isPreloaded());
    TestGradientTexture input;
    auto* node = modifier->modify ({ &input, nullptr, nullptr });
    ASSERT_NE (node, nullptr);
    // The input given to modify is the very object the mask's texture reads, so the fallback is
    // confirmed before any pixel is compared.
    EXPECT_EQ (mask->texture.inputTexture.get(), &input);
    const auto redTimesAlpha = [] (double u, double v) { return TestGradientTexture::at (u, v)[0] * TestGradientTexture::at (u, v)[3]; };
    expectMask (mask->texture, 8, 8, redTimesAlpha, "the layer's red");
    const auto pixels = render (*node, 8, 8, graphics::PixelType::hdr32Bits);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const double u = (x + 0.5) / 8.0, v = (y + 0.5) / 8.0;
            // Alpha comes in twice. The mask is red times alpha and the modifier multiplies the
            // layer's alpha by it, so the result is a · (r · a). The mask's own texture is checked
            // first, which tells a wrong mask from a wrong modifier.
            EXPECT_NEAR (pixels[(size_t) (y * 8 + x)][3], TestGradientTexture::at (u, v)[3] * redTimesAlpha (u, v), 1e-4) << "alpha at (" << x << ", " << y << ")";
        }
    modifier->deinitializeForRendering();
}

TEST_F (MaskGLTest, AFunctionMaskFollowsItsInnerMasksInverseButNotItsOpacity)
{
    auto* mask = make<vimor::FunctionMask> ("FunctionMask");
    ASSERT_NE (mask, nullptr);
    EXPECT_EQ (mask->findVariable ("function"), &mask->texture.function);
    mask->texture.function.set (qel::findClassByName ("TestIdentityFunction")->createObject (nullptr), true);
    auto* inner = dynamic_cast<vimor::LinearMask*> (mask->mask.get());
    ASSERT_NE (inner, nullptr) << "a linear mask by default";
    // Opacity and inverse are both set away from their defaults to show which one gets through. At
    // v = 0.25 the inverted ramp gives 0.75; if the opacity counted as well, the value would be
    // 0.1875.
    inner->opacity.setValue (0.25);
    inner->inverse.setValue (true);
    TestCanvas canvas (8.0f, 8.0f);
    TestGradientTexture input;
    auto* texture = mask->getMaskTexture ({ &input, nullptr, &canvas });
    ASSERT_EQ (texture, &mask->texture);
    // The function mask asks its inner mask for a texture, and the inner mask remembers what it
    // returned, here its own.
    EXPECT_EQ (inner->lastMaskTexture.get(), &inner->texture);
    expectMask (
        *texture, 8, 8, [] (double, double v) { return 1.0 - v; }, "inner inverted, opacity ignored");
    // Without an inner mask there is nothing to put through the function, so the result is null
    // and a caller has to expect that.
    mask->mask.set (nullptr, true);
    EXPECT_EQ (mask->getMaskTexture ({ &input, nullptr, &canvas }), nullptr);
}

TEST_F (MaskGLTest, AGroupMaskDrawsItsListAsALayerDoesAndOnlyWhenItChanged)
{
    auto* group = make<vimor::GroupMask> ("GroupMask");
    ASSERT_NE (group, nullptr);
    // The size is set before preload, and the group must be preloaded before it is asked for its
    // texture.
    group->resolution.setSize (16, 16, false);
    ASSERT_TRUE (group->preload());
    TestGradientTexture input;
    TestCanvas canvas (16.0f, 16.0f);
    auto* texture = group->getMaskTexture ({ &input, nullptr, &canvas });
    ASSERT_EQ (texture, &group->texture);
    expectMask (
        *texture, 16, 16, [] (double, double) { return 0.0; }, "empty");
    // The inversion applies to the group's result as a whole, so a list without masks turns from 0
    // to 1.
    group->inverse.setValue (true);
    group->getMaskTexture ({ &input, nullptr, &canvas });
    expectMask (
        *texture, 16, 16, [] (double, double) { return 1.0; }, "empty, inverted");
    group->inverse.setValue (false);

    // A linear ramp, then a square removed at half opacity: as a layer's list draws them.
    auto* ramp = static_cast<vimor::Element*> (qel::findClassByName ("LinearMask")->createObject (nullptr));
    auto* square = static_cast<vimor::PolygonalMask*> (qel::findClassByName ("PolygonalMask")->createObject (nullptr));
    for (auto p : { glm::vec2 (0.25f, 0.25f), glm::vec2 (0.75f, 0.25f), glm::vec2 (0.75f, 0.75f), glm::vec2 (0.25f, 0.75f) })
        square->points.append (new vimor::Canvas2dPosition (p), true);
    square->closed.setValue (true);
    square->blendingMode.setValue (vimor::MaskBlendingMode::remove);
    square->opacity.setValue (0.5);
    group->masks.append (ramp, true);
    group->masks.append (square, true);
    // A second renderer draws the same list the way a layer would. Its picture serves as the
    // reference, so this test needs no blending formula of its own.
    vimor::MaskRenderer layerList;
    layerList.initialize (context.get(), nullptr, {}, false);
    auto* expected = layerList.renderMasks ({ 16, 16 }, { &input, nullptr, &canvas }, group->masks);
    ASSERT_NE (expected, nullptr);
    std::vector<double> reference;
    // The values are copied out at once, because the next draw replaces the pass they were read
    // from.
    for (const auto& p : render (*expected, 16, 16, graphics::PixelType::hdr32Bits))
        reference.push_back (p[0]);
    group->getMaskTexture ({ &input, nullptr, &canvas });
    const auto drawn = maskValues (*texture, 16, 16);
    ASSERT_EQ (drawn.size(), reference.size());
    // Compared without a tolerance: the same masks, size and input must give the same numbers in
    // both renderers.
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ (drawn[i], reference[i]) << "pixel " << i;

    // Draws counted by a mask of the list.
    auto* counter = static_cast<CountingMask*> (qel::findClassByName ("TestCountingMask")->createObject (nullptr));
    // Added after the comparison, so the counting mask does not affect the reference picture. It
    // makes the group's list one longer, which is a change that has to cause a draw.
    group->masks.append (counter, true);
    // Moves the engine to the next frame number, so that every request below counts as one of a
    // new frame and a reused picture cannot be explained by the frame being the same.
    const auto nextFrame = [this] {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
    };
    // A new mask's first draw sets up its texture, which changes it once more.
    for (int frame = 0; frame < 2; ++frame)
    {
        nextFrame();
        group->getMaskTexture ({ &input, nullptr, &canvas });
    }
    // The count once the new mask has settled. The checks below are relative to it, so it does not
    // matter whether the set-up took one draw or two.
    const int settled = counter->draws;
    EXPECT_LE (settled, 2);
    for (int frame = 0; frame < 3; ++frame)
    {
        nextFrame();
        group->getMaskTexture ({ &input, nullptr, &canvas });
    }
    EXPECT_EQ (counter->draws, settled) << "nothing changed: not drawn again";
    // Another mask of the list changes, not the counting one. The count still rises by exactly
    // one, because a change anywhere draws the whole list again, once.
    square->opacity.setValue (0.25);
    nextFrame();
    group->getMaskTexture ({ &input, nullptr, &canvas });
    EXPECT_EQ (counter->draws, settled + 1) << "a mask changed";
    // The local renderer and the group release their buffers here, before TearDown takes the
    // context away.
    layerList.release();
    group->unload();
}

TEST_F (MaskGLTest, ADepthMaskMapsDistancesThroughItsIntervalAndFunction)
{
    auto* mask = make<vimor::DepthMask> ("DepthMask");
    ASSERT_NE (mask, nullptr);
    mask->texture.function.set (qel::findClassByName ("TestIdentityFunction")->createObject (nullptr), true);
    TestDepthMap depth;
    TestGradientTexture input;
    // The depth map is the second input. The texture keeps a pointer to it, so it has to exist for
    // as long as the mask is drawn.
    auto* texture = mask->getMaskTexture ({ &input, &depth, nullptr });
    ASSERT_EQ (texture, &mask->texture);
    EXPECT_EQ (mask->texture.depthMap.get(), &depth);
    // The background is 1 or 0 depending on the setting. Elsewhere the distance 12 u is divided by
    // the default interval of 0 to 10 metres: the column at u = 0.21875 is 2.625 m away and gives
    // 0.2625, and from u ≈ 0.83 on the value stays at 1.
    const auto value = [] (bool background) {
        return [=] (double u, double) { return u < 0.2 ? (background ? 1.0 : 0.0) : std::clamp (12.0 * u / 10.0, 0.0, 1.0); };
    };
    expectMask (*texture, 16, 4, value (true), "with the background");
    mask->texture.includeBackground.setValue (false);
    expectMask (*texture, 16, 4, value (false), "without the background");
    // The inversion comes last, so a background that is left out, and therefore 0, becomes 1.
    mask->inverse.setValue (true);
    mask->getMaskTexture ({ &input, &depth, nullptr });
    expectMask (
        *texture, 16, 4, [&] (double u, double v) { return 1.0 - value (false) (u, v); }, "inverted");
    mask->inverse.setValue (false);
    // A view z of −3 m, at u = 0.25, gives 0.3 with the default interval.
    mask->getMaskTexture ({ &input, &depth, nullptr });
    // On a target of two pixels the first centre is at u = 0.25, which gives the round distance of
    // 3 m.
    EXPECT_NEAR (maskValues (*texture, 2, 1)[0], 0.3, 1e-4);
    // Begin and end coincide, so the usual division by the length of the interval has no value.
    // Distances below 3 m give 0 and the others 1: u = 0.21875 is at 2.625 m and u = 0.28125 at
    // 3.375 m. The background is still left out and stays 0.
    mask->texture.distanceInterval.setBeginEnd (3.0, 3.0);
    expectMask (
        *texture, 16, 4, [] (double u, double) { return u < 0.2 || 12.0 * u < 3.0 ? 0.0 : 1.0; }, "an empty interval is a step");
}

TEST_F (MaskGLTest, ADepthMaskPrefersItsCustomDepthMapToTheLayersAndFollowsItsVersion)
{
    auto* mask = make<vimor::DepthMask> ("DepthMask");
    auto* generator = make<TestDepthGenerator> ("TestDepthGenerator");
    ASSERT_NE (mask, nullptr);
    ASSERT_NE (generator, nullptr);
    mask->texture.function.set (qel::findClassByName ("TestIdentityFunction")->createObject (nullptr), true);
    TestDepthMap ramp;
    FarDepthMap far;
    generator->map = &ramp;
    // The custom map is given as a generator, and the mask asks that generator for its depth map
    // each time a texture is requested. Changing generator->map later is therefore enough to
    // switch it.
    mask->depthMap.set (generator, true);
    TestGradientTexture input;
    // The layer's own depth is 20 m away (1 everywhere); the custom map's ramp wins.
    auto* texture = mask->getMaskTexture ({ &input, &far, nullptr });
    ASSERT_EQ (texture, &mask->texture);
    EXPECT_EQ (mask->texture.depthMap.get(), &ramp);
    expectMask (
        *texture, 16, 4, [] (double u, double) { return u < 0.2 ? 1.0 : std::clamp (12.0 * u / 10.0, 0.0, 1.0); }, "the custom depth map");
    qel::SuccessStatus status;
    EXPECT_TRUE (mask->checkValidity (status)) << status.getMessage();

    // A change of the custom map's generator is a change of the mask.
    const auto before = mask->getContentVersion();
    static_cast<qel::ColorWithAlpha*> (generator->findVariable ("color"))->setRGBA (0.5, 0.5, 0.5, 1.0);
    engine->renderingContext.frameInformation.setFrame (engine->renderingContext.frameInformation.getNumber() + 1, 60.0);
    EXPECT_NE (mask->getContentVersion(), before);

    // A custom generator without depth gives no texture, even over a layer with depth.
    generator->map = nullptr;
    // A custom generator that is set but has no depth does not fall back to the layer's depth. The
    // layer's map is used only when no custom generator is set, as the next steps show.
    EXPECT_EQ (mask->getMaskTexture ({ &input, &far, nullptr }), nullptr);

    // Without a custom map, the layer's.
    mask->depthMap.set (nullptr, true);
    mask->getMaskTexture ({ &input, &far, nullptr });
    EXPECT_EQ (mask->texture.depthMap.get(), &far);
    expectMask (
        *texture, 4, 2, [] (double, double) { return 1.0; }, "the layer's depth map");
}

TEST_F (MaskGLTest, ANewLayerMaskIsOneEverywhere)
{
    auto* mask = make<vimor::LayerMask> ("LayerMask");
    ASSERT_NE (mask, nullptr);
    // A new mask already has a generator and a selector by declared default; the test gives
    // neither and replaces only the selector's function.
    ASSERT_NE (mask->generator.get(), nullptr);
    auto* channel = dynamic_cast<vimor::ChannelColorSelector*> (mask->colorSelector.get());
    ASSERT_NE (channel, nullptr);
    channel->function.set (qel::findClassByName ("TestIdentityFunction")->createObject (nullptr), true);
    mask->resolution.setSize (16, 16, false);
    TestGradientTexture input;
    TestCanvas canvas (16.0f, 16.0f);
    auto* texture = mask->getMaskTexture ({ &input, nullptr, &canvas });
    ASSERT_EQ (texture, &mask->texture);
    expectMask (
        *texture, 8, 8, [] (double, double) { return 1.0; }, "white, stretched over the canvas");
    // The inverse setting reaches the texture with the next getMaskTexture call. A result of 0
    // throughout also shows that the white content covers the canvas up to its edges.
    mask->inverse.setValue (true);
    mask->getMaskTexture ({ &input, nullptr, &canvas });
    expectMask (
        *texture, 8, 8, [] (double, double) { return 0.0; }, "inverted");
}

TEST_F (MaskGLTest, PlacementAndLayerMasksDrawOnlyTheirQuadrilateralUnlessInverted)
{
    // Placed on the left half; drawn with "replace" over a buffer holding 0.25.
    const glm::mat4 leftHalf (0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    auto* placementMask = make<vimor::PlacementMask> ("PlacementMask");
    auto* layerMask = make<vimor::LayerMask> ("LayerMask");
    ASSERT_NE (placementMask, nullptr);
    ASSERT_NE (layerMask, nullptr);
    static_cast<vimor::ChannelColorSelector*> (layerMask->colorSelector.get())->function.set (qel::findClassByName ("TestIdentityFunction")->createObject (nullptr), true);
    // The two pointers have different types, so the list's element type is written out as their
    // common base.
    for (vimor::Mask* mask : std::initializer_list<vimor::Mask*> { placementMask, layerMask })
    {
        mask->resolution.setSize (16, 16, false);
        mask->blendingMode.setValue (vimor::MaskBlendingMode::replace);
        // The placement is reached by its variable name because it is a member of the two concrete
        // classes and the loop sees only the base. A class without that variable gives null and
        // fails the assertion.
        auto* placement = dynamic_cast<vimor::Placement2d*> (mask->findVariable ("placement") != nullptr
                                                                 ? static_cast<qel::ObjectOwnedPointer*> (mask->findVariable ("placement"))->get()
                                                                 : nullptr);
        ASSERT_NE (placement, nullptr) << mask->getClassName();
        placement->setFromMatrix (leftHalf);
        // Reads the matrix back first. A placement that could not represent the half-width square
        // exactly would otherwise look like a drawing error.
        const auto m = placement->getMatrix();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                ASSERT_NEAR (m[c][r], leftHalf[c][r], 1e-5f) << mask->getClassName();

        // Columns 0 to 7 are replaced with 1. The rest keeps the cleared 0.25, which shows that
        // nothing was drawn there; a mask that covered the whole target would have written 0.
        const auto drawn = drawMask (*mask, 16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                EXPECT_NEAR (drawn[(size_t) (y * 16 + x)], x < 8 ? 1.0 : 0.25, 1e-4) << mask->getClassName() << " at (" << x << ", " << y << ")";
        // Inverted, the area outside the quadrilateral is 1 and has to be written, so the mask
        // must cover the whole target. If it still drew only its quadrilateral, the right half
        // would remain at 0.25.
        mask->inverse.setValue (true);
        const auto inverted = drawMask (*mask, 16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                EXPECT_NEAR (inverted[(size_t) (y * 16 + x)], x < 8 ? 0.0 : 1.0, 1e-4) << mask->getClassName() << " inverted at (" << x << ", " << y << ")";
    }
}

TEST_F (MaskGLTest, APolygonDrawsItsPathAndPointsAsHelpers)
{
    // Two points on a 32 × 32 target: a line between them and two dots, in the colour label.
    auto* mask = make<vimor::PolygonalMask> ("PolygonalMask");
    ASSERT_NE (mask, nullptr);
    mask->colorLabel.setRGB (1.0, 0.0, 0.0);
    // Draws the helpers on a target of its own and counts the pixels that have any alpha. The rows
    // are not turned over, since only numbers of pixels are compared.
    const auto draw = [&] (bool active) {
        auto& renderer = beginTarget (false, 32, 32);
        mask->renderHelpers (renderer, active);
        std::vector<std::array<std::uint8_t, 4>> pixels (32 * 32);
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        target->getFrameBuffer()->unbind();
        target->finishRender (1);
        int coloured = 0;
        for (const auto& p : pixels)
            coloured += p[3] != 0 ? 1 : 0;
        return std::make_pair (coloured, pixels);
    };
    // This also proves that the target starts out transparent, which the counting relies on.
    EXPECT_EQ (draw (true).first, 0) << "no points: nothing";
    mask->points.append (new vimor::Canvas2dPosition (glm::vec2 (0.25f, 0.5f)), true);
    mask->points.append (new vimor::Canvas2dPosition (glm::vec2 (0.75f, 0.5f)), true);
    EXPECT_EQ (draw (false).first, 0) << "not active: nothing";
    const auto [coloured, pixels] = draw (true);
    // The points lie at x = 8 and x = 24 on the target, so the line alone is 16 pixels long, and
    // the dots must add to it. The upper limit of 256 pixels, a quarter of the target, excludes a
    // filled area.
    EXPECT_GT (coloured, 16) << "a line of 16 pixels and two dots";
    EXPECT_LT (coloured, 32 * 32 / 4);
    int red = 0;
    // Every pixel that was touched must have full red and no green. The count then equals the
    // number of coloured pixels, so neither line nor dots use another colour.
    for (const auto& p : pixels)
        red += p[3] != 0 && p[0] == 255 && p[1] == 0 ? 1 : 0;
    EXPECT_EQ (red, coloured) << "in the colour label";
}

//==============================================================================
/** The gradient mask's S-curve through 0.5 of exponent s. */
double smoothGradient (double v, double s)
{
    // Clamping first keeps both powers at a base between 0 and 1, also for a radius outside the
    // ellipse. The two halves mirror each other: with s = 2, 0.25 gives 0.125 and 0.75 gives
    // 0.875. With s = 1 the curve is the identity, and 0.5 stays 0.5 for any s.
    v = std::clamp (v, 0.0, 1.0);
    return v > 0.5 ? 1.0 - std::pow (2.0 * (1.0 - v), s) / 2.0 : std::pow (2.0 * v, s) / 2.0;
}

TEST_F (MaskGLTest, AGradientMaskFollowsACircularGradientInsideItsEllipse)
{
    auto* mask = make<vimor::GradientMask> ("GradientMask");
    ASSERT_NE (mask, nullptr);
    mask->resolution.setSize (64, 32, false);
    mask->texture.function.set (qel::findClassByName ("TestIdentityFunction")->createObject (nullptr), true);
    // Half axes of 24 and 8 pixels around the centre.
    mask->texture.position.size.linked.setValue (false);
    // The link between width and height is taken off first, so that the two can differ.
    mask->texture.position.size.setSize (48.0, 16.0);
    auto* texture = textureOf (*mask);
    ASSERT_EQ (texture, &mask->texture);
    // Distance from the centre in units of the half axes, so it is 1 on the ellipse. For example u
    // = 0.6875 is 12 pixels to the right and gives 0.5 at mid-height.
    const auto radius = [] (double u, double v) { return std::hypot ((u - 0.5) * 64.0 / 24.0, (v - 0.5) * 32.0 / 8.0); };
    EXPECT_EQ (smoothGradient (0.5, 2.0), 0.5);

    mask->texture.smoothness.setValue (1.0);
    // The gradient falls from 1 at the centre to 0 on the ellipse. The minimum keeps everything
    // outside at 0 and not below.
    expectMask (
        *texture, 16, 8, [&] (double u, double v) { return 1.0 - std::min (radius (u, v), 1.0); }, "linear");
    mask->texture.smoothness.setValue (2.0);
    expectMask (
        *texture, 16, 8, [&] (double u, double v) { return 1.0 - smoothGradient (radius (u, v), 2.0); }, "S-curve");

    // No size: the gradient counts as 1 everywhere, so the function's value at 0.
    mask->texture.position.size.setSize (0.0, 0.0);
    expectMask (
        *texture, 8, 4, [] (double, double) { return 0.0; }, "zero-size ellipse");
    mask->inverse.setValue (true);
    textureOf (*mask);
    expectMask (
        *texture, 8, 4, [] (double, double) { return 1.0; }, "zero-size ellipse inverted");
}

TEST_F (MaskGLTest, AShapeMaskTurnsTheCirclesDistanceIntoAnEdgeOrAFeatherBand)
{
    auto* mask = make<vimor::ShapeMask> ("ShapeMask");
    ASSERT_NE (mask, nullptr);
    mask->resolution.setSize (64, 64, false);
    // A new shape mask already comes with a generator, and its "position" variable has to be an
    // ellipse for the test to size it.
    auto* circle = mask->getGenerator();
    ASSERT_NE (circle, nullptr);
    auto* ellipse = dynamic_cast<vimor::Ellipse*> (circle->findVariable ("position"));
    ASSERT_NE (ellipse, nullptr);
    ellipse->center.setVector ({ 0.5f, 0.5f });
    ellipse->size.setSize (40.0, 40.0);
    TestCanvas canvas (64.0f, 64.0f);
    auto* texture = textureOf (*mask, &canvas);
    ASSERT_EQ (texture, &mask->texture);
    // The distance in pixels of the 64 × 64 canvas from a circle of radius 20 at its centre.
    const auto distance = [] (double u, double v) { return std::hypot (u * 64.0 - 32.0, v * 64.0 - 32.0) - 20.0; };
    auto& feather = mask->texture.feather;

    // A setting of the feather with the mask value it should give for a signed distance. Width is
    // in pixels; centering moves the band, with 0 placing it across the edge and 1 entirely
    // outside.
    struct Case
    {
        const char* what;
        double width, centering;
        bool antiAliasing;
        std::function<double (double)> value; // of the distance
    };
    // With width 1 and centering 0 the band runs from d = −0.5 to 0.5. With width 10 and centering
    // 1 it runs from 0 to 10, so d = 5 gives 0.5. Below one pixel the feather is not used:
    // anti-aliasing gives a smoothstep from d = −1 to 1, with t = (d + 1) / 2 and the value 1 − t²
    // (3 − 2 t), and without it the edge is hard.
    const Case cases[] = {
        { "defaults: one pixel across the edge", 1.0, 0.0, true, [] (double d) { return smoothFeather (0.5 - d); } },
        { "below a pixel, anti-aliased", 0.5, 0.0, true, [] (double d) { return 1.0 - juce::jlimit (0.0, 1.0, (d + 1.0) / 2.0) * juce::jlimit (0.0, 1.0, (d + 1.0) / 2.0) * (3.0 - 2.0 * juce::jlimit (0.0, 1.0, (d + 1.0) / 2.0)); } },
        { "below a pixel, hard", 0.5, 0.0, false, [] (double d) { return d < 0.0 ? 1.0 : 0.0; } },
        { "ten pixels just outside", 10.0, 1.0, true, [] (double d) { return smoothFeather (1.0 - d / 10.0); } },
    };
    // Checks the reference formulas themselves at the ends of their bands, so that a mistake in
    // them is not taken for one in the shader.
    EXPECT_EQ (cases[0].value (0.0), 0.5);
    EXPECT_EQ (cases[0].value (-0.5), 1.0);
    EXPECT_EQ (cases[0].value (0.5), 0.0);
    EXPECT_EQ (cases[1].value (-1.0), 1.0);
    EXPECT_EQ (cases[1].value (1.0), 0.0);
    EXPECT_EQ (cases[3].value (-3.0), 1.0);
    EXPECT_EQ (cases[3].value (10.0), 0.0);
    for (const auto& c : cases)
    {
        // These settings belong to the texture itself, so they take effect at the next draw
        // without another textureOf call.
        feather.width.setValue (c.width);
        feather.centering.setValue (c.centering);
        mask->texture.enableAntiAliasing.setValue (c.antiAliasing);
        expectMask (
            *texture, 32, 32, [&] (double u, double v) { return c.value (distance (u, v)); }, c.what);
    }
}

TEST_F (MaskGLTest, AnOpenShapeStaysHalfTransparentUnlessAskedNotTo)
{
    auto* mask = make<vimor::ShapeMask> ("ShapeMask");
    ASSERT_NE (mask, nullptr);
    mask->resolution.setSize (32, 32, false);
    // A line does not enclose an area, so the shape is open. It replaces the circle that the mask
    // starts with.
    mask->shape.set (qel::findClassByName ("LineShapeGenerator")->createObject (nullptr), true);
    TestCanvas canvas (32.0f, 32.0f);
    auto* texture = textureOf (*mask, &canvas);
    ASSERT_NE (texture, nullptr);
    // The smallest value over the whole canvas. One pixel away from the line is enough to show the
    // level of the outside, wherever the line runs.
    const auto lowest = [&] {
        const auto values = maskValues (*texture, 16, 16);
        return *std::min_element (values.begin(), values.end());
    };
    // By default the mask does not fall below one half anywhere while the shape is open, as with
    // the open polygon above. With the setting off, the outside goes down to 0.
    EXPECT_NEAR (lowest(), 0.5, 1e-4);
    mask->texture.semiTransparentWhileUnclosed.setValue (false);
    EXPECT_NEAR (lowest(), 0.0, 1e-4) << "feathered like a closed shape";
}

} // namespace maskGLTest
