// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace vimor
{
class Element;
class Light;
class LightShader;

/**
    The lights of a composition or a scene as the renderable pre-pass found them below it: one
    entry per top-level light (the light and its shader), in visiting order. The pre-pass clears
    and refills the list every frame; its entries are reused, so a steady show allocates nothing.

    @code
    list.clear();
    list.append (light, *shader);
    for (int i = 0; i < list.size(); ++i)
        if (auto* s = list.getShader (i)) ...
    @endcode
*/
class LightList
{
public:
    /** Empty. */
    LightList();
    /** Nothing more. */
    ~LightList();
    LightList (const LightList&) = delete;
    LightList& operator= (const LightList&) = delete;

    /** Forgets every entry. */
    void clear() noexcept { count = 0; }
    /** Adds light with its shader at the end. */
    void append (Light& light, LightShader& shader);

    /** Starts gathering the next entries aside: until finishRefill the list keeps answering its
        current entries, so that what reads it meanwhile (a composition's content version asked
        by a light's depth map) sees a whole list, never a half-filled one. */
    void startRefill() noexcept { pendingCount = 0; }
    /** Adds light with its shader to the entries gathered since startRefill. */
    void appendPending (Light& light, LightShader& shader);
    /** Replaces the entries by those gathered since startRefill. */
    void finishRefill();
    /** The number of entries. */
    int size() const noexcept { return count; }
    /** The light of entry i; null when it no longer exists. */
    Light* getLight (int i) const;
    /** The shader of entry i; null when its light no longer exists. */
    LightShader* getShader (int i) const;

private:
    struct Entry
    {
        qel::ObjectWeakPointer light;
        LightShader* shader = nullptr;
    };
    // A deque keeps its entries in place as it grows: weak pointers are not movable.
    mutable std::deque<Entry> entries;
    int count = 0;
    std::deque<Entry> pending;
    int pendingCount = 0;
};

/** The light list of a composition or a scene; null for other objects. */
LightList* findLightList (qel::Object* object);
/** Appends to shaders the light shaders that light what element holds, and returns how many: the
    lists of every composition and scene from element up to the first shared element, but of the
    containers above element only the lights of scope "compoAndSubCompos". */
int collectVisibleLightShaders (Element& element, std::vector<LightShader*>& shaders);
/** The part of a composition's content version that its visible lights make: 166451 plus the
    content version of each active light that lights it (each light once while it is computed).
    The walk ends after a processor composition; reachedStop tells whether it met a shared
    element or a light on its way up. Without own lights, those of compo's own list are left out:
    they are its elements, counted by its own content already. */
std::int64_t computeVisibleLightsVersion (Element& compo, bool& reachedStop, bool withOwnLights = true);

} // namespace vimor
