// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The light shaders on Mesa: a 10 m white plane seen from above in perspective into an RGBA32F
// target at gamma 1, lit by each kind of light through the classic surface renderer and through
// the physically based one; at sample pixels the world point is computed here and the light's
// formula evaluated on it in double precision.
//
//            light               eye (0.4, 2, 1.1)
//              *                /
//              |              /
//   -----------+------------------  plane y = 0, normal +Y
#include "../Mask/MaskTestSupport.h"
#include "../Renderer/LitSceneGLTestSupport.h"
#include "../Renderer/PBRReference.h"

#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/3d/GroupLightShader.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/TextureBasedDirectionalMaps.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/UniformDirectionalMap.h"
#include "Plugins/Standard/3dLayers/Light/LightShaders.h"
#include "Plugins/Standard/3dLayers/Light/ProjectorLightShaders.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/PBRSurfaceNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceNodeRenderer.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace lightShadersGLTest
{
using litscenetest::Holder;
using pbrreference::Vec3;

/** A 2 × 2 checker: red, green on the top row, blue, yellow below. */
class TestCheckerTexture : public vimor::Texture
{
    QEL_OBJECT (TestCheckerTexture, vimor::Texture)

public:
    // The texture is nothing but this GLSL source, stored as a state of the class. The shader
    // divides the third column of the coordinates by its z, since a projector's image coordinates
    // are homogeneous. checkerColour() repeats the same choice of cells on the CPU, so the two
    // have to be changed together.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"Texture.kglsl\"\n"
                                                                                               "struct TestCheckerTexture : Texture\n{\n"
                                                                                               "    vec4 compute (mat3 coordinates)\n    {\n"
                                                                                               "        vec2 p = coordinates[2].xy / coordinates[2].z;\n"
                                                                                               "        if (p.y < 0.5)\n"
                                                                                               "            return p.x < 0.5 ? vec4 (1.0, 0.0, 0.0, 1.0) : vec4 (0.0, 1.0, 0.0, 1.0);\n"
                                                                                               "        return p.x < 0.5 ? vec4 (0.0, 0.0, 1.0, 1.0) : vec4 (1.0, 1.0, 0.0, 1.0);\n"
                                                                                               "    }\n};\n")));
    }
    TestCheckerTexture() : Texture (staticMetaClass) {}
};

Vec3 checkerColour (glm::dvec2 p)
{
    if (p.y < 0.5)
        return p.x < 0.5 ? Vec3 (1, 0, 0) : Vec3 (0, 1, 0);
    return p.x < 0.5 ? Vec3 (0, 0, 1) : Vec3 (1, 1, 0);
}

class LightShaderTestLibrary : public qel::Library
{
public:
    LightShaderTestLibrary() { qel::declareClass<TestCheckerTexture> (*this, "TestCheckerTexture", "Texture"); }
    ~LightShaderTestLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    // SetUpTestSuite looks the library up by this name to see whether it is there already, so both
    // strings must stay the same.
    juce::String getName() const override { return "LightShaderTests"; }
};

/** The default falloff: full at the light, nil from 10 m on, squared. */
double falloff (double d)
{
    // The clamp gives full light for distances of 0 or less, which arise when a radius or near
    // plane has been taken off, and none beyond 10 m. At 2 m the result is 0.8 squared, 0.64.
    const double k = std::clamp ((10.0 - d) / 10.0, 0.0, 1.0);
    return k * k;
}

// Divides by w, so it serves the world matrices, where w stays 1, as well as the projections. With
// a projection the point must not lie in the plane through the projector's eye, where w is 0.
glm::dvec3 transformPoint (const glm::dmat4& m, glm::dvec3 p)
{
    const glm::dvec4 q = m * glm::dvec4 (p, 1.0);
    return glm::dvec3 (q) / q.w;
}

/** The canvas map that follows every projection: x, y from 0 to 1 downwards. */
glm::dmat4 canvas()
{
    // glm matrices are indexed by column, so m[3] is the translation. It is multiplied by w, which
    // lets this matrix stand in front of a projection before the division. The corner (-1, 1) goes
    // to (0, 0) and (1, -1) to (1, 1); z is left alone and keeps its range of -1 to 1.
    glm::dmat4 m (1.0);
    m[0] = { 0.5, 0.0, 0.0, 0.0 };
    m[1] = { 0.0, -0.5, 0.0, 0.0 };
    m[3] = { 0.5, 0.5, 0.0, 1.0 };
    return m;
}

const Vec3 up (0.0, 1.0, 0.0);
// lookingDown below is built from this constant, and constants of one file are initialised in the
// order they are written, so it has to stay above.
const glm::dvec3 pointLightPosition (0.0, 2.0, 0.0);
// The way the light goes, not the way to it: formulas that need the direction to the light use
// -travel. Its cosine on the plane is 1 / sqrt (1.13), about 0.941, the same at each pixel.
const glm::dvec3 travel = glm::normalize (glm::dvec3 (-0.3, -1.0, -0.2));
/** A light 2 m up whose local -Z points down. */
const glm::dmat4 lookingDown = glm::translate (glm::dmat4 (1.0), pointLightPosition) * glm::rotate (glm::dmat4 (1.0), glm::radians (-90.0), glm::dvec3 (1, 0, 0));
/** The projectors: 3 m up, looking down through a 40 degree square frustum from 0.5 to 10 m. */
const glm::dmat4 projectorWorld = glm::translate (glm::dmat4 (1.0), glm::dvec3 (0.0, 3.0, 0.0)) * glm::rotate (glm::dmat4 (1.0), glm::radians (-90.0), glm::dvec3 (1, 0, 0));
// The projection alone, without the projector's place, which projected() and the shader's world
// matrices add. From 3 m up the half width on the plane is 3 x tan 20 degrees, about 1.09 m, so
// the lit square is some 2.18 m wide.
const glm::dmat4 projectorFrustum = canvas() * glm::perspective (glm::radians (40.0), 1.0, 0.5, 10.0);

/** The cosine of the light at l seen from p on the plane. */
double cosineTowards (glm::dvec3 l, glm::dvec3 p)
{
    // The plane's normal is +Y everywhere, so the cosine needs no normal argument. For a light 2 m
    // above the origin it is 1 at the origin and 0.707 at a point 2 m to the side.
    return std::clamp (glm::dot (glm::normalize (l - p), up), 0.0, 1.0);
}

/** Where p falls in the projectors' image: x, y in [0, 1] and z in [-1, 1] inside. */
glm::dvec3 projected (glm::dvec3 p)
{
    // The inverse world matrix first brings the point into the projector's space, then the frustum
    // maps it to the image. The origin, 3 m below the projector, falls on (0.5, 0.5) with a z of
    // about 0.754.
    return transformPoint (projectorFrustum * glm::inverse (projectorWorld), p);
}

bool insideProjector (glm::dvec3 p)
{
    // The depth test is more than a range check: a point behind the projector has a negative w and
    // may still divide to an x and y within the image, but its z then comes out above 1.
    const glm::dvec3 tc = projected (p);
    return tc.x >= 0.0 && tc.x <= 1.0 && tc.y >= 0.0 && tc.y <= 1.0 && tc.z >= -1.0 && tc.z <= 1.0;
}

/** The video projector's white level at p: the cosine over the squared distance, 0 outside. */
double videoProjectorWhite (glm::dvec3 p)
{
    // The projector's position is the image of its local origin, here (0, 3, 0). Straight below,
    // the level is 1 / 9, about 0.111. The 10 m falloff that attenuated() also gives this light
    // has no part in the formula.
    const glm::dvec3 l = transformPoint (projectorWorld, glm::dvec3 (0.0));
    return insideProjector (p) ? cosineTowards (l, p) / glm::dot (l - p, l - p) : 0.0;
}

/** One light ray as the PBR references take it. */
pbrreference::Ray rayTowards (glm::dvec3 l, glm::dvec3 p, Vec3 radiance)
{
    // The direction runs from the plane to the light and has unit length. The radiance passes
    // through as it is given, without a cosine.
    return { glm::normalize (l - p), radiance };
}

// Builders for the shaders under test, the plane they light and the image that results. They
// return plain pointers to objects kept in held or in the two optionals, valid until TearDown, so
// a test may combine them freely but must not keep them longer.
class LightShadersGLTest : public litscenetest::LitSceneGLTest
{
protected:
    static void SetUpTestSuite()
    {
        LitSceneGLTest::SetUpTestSuite();
        // The surface renderer's components read 2D layer generators.
        maskTestSupport3d::ensureMaskLibraries();
        auto& top = qel::getTopLevelLibrary();
        // Suite set-up can run more than once in a process, as with repeated runs, and the library
        // stays registered after the suite. Without this test a second library with the same class
        // would be added.
        if (top.findChildLibrary ("LightShaderTests") == nullptr)
        {
            auto* library = new LightShaderTestLibrary();
            // The library is put under the top-level one before it is initialized, and
            // TestCheckerTexture can be found by name only once that has happened.
            top.addChildLibrary (library);
            library->initialize();
        }
    }

    void SetUp() override
    {
        LitSceneGLTest::SetUp();
        // A skip or fatal failure in the base class's SetUp returns from that function only, so it
        // has to be asked for here. TearDown copes with the early return: clearing an empty list
        // and resetting empty optionals does nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Left at its declared defaults, which falloff() has to reproduce; a change of those
        // defaults shows up as wrong expected values in the tests of attenuated lights.
        falloffFunction.emplace (make<vimor::FalloffFunction> ("FalloffFunction(PositiveMeters)"));
        whiteMap.emplace (make<vimor::UniformDirectionalMap> ("UniformDirectionalMap"));
        ASSERT_NE (falloffFunction->get(), nullptr);
        ASSERT_NE (whiteMap->get(), nullptr);
        (*whiteMap)->color.setRGBA (1.0, 1.0, 1.0, 1.0);
    }

    void TearDown() override
    {
        // The test's objects are let go here, before the base class tears down what its own SetUp
        // made. The shaders in held go first, then the map and function that they share.
        held.clear();
        whiteMap.reset();
        falloffFunction.reset();
        LitSceneGLTest::TearDown();
    }

    /** A new object of the class named, with its declared defaults, held by the test. */
    template <class T>
    T* make (const char* className)
    {
        auto* cls = qel::findClassByName (className);
        EXPECT_NE (cls, nullptr) << className;
        // An unknown class name and an object of the wrong type both end in null, each with a
        // recorded failure that does not stop the test by itself; this is why the tests assert on
        // the lights they get.
        auto* object = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
        EXPECT_NE (object, nullptr) << className;
        if (object != nullptr)
            held.emplace_back (object);
        return object;
    }

    // The shader holds the matrix and its inverse as separate fields, so they are set together;
    // moving a light by only one of them would leave the two at odds. The inverse is taken in
    // double precision and narrowed to float afterwards.
    static void place (vimor::StandardLightShader& light, const glm::dmat4& world)
    {
        light.lightWorldMatrix.setMatrix (glm::mat4 (world));
        light.inverseLightWorldMatrix.setMatrix (glm::mat4 (glm::inverse (world)));
    }

    /** A light of that class 2 m up with the default falloff over 10 m. */
    template <class T>
    T* attenuated (const char* className, const glm::dmat4& world)
    {
        auto* light = make<T> (className);
        place (*light, world);
        // All attenuated lights of a test share this one function object, so editing it would
        // change each of them. The radius of 10 m is the distance at which falloff() reaches zero.
        light->attenuation.set (falloffFunction->get(), true);
        light->influenceRadius.setValue (10.0);
        return light;
    }

    // With the white map the light's colour is 1, which leaves falloff and cosine alone in the
    // result. The radius counts twice in the expected distance: with 0.5, the point 2 m straight
    // below gets falloff (1.0) = 0.81 instead of falloff (2.0) = 0.64.
    vimor::PointLightShader* pointLight (double radius)
    {
        auto* light = attenuated<vimor::PointLightShader> ("PointLightShader", glm::translate (glm::dmat4 (1.0), pointLightPosition));
        light->map.set (whiteMap->get(), true);
        light->radius.setValue (radius);
        return light;
    }

    /** A white spot of 25 degrees looking down: its map is a step at 25 degrees. */
    vimor::PointLightShader* spotLight()
    {
        auto* step = make<vimor::FalloffFunction> ("FalloffFunction(PositiveMeters)");
        // Exponent 0 flattens the falloff to 1 over its whole interval, which makes the cone's
        // edge a step. The class is declared for metres, but what goes into the interval here is
        // an angle in radians, from 0 to about 0.436.
        step->exponent.setValue (0.0);
        step->interval.setBeginEnd (0.0, glm::radians (25.0));
        auto* map = make<vimor::SpotDirectionalMap> ("SpotDirectionalMap");
        map->color.setRGBA (1.0, 1.0, 1.0, 1.0);
        // Black outside the cone, so that the pixels there are expected at exactly zero; its
        // opaque alpha adds no light.
        map->backgroundColor.setRGBA (0.0, 0.0, 0.0, 1.0);
        map->radialAttenuation.set (step, true);
        // The cone's axis is the light's local -Z, so unlike the plain point light this one needs
        // a rotation and not only a position.
        auto* light = attenuated<vimor::PointLightShader> ("PointLightShader", lookingDown);
        light->map.set (map, true);
        return light;
    }

    /** A 1 × 1 m rectangle at world emitting texture, viewing angles (0, 90 degrees). */
    vimor::RectangularLightShader* rectangularLight (const glm::dmat4& world, int side, vimor::Texture* texture)
    {
        // The rectangle covers local (0, 0) to (1, 1) at z = 0, so world places its corner, not
        // its centre. Side 0 lights where local z is positive, 1 where it is not, 2 both ways.
        auto* light = attenuated<vimor::RectangularLightShader> ("RectangularLightShader", world);
        light->size.setSize (1.0, 1.0);
        light->texture.set (texture, true);
        light->side.setValue (side);
        // A pair of centre and half angle: centred on the rectangle's normal and reaching 90
        // degrees to each side, so the light fades to nothing only at its own plane.
        light->horizontalViewingAngle.setValue (0.0, M_PI / 2.0);
        light->verticalViewingAngle.setValue (0.0, M_PI / 2.0);
        return light;
    }

    vimor::DirectionalLightShader* directionalLight()
    {
        auto* light = make<vimor::DirectionalLightShader> ("DirectionalLightShader");
        // lookAt gives the matrix from the world to the light with local -Z along travel, so its
        // inverse is the light's world matrix. The up vector is -Z because travel points mostly
        // down, which would make the usual +Y nearly parallel to it.
        place (*light, glm::inverse (glm::lookAt (glm::dvec3 (0.0), travel, glm::dvec3 (0.0, 0.0, -1.0))));
        // The shared empty depth map stands for no shadow, in keeping with the expected formulas,
        // which have no shadow term.
        light->depthMap.set (&vimor::EmptyDepthMap::getShared(), true);
        return light;
    }

    template <class T>
    T* projectorLight (const char* className, vimor::Texture* texture)
    {
        auto* light = attenuated<T> (className, projectorWorld);
        light->colorTexture.set (texture, true);
        light->depthMap.set (&vimor::EmptyDepthMap::getShared(), true);
        // Only the projection, with the canvas mapping: the light's place comes from the world
        // matrices set by attenuated().
        light->frustumMatrix.setMatrix (glm::mat4 (projectorFrustum));
        // Has to equal the near distance in projectorFrustum. The plain projector's falloff starts
        // at this plane, so the expected values take 0.5 off the distance.
        light->nearPlane.setValue (0.5);
        return light;
    }

    vimor::Texture* uniformTexture (double level)
    {
        auto* texture = make<vimor::UniformTexture> ("UniformTexture");
        texture->color.setRGBA (level, level, level, 1.0);
        return texture;
    }

    /** A plane node drawn by the classic surface renderer at that shininess. */
    Holder<vimor::Node> classicPlane (double shininess)
    {
        // Made by the scene helper and not by the fixture's make, so the renderer is not in held;
        // it goes into the plane node, and the returned Holder keeps that node for the caller.
        auto* renderer = scenetest::make<vimor::SurfaceNodeRenderer> ("SurfaceNodeRenderer");
        EXPECT_NE (renderer, nullptr);
        renderer->side.setValue (vimor::SurfaceSide::both);
        for (int i = 0; i < renderer->components.size(); ++i)
        {
            renderer->components[i]->setActive (true);
            // The components are of different classes, so the shininess is looked up by name, and
            // those without such a variable are passed over. At 0 the expected colours have no
            // half-vector term, at 50 they have one.
            if (auto* s = dynamic_cast<qel::Real*> (renderer->components[i]->findVariable ("shininess")))
                s->setValue (shininess);
        }
        return Holder<vimor::Node> (makePlaneNode (renderer));
    }

    /** The whole image drawn under lights, as floats, rows from the bottom. */
    std::vector<glm::vec4> render (vimor::Node& node, const std::vector<vimor::LightShader*>& lights)
    {
        // The order matters: the target is begun, the lights are pushed before the node draws and
        // popped after it, and the pixels are read before the target is finished. Each call pops
        // as many lights as it pushed, so the next one starts without them.
        auto& renderer = beginFloatTarget();
        renderer.pushLights (lights);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        node.render (renderer, pass);
        renderer.popLights ((int) lights.size());
        std::vector<glm::vec4> pixels ((size_t) (width * height));
        // glReadPixels reads from the framebuffer bound for reading, while the node was drawn into
        // the one bound for drawing. Without this line the pixels could come from another
        // framebuffer.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, pixels.data());
        target->finishRender (1);
        return pixels;
    }

    // Rows run from the bottom up, as OpenGL delivers them. The index is not checked: x must be
    // below width and y below height.
    static glm::vec4 at (const std::vector<glm::vec4>& pixels, int x, int y) { return pixels[(size_t) (y * width + x)]; }

    /** Every pixel. */
    static std::vector<std::array<int, 2>> allPixels()
    {
        std::vector<std::array<int, 2>> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back ({ x, y });
        return pixels;
    }

    // Optional because the function can only be made in SetUp, once the libraries are there; after
    // a skipped SetUp it stays empty.
    std::optional<Holder<vimor::FalloffFunction>> falloffFunction;
    // One map for all lights made by pointLight() within a test, so a change of its colour reaches
    // each of them. SetUp makes a new one for the next test.
    std::optional<Holder<vimor::UniformDirectionalMap>> whiteMap;
    std::vector<Holder<qel::Object>> held;
};

//==============================================================================
/** The classic colour of the rectangle at world (size 1, viewing angles 90 degrees) at p, with
    the texture's colour at the sampled point. */
Vec3 rectangleColour (const glm::dmat4& world, int side, glm::dvec3 p, const std::function<Vec3 (glm::dvec2)>& texture)
{
    // The work is done in the rectangle's own space, where it is the unit square at z = 0 and z is
    // the distance from its plane. For facingDown the point (1.5, 0, 0) becomes (2, 0.5, 1).
    const glm::dvec3 s = transformPoint (glm::inverse (world), p);
    // Side 0 passes points with z above 0, side 1 those with z at or below 0, and side 2 passes
    // both.
    if (! (side == 2 || ((side == 0) == (s.z > 0.0))))
        return Vec3 (0.0);
    // The nearest point of the square. For (2, 0.5, 1) it is (1, 0.5, 0).
    glm::dvec3 q = glm::clamp (s, glm::dvec3 (0.0), glm::dvec3 (1.0, 1.0, 0.0));
    // A direction, hence w = 0, which keeps the rectangle's position out of it.
    const glm::dvec3 n = glm::normalize (glm::dvec3 (glm::inverse (world) * glm::dvec4 (up, 0.0)));
    const double grazing = std::sin (glm::radians (20.0));
    // When the plane's normal lies within 20 degrees of the rectangle's plane, the sample moves
    // along the normal's in-plane part, the further the more distant the point. For the upright
    // rectangle n.z is 0, so 1.5 m in front the shift is 0.342 x 1.5, about 0.51. The result is
    // not clamped again and may lie outside the square.
    if (std::abs (n.z) < grazing)
        q += (grazing - std::abs (n.z)) * std::abs (s.z) * glm::normalize (glm::dvec3 (n.x, n.y, 0.0));
    const glm::dvec3 l = s - q;
    // The angle off the rectangle's normal as a share of 90 degrees, taken separately across and
    // up. An offset of 1 at a depth of 1 is 45 degrees, so hr is 0.5 and its factor 1 - 0.25 =
    // 0.75.
    const double hr = std::min (1.0, std::abs (std::atan2 (l.x, std::abs (l.z))) / (M_PI / 2.0));
    const double vr = std::min (1.0, std::abs (std::atan2 (l.y, std::abs (l.z))) / (M_PI / 2.0));
    const double angular = std::max (0.0, 1.0 - hr * hr) * std::max (0.0, 1.0 - vr * vr);
    const glm::dvec3 lightPosition = transformPoint (world, q);
    // Distance and cosine are taken in the world from the sampled point, not from the rectangle's
    // centre. For facingDown and a white texture the point (1.5, 0, 0) gets 0.737 x 0.75 x 0.707,
    // about 0.391.
    return falloff (glm::distance (lightPosition, p)) * texture (glm::dvec2 (q)) * angular * cosineTowards (lightPosition, p);
}

TEST_F (LightShadersGLTest, EachKindOfLightGivesItsClassicFormula)
{
    // The quarter turn about X points the local +Z, the rectangle's front, down at the plane. The
    // offset of half a metre centres the unit square over the origin at a height of 1 m.
    const glm::dmat4 facingDown = glm::translate (glm::dmat4 (1.0), glm::dvec3 (-0.5, 1.0, -0.5)) * glm::rotate (glm::dmat4 (1.0), glm::radians (90.0), glm::dvec3 (1, 0, 0));
    // Turned the other way, the local Y runs along world -Z, so the corner starts at z = +0.5 to
    // cover the same square as facingDown.
    const glm::dmat4 facingUp = glm::translate (glm::dmat4 (1.0), glm::dvec3 (-0.5, 1.0, 0.5)) * glm::rotate (glm::dmat4 (1.0), glm::radians (-90.0), glm::dvec3 (1, 0, 0));
    // Standing upright at x = -1.5 and facing +X: the plane's normal lies in the rectangle's
    // plane, so samples move up by sin 20 degrees times the distance.
    const glm::dmat4 upright = glm::translate (glm::dmat4 (1.0), glm::dvec3 (-1.5, 0.2, 0.5)) * glm::rotate (glm::dmat4 (1.0), glm::radians (90.0), glm::dvec3 (0, 1, 0));
    const auto white = [] (glm::dvec2) { return Vec3 (1.0); };
    // What UVTexture is expected to show: the coordinates in red and green, with blue at 1. A
    // sample taken at the wrong place therefore shows in the colour itself.
    const auto uv = [] (glm::dvec2 q) { return Vec3 (q.x, q.y, 1.0); };

    // The light is a function, called within the case's own trace, so that failures while building
    // it are reported under its name. The expected colour is a function of the world point on the
    // plane.
    struct Case
    {
        const char* name;
        std::function<vimor::LightShader*()> light;
        std::function<Vec3 (glm::dvec3)> expected;
        double shininess = 0.0;
    };
    // The one-sided rectangles that do light the plane are compared with side 2 of the formula:
    // the whole plane lies on their lit side, so both must agree. Their counterparts with the
    // other side must give exact black, which catches a swapped front and back.
    const Case cases[] = {
        { "ambient: diffuseColor times the diffuse colour",
          [&] {
              auto* light = make<vimor::AmbientLightShader> ("AmbientLightShader");
              light->diffuseColor.setValue (0.1, 0.1, 0.1);
              return light;
          },
          [] (glm::dvec3) { return Vec3 (0.1); } },
        { "point light 2 m up: falloff of the distance times the cosine", [&] { return pointLight (0.0); },
          [] (glm::dvec3 p) { return Vec3 (falloff (glm::distance (pointLightPosition, p)) * cosineTowards (pointLightPosition, p)); } },
        { "point light of radius 0.5: the sphere's nearest point, its radius off the distance once more", [&] { return pointLight (0.5); },
          [] (glm::dvec3 p) { return Vec3 (falloff (glm::distance (pointLightPosition, p) - 1.0) * cosineTowards (pointLightPosition, p)); } },
        { "rectangle facing down, both sides", [&] { return rectangularLight (facingDown, 2, uniformTexture (1.0)); },
          [&] (glm::dvec3 p) { return rectangleColour (facingDown, 2, p, white); } },
        { "rectangle facing down lights its front", [&] { return rectangularLight (facingDown, 0, uniformTexture (1.0)); },
          [&] (glm::dvec3 p) { return rectangleColour (facingDown, 2, p, white); } },
        { "rectangle facing down lights nothing behind", [&] { return rectangularLight (facingDown, 1, uniformTexture (1.0)); }, [] (glm::dvec3) { return Vec3 (0.0); } },
        { "rectangle facing up lights its back", [&] { return rectangularLight (facingUp, 1, uniformTexture (1.0)); },
          [&] (glm::dvec3 p) { return rectangleColour (facingUp, 2, p, white); } },
        { "rectangle facing up lights nothing in front", [&] { return rectangularLight (facingUp, 0, uniformTexture (1.0)); }, [] (glm::dvec3) { return Vec3 (0.0); } },
        { "upright rectangle: the grazing plane samples above the nearest point", [&] { return rectangularLight (upright, 2, uniformTexture (1.0)); },
          [&] (glm::dvec3 p) { return rectangleColour (upright, 2, p, white); } },
        { "rectangle textured: the texture at the sampled point", [&] { return rectangularLight (facingDown, 2, make<vimor::UVTexture> ("UVTexture")); },
          [&] (glm::dvec3 p) { return rectangleColour (facingDown, 2, p, uv); } },
        { "directional: the cosine", [&] { return directionalLight(); }, [] (glm::dvec3) { return Vec3 (std::max (0.0, glm::dot (-travel, up))); } },
        { "directional at shininess 50: the half-vector term added",
          [&] { return directionalLight(); },
          [] (glm::dvec3 p) {
              // The half vector lies between the direction to the eye and the one to the light,
              // which is -travel. The eye is at a finite distance, so it changes from pixel to
              // pixel although the light's direction does not.
              const glm::dvec3 h = glm::normalize (glm::normalize (glm::dvec3 (litscenetest::LitSceneGLTest::eye()) - p) - travel);
              // The sum is not capped at 1: near the highlight it approaches 1.94, which the
              // floating-point target can hold.
              return Vec3 (std::max (0.0, glm::dot (-travel, up)) + std::pow (std::max (0.0, glm::dot (h, up)), 50.0));
          },
          50.0 },
        { "video projector, white image, contrast unset: the inverse square, no black level",
          [&] { return projectorLight<vimor::VideoProjectorLightShader> ("VideoProjectorLightShader", uniformTexture (1.0)); },
          [] (glm::dvec3 p) { return Vec3 (videoProjectorWhite (p)); } },
        { "video projector, black image: 1/contrast of white",
          [&] {
              auto* light = projectorLight<vimor::VideoProjectorLightShader> ("VideoProjectorLightShader", uniformTexture (0.0));
              // The black level is white divided by the contrast, so even a black image lights the
              // plane within the frustum: straight below, 0.111 / 50, about 0.0022.
              light->contrast.setValue (50.0);
              return light;
          },
          [] (glm::dvec3 p) { return Vec3 (videoProjectorWhite (p) / 50.0); } },
        { "group at 0.5 of a point and a directional light: half their sum",
          [&] {
              auto* group = make<vimor::GroupLightShader> ("GroupLightShader");
              // The intensity scales the sum of the children, not just one of them: at the origin
              // 0.5 x (0.64 + 0.941), about 0.79.
              group->intensity.setValue (0.5);
              group->lights.add (pointLight (0.0), true, true);
              group->lights.add (directionalLight(), true, true);
              return group;
          },
          [] (glm::dvec3 p) { return Vec3 (0.5 * (falloff (glm::distance (pointLightPosition, p)) * cosineTowards (pointLightPosition, p) + glm::dot (-travel, up))); } },
        { "reference at 0.5 of a directional light: half of it",
          [&] {
              auto* reference = make<vimor::ReferenceLightShader> ("ReferenceLightShader");
              // Half of the constant cosine, about 0.47. The classic renderer applies this
              // intensity, while the physically based test expects the same reference to pass its
              // rays unscaled.
              reference->intensity.setValue (0.5);
              reference->light.set (directionalLight(), true);
              return reference;
          },
          [] (glm::dvec3) { return Vec3 (0.5 * glm::dot (-travel, up)); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new plane for each case, because the shininess belongs to the plane's renderer and not
        // to the light.
        auto node = classicPlane (c.shininess);
        auto* light = c.light();
        ASSERT_NE (light, nullptr);
        const auto pixels = render (*node, { light });
        for (const auto& s : samplePixels())
        {
            const Vec3 want = c.expected (worldAt (s[0], s[1]));
            const auto got = at (pixels, s[0], s[1]);
            // The tolerance is absolute up to a value of 1 and relative above it, so bright pixels
            // are not held to a finer relative precision than the rest.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR (got[k], want[k], 2e-3 * std::max (1.0, want[k])) << "pixel " << s[0] << ", " << s[1] << ", channel " << k;
            EXPECT_NEAR (got.a, 1.0f, 1e-5);
        }
    }
}

TEST_F (LightShadersGLTest, APointLightWithoutRadiusFollowsItsMatrixFromFrameToFrame)
{
    // Its position reaches the program as a vector made from the matrix: each move must carry it.
    auto node = classicPlane (0.0);
    // One light is made once and moved between the renders. A new light for each position would
    // not show whether a matrix edited after the first draw still gets through.
    auto* light = pointLight (0.0);
    ASSERT_NE (light, nullptr);
    for (const glm::dvec3 position : { pointLightPosition, glm::dvec3 (1.0, 1.5, -0.5), glm::dvec3 (-0.5, 3.0, 0.5) })
    {
        SCOPED_TRACE (testing::Message() << "light at " << position.x << ", " << position.y << ", " << position.z);
        place (*light, glm::translate (glm::dmat4 (1.0), position));
        const auto pixels = render (*node, { light });
        for (const auto& s : samplePixels())
        {
            const auto p = worldAt (s[0], s[1]);
            // With radius 0 nothing is taken off the distance. The red channel is enough, since
            // light and plane are white.
            const double want = falloff (glm::distance (position, p)) * cosineTowards (position, p);
            EXPECT_NEAR (at (pixels, s[0], s[1]).r, want, 2e-3 * std::max (1.0, want)) << "pixel " << s[0] << ", " << s[1];
        }
    }
}

TEST_F (LightShadersGLTest, ASpotLightLightsItsConeOnly)
{
    auto node = classicPlane (0.0);
    const auto pixels = render (*node, { spotLight() });
    int inside = 0, outside = 0;
    for (const auto& s : allPixels())
    {
        const glm::dvec3 p = worldAt (s[0], s[1]);
        // The angle between the cone's axis, straight down, and the ray from the light to the
        // plane. At a height of 2 m, 25 degrees is a circle of about 0.93 m around the origin.
        const double angle = std::acos (glm::dot (glm::normalize (p - pointLightPosition), glm::dvec3 (0.0, -1.0, 0.0)));
        // Pixels between 23.5 and 26.5 degrees are left out: so near a step, a small difference in
        // the angle decides between full light and none.
        if (std::abs (angle - glm::radians (25.0)) < glm::radians (1.5))
            continue;
        const bool lit = angle < glm::radians (25.0);
        (lit ? inside : outside) += 1;
        const double want = lit ? falloff (glm::distance (pointLightPosition, p)) * cosineTowards (pointLightPosition, p) : 0.0;
        EXPECT_NEAR (at (pixels, s[0], s[1]).g, want, 2e-3) << "pixel " << s[0] << ", " << s[1] << " at " << glm::degrees (angle) << " degrees";
    }
    // Both regions must hold more than 20 pixels; otherwise a view that missed the cone, or saw
    // nothing else, would pass without testing the edge.
    EXPECT_GT (inside, 20);
    EXPECT_GT (outside, 20);
}

TEST_F (LightShadersGLTest, APointLightsMapColourTimesItsDiffuseColourFollowsEveryEditFromFrameToFrame)
{
    // A uniform map's colour reaches the program already multiplied by the light's colours (made
    // on the CPU), a spot map's through its look-up: each edit of either, between two frames, must
    // reach the pixels as map colour x diffuse colour x falloff x cosine.
    auto node = classicPlane (0.0);
    struct Frame
    {
        glm::dvec3 map, diffuse;
    };
    // After the white start each frame changes one factor only: the map, then the diffuse colour,
    // then the map again. A stale product of the two thus shows in the frame where it arises. The
    // last frame expects 0.05, 0.9 and 0.125 before falloff and cosine.
    const Frame frames[] = { { { 1.0, 1.0, 1.0 }, { 1.0, 1.0, 1.0 } },
                             { { 0.8, 0.4, 0.2 }, { 1.0, 1.0, 1.0 } },
                             { { 0.8, 0.4, 0.2 }, { 0.5, 1.0, 0.25 } },
                             { { 0.1, 0.9, 0.5 }, { 0.5, 1.0, 0.25 } } };
    struct Case
    {
        const char* name;
        vimor::PointLightShader* light;
        /** The lit share of the light at p (the spot's cone), or a negative number to skip p. */
        std::function<double (glm::dvec3)> share;
    };
    // Each light is made once here and then goes through all the frames, which is what puts values
    // kept from an earlier frame to the test.
    const Case cases[] = {
        { "uniform map", pointLight (0.0), [] (glm::dvec3) { return 1.0; } },
        { "spot map", spotLight(), [] (glm::dvec3 p) {
             const double angle = std::acos (glm::dot (glm::normalize (p - pointLightPosition), glm::dvec3 (0.0, -1.0, 0.0)));
             // The same band of 1.5 degrees around the cone's edge as in the cone's own test; -1
             // tells the loop to skip the pixel, while 0 demands black.
             if (std::abs (angle - glm::radians (25.0)) < glm::radians (1.5))
                 return -1.0;
             return angle < glm::radians (25.0) ? 1.0 : 0.0;
         } },
    };
    for (const auto& c : cases)
    {
        ASSERT_NE (c.light, nullptr);
        auto* map = c.light->map.get();
        // The two maps are of different classes, so the colour is found by its variable name. A
        // map without one gives null and ends the test before anything is drawn.
        auto* colour = map != nullptr ? qel::dynamicCast<qel::ColorWithAlpha> (map->findVariable ("color")) : nullptr;
        ASSERT_NE (colour, nullptr) << c.name;
        for (const auto& f : frames)
        {
            SCOPED_TRACE (testing::Message() << c.name << ", map " << f.map.x << " " << f.map.y << " " << f.map.z << ", diffuse " << f.diffuse.x << " " << f.diffuse.y << " " << f.diffuse.z);
            // For the uniform map this edits the fixture's shared white map, which stays coloured
            // afterwards. The spot case does not notice, as it has a map of its own.
            colour->setRGBA (f.map.x, f.map.y, f.map.z, 1.0);
            c.light->diffuseColor.setValue (f.diffuse.x, f.diffuse.y, f.diffuse.z);
            const auto pixels = render (*node, { c.light });
            int lit = 0;
            for (const auto& s : allPixels())
            {
                const glm::dvec3 p = worldAt (s[0], s[1]);
                const double share = c.share (p);
                if (share < 0.0)
                    continue;
                lit += share > 0.0 ? 1 : 0;
                const glm::dvec3 want = share * falloff (glm::distance (pointLightPosition, p)) * cosineTowards (pointLightPosition, p) * f.map * f.diffuse;
                const auto got = at (pixels, s[0], s[1]);
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR (got[k], want[k], 2e-3) << "pixel " << s[0] << ", " << s[1] << ", channel " << k;
            }
            // Makes sure that lit pixels were really compared, since a frame of skipped and black
            // ones alone would say nothing about the colours.
            EXPECT_GT (lit, 20);
        }
    }
}

TEST_F (LightShadersGLTest, AProjectorThrowsEachCheckerCellOnItsProjectedCentre)
{
    auto node = classicPlane (0.0);
    auto* light = projectorLight<vimor::ProjectorLightShader> ("ProjectorLightShader", make<TestCheckerTexture> ("TestCheckerTexture"));
    const auto pixels = render (*node, { light });
    // The same mapping that projected() applies, kept as one matrix because it is used for each
    // pixel of the search.
    const glm::dmat4 toImage = projectorFrustum * glm::inverse (projectorWorld);
    const glm::dvec3 l = transformPoint (projectorWorld, glm::dvec3 (0.0));
    for (const glm::dvec2 centre : { glm::dvec2 (0.25, 0.25), glm::dvec2 (0.75, 0.25), glm::dvec2 (0.25, 0.75), glm::dvec2 (0.75, 0.75) })
    {
        // The pixel whose plane point projects nearest the cell's centre.
        std::array<int, 2> best {};
        double bestDistance = 1e9;
        // The distance is measured in the image, not on the plane. On a tie the first pixel found
        // stays.
        for (const auto& s : allPixels())
            if (const double d = glm::distance (glm::dvec2 (transformPoint (toImage, worldAt (s[0], s[1]))), centre); d < bestDistance)
            {
                bestDistance = d;
                best = s;
            }
        SCOPED_TRACE (testing::Message() << "cell at " << centre.x << ", " << centre.y);
        // The cell's borders are 0.25 from its centre, so a pixel within 0.1 lies well inside it
        // and cannot take a neighbour's colour.
        ASSERT_LT (bestDistance, 0.1);
        const glm::dvec3 p = worldAt (best[0], best[1]);
        // The colour is looked up where the chosen pixel really falls, not at the centre. The
        // falloff counts from the near plane: at 3 m it is falloff (2.5) = 0.5625. A flipped or
        // mirrored image would give another cell's colour.
        const Vec3 want = checkerColour (glm::dvec2 (transformPoint (toImage, p))) * cosineTowards (l, p) * falloff (glm::distance (l, p) - 0.5);
        const auto got = at (pixels, best[0], best[1]);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR (got[k], want[k], 2e-3) << "channel " << k;
    }
}

TEST_F (LightShadersGLTest, PhysicallyBasedRaysOfEachKindMatchTheReference)
{
    const glm::dmat4 facingDown = glm::translate (glm::dmat4 (1.0), glm::dvec3 (-0.5, 1.0, -0.5)) * glm::rotate (glm::dmat4 (1.0), glm::radians (90.0), glm::dvec3 (1, 0, 0));
    const glm::dvec3 projector = transformPoint (projectorWorld, glm::dvec3 (0.0));
    const glm::dmat4 toImage = projectorFrustum * glm::inverse (projectorWorld);
    // Instead of a finished colour each case gives the rays that the light should send to a point,
    // and computePBR turns them into the expected pixel. A light that does not reach the point
    // gives an empty list.
    struct Case
    {
        const char* name;
        std::function<vimor::LightShader*()> light;
        std::function<std::vector<pbrreference::Ray> (glm::dvec3)> rays;
    };
    const Case cases[] = {
        { "ambient casts no ray", [&] { return make<vimor::AmbientLightShader> ("AmbientLightShader"); }, [] (glm::dvec3) { return std::vector<pbrreference::Ray> {}; } },
        { "point light: one ray at the falloff", [&] { return pointLight (0.0); },
          [] (glm::dvec3 p) { return std::vector { rayTowards (pointLightPosition, p, Vec3 (falloff (glm::distance (pointLightPosition, p)))) }; } },
        { "rectangle: one ray from its nearest point, the angular term in its colour",
          [&] { return rectangularLight (facingDown, 2, uniformTexture (1.0)); },
          [&] (glm::dvec3 p) {
              // The short form of rectangleColour(): the plane faces this rectangle squarely, so
              // there is no grazing shift, and it lies 1 m in front of it, so both angles stay
              // below 90 degrees and need no limit.
              const glm::dvec3 s = transformPoint (glm::inverse (facingDown), p), q = glm::clamp (s, glm::dvec3 (0.0), glm::dvec3 (1.0, 1.0, 0.0)), l = s - q;
              const double hr = std::abs (std::atan2 (l.x, std::abs (l.z))) / (M_PI / 2.0), vr = std::abs (std::atan2 (l.y, std::abs (l.z))) / (M_PI / 2.0);
              const glm::dvec3 lightPosition = transformPoint (facingDown, q);
              // The plane's cosine is left out of the radiance, in contrast to the classic
              // formula; the angular term belongs to the rectangle and stays in.
              return std::vector { rayTowards (lightPosition, p, Vec3 (falloff (glm::distance (lightPosition, p)) * (1.0 - hr * hr) * (1.0 - vr * vr))) };
          } },
        { "directional: the cosine in the colour", [&] { return directionalLight(); },
          [] (glm::dvec3) { return std::vector { pbrreference::Ray { -travel, Vec3 (glm::dot (-travel, up)) } }; } },
        { "projector: the cell's colour at the falloff from the near plane",
          [&] { return projectorLight<vimor::ProjectorLightShader> ("ProjectorLightShader", make<TestCheckerTexture> ("TestCheckerTexture")); },
          [&] (glm::dvec3 p) {
              // Outside the frustum there must be no ray at all, which is tested before the
              // checker's colour is looked up, since that has an answer for coordinates beyond the
              // image too.
              if (! insideProjector (p))
                  return std::vector<pbrreference::Ray> {};
              return std::vector { rayTowards (projector, p, checkerColour (glm::dvec2 (transformPoint (toImage, p))) * falloff (glm::distance (projector, p) - 0.5)) };
          } },
        { "reference at 0.5: the rays pass unscaled",
          [&] {
              auto* reference = make<vimor::ReferenceLightShader> ("ReferenceLightShader");
              // Set to a value other than 1 on purpose of the comparison: the expected ray is that
              // of the plain directional light, so a factor of 0.5 applied anywhere would fail the
              // case.
              reference->intensity.setValue (0.5);
              reference->light.set (directionalLight(), true);
              return reference;
          },
          [] (glm::dvec3) { return std::vector { pbrreference::Ray { -travel, Vec3 (glm::dot (-travel, up)) } }; } },
    };
    auto* renderer = scenetest::make<vimor::PBRSurfaceNodeRenderer> ("PBRSurfaceNodeRenderer");
    ASSERT_NE (renderer, nullptr);
    // One plane and one renderer serve all the cases, so the renderer also has to follow the
    // change from one kind of light to the next.
    Holder<vimor::Node> node (makePlaneNode (renderer));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto* light = c.light();
        ASSERT_NE (light, nullptr);
        const auto pixels = render (*node, { light });
        for (const auto& s : samplePixels())
        {
            const glm::dvec3 p = worldAt (s[0], s[1]);
            // Pixels on a checker cell's border take either colour: left out.
            const glm::dvec2 image (transformPoint (toImage, p));
            // Applied to each case, not only to the projector's, so all kinds are compared at the
            // same pixels. The band is 0.02 of the image to either side of the middle lines.
            if (std::abs (image.x - 0.5) < 0.02 || std::abs (image.y - 0.5) < 0.02)
                continue;
            // Both sides use the same point, normal and eye, so a difference comes down to the
            // rays or the shading. For the ambient light the list is empty and the pixel must
            // match a surface without any ray.
            const auto want = pbrreference::computePBR (p, up, Vec3 (eye()), {}, c.rays (p));
            const auto got = at (pixels, s[0], s[1]);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR (got[k], want[k], 1e-3 * std::max (1.0, want[k])) << "pixel " << s[0] << ", " << s[1] << ", channel " << k;
        }
    }
}

} // namespace lightShadersGLTest
