// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/LightList.h"

#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Light.h"
#include "Libraries/VimorSDK/Layer/NamedClasses.h"
#include "Libraries/VimorSDK/Layer/Scene.h"

namespace vimor
{
// Keeps lights in reusable slots, where count rather than the deque's size tells which are live,
// and lets walks up the element tree read them. A refill gathers entries in pending while readers
// still see the old ones, then finishRefill moves them over in one go. The two walks at the end
// climb from an element through its parents and take lights from the lists they meet.
LightList::LightList() = default;

LightList::~LightList() = default;

void LightList::append (Light& light, LightShader& shader)
{
    // Grows only when every slot is in use; after a clear the old slots are overwritten in turn.
    if (count == (int) entries.size())
        entries.emplace_back();
    auto& entry = entries[(size_t) count++];
    entry.light.set (&light, false);
    entry.shader = &shader;
}

void LightList::appendPending (Light& light, LightShader& shader)
{
    if (pendingCount == (int) pending.size())
        pending.emplace_back();
    auto& entry = pending[(size_t) pendingCount++];
    entry.light.set (&light, false);
    entry.shader = &shader;
}

void LightList::finishRefill()
{
    clear();
    for (int i = 0; i < pendingCount; ++i)
    {
        auto& entry = pending[(size_t) i];
        // A light that died since it was gathered is dropped: with three pending and the second
        // gone, two entries remain.
        if (auto* light = static_cast<Light*> (entry.light.get()); light != nullptr && entry.shader != nullptr)
            append (*light, *entry.shader);
        entry.light.set (nullptr, false);
    }
    pendingCount = 0;
}

Light* LightList::getLight (int i) const
{
    return i >= 0 && i < count ? static_cast<Light*> (entries[(size_t) i].light.get()) : nullptr;
}

// Goes through getLight because the shader is a raw pointer, handed out only while its light still
// exists.
LightShader* LightList::getShader (int i) const
{
    return getLight (i) != nullptr ? entries[(size_t) i].shader : nullptr;
}

//==============================================================================
LightList* findLightList (qel::Object* object)
{
    if (auto* compo = dynamic_cast<Compo*> (object))
        return &compo->lightList;
    if (auto* scene = dynamic_cast<Scene*> (object))
        return &scene->lightList;
    return nullptr;
}

namespace
{
bool lightsSubContainers (const Light& light)
{
    return light.visibilityScope.get() == LightVisibilityScope::compoAndSubCompos;
}
} // namespace

int collectVisibleLightShaders (Element& element, std::vector<LightShader*>& shaders)
{
    int collected = 0;
    for (Element* e = &element; e != nullptr && ! isSharedElement (e); e = e->getParentElement())
        if (auto* list = findLightList (e))
            for (int i = 0; i < list->size(); ++i)
                if (auto* light = list->getLight (i); light != nullptr && (e == &element || lightsSubContainers (*light)))
                {
                    shaders.push_back (list->getShader (i));
                    ++collected;
                }
    return collected;
}

std::int64_t computeVisibleLightsVersion (Element& compo, bool& reachedStop, bool withOwnLights)
{
    // Marks a light while its version is computed; if that computation comes back here, the light
    // is skipped and the recursion ends.
    constexpr std::uint32_t computing = 0xf000;
    thread_local NamedClass processorCompo { "ProcessorCompo" };
    std::int64_t sum = 0;
    reachedStop = false;
    for (Element* e = &compo; e != nullptr; e = e->getParentElement())
    {
        if (isSharedElement (e) || dynamic_cast<Light*> (e) != nullptr)
        {
            // The sum so far is kept, so the caller gets the lights found below the stop.
            reachedStop = true;
            return sum;
        }
        auto* container = dynamic_cast<Compo*> (e);
        if (container == nullptr)
            continue;
        // Without own lights, the index starts at the list's end on the first level, so the loop
        // body never runs there.
        for (int i = (e == &compo && ! withOwnLights) ? container->lightList.size() : 0; i < container->lightList.size(); ++i)
        {
            auto* light = container->lightList.getLight (i);
            if (light == nullptr || ! isActivationOn (*light) || light->hasFlag (computing) || (e != &compo && ! lightsSubContainers (*light)))
                continue;
            light->setFlag (computing);
            // Two lights with versions 3 and 5 give 166454 + 166456 = 332910; the constant makes
            // even a light of version 0 count.
            sum += 166451 + light->getContentVersion();
            light->clearFlag (computing);
        }
        if (processorCompo.isInstance (container))
            break;
    }
    return sum;
}

} // namespace vimor
