// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/OpenGL/DeletedCallbackPostponer.h"

#include <map>
#include <memory>

namespace graphics
{
class GLGraphicsContext;
class GLSamplingParameters;
class SamplingParameters;

/**
    The sampler objects of sampling records: made on a record's first use, applied again when
    the record changed or is used for a texture of the other kind (with mipmaps or without),
    dropped when the record is deleted (on another thread: at the next frame). Used on the
    context's thread.
*/
class SamplingParametersManager : public DeletedCallbackPostponer
{
public:
    /** An empty manager of the context. */
    explicit SamplingParametersManager (GLGraphicsContext& context);
    /** Stops, then deletes every sampler. */
    ~SamplingParametersManager() override;

    /** The record's sampler, applied again when the record's change count or the mipmap kind
        differ from those applied last. */
    GLSamplingParameters& getUpToDate (const SamplingParameters& parameters, bool mipmapped);
    /** The record's sampler, made and applied when it has none. */
    GLSamplingParameters& getOrCreate (const SamplingParameters& parameters, bool mipmapped);
    /** Deletes the record's sampler. */
    void onObjectDeleted (qel::Object* object) override;
    /** Deletes every sampler, in key order. */
    void releaseAll();

    /** The sampler of a record, or null. */
    GLSamplingParameters* find (const SamplingParameters& parameters) const;
    /** The number of records with a sampler. */
    size_t size() const noexcept { return samplers.size(); }

private:
    GLGraphicsContext& context;
    std::map<const qel::Object*, std::unique_ptr<GLSamplingParameters>> samplers;
};

} // namespace graphics
