// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The reflection probe on Mesa, at the centre of a composition whose scene is a box of six coloured
// inner walls (side 10): the map samples back as the walls, the map read during a render is the
// one completed before, faces switched off keep the older buffer, the probe reaching itself is
// skipped, box-projected lookups follow a CPU reference, and a cube target that cannot be made is
// reported without a map.
#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../../../Libraries/VimorSDK/Layer/2d/CompoTestSupport.h"
#include "../../../../Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "../Mapping/MappingCamerasTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/ReflectionProbe.h"

#include <functional>

namespace reflectionProbeGLTest
{
using mappingCamerasTestSupport::declareText;
using mappingCamerasTestSupport::Quad;

/** The walls' colours, +X, −X, +Y, −Y, +Z, −Z. */
const glm::vec4 wallColours[] = { { 1, 0, 0, 1 }, { 0, 1, 0, 1 }, { 0, 0, 1, 1 }, { 1, 1, 0, 1 }, { 1, 0, 1, 1 }, { 0, 1, 1, 1 } };
// Same order as wallColours, so one face index picks both the direction and the colour expected
// along it.
const glm::vec3 axes[] = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };

/** The inner walls of a box of side 10 about the origin, coloured by face. */
std::vector<Quad> walls (const glm::vec4 (&colours)[6])
{
    std::vector<Quad> quads;
    for (int face = 0; face < 6; ++face)
    {
        // face / 2 picks the axis and the remainder the side, even faces being positive. Face 3,
        // for example, gives axis 1 and the centre (0, -5, 0), with edges of length 10 along z and
        // x.
        const int axis = face / 2;
        glm::vec3 centre (0.0f), a (0.0f), b (0.0f);
        centre[axis] = face % 2 == 0 ? 5.0f : -5.0f;
        a[(axis + 1) % 3] = 10.0f;
        b[(axis + 2) % 3] = 10.0f;
        // A quad is given by a corner and two edges, so half of both edges is taken off the
        // centre. For face 3 the corner is (-5, -5, -5).
        quads.push_back ({ centre - 0.5f * (a + b), a, b, colours[face] });
    }
    return quads;
}

// Rounds to the nearest byte for comparison with pixels read back. lround takes halves away from
// zero, so the grey 0.5 gives 127.5 and then 128.
std::array<int, 4> bytes (glm::vec4 c)
{
    return { (int) std::lround (c.r * 255), (int) std::lround (c.g * 255), (int) std::lround (c.b * 255), (int) std::lround (c.a * 255) };
}

/** A map read from a world position along a direction, box-projected; with showDirection the
    projected direction itself as 0.5 + 0.5 · d. */
class ProjectedProbeTexture : public vimor::Texture
{
    QEL_OBJECT (ProjectedProbeTexture, vimor::Texture)

public:
    // The struct's members carry the names of the variables declared below, so a rename has to
    // touch both. compute ignores its coordinates, which is why a target of one pixel is enough to
    // read the result.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "#include \"DirectionalMap.kglsl\"\n"
                     "struct ProjectedProbeTexture : Texture\n"
                     "{\n"
                     "    DirectionalMap map;\n"
                     "    vec3 position;\n"
                     "    vec3 direction;\n"
                     "    bool showDirection;\n"
                     "    vec4 compute (mat3 coordinates)\n"
                     "    {\n"
                     "        vec3 d = map.getProjectedDirection (position, direction);\n"
                     "        return showDirection ? vec4 (0.5 + 0.5 * d, 1.0) : map.compute (d, 1.0);\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&ProjectedProbeTexture::map, "WeakPointer(DirectionalMap)", "map");
        c.variable (&ProjectedProbeTexture::position, "Vector3d", "position");
        c.variable (&ProjectedProbeTexture::direction, "Vector3d", "direction");
        c.variable (&ProjectedProbeTexture::showDirection, "Boolean", "showDirection");
    }
    // The members are plain fields of this object, so each of them is told here that this texture
    // is its parent.
    ProjectedProbeTexture() : Texture (staticMetaClass)
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &map, &position, &direction, &showDirection })
            member->setParent (this);
    }

    // A weak pointer: the texture reads a map that belongs to the probe and must not keep it
    // alive.
    qel::ObjectWeakPointer map;
    graphics::Vector3d position, direction;
    qel::Boolean showDirection;
};

class ReflectionProbeTestLibrary : public qel::Library
{
public:
    ReflectionProbeTestLibrary() { qel::declareClass<ProjectedProbeTexture> (*this, "ProjectedProbeTexture", "Texture"); }
    // SetUpTestSuite looks the library up by this name to see whether it was already added, so the
    // two strings have to stay equal.
    juce::String getName() const override { return "ReflectionProbeTests"; }
};

/** The walls, and a hook run on each draw (inside the probe's render). */
class HookedQuadsScene : public mappingCamerasTestSupport::QuadsScene
{
public:
    void render (vimor::GraphicsRenderer& renderer, const vimor::LayerInterpreter& interpreter) override
    {
        // The hook runs before the walls are drawn, so what it observes is the state while a face
        // is still in the making.
        if (onDraw)
            onDraw();
        QuadsScene::render (renderer, interpreter);
    }
    // May be empty. A hook that captures locals of a test has to be cleared before those locals go
    // away.
    std::function<void()> onDraw;
};

class ReflectionProbeGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // The element test classes first: their stand-in "Compo" gives way to the layer component's.
        compoTestSupport::ensureCompoLibraries();
        mappingCamerasTestSupport::ensureMappingCameraClasses();
        auto& plugin = _3dLayersTestSupport::ensure3dLayersLibrary();
        // The plugin library outlives the suite, so a repeated set-up must find the test classes
        // there and not add them a second time.
        if (plugin.findChildLibrary ("ReflectionProbeTests") == nullptr)
        {
            auto* tests = new ReflectionProbeTestLibrary();
            plugin.addChildLibrary (tests);
            tests->initialize();
        }
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so it
        // has to be asked for here before anything is built.
        if (IsSkipped() || HasFatalFailure())
            return;
        auto* compoClass = qel::classOf<vimor::Compo>();
        ASSERT_NE (compoClass, nullptr);
        compo = dynamic_cast<vimor::Compo*> (compoClass->createObject (nullptr));
        ASSERT_NE (compo, nullptr);
        // The fixture's own reference, given back in TearDown. scene and probe are raw pointers
        // into this composition and are good for as long as it holds them.
        compo->addReference();
        ASSERT_NE (generator.get(), nullptr);
        scene = new HookedQuadsScene();
        scene->quads = walls (wallColours);
        compo->renderables.append (scene, true);
        probe = dynamic_cast<vimor::ReflectionProbe*> (qel::findClassByName ("ReflectionProbe")->createObject (nullptr));
        ASSERT_NE (probe, nullptr);
        // The probe sits in the same composition as the walls it captures, so rendering the scene
        // for a face comes back to the probe itself. The tests rely on that nested call being
        // skipped.
        compo->renderables.append (probe, true);
        probe->resolution.setValue (32);
        generator->reflectionProbe.set (probe, false);
    }

    // The order matters: the probe's two renderers release their buffers first, then the generator
    // lets go of the probe, then the composition that holds the probe is released, and the base
    // comes last. The null checks cover a SetUp that returned early.
    void TearDown() override
    {
        if (probe != nullptr)
            for (int i = 0; i < 2; ++i)
                probe->getRenderer (i).release();
        generator->reflectionProbe.set (nullptr, false);
        if (compo != nullptr)
            compo->releaseReference();
        RendererGLTest::TearDown();
    }

    /** One render of the probe inside a frame. */
    void renderProbe()
    {
        // The small target just provides the frame. The probe draws into cube maps of its own,
        // whose size comes from its resolution.
        auto& renderer = beginTarget (false, 4, 4);
        probe->render (renderer, pass);
        target->finishRender (1);
    }

    /** The map's colour along direction (bytes). */
    std::array<int, 4> sample (qel::Object* map, glm::vec3 direction)
    {
        // Draws one pixel with a texture that reads the map, so this is a lookup by the shader and
        // not a readback of the cube's memory. It takes the direction as given, without box
        // projection.
        mappingCamerasTestSupport::ProbeMapTexture reader;
        reader.map.set (map, false);
        reader.direction.setValue (direction.x, direction.y, direction.z, false);
        auto& renderer = beginTarget (false, 1, 1);
        renderer.renderTexture (&reader, 1.0f);
        // The pixel has to be fetched before finishRender closes the target it was drawn to.
        auto pixel = mappingCamerasTestSupport::readTarget (*functions, 1, 1).at (0);
        target->finishRender (1);
        // The reader is about to be destroyed while the map lives on, so the link is cut first.
        reader.map.set (nullptr, false);
        return pixel;
    }

    /** The projected lookup from position along direction, through a float target. */
    glm::vec4 sampleProjected (qel::Object* map, glm::vec3 position, glm::vec3 direction, bool showDirection)
    {
        ProjectedProbeTexture reader;
        reader.map.set (map, false);
        reader.position.setValue (position, false);
        reader.direction.setValue (direction, false);
        reader.showDirection.setValue (showDirection, false);
        vimor::FrameBufferRenderer pass32;
        pass32.setResolution (1, 1);
        // A 32-bit float target, because the results are compared to within 1e-4, while one step
        // of an 8-bit channel is already about 0.004.
        pass32.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits,
                                                     false, true, graphics::CubeFace::positiveX);
        pass32.initialize (context.get(), nullptr, "Pass", false);
        // A gamma of 1 leaves the numbers as compute returned them, which matters when they encode
        // a direction.
        pass32.setGamma (graphics::GammaValue (1.0));
        glm::vec4 pixel (0.0f);
        EXPECT_NE (pass32.renderWith (reader), nullptr);
        EXPECT_TRUE (pass32.getFrameBuffer()->bind());
        // readPixels takes its data from the read frame buffer, so the one just bound for drawing
        // has to be bound for reading too.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, 1, 1, GL_RGBA, GL_FLOAT, &pixel);
        pass32.getFrameBuffer()->unbind();
        pass32.release();
        reader.map.set (nullptr, false);
        return pixel;
    }

    vimor::Compo* compo = nullptr;
    layer3dtest::Held<vimor::ReflectionProbeDirectionalMapGenerator> generator { "ReflectionProbeDirectionalMapGenerator" };
    HookedQuadsScene* scene = nullptr;
    // Null until SetUp has created it, which TearDown uses to tell whether there are renderers to
    // release.
    vimor::ReflectionProbe* probe = nullptr;
    const vimor::Pure3dLayerInterpreter pass { false, false };
};

TEST_F (ReflectionProbeGLTest, AtTheCentreOfTheBoxTheMapSamplesBackAsTheWalls)
{
    // Before any render the generator already answers a map object, so a null is no sign of a
    // probe that has not rendered yet.
    EXPECT_EQ (generator->getDirectionalMap() != nullptr, true) << "a map without cube map before the first render";
    renderProbe();
    // One pass over the scene for each cube face.
    EXPECT_EQ (scene->renders, 6);
    auto* map = generator->getDirectionalMap();
    ASSERT_EQ (map, &probe->getCompletedMap());
    auto& cube = probe->getCompletedMap();
    EXPECT_TRUE (cube.boxProjection.getValue());
    // The box carried by the map has to match the room exactly, side 10 about the origin; the
    // projection tests below depend on it.
    EXPECT_EQ (cube.boxSize.getVector(), glm::vec3 (10.0f));
    EXPECT_EQ (cube.boxPosition.getVector(), glm::vec3 (0.0f));
    // The comparison can be exact: the walls have flat colours of 0 and 1, and a lookup along an
    // axis lands in the middle of its face.
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ (sample (map, axes[face]), bytes (wallColours[face])) << "face " << face;
}

TEST_F (ReflectionProbeGLTest, TheProbeReachingItselfIsSkippedAndTheBuffersSwapOncePerRender)
{
    // The index names the buffer the next render draws into and alternates between 0 and 1. A
    // nested render that really ran would add draws beyond six and move the index once more.
    EXPECT_EQ (probe->getWriteIndex(), 0);
    renderProbe();
    EXPECT_EQ (scene->renders, 6) << "the walls once per face";
    EXPECT_EQ (probe->getWriteIndex(), 1) << "one swap: the nested render did nothing";
    renderProbe();
    EXPECT_EQ (probe->getWriteIndex(), 0);
}

TEST_F (ReflectionProbeGLTest, TheMapReadDuringARenderIsTheOneCompletedBefore)
{
    renderProbe();
    const glm::vec4 grey (0.5f, 0.5f, 0.5f, 1.0f);
    const glm::vec4 greys[] = { grey, grey, grey, grey, grey, grey };
    scene->quads = walls (greys);
    std::vector<qel::Object*> seen;
    // Asks the generator from inside the second render, once per face. The first render filled
    // buffer 0, so this one is drawing into buffer 1 and the answer has to be buffer 0's map.
    scene->onDraw = [&] { seen.push_back (generator->getDirectionalMap()); };
    renderProbe();
    // Cleared before the two samples below, and before seen goes out of scope.
    scene->onDraw = nullptr;
    ASSERT_EQ (seen.size(), 6u);
    for (auto* map : seen)
    {
        EXPECT_EQ (map, &probe->getRenderer (0).getPublishedColorDirectionalMap()) << "the first render's buffer";
        EXPECT_NE (map, &probe->getRenderer (1).getPublishedColorDirectionalMap()) << "never the buffer being drawn";
    }
    // Buffer 0 was not touched by the second render, so its +X face is still red, while the
    // generator has moved on to the grey buffer.
    EXPECT_EQ (sample (seen.front(), { 1, 0, 0 }), bytes (wallColours[0])) << "still the first render";
    EXPECT_EQ (sample (generator->getDirectionalMap(), { 1, 0, 0 }), bytes (grey)) << "the second render, once completed";
}

TEST_F (ReflectionProbeGLTest, WithAllFacesOffTheGeneratorReturnsTheBufferRenderedTwoRendersEarlier)
{
    renderProbe();
    const glm::vec4 grey (0.5f, 0.5f, 0.5f, 1.0f);
    const glm::vec4 greys[] = { grey, grey, grey, grey, grey, grey };
    scene->quads = walls (greys);
    renderProbe();
    EXPECT_EQ (sample (generator->getDirectionalMap(), { 0, 1, 0 }), bytes (grey));

    for (int face = 0; face < 6; ++face)
        probe->renderedFaces.getFace (face).setValue (false);
    // The counter restarts here, so the 0 expected below speaks for the third render alone.
    scene->renders = 0;
    renderProbe();
    EXPECT_EQ (scene->renders, 0);
    auto* map = generator->getDirectionalMap();
    // The buffers swap even though no face was drawn. Render one filled buffer 0 with the walls,
    // render two filled buffer 1 with grey, and render three was buffer 0's turn again; its
    // content is therefore still that of render one and not the latest grey.
    EXPECT_EQ (map, &probe->getRenderer (0).getPublishedColorDirectionalMap());
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ (sample (map, axes[face]), bytes (wallColours[face])) << "face " << face << " of the first render";
}

TEST_F (ReflectionProbeGLTest, ALookupNearAWallBendsTowardsItsHitPointAsTheCpuReferenceDoes)
{
    renderProbe();
    auto* map = generator->getDirectionalMap();
    ASSERT_NE (map, nullptr);
    // CPU box projection: where the ray from p leaves the box about the probe, seen from its centre.
    const auto project = [] (glm::vec3 p, glm::vec3 d) {
        d = glm::normalize (d);
        float nearest = 1e30f;
        // For each axis, the distance along the ray to the wall on the side the ray heads for; the
        // smallest one is where it leaves the box. An axis with component 0 never meets its walls
        // and would divide by zero. From (4, 0, 0) along (0.6, 0, 0.8), x gives 1 / 0.6 = 1.67 and
        // z 5 / 0.8 = 6.25, so the ray hits +X at (5, 0, 1.33), seen from the centre along about
        // (0.97, 0, 0.26).
        for (int a = 0; a < 3; ++a)
            if (d[a] != 0.0f)
                nearest = std::min (nearest, ((d[a] > 0.0f ? 5.0f : -5.0f) - p[a]) / d[a]);
        return glm::normalize (p + d * nearest);
    };
    struct Case
    {
        glm::vec3 position, direction;
        // Indices into wallColours: the wall a plain lookup finds along the direction, and the
        // wall the box-projected lookup finds.
        int wallWithout, wallWith;
    };
    const Case cases[] = {
        { { 0, 0, 0 }, { 0.3f, 0.2f, 1.0f }, 4, 4 },    // from the centre: the direction itself
        { { 4, 0, 0 }, { 0.6f, 0.0f, 0.8f }, 4, 0 },    // near +X: mostly +Z, but the ray leaves through +X
        { { 0, -4, 1 }, { 0.1f, -0.5f, -0.9f }, 5, 3 }, // near -Y
    };
    for (const auto& c : cases)
    {
        const auto expected = project (c.position, c.direction);
        // Two checks per case: first the projected direction itself, decoded from its 0.5 + 0.5 *
        // d form, then further down the colour found along it. The first would show an error too
        // small to change the wall.
        const auto shown = sampleProjected (map, c.position, c.direction, true);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR (shown[k], 0.5f + 0.5f * expected[k], 1e-4f) << "component " << k;
        EXPECT_EQ (sample (map, glm::normalize (c.direction)), bytes (wallColours[c.wallWithout]));
        const auto colour = sampleProjected (map, c.position, c.direction, false);
        EXPECT_EQ (bytes (colour), bytes (wallColours[c.wallWith]));
    }

    probe->boxProjection.enabled.setValue (false);
    // The probe is not rendered again. Asking the generator is the one step between the switch and
    // the lookup, and it has to bring the new setting to the map already published, which is why
    // the call stands here with its result unused.
    generator->getDirectionalMap();
    const auto plain = sampleProjected (map, { 4, 0, 0 }, { 0.6f, 0.0f, 0.8f }, true);
    // (0.6, 0, 0.8) already has length 1, so the expected values are simply 0.8 for x and 0.9 for
    // z.
    EXPECT_NEAR (plain.x, 0.5f + 0.5f * 0.6f, 1e-4f) << "without the box the direction is kept";
    EXPECT_NEAR (plain.z, 0.5f + 0.5f * 0.8f, 1e-4f);
}

TEST_F (ReflectionProbeGLTest, ACubeTargetThatCannotBeMadeIsReportedAndGivesNoMap)
{
    // 1 << 20 is 1048576, the number the message below repeats.
    probe->resolution.setValue (1 << 20);
    renderProbe();
    EXPECT_TRUE (probe->hasTargetFailed());
    EXPECT_EQ (generator->getDirectionalMap(), nullptr);
    qel::SuccessStatus status;
    EXPECT_FALSE (probe->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "The cube map of 1048576 pixels could not be allocated");

    // The failure must not stick: a resolution that can be allocated and one more render clear the
    // flag and bring the map back.
    probe->resolution.setValue (32);
    renderProbe();
    EXPECT_FALSE (probe->hasTargetFailed());
    EXPECT_NE (generator->getDirectionalMap(), nullptr);
}

TEST_F (ReflectionProbeGLTest, OutsideAnyCompositionNothingIsRendered)
{
    // This probe is never appended to a composition, so it has no scene to capture. The render has
    // to return before it swaps or allocates anything, hence index 0 and no frame buffer.
    layer3dtest::Held<vimor::ReflectionProbe> lonely { "ReflectionProbe" };
    auto& renderer = beginTarget (false, 4, 4);
    lonely->render (renderer, pass);
    target->finishRender (1);
    EXPECT_EQ (lonely->getWriteIndex(), 0);
    EXPECT_EQ (lonely->getRenderer (0).getFrameBuffer(), nullptr);
}

} // namespace reflectionProbeGLTest
