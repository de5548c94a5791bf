// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <GL/glew.h>

#include <cstdint>

namespace graphics
{
class GLFunctions;
class GLGraphicsContext;
class SamplingParameters;

/**
    An OpenGL sampler object carrying the filters, wrap modes, anisotropy and depth comparison
    of a SamplingParameters record, for a texture with mipmaps or without. The context hands
    them out through its sampling-parameters manager, one per record, applied again when the
    record changes. Used on the context's thread.

    @code
    auto* sampler = context.getSamplingParameters (sampling, texture.hasMipmaps());
    functions.bindSampler (GL_TEXTURE0 + unit, sampler->getGLName());
    @endcode
*/
class GLSamplingParameters
{
public:
    /** No sampler yet; no OpenGL call. */
    explicit GLSamplingParameters (GLGraphicsContext& context) noexcept : context (context) {}
    /** Releases the sampler. */
    virtual ~GLSamplingParameters();
    GLSamplingParameters (const GLSamplingParameters&) = delete;
    GLSamplingParameters& operator= (const GLSamplingParameters&) = delete;

    /** Makes the sampler and applies parameters to it. True. */
    bool initialize (const SamplingParameters& parameters, bool mipmapped);
    /** Sets the sampler's state from parameters: the minification filter with the mipmap filters
        when mipmapped (GL_LINEAR_MIPMAP_LINEAR or GL_NEAREST_MIPMAP_NEAREST), the magnification
        filter, the three wrap modes, the anisotropy (between 1 and the driver's maximum; the first
        lowering in the process is reported) when the driver filters anisotropically, and the depth
        comparison. */
    void apply (GLFunctions& functions, const SamplingParameters& parameters, bool mipmapped);
    /** Unbinds the sampler from every unit where it is bound (the active unit is kept) and
        deletes it. */
    void release();

    /** The sampler's name; 0 when none. */
    GLuint getGLName() const noexcept { return glName; }
    /** Whether the filters applied last are those for a texture with mipmaps. */
    bool isMipmapped() const noexcept { return mipmapped; }

    /** The change count of the record applied last; -1 before any. */
    std::int64_t version = -1;

    /** Whether the anisotropy warning was reported in this process (tests reset it). */
    static inline bool anisotropyWarningGiven = false;

private:
    GLGraphicsContext& context;
    GLuint glName = 0;
    bool mipmapped = false;
};

} // namespace graphics
