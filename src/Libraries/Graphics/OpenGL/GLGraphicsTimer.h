// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Context/GraphicsTimer.h"

#include <GL/glew.h>

#include <cstdint>

namespace graphics
{
class GLFunctions;

/**
    A GPU timer on two OpenGL timestamp queries (start and end), with the processor time between
    start and stop beside it: the reported duration is the larger of the two. The GPU result is
    read once per start.

    Made by the graphics context on the function table of the native context current then; used
    only while that context is current on the calling thread.
*/
class GLGraphicsTimer : public GraphicsTimer
{
public:
    /** Generates the two queries. */
    explicit GLGraphicsTimer (GLFunctions& functions);
    /** Deletes the two queries. */
    ~GLGraphicsTimer() override;
    GLGraphicsTimer (const GLGraphicsTimer&) = delete;
    GLGraphicsTimer& operator= (const GLGraphicsTimer&) = delete;

    bool isRunning() const override { return running; }
    /** Forgets the last result, notes the processor time and records the start timestamp. */
    void start() override;
    /** Notes the processor time and records the end timestamp. */
    void stop() override;
    /** Whether the end query has its result (the start query is not asked). */
    bool isResultAvailable() override;
    /** The larger of the GPU span (read once, waiting for the GPU) and the processor span. */
    double getDuration() override;

private:
    GLFunctions& functions;
    GLuint queries[2] = {};
    bool running = false;
    double cpuStart = 0, cpuStop = 0;
    double gpuDuration = 0;
    bool cached = false;
};

/**
    A GPU timestamp on one OpenGL timestamp query, read once per issue.

    Made by the graphics context on the function table of the native context current then; used
    only while that context is current on the calling thread.
*/
class GLGraphicsTime : public GraphicsTime
{
public:
    /** Generates the query. */
    explicit GLGraphicsTime (GLFunctions& functions);
    /** Deletes the query. */
    ~GLGraphicsTime() override;
    GLGraphicsTime (const GLGraphicsTime&) = delete;
    GLGraphicsTime& operator= (const GLGraphicsTime&) = delete;

    bool isPending() const override { return pending != 0; }
    /** Records the timestamp; pending, not read. */
    void issue() override;
    /** True once read; false when never issued; else whether the query has its result. */
    bool isAvailable() override;
    /** The value read before, 0 when never issued, else the query's result (waiting for it). */
    std::uint64_t getTimestamp() override;

private:
    GLFunctions& functions;
    std::uint64_t value = 0;
    GLuint query = 0;
    std::uint8_t pending = 0, read = 0;
};

} // namespace graphics
