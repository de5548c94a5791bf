// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLSamplingParameters.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/Type/SamplingParameters.h"

#include <cmath>

namespace graphics
{
namespace
{
// Turns a sampling record into the state of an OpenGL sampler object. initialize() generates the
// name and hands over to apply(), which can be called again on the same name when the record
// changes. release() detaches the sampler from its texture units before deleting it and resets the
// name to 0, which the destructor tests.
constexpr GLint toGLWrapMode (TextureWrapMode::Value mode) noexcept
{
    switch (mode)
    {
        case TextureWrapMode::repeat: return GL_REPEAT;
        case TextureWrapMode::mirroredRepeat: return GL_MIRRORED_REPEAT;
        case TextureWrapMode::clampToBorder: return GL_CLAMP_TO_BORDER;
        case TextureWrapMode::clampToEdge: return GL_CLAMP_TO_EDGE;
    }
    return GL_REPEAT;
}
} // namespace

GLSamplingParameters::~GLSamplingParameters()
{
    if (glName != 0)
        release();
}

// Overwrites glName with a new sampler, so an existing one has to be released first. The version
// field is left to the caller.
bool GLSamplingParameters::initialize (const SamplingParameters& parameters, bool withMipmaps)
{
    auto& functions = context.getFunctions();
    functions.gl.genSamplers (1, &glName);
    apply (functions, parameters, withMipmaps);
    return true;
}

void GLSamplingParameters::apply (GLFunctions& functions, const SamplingParameters& parameters, bool withMipmaps)
{
    mipmapped = withMipmaps;
    const bool linearMinification = parameters.getMinificationFilter();
    // A mipmap filter on a texture lacking its mipmap levels makes the texture incomplete, so the
    // choice depends on withMipmaps as well as on the record.
    const GLint minification = withMipmaps ? (linearMinification ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (linearMinification ? GL_LINEAR : GL_NEAREST);
    functions.gl.samplerParameteri (glName, GL_TEXTURE_MIN_FILTER, minification);
    functions.gl.samplerParameteri (glName, GL_TEXTURE_MAG_FILTER, parameters.getMagnificationFilter() ? GL_LINEAR : GL_NEAREST);
    functions.gl.samplerParameteri (glName, GL_TEXTURE_WRAP_S, toGLWrapMode (parameters.getHorizontalWrapMode()));
    functions.gl.samplerParameteri (glName, GL_TEXTURE_WRAP_T, toGLWrapMode (parameters.getVerticalWrapMode()));
    functions.gl.samplerParameteri (glName, GL_TEXTURE_WRAP_R, toGLWrapMode (parameters.getDepthWrapMode()));

    if (functions.hasAnisotropicFiltering())
    {
        // The request is clamped to the range from 1 to the driver's maximum. With a maximum of 8,
        // a request of 0 becomes 1 and a request of 16 becomes 8.
        const auto maximum = functions.getMaxAnisotropy();
        auto anisotropy = (float) parameters.getAnisotropy();
        if (anisotropy < 1.0f)
            anisotropy = 1.0f;
        if (anisotropy > maximum)
        {
            anisotropy = maximum;
            // The flag is shared by all samplers in the process, so later lowerings are silent.
            if (! anisotropyWarningGiven)
            {
                anisotropyWarningGiven = true;
                auto* executionContext = qel::getExecutionContext();
                executionContext->beginSection ("SamplingParameters");
                executionContext->warning ("Your hardware maximum texture anisotropy is " + juce::String ((int) std::lround (maximum)));
                executionContext->endSection();
            }
        }
        functions.gl.samplerParameteri (glName, GL_TEXTURE_MAX_ANISOTROPY_EXT, (GLint) anisotropy);
    }

    // With comparison on, a shadow sampler in GLSL gets the result of a depth test instead of the
    // stored depth.
    functions.gl.samplerParameteri (glName, GL_TEXTURE_COMPARE_MODE, parameters.isComparingWithDepth() ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
}

void GLSamplingParameters::release()
{
    // Without a current native context no OpenGL call is made, and just the name is forgotten.
    if (auto* functions = context.findFunctions())
    {
        // bindSampler names its unit and leaves the active unit as it is.
        const int units = functions->getTextureUnitCount();
        for (int unit = 0; unit < units; ++unit)
            if (functions->getSamplerBinding (GL_TEXTURE0 + (GLenum) unit) == glName)
                functions->bindSampler (GL_TEXTURE0 + (GLenum) unit, 0);
        functions->gl.deleteSamplers (1, &glName);
    }
    glName = 0;
}

} // namespace graphics
