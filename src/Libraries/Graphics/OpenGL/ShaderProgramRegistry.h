// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kglsl
{
struct FlatUniformHandOver;
class SourceLibrary;
} // namespace kglsl

namespace qel
{
class Class;
class ExecutionContext;
class Library;
class MemoryBlockDescription;
class Object;
} // namespace qel

namespace graphics
{
class GLGraphicsContext;
class GLProgram;
class KglslProgramInstance;
class KglslShader;
class ProgramBinaryCache;
struct ShaderReachedBinding;
struct ShaderStructBinding;
class TransformFeedback;

/** Hashes a 64-bit cache key with FNV-1a. */
struct ShaderCacheKeyHash
{
    /** The key's hash. */
    std::size_t operator() (std::uint64_t key) const noexcept;
};

/**
    Everything shader-related the graphics context owns: the source library gathered from the
    classes' shader sources, the class-to-struct bindings, the compiled shaders by shader key, the
    linked programs by program key (kept on disk as program binaries when allowed) and the program
    instances by instance key. Renderers only call useProgram:

    @code
    bool changed = false;
    if (context.getShaderPrograms().useProgram (&vertex, nullptr, &fragment, nullptr, nullptr, changed))
        drawQuad();
    @endcode

    Used on the thread that owns the context, with a native context current; nothing is locked.
*/
class ShaderProgramRegistry
{
public:
    /** A cache of 64-bit keys to held objects. */
    using Cache = std::unordered_map<std::uint64_t, qel::ObjectReference, ShaderCacheKeyHash>;

    /** A registry of context; nothing is prepared yet. */
    explicit ShaderProgramRegistry (GLGraphicsContext& context);
    /** Deinitialises. */
    ~ShaderProgramRegistry();

    ShaderProgramRegistry (const ShaderProgramRegistry&) = delete;
    ShaderProgramRegistry& operator= (const ShaderProgramRegistry&) = delete;

    /** Gathers every class's shader source into a new source library (section "Initialize glsl"),
        loads the common source and prepares the binary cache folder; true. */
    bool initializeGlsl (qel::ExecutionContext& executionContext);
    /** Makes program 0 current, then empties every cache and deletes the source library. */
    void deinitializeGlsl();
    /** Replaces the class's shaderSourceCode text (shared with the classes inheriting it) and rebuilds
        everything; reports "updateSourceCode fail due to missing shaderSourceCode parameter" without one. */
    void updateSourceCode (qel::Class& cls, const juce::String& text);

    /** Makes the program of the objects current and sets its uniforms from them; false when there is
        no program. programChanged tells whether another program had to be made current. */
    bool useProgram (qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, TransformFeedback* feedback, qel::Object* globals,
                     bool& programChanged);
    /** The instance of exactly these objects, built on first use; null when it has no program. */
    KglslProgramInstance* getProgramInstance (qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, TransformFeedback* feedback,
                                              qel::Object* globals);
    /** The program for the objects' chains, from memory, the disk cache or compiled now; null when it failed. */
    GLProgram* getProgram (qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, TransformFeedback* feedback, qel::Object* globals);
    /** getProgram, giving the vertex, geometry and fragment stages' shader keys it computed (0 for a
        stage not given) when it returns a program. */
    GLProgram* getProgram (qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, TransformFeedback* feedback, qel::Object* globals,
                           std::uint64_t (&stageKeys)[3]);
    /** The shader of a stage (0 vertex, 1 geometry, 2 fragment) from the cache or generated and compiled
        now; null when it failed. With a hand-over, a fragment stage fills the shader's own and a vertex
        stage feeds it (KglslShader::generateAndCompile); shaderKey must then tell it apart
        (getHandOverRoom, computeVertexCacheKey). */
    KglslShader* getShader (Cache& cache, qel::ExecutionContext& executionContext, int stage, bool vargs, std::uint64_t shaderKey, qel::Object& stageObject,
                            qel::Object* globals, const kglsl::FlatUniformHandOver* handOver = nullptr);
    /** Empties the instance cache. */
    void clearProgramInstances();
    /** Adds "Shader" and "Program" nodes when not empty, then "Structure in cache" and "Program Instances in cache". */
    void describeMemoryUsage (qel::MemoryBlockDescription& block);

    /** The shader key of a stage object (0 for none). */
    std::uint64_t computeShaderKey (qel::Object* stageObject);
    /** The instance key of the objects; 0 when a walk failed. */
    std::uint64_t computeInstanceKey (qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, TransformFeedback* feedback,
                                      qel::Object* globals);
    /** The flat inputs (four-component slots) a program of these stages leaves its fragment stage room
        for, so that it reads plain uniform values as flat inputs fed by the vertex stage: none (0)
        with a geometry stage, without a fragment stage or with a feedback. */
    int getHandOverRoom (std::uint64_t geometryKey, std::uint64_t fragmentKey, TransformFeedback* feedback) const;
    /** The cache key of a fragment shader written with a hand-over of that room (the shader key
        without one). */
    static std::uint64_t computeFragmentCacheKey (std::uint64_t fragmentKey, int room) noexcept;
    /** The cache key of a vertex shader feeding what the fragment shader's hand-over asks for (the
        shader key when it asks for nothing). */
    static std::uint64_t computeVertexCacheKey (std::uint64_t vertexKey, const kglsl::FlatUniformHandOver& handOver);
    /** The cache key of a stage's shader (0 vertex, 1 geometry, 2 fragment) of that shader key:
        the fragment's with the room, the vertex's with the hand-over it feeds. */
    static std::uint64_t stageCacheKey (int stage, std::uint64_t shaderKey, int room, const kglsl::FlatUniformHandOver& handOver);
    /** The program key of three shader keys and a feedback description (with the room the fragment
        stage has for flat inputs). */
    std::uint64_t computeProgramKey (std::uint64_t vertexKey, std::uint64_t geometryKey, std::uint64_t fragmentKey, TransformFeedback* feedback) const;

    /** Whether initializeGlsl ran and deinitializeGlsl did not since. */
    bool isInitialized() const noexcept { return sourceLibrary != nullptr; }
    /** The execution context given to the last initializeGlsl, or null. */
    qel::ExecutionContext* getExecutionContext() const noexcept { return executionContext; }
    /** The source library, null while uninitialised. */
    kglsl::SourceLibrary* getSourceLibrary() const noexcept { return sourceLibrary.get(); }
    /** The class-to-struct bindings. Entries may be added; only deinitializeGlsl removes them (the
        instance keys keep the bindings of the stage objects they met). */
    std::map<qel::Class*, std::unique_ptr<ShaderStructBinding>>& getBindings() noexcept { return bindings; }
    /** The vertex (0), geometry (1) or fragment (2) shader cache. */
    Cache& getShaderCache (int stage) noexcept { return stage == 0 ? vertexShaders : (stage == 1 ? geometryShaders : fragmentShaders); }
    /** The program cache with its disk folder. */
    ProgramBinaryCache& getProgramCache() noexcept { return *programCache; }
    /** The program instances by instance key. */
    const Cache& getInstances() const noexcept { return instances; }
    /** The owning context. */
    GLGraphicsContext& getContext() const noexcept { return context; }
    /** Where failed shaders are dumped (the user data folder's "dumps", set by initializeGlsl); none
        when empty. */
    void setDumpFolder (const juce::File& folder) { dumpFolder = folder; }
    /** The folder of failed-shader dumps. */
    const juce::File& getDumpFolder() const noexcept { return dumpFolder; }

private:
    void registerLibrary (const qel::Library& library);
    void registerClass (qel::Class& cls);

    GLGraphicsContext& context;
    std::unique_ptr<kglsl::SourceLibrary> sourceLibrary;
    qel::ExecutionContext* executionContext = nullptr;
    Cache vertexShaders, geometryShaders, fragmentShaders;
    std::map<qel::Class*, std::unique_ptr<ShaderStructBinding>> bindings;
    // The binding of the last vertex, geometry and fragment stage object whose instance key was
    // computed: a renderer's draws hand over the same few stage objects.
    std::unique_ptr<ShaderReachedBinding[]> reachedStages;
    // The last globals object of an instance key and its address's key hash (unset while null).
    const qel::Object* reachedGlobals = nullptr;
    std::uint64_t reachedGlobalsHash = 0;
    std::unique_ptr<ProgramBinaryCache> programCache;
    Cache instances;
    juce::File dumpFolder;
};

} // namespace graphics
