// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/StageDisplaysSelection.h"

#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Stage/FixtureType.h"
#include "Libraries/VimorSDK/Project/Stage/StageDisplay.h"

namespace vimor
{
namespace
{
/** Collects the LED screens and surfaces whose being chosen differs from exclude. */
class GetStageDisplaysVisitor : public DefaultElementVisitor
{
public:
    // Reads exclude once, so a whole visit applies one value. The selection and the displays
    // vector are held by reference and must outlive the visitor.
    GetStageDisplaysVisitor (StageDisplaysSelection& selection, std::vector<qel::Object*>& displays)
        : selection (selection), exclude (selection.exclude.getValue()), displays (displays)
    {
    }

    void visitLedScreen (Element& screen) override
    {
        // Taken before the base visit, so a screen precedes in the list whatever that visit goes
        // on to collect.
        take (screen);
        DefaultElementVisitor::visitLedScreen (screen);
    }
    void visitSurface (Element& surface) override
    {
        take (surface);
        DefaultElementVisitor::visitSurface (surface);
    }

private:
    void take (Element& display)
    {
        // With exclude false a display is taken when it is in elements, with exclude true when it
        // is not; an empty elements with exclude true therefore takes every visited display.
        if (selection.elements.contains (&display) != exclude)
            displays.push_back (&display);
    }

    StageDisplaysSelection& selection;
    const bool exclude;
    std::vector<qel::Object*>& displays;
};

/** The content map of area, or null. */
ContentMap* findMapOf (ContentArea* area)
{
    return area != nullptr ? area->findContentMap() : nullptr;
}
} // namespace

StageDisplaysSelection::StageDisplaysSelection() = default;

void StageDisplaysSelection::setParent (qel::Object* owner)
{
    // All four members get the same owner, since this class is not itself an object that could be
    // their parent.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &elements, &exclude, &fixtureTypes, &impactedElements })
        member->setParent (owner);
}

void StageDisplaysSelection::refreshImpactedElements (Element* stage)
{
    if (stage == nullptr)
    {
        impactedElements.clear (true);
        return;
    }
    // Off the rendering service thread the stamp is one past the last, for example 8 after 7, so
    // the test below cannot match and the stage is visited again.
    const auto stamp = isRenderingServiceThread() ? stage->getContentVersion() : lastRefreshStamp + 1;
    if (stamp == lastRefreshStamp)
        return;
    std::vector<qel::Object*> displays;
    GetStageDisplaysVisitor visitor (*this, displays);
    stage->accept (visitor);
    // An unchanged result leaves impactedElements alone, so set is called only when the displays
    // or their order differ.
    if (impactedElements.getObjects() != displays)
        impactedElements.set (displays, true);
    lastRefreshStamp = stamp;
}

void StageDisplaysSelection::collectLinkedAreas (qel::Selection<ContentArea>& areas)
{
    // Entries that resolve to null are passed over; the areas of all the chosen types gather in
    // the one selection.
    for (int i = 0; i < fixtureTypes.size(); ++i)
        if (auto* type = fixtureTypes.get (i))
            type->collectLinkedElements (areas);
}

// Tests the linked areas first, then the displays. The second part reads impactedElements as the
// last refreshImpactedElements left it, so refresh first when the stage may have changed.
bool StageDisplaysSelection::isTargetOf (Element* map)
{
    if (map == nullptr)
        return false;
    qel::Selection<ContentArea> linked;
    collectLinkedAreas (linked);
    for (int i = 0; i < linked.size(); ++i)
        if (auto* area = linked.get (i); area != nullptr && qel::Object::isDescendantOf (area, map, false))
            return true;
    // A display counts through the content map of its source area; one without a source area gives
    // null here, which cannot equal the non-null map.
    for (int i = 0; i < impactedElements.size(); ++i)
        if (auto* display = impactedElements.get (i); display != nullptr && findMapOf (display->getSourceArea()) == map)
            return true;
    return false;
}

// Adds to maps without clearing it, so a caller can gather several selections in one set; a map
// reached by both routes is kept once. Like isTargetOf, it relies on the current impactedElements.
void StageDisplaysSelection::collectTargetedElements (std::set<Element*>& maps)
{
    qel::Selection<ContentArea> linked;
    collectLinkedAreas (linked);
    for (int i = 0; i < linked.size(); ++i)
        if (auto* map = findMapOf (linked.get (i)))
            maps.insert (map);
    for (int i = 0; i < impactedElements.size(); ++i)
        if (auto* display = impactedElements.get (i))
            if (auto* map = findMapOf (display->getSourceArea()))
                maps.insert (map);
}

} // namespace vimor
