// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
class ContentArea;
class ContentMap;
class GraphicsRenderer;
class StageDisplayColorizer;

/**
    The description of a model of lighting fixture, shared by every fixture of that model: the
    content areas it takes its content from and how its pixels are drawn onto a content map.
    It is not part of the stage tree; banks of the set-up plugin own the types and fire the
    three change triggers when a description changes.
*/
class FixtureType : public Element
{
    QEL_OBJECT (FixtureType, Element)

public:
    /** The three change triggers, parented to the type. */
    FixtureType();

    //==============================================================================
    // Fixture type operations, in slot order

    /** Adds the content areas the type takes its content from to areas. */
    virtual void collectLinkedElements (qel::Selection<ContentArea>& areas) = 0;
    /** Draws the type's pixels onto map through colorizer when its linked area lies in map. */
    virtual void renderOnContentMap (GraphicsRenderer& renderer, ContentMap& map, StageDisplayColorizer& colorizer) = 0;

    //==============================================================================
    /** The first content area collectLinkedElements adds; null when it adds none. */
    ContentArea* getLinkedContentArea();
    /** Whether collectLinkedElements adds area. */
    bool isLinkedTo (ContentArea& area);

    /** Fired when the DMX numbering or footprint changed. */
    qel::Trigger dmxLayoutChanged;
    /** Fired when the size or shape of the type's pixel rectangle changed. */
    qel::Trigger uvLayoutChanged;
    /** Fired when pixel positions changed. */
    qel::Trigger geometryChanged;
};

} // namespace vimor
