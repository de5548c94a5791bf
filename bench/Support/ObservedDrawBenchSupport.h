// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the benchmarks that replay an observed engine frame by hand share: boxes scattered around
// a centre and drawn by a node renderer, and the record of everything one observed draw used
// (program, vertex array, indices, target, fixed state, texture bindings and float uniforms).
#pragma once

#include "Libraries/Graphics/GL/GLEntryPoints.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace observedDrawBench
{
using namespace graphics;

/** Node i's placement among numNodes: on a sphere of radius 3 to 5 about the camera (a Fibonacci spiral, so
    that every face sees some), each box turned its own way. */
inline glm::mat4 placementOf (int i, int numNodes)
{
    const float golden = 2.39996323f;
    const float y = 1.0f - 2.0f * ((float) i + 0.5f) / (float) numNodes;
    const float r = std::sqrt (1.0f - y * y);
    const glm::vec3 direction (r * std::cos (golden * (float) i), y, r * std::sin (golden * (float) i));
    auto m = glm::translate (glm::mat4 (1.0f), direction * (3.0f + 2.0f * (float) (i % 5) / 4.0f));
    m = glm::rotate (m, 0.37f * (float) i, glm::normalize (glm::vec3 (1.0f, 2.0f, 0.5f)));
    return glm::scale (m, glm::vec3 (0.8f));
}

/** The boxes, drawn one by one in the renderer's camera. */
class Boxes : public vimor::Renderable
{
public:
    void render (vimor::GraphicsRenderer& renderer, const vimor::LayerInterpreter& interpreter) override
    {
        renderer.enterCamera();
        for (auto& node : nodes)
            nodeRenderer->renderNode (renderer, interpreter, *node, 1.0);
        renderer.exitCamera();
    }

    vimor::NodeRenderer* nodeRenderer = nullptr;
    std::vector<std::unique_ptr<vimor::HomogeneousTransformGeometry>> nodes;
};

/** A float uniform (or one element of a float array) of a program. */
struct Uniform
{
    GLint location = -1;
    GLenum type = 0;
};

inline int floatsOf (GLenum type)
{
    switch (type)
    {
        case GL_FLOAT: return 1;
        case GL_FLOAT_VEC2: return 2;
        case GL_FLOAT_VEC3: return 3;
        case GL_FLOAT_VEC4: return 4;
        case GL_FLOAT_MAT3: return 9;
        case GL_FLOAT_MAT4: return 16;
        default: return 0;
    }
}

/** A texture unit a program samples, what is bound there and with which sampler object. */
struct Binding
{
    GLint unit = 0;
    GLenum target = 0;
    GLuint texture = 0, sampler = 0;
};

/** Everything one observed draw used. */
struct Draw
{
    GLuint program = 0, vertexArray = 0, elementBuffer = 0;
    bool elements = false;
    GLenum mode = 0, indexType = 0;
    GLsizei count = 0;
    GLint first = 0;
    const void* indices = nullptr;
    GLint frameBuffer = 0, cubeFace = 0, colourTexture = 0;
    bool hasDepth = false;
    GLint viewport[4] = {};
    bool depthTest = false, blending = false, culling = false;
    GLboolean depthWrite = GL_TRUE;
    GLint depthFunction = GL_LESS, cullFace = GL_BACK, frontFace = GL_CCW;
    GLint blend[6] = {}; // source and destination of colour and alpha, then the two equations
    std::vector<Binding> bindings;
    std::vector<std::vector<float>> values; // per float uniform of the program
    /** The uniforms to set before drawing: those that differ from the previous draw of the program. */
    std::vector<size_t> changed;
};
} // namespace observedDrawBench
