// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/Graphics/BlendingModeTechnique.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <utility>
#include <vector>

namespace vimor
{
namespace
{
// Each thread has its own current instance. The pointer does not own it.
thread_local GraphicsStandardResources* threadResources = nullptr;

constexpr float twoPi = 6.2831853f;

// Builds a unit square of n by n cells facing +Z, with texture coordinates equal to the position.
// Row i, column j is vertex i * side + j, which both primitives rely on. n must be at least 1,
// because positions are divided by it. For n = 4 there are 25 vertices and 40 strip indices.
void buildGrid (OwnedBufferArrayGeometry& grid, int n)
{
    const auto side = (std::uint32_t) n + 1;
    grid.reserveVertices (side * side, true, true, true);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            grid.addVertex ({ (float) j / (float) n, (float) i / (float) n, 0.0f }, { 0.0f, 0.0f, 1.0f }, { (float) j / (float) n, (float) i / (float) n });

    grid.addPrimitive ("Grid", graphics::PrimitiveType::triangleStrip, (std::uint32_t) (n * (n + 1) * 2));
    for (std::uint32_t i = 0; i <= (std::uint32_t) n; ++i)
    {
        // Each row is a strip of its own; without the restart, triangles would stretch from the
        // end of one row to the start of the next. The last turn, i equal to n, only restarts and
        // adds no index.
        grid.restartPrimitive();
        if (i < (std::uint32_t) n)
            for (std::uint32_t j = 0; j < side; ++j)
            {
                // Alternates between a vertex and the one above it in the next row. For n = 1 the
                // strip is 0, 2, 1, 3.
                grid.addIndex (i * side + j);
                grid.addIndex (i * side + j + side);
            }
    }

    // Reuses the same vertices, first along the rows and then along the columns. For n = 1 the
    // strips are 0-1, 2-3, 0-2 and 1-3.
    grid.addPrimitive ("Wireframe", graphics::PrimitiveType::lineStrip, side * side);
    for (std::uint32_t i = 0; i < side; ++i)
    {
        grid.restartPrimitive();
        for (std::uint32_t j = 0; j < side; ++j)
            grid.addIndex (i * side + j);
    }
    for (std::uint32_t j = 0; j < side; ++j)
    {
        grid.restartPrimitive();
        for (std::uint32_t i = 0; i < side; ++i)
            grid.addIndex (i * side + j);
    }
}

// Spreads n vertices evenly over x from 0 to 1, both ends included. n must be at least 2, since
// the step is 1 / (n - 1). No primitive or index is added.
void buildLineOfVertices (OwnedBufferArrayGeometry& line, int n, float y)
{
    for (int i = 0; i < n; ++i)
        line.addVertex ({ (float) i / (float) (n - 1), y, 0.0f }, glm::vec3 (0.0f), glm::vec2 (0.0f));
}

// The three circles are interleaved: point i of circle axis is vertex 3 * i + axis. Strip "x" lies
// in the XY plane, "y" in XZ and "z" in YZ. For i = 25, a quarter turn, vertices 75 to 77 are
// about (0,1,0), (0,0,1) and (0,0,1).
void buildAxisCircles (OwnedBufferArrayGeometry& circles)
{
    for (int i = 0; i < 100; ++i)
    {
        // The last point is at 99/100 of a turn, so the first one is not repeated.
        const float a = twoPi * (float) i / 100.0f;
        const glm::vec2 uv (std::cos (a), std::sin (a));
        circles.addVertex ({ std::cos (a), std::sin (a), 0.0f }, { 0.0f, 0.0f, 1.0f }, uv);
        circles.addVertex ({ std::cos (a), 0.0f, std::sin (a) }, { 0.0f, 1.0f, 0.0f }, uv);
        circles.addVertex ({ 0.0f, std::cos (a), std::sin (a) }, { 1.0f, 0.0f, 0.0f }, uv);
    }
    const char* names[] = { "x", "y", "z" };
    for (std::uint32_t axis = 0; axis < 3; ++axis)
    {
        circles.beginLineStrip (names[axis], 100);
        for (std::uint32_t i = 0; i < 100; ++i)
            circles.addIndex (3 * i + axis);
        if (axis == 0)
            circles.endLineStrip();
        else
            circles.endClosedLineStrip();
    }
}

/** Straight segments between pairs of points, as one "lines" primitive. */
void buildSegments (OwnedBufferArrayGeometry& geometry, const std::vector<std::pair<glm::vec3, glm::vec3>>& segments)
{
    // Every segment gets two vertices of its own, even where segments meet, so the indices below
    // simply count up: segment k uses 2k and 2k + 1.
    for (const auto& [from, to] : segments)
    {
        geometry.addVertex (from, glm::vec3 (0.0f), glm::vec2 (0.0f));
        geometry.addVertex (to, glm::vec3 (0.0f), glm::vec2 (0.0f));
    }
    geometry.addPrimitive ("lines", graphics::PrimitiveType::lines, (std::uint32_t) (2 * segments.size()));
    for (std::uint32_t i = 0; i < (std::uint32_t) (2 * segments.size()); ++i)
        geometry.addIndex (i);
}

/** Three great circles of radius 0.01 in line strips: the helper sphere, which its users scale. */
void buildHelperSphere (OwnedBufferArrayGeometry& sphere)
{
    std::vector<std::pair<glm::vec3, glm::vec3>> segments;
    constexpr int steps = 48;
    constexpr float r = 0.01f;
    for (int i = 0; i < steps; ++i)
    {
        // Both ends of the step are computed, so the last step ends at the full turn and closes
        // the circle. The 48 steps on three circles give 144 segments.
        const float a = twoPi * (float) i / (float) steps, b = twoPi * (float) (i + 1) / (float) steps;
        const float ca = r * std::cos (a), sa = r * std::sin (a), cb = r * std::cos (b), sb = r * std::sin (b);
        segments.push_back ({ { ca, sa, 0.0f }, { cb, sb, 0.0f } });
        segments.push_back ({ { ca, 0.0f, sa }, { cb, 0.0f, sb } });
        segments.push_back ({ { 0.0f, ca, sa }, { 0.0f, cb, sb } });
    }
    buildSegments (sphere, segments);
}

/** A camera in lines, looking down -Z from the origin: a body behind it and a lens in front. */
void buildCameraHelper (OwnedBufferArrayGeometry& camera)
{
    std::vector<std::pair<glm::vec3, glm::vec3>> segments;
    // The body spans z from 0.05 to 0.3 and the wide end of the lens lies at z = -0.1, so the
    // origin falls between them.
    const float w = 0.1f, h = 0.075f, front = 0.05f, back = 0.3f;
    const glm::vec3 corners[4] = { { -w, -h, 0.0f }, { w, -h, 0.0f }, { w, h, 0.0f }, { -w, h, 0.0f } };
    const float lens = 0.06f, lensZ = -0.1f;
    for (int i = 0; i < 4; ++i)
    {
        const auto& c = corners[i];
        // The modulo joins the last corner back to the first, which closes each outline.
        const auto& d = corners[(i + 1) % 4];
        const glm::vec3 cf (c.x, c.y, front), df (d.x, d.y, front), cb (c.x, c.y, back), db (d.x, d.y, back);
        segments.push_back ({ cf, df });
        segments.push_back ({ cb, db });
        segments.push_back ({ cf, cb });
        // Dividing by w and h reduces a corner to plus or minus 1, so the lens is square although
        // the body is not: corner (-0.1, -0.075) gives (-0.06, -0.06, -0.1).
        const glm::vec3 lc (c.x / w * lens, c.y / h * lens, lensZ), ld (d.x / w * lens, d.y / h * lens, lensZ);
        segments.push_back ({ lc, ld });
        // The lens flares forward: this edge starts at half the lens size on the front face,
        // (-0.03, -0.03, 0.05) for the first corner.
        segments.push_back ({ glm::vec3 (c.x / w * lens * 0.5f, c.y / h * lens * 0.5f, front), lc });
    }
    buildSegments (camera, segments);
}

/** The icons of the lights that shine along -Z, in lines: "directional" a unit arrow with three
    parallel rays, "spot" a small cone, "projector" a box with a lens. */
void buildLightHelper (OwnedBufferArrayGeometry& icon, const char* kind)
{
    std::vector<std::pair<glm::vec3, glm::vec3>> segments;
    // Wrapped in a String so that the comparisons below test the text and not the pointer. A kind
    // that is neither "directional" nor "spot" gets the projector icon.
    const juce::String k (kind);
    if (k == "directional")
    {
        // Each of the three rays is a shaft of length 1 with two short barbs at its tip, the first
        // on the axis and the others 0.15 to either side.
        for (const glm::vec3 offset : { glm::vec3 (0.0f), glm::vec3 (0.15f, 0.0f, 0.0f), glm::vec3 (-0.15f, 0.0f, 0.0f) })
        {
            const glm::vec3 tip = offset + glm::vec3 (0.0f, 0.0f, -1.0f);
            segments.push_back ({ offset, tip });
            segments.push_back ({ tip, tip + glm::vec3 (0.05f, 0.0f, 0.1f) });
            segments.push_back ({ tip, tip + glm::vec3 (-0.05f, 0.0f, 0.1f) });
        }
    }
    else if (k == "spot")
    {
        const float r = 0.1f, z = -0.2f;
        // The cone's apex is the origin and its rim is a four-point diamond at z = -0.2; each turn
        // adds one side line and one rim edge.
        const glm::vec3 rim[4] = { { r, 0.0f, z }, { 0.0f, r, z }, { -r, 0.0f, z }, { 0.0f, -r, z } };
        for (int i = 0; i < 4; ++i)
        {
            segments.push_back ({ glm::vec3 (0.0f), rim[i] });
            segments.push_back ({ rim[i], rim[(i + 1) % 4] });
        }
    }
    else
    {
        // Here the front face lies at z = 0, with the box behind it.
        const float w = 0.1f, h = 0.075f, front = 0.0f, back = 0.3f, lens = 0.05f, lensZ = -0.08f;
        const glm::vec3 corners[4] = { { -w, -h, 0.0f }, { w, -h, 0.0f }, { w, h, 0.0f }, { -w, h, 0.0f } };
        for (int i = 0; i < 4; ++i)
        {
            const auto& c = corners[i];
            const auto& d = corners[(i + 1) % 4];
            segments.push_back ({ { c.x, c.y, front }, { d.x, d.y, front } });
            segments.push_back ({ { c.x, c.y, back }, { d.x, d.y, back } });
            segments.push_back ({ { c.x, c.y, front }, { c.x, c.y, back } });
            // Only the four flaring edges of the lens are drawn, from 0.025 off the axis at the
            // front face to 0.05 at z = -0.08.
            segments.push_back ({ { c.x / w * lens * 0.5f, c.y / h * lens * 0.5f, front }, { c.x / w * lens, c.y / h * lens, lensZ } });
        }
    }
    buildSegments (icon, segments);
}

// A fan around vertex 0, the centre. The 32 rim points are divided by 31, so the last falls on the
// first and closes the circle: 33 vertices make 31 triangles. Dividing by 32 would leave a wedge
// open.
void buildPlainCircle (OwnedBufferArrayGeometry& circle)
{
    circle.addVertex (glm::vec3 (0.0f), { 0.0f, 0.0f, 1.0f }, { 0.5f, 0.5f });
    for (int i = 0; i < 32; ++i)
    {
        const float a = twoPi * (float) i / 31.0f;
        circle.addVertex ({ std::cos (a), std::sin (a), 0.0f }, { 0.0f, 0.0f, 1.0f }, { std::cos (a), std::sin (a) });
    }
    circle.addPrimitive ("Plain Circle", graphics::PrimitiveType::triangleFan, 33);
    for (std::uint32_t i = 0; i < 33; ++i)
        circle.addIndex (i);
}
} // namespace

void GraphicsStandardResources::declareAttributes (qel::DeclarationContext& c)
{
    // Each name must be in the compiled-in table, or declareGraphicsShaderInclude asserts.
    for (const char* file : { "Common.kglsl", "Random.kglsl", "NoiseCommon.kglsl", "HSL.kglsl", "HSLBlending.kglsl", "CreateReferential.kglsl",
                              "MatrixUtilities.kglsl", "QuaternionUtilities.kglsl", "PBRUtilities.kglsl", "SdfUtilities.kglsl" })
        declareGraphicsShaderInclude (c, file);
}

GraphicsStandardResources::GraphicsStandardResources() : Object (staticMetaClass)
{
    // The members are part of this object, so the list takes their addresses. They all get their
    // parent before any of them is filled below.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &pointGeometry, &lineGeometry, &triangleGeometry, &grid1, &grid4, &grid20, &grid32,
                                                                     &grid100, &grid250, &sphere, &arcGeometry, &axisCircles, &plainCircle, &helperSphere, &cameraHelper, &directionalLightHelper, &spotLightHelper, &projectorLightHelper, &plane, &uniformColorizer,
                                                                     &whiteColorizer, &textureShader, &transform2dVertexModifier,
                                                                     &sphericalToCartesianVertexModifier, &renderToUVVertexModifier, &transparentTexture, &whiteTexture, &blackTexture,
                                                                     &uvTexture, &brdfIntegrationMap })
        member->setParent (this);

    pointGeometry.addVertex (glm::vec3 (0.0f), glm::vec3 (0.0f), glm::vec2 (0.0f));
    // Two vertices, (0,0,0) and (1,0,0).
    buildLineOfVertices (lineGeometry, 2, 0.0f);

    // A right triangle with its right angle at the origin, covering half of the unit square; the
    // texture coordinates equal x and y.
    triangleGeometry.addPrimitive ("Triangle", graphics::PrimitiveType::triangles, 3);
    for (const auto& p : { glm::vec3 (0, 1, 0), glm::vec3 (1, 0, 0), glm::vec3 (0, 0, 0) })
        triangleGeometry.addIndexedVertex (p, { 0.0f, 0.0f, 1.0f }, { p.x, p.y });

    // The grids are all built up front, so their cost falls on each construction: the largest has
    // 251 * 251 = 63001 vertices.
    buildGrid (grid1, 1);
    buildGrid (grid4, 4);
    buildGrid (grid20, 20);
    buildGrid (grid32, 32);
    buildGrid (grid100, 100);
    buildGrid (grid250, 250);
    // The positions form a straight row at y = 1, with x rising in steps of 1/359.
    buildLineOfVertices (arcGeometry, 360, 1.0f);
    buildAxisCircles (axisCircles);
    buildPlainCircle (plainCircle);
    buildHelperSphere (helperSphere);
    buildCameraHelper (cameraHelper);
    buildLightHelper (directionalLightHelper, "directional");
    buildLightHelper (spotLightHelper, "spot");
    buildLightHelper (projectorLightHelper, "projector");

    plane.precision.setPrecision (1, 1, false);
    whiteColorizer.color.setRGBA (1.0, 1.0, 1.0, 1.0);
    transparentTexture.color.setRGBA (0.0, 0.0, 0.0, 0.0);
    whiteTexture.color.setRGBA (1.0, 1.0, 1.0, 1.0);
    // Black is opaque; it differs from the transparent texture only in its alpha.
    blackTexture.color.setRGBA (0.0, 0.0, 0.0, 1.0);
}

GraphicsStandardResources::~GraphicsStandardResources()
{
    // The techniques are held as raw pointers and freed here. Slots of modes that were never
    // created are null, which delete accepts.
    for (auto* technique : techniques)
        delete technique;
    techniques.clear();
    brdfRenderer.reset();
    // Another instance may have become current since, and must stay so. Only the pointer of the
    // thread running the destructor is cleared, so an instance set on other threads has to be
    // unset there first.
    if (threadResources == this)
        threadResources = nullptr;
}

GraphicsStandardResources* GraphicsStandardResources::getInstance() noexcept
{
    return threadResources;
}

// Affects the calling thread only and takes no ownership; null unsets the instance.
void GraphicsStandardResources::setInstance (GraphicsStandardResources* resources) noexcept
{
    threadResources = resources;
}

//==============================================================================
BlendingModeTechnique* GraphicsStandardResources::createTechnique (int mode)
{
    const auto name = BlendingMode::getValueName (mode);
    // Pass-through and the values below it have no technique, nor does a value without a name.
    if (mode <= BlendingMode::passThrough || name.isEmpty())
        return nullptr;
    // The class is found by its name: a value named "multiply" needs a registered class
    // "MultiplyBlendingModeTechnique". A new mode therefore works once such a class is registered,
    // with no change here.
    auto* cls = qel::findClassByName (name.substring (0, 1).toUpperCase() + name.substring (1) + "BlendingModeTechnique");
    if (cls == nullptr)
        return nullptr;
    auto* technique = dynamic_cast<BlendingModeTechnique*> (cls->createObject (nullptr));
    if (technique == nullptr)
        return nullptr;
    technique->setParent (this);
    return technique;
}

// Only looks up: null means that the mode is out of range or that its technique has not been
// created yet. getBlendingModeTechnique is the one that creates.
BlendingModeTechnique* GraphicsStandardResources::findBlendingModeTechnique (int mode) const
{
    return mode >= 0 && mode < (int) techniques.size() ? techniques[(size_t) mode] : nullptr;
}

// The mode is the index into techniques, which is filled on demand. A failed creation is not
// remembered, so a mode without a technique is tried again at each call before the fallback, while
// warnedModes limits the warning to once per mode.
BlendingModeTechnique* GraphicsStandardResources::getBlendingModeTechnique (BlendingMode::Value mode)
{
    const int index = (int) mode;
    if (index >= 0)
    {
        // The slots added in between are null, so every reader of techniques has to allow for null
        // entries.
        if ((int) techniques.size() <= index)
            techniques.resize ((size_t) index + 1, nullptr);
        if (auto* technique = techniques[(size_t) index])
            return technique;
        if (auto* technique = createTechnique (index))
            return techniques[(size_t) index] = technique;
    }

    // Documents can hold any value: draw as normal (as replace while no normal technique class
    // is registered) rather than leave the caller without a technique.
    if (warnedModes.insert (index).second)
        if (auto* context = qel::getExecutionContext())
            context->warning ("No blending technique for the blending mode " + juce::String (index) + ": drawing with the normal mode");
    // The fallback is kept in its own slot, not in that of the requested mode. The size is checked
    // again because a negative mode skips the block above: for -1 the list may still be empty
    // here.
    for (auto fallback : { BlendingMode::normal, BlendingMode::replace })
    {
        if ((int) techniques.size() <= (int) fallback)
            techniques.resize ((size_t) fallback + 1, nullptr);
        if (techniques[(size_t) fallback] == nullptr)
            techniques[(size_t) fallback] = createTechnique (fallback);
        if (auto* technique = techniques[(size_t) fallback])
            return technique;
    }
    jassertfalse; // the replace technique is always registered with the renderer
    return nullptr;
}

// There is one shared colorizer, so a pointer obtained earlier takes on the new colour as well.
// Draw with it before asking for the next colour.
UniformColorizer* GraphicsStandardResources::getUniformColorizer (const glm::vec4& colour)
{
    uniformColorizer.color.setRGBA (colour.r, colour.g, colour.b, colour.a);
    return &uniformColorizer;
}

// Also a single shared shader: each call replaces the texture and opacity of the one before. A
// negative opacity becomes 0, while one above 1 passes unchanged.
TextureFragmentColorShader* GraphicsStandardResources::getTextureShader (Texture* texture, float opacity)
{
    textureShader.texture.set (texture, true);
    textureShader.opacity.setValue (std::max (0.0f, opacity));
    return &textureShader;
}

//==============================================================================
void GraphicsStandardResources::initialize (graphics::GraphicsContext& context)
{
    // May be called again, for instance with another context: the renderer object is kept.
    if (brdfRenderer == nullptr)
        brdfRenderer = std::make_unique<FrameBufferRenderer>();
    auto& parameters = brdfRenderer->getParameters();
    // The target and its 512 by 512 size are set up only while there is none, so a repeated call
    // does not add a second target.
    if (parameters.renderTargets.size() == 0)
    {
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::color, graphics::PixelType::hdr16Bits, true,
                                         false, graphics::CubeFace::positiveX);
        brdfRenderer->setResolution (512, 512);
    }
    brdfRenderer->initialize (&context, this, getFriendlyName() + " brdf integrated map", false);
    brdfRenderer->setGamma (graphics::GammaValue (1.0));
    // Forgets a map drawn before this call, so that the next getBrdfIntegrationMap draws it again.
    brdfMap = nullptr;
}

// Draws the map at the first request and returns the kept pointer afterwards. The result is null
// before initialize or while the renderer has no context; as null is not kept as an answer, a
// later call tries again.
Texture* GraphicsStandardResources::getBrdfIntegrationMap()
{
    if (brdfMap == nullptr && brdfRenderer != nullptr && brdfRenderer->getGraphicsContext() != nullptr)
        brdfMap = brdfRenderer->renderWith (brdfIntegrationMap);
    return brdfMap;
}

qel::Object* GraphicsStandardResources::getStandardElement (qel::Class* cls)
{
    if (cls == nullptr)
        return nullptr;
    // A stored null also counts as found, so a class that has no element is searched for only
    // once.
    if (auto found = standardElements.find (cls); found != standardElements.end())
        return found->second;
    // The helper file of the class or of its nearest base that has one; with no converter for
    // the format, a found file makes no element either.
    if (auto* root = findDataRootDirectory (this))
        for (auto* c = cls; c != nullptr && c->getBaseClass() != c; c = c->getBaseClass())
            if (root->findFile ("Standard Pack/Helper/" + c->getName() + ".fbx", nullptr, false) != nullptr)
                break;
    standardElements[cls] = nullptr;
    return nullptr;
}

// An element that is a geometry comes first, then the built-in icons. The walk goes from the class
// towards its bases, so the nearest match wins: a class derived from SpotLight gets the spot icon.
// The icons are members of this object, so callers must not delete them or keep them beyond its
// life.
Geometry* GraphicsStandardResources::getStandardGeometry (qel::Class* cls)
{
    if (auto* geometry = qel::dynamicCast<Geometry> (getStandardElement (cls)))
        return geometry;
    // A class that is its own base also ends the walk, which would otherwise never stop.
    for (auto* c = cls; c != nullptr && c->getBaseClass() != c; c = c->getBaseClass())
    {
        if (c->getName() == "NullRenderable")
            return &helperSphere;
        if (c->getName() == "Camera")
            return &cameraHelper;
        if (c->getName() == "DirectionalLight")
            return &directionalLightHelper;
        if (c->getName() == "SpotLight")
            return &spotLightHelper;
        if (c->getName() == "ProjectorLight")
            return &projectorLightHelper;
    }
    return nullptr;
}

// Drops what is held on the GPU but keeps the technique objects and the renderer, so they can be
// used again.
void GraphicsStandardResources::releaseGpuResources (graphics::GraphicsContext& context)
{
    for (auto* technique : techniques)
        if (technique != nullptr)
            technique->releaseGpuResources (context);
    if (brdfRenderer != nullptr)
        brdfRenderer->release();
    // The map came from the renderer just released, so the pointer must not be handed out again.
    brdfMap = nullptr;
}

} // namespace vimor
