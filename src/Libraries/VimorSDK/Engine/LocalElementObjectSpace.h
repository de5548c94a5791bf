// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Space/ObjectSpace.h"

namespace vimor
{
class Element;

/**
    A private object space named "data" holding one element rendered outside the engine's frame
    (a preview, the element behind a reference, a baker's copy). Its parent is its owner; when
    the owner declares a rendering context, the element renders in that context.

    @code
    preview.addElement (*copy, nullptr, true);   // loaded, bound to the engine, preloaded, active
    copy->update (context.frameInformation);
    preview.clear();                             // unloaded and deleted
    @endcode
*/
class LocalElementObjectSpace : public qel::ObjectSpace
{
    QEL_OBJECT (LocalElementObjectSpace, qel::ObjectSpace)

public:
    /** An empty space named "data". */
    LocalElementObjectSpace();
    /** Clears the space first. */
    ~LocalElementObjectSpace() override;

    /** Makes element (a new counted element without parent) the root: the fallback space becomes
        the given one, else the space named "data" the owner reaches; the element's activation is
        set to active or inactive as asked and it joins the space (section "LocalElementObjectSpace
        callInitializeObject"); when an engine is found from the space, the element is initialised
        for rendering with it without registration (section "LocalElementObjectSpace
        callPreloadAndActivate"). Without an engine it stays loaded but unprepared. */
    void addElement (Element& element, qel::ObjectSpace* fallback, bool active);
    /** The root element, null when the space is empty. */
    Element* getRootElement() const;
    /** Whether a root is held. */
    bool hasRootElement() const noexcept { return getRootObject() != nullptr; }
    /** Takes the root element out of rendering, then empties the space, which deletes the
        element; nothing when empty. */
    void clear();
};

} // namespace vimor
