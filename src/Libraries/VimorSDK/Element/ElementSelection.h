// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
/**
    A selection of elements (class Selection(Element)). Every rendering context keeps one with the
    elements initialised for rendering in it.

    @code
    vimor::ElementSelection selected;
    selected.setFromObjectSelection (editorSelection, true);   // the elements of any selection
    @endcode
*/
class ElementSelection : public qel::Selection<Element>
{
    QEL_OBJECT (ElementSelection, qel::Selection<Element>)

public:
    /** An empty selection. */
    ElementSelection();
    ~ElementSelection() override;

    /** A selected element's name: its full display name while fewer than two elements are
        selected, else its friendly name. */
    juce::String& getElementFriendlyName (juce::String& out, qel::Object* object) override;

    /** Selects, once each, the elements of source: the element target of an owned pointer, the
        object itself when it is an element, else its parent element. */
    void setFromObjectSelection (qel::ObjectSelection& source, bool notify);
};

} // namespace vimor
