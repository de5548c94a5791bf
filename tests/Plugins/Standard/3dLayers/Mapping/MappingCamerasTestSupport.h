// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The unwrappers, spherical and stereoscopic cameras and mergers declared for the tests, with a
// directional map whose colour shows the direction, a probe that reads a directional map along one
// direction and a scene of coloured quads.
#pragma once

#include "../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"
#include "Libraries/VimorSDK/Graphics/Texture/StereoscopicMerger.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Plugins/Standard/3dLayers/Mapping/MappingCameraClasses.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cstdint>

#include <vector>

namespace mappingCamerasTestSupport
{
// Stores text on the class being declared, not on an object, under the given attribute name. The
// classes below pass their shader source through it.
inline void declareText (qel::DeclarationContext& c, const juce::String& name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

/** 0.5 + 0.5 · direction, opaque. */
class DirectionColourMap : public vimor::DirectionalMap
{
    QEL_OBJECT (DirectionColourMap, vimor::DirectionalMap)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // expectedPixel in the GL test repeats this formula, so the two have to change together.
        // direction is used as it arrives, without normalizing.
        declareText (c, "shaderSourceCode",
                     "#include \"DirectionalMap.kglsl\"\n"
                     "struct DirectionColourMap : DirectionalMap\n"
                     "{\n"
                     "    vec4 compute (vec3 direction, float scale)\n"
                     "    {\n"
                     "        return vec4 (0.5 + 0.5 * direction, 1.0);\n"
                     "    }\n"
                     "};\n");
    }
    DirectionColourMap() : DirectionalMap (staticMetaClass) {}
};

/** Its input at one position of its picture, whatever the pixel. */
class ProbeAtTexture : public vimor::DecoratorTexture
{
    QEL_OBJECT (ProbeAtTexture, vimor::DecoratorTexture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The position goes into the third column of the matrix and the other two columns are
        // zero. The coordinates handed in are ignored, so each pixel of the target shows the same
        // point of the input.
        declareText (c, "shaderSourceCode",
                     "#include \"DecoratorTexture.kglsl\"\n"
                     "struct ProbeAtTexture : DecoratorTexture\n"
                     "{\n"
                     "    vec3 position;\n"
                     "    vec4 compute (mat3 coordinates)\n"
                     "    {\n"
                     "        return texture.compute (mat3 (vec3 (0.0), vec3 (0.0), position));\n"
                     "    }\n"
                     "};\n");
    }
    // The variable carries the name of the shader struct's field, which is how the value set in
    // C++ and the one read in the shader correspond.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ProbeAtTexture::position, "Vector3d", "position"); }
    ProbeAtTexture() : DecoratorTexture (staticMetaClass) { position.setParent (this); }

    graphics::Vector3d position;
};

/** A directional map read along one direction, whatever the pixel. */
class ProbeMapTexture : public vimor::Texture
{
    QEL_OBJECT (ProbeMapTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Reads the map with a scale of 1 and ignores the coordinates, so the whole target has one
        // colour.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "#include \"DirectionalMap.kglsl\"\n"
                     "struct ProbeMapTexture : Texture\n"
                     "{\n"
                     "    DirectionalMap map;\n"
                     "    vec3 direction;\n"
                     "    vec4 compute (mat3 coordinates)\n"
                     "    {\n"
                     "        return map.compute (direction, 1.0);\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // A weak pointer: the probe doesn't keep the map alive, so the test has to hold it while
        // drawing.
        c.variable (&ProbeMapTexture::map, "WeakPointer(DirectionalMap)", "map");
        c.variable (&ProbeMapTexture::direction, "Vector3d", "direction");
    }
    ProbeMapTexture() : Texture (staticMetaClass)
    {
        map.setParent (this);
        direction.setParent (this);
    }

    qel::ObjectWeakPointer map;
    graphics::Vector3d direction;
};

/** Asks for eye pictures past any size GL allows. */
class OversizedStereoscopicMerger : public vimor::StereoscopicMerger
{
    QEL_OBJECT (OversizedStereoscopicMerger, vimor::StereoscopicMerger)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"StereoscopicMerger.kglsl\"\n"
                     "struct OversizedStereoscopicMerger : StereoscopicMerger\n"
                     "{\n"
                     "    vec4 computeOutput (vec2 uv)\n"
                     "    {\n"
                     "        return vec4 (1.0);\n"
                     "    }\n"
                     "};\n");
    }
    OversizedStereoscopicMerger() : StereoscopicMerger (staticMetaClass) {}
    // 1 << 20 is 1048576 pixels a side, whatever the target's size, to bring on the failure to
    // create an eye's picture.
    glm::ivec2 getEyeSize (const glm::ivec2&) const override { return { 1 << 20, 1 << 20 }; }
};

class MappingCamerasTestLibrary : public qel::Library
{
public:
    MappingCamerasTestLibrary()
    {
        // Declared here until the plugin's mapping component declares them itself.
        if (qel::findClassByName ("CubeMapUnwrapper") == nullptr)
            vimor::declareCubeMapUnwrapperClasses (*this);
        // One class name stands for its whole group: if SphericalCamera is known, none of the
        // mapping camera classes are declared here. This avoids declaring a class twice.
        if (qel::findClassByName ("SphericalCamera") == nullptr)
            vimor::declareMappingCameraClasses (*this);
        // The test classes come after the unwrappers and cameras, each with the name of its parent
        // class.
        qel::declareClass<DirectionColourMap> (*this, "DirectionColourMap", "DirectionalMap");
        qel::declareClass<ProbeAtTexture> (*this, "ProbeAtTexture", "DecoratorTexture");
        qel::declareClass<ProbeMapTexture> (*this, "ProbeMapTexture", "Texture");
        qel::declareClass<OversizedStereoscopicMerger> (*this, "OversizedStereoscopicMerger", "StereoscopicMerger");
    }
    // Must match the name that ensureMappingCameraClasses looks for. If they differed, the library
    // would be added again on each call.
    juce::String getName() const override { return "MappingCamerasTests"; }
};

/** The plugin with the classes above, added once. */
inline void ensureMappingCameraClasses()
{
    // May be called from any number of test suites: the child library's presence in the plugin
    // shows that the work is done.
    auto& plugin = _3dLayersTestSupport::ensure3dLayersLibrary();
    if (plugin.findChildLibrary ("MappingCamerasTests") != nullptr)
        return;
    auto* tests = new MappingCamerasTestLibrary();
    plugin.addChildLibrary (tests);
    // Initialized after it has been added, so the library already has its place under the plugin
    // at that point.
    tests->initialize();
}

/** A quad of one colour: corner + u · a + v · b for u, v in 0..1. */
struct Quad
{
    // a and b are full edges, not half-widths, and their order gives the facing: the normal is a ×
    // b.
    glm::vec3 corner, a, b;
    glm::vec4 colour;
};

/** A quad of side size centred on centre, facing the origin. */
inline Quad facingQuad (glm::vec3 centre, float size, glm::vec4 colour)
{
    // centre must not be the origin, as a zero vector has no direction to normalize.
    const auto d = glm::normalize (centre);
    // The up axis changes to X when d is within about 26 degrees of vertical, since the cross
    // product of nearly parallel vectors is close to zero. For centre (0, 0, -5) and size 2, a is
    // (2, 0, 0), b is (0, 2, 0) and the corner is (-1, -1, -5).
    const auto a = glm::normalize (glm::cross (d, std::abs (d.y) < 0.9f ? glm::vec3 (0, 1, 0) : glm::vec3 (1, 0, 0))) * size;
    const auto b = glm::normalize (glm::cross (a, d)) * size;
    return { centre - 0.5f * (a + b), a, b, colour };
}

/** Flat quads drawn in order inside the renderer's camera, each placed by within; counts its
    draws and records the view matrix of each. */
class QuadsScene : public vimor::Renderable
{
public:
    void render (vimor::GraphicsRenderer& renderer, const vimor::LayerInterpreter&) override
    {
        ++renders;
        // Taken before enterCamera, once per call, so views[i] belongs to draw i and its size
        // equals renders.
        views.push_back (renderer.getViewMatrix());
        renderer.enterCamera();
        for (const auto& q : quads)
        {
            // The columns take the unit quad's (u, v, 0) to corner + u · a + v · b. The unit
            // normal as third column keeps the matrix invertible; a and b must not be parallel, or
            // the normal is undefined.
            const glm::mat4 model (glm::vec4 (q.a, 0), glm::vec4 (q.b, 0), glm::vec4 (glm::normalize (glm::cross (q.a, q.b)), 0), glm::vec4 (q.corner, 1));
            renderer.pushModelMatrix (within * model);
            // The shader is ended only if it could be set, while the model matrix is popped in
            // both cases, so pushes and pops stay balanced.
            if (renderer.setUniformColorShader (q.colour, nullptr))
            {
                renderer.renderUnitQuad();
                renderer.endFragmentColorShader();
            }
            renderer.popModelMatrix();
        }
        renderer.exitCamera();
    }

    std::vector<Quad> quads;
    // Multiplied on the left of each quad's matrix, so it moves the scene as a whole. The default
    // leaves the quads where they are.
    glm::mat4 within { 1.0f };
    int renders = 0;
    std::vector<glm::mat4> views;
};

/** The width × height RGBA8 pixels of the draw frame buffer now bound, top row first. */
template <class Functions>
std::vector<std::array<int, 4>> readTarget (Functions& functions, int width, int height)
{
    std::vector<std::uint8_t> bytes ((size_t) (width * height * 4));
    // glReadPixels reads from the read frame buffer, which may differ from the one being drawn to,
    // so the draw buffer is bound for reading first.
    functions.bindReadFrameBuffer (functions.getDrawFrameBuffer());
    // Rows are then packed without padding, as the index arithmetic below assumes. An alignment of
    // 8 would pad the rows of pictures with an odd width.
    glPixelStorei (GL_PACK_ALIGNMENT, 1);
    functions.gl.readPixels (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::vector<std::array<int, 4>> pixels ((size_t) (width * height));
    // GL delivers the bottom row first, so the rows are turned over: with a height of 9, row 0 of
    // the result comes from row 8 of the bytes.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 4; ++k)
                pixels[(size_t) (y * width + x)][(size_t) k] = bytes[(size_t) (((height - 1 - y) * width + x) * 4 + k)];
    return pixels;
}

} // namespace mappingCamerasTestSupport
