// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/ElementSelection.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"

#include <algorithm>

namespace vimor
{
ElementSelection::ElementSelection() = default;
ElementSelection::~ElementSelection() = default;

juce::String& ElementSelection::getElementFriendlyName (juce::String& out, qel::Object* object)
{
    auto* element = qel::dynamicCast<Element> (object);
    if (element == nullptr)
        return qel::Selection<Element>::getElementFriendlyName (out, object);
    // With zero or one element selected the name comes from getDisplayName; from two on,
    // getFriendlyName gives it.
    out = size() < 2 ? element->getDisplayName (-1) : element->getFriendlyName();
    return out;
}

void ElementSelection::setFromObjectSelection (qel::ObjectSelection& source, bool notify)
{
    std::vector<qel::Object*> elements;
    for (auto* object : source.getObjects())
    {
        // The order of the three attempts matters: a pointer stands for the element it holds, and
        // only when that gives none does the search fall back to the object itself, then to a
        // parent element.
        Element* element = nullptr;
        if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (object))
            element = qel::dynamicCast<Element> (pointer->get());
        if (element == nullptr)
            element = qel::dynamicCast<Element> (object);
        if (element == nullptr && object != nullptr)
            element = object->findParentOfClass<Element>();
        // Selecting an element and two of its non-element children yields one entry, placed where
        // the element was first met.
        if (element != nullptr && std::find (elements.begin(), elements.end(), element) == elements.end())
            elements.push_back (element);
    }
    // Called even when nothing resolved, with an empty list.
    set (elements, notify);
}

} // namespace vimor
