// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The program an engine draw left current, captured with its uniform values, 2D texture bindings
// and blend state, for a hand-written loop that draws with the same program.
#pragma once

#include "Libraries/Graphics/GL/GLEntryPoints.h"
#include "Libraries/Graphics/GL/GLFunctions.h"

#include <array>
#include <string>
#include <vector>

namespace benchSupport
{
/** A linked program with the uniform values and texture bindings it held during an engine draw,
    and the blend state of that draw. */
struct CapturedProgram
{
    // Holds one uniform, or one element of an array. Sixteen floats fit the largest type handled,
    // a 4 × 4 matrix; integers and sampler units are kept as floats too.
    struct Value
    {
        GLint location = -1;
        GLenum type = 0;
        float values[16] = {};
    };

    // Call it with the engine's program still current, right after the draw. Only GL names are
    // kept and nothing here deletes them, so the program and textures must outlive the calls of
    // use.
    void capture (graphics::GLFunctions& functions)
    {
        auto& gl = functions.gl;
        GLint current = 0;
        gl.getIntegerv (GL_CURRENT_PROGRAM, &current);
        program = (GLuint) current;
        values.clear();
        GLint uniforms = 0;
        gl.getProgramiv (program, GL_ACTIVE_UNIFORMS, &uniforms);
        for (GLint i = 0; i < uniforms; ++i)
        {
            char name[256] = {};
            GLsizei length = 0;
            GLint elements = 0;
            GLenum type = 0;
            gl.getActiveUniform (program, (GLuint) i, sizeof (name), &length, &elements, &type, name);
            std::string base (name, (size_t) length);
            // GL reports an array as name[0]. Cutting at the bracket lets the loop build each
            // element's name: weights[0] with 3 elements gives weights[0], weights[1] and
            // weights[2]. A single element keeps its full reported name.
            if (const auto bracket = base.find ('['); bracket != std::string::npos)
                base.resize (bracket);
            for (GLint e = 0; e < elements; ++e)
            {
                Value v;
                v.type = type;
                const auto element = elements > 1 ? base + "[" + std::to_string (e) + "]" : std::string (name, (size_t) length);
                v.location = gl.getUniformLocation (program, element.c_str());
                // Uniforms inside a uniform block have no location, so their values are not
                // captured.
                if (v.location < 0)
                    continue;
                // Converts integers to float: a sampler set to unit 3 reads as 3.0, and use casts
                // it back.
                gl.getUniformfv (program, v.location, v.values);
                if (type == GL_SAMPLER_BUFFER)
                    bufferSamplerUnit = (GLint) v.values[0];
                values.push_back (v);
            }
        }
        for (GLint unit = 0; unit < units; ++unit)
        {
            // The binding query answers for the active unit, so the unit has to be chosen first.
            gl.activeTexture ((GLenum) (GL_TEXTURE0 + unit));
            GLint bound = 0;
            gl.getIntegerv (GL_TEXTURE_BINDING_2D, &bound);
            textures[(size_t) unit] = (GLuint) bound;
        }
        gl.activeTexture (GL_TEXTURE0);
        blend = gl.isEnabled (GL_BLEND);
        for (auto [name, value] : { std::pair { GL_BLEND_SRC_RGB, &sourceRgb }, std::pair { GL_BLEND_DST_RGB, &destinationRgb },
                                    std::pair { GL_BLEND_SRC_ALPHA, &sourceAlpha }, std::pair { GL_BLEND_DST_ALPHA, &destinationAlpha },
                                    std::pair { GL_BLEND_EQUATION_RGB, &equationRgb }, std::pair { GL_BLEND_EQUATION_ALPHA, &equationAlpha } })
            gl.getIntegerv (name, value);
        // The calls above changed the active unit behind the state cache, so it has to forget what
        // it holds.
        functions.invalidate();
    }

    /** Uses the program with its values, textures and blend state; recordTexture (a buffer
        texture) replaces the engine's at the buffer sampler's unit. */
    void use (graphics::GLFunctions& functions, GLuint recordTexture = 0) const
    {
        // Goes straight to GL and leaves the state cache as it is, so a caller that returns to
        // engine drawing has to invalidate it.
        auto& gl = functions.gl;
        // Uniform calls act on the current program, so this comes first.
        gl.useProgram (program);
        for (const auto& u : values)
        {
            const float* v = u.values;
            switch (u.type)
            {
                case GL_FLOAT: gl.uniform1f (u.location, v[0]); break;
                case GL_FLOAT_VEC2: gl.uniform2f (u.location, v[0], v[1]); break;
                case GL_FLOAT_VEC3: gl.uniform3f (u.location, v[0], v[1], v[2]); break;
                case GL_FLOAT_VEC4: gl.uniform4f (u.location, v[0], v[1], v[2], v[3]); break;
                case GL_FLOAT_MAT3: gl.uniformMatrix3fv (u.location, 1, GL_FALSE, v); break;
                case GL_FLOAT_MAT4: gl.uniformMatrix4fv (u.location, 1, GL_FALSE, v); break;
                case GL_INT_VEC2: gl.uniform2i (u.location, (GLint) v[0], (GLint) v[1]); break;
                case GL_INT_VEC3: gl.uniform3i (u.location, (GLint) v[0], (GLint) v[1], (GLint) v[2]); break;
                case GL_INT_VEC4: gl.uniform4i (u.location, (GLint) v[0], (GLint) v[1], (GLint) v[2], (GLint) v[3]); break;
                // GL rejects a sampler set through uniform1f, hence the cast back to an integer.
                default: gl.uniform1i (u.location, (GLint) v[0]); break; // ints, booleans and samplers
            }
        }
        for (GLint unit = 0; unit < units; ++unit)
        {
            gl.activeTexture ((GLenum) (GL_TEXTURE0 + unit));
            gl.bindTexture (GL_TEXTURE_2D, textures[(size_t) unit]);
        }
        // With recordTexture 0, or when the program has no buffer sampler, the buffer texture
        // binding stays as it is, since capture does not store it.
        if (recordTexture != 0 && bufferSamplerUnit >= 0)
        {
            gl.activeTexture ((GLenum) (GL_TEXTURE0 + bufferSamplerUnit));
            gl.bindTexture (GL_TEXTURE_BUFFER, recordTexture);
        }
        gl.activeTexture (GL_TEXTURE0);
        if (blend)
        {
            gl.enable (GL_BLEND);
            gl.blendEquationSeparate ((GLenum) equationRgb, (GLenum) equationAlpha);
            gl.blendFuncSeparate ((GLenum) sourceRgb, (GLenum) destinationRgb, (GLenum) sourceAlpha, (GLenum) destinationAlpha);
        }
        else
            gl.disable (GL_BLEND);
    }

    static constexpr GLint units = 8;
    GLuint program = 0;
    std::vector<Value> values;
    std::array<GLuint, units> textures {};
    // -1 until capture finds a buffer sampler; with several, the last one listed wins.
    GLint bufferSamplerUnit = -1;
    bool blend = false;
    // The defaults equal GL's initial blend state.
    GLint sourceRgb = GL_ONE, destinationRgb = GL_ZERO, sourceAlpha = GL_ONE, destinationAlpha = GL_ZERO, equationRgb = GL_FUNC_ADD, equationAlpha = GL_FUNC_ADD;
};

} // namespace benchSupport
