// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the drawing tests share: counting calls of one entry point of a function table, building
// GLSL 3.30 programs from sources, and fixed 8-bit test images.
#pragma once

#include "OpenGLTestSupport.h"

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLProgram.h"
#include "Libraries/Graphics/OpenGL/GLShader.h"

#include <cstring>
#include <initializer_list>

namespace drawtest
{
/** Replaces one entry of a table with a wrapper that counts its calls before passing them on;
    the entry is put back by the destructor. */
template <auto Member, class Pointer = std::remove_reference_t<decltype (std::declval<graphics::GLEntryPoints&>().*Member)>>
struct Counted;

template <auto Member, class R, class... Arguments>
struct Counted<Member, R (*) (Arguments...)>
{
    explicit Counted (graphics::GLEntryPoints& table) : gl (table)
    {
        calls = 0;
        real = gl.*Member;
        gl.*Member = &wrapper;
    }
    ~Counted() { gl.*Member = real; }
    Counted (const Counted&) = delete;
    Counted& operator= (const Counted&) = delete;

    static inline int calls = 0;
    static inline R (*real) (Arguments...) = nullptr;
    static R wrapper (Arguments... arguments)
    {
        ++calls;
        return real (arguments...);
    }

    graphics::GLEntryPoints& gl;
};

/** A linked program with the shaders it was made from, all held by references. */
struct Program
{
    qel::ObjectReference vertex, fragment, program;

    graphics::GLProgram* operator->() const { return static_cast<graphics::GLProgram*> (program.get()); }
    graphics::GLProgram& operator*() const { return *static_cast<graphics::GLProgram*> (program.get()); }
};

/** Compiles the two sources and links them, binding the attribute and fragment-output names of
    the shader interface that are listed. The program's link status tells whether it worked. */
inline Program makeProgram (graphics::GLGraphicsContext& context, const char* vertexSource, const char* fragmentSource, std::initializer_list<const char*> attributes,
                            std::initializer_list<const char*> outputs = { "color0" }, std::initializer_list<const char*> feedbackVaryings = {})
{
    auto& functions = context.getFunctions();
    Program result;
    auto* vertex = new graphics::GLShader (context, "vertex");
    result.vertex = qel::ObjectReference (vertex);
    vertex->source.setValue (vertexSource, false);
    vertex->compile (functions, GL_VERTEX_SHADER);
    graphics::ProgramDescription description;
    description.shaders.insert (vertex);
    if (fragmentSource != nullptr)
    {
        auto* fragment = new graphics::GLShader (context, "fragment");
        result.fragment = qel::ObjectReference (fragment);
        fragment->source.setValue (fragmentSource, false);
        fragment->compile (functions, GL_FRAGMENT_SHADER);
        description.shaders.insert (fragment);
    }
    for (auto* name : attributes)
        description.attributeNames.insert (name);
    for (auto* name : outputs)
        description.fragmentOutputNames.push_back (name);
    for (auto* name : feedbackVaryings)
        description.feedbackVaryingNames.push_back (name);
    auto* program = new graphics::GLProgram();
    result.program = qel::ObjectReference (program);
    program->create (context, description, {});
    return result;
}

/** An 8-bit rgba image whose pixel (x, y) is (x * 16 + y, y * 8, 255 - x, 255). */
inline std::unique_ptr<graphics::OwnedColor2dBuffer> makePattern (int width, int height)
{
    auto image = std::make_unique<graphics::OwnedColor2dBuffer> (opengltest::rgba8(), width, height);
    auto* pixels = static_cast<std::uint8_t*> (image->lockForWriting());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            auto* p = pixels + (size_t) y * (size_t) image->getLineStride() + (size_t) x * 4;
            p[0] = (std::uint8_t) (x * 16 + y);
            p[1] = (std::uint8_t) (y * 8);
            p[2] = (std::uint8_t) (255 - x);
            p[3] = 255;
        }
    image->unlockForWriting (pixels);
    return image;
}

} // namespace drawtest
