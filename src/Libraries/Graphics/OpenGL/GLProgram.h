// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Framework/Value/Seconds.h"

#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace qel
{
class ExecutionContext;
class MemoryBlockDescription;
} // namespace qel

namespace graphics
{
class GLFunctions;
class GLGraphicsContext;
class GLProgram;
class GLShader;

/** What a program is made of: the keys of its stages, the names its stages read and write, and
    the compiled shaders to link. */
struct ProgramDescription
{
    /** The keys of the vertex, geometry and fragment stages (0 for a missing stage). */
    std::uint64_t vertexKey = 0, geometryKey = 0, fragmentKey = 0;
    /** The vertex stage's inputs: those the shader interface names are bound to its locations. */
    std::set<juce::String> attributeNames;
    /** The outputs captured by transform feedback, in buffer order; empty for none. */
    std::vector<juce::String> feedbackVaryingNames;
    /** GL_INTERLEAVED_ATTRIBS or GL_SEPARATE_ATTRIBS. */
    GLenum feedbackBufferMode = GL_INTERLEAVED_ATTRIBS;
    /** The fragment stage's outputs in the order of its output record: member i is bound to
        location i (one colour target each). */
    std::vector<juce::String> fragmentOutputNames;
    /** Whether the output record feeds dual-source blending: its first two members are bound to
        location 0, indices 0 and 1, in place of locations 0 and 1. */
    bool dualSourceOutputs = false;
    /** The compiled shaders to link. */
    std::set<GLShader*> shaders;
};

/** One active uniform of a linked program: what the driver reports, how its value is sent and the
    value sent last. */
struct GLUniform
{
    /** Sends value to the uniform unless it holds it already; true when the uniform holds it. */
    using Setter = bool (*) (GLProgram& program, GLFunctions& functions, GLUniform& uniform, qel::Object& value);

    /** The name the driver reports ("lights[0]" for an array). */
    juce::String name;
    /** The OpenGL type token; 0 for none. */
    GLenum glType = 0;
    /** The array size the driver reports (1 for a single value). */
    GLint arraySize = 0;
    /** The location of the uniform (of element 0 for an array); -1 for none. */
    GLint location = -1;
    /** How values are sent; null for a type the engine does not set. */
    Setter setter = nullptr;
    /** The framework class whose objects hold values of the type; null for none. */
    qel::Class* holderClass = nullptr;
    /** Whether cachedValue holds the value sent last. */
    bool hasCachedValue = false;
    /** The integers or floats (their bits) sent last. */
    std::array<std::uint32_t, 16> cachedValue {};
};

/**
    One linked OpenGL program: made from compiled shaders or from a program binary file, with what
    the driver reports after linking (attribute locations, uniforms, transform-feedback varyings,
    used fragment outputs) and, for each uniform, a setter that calls OpenGL only when the value
    changed.

    @code
    auto* program = new graphics::GLProgram();
    graphics::ProgramDescription description;
    description.shaders = { vertexShader, fragmentShader };
    description.attributeNames = { "position" };
    description.fragmentOutputNames = { "color0" };
    if (! program->create (context, description, {}))
        report (program->linkStatus.getMessage());
    functions.useProgram (program->programId);
    program->setUniform (functions, program->findUniform ("tint"), tint);   // no call when unchanged
    @endcode

    A program that failed keeps its status (and no OpenGL program), so that callers can report it.
    It is used on the thread where its context's native context is current; its destructor
    releases the OpenGL program through the native context current then.
*/
class GLProgram : public qel::NameableObject
{
public:
    /** No OpenGL program; the statuses "program not yet created" and "program not yet validated". */
    GLProgram();
    /** Releases the OpenGL program. */
    ~GLProgram() override;

    /** Creates the program of context: from the compiled shaders of description, linking them, or,
        when cacheFile is not empty, from the program binary in it. The attribute, fragment-output
        and feedback-varying names are bound first. Runs in the sections "Create Program", "Load
        Shader File" or "Link Program", and "Finalize" of the calling thread's execution context.
        Sets linkStatus ("Could not open file " + path, "Unexpected file length in " + path, or the
        driver's outcome and log) and linkTime; a failed link releases the program. Whether the
        program linked. */
    bool create (GLGraphicsContext& context, const ProgramDescription& description, const juce::File& cacheFile);
    /** Detaches the shaders and deletes the OpenGL program (unbinding it first when current), then
        empties every table the driver filled. The object stays. */
    void release();
    /** The texture unit of a sampler uniform's location; -1 for another location. */
    int getTextureUnit (GLint location) const;
    /** Sets validationStatus to the warning "skipped (Release)"; no driver validation. True. */
    bool validate (qel::ExecutionContext& executionContext, GLFunctions& functions);
    /** Writes the program binary to file: the 32-bit binary format, the 32-bit length (both
        little-endian) and the bytes, through a temporary file renamed over file. False, with the
        error "saveToShaderFile failure: bad binary length", "saveToShaderFile failure: unable to
        create file" or "saveToShaderFile write failure: disk full?" on executionContext. */
    bool saveToShaderFile (qel::ExecutionContext& executionContext, const juce::File& file);
    /** Names block after the program (size 1024) and adds the shaders, times, statuses,
        attributes, uniforms, feedback varyings, fragment outputs and "OpenGL ID". */
    void describeMemoryUsage (qel::MemoryBlockDescription& block) const;

    /** The index of the uniform named name in uniforms, or -1. */
    int findUniform (const juce::String& name) const;
    /** Sends value to uniform index through its setter; false for an index out of range, a
        uniform without setter, or a value the setter refuses. */
    bool setUniform (GLFunctions& functions, int index, qel::Object& value);

    //==============================================================================
    /** The GLSL name of an OpenGL type token ("vec4", "sampler2D" ...); "<unkown type>" for a
        token outside the table. */
    static juce::String getTypeName (GLenum type);
    /** The type tokens the names are known for, in token order. */
    static const std::vector<GLenum>& getNamedTypes();
    /** Whether the token is a sampler type (shadow, integer, multisample and buffer samplers
        included). */
    static bool isSamplerType (GLenum type) noexcept;

    //==============================================================================
    /** The context given to create; null before. */
    GLGraphicsContext* context = nullptr;
    /** The OpenGL program; 0 when none. */
    GLuint programId = 0;
    /** The outcome of the last create. */
    qel::SuccessStatus linkStatus { qel::SuccessStatus::success, "program not yet created" };
    /** The outcome of the last validate. */
    qel::SuccessStatus validationStatus { qel::SuccessStatus::success, "program not yet validated" };
    /** The duration of the last create. */
    qel::Seconds linkTime;
    /** Texture unit of each sampler uniform location. */
    std::map<GLint, GLint> textureUnits;
    /** The attached shaders (held while attached). */
    std::set<GLShader*> shaders;
    /** The attribute name of each location (GL_MAX_VERTEX_ATTRIBS entries; empty when unused). */
    std::vector<juce::String> attributeNames;
    /** The active uniforms, in the driver's order. */
    std::vector<GLUniform> uniforms;
    /** The transform-feedback varyings, in the driver's order. */
    std::vector<juce::String> feedbackVaryings;
    /** The fragment outputs the program writes, in the shader interface's order. */
    std::vector<juce::String> fragmentOutputs;

private:
    bool loadBinary (GLFunctions& functions, const juce::File& file);
    void readInterface (GLFunctions& functions);
    void forgetTables();

    std::vector<qel::ObjectReference> heldShaders;
};

} // namespace graphics
