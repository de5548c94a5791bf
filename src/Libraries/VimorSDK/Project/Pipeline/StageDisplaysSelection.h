// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Value/Boolean.h"

#include <cstdint>
#include <set>

namespace vimor
{
class ContentArea;
class ContentMap;
class Element;
class FixtureType;
class StageDisplay;
class StageElement;

/**
    Which stage displays a screen feeds: the displays chosen in elements (or, with exclude, every
    display but those), and the content areas linked by the chosen fixture types. The owner
    declares the members as its variables. The resolved list, impactedElements, is rebuilt at
    most once per change of the stage.

    @code
    selection.refreshImpactedElements (findStage (screen));  // in the owner's pre-update
    std::set<vimor::Element*> maps;
    selection.collectTargetedElements (maps);
    @endcode
*/
class StageDisplaysSelection
{
public:
    /** Nothing chosen, excluding, never refreshed. */
    StageDisplaysSelection();

    /** Recomputes impactedElements from stage (cleared without stage); on the rendering thread
        only when the stage's content version changed. */
    void refreshImpactedElements (Element* stage);
    /** Whether the selection feeds map: an area linked by a chosen fixture type lies in it, or
        an impacted display shows an area of it. */
    bool isTargetOf (Element* map);
    /** Inserts every content map the selection feeds: those of the areas the chosen fixture
        types link, then those of the impacted displays' sources. */
    void collectTargetedElements (std::set<Element*>& maps);
    /** Sets the owner of the members (the object that declares them). */
    void setParent (qel::Object* owner);

    /** The stage elements chosen. */
    qel::Selection<StageElement> elements;
    /** Whether the impacted displays are those not chosen. */
    qel::Boolean exclude { true };
    /** Fixture types whose linked content areas are targeted too. */
    qel::Selection<FixtureType> fixtureTypes;
    /** The displays the selection resolves to, in stage order. */
    qel::Selection<StageDisplay> impactedElements;

private:
    std::int64_t lastRefreshStamp = -1;

    void collectLinkedAreas (qel::Selection<ContentArea>& areas);
};

} // namespace vimor
