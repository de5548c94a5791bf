// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/SamplingParametersManager.h"

#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLSamplingParameters.h"
#include "Libraries/Graphics/Type/SamplingParameters.h"

namespace graphics
{
// Keeps one sampler per sampling record, keyed by the record's address. getUpToDate builds on
// getOrCreate and compares the stored change count and mipmap kind to decide whether to apply the
// record again.
SamplingParametersManager::SamplingParametersManager (GLGraphicsContext& c) : context (c) {}

SamplingParametersManager::~SamplingParametersManager()
{
    // Stopped here, not left to the base class, because onObjectDeleted uses samplers, which no
    // longer exists when the base destructor runs.
    stop();
    releaseAll();
}

GLSamplingParameters& SamplingParametersManager::getOrCreate (const SamplingParameters& parameters, bool mipmapped)
{
    // A new record can occupy the address of a deleted one; settling first keeps it from
    // inheriting the old sampler.
    settlePendingDeletionOf (&parameters);
    auto& sampler = samplers[&parameters];
    if (sampler == nullptr)
    {
        sampler = std::make_unique<GLSamplingParameters> (context);
        sampler->initialize (parameters, mipmapped);
        sampler->version = (std::int64_t) parameters.getNumChanges();
        watch (const_cast<SamplingParameters&> (parameters));
    }
    return *sampler;
}

GLSamplingParameters& SamplingParametersManager::getUpToDate (const SamplingParameters& parameters, bool mipmapped)
{
    settlePendingDeletionOf (&parameters);
    // Asked before getOrCreate, which would make the answer true every time. A sampler made just
    // now already has the current values.
    const bool existed = samplers.count (&parameters) != 0;
    auto& sampler = getOrCreate (parameters, mipmapped);
    const auto version = (std::int64_t) parameters.getNumChanges();
    if (existed && (sampler.version != version || sampler.isMipmapped() != mipmapped))
    {
        sampler.apply (context.getFunctions(), parameters, mipmapped);
        sampler.version = version;
    }
    return sampler;
}

void SamplingParametersManager::onObjectDeleted (qel::Object* object)
{
    if (auto entry = samplers.find (object); entry != samplers.end())
    {
        auto sampler = std::move (entry->second);
        samplers.erase (entry);
    }
}

void SamplingParametersManager::releaseAll()
{
    auto dropped = std::move (samplers);
    // A moved-from map has no guaranteed content, so it is emptied explicitly before the samplers
    // are destroyed.
    samplers.clear();
    dropped.clear();
}

GLSamplingParameters* SamplingParametersManager::find (const SamplingParameters& parameters) const
{
    auto entry = samplers.find (&parameters);
    return entry != samplers.end() ? entry->second.get() : nullptr;
}

} // namespace graphics
