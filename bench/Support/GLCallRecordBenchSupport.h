// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A recorder of the GL calls an engine frame makes through one context's entry-point table, for a
// hand loop that replays them with raw GL calls: the same programs, uniform values, bindings,
// uploads and draws on the objects the engine made, with no engine code.
//
// While installed, every entry of the table goes through a stand-in that appends the call (its
// arguments, with copies of the client memory it reads) to the frame being recorded, then makes
// it. Queries, shader and program building and debug set-up are made but not recorded, except
// those of the state a state cache learns (the current program, bindings, capabilities, blending,
// depth, masks, viewport and scissor): the cache skips the calls that would set what it learnt, so
// the query is recorded as that state set to its answer, and the replay finds the state as the
// engine found it (not as the engine's frame left it at its end). The same holds for the uniform
// values a program keeps between frames: at a frame's first making current of a program, the
// values the frame found in it that differ from those it left are set again at replay, and so
// are, at its first binding of a vertex array or a transform feedback object, the attributes or
// buffer bindings it found in it. While a
// PostponedDeletes lives, replays bind the engine's buffers and vertex arrays, whose deletes (of
// those a recorded frame binds) wait until it ends, and its textures, frame buffers and render
// buffers, whose deletes all wait, so that a frame that makes or deletes one (a pooled target
// made anew, the one it replaced given back and deleted later) replays on the engine's objects;
// without it, buffers and vertex arrays made and deleted within recorded frames are made and
// deleted by the replay too, its own names standing in for the recorded ones in every later
// bind. A buffer that a frame writes by transform feedback (a simulation's state, read and
// written in turn) is copied as the frame found it, and copied back at the start of the frame's
// replay. The making and deleting of other objects and of syncs is counted (a replayed frame
// reuses the engine's objects, so a frame that makes or deletes them cannot be replayed), as are
// calls whose client memory the recorder cannot size.
#pragma once

#include "Libraries/Graphics/GL/GLEntryPoints.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace glCallRecord
{
using graphics::GLEntryPoints;

/** The calls of one frame, in order. */
using Frame = std::vector<std::function<void()>>;

/** What the stand-ins do with a call while recording. */
enum class Kind
{
    replayed,   // recorded as made (pointer arguments are buffer offsets)
    special,    // recorded with a copy of the client memory it reads
    made,       // made or deleted an object or sync: counted
    unrecorded, // a query or a set-up call: made, not recorded
    unsupported // reads client memory the recorder cannot size: counted
};

/** The recording state shared by the stand-ins. */
struct Recorder
{
    Frame* frame = nullptr;
    /** Calls of each counted kind since the last reset, by entry name. */
    std::map<std::string, int> made, unsupported;
    /** The range mapped on each buffer target, copied into the record at unmapping. */
    struct Mapping
    {
        void* data = nullptr;
        GLintptr offset = 0;
        GLsizeiptr length = 0;
        GLbitfield access = 0;
        bool range = false;
    };
    std::map<GLenum, Mapping> mappings;
    /** Bytes of client memory copied into records. */
    std::int64_t copiedBytes = 0;
    /** At replay, the buffers and vertex arrays a replayed frame made in place of those its
        engine frame made (by the recorded name): frames that make and delete them again every
        frame replay on objects of their own. */
    std::map<GLuint, GLuint> replayedBuffers, replayedVertexArrays;
    /** The buffers and vertex arrays made while recording, and those made before that a recorded
        frame binds (kept alive by PostponedDeletes). */
    std::set<GLuint> madeBuffers, madeVertexArrays, keptBuffers, keptVertexArrays;

    /** The engine's buffers a frame being recorded has copied (snapshot), all copies made, and
        the bytes a replay of every recorded frame copies back. */
    std::set<GLuint> snapshotted;
    std::vector<GLuint> snapshots;
    std::int64_t restoredBytes = 0;

    /** At the frame's first transform feedback into name (a buffer of the engine): a copy of it,
        copied back at the start of the frame's replay, so that the replay reads what the engine
        frame read. */
    void snapshot (GLuint name)
    {
        if (frame == nullptr || name == 0 || (replayMakes && madeBuffers.count (name) > 0) || ! snapshotted.insert (name).second)
            return;
        GLint read = 0, write = 0, size = 0;
        glGetIntegerv (GL_COPY_READ_BUFFER_BINDING, &read);
        glGetIntegerv (GL_COPY_WRITE_BUFFER_BINDING, &write);
        GLuint copy = 0;
        glGenBuffers (1, &copy);
        glBindBuffer (GL_COPY_READ_BUFFER, name);
        glGetBufferParameteriv (GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
        glBindBuffer (GL_COPY_WRITE_BUFFER, copy);
        glBufferData (GL_COPY_WRITE_BUFFER, size, nullptr, GL_STATIC_COPY);
        if (size > 0)
            glCopyBufferSubData (GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, size);
        glBindBuffer (GL_COPY_READ_BUFFER, (GLuint) read);
        glBindBuffer (GL_COPY_WRITE_BUFFER, (GLuint) write);
        snapshots.push_back (copy);
        restoredBytes += size;
        for (auto& m : marks) // the copy back goes first
            ++m.at;
        frame->insert (frame->begin(), [name, copy, size] {
            GLint readBound = 0, writeBound = 0, current = 0;
            glGetIntegerv (GL_COPY_READ_BUFFER_BINDING, &readBound);
            glGetIntegerv (GL_COPY_WRITE_BUFFER_BINDING, &writeBound);
            glBindBuffer (GL_COPY_READ_BUFFER, copy);
            glBindBuffer (GL_COPY_WRITE_BUFFER, name);
            glGetBufferParameteriv (GL_COPY_WRITE_BUFFER, GL_BUFFER_SIZE, &current);
            if (const auto bytes = std::min (size, current); bytes > 0)
                glCopyBufferSubData (GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, bytes);
            glBindBuffer (GL_COPY_READ_BUFFER, (GLuint) readBound);
            glBindBuffer (GL_COPY_WRITE_BUFFER, (GLuint) writeBound);
        });
    }

    /** The value of one uniform (one element of an array) of a program. */
    struct UniformValue
    {
        GLint location = -1;
        GLenum type = 0;
        std::array<std::uint32_t, 16> value {};
    };
    using UniformValues = std::vector<UniformValue>;

    /** The values of program's uniforms of the default block, as they are now. */
    static UniformValues uniformsOf (GLuint program)
    {
        UniformValues values;
        GLint count = 0, longest = 0;
        glGetProgramiv (program, GL_ACTIVE_UNIFORMS, &count);
        glGetProgramiv (program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
        std::vector<GLchar> text ((size_t) std::max (longest, 1) + 16, 0);
        for (GLint i = 0; i < count; ++i)
        {
            GLint size = 0;
            GLenum type = 0;
            GLsizei length = 0;
            glGetActiveUniform (program, (GLuint) i, (GLsizei) text.size(), &length, &size, &type, text.data());
            std::string name (text.data(), (size_t) std::max (length, 0));
            if (const auto bracket = name.find ('['); bracket != std::string::npos)
                name.resize (bracket);
            for (GLint element = 0; element < std::max (size, 1); ++element)
            {
                const auto elementName = size > 1 ? name + "[" + std::to_string (element) + "]" : name;
                UniformValue v;
                v.location = glGetUniformLocation (program, elementName.c_str());
                v.type = type;
                if (v.location < 0 || ! readUniform (program, v))
                    continue; // in a uniform block, or of a type not handled
                values.push_back (v);
            }
        }
        return values;
    }

    /** Reads v's value from program; false for a type not handled. */
    static bool readUniform (GLuint program, UniformValue& v)
    {
        switch (uniformFamily (v.type))
        {
            case 'f': glGetUniformfv (program, v.location, reinterpret_cast<GLfloat*> (v.value.data())); return true;
            case 'i': glGetUniformiv (program, v.location, reinterpret_cast<GLint*> (v.value.data())); return true;
            case 'u': glGetUniformuiv (program, v.location, v.value.data()); return true;
            default: return false;
        }
    }

    /** 'f', 'i' (integers, Booleans, samplers) or 'u' by how a uniform of type is read and set;
        0 for types not handled (doubles). */
    static char uniformFamily (GLenum type)
    {
        switch (type)
        {
            case GL_FLOAT:
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4:
            case GL_FLOAT_MAT2:
            case GL_FLOAT_MAT3:
            case GL_FLOAT_MAT4:
            case GL_FLOAT_MAT2x3:
            case GL_FLOAT_MAT2x4:
            case GL_FLOAT_MAT3x2:
            case GL_FLOAT_MAT3x4:
            case GL_FLOAT_MAT4x2:
            case GL_FLOAT_MAT4x3: return 'f';
            case GL_UNSIGNED_INT:
            case GL_UNSIGNED_INT_VEC2:
            case GL_UNSIGNED_INT_VEC3:
            case GL_UNSIGNED_INT_VEC4: return 'u';
            case GL_DOUBLE:
            case GL_DOUBLE_VEC2:
            case GL_DOUBLE_VEC3:
            case GL_DOUBLE_VEC4: return 0;
            default: return 'i'; // int, bool and their vectors, and every sampler type
        }
    }

    /** Sets v on the current program. */
    static void setUniform (const UniformValue& v)
    {
        const auto* f = reinterpret_cast<const GLfloat*> (v.value.data());
        const auto* i = reinterpret_cast<const GLint*> (v.value.data());
        const auto* u = v.value.data();
        const auto l = v.location;
        switch (v.type)
        {
            case GL_FLOAT: glUniform1fv (l, 1, f); break;
            case GL_FLOAT_VEC2: glUniform2fv (l, 1, f); break;
            case GL_FLOAT_VEC3: glUniform3fv (l, 1, f); break;
            case GL_FLOAT_VEC4: glUniform4fv (l, 1, f); break;
            case GL_FLOAT_MAT2: glUniformMatrix2fv (l, 1, GL_FALSE, f); break;
            case GL_FLOAT_MAT3: glUniformMatrix3fv (l, 1, GL_FALSE, f); break;
            case GL_FLOAT_MAT4: glUniformMatrix4fv (l, 1, GL_FALSE, f); break;
            case GL_FLOAT_MAT2x3: glUniformMatrix2x3fv (l, 1, GL_FALSE, f); break;
            case GL_FLOAT_MAT2x4: glUniformMatrix2x4fv (l, 1, GL_FALSE, f); break;
            case GL_FLOAT_MAT3x2: glUniformMatrix3x2fv (l, 1, GL_FALSE, f); break;
            case GL_FLOAT_MAT3x4: glUniformMatrix3x4fv (l, 1, GL_FALSE, f); break;
            case GL_FLOAT_MAT4x2: glUniformMatrix4x2fv (l, 1, GL_FALSE, f); break;
            case GL_FLOAT_MAT4x3: glUniformMatrix4x3fv (l, 1, GL_FALSE, f); break;
            case GL_UNSIGNED_INT: glUniform1uiv (l, 1, u); break;
            case GL_UNSIGNED_INT_VEC2: glUniform2uiv (l, 1, u); break;
            case GL_UNSIGNED_INT_VEC3: glUniform3uiv (l, 1, u); break;
            case GL_UNSIGNED_INT_VEC4: glUniform4uiv (l, 1, u); break;
            case GL_INT_VEC2:
            case GL_BOOL_VEC2: glUniform2iv (l, 1, i); break;
            case GL_INT_VEC3:
            case GL_BOOL_VEC3: glUniform3iv (l, 1, i); break;
            case GL_INT_VEC4:
            case GL_BOOL_VEC4: glUniform4iv (l, 1, i); break;
            default: glUniform1iv (l, 1, i); break; // int, bool, samplers
        }
    }

    /** The programs a frame being recorded has made current, each with the uniform values the
        frame found in it (pruned at the recording's end to those the frame changed). */
    std::map<GLuint, std::shared_ptr<UniformValues>> programsFound;
    /** Whether each call of the frame being recorded is printed (its entry's name). */
    bool printCalls = false;
    /** The uniform values the replays of all recorded frames set again. */
    std::int64_t restoredUniforms = 0;

    /** At the frame's first making current of program (a use, or the answer to a query of the
        current one), right after the call that makes it current: its uniform values as the frame
        found them, set again at replay. The engine's programs keep the values it sent last and it
        skips sending a value equal to that, so a frame's first draws with a program can rely on
        values the frame before left; a replay, which follows the engine frame, finds the values
        that frame left instead. */
    void useProgram (GLuint program)
    {
        if (frame == nullptr || program == 0 || programsFound.count (program) > 0)
            return;
        auto values = std::make_shared<UniformValues> (uniformsOf (program));
        programsFound[program] = values;
        add ([values] {
            for (const auto& v : *values)
                setUniform (v);
        });
    }

    /** Keeps, of the values each program was found with, those that differ now. */
    void pruneProgramsFound()
    {
        for (auto& [program, found] : programsFound)
        {
            if (glIsProgram (program) == GL_FALSE)
                continue;
            auto now = uniformsOf (program);
            std::erase_if (*found, [&] (const UniformValue& v) {
                return std::any_of (now.begin(), now.end(), [&] (const UniformValue& n) { return n.location == v.location && n.type == v.type && n.value == v.value; });
            });
            restoredUniforms += (std::int64_t) found->size();
        }
        programsFound.clear();
    }

    /** One vertex attribute of a vertex array, or (index -1) its element array buffer. */
    struct VertexAttribute
    {
        GLint index = -1, enabled = 0, size = 4, type = GL_FLOAT, normalized = 0, integer = 0, stride = 0, divisor = 0, buffer = 0;
        void* pointer = nullptr;
        bool operator== (const VertexAttribute&) const = default;
    };
    using VertexAttributes = std::vector<VertexAttribute>;

    /** The attributes of vertex array name (not 0) as they are now; the binding is kept. */
    static VertexAttributes attributesOf (GLuint name)
    {
        GLint bound = 0, count = 0;
        glGetIntegerv (GL_VERTEX_ARRAY_BINDING, &bound);
        glGetIntegerv (GL_MAX_VERTEX_ATTRIBS, &count);
        glBindVertexArray (name);
        VertexAttributes attributes (1);
        glGetIntegerv (GL_ELEMENT_ARRAY_BUFFER_BINDING, &attributes[0].buffer);
        for (GLint i = 0; i < std::min (count, 16); ++i)
        {
            VertexAttribute a;
            a.index = i;
            const auto u = (GLuint) i;
            glGetVertexAttribiv (u, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
            glGetVertexAttribiv (u, GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
            glGetVertexAttribiv (u, GL_VERTEX_ATTRIB_ARRAY_TYPE, &a.type);
            glGetVertexAttribiv (u, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &a.normalized);
            glGetVertexAttribiv (u, GL_VERTEX_ATTRIB_ARRAY_INTEGER, &a.integer);
            glGetVertexAttribiv (u, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
            glGetVertexAttribiv (u, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &a.divisor);
            glGetVertexAttribiv (u, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &a.buffer);
            glGetVertexAttribPointerv (u, GL_VERTEX_ATTRIB_ARRAY_POINTER, &a.pointer);
            attributes.push_back (a);
        }
        glBindVertexArray ((GLuint) bound);
        return attributes;
    }

    /** Sets a on the bound vertex array; the array buffer binding is kept. */
    void setAttribute (const VertexAttribute& a) const
    {
        const auto buffer = nameIn (replayedBuffers, (GLuint) a.buffer);
        // A buffer deleted while a vertex array still held it has no name left to bind: the
        // vertex array keeps it, as in the engine frame, unless the frame moved it elsewhere.
        if (buffer != 0 && glIsBuffer (buffer) == GL_FALSE)
            return;
        if (a.index < 0)
        {
            glBindBuffer (GL_ELEMENT_ARRAY_BUFFER, buffer);
            return;
        }
        const auto i = (GLuint) a.index;
        if (a.buffer != 0)
        {
            GLint arrayBuffer = 0;
            glGetIntegerv (GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
            glBindBuffer (GL_ARRAY_BUFFER, buffer);
            if (a.integer != 0)
                glVertexAttribIPointer (i, a.size, (GLenum) a.type, a.stride, a.pointer);
            else
                glVertexAttribPointer (i, a.size, (GLenum) a.type, (GLboolean) a.normalized, a.stride, a.pointer);
            glBindBuffer (GL_ARRAY_BUFFER, (GLuint) arrayBuffer);
        }
        glVertexAttribDivisor (i, (GLuint) a.divisor);
        if (a.enabled != 0)
            glEnableVertexAttribArray (i);
        else
            glDisableVertexAttribArray (i);
    }

    /** The vertex arrays a frame being recorded has bound, each with the attributes the frame
        found in it (pruned at the recording's end to those the frame changed). */
    std::map<GLuint, std::shared_ptr<VertexAttributes>> vertexArraysFound;
    /** The vertex attributes and transform-feedback buffer bindings the replays of all recorded
        frames set again. */
    std::int64_t restoredAttributes = 0;

    /** At the frame's first binding of vertex array name (a bind, or the answer to a query of the
        bound one), right after the call that binds it: its attributes as the frame found them,
        set again at replay. A frame that moves a geometry into a new buffer (a particle buffer
        grown mid-frame) points the vertex array at it for good, so a replay, following its engine
        frame, would otherwise draw its first steps from the new buffer. */
    void bindVertexArray (GLuint name)
    {
        if (frame == nullptr || name == 0 || vertexArraysFound.count (name) > 0 || glIsVertexArray (name) == GL_FALSE)
            return;
        auto found = std::make_shared<VertexAttributes> (attributesOf (name));
        vertexArraysFound[name] = found;
        add ([this, found] {
            for (const auto& a : *found)
                setAttribute (a);
        });
    }

    /** Keeps, of the attributes each vertex array was found with, those that differ now. */
    void pruneVertexArraysFound()
    {
        for (auto& [name, found] : vertexArraysFound)
        {
            if (glIsVertexArray (name) == GL_FALSE)
                continue;
            const auto now = attributesOf (name);
            std::erase_if (*found, [&] (const VertexAttribute& a) { return std::find (now.begin(), now.end(), a) != now.end(); });
            restoredAttributes += (std::int64_t) found->size();
        }
        vertexArraysFound.clear();
    }

    /** One buffer binding point of a transform feedback object. */
    struct FeedbackBinding
    {
        GLint buffer = 0;
        GLint64 start = 0, size = 0;
        bool operator== (const FeedbackBinding&) const = default;
    };
    using FeedbackBindings = std::array<FeedbackBinding, 4>;

    /** The buffer bindings of transform feedback object name (not 0) now; the binding is kept. */
    static FeedbackBindings feedbackBindingsOf (GLuint name)
    {
        GLint bound = 0;
        glGetIntegerv (GL_TRANSFORM_FEEDBACK_BINDING, &bound);
        glBindTransformFeedback (GL_TRANSFORM_FEEDBACK, name);
        FeedbackBindings bindings;
        for (GLuint i = 0; i < 4; ++i)
        {
            glGetIntegeri_v (GL_TRANSFORM_FEEDBACK_BUFFER_BINDING, i, &bindings[i].buffer);
            glGetInteger64i_v (GL_TRANSFORM_FEEDBACK_BUFFER_START, i, &bindings[i].start);
            glGetInteger64i_v (GL_TRANSFORM_FEEDBACK_BUFFER_SIZE, i, &bindings[i].size);
        }
        glBindTransformFeedback (GL_TRANSFORM_FEEDBACK, (GLuint) bound);
        return bindings;
    }

    /** The transform feedback objects a frame being recorded has bound, with the buffer bindings
        the frame found on them. */
    std::map<GLuint, std::shared_ptr<std::vector<std::pair<GLuint, FeedbackBinding>>>> feedbacksFound;

    /** At the frame's first binding of transform feedback object name, right after the call: its
        buffer bindings as the frame found them, bound again at replay (pruned at the recording's
        end to those the frame changed). A frame that moves the feedback into a new buffer (a
        particle buffer grown mid-frame) leaves the object bound to it for good. */
    void bindTransformFeedback (GLuint name)
    {
        if (frame == nullptr || name == 0 || feedbacksFound.count (name) > 0 || glIsTransformFeedback (name) == GL_FALSE)
            return;
        const auto bindings = feedbackBindingsOf (name);
        auto found = std::make_shared<std::vector<std::pair<GLuint, FeedbackBinding>>>();
        for (GLuint i = 0; i < 4; ++i)
            found->push_back ({ i, bindings[i] });
        feedbacksFound[name] = found;
        add ([this, found] {
            for (const auto& [index, b] : *found)
            {
                const auto buffer = nameIn (replayedBuffers, (GLuint) b.buffer);
                if (buffer != 0 && glIsBuffer (buffer) == GL_FALSE)
                    continue;
                if (buffer != 0 && b.size > 0)
                    glBindBufferRange (GL_TRANSFORM_FEEDBACK_BUFFER, index, buffer, (GLintptr) b.start, (GLsizeiptr) b.size);
                else
                    glBindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, index, buffer);
            }
        });
    }

    /** Keeps, of the bindings each transform feedback object was found with, those that differ now. */
    void pruneFeedbacksFound()
    {
        for (auto& [name, found] : feedbacksFound)
        {
            if (glIsTransformFeedback (name) == GL_FALSE)
                continue;
            const auto now = feedbackBindingsOf (name);
            std::erase_if (*found, [&] (const std::pair<GLuint, FeedbackBinding>& b) { return now[b.first] == b.second; });
            restoredAttributes += (std::int64_t) found->size();
        }
        feedbacksFound.clear();
    }

    /** A point of the frame being recorded that a per-pass account reads (replayWithAccount):
        before its call at. */
    struct Mark
    {
        enum What
        {
            pass,     // a frame buffer bound for drawing: a pass begins
            viewport, // the pass's size
            draw,
            clear,
            blit // width × height pixels written
        };
        What what = draw;
        size_t at = 0;
        GLuint frameBuffer = 0;
        GLint width = 0, height = 0;
    };
    /** The marks of the frame being recorded, in order. */
    std::vector<Mark> marks;

    void mark (Mark::What what, GLuint frameBuffer = 0, GLint width = 0, GLint height = 0)
    {
        if (frame != nullptr)
            marks.push_back ({ what, frame->size(), frameBuffer, width, height });
    }

    void keepBuffer (GLuint name)
    {
        if (name != 0 && ! replayMakes)
            keptBuffers.insert (name);
    }
    void keepVertexArray (GLuint name)
    {
        if (name != 0 && ! replayMakes)
            keptVertexArrays.insert (name);
    }
    /** Whether replays make and delete the buffers and vertex arrays their frames made (else they
        bind the engine's, kept by PostponedDeletes). */
    bool replayMakes = true;

    static GLuint nameIn (const std::map<GLuint, GLuint>& names, GLuint recorded)
    {
        const auto found = names.find (recorded);
        return found != names.end() ? found->second : recorded;
    }

    void add (std::function<void()> call)
    {
        if (frame != nullptr)
            frame->push_back (std::move (call));
    }
};

inline Recorder& recorder()
{
    static Recorder instance;
    return instance;
}

inline Kind kindOf (const std::string& name)
{
    static const std::set<std::string> special { "bufferData", "bufferSubData", "texImage2D", "texSubImage2D", "texImage3D",
                                                 "texSubImage3D", "drawBuffers", "uniformMatrix3fv", "uniformMatrix4fv", "mapBuffer",
                                                 "mapBufferRange", "unmapBuffer", "genBuffers", "deleteBuffers", "genVertexArrays",
                                                 "deleteVertexArrays", "bindBuffer", "bindBufferBase", "bindBufferRange", "bindVertexArray",
                                                 "texBuffer" };
    static const std::set<std::string> offsets { "drawElements", "drawElementsBaseVertex", "drawElementsInstanced", "drawElementsInstancedBaseVertex", "vertexAttribPointer",
                                                 "vertexAttribIPointer" };
    static const std::set<std::string> unrecorded { "attachShader", "bindAttribLocation", "bindFragDataLocation", "bindFragDataLocationIndexed", "compileShader",
                                                    "debugMessageCallbackARB", "debugMessageControl", "detachShader", "linkProgram", "programBinary", "programParameteri",
                                                    "shaderSource", "transformFeedbackVaryings", "validateProgram", "getError" };
    if (special.count (name) > 0)
        return Kind::special;
    if (offsets.count (name) > 0)
        return Kind::replayed;
    if (unrecorded.count (name) > 0 || name.rfind ("get", 0) == 0 || name.rfind ("is", 0) == 0)
        return Kind::unrecorded;
    // generateMipmap fills a texture's levels from its first: replayed like a draw into it.
    if ((name.rfind ("gen", 0) == 0 && name != "generateMipmap") || name.rfind ("create", 0) == 0 || name.rfind ("delete", 0) == 0 || name == "fenceSync" || name == "clientWaitSync" || name == "waitSync")
        return Kind::made;
    return Kind::replayed;
}

/** Whether the entry makes or deletes textures, frame buffers or render buffers, whose deletes
    PostponedDeletes holds back while it lives (so that a replay binds the engine's own). */
inline bool isKeptWhileRecorded (const std::string& name)
{
    static const std::set<std::string> entries { "genTextures", "deleteTextures", "genFramebuffers", "deleteFramebuffers", "genRenderbuffers", "deleteRenderbuffers" };
    return entries.count (name) > 0;
}

/** Bytes per pixel of a format and type as uploaded; 0 when unknown. */
inline int pixelBytes (GLenum format, GLenum type)
{
    switch (type)
    {
        case GL_UNSIGNED_INT_8_8_8_8:
        case GL_UNSIGNED_INT_8_8_8_8_REV:
        case GL_UNSIGNED_INT_2_10_10_10_REV:
        case GL_UNSIGNED_INT_10F_11F_11F_REV:
        case GL_UNSIGNED_INT_24_8: return 4;
        case GL_UNSIGNED_SHORT_5_6_5:
        case GL_UNSIGNED_SHORT_4_4_4_4:
        case GL_UNSIGNED_SHORT_5_5_5_1: return 2;
        default: break;
    }
    int components = 0;
    switch (format)
    {
        case GL_RED:
        case GL_RED_INTEGER:
        case GL_DEPTH_COMPONENT:
        case GL_ALPHA: components = 1; break;
        case GL_RG:
        case GL_RG_INTEGER: components = 2; break;
        case GL_RGB:
        case GL_BGR:
        case GL_RGB_INTEGER: components = 3; break;
        case GL_RGBA:
        case GL_BGRA:
        case GL_RGBA_INTEGER: components = 4; break;
        default: return 0;
    }
    switch (type)
    {
        case GL_UNSIGNED_BYTE:
        case GL_BYTE: return components;
        case GL_UNSIGNED_SHORT:
        case GL_SHORT:
        case GL_HALF_FLOAT: return components * 2;
        case GL_UNSIGNED_INT:
        case GL_INT:
        case GL_FLOAT: return components * 4;
        default: return 0;
    }
}

/** The bytes an upload of width × height × depth pixels reads from client memory under the
    current unpack state; -1 when the format is unknown, 0 when it reads from a buffer. */
inline std::int64_t uploadBytes (GLsizei width, GLsizei height, GLsizei depth, GLenum format, GLenum type)
{
    GLint unpackBuffer = 0, alignment = 4, rowLength = 0, imageHeight = 0, skipPixels = 0, skipRows = 0, skipImages = 0;
    glGetIntegerv (GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
    if (unpackBuffer != 0)
        return 0;
    glGetIntegerv (GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv (GL_UNPACK_ROW_LENGTH, &rowLength);
    glGetIntegerv (GL_UNPACK_IMAGE_HEIGHT, &imageHeight);
    glGetIntegerv (GL_UNPACK_SKIP_PIXELS, &skipPixels);
    glGetIntegerv (GL_UNPACK_SKIP_ROWS, &skipRows);
    glGetIntegerv (GL_UNPACK_SKIP_IMAGES, &skipImages);
    const auto bytes = (std::int64_t) pixelBytes (format, type);
    if (bytes == 0)
        return -1;
    if (width <= 0 || height <= 0 || depth <= 0)
        return 0;
    const auto a = (std::int64_t) std::max (1, alignment);
    const auto row = ((std::int64_t) (rowLength > 0 ? rowLength : width) * bytes + a - 1) / a * a;
    const auto image = row * (imageHeight > 0 ? imageHeight : height);
    return (skipImages + depth - 1) * image + (std::int64_t) (skipRows + height - 1) * row + (std::int64_t) (skipPixels + width) * bytes;
}

/** A copy of size bytes at data (none for null or 0 bytes). */
inline std::vector<std::uint8_t> copyOf (const void* data, std::int64_t size)
{
    if (data == nullptr || size <= 0)
        return {};
    recorder().copiedBytes += size;
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    return { bytes, bytes + size };
}

/** Whether two entries (members of the table) are the same one. */
template <auto A, auto B>
constexpr bool sameEntry()
{
    if constexpr (std::is_same_v<decltype (A), decltype (B)>)
        return A == B;
    else
        return false;
}

/** The stand-in of one entry (Member) whose function has type F. */
template <auto Member, typename F>
struct Hook;

template <auto Member, typename R, typename... A>
struct Hook<Member, R (GLAPIENTRY*) (A...)>
{
    using Function = R (GLAPIENTRY*) (A...);
    static inline Function original = nullptr;
    static inline Kind kind = Kind::replayed;
    static inline const char* name = "";

    static R GLAPIENTRY call (A... arguments)
    {
        auto& r = recorder();
        if (r.frame != nullptr && r.printCalls)
            std::fprintf (stderr, "  call %s\n", name);
        if constexpr (sameEntry<Member, &GLEntryPoints::genBuffers>() || sameEntry<Member, &GLEntryPoints::genVertexArrays>())
        {
            original (arguments...); // the names made are recorded
            if (r.frame != nullptr)
                record (r, arguments...);
            return;
        }
        if constexpr (sameEntry<Member, &GLEntryPoints::isEnabled>() || sameEntry<Member, &GLEntryPoints::getIntegerv>() || sameEntry<Member, &GLEntryPoints::getBooleanv>() || sameEntry<Member, &GLEntryPoints::getFloatv>())
        {
            if constexpr (std::is_void_v<R>)
            {
                original (arguments...);
                if (r.frame != nullptr)
                    recordAnswer (r, GL_FALSE, arguments...);
                return;
            }
            else
            {
                const auto answer = original (arguments...);
                if (r.frame != nullptr)
                    recordAnswer (r, answer, arguments...);
                return answer;
            }
        }
        if constexpr (sameEntry<Member, &GLEntryPoints::beginTransformFeedback>())
            if (r.frame != nullptr)
                for (GLuint i = 0; i < 4; ++i) // the buffers of the bound transform feedback
                {
                    GLint bound = 0;
                    glGetIntegeri_v (GL_TRANSFORM_FEEDBACK_BUFFER_BINDING, i, &bound);
                    r.snapshot ((GLuint) bound);
                }
        if (r.frame != nullptr)
        {
            markForAccount (r, arguments...);
            record (r, arguments...);
            if constexpr (sameEntry<Member, &GLEntryPoints::useProgram>())
                r.useProgram (arguments...);
            if constexpr (sameEntry<Member, &GLEntryPoints::bindVertexArray>())
                r.bindVertexArray (arguments...);
            if constexpr (sameEntry<Member, &GLEntryPoints::bindTransformFeedback>())
            {
                const auto [target, name] = std::tuple<A...> (arguments...);
                (void) target;
                r.bindTransformFeedback (name);
            }
        }
        if constexpr (sameEntry<Member, &GLEntryPoints::mapBuffer>() || sameEntry<Member, &GLEntryPoints::mapBufferRange>())
            return mapped (r, original (arguments...), arguments...);
        else
            return original (arguments...);
    }

    /** A query of the state the engine's state cache learns (bindings, the current program,
        capabilities, blending, depth, masks, viewport and scissor), recorded as that state set
        again to the answer: the cache then skips the calls that would set what it learnt, so the
        replay must find what the engine found, not what the engine's frame left at its end.
        enabled is isEnabled's answer (the other queries answer in their arguments). */
    static void recordAnswer (Recorder& r, GLboolean enabled, A... arguments)
    {
        if constexpr (sameEntry<Member, &GLEntryPoints::isEnabled>())
        {
            const auto [capability] = std::tuple<A...> (arguments...);
            if (enabled == GL_TRUE)
                r.add ([capability] { glEnable (capability); });
            else
                r.add ([capability] { glDisable (capability); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::getIntegerv>())
        {
            const auto [query, values] = std::tuple<A...> (arguments...);
            recordIntegerAnswer (r, query, values);
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::getBooleanv>())
        {
            const auto [query, values] = std::tuple<A...> (arguments...);
            if (query == GL_DEPTH_WRITEMASK)
                r.add ([mask = values[0]] { glDepthMask (mask); });
            else if (query == GL_COLOR_WRITEMASK)
                r.add ([m = std::array<GLboolean, 4> { values[0], values[1], values[2], values[3] }] { glColorMask (m[0], m[1], m[2], m[3]); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::getFloatv>())
        {
            const auto [query, values] = std::tuple<A...> (arguments...);
            if (query == GL_BLEND_COLOR || query == GL_COLOR_CLEAR_VALUE) // four values
            {
                const auto colour = std::array<GLfloat, 4> { values[0], values[1], values[2], values[3] };
                if (query == GL_BLEND_COLOR)
                    r.add ([colour] { glBlendColor (colour[0], colour[1], colour[2], colour[3]); });
                else
                    r.add ([colour] { glClearColor (colour[0], colour[1], colour[2], colour[3]); });
            }
        }
        else
        {
            (void) r;
            (void) enabled;
            ((void) arguments, ...);
        }
    }

    /** The set call of a getIntegerv query's state (see recordAnswer); nothing for other queries. */
    static void recordIntegerAnswer (Recorder& r, GLenum query, const GLint* values)
    {
        const auto value = values[0];
        const auto name = (GLuint) value;
        // Buffer binding queries and the targets they name.
        static const std::map<GLenum, GLenum> bufferTargets {
            { GL_ARRAY_BUFFER_BINDING, GL_ARRAY_BUFFER },
            { GL_ELEMENT_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER },
            { GL_PIXEL_PACK_BUFFER_BINDING, GL_PIXEL_PACK_BUFFER },
            { GL_PIXEL_UNPACK_BUFFER_BINDING, GL_PIXEL_UNPACK_BUFFER },
            { GL_TRANSFORM_FEEDBACK_BUFFER_BINDING, GL_TRANSFORM_FEEDBACK_BUFFER },
            { GL_UNIFORM_BUFFER_BINDING, GL_UNIFORM_BUFFER },
            { GL_COPY_READ_BUFFER_BINDING, GL_COPY_READ_BUFFER },
            { GL_COPY_WRITE_BUFFER_BINDING, GL_COPY_WRITE_BUFFER },
            { GL_TEXTURE_BUFFER, GL_TEXTURE_BUFFER },
        };
        // Texture binding queries (on the active unit) and their targets.
        static const std::map<GLenum, GLenum> textureTargets {
            { GL_TEXTURE_BINDING_1D, GL_TEXTURE_1D },
            { GL_TEXTURE_BINDING_1D_ARRAY, GL_TEXTURE_1D_ARRAY },
            { GL_TEXTURE_BINDING_2D, GL_TEXTURE_2D },
            { GL_TEXTURE_BINDING_RECTANGLE, GL_TEXTURE_RECTANGLE },
            { GL_TEXTURE_BINDING_2D_ARRAY, GL_TEXTURE_2D_ARRAY },
            { GL_TEXTURE_BINDING_2D_MULTISAMPLE, GL_TEXTURE_2D_MULTISAMPLE },
            { GL_TEXTURE_BINDING_2D_MULTISAMPLE_ARRAY, GL_TEXTURE_2D_MULTISAMPLE_ARRAY },
            { GL_TEXTURE_BINDING_3D, GL_TEXTURE_3D },
            { GL_TEXTURE_BINDING_CUBE_MAP, GL_TEXTURE_CUBE_MAP },
            { GL_TEXTURE_BINDING_CUBE_MAP_ARRAY, GL_TEXTURE_CUBE_MAP_ARRAY },
            { GL_TEXTURE_BINDING_BUFFER, GL_TEXTURE_BUFFER },
        };
        if (const auto found = bufferTargets.find (query); found != bufferTargets.end())
        {
            r.keepBuffer (name);
            r.add ([target = found->second, name] { glBindBuffer (target, Recorder::nameIn (recorder().replayedBuffers, name)); });
        }
        else if (const auto texture = textureTargets.find (query); texture != textureTargets.end())
            r.add ([target = texture->second, name] { glBindTexture (target, name); });
        else
            switch (query)
            {
                case GL_CURRENT_PROGRAM:
                    r.add ([name] { glUseProgram (name); });
                    r.useProgram (name);
                    break;
                case GL_DRAW_FRAMEBUFFER_BINDING: r.add ([name] { glBindFramebuffer (GL_DRAW_FRAMEBUFFER, name); }); break;
                case GL_READ_FRAMEBUFFER_BINDING: r.add ([name] { glBindFramebuffer (GL_READ_FRAMEBUFFER, name); }); break;
                case GL_RENDERBUFFER_BINDING: r.add ([name] { glBindRenderbuffer (GL_RENDERBUFFER, name); }); break;
                case GL_TRANSFORM_FEEDBACK_BINDING:
                    r.add ([name] { glBindTransformFeedback (GL_TRANSFORM_FEEDBACK, name); });
                    r.bindTransformFeedback (name);
                    break;
                case GL_VERTEX_ARRAY_BINDING:
                    r.keepVertexArray (name);
                    r.add ([name] { glBindVertexArray (Recorder::nameIn (recorder().replayedVertexArrays, name)); });
                    r.bindVertexArray (name);
                    break;
                case GL_ACTIVE_TEXTURE: r.add ([unit = (GLenum) value] { glActiveTexture (unit); }); break;
                case GL_SAMPLER_BINDING:
                    r.add ([name] {
                        GLint unit = GL_TEXTURE0;
                        glGetIntegerv (GL_ACTIVE_TEXTURE, &unit);
                        glBindSampler ((GLuint) (unit - GL_TEXTURE0), name);
                    });
                    break;
                case GL_DEPTH_FUNC: r.add ([function = (GLenum) value] { glDepthFunc (function); }); break;
                case GL_CULL_FACE_MODE: r.add ([mode = (GLenum) value] { glCullFace (mode); }); break;
                case GL_FRONT_FACE: r.add ([mode = (GLenum) value] { glFrontFace (mode); }); break;
                case GL_BLEND_EQUATION_RGB:
                case GL_BLEND_EQUATION_ALPHA:
                    r.add ([query, equation = (GLenum) value] {
                        GLint rgb = 0, alpha = 0;
                        glGetIntegerv (GL_BLEND_EQUATION_RGB, &rgb);
                        glGetIntegerv (GL_BLEND_EQUATION_ALPHA, &alpha);
                        (query == GL_BLEND_EQUATION_RGB ? rgb : alpha) = (GLint) equation;
                        glBlendEquationSeparate ((GLenum) rgb, (GLenum) alpha);
                    });
                    break;
                case GL_BLEND_SRC_RGB:
                case GL_BLEND_DST_RGB:
                case GL_BLEND_SRC_ALPHA:
                case GL_BLEND_DST_ALPHA:
                    r.add ([query, factor = value] {
                        const GLenum queries[] = { GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA };
                        GLint factors[4] = {};
                        for (int i = 0; i < 4; ++i)
                            glGetIntegerv (queries[i], &factors[i]);
                        for (int i = 0; i < 4; ++i)
                            if (queries[i] == query)
                                factors[i] = factor;
                        glBlendFuncSeparate ((GLenum) factors[0], (GLenum) factors[1], (GLenum) factors[2], (GLenum) factors[3]);
                    });
                    break;
                case GL_VIEWPORT: r.add ([v = std::array<GLint, 4> { values[0], values[1], values[2], values[3] }] { glViewport (v[0], v[1], v[2], v[3]); }); break;
                case GL_SCISSOR_BOX: r.add ([v = std::array<GLint, 4> { values[0], values[1], values[2], values[3] }] { glScissor (v[0], v[1], v[2], v[3]); }); break;
                default: break;
            }
    }

    /** The passes, their sizes and what they draw, for a per-pass account of the frame. */
    static void markForAccount (Recorder& r, A... arguments)
    {
        using Mark = Recorder::Mark;
        if constexpr (sameEntry<Member, &GLEntryPoints::bindFramebuffer>())
        {
            const auto [target, name] = std::tuple<A...> (arguments...);
            if (target == GL_FRAMEBUFFER || target == GL_DRAW_FRAMEBUFFER)
                r.mark (Mark::pass, name);
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::viewport>())
        {
            const auto [x, y, w, h] = std::tuple<A...> (arguments...);
            r.mark (Mark::viewport, 0, w, h);
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::clear>())
            r.mark (Mark::clear);
        else if constexpr (sameEntry<Member, &GLEntryPoints::blitFramebuffer>())
        {
            const auto [sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter] = std::tuple<A...> (arguments...);
            r.mark (Mark::blit, 0, std::abs (dx1 - dx0), std::abs (dy1 - dy0));
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::drawArrays>() || sameEntry<Member, &GLEntryPoints::drawArraysInstanced>() || sameEntry<Member, &GLEntryPoints::drawElements>() || sameEntry<Member, &GLEntryPoints::drawElementsBaseVertex>() || sameEntry<Member, &GLEntryPoints::drawElementsInstanced>() || sameEntry<Member, &GLEntryPoints::drawElementsInstancedBaseVertex>() || sameEntry<Member, &GLEntryPoints::drawTransformFeedback>() || sameEntry<Member, &GLEntryPoints::drawTransformFeedbackInstanced>())
            r.mark (Mark::draw);
        else
            ((void) arguments, ...);
    }

    static void record (Recorder& r, A... arguments)
    {
        switch (kind)
        {
            case Kind::unrecorded: return;
            case Kind::made:
                if (! r.replayMakes && isKeptWhileRecorded (name))
                    return; // the replay binds the engine's object, kept by PostponedDeletes
                ++r.made[name];
                return;
            case Kind::unsupported: ++r.unsupported[name]; return;
            case Kind::replayed:
                if constexpr ((std::is_pointer_v<A> || ...) && ! (sameEntry<Member, &GLEntryPoints::drawElements>() || sameEntry<Member, &GLEntryPoints::drawElementsBaseVertex>() || sameEntry<Member, &GLEntryPoints::drawElementsInstanced>() || sameEntry<Member, &GLEntryPoints::drawElementsInstancedBaseVertex>() || sameEntry<Member, &GLEntryPoints::vertexAttribPointer>() || sameEntry<Member, &GLEntryPoints::vertexAttribIPointer>()))
                    ++r.unsupported[name];
                else
                    r.add ([f = original, values = std::tuple<A...> (arguments...)] { std::apply (f, values); });
                return;
            case Kind::special: recordSpecial (r, arguments...); return;
        }
    }

    static void recordSpecial (Recorder& r, A... arguments)
    {
        auto f = original;
        if constexpr (sameEntry<Member, &GLEntryPoints::bufferData>())
        {
            auto [target, size, data, usage] = std::tuple<A...> (arguments...);
            r.add ([f, target, size, usage, bytes = copyOf (data, size)] { f (target, size, bytes.empty() ? nullptr : bytes.data(), usage); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::bufferSubData>())
        {
            auto [target, offset, size, data] = std::tuple<A...> (arguments...);
            r.add ([f, target, offset, size, bytes = copyOf (data, size)] { f (target, offset, size, bytes.data()); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::texImage2D>())
        {
            auto [target, level, internal, width, height, border, format, type, data] = std::tuple<A...> (arguments...);
            const auto size = data != nullptr ? uploadBytes (width, height, 1, format, type) : 0;
            if (size < 0)
                ++r.unsupported[name];
            else
                r.add ([=, bytes = copyOf (data, size)] { f (target, level, internal, width, height, border, format, type, size > 0 ? bytes.data() : data); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::texSubImage2D>())
        {
            auto [target, level, x, y, width, height, format, type, data] = std::tuple<A...> (arguments...);
            const auto size = data != nullptr ? uploadBytes (width, height, 1, format, type) : 0;
            if (size < 0)
                ++r.unsupported[name];
            else
                r.add ([=, bytes = copyOf (data, size)] { f (target, level, x, y, width, height, format, type, size > 0 ? bytes.data() : data); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::texImage3D>())
        {
            auto [target, level, internal, width, height, depth, border, format, type, data] = std::tuple<A...> (arguments...);
            const auto size = data != nullptr ? uploadBytes (width, height, depth, format, type) : 0;
            if (size < 0)
                ++r.unsupported[name];
            else
                r.add ([=, bytes = copyOf (data, size)] { f (target, level, internal, width, height, depth, border, format, type, size > 0 ? bytes.data() : data); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::texSubImage3D>())
        {
            auto [target, level, x, y, z, width, height, depth, format, type, data] = std::tuple<A...> (arguments...);
            const auto size = data != nullptr ? uploadBytes (width, height, depth, format, type) : 0;
            if (size < 0)
                ++r.unsupported[name];
            else
                r.add ([=, bytes = copyOf (data, size)] { f (target, level, x, y, z, width, height, depth, format, type, size > 0 ? bytes.data() : data); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::drawBuffers>())
        {
            auto [n, buffers] = std::tuple<A...> (arguments...);
            r.add ([f, n, list = std::vector<GLenum> (buffers, buffers + n)] { f (n, list.data()); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::uniformMatrix3fv>() || sameEntry<Member, &GLEntryPoints::uniformMatrix4fv>())
        {
            constexpr int floats = sameEntry<Member, &GLEntryPoints::uniformMatrix3fv>() ? 9 : 16;
            auto [location, count, transpose, values] = std::tuple<A...> (arguments...);
            r.add ([f, location, count, transpose, list = std::vector<GLfloat> (values, values + count * floats)] { f (location, count, transpose, list.data()); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::genBuffers>() || sameEntry<Member, &GLEntryPoints::genVertexArrays>())
        {
            constexpr bool buffers = sameEntry<Member, &GLEntryPoints::genBuffers>();
            auto [n, names] = std::tuple<A...> (arguments...);
            (buffers ? r.madeBuffers : r.madeVertexArrays).insert (names, names + n);
            if (! r.replayMakes)
                return;
            const auto remove = buffers ? Hook<&GLEntryPoints::deleteBuffers, decltype (GLEntryPoints::deleteBuffers)>::original
                                        : Hook<&GLEntryPoints::deleteVertexArrays, decltype (GLEntryPoints::deleteVertexArrays)>::original;
            r.add ([f, n, remove, recorded = std::vector<GLuint> (names, names + n)] {
                auto& replayed = buffers ? recorder().replayedBuffers : recorder().replayedVertexArrays;
                std::vector<GLuint> made ((size_t) n);
                f (n, made.data());
                for (size_t i = 0; i < made.size(); ++i)
                {
                    auto [place, added] = replayed.try_emplace (recorded[i], made[i]);
                    if (! added)
                    {
                        remove (1, &place->second); // made by an earlier replay of the frame
                        place->second = made[i];
                    }
                }
            });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::deleteBuffers>() || sameEntry<Member, &GLEntryPoints::deleteVertexArrays>())
        {
            // Only the objects the replay made: the engine deletes its own.
            constexpr bool buffers = sameEntry<Member, &GLEntryPoints::deleteBuffers>();
            auto [n, names] = std::tuple<A...> (arguments...);
            if (! r.replayMakes)
                return;
            r.add ([f, recorded = std::vector<GLuint> (names, names + n)] {
                auto& replayed = buffers ? recorder().replayedBuffers : recorder().replayedVertexArrays;
                for (auto name : recorded)
                    if (auto found = replayed.find (name); found != replayed.end())
                    {
                        f (1, &found->second);
                        replayed.erase (found);
                    }
            });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::bindBuffer>())
        {
            auto [target, name] = std::tuple<A...> (arguments...);
            r.keepBuffer (name);
            r.add ([f, target, name] { f (target, Recorder::nameIn (recorder().replayedBuffers, name)); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::bindBufferBase>())
        {
            auto [target, index, name] = std::tuple<A...> (arguments...);
            r.keepBuffer (name);
            if (target == GL_TRANSFORM_FEEDBACK_BUFFER)
                r.snapshot (name);
            r.add ([f, target, index, name] { f (target, index, Recorder::nameIn (recorder().replayedBuffers, name)); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::bindBufferRange>())
        {
            auto [target, index, name, offset, size] = std::tuple<A...> (arguments...);
            r.keepBuffer (name);
            if (target == GL_TRANSFORM_FEEDBACK_BUFFER)
                r.snapshot (name);
            r.add ([f, target, index, name, offset, size] { f (target, index, Recorder::nameIn (recorder().replayedBuffers, name), offset, size); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::texBuffer>())
        {
            auto [target, format, name] = std::tuple<A...> (arguments...);
            r.keepBuffer (name);
            r.add ([f, target, format, name] { f (target, format, Recorder::nameIn (recorder().replayedBuffers, name)); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::bindVertexArray>())
        {
            auto [name] = std::tuple<A...> (arguments...);
            r.keepVertexArray (name);
            r.add ([f, name] { f (Recorder::nameIn (recorder().replayedVertexArrays, name)); });
        }
        else if constexpr (sameEntry<Member, &GLEntryPoints::unmapBuffer>())
        {
            // The bytes written into the mapping, mapped and written again at replay.
            auto [target] = std::tuple<A...> (arguments...);
            auto found = r.mappings.find (target);
            if (found == r.mappings.end() || found->second.data == nullptr)
            {
                ++r.unsupported[name];
                return;
            }
            const auto m = found->second;
            r.mappings.erase (found);
            const auto unmap = f;
            r.add ([=, bytes = copyOf (m.data, m.length)] {
                auto* data = glMapBufferRange (target, m.offset, m.length, (m.access & ~(GLbitfield) GL_MAP_READ_BIT) | GL_MAP_WRITE_BIT);
                if (data != nullptr)
                    std::memcpy (data, bytes.data(), bytes.size());
                unmap (target);
            });
        }
        else
            (void) f;
    }

    /** Notes a mapping made while recording; the mapped pointer is returned unchanged. */
    template <typename... B>
    static void* mapped (Recorder& r, void* data, B... arguments)
    {
        if (r.frame == nullptr || data == nullptr)
            return data;
        const auto values = std::tuple<B...> (arguments...);
        Recorder::Mapping m;
        m.data = data;
        if constexpr (sizeof...(B) == 4) // mapBufferRange (target, offset, length, access)
        {
            m.offset = std::get<1> (values);
            m.length = std::get<2> (values);
            m.access = std::get<3> (values);
            m.range = true;
        }
        else // mapBuffer (target, access): the whole buffer
        {
            GLint size = 0;
            glGetBufferParameteriv (std::get<0> (values), GL_BUFFER_SIZE, &size);
            m.length = size;
            m.access = std::get<1> (values) == GL_READ_ONLY ? GL_MAP_READ_BIT : GL_MAP_WRITE_BIT;
        }
        r.mappings[std::get<0> (values)] = m;
        return data;
    }
};

/** Installs the stand-ins on a table (whose entries become theirs) and puts the entries back. */
class Installation
{
public:
    explicit Installation (GLEntryPoints& table) : entries (table), saved (table)
    {
#define VIMOR_GL_HOOK_ENTRY(member, Name)                                              \
    if (table.member != nullptr)                                                       \
    {                                                                                  \
        using H = Hook<&GLEntryPoints::member, std::decay_t<decltype (table.member)>>; \
        H::original = table.member;                                                    \
        H::name = #member;                                                             \
        H::kind = kindOf (#member);                                                    \
        table.member = &H::call;                                                       \
    }
        VIMOR_GL_ENTRY_POINTS (VIMOR_GL_HOOK_ENTRY)
#undef VIMOR_GL_HOOK_ENTRY
        // Entries with client memory of their own not handled above.
        for (auto* name : { "compressedTexImage2D", "compressedTexImage3D", "compressedTexSubImage2D", "texImage1D", "texSubImage1D", "texParameterIiv", "readPixels",
                            "mapNamedBuffer", "mapNamedBufferRange", "unmapNamedBuffer", "namedBufferData" })
            markUnsupported (name);
    }

    ~Installation() { entries = saved; }

    Installation (const Installation&) = delete;
    Installation& operator= (const Installation&) = delete;

private:
    static void markUnsupported (const std::string& name)
    {
#define VIMOR_GL_MARK_ENTRY(member, Name) \
    if (name == #member)                  \
        Hook<&GLEntryPoints::member, std::decay_t<decltype (GLEntryPoints::member)>>::kind = Kind::unsupported;
        VIMOR_GL_ENTRY_POINTS (VIMOR_GL_MARK_ENTRY)
#undef VIMOR_GL_MARK_ENTRY
    }

    GLEntryPoints& entries;
    GLEntryPoints saved;
};

/** While it lives, the deletes through table of buffers and vertex arrays that a recorded frame
    binds but did not make wait, and so do all deletes of textures, frame buffers and render
    buffers (a frame that makes one, such as a pooled target made anew, is replayed on the
    engine's object); it deletes them at its end. Made before any recording on the table, so
    that the recordings' stand-ins call it. */
class PostponedDeletes
{
public:
    explicit PostponedDeletes (GLEntryPoints& table)
        : entries (table), deleteBuffers (table.deleteBuffers), deleteVertexArrays (table.deleteVertexArrays), deleteTextures (table.deleteTextures),
          deleteFramebuffers (table.deleteFramebuffers), deleteRenderbuffers (table.deleteRenderbuffers)
    {
        current() = this;
        recorder().replayMakes = false;
        table.deleteBuffers = &postponeBuffers;
        table.deleteVertexArrays = &postponeVertexArrays;
        table.deleteTextures = &postponeAll<&PostponedDeletes::textures>;
        table.deleteFramebuffers = &postponeAll<&PostponedDeletes::framebuffers>;
        table.deleteRenderbuffers = &postponeAll<&PostponedDeletes::renderbuffers>;
    }

    ~PostponedDeletes()
    {
        entries.deleteBuffers = deleteBuffers;
        entries.deleteVertexArrays = deleteVertexArrays;
        entries.deleteTextures = deleteTextures;
        entries.deleteFramebuffers = deleteFramebuffers;
        entries.deleteRenderbuffers = deleteRenderbuffers;
        current() = nullptr;
        recorder().replayMakes = true;
        auto& snapshots = recorder().snapshots;
        buffers.insert (buffers.end(), snapshots.begin(), snapshots.end());
        snapshots.clear();
        if (! buffers.empty())
            deleteBuffers ((GLsizei) buffers.size(), buffers.data());
        if (! vertexArrays.empty())
            deleteVertexArrays ((GLsizei) vertexArrays.size(), vertexArrays.data());
        if (! framebuffers.empty())
            deleteFramebuffers ((GLsizei) framebuffers.size(), framebuffers.data());
        if (! renderbuffers.empty())
            deleteRenderbuffers ((GLsizei) renderbuffers.size(), renderbuffers.data());
        if (! textures.empty())
            deleteTextures ((GLsizei) textures.size(), textures.data());
    }

    PostponedDeletes (const PostponedDeletes&) = delete;
    PostponedDeletes& operator= (const PostponedDeletes&) = delete;

private:
    using Delete = decltype (GLEntryPoints::deleteBuffers);

    static PostponedDeletes*& current()
    {
        static PostponedDeletes* instance = nullptr;
        return instance;
    }

    /** Deletes the names not in kept now and holds the others in postponed. */
    static void split (GLsizei n, const GLuint* names, const std::set<GLuint>& kept, std::vector<GLuint>& postponed, Delete remove)
    {
        std::vector<GLuint> now;
        for (GLsizei i = 0; i < n; ++i)
            (kept.count (names[i]) > 0 ? postponed : now).push_back (names[i]);
        if (! now.empty())
            remove ((GLsizei) now.size(), now.data());
    }

    static void GLAPIENTRY postponeBuffers (GLsizei n, const GLuint* names)
    {
        auto* p = current();
        split (n, names, recorder().keptBuffers, p->buffers, p->deleteBuffers);
    }

    static void GLAPIENTRY postponeVertexArrays (GLsizei n, const GLuint* names)
    {
        auto* p = current();
        split (n, names, recorder().keptVertexArrays, p->vertexArrays, p->deleteVertexArrays);
    }

    /** A delete that waits in full: its names join the list. */
    template <std::vector<GLuint> PostponedDeletes::*list>
    static void GLAPIENTRY postponeAll (GLsizei n, const GLuint* names)
    {
        auto& kept = current()->*list;
        kept.insert (kept.end(), names, names + std::max (0, n));
    }

    GLEntryPoints& entries;
    Delete deleteBuffers, deleteVertexArrays, deleteTextures, deleteFramebuffers, deleteRenderbuffers;
    std::vector<GLuint> buffers, vertexArrays, textures, framebuffers, renderbuffers;
};

/** Records the calls made through table while it lives into frame. */
class Recording
{
public:
    Recording (GLEntryPoints& table, Frame& frame) : installation (table)
    {
        auto& r = recorder();
        r.frame = &frame;
        r.mappings.clear();
        r.snapshotted.clear();
        r.marks.clear();
        r.programsFound.clear();
        r.vertexArraysFound.clear();
        r.feedbacksFound.clear();
    }
    ~Recording()
    {
        auto& r = recorder();
        r.pruneProgramsFound();
        r.pruneVertexArraysFound();
        r.pruneFeedbacksFound();
        r.frame = nullptr;
    }

private:
    Installation installation;
};

/** Makes the calls of a recorded frame. */
inline void replay (const Frame& frame)
{
    for (const auto& call : frame)
        call();
}

/** What one pass of a replayed frame did: from one frame buffer bound for drawing to the next. */
struct PassAccount
{
    GLuint frameBuffer = 0;
    /** The last viewport of the pass (the one before it when it sets none). */
    GLint width = 0, height = 0;
    int draws = 0, clears = 0, blits = 0;
    /** Fragments that passed the tests of its draws (overdraw counts again), and pixels its
        blits wrote. */
    std::int64_t fragments = 0, blitPixels = 0;
    double milliseconds = 0.0;
};

/** For an account naming what each pass draws: prints the program of the draw about to be made,
    and writes each program's shaders once into folder as <program>.vert, .geom and .frag. */
inline void noteDrawProgram (int pass, const char* folder)
{
    GLint program = 0;
    glGetIntegerv (GL_CURRENT_PROGRAM, &program);
    std::fprintf (stderr, "    pass %d draws with program %d\n", pass, program);
    static std::set<GLint> written;
    if (! written.insert (program).second)
        return;
    GLuint shaders[3] = {};
    GLsizei count = 0;
    glGetAttachedShaders ((GLuint) program, 3, &count, shaders);
    for (GLsizei i = 0; i < count; ++i)
    {
        GLint type = 0, length = 0;
        glGetShaderiv (shaders[i], GL_SHADER_TYPE, &type);
        glGetShaderiv (shaders[i], GL_SHADER_SOURCE_LENGTH, &length);
        std::vector<char> text ((size_t) std::max (length, 1));
        glGetShaderSource (shaders[i], (GLsizei) text.size(), &length, text.data());
        const auto path = std::string (folder) + "/" + std::to_string (program) + (type == GL_FRAGMENT_SHADER ? ".frag" : type == GL_VERTEX_SHADER ? ".vert"
                                                                                                                                                   : ".geom");
        if (auto* file = std::fopen (path.c_str(), "w"))
        {
            std::fwrite (text.data(), 1, (size_t) length, file);
            std::fclose (file);
        }
    }
}

/**
    Replays a frame recorded with its marks, one pass at a time: the GL work is finished at each
    pass's start and end, so that each pass's time is its own, and its draws' fragments are counted
    by an occlusion query. Slower than replay (the driver cannot overlap the passes): for accounts,
    not for measures.
*/
inline std::vector<PassAccount> replayWithAccount (const Frame& frame, const std::vector<Recorder::Mark>& marks)
{
    using Clock = std::chrono::steady_clock;
    std::vector<PassAccount> passes;
    GLuint query = 0;
    glGenQueries (1, &query);
    GLint viewport[4] = {};
    glGetIntegerv (GL_VIEWPORT, viewport);
    GLint bound = 0;
    glGetIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    auto start = Clock::now();
    const auto close = [&] {
        glEndQuery (GL_SAMPLES_PASSED);
        glFinish();
        auto& pass = passes.back();
        pass.milliseconds = std::chrono::duration<double, std::milli> (Clock::now() - start).count();
        GLuint64 fragments = 0;
        glGetQueryObjectui64v (query, GL_QUERY_RESULT, &fragments);
        pass.fragments = (std::int64_t) fragments;
    };
    const auto open = [&] (GLuint frameBuffer) {
        // A pass that did no drawing yet (a frame buffer bound again, or bound and left) goes on.
        if (! passes.empty() && passes.back().draws == 0 && passes.back().clears == 0 && passes.back().blits == 0)
        {
            passes.back().frameBuffer = frameBuffer;
            return;
        }
        if (! passes.empty())
            close();
        passes.push_back ({ frameBuffer, passes.empty() ? viewport[2] : passes.back().width, passes.empty() ? viewport[3] : passes.back().height });
        glFinish();
        start = Clock::now();
        glBeginQuery (GL_SAMPLES_PASSED, query);
    };
    // VIMOR_ACCOUNT_PROGRAMS=<folder>: each draw's program named, their shaders written there.
    const char* programsFolder = std::getenv ("VIMOR_ACCOUNT_PROGRAMS");
    open ((GLuint) bound);
    size_t m = 0;
    for (size_t i = 0; i < frame.size(); ++i)
    {
        for (; m < marks.size() && marks[m].at == i; ++m)
        {
            const auto& mark = marks[m];
            switch (mark.what)
            {
                case Recorder::Mark::pass: open (mark.frameBuffer); break;
                case Recorder::Mark::viewport:
                    passes.back().width = mark.width;
                    passes.back().height = mark.height;
                    break;
                case Recorder::Mark::draw:
                    ++passes.back().draws;
                    if (programsFolder != nullptr)
                        noteDrawProgram ((int) passes.size() - 1, programsFolder);
                    break;
                case Recorder::Mark::clear: ++passes.back().clears; break;
                case Recorder::Mark::blit:
                    ++passes.back().blits;
                    passes.back().blitPixels += (std::int64_t) mark.width * mark.height;
                    break;
            }
        }
        frame[i]();
    }
    close();
    glDeleteQueries (1, &query);
    return passes;
}

} // namespace glCallRecord
