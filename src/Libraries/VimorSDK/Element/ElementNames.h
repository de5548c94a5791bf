// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The texts that name elements and the values inside them, and the tree queries of the element
// tree and its editors. None of them changes anything.
#pragma once

#include <juce_core/juce_core.h>

namespace qel
{
class Object;
}

namespace vimor
{
class Element;
class ElementSelection;

/** text, with leading segments cut up to and including their "->" (and the blanks after) until it
    is at most maxLength long or no "->" is left; unchanged for a negative maxLength. */
juce::String shortenDisplayName (const juce::String& text, int maxLength);

/** The path of object below root: the names of the objects between them joined by " -> "; an
    object inside an owned pointer or a dynamic variable is named by that holder. */
juce::String getVariablePathName (const Element* root, const qel::Object* object);

/** An element's display name; for a value inside an element, the element's display name, " -> "
    and the value's path; else the object's friendly name. Shortened to maxLength. */
juce::String getObjectDisplayName (const qel::Object* object, int maxLength);

/** The label of a cue, link target or track for object: its tree element's (else its element's)
    friendly name and its path below that element; an animation nested in another names its owner
    and its grandparent; else the object's friendly name. */
juce::String getTargetDisplayName (const qel::Object* object);

/** Whether the element tree shows object. */
bool isDisplayedInElementTree (const qel::Object* object);

/** The nearest element at or above object that the element tree shows; null. */
Element* findTreeElement (const qel::Object* object);

/** Adds to out, once each, the tree element of every target of a weak pointer among root's
    variables (through owned pointers, not through read-only variables), unless it lies inside
    root. */
void collectReferencedElements (const qel::Object* root, ElementSelection& out);

/** Whether a value can be animated: not a vector of component-less elements, visible and
    editable up its owning chain, not declared animatable False or deprecated, and nothing on the
    way internal. */
bool isAnimatable (const qel::Object* object);

} // namespace vimor
