// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLGraphicsTimer.h"

#include "Libraries/Graphics/GL/GLFunctions.h"

namespace graphics
{
// Measures GPU work with OpenGL timestamp queries, so the owning native context has to be current
// for construction, destruction and every query call. In GLGraphicsTimer, start and stop each note
// a processor time and record one query, and getDuration then reads both queries and keeps the GPU
// span until the next start. GLGraphicsTime does the same for a single moment, with pending and
// read tracking whether its query was issued and whether value already holds the result.
GLGraphicsTimer::GLGraphicsTimer (GLFunctions& f) : functions (f)
{
    functions.gl.genQueries (2, queries);
}

GLGraphicsTimer::~GLGraphicsTimer()
{
    functions.gl.deleteQueries (2, queries);
}

void GLGraphicsTimer::start()
{
    cached = false;
    running = true;
    cpuStart = juce::Time::getMillisecondCounterHiRes();
    functions.gl.queryCounter (queries[0], GL_TIMESTAMP);
}

void GLGraphicsTimer::stop()
{
    cpuStop = juce::Time::getMillisecondCounterHiRes();
    running = false;
    functions.gl.queryCounter (queries[1], GL_TIMESTAMP);
}

bool GLGraphicsTimer::isResultAvailable()
{
    GLint available = 0;
    // OpenGL finishes timestamp queries in the order they were issued, so once the end query has
    // its result the start query has one too.
    functions.gl.getQueryObjectiv (queries[1], GL_QUERY_RESULT_AVAILABLE, &available);
    return available == 1;
}

double GLGraphicsTimer::getDuration()
{
    if (! cached)
    {
        GLuint64 startTime = 0, endTime = 0;
        functions.gl.getQueryObjectui64v (queries[0], GL_QUERY_RESULT, &startTime);
        functions.gl.getQueryObjectui64v (queries[1], GL_QUERY_RESULT, &endTime);
        // Timestamps are in nanoseconds and the processor times in milliseconds, hence the
        // division: a difference of 2,500,000 becomes 2.5.
        gpuDuration = (double) (std::uint64_t) (endTime - startTime) / 1000000.0;
        cached = true;
    }
    return std::max (gpuDuration, cpuStop - cpuStart);
}

//==============================================================================
GLGraphicsTime::GLGraphicsTime (GLFunctions& f) : functions (f)
{
    functions.gl.genQueries (1, &query);
}

GLGraphicsTime::~GLGraphicsTime()
{
    functions.gl.deleteQueries (1, &query);
}

void GLGraphicsTime::issue()
{
    pending = 1;
    // Clearing read makes getTimestamp fetch the new result instead of returning the value of the
    // previous issue.
    read = 0;
    functions.gl.queryCounter (query, GL_TIMESTAMP);
}

bool GLGraphicsTime::isAvailable()
{
    if (read != 0)
        return true;
    // A generated name becomes a query object only at its first use, so asking OpenGL about it
    // before issue would be an error.
    if (pending == 0)
        return false;
    GLint available = 0;
    functions.gl.getQueryObjectiv (query, GL_QUERY_RESULT_AVAILABLE, &available);
    return available == 1;
}

std::uint64_t GLGraphicsTime::getTimestamp()
{
    if (read != 0)
        return value;
    if (pending == 0)
        return 0;
    GLuint64 result = 0;
    functions.gl.getQueryObjectui64v (query, GL_QUERY_RESULT, &result);
    value = result;
    pending = 0;
    read = 1;
    return value;
}

} // namespace graphics
