// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/LocalElementObjectSpace.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
// Hosts one element as the root of a private space: addElement picks a fallback space, sets the
// activation, makes the element the root and, if an engine can be reached from the space,
// initialises it for rendering. clear works in the reverse order, taking the element out of
// rendering before the base space is emptied, and the destructor goes through it too.
LocalElementObjectSpace::LocalElementObjectSpace()
    : qel::ObjectSpace ("data")
{
}

LocalElementObjectSpace::~LocalElementObjectSpace()
{
    clear();
}

void LocalElementObjectSpace::addElement (Element& element, qel::ObjectSpace* fallback, bool active)
{
    // The search from the owner can come back to this very space, as it bears the same name; it
    // must not become its own fallback.
    if (fallback == nullptr)
        if (auto* owner = getParent())
            if (auto* found = qel::findObjectSpace (*owner, "data"); found != this)
                fallback = found;
    if (fallback != nullptr)
        setFallbackSpace (fallback);

    auto& context = *qel::getExecutionContext();
    context.beginSection ("LocalElementObjectSpace callInitializeObject");
    element.setActivation (active ? qel::ActivationState::active : qel::ActivationState::inactive);
    setRootObject (element, false);
    context.endSection();

    context.beginSection ("LocalElementObjectSpace callPreloadAndActivate");
    if (auto* engine = findEngine (this))
        element.initializeForRendering (engine, false);
    context.endSection();
}

Element* LocalElementObjectSpace::getRootElement() const
{
    return dynamic_cast<Element*> (getRootObject());
}

void LocalElementObjectSpace::clear()
{
    if (auto* element = getRootElement())
        element->deinitializeForRendering();
    qel::ObjectSpace::clear();
}

} // namespace vimor
