// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLRenderBuffer.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"

namespace graphics
{
// Allocates an OpenGL render buffer at construction and keeps its name for as long as the storage
// lives. Allocation has to bind the new name, so a non-zero earlier binding is read first and put
// back afterwards. A failed allocation goes through release(), which returns glName to 0, the
// value callers test. The destructor and release() share that convention, so releasing twice does
// nothing.
GLRenderBuffer::GLRenderBuffer (GLGraphicsContext& c, const juce::String& name, const PixelFormat& pixelFormat, std::uint64_t w, std::uint64_t h, int requestedSamples)
    : qel::NameableObject (nullptr, name), context (c), format (pixelFormat), width (w), height (h)
{
    auto& functions = context.getFunctions();
    const auto internalFormat = (GLenum) getGLInternalFormat (format);
    functions.gl.genRenderbuffers (1, &glName);

    const auto previous = functions.getRenderbuffer();
    functions.bindRenderbuffer (glName);
    bool allocated;
    if (requestedSamples < 2)
    {
        allocated = functions.renderbufferStorage (GL_RENDERBUFFER, internalFormat, (GLsizei) width, (GLsizei) height);
        samples = 0;
    }
    else
    {
        allocated = functions.renderbufferStorageMultisample (GL_RENDERBUFFER, requestedSamples, internalFormat, (GLsizei) width, (GLsizei) height);
        GLint given = 0;
        if (allocated)
            functions.gl.getRenderbufferParameteriv (GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &given);
        // The driver's count is stored, not the requested one: asking for 3 may give 4. A failed
        // allocation leaves 0.
        samples = given;
    }
    if (previous != 0 && functions.getRenderbuffer() != previous)
        functions.bindRenderbuffer (previous);

    if (! allocated)
        release();
}

GLRenderBuffer::~GLRenderBuffer()
{
    // release() fetches the functions through getFunctions(), so it is called here after
    // findFunctions() has confirmed a current native context.
    if (glName != 0 && context.findFunctions() != nullptr)
        release();
}

void GLRenderBuffer::release()
{
    if (glName == 0)
        return;
    auto& functions = context.getFunctions();
    if (functions.getRenderbuffer() == glName)
        functions.bindRenderbuffer (0);
    functions.gl.deleteRenderbuffers (1, &glName);
    glName = 0;
}

void GLRenderBuffer::describeMemoryUsage (qel::MemoryBlockDescription& block)
{
    block.identifier.setValue (getName(), true);
    block.addProperty ("Width", juce::String ((juce::uint64) width));
    block.addProperty ("Height", juce::String ((juce::uint64) height));
    block.addProperty ("Multi-sampling", juce::String (samples));
    format.describe (block.properties);
    block.addProperty ("OpenGL ID", juce::String ((juce::uint64) glName));
    // A single-sampled buffer stores 0 samples, hence the max. At 4 bytes per pixel, 1920 x 1080
    // gives 8,294,400 bytes with 0 samples and 33,177,600 with 4.
    block.sizeInBytes.setValue (format.getPixelSize() * height * width * (std::uint64_t) std::max (samples, 1));
}

} // namespace graphics
