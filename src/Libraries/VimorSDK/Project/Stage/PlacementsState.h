// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/WeakPointerMap.h"
#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
/** The map a placements state is: weak pointers to elements to copies of placement states. */
using ElementPlacementStates = qel::WeakPointerMap<Element, qel::Object>;

/**
    A snapshot of the placements of some elements: for each element, a copy of the "state"
    object of its "placement". The snapshot can be compared with the current placements and
    written back as one undoable edit. Entries of destroyed elements disappear by themselves.

    @code
    snapshot.capture (surface);           // the surface and its placed ancestors
    ...
    if (! snapshot.matchesCurrentPlacements())
        snapshot.restore();               // one transaction, undoable
    @endcode
*/
class PlacementsState : public ElementPlacementStates
{
    QEL_OBJECT (PlacementsState, ElementPlacementStates)

public:
    /** An empty snapshot. */
    PlacementsState() = default;

    /** Records element and each of its element ancestors up to the first one already recorded;
        those without a placement state are passed over. */
    void capture (Element* element);
    /** Whether every recorded state equals its element's current placement state (true for
        none). An entry whose element is gone, or no longer has a placement state, is a
        mismatch. */
    bool matchesCurrentPlacements();
    /** Copies every recorded state back into its element's placement, in one transaction named
        "Load state " and this object's friendly name. Entries whose element is gone, or no longer
        has a placement state, are left out. */
    void restore();

    /** The "state" object of the element's "placement"; null when there is none. */
    static qel::Object* findPlacementState (Element& element);

private:
    void deliverPendingCleanUp() { (void) size(); }
};

} // namespace vimor
