// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLShader.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"

namespace graphics
{
// Compiles GLSL text into an OpenGL shader and records how it went. compile() replaces any earlier
// shader, reads the driver's verdict and log, and passes both to setStatusFromDriver(), which
// grades them as error, warning or success. A non-zero shaderId therefore marks a shader that
// compiled, and deleteShader() returns it to 0.
void setStatusFromDriver (qel::SuccessStatus& status, bool succeeded, const juce::String& log)
{
    if (! succeeded)
        status.setError (log);
    else if (log.isNotEmpty())
        status.setWarning (log);
    else
        status.setSuccess ({});
}

GLShader::GLShader (GLGraphicsContext& c, const juce::String& name) : NameableObject (name), context (c)
{
}

GLShader::~GLShader()
{
    if (shaderId != 0)
        if (auto* functions = context.findFunctions())
            deleteShader (*functions);
}

bool GLShader::compile (GLFunctions& functions, GLenum shaderType)
{
    type = shaderType;
    const double start = juce::Time::getMillisecondCounterHiRes();
    auto& gl = functions.gl;
    // Compiling again would otherwise overwrite the old name and leak its shader.
    if (shaderId != 0)
        deleteShader (functions);
    shaderId = gl.createShader (shaderType);

    // data points into this string, so it must stay alive until shaderSource has copied the text.
    // The length is passed explicitly.
    const auto text = source.getValue().toStdString();
    const GLchar* data = text.data();
    const GLint length = (GLint) text.size();
    gl.shaderSource (shaderId, 1, &data, &length);
    gl.compileShader (shaderId);

    GLint compiled = GL_FALSE, logLength = 0;
    gl.getShaderiv (shaderId, GL_COMPILE_STATUS, &compiled);
    gl.getShaderiv (shaderId, GL_INFO_LOG_LENGTH, &logLength);
    juce::String log;
    if (logLength > 0)
    {
        // The reported length includes the terminating null, while written leaves it out: a
        // 20-character log gives 21 and 20.
        std::string bytes ((size_t) logLength, '\0');
        GLsizei written = 0;
        gl.getShaderInfoLog (shaderId, logLength, &written, bytes.data());
        log = juce::String::fromUTF8 (bytes.data(), std::max (0, (int) written));
    }
    setStatusFromDriver (compileStatus, compiled == GL_TRUE, log);
    // Deletion comes after the log has been read, since the log belongs to the shader object.
    if (compiled != GL_TRUE)
        deleteShader (functions);
    // Converts milliseconds to seconds: 12.5 ms is stored as 0.0125. The span includes reading the
    // log.
    compileTime.setValue ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0, false);
    return compiled == GL_TRUE;
}

void GLShader::deleteShader (GLFunctions& functions)
{
    if (shaderId == 0)
        return;
    functions.gl.deleteShader (shaderId);
    shaderId = 0;
}

// compile() sets the type before anything can fail, so a shader that did not compile still reports
// its stage.
juce::String GLShader::getStageName() const
{
    switch (type)
    {
        case GL_VERTEX_SHADER:
            return "Vertex";
        case GL_GEOMETRY_SHADER:
            return "Geometry";
        case GL_FRAGMENT_SHADER:
            return "Fragment";
        default:
            return "<unknown>";
    }
}

void GLShader::describeMemoryUsage (qel::MemoryBlockDescription& block) const
{
    block.identifier.setValue (getName(), true);
    // Counts the UTF-8 bytes of the source text, not the memory the driver uses for the compiled
    // shader.
    block.sizeInBytes.setValue ((std::uint64_t) source.getValue().getNumBytesAsUTF8());
    block.addProperty ("Compile Time", juce::String (compileTime.getValue(), 6));
    block.addProperty ("Status", qel::SuccessStatus::getLevelName (compileStatus.getState()));
    block.addProperty ("Message", compileStatus.getMessage());
    block.addProperty ("OpenGL ID", juce::String (shaderId));
}

} // namespace graphics
