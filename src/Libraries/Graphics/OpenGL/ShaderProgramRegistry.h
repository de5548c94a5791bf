// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class ExecutionContext;
class MemoryBlockDescription;
} // namespace qel

namespace graphics
{
class GLGraphicsContext;

/**
    Everything shader-related the graphics context owns, as far as the context's life steps reach
    it: prepared when the context initialises, emptied of program instances by garbage
    collection, described in the memory report and torn down (the current program unbound first)
    when the context goes. It holds no sources or programs yet.
*/
class ShaderProgramRegistry
{
public:
    /** A registry of context; nothing is prepared yet. */
    explicit ShaderProgramRegistry (GLGraphicsContext& context) noexcept : context (context) {}

    /** Prepares the registry, reporting to executionContext; true. */
    bool initializeGlsl (qel::ExecutionContext& executionContext);
    /** Unbinds the current program of the current native context, then drops what initializeGlsl
        prepared. */
    void deinitializeGlsl();
    /** Empties the program instance cache. */
    void clearProgramInstances() {}
    /** Adds the registry's entries to block. */
    void describeMemoryUsage (qel::MemoryBlockDescription&) {}

    /** Whether initializeGlsl ran and deinitializeGlsl did not since. */
    bool isInitialized() const noexcept { return initialized; }
    /** The execution context given to the last initializeGlsl, or null. */
    qel::ExecutionContext* getExecutionContext() const noexcept { return executionContext; }

private:
    GLGraphicsContext& context;
    qel::ExecutionContext* executionContext = nullptr;
    bool initialized = false;
};

} // namespace graphics
