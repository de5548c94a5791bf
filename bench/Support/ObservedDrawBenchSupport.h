// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the benchmarks that replay an observed engine frame by hand share: boxes scattered around
// a centre and drawn by a node renderer, and the recorder of everything each observed draw used
// (program, vertex array, indices, target, fixed state, texture bindings and float uniforms).
#pragma once

#include "Libraries/Graphics/GL/GLEntryPoints.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <map>
#include <string>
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

/** Reads back from the driver everything a draw about to be made uses; the draws of an observed
    frame are kept in order. */
struct DrawRecorder
{
    /** The float uniforms of a program (each element of an array on its own), listed once. */
    const std::vector<Uniform>& uniformsOf (GLuint program)
    {
        auto found = programUniforms.find (program);
        if (found != programUniforms.end())
            return found->second;
        auto& gl = functions->gl;
        std::vector<Uniform> uniforms;
        GLint count = 0;
        gl.getProgramiv (program, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i)
        {
            char name[256] = {};
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            gl.getActiveUniform (program, (GLuint) i, (GLsizei) sizeof (name), &length, &size, &type, name);
            if (floatsOf (type) == 0)
                continue;
            std::string base (name);
            if (size > 1 && base.size() > 3 && base.compare (base.size() - 3, 3, "[0]") == 0)
                base.resize (base.size() - 3);
            for (GLint k = 0; k < size; ++k)
            {
                const auto element = size > 1 ? base + "[" + std::to_string (k) + "]" : base;
                const auto location = gl.getUniformLocation (program, element.c_str());
                if (location >= 0)
                    uniforms.push_back ({ location, type });
            }
        }
        return programUniforms[program] = std::move (uniforms);
    }

    /** The units of a program's sampler uniforms. */
    std::vector<GLint> samplerUnitsOf (GLuint program)
    {
        auto& gl = functions->gl;
        std::vector<GLint> units;
        GLint count = 0;
        gl.getProgramiv (program, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i)
        {
            char name[256] = {};
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            gl.getActiveUniform (program, (GLuint) i, (GLsizei) sizeof (name), &length, &size, &type, name);
            if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_CUBE_SHADOW || type == GL_SAMPLER_BUFFER || type == GL_SAMPLER_2D_ARRAY || type == GL_SAMPLER_3D)
            {
                GLint unit = 0;
                glGetUniformiv (program, gl.getUniformLocation (program, name), &unit); // GLEW's: not in the backend's table
                units.push_back (unit);
            }
        }
        return units;
    }

    /** Records the draw about to be made with everything it uses. */
    void observe (Draw draw)
    {
        auto& gl = functions->gl;
        GLint value = 0;
        gl.getIntegerv (GL_CURRENT_PROGRAM, &value);
        draw.program = (GLuint) value;
        gl.getIntegerv (GL_VERTEX_ARRAY_BINDING, &value);
        draw.vertexArray = (GLuint) value;
        gl.getIntegerv (GL_ELEMENT_ARRAY_BUFFER_BINDING, &value);
        draw.elementBuffer = (GLuint) value;
        gl.getIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &draw.frameBuffer);
        if (draw.frameBuffer != 0)
        {
            GLint type = 0;
            glGetFramebufferAttachmentParameteriv (GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
            if (type == GL_TEXTURE)
            {
                glGetFramebufferAttachmentParameteriv (GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &draw.colourTexture);
                glGetFramebufferAttachmentParameteriv (GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE, &draw.cubeFace);
            }
            glGetFramebufferAttachmentParameteriv (GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
            draw.hasDepth = type != GL_NONE;
        }
        gl.getIntegerv (GL_VIEWPORT, draw.viewport);
        draw.depthTest = gl.isEnabled (GL_DEPTH_TEST) == GL_TRUE;
        draw.blending = gl.isEnabled (GL_BLEND) == GL_TRUE;
        draw.culling = gl.isEnabled (GL_CULL_FACE) == GL_TRUE;
        gl.getBooleanv (GL_DEPTH_WRITEMASK, &draw.depthWrite);
        gl.getIntegerv (GL_DEPTH_FUNC, &draw.depthFunction);
        gl.getIntegerv (GL_CULL_FACE_MODE, &draw.cullFace);
        gl.getIntegerv (GL_FRONT_FACE, &draw.frontFace);
        const GLenum blendQueries[] = { GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA, GL_BLEND_EQUATION_RGB, GL_BLEND_EQUATION_ALPHA };
        for (size_t k = 0; k < 6; ++k)
            gl.getIntegerv (blendQueries[k], &draw.blend[k]);

        GLint active = 0;
        gl.getIntegerv (GL_ACTIVE_TEXTURE, &active);
        for (auto unit : samplerUnitsOf (draw.program))
        {
            gl.activeTexture (GL_TEXTURE0 + (GLenum) unit);
            for (auto [target, query] : { std::pair<GLenum, GLenum> { GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D }, { GL_TEXTURE_CUBE_MAP, GL_TEXTURE_BINDING_CUBE_MAP }, { GL_TEXTURE_BUFFER, GL_TEXTURE_BINDING_BUFFER }, { GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BINDING_2D_ARRAY }, { GL_TEXTURE_3D, GL_TEXTURE_BINDING_3D } })
            {
                gl.getIntegerv (query, &value);
                if (value == 0)
                    continue;
                GLint sampler = 0;
                gl.getIntegerv (GL_SAMPLER_BINDING, &sampler);
                draw.bindings.push_back ({ unit, target, (GLuint) value, (GLuint) sampler });
            }
        }
        gl.activeTexture ((GLenum) active);

        for (const auto& u : uniformsOf (draw.program))
        {
            std::vector<float> v (16);
            gl.getUniformfv (draw.program, u.location, v.data());
            v.resize ((size_t) floatsOf (u.type));
            draw.values.push_back (std::move (v));
        }
        draws.push_back (std::move (draw));
    }

    GLFunctions* functions = nullptr;
    std::vector<Draw> draws;
    std::map<GLuint, std::vector<Uniform>> programUniforms;
};
} // namespace observedDrawBench
