// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace graphics
{
/**
    The CPU sources of an uploaded texture, one per level, held weakly: what the 1D, 2D and 3D
    uploaded textures share. The texture's own lock guards it.
*/
template <class Source>
class UploadedTextureSources
{
public:
    /** What a source that no longer exists adds to the content version. */
    static constexpr std::int64_t goneSourceVersion = 51;

    /** The source of level, or null when gone or past the last level. */
    Source* get (size_t level) const { return level < sources.size() ? sources[level]->get() : nullptr; }
    /** The number of levels given. */
    size_t size() const noexcept { return sources.size(); }

    /** The sum of the sources' change counts (goneSourceVersion for a source gone) and the
        pointers' own. */
    std::int64_t computeVersion() const
    {
        std::int64_t version = 0;
        for (auto& source : sources)
        {
            auto* object = source->get();
            version += object != nullptr ? (std::int64_t) object->getNumChanges() : goneSourceVersion;
            version += (std::int64_t) source->getNumChanges();
        }
        return version;
    }

    /** Aims the levels at newSources; whether the count or any level's source changed. */
    bool aimAt (const std::vector<Source*>& newSources)
    {
        bool reaimed = newSources.size() != sources.size();
        while (sources.size() > newSources.size())
            sources.pop_back();
        while (sources.size() < newSources.size())
            sources.push_back (std::make_unique<qel::WeakPointer<Source>>());
        for (size_t i = 0; i < newSources.size(); ++i)
            if (sources[i]->get() != newSources[i])
            {
                sources[i]->set (newSources[i], true);
                reaimed = true;
            }
        return reaimed;
    }

private:
    std::vector<std::unique_ptr<qel::WeakPointer<Source>>> sources;
};

/** texture.getTextureIdFor (functions), then binds back the texture that was bound to target on
    the active unit before, unless that was none: an upload does not replace another sampler's
    texture. */
template <class Texture>
GLuint getTextureIdKeepingBinding (Texture& texture, GLFunctions& functions, GLenum target)
{
    auto& bindings = functions.getTextureBindings (target);
    const GLuint previous = bindings.getBinding();
    const GLuint name = texture.getTextureIdFor (functions);
    if (previous != 0)
        bindings.bind (previous);
    return name;
}

} // namespace graphics
